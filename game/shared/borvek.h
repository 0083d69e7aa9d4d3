#pragma once
// The registry through which every component reaches the managers of the running scene.
// One per runtime; a scene's BorvekManager fills it when it wakes. Entries are weak: an
// entry of an unloaded scene reads as empty.
#include <string>

#include "engine/runtime/ref.h"
#include "game/shared/provided.h"

namespace engine {
class Runtime;
}

namespace borvek {

class AIManager;
class GameNetwork;
class GameManager;
class CharacterManager;
class ItemManager;
class ItemCrafterManager;
class PlayerManager;
class PlayerSave;
class Popup;
class SceneManager;
class CharacterHUDCanvas;
class ShortManager;
class NetworkSyncObject;
class ServerSpawns;
class CharacterSaveStore;
class LookedAtDisplay;
class LocalPlayer;
class QuickBar;
class PlayerProfile;
class MatchRecord;
class PageDisplay;
class Questions;

struct Registry {
  engine::Ref<borvek::AIManager> aiManager;
  engine::Ref<borvek::GameNetwork> gameNetwork;
  engine::Ref<borvek::GameManager> gameManager;
  engine::Ref<borvek::CharacterManager> characterManager;
  engine::Ref<borvek::ItemManager> itemManager;
  engine::Ref<borvek::ItemCrafterManager> itemCraftManager;
  engine::Ref<borvek::PlayerManager> playerManager;
  engine::Ref<borvek::PlayerSave> playerSave;
  engine::Ref<borvek::Popup> popup;
  engine::Ref<borvek::SceneManager> sceneManager;
  engine::Ref<borvek::CharacterHUDCanvas> Hud;
  engine::Ref<borvek::ShortManager> ShortManager;
  // The same components seen through the interfaces the lower folders declare.
  Provided<ServerSpawns> spawns;               // the game network
  Provided<CharacterSaveStore> characterSaves;  // the player save
  Provided<LookedAtDisplay> lookedAtDisplay;    // the head-up display
  Provided<LocalPlayer> localPlayer;             // the player manager
  Provided<PlayerProfile> profile;               // the live game manager (it enters itself)
  Provided<PageDisplay> pages;                   // the head-up display
  Provided<Questions> questions;                 // the popup
  Provided<QuickBar> quickBar;                   // the world's quick bar (ShortManager)
  std::string GameKeyVersion;
  bool IsOnline = false;
};

class Borvek {
 public:
  // The registry of the runtime running on this thread.
  static Registry& Get();
  static Registry& Get(engine::Runtime& runtime);
  // The scene's shared sync object, or null. Searches on every call.
  static NetworkSyncObject* NetworkObject();
  // The same object as the folders below it see it.
  static MatchRecord* Match();

  // The entries of a higher folder's managers, filled when a scene's BorvekManager wakes: each
  // folder adds its filler when its components are registered.
  using Filler = void (*)(engine::Runtime& runtime, Registry& registry);
  static void AddFiller(Filler filler);
  static void Fill(engine::Runtime& runtime, Registry& registry);
};

}  // namespace borvek
