#pragma once
// Kills and deaths of the match: counted into the player table on the server, shown as kill
// badges on every device, and the score board's shown flag. Sits on the shared sync object.
#include <string>

#include "engine/net/net_component.h"
#include "engine/runtime/ref.h"
#include "game/core/screen_links.h"
#include "game/shared/provided.h"

namespace borvek {


class ScoreManager : public engine::NetComponent {
 public:
  bool Toggle = false;  // the score board is shown
  Provided<KillFeed> guiBadgeManager;

  void Start() override;
  void Update() override;

  // Server only: adds to the row of `id`; a row that does not exist (an AI, an object) is left alone.
  void UpdatePlayerScore(const std::string& id, int score, int dead);
  void AddScore(int score, const std::string& id) { UpdatePlayerScore(id, score, 0); }
  void AddDead(int dead, const std::string& id) { UpdatePlayerScore(id, 0, dead); }
  // A kill badge with the names this device's table gives the two identifiers ("N/A" for none).
  void AddKillText(const std::string& killer, const std::string& victim, const std::string& killtype);
};

}  // namespace borvek
