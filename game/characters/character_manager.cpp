/*
 * Makes the roster's characters spawnable at start, then keeps the current choice as an index
 * together with its template. Selection and the two hero setters read the same preset list and
 * cope with an empty one.
 */
#include "game/characters/character_manager.h"

#include "engine/net/network_system.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"

namespace borvek {

void CharacterManager::Start() {
  GameNetwork* manager = Borvek::Get().gameNetwork.get();
  engine::NetworkSystem& network = engine::NetworkSystem::Of(runtime());
  for (const CharacterPreset& preset : CharacterPresets) {
    if (preset.CharacterPrefab.empty()) continue;
    engine::GameObject* original = preset.CharacterPrefab.Get(runtime());
    if (!original) continue;
    // In the manager's list for the next start of a match, and known to the running one now.
    if (manager) {
      bool listed = false;
      // Compared by name, so a template already in the list is not added again.
      for (const auto& ref : manager->spawnableTemplates) listed = listed || ref.name() == original->name();
      if (!listed) manager->spawnableTemplates.emplace_back(original->name());
    }
    // Runs even without a manager or when the template was already listed.
    network.RegisterTemplate(*original);
  }
}

void CharacterManager::SelectCharacter(int index) {
  if (CharacterPresets.empty()) {
    CharacterIndex = 0;
    CharacterSelected = nullptr;
    return;
  }
  if (index < 0) index = 0;
  // With three presets, index 7 becomes 2. The empty roster has returned earlier, as its last
  // index would be -1.
  if (index >= static_cast<int>(CharacterPresets.size())) index = static_cast<int>(CharacterPresets.size()) - 1;
  CharacterIndex = index;
  CharacterSelected = CharacterPresets[static_cast<size_t>(index)].CharacterPrefab.Get(runtime());
}

void CharacterManager::Survivor() {
  // Copies the first preset; an empty roster leaves the hero as it was.
  if (!CharacterPresets.empty()) SurvivorHero = CharacterPresets.front();
}

void CharacterManager::Creative() {
  if (!CharacterPresets.empty()) CreativeHero = CharacterPresets.front();
}

}  // namespace borvek
