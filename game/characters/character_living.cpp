#include "game/characters/character_living.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/runtime/math.h"
#include "engine/runtime/runtime.h"

namespace borvek {

CharacterLiving::CharacterLiving() {
  RegisterCommand("CmdEatUpdate", &CharacterLiving::CmdEatUpdate);
  RegisterCommand("CmdDrinkUpdate", &CharacterLiving::CmdDrinkUpdate);
  RegisterCommand("CmdHealthUpdate", &CharacterLiving::CmdHealthUpdate);
  Receive("Respawn", &CharacterLiving::Respawn);
}

void CharacterLiving::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 2)(Hungry)(Water);
}

void CharacterLiving::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(Hungry)(Water);
}

int CharacterLiving::SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// ---- requests of the owning client ----

void CharacterLiving::Eating(int num) { CmdEatUpdate(num); }

void CharacterLiving::Drinking(int num) { CmdDrinkUpdate(num); }

void CharacterLiving::Healing(int num) {
  if (character) CmdHealthUpdate(num);
}

// The sum stops at the ceiling (and at empty) here rather than a frame later, so no copy
// ever shows more.
int CharacterLiving::Filled(int value, int ceiling, int num) {
  return std::clamp(SaturatingAdd(value, num), std::min(value, 0), std::max(value, ceiling));
}

void CharacterLiving::CmdEatUpdate(int num) {
  if (!SendCommand(&CharacterLiving::CmdEatUpdate, num)) return;
  NetworkHungry(Filled(Hungry, HungryMax, num));
}

void CharacterLiving::CmdDrinkUpdate(int num) {
  if (!SendCommand(&CharacterLiving::CmdDrinkUpdate, num)) return;
  NetworkWater(Filled(Water, WaterMax, num));
}

void CharacterLiving::CmdHealthUpdate(int num) {
  if (!SendCommand(&CharacterLiving::CmdHealthUpdate, num)) return;
  if (!character || num == 0) return;
  // Healing the dead would bring them back where they fell; a negative amount would kill in
  // the name of the last attacker.
  if (!character->IsAlive || character->HP < 1 || num < 0) {
    runtime().log().Info("Healing of " + gameObject().name() + " refused: " +
                         (num < 0 ? "amount " + std::to_string(num) : std::string("dead")));
    return;
  }
  character->NetworkHP(Filled(character->HP, character->HPmax, num));
}

void CharacterLiving::Respawn() {
  NetworkHungry(HungryMax);
  NetworkWater(WaterMax);
}

// ---- timers ----

void CharacterLiving::Start() {
  character = GetComponent<CharacterSystem>();
  InvokeRepeating([this] { StomachStep(); }, 1, kStomachPeriod);
  InvokeRepeating([this] { FoodStep(); }, 1, kFoodPeriod);
  InvokeRepeating([this] { WaterStep(); }, 1, kWaterPeriod);
}

void CharacterLiving::StomachStep() {
  if (!IsServerCopy() || !character || !character->IsAlive) return;
  // The character's own ID and no team: the team rule never spares it, and a death from it
  // names the character itself as the killer.
  if (Water <= 0) character->ApplyDamage(kStarveDamage, engine::math::kUp, character->ID, "");
  if (Hungry <= 0) character->ApplyDamage(kStarveDamage, engine::math::kUp, character->ID, "");
}

void CharacterLiving::FoodStep() {
  if (IsServerCopy() && !CreativeMode) NetworkHungry(Hungry - 1);
}

void CharacterLiving::WaterStep() {
  if (IsServerCopy() && !CreativeMode) NetworkWater(Water - 1);
}

// ---- per frame ----

void CharacterLiving::LateUpdate() {
  NetworkHungry(std::clamp(Hungry, 0, std::max(HungryMax, 0)));
  NetworkWater(std::clamp(Water, 0, std::max(WaterMax, 0)));
}

}  // namespace borvek
