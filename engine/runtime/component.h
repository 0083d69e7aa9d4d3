#pragma once
// Base of every behaviour attached to a scene object.
//
// Hooks the runtime calls (override them in the public section, so the runtime can see which
// ones a class has; a class that does not override a per-frame hook costs nothing per frame):
//   Awake        once, when the object first becomes active (after every object of a load exists)
//   OnEnable     each time the component becomes enabled and its object active
//   Start        once, before the component's first frame or physics step
//   Update, FixedUpdate, LateUpdate, OnGUI   per frame / per physics step / late / interface
//   OnDisable, OnDestroy, OnApplicationQuit
// Execution order: a class may declare `static constexpr int kExecutionOrder = -100;`
// (lower runs first, default 0) for every hook.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/runtime/component_pool.h"
#include "engine/runtime/object.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Component;

enum HookBit : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookOnGUI = 1u << 3,
};
inline constexpr int kHookListCount = 4;

enum class DestroyCause { None, Destroy, SceneUnload, Quit };

struct ComponentType {
  std::string name;                               // registered name; empty when not registered
  const std::type_info* type = nullptr;
  unsigned hooks = 0;
  int executionOrder = 0;
  std::shared_ptr<Component> (*create)() = nullptr;  // null when not default constructible
  void (*copy)(Component& to, const Component& from) = nullptr;  // null when not copyable
};

namespace detail {
template <class T>
concept HasExecutionOrder = requires { T::kExecutionOrder; };

template <class T>
ComponentType MakeComponentType();
}  // namespace detail

// Type information of a component class (process-wide, immutable).
template <class T>
const ComponentType& ComponentTypeOf() {
  static ComponentType type = detail::MakeComponentType<T>();
  return type;
}

// Registered component names, so that data files can name them.
class ComponentTypes {
 public:
  template <class T>
  static const ComponentType& Register(std::string_view name);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const std::type_info& type);
  static std::vector<const ComponentType*> All();

 private:
  static void Add(std::string_view name, const ComponentType& type);
};

using InvokeId = unsigned long long;
using RoutineId = unsigned long long;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component& other);
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const std::string& name() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // Why OnDestroy runs: an ordinary destroy, a scene unload or quitting.
  DestroyCause destroyCause() const { return destroyCause_; }

  // Scheduling. Calls run in game time (stopped by time scale 0) after the per-frame hooks.
  // They are cancelled when the component is destroyed, and on disable when asked.
  InvokeId Invoke(std::function<void()> call, float delaySeconds, bool cancelOnDisable = false);
  InvokeId InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds,
                           bool cancelOnDisable = false);
  void CancelInvoke(InvokeId id);
  void CancelInvoke();
  bool IsInvoking() const;
  // A routine goes on while the component is disabled and ends with its object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Named messages this component answers.
  template <class C, class Arg>
  void Receive(std::string name, void (C::*handler)(Arg));
  template <class C>
  void Receive(std::string name, void (C::*handler)());
  // Internal: called by GameObject::SendMessageRaw. True when this component answered.
  bool Deliver(std::string_view message, const void* arg, const std::type_info* type);

  // Internal bookkeeping used by the runtime.
  void SetType(const ComponentType& type) { type_ = &type; }
  int slot() const { return slot_; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;

  struct MessageHandler {
    std::string name;
    const std::type_info* argType;  // null for no argument
    std::function<void(Component&, const void*)> call;
  };

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  // Engine state, never copied.
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;          // OnEnable ran and OnDisable has not
  bool startQueued_ = false;
  DestroyCause destroyCause_ = DestroyCause::None;
  int slot_ = -1;              // stable index within its object, kept by copies
  int hookIndex_[kHookListCount] = {-1, -1, -1, -1};
  std::vector<MessageHandler> messages_;
};

// ---- template implementations ----

namespace detail {

template <class T>
constexpr unsigned HookMask() {
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= kHookOnGUI;
  return mask;
}

template <class T>
ComponentType MakeComponentType() {
  ComponentType type;
  type.type = &typeid(T);
  type.hooks = HookMask<T>();
  if constexpr (HasExecutionOrder<T>) type.executionOrder = T::kExecutionOrder;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.create = []() -> std::shared_ptr<Component> { return MakePooled<T>(); };
  }
  if constexpr (std::is_copy_assignable_v<T> && !std::is_abstract_v<T>) {
    type.copy = [](Component& to, const Component& from) {
      static_cast<T&>(to) = static_cast<const T&>(from);
    };
  }
  return type;
}

}  // namespace detail

template <class T>
const ComponentType& ComponentTypes::Register(std::string_view name) {
  const ComponentType& type = ComponentTypeOf<T>();
  const_cast<ComponentType&>(type).name = std::string(name);
  Add(name, type);
  return type;
}

template <class C, class Arg>
void Component::Receive(std::string name, void (C::*handler)(Arg)) {
  using Plain = std::remove_cvref_t<Arg>;
  for (auto& h : messages_)
    if (h.name == name) {
      h.argType = &typeid(Plain);
      h.call = [handler](Component& self, const void* arg) {
        (static_cast<C&>(self).*handler)(*static_cast<const Plain*>(arg));
      };
      return;
    }
  messages_.push_back({std::move(name), &typeid(Plain), [handler](Component& self, const void* arg) {
                         (static_cast<C&>(self).*handler)(*static_cast<const Plain*>(arg));
                       }});
}

template <class C>
void Component::Receive(std::string name, void (C::*handler)()) {
  for (auto& h : messages_)
    if (h.name == name) {
      h.argType = nullptr;
      h.call = [handler](Component& self, const void*) { (static_cast<C&>(self).*handler)(); };
      return;
    }
  messages_.push_back(
      {std::move(name), nullptr, [handler](Component& self, const void*) { (static_cast<C&>(self).*handler)(); }});
}

}  // namespace engine

#include "engine/runtime/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
