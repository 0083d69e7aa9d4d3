#pragma once
// Saved players and created characters, and the texts they travel and are stored as.
//
// A whole saved player travels between client and server as eleven fields joined by "^":
// UID, PlayerName, ItemData, EquipData, FPSItemIndex, Position, LevelName, Food, Water,
// Health, CharacterKey. Nothing is escaped, so no field may hold "^".
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/math.h"

namespace borvek {

struct PlayerSaveData {
  std::string UID;
  std::string ItemData;   // inventory text
  std::string EquipData;  // sticker text
  int FPSItemIndex = 0;   // list position of the held item
  std::string PlayerName;
  std::string CharacterKey;
  std::string Position;   // "x,y,z"
  std::string LevelName;  // world scene
  int Food = 0;
  int Water = 0;
  int Health = 0;
  friend bool operator==(const PlayerSaveData&, const PlayerSaveData&) = default;
};

struct CharacterSaveData {
  std::string PlayerName;
  std::string CharacterKey;
  int CharacterIndex = 0;
  friend bool operator==(const CharacterSaveData&, const CharacterSaveData&) = default;
};

struct CreateResult {
  bool IsSuccess = false;
  std::string CharacterKey;
};

// Longest whole-save text taken from outside: the inventory and sticker texts with room to spare.
inline constexpr std::size_t kMaxSaveTextLength = 96 * 1024;

// The whole-save text. A "^" inside a field is dropped, so the text always has eleven fields.
std::string WriteSaveText(const PlayerSaveData& data);
// The record back; nothing when the text does not hold exactly eleven fields or is too long.
// Numbers that do not parse read as 0.
std::optional<PlayerSaveData> ReadSaveText(std::string_view text);

// The suffix of a saved player's keys: uid + "_" + scene + "_" + key + "_" + name.
std::string SaveSuffix(std::string_view uid, std::string_view scene, std::string_view characterKey,
                       std::string_view playerName);

// "x,y,z" in the shortest decimal form that reads back the same float.
std::string WritePositionText(const engine::Vector3& position);
// The position of "x,y,z" (extra parts ignored); nothing with fewer than three parts. A part
// that is not a finite number reads as 0.
std::optional<engine::Vector3> ReadPositionText(std::string_view text);

}  // namespace borvek
