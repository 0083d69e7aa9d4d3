/*
 * Both components write to the object in vrag and only read their own transform: each frame it is
 * eased toward a direction, then set to a fixed height. HoverOver runs last, so the yaw it copies
 * is the one that stays.
 */
#include "game/ai/ai_look_helpers.h"

#include "engine/runtime/runtime.h"

namespace borvek {

namespace {

// Turns `moved` a share of the way toward looking along `direction`.
void TurnToward(engine::Transform& moved, const engine::Vector3& direction, float share) {
  // A direction of almost no length gives no facing to turn to, so the rotation is left alone.
  if (engine::math::Magnitude(direction) < 1e-5f) return;
  const engine::Quaternion look = engine::math::LookRotation(direction, engine::math::kUp);
  // The share is taken of the angle still left, so the turn slows as it closes in: speed 1 and a
  // frame of 0.02 s cover 2% of the rest. The clamp keeps a long frame from overshooting.
  moved.SetRotation(engine::math::Slerp(moved.rotation(), look, engine::math::Clamp01(share)));
}

// Puts `moved` at (x, height, z) of `over` and gives it the yaw of `over`.
void HoverOver(engine::Transform& moved, const engine::Transform& over, float height) {
  const engine::Vector3 at = over.position();
  moved.SetLocalPosition({at.x, height, at.z});
  engine::Vector3 angles = moved.eulerAngles();
  angles.y = over.eulerAngles().y;
  moved.SetRotation(engine::math::Euler(angles));
}

}  // namespace

void AIDetect::Update() {
  if (!vrag) return;
  const float dt = runtime().time().deltaTime();
  engine::Transform& moved = vrag->transform();
  TurnToward(moved, moved.position(), speedRotation * dt);
  HoverOver(moved, transform(), 6);
}

void RotationAI::Update() {
  if (!igrok || !vrag) return;
  const engine::Vector3 watched = igrok->transform().position();
  // Measured from this object, not from vrag; at exactly dist the turn still happens.
  if (engine::math::Magnitude(watched - transform().position()) > static_cast<float>(dist)) return;
  const float dt = runtime().time().deltaTime();
  engine::Transform& moved = vrag->transform();
  TurnToward(moved, watched - moved.position(), speedRotation * dt);
  moved.Translate(engine::Vector3(0, 0, speedMove * dt));
  HoverOver(moved, transform(), 2.573f);
}

}  // namespace borvek
