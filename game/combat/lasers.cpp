/*
 * Drives pointer-aimed beams and shots, plus the small props around them. LaserScript keeps one
 * set of beam objects while the mouse button is held and lays them out again each frame.
 * LaserShoot launches a body that carries LaserImpact; on first contact that component leaves an
 * effect, may mark the struck object's LaserDying, and destroys the shot. LaserDying acts on the
 * mark in its own Update. The remaining components work independently of these.
 */
#include "game/combat/lasers.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"
#include "game/characters/shoot_helpers.h"
#include "game/combat/aim_math.h"

namespace borvek {

namespace {

// Gives no ray when there is no main camera; both callers then skip their raycast.
std::optional<engine::Ray> PointerRay(engine::Runtime& runtime) {
  engine::Camera* camera = engine::Camera::Main(runtime);
  if (!camera) return std::nullopt;
  const engine::Vector2 pointer = engine::input::mousePosition();
  return camera->ScreenPointToRay({pointer.x, pointer.y, 0});
}

// The entry of a style list, or null when the list is shorter or the entry empty.
engine::GameObject* StyleAt(engine::Runtime& runtime, const TemplateList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  const engine::TemplateRef<engine::GameObject>& entry = list[static_cast<std::size_t>(index)];
  return entry.empty() ? nullptr : entry.Get(runtime);
}

// A null original yields null, so a missing style simply leaves that part of the beam or shot out.
engine::GameObject* MakeAt(engine::Runtime& runtime, engine::GameObject* original, engine::Vector3 position,
                           engine::Quaternion rotation) {
  return original ? runtime.Instantiate(*original, position, rotation) : nullptr;
}

void FaceTo(engine::GameObject* object, engine::Vector3 point) {
  if (!object) return;
  // When LookAlong finds no direction, the object keeps its present rotation.
  if (const auto turn = LookAlong(point - object->transform().position())) object->transform().SetRotation(*turn);
}

}  // namespace

// ---- LaserScript ----

void LaserScript::Update() {
  // Making comes before holding, so a new beam is placed in the frame of the press instead of
  // showing at the origin. The style keys change just the index: a beam already held keeps its
  // look until the next press.
  if (engine::input::GetMouseButtonDown(0)) MakeBeam();
  if (engine::input::GetMouseButtonUp(0)) DropBeam();
  if (engine::input::GetMouseButton(0)) Hold();
  if (engine::input::GetKeyDown(engine::Key::RightArrow) || engine::input::GetKeyDown(engine::Key::D)) nextBeam();
  if (engine::input::GetKeyDown(engine::Key::A) || engine::input::GetKeyDown(engine::Key::LeftArrow)) previousBeam();
}

void LaserScript::MakeBeam() {
  // Clears any earlier set first, since overwriting the references would leave those objects in
  // the scene with nothing to remove them.
  DropBeam();
  const engine::Quaternion none = engine::math::kIdentity;
  beamStart = MakeAt(runtime(), StyleAt(runtime(), beamStartPrefab, currentBeam), {0, 0, 0}, none);
  beamEnd = MakeAt(runtime(), StyleAt(runtime(), beamEndPrefab, currentBeam), {0, 0, 0}, none);
  beam = MakeAt(runtime(), StyleAt(runtime(), beamLineRendererPrefab, currentBeam), {0, 0, 0}, none);
  line = beam ? beam->GetComponent<engine::LineRenderer>() : nullptr;
}

void LaserScript::DropBeam() {
  // The loop goes over the addresses of the fields so that each reference is cleared along with
  // its object.
  for (engine::Ref<engine::GameObject>* made : {&beamStart, &beamEnd, &beam}) {
    if (*made) runtime().Destroy(**made);
    *made = nullptr;
  }
  line = nullptr;
}

void LaserScript::Hold() {
  const std::optional<engine::Ray> ray = PointerRay(runtime());
  if (!ray) return;
  engine::RaycastHit hit;
  if (!engine::Physics(runtime()).Raycast(ray->origin, ray->direction, &hit)) return;
  // The pointer ray starts at the camera, but the beam starts here, so its direction is rebuilt
  // from this object to the point hit. It is not normalized.
  ShootBeamInDir(transform().position(), hit.point - transform().position());
  // This runs for each frame of holding, so gunDamage is dealt per frame, not per press.
  if (ShootableBox* box = hit.collider ? hit.collider->GetComponent<ShootableBox>() : nullptr) box->Damage(gunDamage);
  // The force goes against the surface normal, pushing the body away from the side that was hit.
  if (hit.rigidbody) hit.rigidbody->AddForce(-hit.normal * hitForce);
}

void LaserScript::ShootBeamInDir(engine::Vector3 start, engine::Vector3 dir) {
  if (line) {
    line->SetPositionCount(2);
    line->SetPosition(0, start);
  }
  if (beamStart) beamStart->transform().SetPosition(start);
  // The end used when the cast below hits nothing. As dir keeps its length, a dir of length 2 puts
  // the end 200 units away.
  engine::Vector3 end = transform().position() + dir * 100.0f;
  engine::RaycastHit hit;
  const engine::Vector3 unit = engine::math::Normalized(dir);
  // A beam of no length points nowhere: it ends where it starts.
  if (glm::dot(unit, unit) > 0 && engine::Physics(runtime()).Raycast(start, unit, &hit))
    end = hit.point - unit * beamEndOffset;
  if (beamEnd) beamEnd->transform().SetPosition(end);
  if (line) line->SetPosition(1, end);
  if (beamStart) FaceTo(beamStart.get(), end);
  if (beamEnd) FaceTo(beamEnd.get(), start);
  if (line && line->material) {
    // Tiling follows the beam's length so the texture isn't stretched: a beam of 12 with a length
    // scale of 3 repeats it 4 times.
    line->material->mainTextureScale = {engine::math::Magnitude(end - start) / textureLengthScale, 1};
    line->material->mainTextureOffset.x -= runtime().time().deltaTime() * textureScrollSpeed;
  }
}

void LaserScript::nextBeam() {
  // The line list alone sets how many styles there are. The start and end lists may be shorter;
  // StyleAt then leaves those pieces out. With 3 styles, index 2 steps to 0.
  const int count = static_cast<int>(beamLineRendererPrefab.size());
  if (count == 0) return;
  currentBeam = currentBeam + 1 < count ? currentBeam + 1 : 0;
}

void LaserScript::previousBeam() {
  const int count = static_cast<int>(beamLineRendererPrefab.size());
  if (count == 0) return;
  // Wraps the other way: with 3 styles, index 0 steps to 2.
  currentBeam = currentBeam > 0 ? currentBeam - 1 : count - 1;
}

// ---- LaserShoot ----

void LaserShoot::Update() {
  if (!engine::input::GetMouseButtonDown(0)) return;
  const std::optional<engine::Ray> ray = PointerRay(runtime());
  // The result is kept in the hit field, which therefore holds the latest cast.
  if (!ray || !engine::Physics(runtime()).Raycast(ray->origin, ray->direction, &hit)) return;
  Fire(hit.point, hit.normal);
}

void LaserShoot::Fire(engine::Vector3 point, engine::Vector3 normal) {
  engine::GameObject* original = StyleAt(runtime(), laserShoot, currentLaser);
  const engine::Vector3 from = spawnPosition ? spawnPosition->transform().position() : transform().position();
  engine::GameObject* shot = MakeAt(runtime(), original, from, engine::math::kIdentity);
  if (!shot) return;
  // Turning must come before the push, because the force follows the shot's own forward axis.
  FaceTo(shot, point);
  if (engine::Rigidbody* body = shot->GetComponent<engine::Rigidbody>())
    body->AddForce(shot->transform().forward() * speed);
  // The shot carries the normal of the surface aimed at, and Impact uses it to orient the effect.
  if (LaserImpact* impact = shot->GetComponent<LaserImpact>()) impact->collisionNormal = normal;
}

// ---- LaserImpact ----

void LaserImpact::Start() {
  // The emitter is made a child of the shot, so it travels along and its trails can be found by
  // path from the shot.
  engine::GameObject* original = laserEmitter.empty() ? nullptr : laserEmitter.Get(runtime());
  if (original)
    laserEmitterCopy = runtime().Instantiate(*original, transform().position(), transform().rotation(), &transform());
}

void LaserImpact::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) Impact(*collision.gameObject);
}

