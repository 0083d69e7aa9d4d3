#pragma once
// The spectator camera: follows and looks at an object or a point (a dead body, a player).
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"

namespace borvek {

class SpectreCamera : public engine::Component {
 public:
  engine::Vector3 LookAtPosition{0};
  engine::Vector3 PositionOffset{0, 2, 3};
  engine::Ref<engine::GameObject> LookAtObject;
  bool useragdoll = false;
  bool lookAtSomething = false;
  engine::Ref<engine::AudioListener> audioList;

  void Active(bool active);
  void LookingAt(const engine::Vector3& position) { LookAtPosition = position; }
  void LookingAtObject(engine::GameObject* object) { LookAtObject = object; }

  void Start() override;
  void Update() override;
};

}  // namespace borvek
