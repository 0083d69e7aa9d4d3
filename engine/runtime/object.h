#pragma once
// Base of scene objects and components: what a weak handle points at.
#include <memory>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  // Copies never share identity: a copy is a new object.
  Object(const Object&) : std::enable_shared_from_this<Object>() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // True once destruction was carried out (the object is about to be freed) or requested.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Runtime;
  friend class Scene;
  friend class GameObject;
  bool destroyRequested_ = false;
};

}  // namespace engine
