#pragma once
// The worlds a menu offers.
#include <string>
#include <vector>

#include "engine/net/net_component.h"

namespace borvek {

struct LevelPreset {
  std::string LevelName;
  std::string Detail;
  std::string SceneName;
  std::string Icon;  // picture file in content
};

// Networked so every copy of a match knows the worlds; it synchronises nothing.
class SceneManager : public engine::NetComponent {
 public:
  std::vector<LevelPreset> LevelPresets;
};

}  // namespace borvek
