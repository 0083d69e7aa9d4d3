/*
 * Formats a match's id, address and port as one line of text.
 */
#include "engine/net/lobby/match_info.h"

namespace engine {

std::string MatchInfo::ToString() const {
  if (!valid()) return "(no match)";
  return std::to_string(networkId) + " " + address + ":" + std::to_string(port);
}

}  // namespace engine
