/*
 * Matches a tool's key words against an area's; one shared word is enough.
 */
#include "game/items/placing_area.h"

#include <algorithm>

namespace borvek {

bool PlacingArea::KeyPairChecker(const std::vector<std::string>& keys) const {
  if (keys.empty() && KeyPair.empty()) return true;
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
    return std::find(KeyPair.begin(), KeyPair.end(), key) != KeyPair.end();
  });
}

void PlacingArea::Start() {
  // From here on, a tool with no keys gets false.
  if (KeyPair.empty()) KeyPair.emplace_back();
}

}  // namespace borvek
