/*
 * Counts time and, past 12 seconds, removes the listed rocks; separately, raises an object by 0.7
 * once at start.
 */
#include "game/world/ore_manager.h"

#include "engine/physics/collider.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace borvek {

void OreManager::Update() {
  time += runtime().time().deltaTime();
  if (time <= kClearAfter) return;
  for (const engine::Ref<engine::GameObject>& rock : rocks) {
    engine::GameObject* object = rock.get();
    // This loop runs again every frame after the limit, so empty references and rocks already due
    // for destruction are skipped.
    if (!object || object->destroyRequested()) continue;
    // A rock without a collider still goes.
    if (auto* collider = object->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    runtime().Destroy(*object, 1);
  }
}

void OreVectorTest::Start() {
  pos = transform().position() + engine::Vector3(0, kLift, 0);
  transform().SetPosition(pos);
}

}  // namespace borvek
