/*
 * Places the view model each physics step at its rest position, less the sway, plus the aiming
 * offset. Start records the rest position, and FixedUpdate measures turns against the directions
 * it stored at the end of the step before.
 */
#include "game/view/fps_camera.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace borvek {

engine::Camera* FPSCamera::Camera() {
  if (!MainCamera) MainCamera = GetComponentInChildren<engine::Camera>(true);
  return MainCamera.get();
}

void FPSCamera::Start() {
  if (!Root) Root = &transform().root().gameObject();
  if (engine::GameObject* view = FPSItemView.get()) positionTmpOffset = view->transform().localPosition();
}

void FPSCamera::FixedUpdate() {
  engine::GameObject* view = FPSItemView.get();
  if (!view) return;
  const float dt = runtime().time().deltaTime();
  engine::GameObject* root = Root.get();
  if (root) {
    // Sway against the turn of the last step; none while aiming.
    const bool aiming = aimOffset != engine::Vector3(0);
    // The right axis is at right angles to an unchanged forward direction, so no turn gives 0. A
    // 30 degree turn in one step gives 0.5 in size, times 0.4 makes 0.2. While aiming the target
    // is 0 and the sway eases out.
    const float horizontal =
        aiming ? 0
               : glm::dot(engine::math::Normalized(root->transform().right()), engine::math::Normalized(rootDirTmp)) *
                     HorizonSway;
    const float vertical =
        aiming ? 0
               : glm::dot(engine::math::Normalized(transform().up()), engine::math::Normalized(fpsDirTmp)) *
                     VerticalSway;
    rootDirHDot = engine::math::Lerp(rootDirHDot, horizontal, 10 * dt);
    rootDirVDot = engine::math::Lerp(rootDirVDot, vertical, 10 * dt);
    swayOffset.x = rootDirHDot;
    swayOffset.y = rootDirVDot;
  }
  const engine::Vector3 target = positionTmpOffset - swayOffset + aimOffset;
  view->transform().SetLocalPosition(engine::math::Lerp(view->transform().localPosition(), target, 5 * dt));
  if (root) {
    // Must come after the sway is computed; stored earlier, the directions would match the current
    // ones and hide the turn.
    rootDirTmp = root->transform().forward();
    fpsDirTmp = transform().forward();
  }
}

}  // namespace borvek
