/*
 * Converts saved players and positions to text and back. WriteSaveText and ReadSaveText share one
 * field order, which differs from the order of the struct's members, and fields are told apart by
 * position alone. Numbers are written and parsed with to_chars and from_chars or their like, so
 * the decimal point does not depend on the locale.
 */
#include "game/shared/player_save_data.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "game/shared/player_data.h"

namespace borvek {

namespace {

// Must equal the number of AppendField calls in WriteSaveText and of the parts ReadSaveText uses.
constexpr std::size_t kFieldCount = 11;

void AppendField(std::string& out, std::string_view field, bool first) {
  if (!first) out += '^';
  for (char c : field)
    if (c != '^') out += c;
}

std::string FloatText(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

float ParseFloatOrZero(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", so a parsed value is still checked for being finite.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

std::string WriteSaveText(const PlayerSaveData& d) {
  std::string out;
  AppendField(out, d.UID, true);
  AppendField(out, d.PlayerName, false);
  AppendField(out, d.ItemData, false);
  AppendField(out, d.EquipData, false);
  AppendField(out, std::to_string(d.FPSItemIndex), false);
  AppendField(out, d.Position, false);
  AppendField(out, d.LevelName, false);
  AppendField(out, std::to_string(d.Food), false);
  AppendField(out, std::to_string(d.Water), false);
  AppendField(out, std::to_string(d.Health), false);
  AppendField(out, d.CharacterKey, false);
  return out;
}

std::optional<PlayerSaveData> ReadSaveText(std::string_view text) {
  // Checked before splitting, so an overlong text costs no allocations.
  if (text.size() > kMaxSaveTextLength) return std::nullopt;
  std::vector<std::string> parts = SplitText(text, '^');
  // An empty last field still counts, because SplitText keeps the entry after the last "^".
  if (parts.size() != kFieldCount) return std::nullopt;
  PlayerSaveData d;
  d.UID = parts[0];
  d.PlayerName = parts[1];
  d.ItemData = parts[2];
  d.EquipData = parts[3];
  d.FPSItemIndex = ParseIntOrZero(parts[4]);
  d.Position = parts[5];
  d.LevelName = parts[6];
  d.Food = ParseIntOrZero(parts[7]);
  d.Water = ParseIntOrZero(parts[8]);
  d.Health = ParseIntOrZero(parts[9]);
  d.CharacterKey = parts[10];
  return d;
}

std::string SaveSuffix(std::string_view uid, std::string_view scene, std::string_view characterKey,
                       std::string_view playerName) {
  std::string s;
  // The 3 is for the underscores; they stay even when a part is empty, so "u", "", "k", "n" gives
  // "u__k_n".
  s.reserve(uid.size() + scene.size() + characterKey.size() + playerName.size() + 3);
  s.append(uid).append("_").append(scene).append("_").append(characterKey).append("_").append(playerName);
  return s;
}

std::string WritePositionText(const engine::Vector3& p) {
  return FloatText(p.x) + "," + FloatText(p.y) + "," + FloatText(p.z);
}

std::optional<engine::Vector3> ReadPositionText(std::string_view text) {
  if (text.size() > 256) return std::nullopt;
  std::vector<std::string> parts = SplitText(text, ',');
  if (parts.size() < 3) return std::nullopt;
  // "1,x,3" gives (1, 0, 3): a bad part does not reject the position.
  return engine::Vector3(ParseFloatOrZero(parts[0]), ParseFloatOrZero(parts[1]), ParseFloatOrZero(parts[2]));
}

}  // namespace borvek
