/*
 * Turns the player table into one text and back, and holds the text helpers for splitting, number
 * parsing and cleaning. WritePlayerTable stores columns, not rows: entry n of each of the first
 * five lists belongs to the same player, and ReadPlayerTable joins them again by that position.
 * Nothing is escaped, so values must already be free of the separators, which CleanTableText
 * strips.
 */
#include "game/shared/player_data.h"

#include <charconv>

#include "engine/runtime/utf8.h"

namespace borvek {

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

int ParseIntOrZero(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+7" reads as 7.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used up, so "12x" gives 0, as does a number too large for an int.
  return ec == std::errc() && ptr == end ? value : 0;
}

std::string WritePlayerTable(const std::vector<PlayerData>& rows, const std::vector<std::string>& teams) {
  std::string ids, rowTeams, scores, deaths, names, teamList;
  for (const PlayerData& p : rows) {
    if (p.ID.empty()) continue;
    ids += p.ID + ",";
    rowTeams += p.Team + ",";
    scores += std::to_string(p.Score) + ",";
    deaths += std::to_string(p.Dead) + ",";
    names += p.Name + ",";
  }
  for (const std::string& t : teams) teamList += t + ",";
  return ids + "|" + rowTeams + "|" + scores + "|" + deaths + "|" + names + "|" + teamList;
}

void ReadPlayerTable(std::string_view text, std::vector<PlayerData>& rows, std::vector<std::string>& teams) {
  rows.clear();
  teams.clear();
  std::vector<std::string> parts = SplitText(text, '|');
  if (parts.size() < 6) return;
  std::vector<std::string> lists[6];
  for (int i = 0; i < 6; ++i) lists[i] = SplitText(parts[static_cast<size_t>(i)], ',');
  auto at = [](const std::vector<std::string>& list, size_t i) -> std::string {
    return i < list.size() ? list[i] : std::string();
  };
  for (size_t i = 0; i < lists[0].size(); ++i) {
    // The "," after the last id leaves an empty entry here, which would otherwise become a blank
    // player.
    if (lists[0][i].empty()) continue;
    rows.push_back({lists[0][i], ParseIntOrZero(at(lists[2], i)), at(lists[1], i), ParseIntOrZero(at(lists[3], i)),
                    at(lists[4], i)});
  }
  for (const std::string& t : lists[5]) {
    bool known = false;
    for (const std::string& k : teams) known = known || k == t;
    if (!known) teams.push_back(t);
  }
}

std::string CleanText(std::string_view text, size_t maxLength, std::string_view forbidden) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < text.size() && characters < maxLength;) {
    const engine::utf8::CodePoint c = engine::utf8::DecodeAt(text, i);
    const size_t at = i;
    i += c.length;
    if (!c.valid) continue;  // broken UTF-8: drop the byte
    const bool control = c.value < 0x20 || c.value == 0x7f;
    // Only ASCII is compared: a larger code point narrowed to char could match a forbidden
    // character by accident.
    const bool refused = c.value < 0x80 && forbidden.find(static_cast<char>(c.value)) != std::string_view::npos;
    if (control || refused) continue;
    out.append(text.substr(at, c.length));
    // Dropped characters do not count toward the limit.
    ++characters;
  }
  return out;
}

std::string CleanTableText(std::string_view text, size_t maxLength) { return CleanText(text, maxLength, ",|<>^"); }

}  // namespace borvek
