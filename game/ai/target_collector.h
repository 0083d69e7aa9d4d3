#pragma once
// The scene objects that carry one tag, gathered when asked (the AI's list of prey).
#include <string>
#include <vector>

#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace engine {
class Runtime;
}

namespace borvek {

class TargetCollector {
 public:
  std::vector<engine::Ref<engine::GameObject>> Targets;

  TargetCollector() = default;
  TargetCollector(engine::Runtime& runtime, const std::string& tag);

  // Every active scene object tagged `tag`, found again.
  void SetTarget(engine::Runtime& runtime, const std::string& tag);
};

}  // namespace borvek
