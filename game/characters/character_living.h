#pragma once
// Food and water of a survival character, beside its CharacterSystem. The server lowers both
// over time and hurts the character while either is empty; the owning client asks to eat,
// drink and heal. A creative character keeps its food and water.
#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"
#include "game/characters/character_system.h"

namespace borvek {

class CharacterLiving : public engine::NetComponent {
 public:
  CharacterLiving();

  int Hungry = 100;     // synchronised, bit 1
  int HungryMax = 100;  // template
  int Water = 100;      // synchronised, bit 2
  int WaterMax = 100;   // template
  bool CreativeMode = false;  // template: food and water do not drop
  engine::Ref<CharacterSystem> character;  // found at start

  // Seconds between the steps, and the damage of each empty need per stomach step.
  static constexpr float kStomachPeriod = 1;
  static constexpr float kFoodPeriod = 17;
  static constexpr float kWaterPeriod = 13;
  static constexpr int kStarveDamage = 2;

  void NetworkHungry(int value) { SetSyncValue(Hungry, value, 1); }
  void NetworkWater(int value) { SetSyncValue(Water, value, 2); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // Owning client (usable food and medicine).
  void Eating(int num);
  void Drinking(int num);
  void Healing(int num);

  // Server. Sums stop at the ceiling. Healing takes no negative amount and never reaches the
  // dead: bringing them back is the respawn's job.
  void CmdEatUpdate(int num);
  void CmdDrinkUpdate(int num);
  void CmdHealthUpdate(int num);

  // Named message "Respawn", on every copy.
  void Respawn();

  void Start() override;
  // Late, so that what the timers changed this frame goes out already clamped.
  void LateUpdate() override;

  // a + b without overflow, for sums of amounts that come from outside.
  static int SaturatingAdd(int a, int b);
  // value + num within 0..ceiling (widened to take value where it already lies outside).
  static int Filled(int value, int ceiling, int num);

 private:
  bool IsServerCopy() const { return isServer() || !isNetworked(); }
  void StomachStep();
  void FoodStep();
  void WaterStep();
};

}  // namespace borvek
