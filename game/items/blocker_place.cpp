#include "game/items/blocker_place.h"

#include "engine/physics/collider.h"
#include "engine/runtime/game_object.h"

namespace borvek {

void BlockerPlace::Awake() {
  *greenMaterial_ = std::make_shared<engine::Material>(green);
  *redMaterial_ = std::make_shared<engine::Material>(red);
}

void BlockerPlace::Show(const std::shared_ptr<engine::Material>& material) {
  for (const engine::Ref<engine::MeshRenderer>& renderer : rend)
    if (renderer) renderer->material = material;
}

// Runs before the step's contacts: an overlap that goes on turns it red again at once.
void BlockerPlace::FixedUpdate() {
  if (!signal) return;
  signal = false;
  Show(*greenMaterial_);
}

void BlockerPlace::OnTriggerStay(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag != "Build" && !(playerbuild && tag == "Player")) return;
  Show(*redMaterial_);
  signal = true;
}

}  // namespace borvek
