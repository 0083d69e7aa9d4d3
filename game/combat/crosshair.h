#pragma once
// The aiming mark of the held item, drawn in the screen's centre: a zoom mark while the view
// zooms, and a hit mark for a short time after the local player hit something.
#include <memory>

#include "engine/render/texture.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class FPSController;

class Crosshair : public engine::Component {
 public:
  engine::Ref<FPSController> fpsController;  // found at start
  std::shared_ptr<const engine::Texture> CrosshairImg;
  std::shared_ptr<const engine::Texture> CrosshairZoomImg;
  std::shared_ptr<const engine::Texture> CrosshairHit;
  float HitDuration = 0.2f;
  double timeTemp = -1e9;  // game time of the last hit; long ago

  void Hit();
  // Whether the hit mark shows now.
  bool HitShowing() const;

  void Start() override;
  void OnGUI() override;
};

}  // namespace borvek
