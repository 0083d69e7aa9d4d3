#pragma once
// What one player has put into the world by dropping (server side). A client's inventory is
// its own, so a drop cannot be checked against it; instead each player may drop only so
// often, only up to a stack's count at once, and keeps only so many dropped items lying in
// the world: the oldest goes when a new one would pass the cap.
#include <deque>
#include <vector>

#include "engine/net/token_bucket.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

struct DropLimits {
  double dropsPerSecond = 4;
  double dropBurst = 8;
  int liveDrops = 40;        // dropped items of one player lying in the world at once
  int stackCount = 10000;    // most units of a stackable kind in one drop
};

class DropLedger {
 public:
  // False when the player is over its rate.
  bool TakeDrop(const DropLimits& limits, double now);
  // Counts the new world item; returns the oldest ones over the cap, to be removed.
  std::vector<engine::GameObject*> Record(const DropLimits& limits, engine::GameObject& item);
  int liveCount();
  // One log line a second at most for each limit a player keeps hitting.
  enum class Limit { Rate, Stack, Live };
  bool ShouldLog(Limit limit, double now);

 private:
  void Prune();

  engine::TokenBucket bucket_;
  bool configured_ = false;
  std::deque<engine::Ref<engine::GameObject>> live_;
  double loggedAt_[3] = {-1e9, -1e9, -1e9};
};

}  // namespace borvek
