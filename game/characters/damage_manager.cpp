/*
 * Turns hits, deaths and revivals into a sequence that the server decides and client copies
 * follow. DoApplyDamage lowers health through NetworkHP, whose hook OnHPChanged hides the object,
 * leaves a dead body and, on the deciding copy, announces the death. Client copies run the same
 * hook when the new health arrives. CmdRespawn restores full health through that hook and then
 * calls RpcRespawn. A change counts as a death only if lastHP was above zero, so lastHP must hold
 * the earlier health when the hook runs.
 */
#include "game/characters/damage_manager.h"

#include <cmath>

#include "engine/net/net_object.h"
#include "engine/net/network_server.h"
#include "engine/net/network_system.h"
#include "engine/net/network_transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "game/control/character_motor.h"
#include "game/control/driver_link.h"
#include "game/control/fps_controller.h"
#include "game/control/fps_input_controller.h"
#include "game/items/server_spawns.h"
#include "game/shared/borvek.h"
#include "game/shared/character_link.h"
#include "game/shared/match_record.h"
#include "game/shared/provided.h"
#include "game/shared/quick_bar.h"
#include "game/view/player_view.h"
#include "game/view/watch_camera.h"

namespace borvek {

DamageManager::DamageManager() {
  RegisterCommand("CmdOnDead", &DamageManager::CmdOnDead);
  RegisterClientCall("RpcODead", &DamageManager::RpcODead);
  RegisterCommand("CmdRespawn", &DamageManager::CmdRespawn);
  RegisterClientCall("RpcRespawn", &DamageManager::RpcRespawn);
  Receive("DirectDamage", &DamageManager::DirectDamage);
}

// ---- synchronised values ----

void DamageManager::NetworkHP(int value) {
  if (HP == value) return;
  // The deciding copy runs the hook itself (a host, and a server without a local client too:
  // deaths are announced by the server). Client copies run it when the change arrives.
  const bool clientOnly = isNetworked() && !isServer();
  // If code inside OnHPChanged sets the health again, that inner call stores its value without a
  // second hook. The outer call then writes its own value over it below.
  if (!clientOnly && !*hpHookRunning_) {
    *hpHookRunning_ = true;
    OnHPChanged(value);
    *hpHookRunning_ = false;
  }
  HP = value;
  SetDirtyBit(1);
}

void DamageManager::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
  // Nine fields from bit 1 up to bit 256. Their order must match OnDeserialize, and their bits the
  // setters in the header.
  engine::SyncWriter(writer, initialState, syncDirtyBits(), 1, 9)(HP)(HPmax)(Armor)(Armormax)(Team)(ID)(UserID)(
      UserName)(LastHitByID);
}

void DamageManager::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
  engine::SyncReader(reader, initialState, 1)(HP, [this](int hp) { OnHPChanged(hp); })(HPmax)(Armor)(Armormax)(Team)(
      ID)(UserID)(UserName)(LastHitByID);
  // A copy that starts from a full state knows its health from then on: the next drop
  // below 1 is a death on this copy too.
  if (initialState) lastHP = HP;
}

// ---- damage ----

void DamageManager::DirectDamage(const DamagePackage& pack) {
  runtime().log().Info("Hit ");
  ApplyDamage(pack.Damage, pack.Direction, pack.ID, pack.Team);
}

void DamageManager::ApplyDamage(int damage, engine::Vector3 direction, const std::string& attackerID,
                                const std::string& team) {
  directionHit = direction;
  lastHP = HP;
  DoApplyDamage(damage, direction, attackerID, team);
}

void DamageManager::DoApplyDamage(int damage, engine::Vector3 direction, const std::string& attackerID,
                                  const std::string& team) {
  if (!IsServerCopy()) return;
  // A hit that deals nothing is no hit (a negative one would heal).
  if (damage <= 0) return;
  directionHit = direction;
  // Stored before the health changes, because the hook reads LastHitByID to name the killer while
  // NetworkHP is still running.
  NetworkLastHitByID(attackerID);
  // An empty attacker team never counts as the same team, so characters without teams can hurt
  // each other.
  const bool sameTeam = !team.empty() && Team == team;
  // Health may go below zero: 30 minus a hit of 50 stores -20. Both operands are positive here, so
  // the subtraction cannot overflow.
  if (!sameTeam && HP > 0) NetworkHP(HP - damage);
}

