#pragma once
// Weak handles to scene objects and components. A handle to a destroyed object reads as empty.
// Copying a handle while a hierarchy is being instantiated points it at the copy of its target.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/runtime/object.h"

namespace engine {

class CloneMap;
namespace detail {
// The copy map of the Instantiate in progress on this thread, if any.
CloneMap* ActiveCloneMap();
Object* Remapped(CloneMap* map, Object* source);
std::shared_ptr<Object> SharedOf(Object* object);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Assign(object); }
  Ref(T& object) { Assign(&object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Assign(other.get());
  }
  Ref(const Ref& other) { CopyFrom(other); }
  Ref& operator=(const Ref& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* get() const { return weak_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() {
    weak_.reset();
    raw_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  void Assign(T* object) {
    raw_ = object;
    if (object) {
      weak_ = detail::SharedOf(object);
    } else {
      weak_.reset();
    }
  }
  void CopyFrom(const Ref& other) {
    T* target = other.get();
    if (target) {
      if (CloneMap* map = detail::ActiveCloneMap()) {
        if (Object* copy = detail::Remapped(map, target)) {
          if (T* typed = dynamic_cast<T*>(copy)) target = typed;
        }
      }
    }
    Assign(target);
  }

  std::weak_ptr<Object> weak_;
  T* raw_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* object) {
  return Ref<T>(object);
}

// A member that must not be copied when its component is (native handles, caches):
// a copy starts from a default value.
template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) { return *this; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

}  // namespace engine
