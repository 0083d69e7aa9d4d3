/*
 * Callers pull target lists by tag, and Update periodically searches again for the tags pulled
 * since its last pass. The wanted flag links the two: a tag that is no longer asked for keeps its
 * old list and costs no search.
 */
#include "game/ai/ai_manager.h"

#include "engine/runtime/runtime.h"

namespace borvek {

void AIManager::Start() {
  TargetList.clear();
  timeTmp = static_cast<float>(runtime().time().time());
}

TargetCollector* AIManager::FindTargetTag(const std::string& tag) {
  auto it = TargetList.find(tag);
  if (it == TargetList.end()) {
    // The collector searches as it is built, so the list is already filled when the next call
    // returns it.
    TargetList.emplace(tag, Entry{TargetCollector(runtime(), tag), false});
    return nullptr;
  }
  it->second.wanted = true;
  // std::map keeps its entries in place, so this pointer survives later insertions, but not the
  // clear in Start.
  return &it->second.collector;
}

bool AIManager::IsPlayerAround(const engine::Vector3& position, float distance) {
  const TargetCollector* players = FindTargetTag(PlayerTag);
  if (!players) return false;
  for (const auto& target : players->Targets)
    if (target && engine::math::Magnitude(target->transform().position() - position) <= distance) return true;
  return false;
}

void AIManager::Update() {
  const float now = static_cast<float>(runtime().time().time());
  if (!(now > timeTmp + UpdateInterval)) return;
  int refreshed = 0;
  for (auto& [tag, entry] : TargetList) {
    if (!entry.wanted) continue;
    entry.collector.SetTarget(runtime(), tag);
    entry.wanted = false;
    ++refreshed;
  }
  TargetTypeCount = refreshed;
  timeTmp = now;
}

}  // namespace borvek
