/*
 * Gives wall-clock UTC seconds with a fraction, or the override while one is set.
 */
#include "engine/runtime/time.h"

#include <chrono>

namespace engine {

double Time::utcNow() const {
  if (hasUtcOverride_) return utcOverride_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
