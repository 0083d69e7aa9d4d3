#pragma once
// Base of every networked thing with health (characters, vehicles, boxes): synchronised health,
// armour, team and identity; damage on the server under the team rule; the death sequence
// (announcement, dead body, backpack, hiding or destroying) and the revival.
//
// Sections of damage_manager.cpp: synchronised values · damage · health hook and death ·
// dead body · revival · show/hide · per frame · network lifecycle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "game/shared/damage_package.h"
#include "game/shared/mortal.h"

namespace borvek {

class DamageManager : public engine::NetComponent, public Mortal {
 public:
  DamageManager();

  // ---- fields ("template": set on the scene object or template, never by code) ----
  bool IsAlive = true;  // written only by SetEnable
  int HP = 100;         // synchronised, bit 1, hook OnHPChanged
  int HPmax = 100;      // bit 2
  int Armor = 0;        // bit 4; kept at or below Armormax; damage does not use it
  int Armormax = 100;   // bit 8
  engine::TemplateRef<engine::GameObject> DeadReplacement;  // template
  bool DieDown = false;                                     // template
  float DeadReplaceLifeTime = 30;
  bool DestroyOnDead = true;
  bool soundmix = false;                 // template
  std::vector<std::shared_ptr<engine::AudioClip>> SoundPain;  // template
  engine::Ref<engine::AudioSource> Audiosource;                // found at start
  bool ChangePosition = false;           // template
  bool ScaleFactor = false;              // template
  engine::Vector3 Scale1{0}, Scale2{0}, Scale3{0}, Scale4{0};  // template
  bool loadsound = false, loadsound2 = false, loadsound3 = false, loadsound4 = false;
  int hp80 = 80, hp60 = 60, hp40 = 40, hp20 = 20, hp0 = 0;
  engine::TemplateRef<engine::GameObject> Backpack;  // template
  std::string itemdata;                              // template: inventory text, "|||" = empty
  engine::Ref<engine::GameObject> point;             // template: where the backpack goes
  bool dieByLifeTime = false;
  bool spectreThis = false;  // template
  std::string Team;          // bit 16
  std::string ID;            // bit 32
  std::string UserID;        // bit 64
  std::string UserName;      // bit 128
  std::string LastHitByID;   // bit 256
  bool IsMine = false;
  engine::Vector3 directionHit{0};
  int lastHP = 0;
  bool isQuitting = false;

  // ---- synchronised values ----
  void NetworkHP(int value);
  void NetworkHPmax(int value) { SetSyncValue(HPmax, value, 2); }
  void NetworkArmor(int value) { SetSyncValue(Armor, value, 4); }
  void NetworkArmormax(int value) { SetSyncValue(Armormax, value, 8); }
  void NetworkTeam(const std::string& value) { SetSyncValue(Team, value, 16); }
  void NetworkID(const std::string& value) { SetSyncValue(ID, value, 32); }
  void NetworkUserID(const std::string& value) { SetSyncValue(UserID, value, 64); }
  void NetworkUserName(const std::string& value) { SetSyncValue(UserName, value, 128); }
  void NetworkLastHitByID(const std::string& value) { SetSyncValue(LastHitByID, value, 256); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // ---- operations ----
  void DirectDamage(const DamagePackage& pack);  // named message "DirectDamage"
  void ApplyDamage(int damage, engine::Vector3 direction, const std::string& attackerID, const std::string& team);
  void DoApplyDamage(int damage, engine::Vector3 direction, const std::string& attackerID, const std::string& team);
  void ReSpawn(int spawner);
  void ReSpawn(const std::string& team, int spawner);
  void SetEnable(bool enable);
  void DamageUpdate();
  void OnHPChanged(int hp);
  void SpawnDeadBody();

  // ---- network protocol ----
  // From a client this reports only the death of its own object: `me` becomes this object's
  // ID and a killer other than itself becomes empty. The health hook announces real kills.
  void CmdOnDead(std::string killer, std::string me, std::string killtype);
  void RpcODead(std::string killer, std::string me, std::string killtype);
  // Revives a dead object only; the team is taken only where the running mode has teams.
  void CmdRespawn(std::string team, int spawner);
  void RpcRespawn(std::string team, int spawner);

  // ---- virtual operations, in slot order ----
  virtual void OnKilled(const std::string& killer, const std::string& me, const std::string& killtype) {
    (void)killer;
    (void)me;
    (void)killtype;
  }
  virtual void OnThisThingDead() {}
  virtual void OnRespawn() {}
  virtual void OnDestroyed() {}

  // ---- as the folders below see it ----
  bool Alive() const override { return IsAlive; }
  int HitPoints() const override { return HP; }
  const std::string& OwnerName() const override { return UserName; }
  bool Mine() const override { return IsMine; }
  void SetLeftItems(const std::string& text) override { itemdata = text; }
  void ReportOwnDeath() override { CmdOnDead("", "", ""); }

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override { isQuitting = true; }
  void OnStartServer() override;
  void OnStartClient() override;
  void OnNetworkDestroy() override;

 protected:
  // This copy decides: the server's, or a local object that was never networked.
  bool IsServerCopy() const { return isServer() || !isNetworked(); }
  // This copy belongs to the local player (or, on the server, to no client).
  bool IsOwnedHere() const { return isNetworked() ? hasAuthority() : true; }
  // The clamps of HP and Armor and the IsMine check, shared with derived per-frame steps.
  void ClampAndCheckOwner();
  // Server: game time of the last respawn (its owner picks the spawn point and jumps there).
  double respawnedAt = -1e9;
  // Every copy: where the last revival put the character (the server draws the spawn point,
  // so all copies know it), and whether no movement message came since.
  engine::Vector3 respawnPoint{0};
  engine::Transient<bool> revivedSinceLastTrip_;

 private:
  void DamageBands();
  void EnterBand(bool& flag, float sinking);
  void PlayPainSound();
  void AnnounceDeath(const std::string& killer, const std::string& me, const std::string& killtype);
  void RemoveAfterDeath();
  engine::Routine RemoveAtEndOfFrame();

  engine::Transient<bool> hpHookRunning_;
};

// Whether the running scene plays a mode with teams (the deathmatch mode).
bool TeamsAllowed(const engine::Runtime& runtime);

// Puts `copy` and, where it carries a rigid body, its children of the same names as the
// children of `source` into the pose of `source` (dead bodies take the pose of the living).
void CopyPose(engine::Transform& copy, const engine::Transform& source);

}  // namespace borvek
