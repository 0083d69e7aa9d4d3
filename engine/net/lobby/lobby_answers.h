#pragma once
// Private to the lobby client: reads the match maker's JSON answers without throwing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/lobby/match_info.h"

namespace engine::lobby_detail {

struct CreatedAnswer {
  MatchInfo match;
  std::string token;
};

std::optional<CreatedAnswer> ReadCreated(std::string_view body);
std::optional<MatchInfo> ReadJoined(std::string_view body);
std::optional<std::vector<MatchInfoSnapshot>> ReadList(std::string_view body);
// The reason of a refusal, or an empty text.
std::string ReadReason(std::string_view body);

}  // namespace engine::lobby_detail
