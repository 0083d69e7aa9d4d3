#pragma once
// What a character needs of the scene's save component: its player's save travels between its
// owner and the host, and the menu's roster creates and removes saved characters. The save
// component implements it; `Borvek::Get().characterSaves` reaches it.
#include <string>

#include "game/shared/player_save_data.h"

namespace borvek {

class CharacterSystem;

class CharacterSaveStore {
 public:
  virtual std::string GetPlayerSaveToText(CharacterSystem* character) = 0;
  virtual bool SaveToServer(const std::string& dataText, const CharacterSystem& sender) = 0;
  virtual std::string GetDataFromServer(const std::string& hasKey, CharacterSystem& asking) = 0;
  virtual void ReceiveDataAndApply(const std::string& datatext, CharacterSystem* character) = 0;
  virtual bool HasAppliedSave(const CharacterSystem* character) const = 0;
  virtual void ExpectSave(CharacterSystem& character) = 0;
  virtual void DeleteSave(const std::string& userID, const std::string& characterKey, const std::string& userName) = 0;
  virtual CreateResult CreateCharacter(const CharacterSaveData& character) = 0;
  virtual void RemoveCharacter(const CharacterSaveData& character) = 0;

 protected:
  ~CharacterSaveStore() = default;
};

}  // namespace borvek
