/*
 * Ties a transform, a component list and a scene pointer into one object that others search and
 * send messages to. Searches follow the transform's parent or child links and pass over components
 * marked for destruction. The typed message calls reduce their argument to a pointer and type info
 * for SendMessageRaw. The template bodies come after component.h is included, because they need
 * Component complete while that header in turn needs this class.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/object.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/transform.h"

namespace engine {

class Component;
class Runtime;
class Scene;
struct ComponentType;

// Component itself also satisfies this; any other T must be a complete type where it is checked.
template <class T>
concept ComponentClass = std::is_base_of_v<Component, T>;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  // With copying deleted there is no implicit move either, so the object keeps the address that
  // transform_ was built with.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Runtime& runtime() const;
  // Template objects are data: their components never run.
  bool isTemplate() const;

  // Components.
  template <ComponentClass T, class... Args>
  T& AddComponent(Args&&... args);
  Component& AddComponent(const ComponentType& type);
  template <ComponentClass T>
  T* GetComponent() const;
  template <ComponentClass T>
  std::vector<T*> GetComponents() const;
  template <ComponentClass T>
  T* GetComponentInChildren(bool includeInactive = false) const;   // itself first, then depth first
  template <ComponentClass T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <ComponentClass T>
  T* GetComponentInParent() const;  // itself first, then up
  template <ComponentClass T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Named messages: every receiver of `message` on this object (not its children).
  // Returns how many receivers answered; logs when `requireReceiver` and none did.
  template <class Arg>
  int SendMessage(std::string_view message, const Arg& arg, bool requireReceiver = false);
  int SendMessage(std::string_view message, bool requireReceiver = false);
  // Also every child, depth first.
  template <class Arg>
  int BroadcastMessage(std::string_view message, const Arg& arg);
  // Itself and then every parent.
  template <class Arg>
  int SendMessageUpwards(std::string_view message, const Arg& arg);

  // Internal: used by the runtime.
  int SendMessageRaw(std::string_view message, const void* arg, const std::type_info* type,
                     bool requireReceiver);
  void AttachComponent(std::shared_ptr<Component> component);
  void DetachComponent(Component& component);

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  Transform transform_{*this};
  // Null until the object is placed in a scene; runtime() needs it set.
  Scene* scene_ = nullptr;
  // Kept in attach order, which is also search and delivery order.
  std::vector<std::shared_ptr<Component>> components_;
  // AttachComponent counts this up and DetachComponent leaves it alone, so removing a component
  // does not free its number.
  int nextComponentSlot_ = 0;
};

}  // namespace engine

#include "engine/runtime/component.h"

namespace engine {

template <ComponentClass T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = detail::MakePooled<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // The type must be set before attaching, as AttachComponent may hand the component to the
  // runtime straight away.
  component->SetType(ComponentTypeOf<T>());
  AttachComponent(std::move(component));
  return ref;
}

// Matches by dynamic_cast, so asking for a base class finds the first derived component too. The
// pointer does not own the component; keep a Ref to hold on to it across frames.
template <ComponentClass T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <ComponentClass T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// An inactive child cuts off its whole subtree unless includeInactive is set; this object's own
// test also covers its parents.
template <ComponentClass T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Same order and pruning as GetComponentInChildren; each level builds its own vector, which its
// parent then appends.
template <ComponentClass T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Takes no account of active flags, so a component on an inactive parent is found.
template <ComponentClass T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

// Receivers get a pointer to the caller's argument, good only during the call. The type sent is
// the exact static one: the literal "abc" goes out as char[4], not as std::string.
template <class Arg>
int GameObject::SendMessage(std::string_view message, const Arg& arg, bool requireReceiver) {
  return SendMessageRaw(message, &arg, &typeid(Arg), requireReceiver);
}

template <class Arg>
int GameObject::BroadcastMessage(std::string_view message, const Arg& arg) {
  int n = SendMessage(message, arg);
  // Copied so that receivers can change the child list during the loop.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) n += child->gameObject().BroadcastMessage(message, arg);
  return n;
}

template <class Arg>
int GameObject::SendMessageUpwards(std::string_view message, const Arg& arg) {
  int n = 0;
  // The parent is read after the object's receivers ran, so a reparent in a handler changes the
  // rest of the walk.
  for (Transform* t = &transform_; t; t = t->parent()) n += t->gameObject().SendMessage(message, arg);
  return n;
}

}  // namespace engine
