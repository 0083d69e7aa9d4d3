/*
 * Turns the player's view into a building pose and asks the server to build there. Update runs
 * GroundSearch each frame while a preview exists and moves the preview to the spot found. A press
 * goes through Trigger and Use to OnAction, either at once or when the animation calls it by name.
 * OnAction searches again, takes its pose from PlacingPose, sends the request and spends the item.
 * The yaw smoothed in Update feeds PoseAt, so preview and request agree.
 */
#include "game/combat/fps_item_placing.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/fps_controller.h"
#include "game/items/blocker_place.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/items/placing_area.h"

namespace borvek {

// Makes OnAction reachable by name, which the OnAnimationEvent path relies on.
FPSItemPlacing::FPSItemPlacing() { Receive("OnAction", &FPSItemPlacing::OnAction); }

// Null when no item is set, its template does not resolve, or it carries no ItemData; callers then
// neither check nor spend anything.
ItemData* FPSItemPlacing::spent() const {
  if (ItemUsed.empty()) return nullptr;
  engine::GameObject* item = ItemUsed.Get(runtime());
  return item ? item->GetComponent<ItemData>() : nullptr;
}

void FPSItemPlacing::Start() {
  animator = GetComponent<engine::Animator>();
  audioSource = GetComponent<engine::AudioSource>();
  character = FindHolder<CharacterSystem>();
  fpsController = FindHolder<FPSController>();
  // Counting from now makes the first placing wait for FireRate after the tool is taken out.
  timeTemp = runtime().time().time();
  if (engine::GameObject* preview = ItemIndicator.empty() ? nullptr : ItemIndicator.Get(runtime())) {
    preplacingObject = runtime().Instantiate(*preview, transform().position(), transform().rotation());
    if (preplacingObject) blocker = preplacingObject->GetComponent<BlockerPlace>();
  }
}

// The preview belongs to the tool: putting the tool away takes it along.
void FPSItemPlacing::OnDestroy() {
  if (preplacingObject) runtime().Destroy(*preplacingObject);
}

// ---- ground search ----

FPSItemPlacing::Spot FPSItemPlacing::GroundSearch() {
  Spot spot;
  // Cleared first so that a snap target from an earlier search does not survive a miss.
  objectToSnap = nullptr;
  // Without the holder's own camera the main one serves; with neither, the spot stays not found.
  engine::Camera* camera = fpsController && fpsController->FPSCamera ? fpsController->FPSCamera.get()
                                                                     : engine::Camera::Main(runtime());
  if (!camera) return spot;
  const engine::Vector3 origin = camera->transform().position();
  const engine::Vector3 forward = camera->transform().forward();
  engine::PhysicsWorld& physics = engine::Physics(runtime());
  // Placing areas are triggers kept off the shots' layers: this search sees every layer.
  constexpr auto kTriggers = engine::QueryTriggerInteraction::Collide;
  // The thin ray needs an exact aim, while the sphere of radius 0.5 also catches areas slightly
  // beside the view line.
  const std::vector<engine::RaycastHit> hits =
      PlacingLadder ? physics.RaycastAll(origin, forward, Ranged, engine::kAllLayers, kTriggers)
                    : physics.SphereCastAll(origin, 0.5f, forward, Ranged, engine::kAllLayers, kTriggers);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider || !hit.gameObject) continue;
    // The preview and the holder are never ground to build on.
    if (preplacingObject && hit.gameObject->transform().IsChildOf(preplacingObject->transform())) continue;
    const PlacingArea* area = hit.gameObject->GetComponent<PlacingArea>();
    // Surfaces without a PlacingArea, or whose area does not accept this tool's keys, are passed
    // over and do not end the search.
    if (!area || !area->KeyPairChecker(KeyPair)) continue;
    spot.found = true;
    spot.point = hit.point;
    spot.normal = hit.normal;
    // A snapping area ends the search at once. A plain one is only remembered, so a snapping area
    // later in the list replaces it.
    if (area->Snap) {
      spot.snap = hit.gameObject;
      objectToSnap = hit.gameObject;
      break;
    }
  }
  return spot;
}

// The pose for a spot that does not snap. The camera's yaw is applied first and the result is then
// laid onto the surface, which keeps the heading on sloped ground.
engine::Quaternion FPSItemPlacing::PoseAt(const Spot& spot) const {
  engine::Quaternion turn = engine::math::kIdentity;
  if (PlacingCameraRotation) turn = engine::math::AngleAxis(yaw_, engine::math::kUp);
  // A normal that is not finite or far from unit length is ignored, and the object stands upright.
  if (PlacingNormal && engine::math::IsFinite(spot.normal) && engine::math::Magnitude(spot.normal) > 0.5f) {
    // Standing on the surface, still turned as the camera asks.
    const engine::Vector3 up = engine::math::Normalized(spot.normal);
    // On a level floor this leaves the heading unchanged. It shrinks to nothing when the heading
    // runs along the normal, so a fixed forward takes over below.
    const engine::Vector3 ahead = engine::math::ProjectOnPlane(turn * engine::math::kForward, up);
    turn = engine::math::LookRotation(engine::math::Magnitude(ahead) > 1e-3f ? ahead : engine::math::kForward, up);
  }
  return turn;
}

