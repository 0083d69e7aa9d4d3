/*
 * Aims two kinds of turret each frame. Turret casts a ray from the camera through the pointer and
 * passes the hit point to Track, which turns the hub first and then the barrel relative to it,
 * both held within fixed angles. TurretLookAt turns its body and gun toward a target object at a
 * limited speed, and on a click fires a shot and plays a recoil tween instead. Its Start has to
 * run before aiming or firing, because both measure from the gun's resting pose stored there.
 */
#include "game/combat/turret.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/combat/aim_math.h"

namespace borvek {

namespace {

// A ray from the main camera through the pointer; none without a camera (headless).
std::optional<engine::Ray> PointerRay(engine::Runtime& runtime) {
  engine::Camera* camera = engine::Camera::Main(runtime);
  if (!camera) return std::nullopt;
  const engine::Vector2 pointer = engine::input::mousePosition();
  return camera->ScreenPointToRay({pointer.x, pointer.y, 0});
}

// The chosen entry of a style list, or null when the list is shorter.
engine::GameObject* StyleAt(engine::Runtime& runtime, const std::vector<engine::TemplateRef<engine::GameObject>>& list,
                         int index) {
  // A negative index or an empty entry also gives null; Shoot then spawns nothing but still plays
  // its recoil and sound.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[static_cast<std::size_t>(index)].empty())
    return nullptr;
  return list[static_cast<std::size_t>(index)].Get(runtime);
}

}  // namespace

// ---- Turret ----

std::optional<float> Turret::HubStop(float angle) {
  // The limit itself already counts as a stop: 60 and 75 both give 60, while 59 gives none and
  // leaves the aim free.
  if (angle <= -kHubLimit) return -kHubLimit;
  if (angle >= kHubLimit) return kHubLimit;
  return std::nullopt;
}

// Here the limits themselves are still free: -30 gives none, -31 gives -30, and 20 gives 15.
std::optional<float> Turret::BarrelStop(float angle) {
  if (angle < kBarrelLow) return kBarrelLow;
  if (angle > kBarrelHigh) return kBarrelHigh;
  return std::nullopt;
}

void Turret::Update() {
  if (!hub || !barrel) return;
  const std::optional<engine::Ray> ray = PointerRay(runtime());
  if (!ray) return;
  // A ray that meets nothing within kReach ends the frame here, so hub and barrel hold their last
  // pose.
  if (!engine::Physics(runtime()).Raycast(ray->origin, ray->direction, &hitInfo, kReach)) return;
  Track(hitInfo.point);
}

void Turret::Track(engine::Vector3 point) {
  if (!hub || !barrel) return;
  // Used as a share of the remaining turn, not as a speed: a frame of 0.02 s gives 0.5, half the
  // way, so the motion slows down as it nears the target.
  const float t = runtime().time().deltaTime() * kTurnRate;
  engine::Transform& hubPlace = hub->transform();
  const engine::Vector3 hubAim = ProjectVectorOnPlane(hubPlace.up(), point - hubPlace.position());
  // Measured from the turret object's forward, not from the hub's current one, so the limits stay
  // tied to the mounting. hubAngle keeps the unlimited value: at 80 it reads 80 while the hub is
  // sent to 60.
  hubAngle = SignedVectorAngle(transform().forward(), hubAim, engine::math::kUp);
  std::optional<engine::Quaternion> hubTarget = LookAlong(hubAim);
  if (const std::optional<float> stop = HubStop(hubAngle))
    hubTarget = LookAlong(engine::math::AngleAxis(*stop, engine::math::kUp) * transform().forward());
  if (hubTarget) hubPlace.SetRotation(engine::math::Slerp(hubPlace.rotation(), *hubTarget, t));

  // The barrel comes after the hub because its plane, angle and stops use the hub's right, up and
  // forward as just turned.
  engine::Transform& barrelPlace = barrel->transform();
  const engine::Vector3 barrelAim = ProjectVectorOnPlane(hubPlace.right(), point - barrelPlace.position());
  barrelAngle = SignedVectorAngle(hubPlace.forward(), barrelAim, hubPlace.right());
  std::optional<engine::Quaternion> barrelTarget = LookAlong(barrelAim, hubPlace.up());
  if (const std::optional<float> stop = BarrelStop(barrelAngle))
    barrelTarget = LookAlong(engine::math::AngleAxis(*stop, hubPlace.right()) * hubPlace.forward(), hubPlace.up());
  if (barrelTarget) barrelPlace.SetRotation(engine::math::Slerp(barrelPlace.rotation(), *barrelTarget, t));
}

// ---- TurretLookAt ----

void TurretLookAt::Start() {
  trans = &gameObject();
  shootAudio = GetComponent<engine::AudioSource>();
  if (!gunGameobject) return;
  // The resting pose is kept in local space, so it stays valid while the body turns.
  gunGameobjectStartRot = gunGameobject->transform().localRotation();
  canonStartPos = gunGameobject->transform().localPosition().z;
}

void TurretLookAt::Update() {
  if (engine::input::GetMouseButtonDown(0)) {
    Shoot();
    // A click frame skips aiming altogether; the turn resumes on the next frame.
    return;
  }
  Aim(runtime().time().deltaTime());
}

void TurretLookAt::Shoot() {
  if (!gunGameobject) return;
  engine::Transform& gun = gunGameobject->transform();
  if (engine::GameObject* original = StyleAt(runtime(), laserShoot, currentLaser))
    if (engine::GameObject* shot = runtime().Instantiate(*original, gun.position(), gun.rotation()))
      if (engine::Rigidbody* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(shot->transform().forward() * shootSpeed);
  engine::Vector3 back = gun.localPosition();
  // Taken from the stored rest position, not the current one, so quick clicks do not push the gun
  // further back each time. With a rest z of 0.5 the recoil ends at -0.7, and EndAnim then brings
  // it home.
  back.z = canonStartPos - 1.2f;
  engine::TweenSystem::Install(runtime())
      .MoveLocal(*gunGameobject, back, 1)
      .SetEase(engine::Ease::OutElastic)
      .OnComplete([this] { EndAnim(); });
  if (shootAudio) shootAudio->Play();
}

void TurretLookAt::EndAnim() {
  if (!gunGameobject) return;
  engine::Vector3 home = gunGameobject->transform().localPosition();
  home.z = canonStartPos;
  engine::TweenSystem::Install(runtime()).MoveLocal(*gunGameobject, home, 1.5f).SetEase(engine::Ease::OutElastic);
}

void TurretLookAt::Aim(float dt) {
  if (!targetGameobject) return;
  const engine::Vector3 own = transform().position();
  const engine::Vector3 up = transform().up();
  const engine::Vector3 toTarget = targetGameobject->transform().position() - own;
  // Height of the target above the turret along its own up axis. With the turret at the origin,
  // upright, and the target at (3, 2, 4), d is 2, flat is (3, 0, 4) and the level distance is 5.
  const float d = glm::dot(up, toTarget);
  const engine::Vector3 flat = targetGameobject->transform().position() - up * d;
  if (const std::optional<engine::Quaternion> turn = LookAlong(flat - own, up)) {
    qTurret = *turn;
    transform().SetRotation(engine::math::RotateTowards(transform().rotation(), qTurret, turretDegreesPerSecond * dt));
  }
  if (!gunGameobject) return;
  // The gun only pitches, because the body does the sideways turn: the example above gives the
  // local direction (0, 2, 5), about 22 degrees up.
  const std::optional<engine::Quaternion> gunTurn = LookAlong({0, d, engine::math::Magnitude(own - flat)});
  if (!gunTurn) return;
  qgunGameobject = *gunTurn;
  engine::Transform& gun = gunGameobject->transform();
  // Compares the wanted pose with the resting one, not with the current one. Out of reach, the gun
  // holds still while the body keeps turning.
  const bool reachable = engine::math::Angle(qgunGameobject, gunGameobjectStartRot) <= maxgunAngle;
  if (reachable)
    gun.SetLocalRotation(engine::math::RotateTowards(gun.localRotation(), qgunGameobject, gunDegreesPerSecond * dt));
  // Said once each time the target goes out of the gun's reach, not every frame.
  if (!reachable && !*outOfReach_) runtime().log().Info("Why you don't print fucking message...");
  *outOfReach_ = !reachable;
}

}  // namespace borvek
