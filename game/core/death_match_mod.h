#pragma once
// The two-team mode of a deathmatch world: no saves, no after-death panel and no automatic
// revival; while the local player has no living character a window offers the two teams,
// each with its own spawn point.
#include <memory>
#include <string>
#include <string_view>

#include "engine/gui/style.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/shared/match_record.h"

namespace engine {
class Runtime;
class Texture;
}  // namespace engine

namespace borvek {

class PlayerConnector;

class DeathMatchMod : public engine::Component, public TeamRule {
 public:
  // After the registry is filled, before the managers copy their flags.
  static constexpr int kExecutionOrder = -900;

  struct Side {
    std::string_view team;
    int spawnPoint;  // index into the scene's spawn points
  };
  static constexpr Side kSides[] = {{"PUPPY", 0}, {"KITTY", 1}};

  std::string TeamA;  // button picture of "PUPPY" (a PNG under content/)
  std::string TeamB;  // button picture of "KITTY"
  std::shared_ptr<engine::GuiSkin> skin;  // none: the default look
  engine::Ref<PlayerConnector> playerConnector;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // The mode of the running scene, or null where the scene plays without teams.
  static DeathMatchMod* Running(const engine::Runtime& runtime);
  static bool IsTeam(std::string_view team);
  bool IsTeamName(const std::string& team) const override { return IsTeam(team); }

 private:
  bool WindowShown() const;
  void TeamButton(const Side& side, float x, const std::shared_ptr<const engine::Texture>& picture);

  std::shared_ptr<const engine::Texture> pictureA_, pictureB_;
};

}  // namespace borvek