void FPSItemPlacing::Update() {
  engine::Camera* camera = fpsController && fpsController->FPSCamera ? fpsController->FPSCamera.get() : nullptr;
  if (PlacingCameraRotation && camera) {
    const float target = camera->transform().eulerAngles().y;
    // DeltaAngle takes the short way round: from 350 to 10 is +20, and a 0.02 s frame moves 20 *
    // 0.2 = 4 degrees. The cap at 1 stops frames longer than 0.1 s from overshooting.
    yaw_ += engine::math::DeltaAngle(yaw_, target) * std::min(1.0f, runtime().time().deltaTime() * 10);
  }
  engine::GameObject* preview = preplacingObject.get();
  if (!preview) return;
  const Spot spot = GroundSearch();
  if (!spot.found) {
    preview->SetActive(false);
    return;
  }
  preview->SetActive(true);
  // A snapped preview copies the area's whole pose; the hit point, normal and yaw play no part.
  if (spot.snap)
    preview->transform().SetPositionAndRotation(spot.snap->transform().position(), spot.snap->transform().rotation());
  else
    preview->transform().SetPositionAndRotation(spot.point, PoseAt(spot));
}

// ---- placing ----

void FPSItemPlacing::Trigger() {
  // While the preview overlaps a building nothing happens, not even the press.
  if (blocker && blocker->signal) return;
  // Without HoldFire a press gets through only while OnFire1 is clear. The flag is set below even
  // when FireRate refuses the press, so holding on does not place later.
  if (HoldFire || !OnFire1) {
    const double now = runtime().time().time();
    if (character && fpsController && now > timeTemp + FireRate) {
      Use();
      timeTemp = now;
    }
  }
  OnFire1 = true;
}

void FPSItemPlacing::Use() {
  CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
  ItemData* item = spent();
  // Checked before the animation and the action, so a tool with nothing left to spend does not
  // even swing. The item itself is taken in OnAction.
  if (item && !InfinityAmmo && inventory && !inventory->CheckItem(item, 1)) return;
  // With OnAnimationEvent set, the action waits for the animation to call it.
  if (!OnAnimationEvent) OnAction();
  if (animator) {
    animator->SetInteger("shoot_type", UsingType);
    animator->SetTrigger("shoot");
  }
  if (CharacterSystem* c = character.get()) {
    c->AttackType = UsingType;
    c->CallCmdAttackAnimation(UsingType);
  }
}

// Leaves position and rotation untouched when it returns false, so the caller must test the
// result.
bool FPSItemPlacing::PlacingPose(const Spot& spot, engine::Vector3& position, engine::Quaternion& rotation) const {
  if (!spot.found) return false;
  if (preplacingObject) {
    position = preplacingObject->transform().position();
    rotation = preplacingObject->transform().rotation();
  } else if (spot.snap) {
    position = spot.snap->transform().position();
    rotation = spot.snap->transform().rotation();
  } else {
    position = spot.point;
    rotation = PoseAt(spot);
  }
  return true;
}

void FPSItemPlacing::OnAction() {
  // Searched anew because an action called by the animation comes some time after the press, when
  // the view may have moved.
  const Spot spot = GroundSearch();
  engine::Vector3 position{0};
  engine::Quaternion rotation = engine::math::kIdentity;
  // Nowhere that takes this tool: nothing is built and nothing is spent.
  if (!PlacingPose(spot, position, rotation)) return;
  // The preview follows the search every frame; after a snap found only now it is moved here.
  if (preplacingObject && spot.snap) {
    position = spot.snap->transform().position();
    rotation = spot.snap->transform().rotation();
  }
  if (CharacterSystem* c = character.get()) c->CallCmdRequestSpawnObject(position, rotation, ItemID, "");
  if (audioSource && audioSource->isActiveAndEnabled() && SoundPlaced) audioSource->PlayOneShot(SoundPlaced);
  CharacterInventory* inventory = character ? character->inventory.get() : nullptr;
  // Reached only with a valid spot. `spent` is null for a tool without an item, which then places
  // for free.
  if (ItemData* item = spent(); item && !InfinityAmmo && inventory) inventory->RemoveItem(item, 1);
}

}  // namespace borvek
