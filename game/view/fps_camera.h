#pragma once
// The first-person rig: holds the main camera and lays the held item's view model under it,
// swaying against turns and moving to the aiming offset while zoomed.
#include "engine/render/camera.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FPSCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> MainCamera;        // found among the rig's children when not set
  engine::Ref<engine::GameObject> FPSItemView;  // holds the view model
  engine::Ref<engine::GameObject> Root;         // defaults to the root of the rig's hierarchy
  float HorizonSway = 0.4f;
  float VerticalSway = 0.4f;
  engine::Vector3 aimOffset{0};  // written every frame by the first-person controller
  engine::Vector3 swayOffset{0};
  engine::Vector3 positionTmpOffset{0};
  engine::Vector3 rootDirTmp{0}, fpsDirTmp{0};
  float rootDirHDot = 0, rootDirVDot = 0;
  engine::Vector3 rootDifPos{0};  // reserved

  // The offset arrives through aimOffset.
  void Aim(engine::Vector3 offset) { (void)offset; }
  // The rig's camera (MainCamera, else the first camera below the rig, inactive ones too).
  engine::Camera* Camera();

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace borvek
