/*
 * Keeps references to the objects found under a tag; each search drops the previous result first,
 * so nothing piles up.
 */
#include "game/ai/target_collector.h"

#include "engine/runtime/runtime.h"

namespace borvek {

TargetCollector::TargetCollector(engine::Runtime& runtime, const std::string& tag) { SetTarget(runtime, tag); }

void TargetCollector::SetTarget(engine::Runtime& runtime, const std::string& tag) {
  Targets.clear();
  for (engine::GameObject* object : runtime.FindGameObjectsWithTag(tag)) Targets.emplace_back(object);
}

}  // namespace borvek
