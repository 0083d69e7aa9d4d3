#pragma once
// A networked door: one synchronised open flag, shown by the animation parameter "IsOpen".
// It toggles when an opener hands it the right key, at most once per cooldown, and only on
// the server: clients see the change through the flag.
#include <string>

#include "engine/anim/animator.h"
#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterSystem;

class DoorFrame : public engine::NetComponent {
 public:
  DoorFrame() = default;

  engine::Ref<engine::Animator> animator;  // the one on this object when left empty
  bool IsOpen = false;                     // synchronised, bit 1, hook OnDoorOpen
  float timeTemp = 0;                      // time of the last toggle
  float Cooldown = 0.5f;                   // least seconds between two toggles
  std::string DoorKey;

  void NetworkIsOpen(bool value);
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // Toggles the door when `key` is its key and the cooldown has passed; anything else is
  // ignored without a word. A client's copy never toggles on its own.
  void AccessDoor(const std::string& key);
  void Access(CharacterSystem* character);
  // The change hook: stores the flag and shows it.
  void OnDoorOpen(bool open);

  void Awake() override;
  void OnStartClient() override;

 private:
  void ShowState();
};

}  // namespace borvek
