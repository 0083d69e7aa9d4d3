#include "game/core/borvek_manager.h"

#include "engine/runtime/runtime.h"
#include "game/ai/ai_manager.h"
#include "game/core/character_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_network.h"
#include "game/core/player_manager.h"
#include "game/core/scene_manager.h"
#include "game/items/item_crafter_manager.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {
template <class T>
engine::Ref<T> Single(engine::Runtime& runtime) {
  return engine::Ref<T>(runtime.FindObjectOfType<T>());
}
}  // namespace

void BorvekManager::Awake() {
  engine::Runtime& rt = runtime();
  Registry& r = Borvek::Get();
  // Every entry is overwritten, so nothing points into an unloaded scene. Managers whose
  // subsystems are not in the game yet stay empty, as an absent manager does.
  // The kept-across-loads managers win over a new scene's copies, which remove themselves.
  auto* keptNetwork = dynamic_cast<GameNetwork*>(engine::NetworkManager::singleton(rt));
  r.gameNetwork = keptNetwork ? engine::Ref<GameNetwork>(keptNetwork) : Single<GameNetwork>(rt);
  r.spawns = r.gameNetwork.get();
  r.gameManager = GameManager::Instance() ? engine::Ref<GameManager>(GameManager::Instance()) : Single<GameManager>(rt);
  // The roster on the kept game manager's object carries the menu's choice into the world.
  CharacterManager* keptRoster = GameManager::Instance() ? GameManager::Instance()->GetComponent<CharacterManager>() : nullptr;
  r.characterManager = keptRoster ? engine::Ref<CharacterManager>(keptRoster) : Single<CharacterManager>(rt);
  r.itemManager = Single<ItemManager>(rt);
  r.itemCraftManager = Single<ItemCrafterManager>(rt);
  r.playerManager = Single<PlayerManager>(rt);
  r.localPlayer = r.playerManager.get();
  r.sceneManager = Single<SceneManager>(rt);
  r.aiManager = Single<AIManager>(rt);
  // The saves' and the screens' entries (ShortManager enters itself when its world wakes).
  Borvek::Fill(rt, r);
  r.GameKeyVersion = GameKeyVersion;
}

}  // namespace borvek
