/*
 * Wraps a finite hour into one day: 25 becomes 1, -1 becomes 23.
 */
#include "engine/render/sky_dome.h"

#include <cmath>

namespace engine {

void SkyDome::SetHour(float hour) {
  if (!std::isfinite(hour)) return;
  Hour = std::fmod(hour, 24.0f);
  if (Hour < 0) Hour += 24;
}

}  // namespace engine
