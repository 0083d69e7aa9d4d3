/*
 * Carries a character from choice to play: templates are registered for spawning, a new character
 * is recorded and saved, and a chosen save is mapped back onto a template. Creation runs
 * SelectCreateCharacter, then SaveNewCharacter or CreateCharacter, all working on characterCreate.
 * Playing runs SetupCharacter, which stores SelectedCharacter and hands its index to
 * SelectCharacter. The save store and the game manager are looked up in the registry at each call.
 */
#include "game/core/character_manager.h"

#include "engine/net/network_manager.h"
#include "engine/net/network_system.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_save_store.h"
#include "game/core/game_manager.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"

namespace borvek {

void CharacterManager::Start() {
  ServerSpawns* spawns = Borvek::Get().spawns.get();
  engine::NetworkManager* manager = spawns ? &spawns->networkManager() : nullptr;
  engine::NetworkSystem& network = engine::NetworkSystem::Of(runtime());
  for (const CharacterPreset& preset : CharacterPresets) {
    if (preset.CharacterPrefab.empty()) continue;
    engine::GameObject* original = preset.CharacterPrefab.Get(runtime());
    if (!original) continue;
    // In the manager's list for the next start of a match, and known to the running one now.
    if (manager) {
      // Names are compared so that running this again, or two presets sharing a template, adds no
      // second entry.
      bool listed = false;
      for (const auto& ref : manager->spawnableTemplates) listed = listed || ref.name() == original->name();
      if (!listed) manager->spawnableTemplates.emplace_back(original->name());
    }
    network.RegisterTemplate(*original);
  }
}

// With 3 presets, index 7 becomes 2 and -4 becomes 0. The empty roster is handled first because
// the upper limit would then be -1, which is no valid index.
void CharacterManager::SelectCharacter(int index) {
  if (CharacterPresets.empty()) {
    CharacterIndex = 0;
    CharacterSelected = nullptr;
    return;
  }
  if (index < 0) index = 0;
  if (index >= static_cast<int>(CharacterPresets.size())) index = static_cast<int>(CharacterPresets.size()) - 1;
  CharacterIndex = index;
  CharacterSelected = CharacterPresets[static_cast<size_t>(index)].CharacterPrefab.Get(runtime());
}

// ---- the saved characters ----

void CharacterManager::SelectCreateCharacter(int index) {
  // Starts from a blank record so that no name or key of an earlier creation carries over. The
  // index is stored as given; SelectCharacter limits it when the character is set up for play.
  characterCreate = CharacterSaveData{};
  characterCreate.CharacterIndex = index;
}

bool CharacterManager::SaveNewCharacter(const std::string& characterName) {
  GameManager* gm = Borvek::Get().gameManager.get();
  CharacterSaveStore* save = Borvek::Get().characterSaves.get();
  if (!gm || !save) return false;
  const std::string name = CleanName(characterName);
  if (name.empty()) {
    engine::LogInfo("A character needs a name");
    return false;
  }
  characterCreate.PlayerName = name;
  CreateResult result = save->CreateCharacter(characterCreate);
  if (!result.IsSuccess) return false;
  characterCreate.CharacterKey = result.CharacterKey;
  return true;
}

bool CharacterManager::CreateCharacter(const std::string& characterName) {
  if (!SaveNewCharacter(characterName)) return false;
  if (GameManager* gm = Borvek::Get().gameManager.get()) {
    gm->UserName = characterCreate.PlayerName;
    gm->CharacterKey = characterCreate.CharacterKey;
  }
  return true;
}

void CharacterManager::SetupCharacter(const CharacterSaveData& character) {
  // Stored before the roster check, so the choice survives an empty roster and SetCharacter can
  // apply it again later.
  SelectedCharacter = character;
  if (CharacterPresets.empty()) {
    engine::LogError("No character presets: '" + character.PlayerName + "' plays no template");
    CharacterIndex = 0;
    CharacterSelected = nullptr;
    return;
  }
  SelectCharacter(character.CharacterIndex);
}

void CharacterManager::SetCharacter() {
  if (SelectedCharacter.CharacterKey.empty() || CharacterPresets.empty()) {
    engine::LogInfo("No character chosen: keeping the current one");
    return;
  }
  SetupCharacter(SelectedCharacter);
}

void CharacterManager::RemoveCharacter(const CharacterSaveData& character) {
  if (CharacterSaveStore* save = Borvek::Get().characterSaves.get()) save->RemoveCharacter(character);
}

// Splits the name into characters, drops unwanted ones, then trims and cuts. Trimming comes after
// the filter, so "| Ann" first becomes " Ann" and then "Ann".
std::string CharacterManager::CleanName(std::string_view name) {
  // Whole UTF-8 sequences only; a broken byte is dropped.
  std::vector<std::string> kept;
  size_t i = 0;
  while (i < name.size()) {
    const auto lead = static_cast<unsigned char>(name[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so 2 bytes. A stray continuation
    // byte such as 0x80 gets 0 and is dropped.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool whole = length > 0 && i + length <= name.size();
    for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      // Skips one byte only, so a good character right after a broken lead is kept: 0xC3 followed
      // by 'A' yields 'A'.
      ++i;
      continue;
    }
    std::string_view piece = name.substr(i, length);
    i += length;
    if (length == 1) {
      if (lead < 0x20 || lead == 0x7F) continue;
      if (std::string_view("^|,<>").find(static_cast<char>(lead)) != std::string_view::npos) continue;
    }
    // C1 control characters (U+0080..U+009F).
    if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(piece[1]) < 0xA0) continue;
    kept.emplace_back(piece);
  }
  size_t first = 0;
  while (first < kept.size() && kept[first] == " ") ++first;
  size_t last = kept.size();
  while (last > first && kept[last - 1] == " ") --last;
  std::string out;
  // Counts entries of kept, not bytes, so the cut cannot split a multi-byte character.
  for (size_t k = first; k < last && k - first < kMaxNameLength; ++k) out += kept[k];
  // A cut may leave a space at the end.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// front() needs a non-empty roster; with none, SurvivorHero keeps its value.
void CharacterManager::Survivor() {
  if (!CharacterPresets.empty()) SurvivorHero = CharacterPresets.front();
}

void CharacterManager::Creative() {
  if (!CharacterPresets.empty()) CreativeHero = CharacterPresets.front();
}

}  // namespace borvek
