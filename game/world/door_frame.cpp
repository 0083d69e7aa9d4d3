/*
 * Toggles one open flag by key and mirrors it to the animator. On a networked door the server
 * changes the flag through SetSyncValue and OnDoorOpen shows it; a door off the network stores and
 * shows it directly.
 */
#include "game/world/door_frame.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void DoorFrame::NetworkIsOpen(bool value) {
  // A door that was never networked decides alone and shows its own change.
  if (!isNetworked()) {
    if (IsOpen == value) return;
    IsOpen = value;
    ShowState();
    return;
  }
  SetSyncValue(IsOpen, value, 1, [this](bool open) { OnDoorOpen(open); });
}

void DoorFrame::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 1)(IsOpen);
}

void DoorFrame::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(IsOpen, [this](bool open) { OnDoorOpen(open); });
}

void DoorFrame::AccessDoor(const std::string& key) {
  if (isNetworked() && !isServer()) return;
  const float now = static_cast<float>(runtime().time().time());
  // A wrong key does not restart the cooldown. After a toggle at 10.0 with Cooldown 0.5, a call at
  // 10.5 is still ignored and one at 10.6 passes.
  if (key != DoorKey || now <= timeTemp + Cooldown) return;
  NetworkIsOpen(!IsOpen);
  timeTemp = now;
}

void DoorFrame::Access(CharacterSystem* character) {
  (void)character;
  // Passing the door's own key leaves only the server and cooldown checks to refuse.
  AccessDoor(DoorKey);
}

void DoorFrame::OnDoorOpen(bool open) {
  NetworkIsOpen(open);
  ShowState();
}

void DoorFrame::ShowState() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (animator) animator->SetBool("IsOpen", IsOpen);
}

void DoorFrame::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void DoorFrame::OnStartClient() { OnDoorOpen(IsOpen); }

}  // namespace borvek
