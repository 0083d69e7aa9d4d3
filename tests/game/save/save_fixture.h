#pragma once
// Helpers for save tests: a host's save component and settings, the saved player's keys, and
// a folder that lives as long as the test for settings kept in a file.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/settings.h"
#include "game/characters/character_living.h"
#include "game/save/device_id.h"
#include "game/save/player_save.h"
#include "game/shared/player_save_data.h"
#include "match_peer.h"

namespace test {

inline borvek::PlayerSave& Saves(Peer& p) {
  return *p.With([] { return borvek::Borvek::Get().playerSave.get(); });
}

inline engine::SettingsStore& Store(Peer& p) {
  return *p.With([&] { return &engine::Settings(p.rt); });
}

inline borvek::CharacterLiving& Living(borvek::CharacterSystem& c) { return *c.GetComponent<borvek::CharacterLiving>(); }

// The copy on this peer of the character of the player with that name.
inline borvek::CharacterSystem* CharacterNamed(Peer& p, const std::string& name) {
  for (borvek::CharacterSystem* c : p.characters())
    if (c->UserName == name) return c;
  return nullptr;
}

// The suffix of a player's save in the zombie world.
inline std::string WorldSuffix(const std::string& uid, const std::string& key, const std::string& name) {
  return borvek::SaveSuffix(uid, "zombieland", key, name);
}

// Until the peer's own character has taken its saved player.
inline bool StepUntilLoaded(std::vector<Peer*> peers, Peer& who, float seconds = 5) {
  return StepUntil(peers, [&] {
    borvek::CharacterSystem* c = who.playing();
    auto* save = who.With([] { return borvek::Borvek::Get().playerSave.get(); });
    return c && save && save->HasAppliedSave(c);
  }, seconds);
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvek-saves-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test
