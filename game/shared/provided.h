#pragma once
// A component of a higher folder seen through an interface a lower folder declares, held as
// weakly as the registry's other entries: it reads as empty once the component is gone.
#include "engine/runtime/object.h"
#include "engine/runtime/ref.h"

namespace borvek {

template <class Interface>
class Provided {
 public:
  Provided() = default;
  Provided(std::nullptr_t) {}
  // Made where both the component's class and the interface are complete.
  template <class Component>
  Provided(Component* component) : owner_(component), interface_(component) {}

  Interface* get() const { return owner_ ? interface_ : nullptr; }
  Interface* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::Object> owner_;
  Interface* interface_ = nullptr;
};

}  // namespace borvek
