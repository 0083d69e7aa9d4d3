#pragma once
// What the folders below the match need of its record (the one networked object per match):
// the players' teams, the score board and the chat log. NetworkSyncObject implements it;
// `Borvek::Match()` finds it. Each does nothing where the record lacks that part.
#include <string>

namespace borvek {

class MatchRecord {
 public:
  virtual void SetPlayerTeam(const std::string& id, const std::string& team) = 0;
  virtual void RemovePlayer(const std::string& id) = 0;
  virtual void AddScore(int score, const std::string& id) = 0;
  virtual void AddDead(int dead, const std::string& id) = 0;
  virtual void AddKillText(const std::string& killer, const std::string& victim, const std::string& killtype) = 0;
  virtual void AddLog(const std::string& text) = 0;

 protected:
  ~MatchRecord() = default;
};

// Who plays on this device, as the game manager that outlives the scenes knows it.
// GameManager implements it; `Borvek::Get().profile` reaches the live one.
class PlayerProfile {
 public:
  virtual const std::string& LocalPlayerID() const = 0;

 protected:
  ~PlayerProfile() = default;
};

// The running mode's teams (the deathmatch mode implements it): a scene that has one plays
// with teams.
class TeamRule {
 public:
  virtual bool IsTeamName(const std::string& team) const = 0;

 protected:
  ~TeamRule() = default;
};

}  // namespace borvek
