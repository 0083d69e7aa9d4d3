#pragma once
// Chooses per character whether its first-person rig (camera, held item) or its third-person
// body is shown: the rig only on the local player's own character, the body everywhere else.
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class FPSCamera;

class PlayerView : public engine::Component {
 public:
  engine::Ref<FPSCamera> FPScamera;                      // the rig among the children
  std::vector<engine::Ref<engine::GameObject>> PlayerObjects;  // body parts shown to others
  Provided<CharacterLink> character;

  void SetActive();
  static void Hide(engine::Transform& transform, bool active);

  void Awake() override;
  void Start() override { SetActive(); }
  void LateUpdate() override { SetActive(); }
};

}  // namespace borvek
