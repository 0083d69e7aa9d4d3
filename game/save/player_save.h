#pragma once
// The scene's save component: created characters, the register of devices that have saved, and
// one saved player per device, world, character and name, all in the settings store. In a match
// the saves live on the host; the commands of the character carry them.
//
// The server takes a save only for the character that sent it: the identity in the text must
// be the sender's own (its device identifier as the server holds it, its name and character
// key), and health, food, water, position and world come from the server's own copy.
#include <string>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/characters/character_save_store.h"
#include "game/shared/player_save_data.h"

namespace engine {
class SettingsStore;
}

namespace borvek {

class CharacterSystem;

class PlayerSave : public engine::Component, public CharacterSaveStore {
 public:
  std::vector<PlayerSaveData> LoadedData;  // not used
  engine::Ref<CharacterSystem> MainCharacter;

  void Start() override;

  std::string GetUniqueID();
  bool PlayersRegister(const std::string& uid);
  void WriteData(const PlayerSaveData& playersave);
  PlayerSaveData ReadData(const std::string& hasKey);

  void SavePlayer(CharacterSystem* character);
  void LoadPlayer(CharacterSystem* character);
  std::string GetPlayerSaveToText(CharacterSystem* character) override;
  std::string PlayerSaveDataText(const PlayerSaveData& data) const { return WriteSaveText(data); }
  // An empty record when the text cannot be read.
  PlayerSaveData GetSaveDataFromText(const std::string& dataText) const;

  // Writes the save a text names, trusting it: for saves made on this device. A text that
  // cannot be read writes nothing.
  void SaveToServer(const std::string& dataText);
  // The server side of a character's save command: false (and nothing written) when the text
  // cannot be read or names another player.
  bool SaveToServer(const std::string& dataText, const CharacterSystem& sender) override;
  std::string GetDataFromServer(const std::string& hasKey);
  // The server side of a character's load command: the save of the asking character only,
  // whose health, food and water it also sets on the server's copy. Empty (answer nothing)
  // when hasKey names another player's save.
  std::string GetDataFromServer(const std::string& hasKey, CharacterSystem& asking) override;
  // The suffix of the character's own save, from what the server holds of it; empty when the
  // server holds no device identifier for it.
  std::string ServerSaveSuffix(const CharacterSystem& serverCopy) const;

  // A text that cannot be read changes nothing.
  void ReceiveDataAndApply(const std::string& datatext, CharacterSystem* character) override;
  // Each copy takes its own share: the server copy health, food and water, the owner's copy
  // position and inventory (a host's copy both).
  void ApplyPlayerData(const PlayerSaveData& playersave, CharacterSystem* character);
  void ApplyPlayerData(const PlayerSaveData& playersave) { ApplyPlayerData(playersave, MainCharacter.get()); }
  // Whether a save has been applied to the character's copy here, so its periodic saves no
  // longer risk writing starter items over what was saved.
  bool HasAppliedSave(const CharacterSystem* character) const override;
  // The owner asked for the character's save: what it gains until the answer comes is kept
  // on top of the saved inventory.
  void ExpectSave(CharacterSystem& character) override;

  void DeleteSave();
  void DeleteSave(const std::string& userID, const std::string& characterKey, const std::string& userName) override;

  CreateResult CreateCharacter(const CharacterSaveData& character) override;
  bool SaveCharacter(const CharacterSaveData& character);
  CharacterSaveData LoadCharacter(const std::string& key);
  std::vector<CharacterSaveData> LoadAllCharacters();
  void RemoveCharacter(const CharacterSaveData& character) override;

 private:
  engine::SettingsStore& store();
  std::string SceneName() const;
  PlayerSaveData BuildRecord(CharacterSystem& character) const;
  void ApplyNeeds(const PlayerSaveData& d, CharacterSystem& character);
  void ApplyInventory(const PlayerSaveData& d, CharacterSystem& character);
  void MarkApplied(CharacterSystem& character);
  void WriteEmptySave(const std::string& userID, const std::string& characterKey, const std::string& userName);
  // The text's identity is the sender's: its device identifier (or the digest others see),
  // name and character key.
  bool IsSendersOwn(const std::string& uid, const std::string& name, const std::string& key,
                    const CharacterSystem& sender) const;

  std::vector<engine::Ref<CharacterSystem>> applied_;
  struct Expected {
    engine::Ref<CharacterSystem> character;
    std::string inventoryText;  // when the save was asked for
  };
  std::vector<Expected> expected_;
};

}  // namespace borvek
