/*
 * Keeps a scene's owning list of objects in step with each object's pointer back to its scene. A
 * move takes Release on the old scene and then Adopt on the new one, because Adopt removes the
 * object from nowhere.
 */
#include "engine/runtime/scene.h"

#include <algorithm>

#include "engine/runtime/game_object.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, SceneKind kind)
    : runtime_(&runtime), name_(std::move(name)), kind_(kind) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::Adopt(std::shared_ptr<GameObject> object) {
  if (!object) return;
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it == objects_.end()) return nullptr;
  // Moved out before the erase, so the object survives even if the list held its last reference.
  std::shared_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace engine
