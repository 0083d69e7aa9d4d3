#pragma once
// Camera bobbing while the touch stick moves: a swing of height and roll (CamWiggle, per
// frame) or a sine bob of height (CamWiggle2, per physics step).
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CamWiggle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MyTransform;  // defaults to this object
  float DefCamPos = 0;  // rest height
  float DefCamRot = 0;  // rest roll, degrees
  float Progress = 0;
  int PassedStep = 1;
  float targetTime = 0.2f;  // half a swing
  float Smooth = 10;
  float AmplitudeHeight = 0.1f;
  float AmplitudeRot = 1.5f;

  void Awake() override;
  void Update() override;
};

class CamWiggle2 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MyTransform;  // defaults to this object
  float camPos = 0;
  float defCamPos = 0;
  float Smooth = 5;
  float bobSpeed = 0.25f;  // radians per physics step
  float bobAmount = 0.005f;
  float timer = 0, waveslice = 0, translateChange = 0, totalAxes = 0;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace borvek
