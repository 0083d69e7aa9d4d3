/*
 * Turns JSON bodies into typed answers, treating them as input that may be malformed in any way.
 * Parse yields a value that fails the object check when the text is not JSON, and the small
 * getters check presence, type and range before they write a field. The Read functions chain these
 * getters and return an empty optional at the first failure, so callers never receive a
 * half-filled answer.
 */
#include "engine/net/lobby/lobby_answers.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine::lobby_detail {
namespace {

using nlohmann::json;

// The last argument turns exceptions off: bad text gives a discarded value, for which is_object()
// is false.
json Parse(std::string_view body) { return json::parse(body.begin(), body.end(), nullptr, false); }

// Zero counts as no id and is refused, as are negative and fractional numbers.
bool GetId(const json& object, const char* key, std::uint64_t& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_unsigned()) return false;
  out = it->get<std::uint64_t>();
  return out != 0;
}

bool GetInt(const json& object, const char* key, int min, int max, int& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  // Read wide and checked before narrowing, so 5000000000 is refused instead of being cut to
  // another int. Numbers too big for 64 signed bits turn negative and fall below the minimum,
  // which is 0 or 1 for the callers here.
  const auto value = it->get<std::int64_t>();
  if (value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

bool GetText(const json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool GetFlag(const json& object, const char* key, bool& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadWhere(const json& object, MatchInfo& match) {
  return object.is_object() && GetId(object, "id", match.networkId) && GetText(object, "address", match.address) &&
         GetInt(object, "port", 1, 65535, match.port);
}

}  // namespace

std::optional<CreatedAnswer> ReadCreated(std::string_view body) {
  const json object = Parse(body);
  CreatedAnswer out;
  // An empty token is refused because later heartbeat and destroy requests have to send it.
  if (!ReadWhere(object, out.match) || !GetText(object, "token", out.token) || out.token.empty()) return std::nullopt;
  return out;
}

std::optional<MatchInfo> ReadJoined(std::string_view body) {
  const json object = Parse(body);
  MatchInfo out;
  if (!ReadWhere(object, out)) return std::nullopt;
  return out;
}

// One bad row rejects the whole list. An empty array is a valid answer and gives an empty vector,
// not an empty optional.
std::optional<std::vector<MatchInfoSnapshot>> ReadList(std::string_view body) {
  const json object = Parse(body);
  if (!object.is_object()) return std::nullopt;
  auto list = object.find("matches");
  if (list == object.end() || !list->is_array()) return std::nullopt;
  std::vector<MatchInfoSnapshot> out;
  out.reserve(list->size());
  constexpr int kMax = std::numeric_limits<int>::max();
  for (const json& entry : *list) {
    MatchInfoSnapshot row;
    if (!entry.is_object() || !GetId(entry, "id", row.networkId) || !GetText(entry, "name", row.name) ||
        !GetInt(entry, "players", 0, kMax, row.currentSize) || !GetInt(entry, "size", 0, kMax, row.maxSize) ||
        !GetFlag(entry, "private", row.isPrivate)) {
      return std::nullopt;
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::string ReadReason(std::string_view body) {
  const json object = Parse(body);
  std::string reason;
  if (object.is_object()) GetText(object, "reason", reason);
  return reason;
}

}  // namespace engine::lobby_detail
