/*
 * Limits one player's drops by rate and by number lying in the world. TakeDrop spends from a token
 * bucket, Record adds the item and hands back the surplus for the caller to remove, and ShouldLog
 * spaces out messages per limit.
 */
#include "game/items/drop_ledger.h"

#include <algorithm>

namespace borvek {

bool DropLedger::TakeDrop(const DropLimits& limits, double now) {
  // The bucket takes its rate and burst from the first call's limits; later calls do not change
  // them.
  if (!configured_) {
    bucket_ = engine::TokenBucket(limits.dropsPerSecond, limits.dropBurst);
    configured_ = true;
  }
  bucket_.Refill(now);
  return bucket_.Take();
}

void DropLedger::Prune() {
  // Picked up or otherwise gone: no longer lying in the world.
  std::erase_if(live_, [](const engine::Ref<engine::GameObject>& item) {
    engine::GameObject* object = item.get();
    return !object || object->destroyRequested();
  });
}

std::vector<engine::GameObject*> DropLedger::Record(const DropLimits& limits, engine::GameObject& item) {
  Prune();
  live_.emplace_back(&item);
  std::vector<engine::GameObject*> oldest;
  // With a cap of 40, a 41st item pushes out the front one. A cap of 0 or less acts as 1, so the
  // new item itself stays.
  while (static_cast<int>(live_.size()) > std::max(1, limits.liveDrops)) {
    oldest.push_back(live_.front().get());
    live_.pop_front();
  }
  return oldest;
}

int DropLedger::liveCount() {
  Prune();
  return static_cast<int>(live_.size());
}

bool DropLedger::ShouldLog(Limit limit, double now) {
  double& at = loggedAt_[static_cast<int>(limit)];
  if (now - at < 1.0) return false;
  at = now;
  return true;
}

}  // namespace borvek