void LaserImpact::Impact(engine::GameObject& other) {
  // The shot is destroyed at the end of this call, but more contacts may still be reported before
  // it is gone; the flag makes them do nothing.
  if (oneTime) return;
  oneTime = true;
  if (other.tag() == "Destructible")
    if (LaserDying* dying = other.GetComponent<LaserDying>()) {
      // Only marks the object; its LaserDying makes the explosion and removes it in its own
      // Update.
      dying->killMe = true;
      dying->objectToKill = &other;
    }
  engine::GameObject* effect = laserImpact.empty() ? nullptr : laserImpact.Get(runtime());
  // Rotates the effect's up axis onto the stored normal, which is straight up unless Fire supplied
  // another.
  engine::GameObject* impact =
      MakeAt(runtime(), effect, transform().position(), FromToRotation(engine::math::kUp, collisionNormal));
  // The trail paths start with the emitter's name and need it to be still a child, so this lookup
  // comes before the emitter is detached.
  const std::string emitterName = laserEmitterCopy ? laserEmitterCopy->name() : std::string();
  for (const std::string& trail : laserTrails)
    if (engine::Transform* child = transform().Find(emitterName + "/" + trail)) {
      child->SetParent(nullptr);
      runtime().Destroy(child->gameObject());
    }
  if (laserEmitterCopy) {
    // Detached so that it isn't destroyed with the shot below and can last its own delay of 7.
    laserEmitterCopy->transform().SetParent(nullptr);
    runtime().Destroy(*laserEmitterCopy, 7);
  }
  if (impact) runtime().Destroy(*impact, 7);
  runtime().Destroy(gameObject());
}

