#pragma once
// The character that holds a piece of equipment: found from the root of the equipment's
// hierarchy, on the root itself or else on the first of the root's children that has one.
#include "engine/runtime/component.h"
#include "engine/runtime/transform.h"

namespace borvek {

template <class T>
T* HolderOf(const engine::Component& held) {
  engine::Transform& root = held.transform().root();
  if (T* found = root.gameObject().template GetComponent<T>()) return found;
  for (engine::Transform* child : root.children())
    if (T* found = child->gameObject().template GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace borvek
