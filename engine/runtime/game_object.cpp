/*
 * Keeps an object's active state and component list, and tells the runtime about activations and
 * attached components once the object is in a scene. Both ways of adding a component end in
 * AttachComponent, which sets owner and slot before the runtime hears of it. Messages go through
 * SendMessageRaw, which asks the components in attach order and counts the answers.
 */
#include "engine/runtime/game_object.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/runtime/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

// The effective state is compared before and after the flip, so toggling a child under an inactive
// parent stores the flag but notifies nobody.
void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  if (scene_ && was != activeInHierarchy()) runtime().ObjectActiveChanged(*this);
}

// Needs a scene; the callers here test scene_ first.
Runtime& GameObject::runtime() const { return scene_->runtime(); }

bool GameObject::isTemplate() const { return scene_ && scene_->kind() == SceneKind::Templates; }

Component& GameObject::AddComponent(const ComponentType& type) {
  std::shared_ptr<Component> component = type.create ? type.create() : nullptr;
  if (!component) {
    // Not default constructible: nothing sensible to add; keep callers safe with a plain one.
    LogError("AddComponent: type '" + type.name + "' cannot be made from data");
    component = std::make_shared<Component>();
    component->SetType(ComponentTypeOf<Component>());
  } else {
    component->SetType(type);
  }
  Component& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
  component->owner_ = this;
  // A slot that is already set is kept; a negative one means not yet numbered.
  if (component->slot_ < 0) component->slot_ = nextComponentSlot_++;
  components_.push_back(component);
  if (scene_) runtime().ComponentAttached(*component);
}

// Drops only this list's reference and calls no hook; the component dies here if that was its last
// owner.
void GameObject::DetachComponent(Component& component) {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [&](const auto& c) { return c.get() == &component; }),
                    components_.end());
}

int GameObject::SendMessage(std::string_view message, bool requireReceiver) {
  return SendMessageRaw(message, nullptr, nullptr, requireReceiver);
}

int GameObject::SendMessageRaw(std::string_view message, const void* arg, const std::type_info* type,
                               bool requireReceiver) {
  int answered = 0;
  // Receivers may add or remove components: walk a snapshot.
  std::vector<std::shared_ptr<Component>> snapshot = components_;
  for (const auto& c : snapshot) {
    // An earlier receiver may have requested this one's destruction, and the snapshot still holds
    // it.
    if (c->destroyRequested()) continue;
    if (c->Deliver(message, arg, type)) ++answered;
  }
  if (answered == 0 && requireReceiver)
    LogError("SendMessage " + std::string(message) + " has no receiver on '" + name_ + "'");
  return answered;
}

}  // namespace engine
