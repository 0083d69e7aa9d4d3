#pragma once
// Marks a collider that a placing tool may build on (or snap to), matched by key words.
#include <string>
#include <vector>

#include "engine/runtime/component.h"

namespace borvek {

class PlacingArea : public engine::Component {
 public:
  bool Snap = false;                     // the preview takes this object's pose
  std::vector<std::string> KeyPair{""};  // key words a tool must share

  // True when both lists are empty, or when any tool key equals (case-sensitive) any key here.
  bool KeyPairChecker(const std::vector<std::string>& keys) const;

  // An area left without keys matches a tool whose keys hold the empty one.
  void Start() override;
};

}  // namespace borvek
