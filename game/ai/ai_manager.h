#pragma once
// The scene's index of AI targets by tag. Brains ask for a tag; a tag is searched at most once
// per UpdateInterval, and only while some brain keeps asking for it.
#include <map>
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "game/ai/target_collector.h"

namespace borvek {

class AIManager : public engine::Component {
 public:
  struct Entry {
    TargetCollector collector;
    bool wanted = false;  // asked for since the last pass
  };
  std::map<std::string, Entry> TargetList;
  int TargetTypeCount = 0;  // collectors refreshed in the last pass
  float UpdateInterval = 0.1f;
  float timeTmp = 0;
  std::string PlayerTag = "Player";

  // The collector of `tag`; a tag asked for the first time gets one and answers null this time.
  TargetCollector* FindTargetTag(const std::string& tag);
  // Some object tagged PlayerTag lies within `distance` of `position` (the limit included).
  bool IsPlayerAround(const engine::Vector3& position, float distance);

  void Start() override;
  void Update() override;
};

}  // namespace borvek