// ---- health hook and death ----

void DamageManager::OnHPChanged(int hp) {
  HP = hp;
  // Values from 1 to just below HPmax leave the alive state as it is: with HPmax 100, a dead
  // object is shown again at 100 but not at 50.
  if (hp < 1) {
    SetEnable(false);
  } else if (hp >= HPmax && !IsAlive) {
    SetEnable(true);
  }
  // Going from 30 to -20 passes this test; a later change from -20 to -40 does not, because lastHP
  // is then -20. Each copy that gets here makes its own body, but only the deciding copy
  // announces.
  if (!IsAlive && lastHP > 0) {
    if (IsServerCopy()) AnnounceDeath(LastHitByID, ID, "Kill");
    SpawnDeadBody();
  }
  lastHP = HP;
}

void DamageManager::CmdOnDead(std::string killer, std::string me, std::string killtype) {
  if (!SendCommand(&DamageManager::CmdOnDead, killer, me, killtype)) return;
  (void)me;
  if (!killer.empty() && killer != ID) {
    runtime().log().Info("Death report of " + ID + " names another killer; counted without one");
    killer.clear();
  }
  AnnounceDeath(killer, ID, killtype);
}

void DamageManager::AnnounceDeath(const std::string& killer, const std::string& me, const std::string& killtype) {
  RpcODead(killer, me, killtype);
}

void DamageManager::RpcODead(std::string killer, std::string me, std::string killtype) {
  if (!SendClientCall(&DamageManager::RpcODead, killer, me, killtype)) return;
  // Derived classes get their callbacks before this call removes the object or moves it down.
  OnThisThingDead();
  OnKilled(killer, me, killtype);
  if (DestroyOnDead) RemoveAfterDeath();
  if (DieDown) {
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, -5.0f, p.z});
  }
}

void DamageManager::RemoveAfterDeath() {
  if (!isNetworked()) {
    runtime().Destroy(gameObject());
    return;
  }
  // Only the server removes a networked object; clients lose their copy with it. It waits for
  // the end of the frame so the last health change reaches the clients before the removal.
  if (isServer()) StartRoutine(RemoveAtEndOfFrame());
}

engine::Routine DamageManager::RemoveAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  // Asked again because the server may have stopped during the wait. Without a server or a network
  // system the object is destroyed locally.
  if (isServer()) {
    if (engine::NetworkSystem* net = engine::NetworkSystem::Find(runtime())) {
      net->server().Destroy(gameObject());
      co_return;
    }
  }
  runtime().Destroy(gameObject());
}

// ---- dead body ----

void CopyPose(engine::Transform& copy, const engine::Transform& source) {
  copy.SetPositionAndRotation(source.position(), source.rotation());
  if (!copy.gameObject().GetComponent<engine::Rigidbody>()) return;
  const std::vector<engine::Transform*> children = copy.children();
  for (engine::Transform* child : children)
    for (engine::Transform* match : source.children())
      if (match->gameObject().name() == child->gameObject().name()) {
        // The recursion repeats the rigid body test on the child, so a child without one takes its
        // pose but leaves its own children alone. Where names repeat, the first source child wins.
        CopyPose(*child, *match);
        break;
      }
}

