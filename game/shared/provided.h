#pragma once
// A component of a higher folder seen through an interface a lower folder declares, held as
// weakly as the registry's other entries: it reads as empty once the component is gone.
#include <vector>

#include "engine/runtime/game_object.h"
#include "engine/runtime/object.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/runtime.h"

namespace borvek {

template <class Interface>
class Provided {
 public:
  Provided() = default;
  Provided(std::nullptr_t) {}
  // Made where both the component's class and the interface are complete.
  template <class Component>
  Provided(Component* component) : owner_(static_cast<engine::Object*>(component)) {}
  // A component found to implement the interface (FindProvided).
  static Provided Of(engine::Object* owner) {
    Provided p;
    p.owner_ = owner;
    return p;
  }

  // Asked of the component itself each time, so a handle copied into a copy of a hierarchy
  // reaches the copy's component.
  Interface* get() const { return dynamic_cast<Interface*>(owner_.get()); }
  Interface* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Provided& a, const Provided& b) { return a.get() == b.get(); }

 private:
  engine::Ref<engine::Object> owner_;
};

// The first component of `object` that implements the interface, or empty.
template <class Interface>
Provided<Interface> FindProvided(const engine::GameObject& object) {
  for (engine::Component* component : object.GetComponents<engine::Component>())
    if (dynamic_cast<Interface*>(component)) return Provided<Interface>::Of(component);
  return {};
}

// The first component of the scene (in the runtime's search order) that implements it, or empty.
template <class Interface>
Provided<Interface> FindProvidedInScene(const engine::Runtime& runtime) {
  for (engine::Component* component : runtime.FindObjectsOfType<engine::Component>())
    if (dynamic_cast<Interface*>(component)) return Provided<Interface>::Of(component);
  return {};
}

}  // namespace borvek
