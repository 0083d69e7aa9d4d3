#pragma once
// State that game or engine code keeps "process-wide" but that must belong to one runtime:
// two runtimes in one process (a host and its clients in a test) never share it.
//
//   static engine::RuntimeLocal<Registry> registry;   // a key, not the value
//   registry.Get().manager = ...;                     // the current runtime's value
#include <cstddef>

namespace engine {

class Runtime;

namespace detail {
std::size_t NewRuntimeLocalSlot();
void* RuntimeLocalValue(Runtime& runtime, std::size_t slot);
void SetRuntimeLocalValue(Runtime& runtime, std::size_t slot, void* value, void (*deleter)(void*));
Runtime& CurrentRuntimeOrDie();
}  // namespace detail

template <class T>
class RuntimeLocal {
 public:
  RuntimeLocal() : slot_(detail::NewRuntimeLocalSlot()) {}
  RuntimeLocal(const RuntimeLocal&) = delete;
  RuntimeLocal& operator=(const RuntimeLocal&) = delete;

  // The value of the runtime current on this thread (made on first use).
  T& Get() const { return Get(detail::CurrentRuntimeOrDie()); }
  T& Get(Runtime& runtime) const {
    void* value = detail::RuntimeLocalValue(runtime, slot_);
    if (!value) {
      value = new T();
      detail::SetRuntimeLocalValue(runtime, slot_, value, [](void* p) { delete static_cast<T*>(p); });
    }
    return *static_cast<T*>(value);
  }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }

 private:
  std::size_t slot_;
};

}  // namespace engine