// Called from the health hook, so the body is created locally on each copy. Without a
// DeadReplacement it returns early, and no backpack is dropped either.
void DamageManager::SpawnDeadBody() {
  if (isQuitting || DeadReplacement.empty()) return;
  engine::GameObject* original = DeadReplacement.Get(runtime());
  if (!original) return;
  const engine::Vector3 position = transform().position();
  engine::GameObject* body =
      runtime().Instantiate(*original, position + engine::Vector3(0, 3, 0), engine::math::kIdentity);
  if (!body) return;
  if (spectreThis)
    if (SpectreCamera* spectre = runtime().FindObjectOfType<SpectreCamera>()) spectre->LookingAtObject(body);
  // Replaces the position given at creation, so the 3 units of extra height do not last.
  CopyPose(body->transform(), transform());
  if (dieByLifeTime) DeadReplaceLifeTime = 3;
  // One backpack per death: only the server spawns it, and every client gets it from there.
  if (IsServerCopy() && !Backpack.empty() && !itemdata.empty() && itemdata != "|||") {
    ServerSpawns* network = Borvek::Get().spawns.get();
    engine::GameObject* pack = Backpack.Get(runtime());
    if (network && pack) {
      const engine::Vector3 at = point ? point->transform().position() : position;
      network->RequestSpawnBackpack(pack, itemdata, at, engine::math::kIdentity);
    } else if (!network) {
      runtime().log().Error("No backpack for " + gameObject().name() + ": the scene has no GameNetwork");
    }
  }
  runtime().Destroy(*body, DeadReplaceLifeTime);
}

// ---- revival ----

bool TeamsAllowed(const engine::Runtime& runtime) { return static_cast<bool>(FindProvidedInScene<TeamRule>(runtime)); }

void DamageManager::ReSpawn(int spawner) { CmdRespawn(Team, spawner); }

void DamageManager::ReSpawn(const std::string& team, int spawner) { CmdRespawn(team, spawner); }

void DamageManager::CmdRespawn(std::string team, int spawner) {
  if (!SendCommand(&DamageManager::CmdRespawn, team, spawner)) return;
  // The counterpart of the hp < 1 test in OnHPChanged. A repeated request is refused once the
  // first one has restored the health.
  if (HP >= 1) {
    runtime().log().Info("Respawn of " + gameObject().name() + " refused: it is alive");
    return;
  }
  // Only a team of the running mode: no mode, an unknown team or none keeps the current one.
  const TeamRule* rule = FindProvidedInScene<TeamRule>(runtime()).get();
  const std::string newTeam = rule && rule->IsTeamName(team) ? team : Team;
  // The hook sees full health on a dead object and calls SetEnable(true). It also sets lastHP to
  // HPmax, so the next fatal hit counts as a new death.
  NetworkHP(HPmax);
  NetworkTeam(newTeam);
  respawnedAt = runtime().time().time();
  if (MatchRecord* match = Borvek::Match(); match && !ID.empty()) match->SetPlayerTeam(ID, newTeam);
  // The server draws the spawn point: every copy then puts the character at the same place
  // at once, not only when the owner's (unreliable) movement from there gets through.
  if (LocalPlayer* players = Borvek::Get().localPlayer.get()) spawner = players->PickSpawner(spawner);
  RpcRespawn(newTeam, spawner);
}

void DamageManager::RpcRespawn(std::string team, int spawner) {
  if (!SendClientCall(&DamageManager::RpcRespawn, team, spawner)) return;
  // The health change may come after this call: revive now rather than wait for it.
  if (HP != HPmax && !IsServerCopy()) OnHPChanged(HPmax);
  // Plain writes without dirty bits: on the server CmdRespawn has already set both values through
  // their setters, and a client only catches up.
  HP = HPmax;
  Team = team;
  LocalPlayer* players = Borvek::Get().localPlayer.get();
  // Each copy stores the point, but only the owning copy moves its transform below. Without a
  // LocalPlayer the point is simply the current position.
  respawnPoint = players ? players->FindASpawnPoint(spawner) : transform().position();
  *revivedSinceLastTrip_ = true;
  if (IsOwnedHere()) {
    if (players) transform().SetPosition(respawnPoint);
    if (QuickBar* shortcuts = Borvek::Get().quickBar.get()) shortcuts->ReserShort();
    runtime().log().Info("RPC respawn");
  }
  OnRespawn();
  gameObject().SendMessage("Respawn");
}

// ---- show/hide ----