// ---- LaserDying ----

void LaserDying::Update() {
  if (killMe) KillGameObject();
}

void LaserDying::KillGameObject() {
  // Once: the object is gone at the end of this frame.
  killMe = false;
  // The explosion is a separate object at this place, so it remains when the target is destroyed.
  engine::GameObject* original = explodeEmitter.empty() ? nullptr : explodeEmitter.Get(runtime());
  explodeEmitterCopy = MakeAt(runtime(), original, transform().position(), transform().rotation());
  if (objectToKill) runtime().Destroy(*objectToKill);
}

// ---- LaserLight ----

void LaserLight::Start() {
  // A light assigned beforehand is kept; otherwise the one on this object is used.
  if (!Component) Component = GetComponent<engine::Light>();
  laserHit = true;
  if (!Component) return;
  Component->intensity = 4;
  // With the intensity set to 4, lightInt becomes 4 × 4 = 16, the base for each fading step.
  lightInt = Component->intensity * std::abs(Component->intensity);
}

void LaserLight::Update() { Fade(runtime().time().deltaTime()); }

void LaserLight::Fade(float dt) {
  // Once the light has run out, fading_ stops further calls, so the delayed destruction is
  // requested a single time.
  if (!laserHit || !Component || *fading_) return;
  // The fade divides by the frame time: a paused frame would make it infinite.
  if (!(dt > 0)) return;
  // At a frame time of 0.02 a step is 16 × 0.001 / 0.02 = 0.8, so an intensity of 4 lasts about
  // five frames. A shorter frame takes a larger step.
  Component->intensity -= lightInt * 0.001f / dt;
  if (Component->intensity <= 0) {
    *fading_ = true;
    runtime().Destroy(gameObject(), 2);
  }
}

// ---- LazerGun, LedFlash, BoundFX ----

void LazerGun::Update() {
  // The beam object's active state follows the button each frame, so releasing it switches the
  // beam off.
  if (Laser) Laser->SetActive(engine::touch::GetButton("Shoot"));
}

void LedFlash::Start() {
  // Staggers the start delays: with the defaults the entries get 0, 0.1, 0.2 and so on. An empty
  // entry still uses up its slot, which keeps the rhythm of the others.
  for (const engine::Ref<engine::GameObject>& flash : Flash) {
    if (engine::ParticleSystem* particles = flash ? flash->GetComponent<engine::ParticleSystem>() : nullptr)
      particles->startDelay = delayInc;
    delayInc += repeatTime;
  }
}

void BoundFX::Start() { Audiosource = GetComponent<engine::AudioSource>(); }

void BoundFX::OnCollisionEnter(const engine::Collision&) { PlayOne(); }

void BoundFX::PlayOne() {
  if (Sounds.empty() || !Audiosource) return;
  // Picks one clip at random; an empty entry makes this contact silent.
  const std::shared_ptr<engine::AudioClip>* clip = runtime().random().Pick(Sounds);
  if (clip && *clip) Audiosource->PlayOneShot(*clip);
}

}  // namespace borvek
