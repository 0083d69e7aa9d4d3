/*
 * Runs small scenery pieces that react to the mouse, to triggers or to time, mostly by showing and
 * hiding objects. References that are unset or gone are skipped, so a piece works with whichever
 * of its objects are there. The lamp and the wake trigger keep a flag between calls, and the
 * bobbing object chains its moves through tween callbacks.
 */
#include "game/world/scene_props.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void Show(const engine::Ref<engine::MeshRenderer>& renderer, bool shown) {
  if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(shown);
}

}  // namespace

void FireManager::Update() {
  if (engine::input::GetMouseButtonDown(0)) {
    // Off and on again: the effects start over.
    Show(muzzleFlash, false);
    Show(bulletShellEffect, false);
    Show(muzzleFlash, true);
    Show(bulletShellEffect, true);
    Show(muzzleFlashLight, true);
  }
  if (engine::input::GetMouseButtonUp(0)) Show(muzzleFlashLight, false);
}

void aaa_Light::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tag)) return;
  Show(wall, false);
  Show(LightObject, true);
  // The flag lasts until the next FixedUpdate, which puts the wall back and clears it. The lamp
  // must keep touching the trigger to renew it.
  light = true;
}

void aaa_Light::FixedUpdate() {
  if (!light) return;
  Show(wall, true);
  Show(LightObject, false);
  light = false;
}

void ScrollTexture::Start() {
  if (!rend) rend = GetComponent<engine::MeshRenderer>();
}

void ScrollTexture::Update() {
  engine::MeshRenderer* renderer = rend.get();
  if (!renderer) return;
  // At speed 0.5 the offset after 10 seconds is -5. It comes from the total time, so frame length
  // does not change the pace.
  const float t = static_cast<float>(runtime().time().time());
  renderer->ownMaterial().SetTextureOffset("_MainTex", {0, -t * scrollSpeed});
}

void SpawnLod::OnTriggerStay(engine::Collider& other) {
  // Stay messages repeat while the player is inside; the flag lets only the first one show the
  // object and ask for the delayed destroy.
  if (woken_ || !other.gameObject().CompareTag("Player")) return;
  woken_ = true;
  Show(script, true);
  runtime().Destroy(gameObject(), kDestroyAfter);
}

void CreepyCatTest::Start() {
  if (engine::GameObject* o = myObject.get()) {
    originalPos = o->transform().localPosition();
    originalRot = o->transform().localRotation();
  }
}

void CreepyCatTest::Update() {
  engine::GameObject* o = myObject.get();
  // A click during a running move is ignored, so two moves do not pull at the object together.
  if (!o || !engine::input::GetMouseButtonDown(0) || engine::tween::Current().IsTweening(*o)) return;
  Down();
}

void CreepyCatTest::Down() {
  engine::GameObject* o = myObject.get();
  if (!o) return;
  // The goal is measured from the saved start position, not the current one, so repeated bobs do
  // not creep downwards.
  engine::tween::MoveLocal(*o, originalPos - engine::Vector3(0, moveDistance, 0), moveTimeA)
      .SetEase(engine::Ease::OutElastic)
      .OnComplete([this] { Back(); });
}

void CreepyCatTest::Back() {
  engine::GameObject* o = myObject.get();
  if (!o) return;
  // With loopAnim set, the end of the way back starts the next way down; otherwise the object
  // rests until another click.
  engine::tween::MoveLocal(*o, originalPos, moveTimeB).OnComplete([this] {
    if (loopAnim) Down();
  });
}

}  // namespace borvek
