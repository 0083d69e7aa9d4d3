// CharacterSystem: the player's save travels between its owner and the host.
#include "engine/net/network_reader.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_save_store.h"
#include "game/characters/character_system.h"
#include "game/shared/borvek.h"
#include "game/shared/player_save_data.h"

namespace borvek {

// Saving is one command. Loading is a round trip: LoadCharacterData sends CmdGetSaveData, and its
// answer comes back through TargetGetData.
void CharacterSystem::RegisterSaves() {
  RegisterCommand("CmdSaveCharacterData", &CharacterSystem::CmdSaveCharacterData);
  RegisterCommand("CmdGetSaveData", &CharacterSystem::CmdGetSaveData);
  RegisterTargetCall("TargetGetData", &CharacterSystem::TargetGetData);
}

void CharacterSystem::SaveCharacterData() {
  CharacterSaveStore* save = Borvek::Get().characterSaves.get();
  if (!save) return;
  const std::string text = save->GetPlayerSaveToText(this);
  // A longer text would be dropped by the server as malformed; the last save stays.
  if (text.size() > engine::kDefaultStringLimit) {
    runtime().log().Error("Save of " + UserName + " not sent: " + std::to_string(text.size()) + " bytes is too long");
    return;
  }
  CmdSaveCharacterData(text);
}

void CharacterSystem::LoadCharacterData() {
  // Without a network there is no authority to hold, so the load goes ahead.
  if (isNetworked() && !hasAuthority()) return;
  // Must come before the request: where the command runs on this same copy, the answer can be
  // applied before CmdGetSaveData returns.
  if (CharacterSaveStore* save = Borvek::Get().characterSaves.get()) save->ExpectSave(*this);
  CmdGetSaveData(SaveSuffix(UserID, runtime().activeSceneName(), CharacterKey, UserName));
}

void CharacterSystem::RemoveCharacterData() {
  if (isNetworked() && !isServer()) return;
  CharacterSaveStore* save = Borvek::Get().characterSaves.get();
  // The save is keyed by the identifier held on the server copy, not by UserID. While that is
  // empty there is no key, so nothing is deleted.
  if (!save || serverUserID.empty()) return;
  save->DeleteSave(serverUserID, CharacterKey, UserName);
}

void CharacterSystem::CmdSaveCharacterData(std::string savedata) {
  if (!SendCommand(&CharacterSystem::CmdSaveCharacterData, savedata)) return;
  // The character goes along so that the store knows whose save this is. The returned result is
  // not used, so the owner gets no answer about it.
  if (CharacterSaveStore* save = Borvek::Get().characterSaves.get()) save->SaveToServer(savedata, *this);
}

void CharacterSystem::CmdGetSaveData(std::string hasKey) {
  if (!SendCommand(&CharacterSystem::CmdGetSaveData, hasKey)) return;
  CharacterSaveStore* save = Borvek::Get().characterSaves.get();
  if (!save) return;
  // The key was written by the client, so the asking character is passed with it.
  const std::string data = save->GetDataFromServer(hasKey, *this);
  if (data.empty()) return;  // refused, with a log line
  TargetGetData(connectionToClient(), data);
}

void CharacterSystem::TargetGetData(engine::NetworkConnection* target, std::string data) {
  if (!SendTargetCall(&CharacterSystem::TargetGetData, target, data)) return;
  // Data is applied to the character on the copy that receives it, through that copy's own store.
  if (CharacterSaveStore* save = Borvek::Get().characterSaves.get()) save->ReceiveDataAndApply(data, this);
}

}  // namespace borvek
