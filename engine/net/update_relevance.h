#pragma once
// Which superseded updates (client calls on the unreliable channel, such as movement) one
// connection hears. Every such call is replaced by the next one, so a far object needs only
// a few of them: a connection hears every update of the objects within `fullRange` of its
// player object and of every object a client owns (a player's: players aim at each other at
// any range); an object of the server's own (a creature, a loose prop) farther away
// at most once per `farInterval` × distance / `fullRange` seconds (so the error seen from
// the player, as an angle, stays the same with distance), and never less often than once
// per `longestInterval`. Nothing is hidden: every object stays spawned on every client and
// keeps arriving, so a client never holds a copy staler than the longest interval.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

struct UpdateRelevance {
  float fullRange = 0;         // metres; 0 or less: every update to every connection
  float farInterval = 1;       // seconds between two updates of an object at the range's edge
  float longestInterval = 4;

  bool enabled() const { return fullRange > 0; }
  // Seconds an update of an object at `object` may wait for a viewer at `viewer` (0: none).
  double Interval(const Vector3& viewer, const Vector3& object) const {
    const Vector3 d = object - viewer;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (!(squared > fullRange * fullRange)) return 0;  // also a position that is not a number
    const double wait = static_cast<double>(farInterval) * std::sqrt(squared) / fullRange;
    return wait < longestInterval ? wait : longestInterval;
  }
};

// One connection's record of when it last heard each update of each object.
class UpdateSchedule {
 public:
  // True (and noted) when the update is due at `now`: `interval` has passed since the
  // connection last heard this update of the object (0: always due).
  bool Due(std::uint32_t netId, std::uint32_t component, std::uint32_t hash, double now, double interval);
  // The object is gone: its record goes too.
  void Forget(std::uint32_t netId) { heard_.erase(netId); }
  std::size_t objectCount() const { return heard_.size(); }

 private:
  struct Heard {
    std::uint32_t component = 0;
    std::uint32_t hash = 0;
    double at = 0;
  };
  std::unordered_map<std::uint32_t, std::vector<Heard>> heard_;
};

}  // namespace engine