void DamageManager::SetEnable(bool enable) {
  IsAlive = enable;
  // Characters riding on it get off before it hides (they are children of its seats).
  if (!enable)
    for (engine::Component* part : GetComponentsInChildren<engine::Component>(true))
      if (auto* rider = dynamic_cast<DriverLink*>(part); rider && &part->gameObject() != &gameObject()) rider->NoVehicle();
  const std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) child->gameObject().SetActive(enable);
  if (auto* view = GetComponent<PlayerView>()) view->SetEnabled(enable);
  if (auto* input = GetComponent<FPSInputController>()) input->SetEnabled(enable);
  if (auto* fps = GetComponent<FPSController>()) fps->SetEnabled(enable);
  if (auto* motor = GetComponent<CharacterMotor>()) {
    motor->SetEnabled(enable);
    motor->Reset();
  }
  if (auto* capsule = GetComponent<engine::CharacterController>()) capsule->SetEnabled(enable);
  if (auto* motion = GetComponent<engine::NetworkTransform>()) motion->SetEnabled(enable);
  // The rider loop above skips this object's own link, so a character that sits in a vehicle
  // itself leaves it here. This happens on enabling as well.
  if (DriverLink* driver = FindProvided<DriverLink>(gameObject()).get()) driver->NoVehicle();
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
    renderer->SetEnabled(enable);
}

// ---- per frame ----

void DamageManager::ClampAndCheckOwner() {
  // Written directly, with no hook and no dirty bit, so this trims the local copy and sends
  // nothing. HP 120 with HPmax 100 becomes 100.
  if (HP > HPmax) HP = HPmax;
  if (Armor > Armormax) Armor = Armormax;
  const PlayerProfile* game = Borvek::Get().profile.get();
  // The test for an empty ID keeps an object without one from matching a local player whose ID is
  // empty too.
  IsMine = game && game->LocalPlayerID() == ID && !ID.empty();
}

void DamageManager::DamageUpdate() { ClampAndCheckOwner(); }

void DamageManager::Update() {
  DamageUpdate();
  DamageBands();
}

void DamageManager::DamageBands() {
  struct Band {
    int low, high;
    const engine::Vector3& scale;
    float sinking;
    bool& flag;
  };
  // Each row refers to the member flag itself, so EnterBand changes the object's own field. The
  // last row has a sinking of 0, which EnterBand treats as no move.
  const Band bands[] = {
      {hp60, hp80, Scale1, 0.04f, loadsound},
      {hp40, hp60, Scale2, 0.1f, loadsound2},
      {hp20, hp40, Scale3, 0.2f, loadsound3},
      {hp0, hp20, Scale4, 0.0f, loadsound4},
  };
  for (const Band& band : bands) {
    // Both ends are exclusive: with the default limits 70 is in the first band, while exactly 60
    // is in none and keeps the scale it had. A drop from 70 to 30 goes straight to the third band
    // and leaves the second flag unset.
    if (!(band.low < HP && HP < band.high)) continue;
    if (ScaleFactor) transform().SetLocalScale(band.scale);
    EnterBand(band.flag, band.sinking);
  }
}

void DamageManager::EnterBand(bool& flag, float sinking) {
  // The scale is applied on each update inside the band, but sound and sinking happen only on
  // first entry. The flag is set even when both are switched off.
  if (flag) return;
  if (soundmix) PlayPainSound();
  if (ChangePosition && sinking > 0) transform().SetPosition(transform().position() - engine::Vector3(0, sinking, 0));
  flag = true;
}

void DamageManager::PlayPainSound() {
  if (SoundPain.empty()) return;
  if (!Audiosource) return;
  Audiosource->PlayOneShot(*runtime().random().Pick(SoundPain));
}

// ---- network lifecycle ----

void DamageManager::Start() {
  Audiosource = GetComponent<engine::AudioSource>();
  lastHP = HP;
}

// lastHP starts at 0, and with that value a fatal change made through NetworkHP alone would not
// count as a death.
void DamageManager::OnStartServer() { lastHP = HP; }

void DamageManager::OnStartClient() {
  // An object that is already dead when this client starts is hidden through SetEnable directly,
  // so no body appears for an old death.
  if (HP < 1) SetEnable(false);
  lastHP = HP;
}

void DamageManager::OnNetworkDestroy() {
  if (isQuitting) return;
  // Server and client copies both get this callback; only the server goes on to take a player with
  // an ID out of the match record.
  OnDestroyed();
  if (!isServer() || ID.empty()) return;
  if (MatchRecord* match = Borvek::Match()) match->RemovePlayer(ID);
}

}  // namespace borvek
