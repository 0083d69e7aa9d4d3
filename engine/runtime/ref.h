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
  // Copying needs no complete T: handles to classes that are only declared copy fine.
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
    object_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  void Assign(T* object) {
    raw_ = object;
    object_ = object;  // T derives from Object
    if (object) {
      weak_ = detail::SharedOf(object_);
    } else {
      weak_.reset();
    }
  }
  void CopyFrom(const Ref& other) {
    raw_ = other.raw_;
    object_ = other.object_;
    weak_ = other.weak_;
    if (!other.get()) return;
    if (CloneMap* map = detail::ActiveCloneMap()) {
      if (Object* copy = detail::Remapped(map, object_)) {
        // The copy has the source's exact type, so T sits at the same distance from Object.
        auto offset = reinterpret_cast<const char*>(raw_) - reinterpret_cast<const char*>(object_);
        raw_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
        object_ = copy;
        weak_ = detail::SharedOf(copy);
      }
    }
  }

  std::weak_ptr<Object> weak_;
  T* raw_ = nullptr;
  Object* object_ = nullptr;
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
