/*
 * Decides whether an update is due from the last accepted time per object, component and hash.
 */
#include "engine/net/update_relevance.h"

namespace engine {

bool UpdateSchedule::Due(std::uint32_t netId, std::uint32_t component, std::uint32_t hash, double now, double interval) {
  std::vector<Heard>& updates = heard_[netId];
  for (Heard& heard : updates) {
    if (heard.component != component || heard.hash != hash) continue;
    // A refusal leaves the stored time unchanged.
    if (now - heard.at < interval) return false;
    heard.at = now;
    return true;
  }
  updates.push_back({component, hash, now});
  return true;
}

}  // namespace engine
