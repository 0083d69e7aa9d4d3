#pragma once
// Sits on the player's character: after an application update the character dies once, so a
// player starts the new version afresh. Acts only on the local player's own character on its
// owning client: another player's copy (on the host or on a client) is never touched, and a
// client never spends its one reset on someone else's character.
#include "engine/runtime/component.h"

namespace borvek {

class VersionSwitch : public engine::Component {
 public:
  void Start() override;
  // Waits for the character's network identity, which a copy may get after it starts.
  void Update() override;

 private:
  void Decide();
  void Switch();
};

}  // namespace borvek
