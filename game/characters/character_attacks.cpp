// Attacks of a character: attack animations, hit rays and the sweep in front, asked for by the
// client that decides the attack, passed on by the server to every copy, cast on each.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/net/net_object.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_ray_active.h"
#include "game/items/fps_item_equipment.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

// Each name is paired with the member of the same name; those members later pass their own pointer
// to SendCommand or SendClientCall, so a new networked attack needs its entry here as well.
void CharacterSystem::RegisterAttacks() {
  RegisterCommand("CmdAttackAnimation", &CharacterSystem::CmdAttackAnimation);
  RegisterClientCall("RpcAttackAnimation", &CharacterSystem::RpcAttackAnimation);
  RegisterCommand("CmdattackTo", &CharacterSystem::CmdattackTo);
  RegisterCommand("CmddoDamage", &CharacterSystem::CmddoDamage);
  RegisterClientCall("RpcdoDamage", &CharacterSystem::RpcdoDamage);
  RegisterCommand("CmddoOverlapDamage", &CharacterSystem::CmddoOverlapDamage);
  RegisterClientCall("RpcdoOverlapDamage", &CharacterSystem::RpcdoOverlapDamage);
}

// ---- local operations ----

void CharacterSystem::AttackAnimation(int attacktype) {
  // Remembered so that the overload without an argument can repeat the last type chosen here.
  AttackType = attacktype;
  CmdAttackAnimation(attacktype);
}

void CharacterSystem::AttackAnimation() { CmdAttackAnimation(AttackType); }

void CharacterSystem::AttackTo(engine::Vector3 direction, int attacktype) { CmdattackTo(direction, attacktype); }

// The penetration count travels as one byte, so only 0 to 255 arrive unchanged.
void CharacterSystem::DoDamage(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage,
                               float distance, int penetrate, const std::string& id, const std::string& team) {
  CmddoDamage(origin, direction, damage, distance, static_cast<std::uint8_t>(penetrate), id, team);
}

// The bare attack: one ray along the facing, built from the character's own fields.
// ServerAttackLimits falls back to the same Damage, DamageLength and Penetrate when no firearm is
// held, so the two must stay in step.
void CharacterSystem::DoDamage() {
  CmddoDamage(transform().position() + DamageOffset, {transform().forward()}, Damage, DamageLength,
              static_cast<std::uint8_t>(Penetrate), ID, Team);
}

void CharacterSystem::DoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance,
                                      float dot, const std::string& id, const std::string& team) {
  // Heard at once by the attacker; every copy shows the rest when the call comes back.
  if (rayActive && rayActive->OverlapTest(origin, direction, damage, distance, dot, id, team)) PlayDamageSound();
  // Sent whether or not the local test hit something, because the other copies still have to show
  // the attack.
  CmddoOverlapDamage(origin, direction, damage, distance, dot, id, team);
}

namespace {

// Does nothing without a source or clips. The picked entry is checked twice, since both the
// returned pointer and the clip slot it points at can be null.
void PlayRandomClip(engine::Runtime& runtime, engine::AudioSource* source,
                    const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (!source || clips.empty()) return;
  const std::shared_ptr<engine::AudioClip>* clip = runtime.random().Pick(clips);
  if (clip && *clip) source->PlayOneShot(*clip, 1);
}

}  // namespace

void CharacterSystem::PlayDamageSound() { PlayRandomClip(runtime(), Audiosource.get(), DamageSound); }

void CharacterSystem::PlayIdleSound() { PlayRandomClip(runtime(), Audiosource.get(), SoundIdle); }

// ---- the server's bounds on a player's attack ----

bool CharacterSystem::IsPlayersOnServer() const {
  // The bounds below apply only where this holds: on the server, for a character whose owner
  // connection id is not negative. Everywhere else BoundAttack lets the attack through unchanged.
  const engine::NetObject* net = identity();
  return net && isServer() && net->ownerConnectionId() >= 0;
}

// An origin passes if it is close to either the displayed position or the last one received. With
// a reach of 2, an origin 5 from the first and 1 from the second is accepted. The length of
// DamageOffset widens the reach because the character's own attacks start that far from its
// position.
bool CharacterSystem::NearOrigin(engine::Vector3 origin) const {
  if (!engine::math::IsFinite(origin)) return false;
  // The server's copy of a remote player trails its last movement message a little.
  const float reach = kActionOriginReach + engine::math::Magnitude(DamageOffset);
  const float fromPose = engine::math::Magnitude(origin - transform().position());
  const float fromMessage = engine::math::Magnitude(origin - positionSync);
  return std::min(fromPose, fromMessage) <= reach;
}

namespace {

// The firearms of the first-person view of what the weapon anchors show, as the catalogue
// describes them (the server's copy hears of the shown equipment from the owner).
std::vector<FPSItemEquipment::Shots> HeldWeapons(engine::Runtime& runtime, const CharacterInventory* inventory) {
  // One entry per firearm component found, so a single item can add several. The result stays
  // empty without an inventory or item manager, or when nothing shown is a firearm, and the caller
  // then uses the bare attack.
  std::vector<FPSItemEquipment::Shots> found;
  ItemManager* items = Borvek::Get().itemManager.get();
  if (!inventory || !items) return found;
  for (const engine::Ref<ItemSticker>& sticker : inventory->itemStickers) {
    if (!sticker || sticker->equipType != EquipType::Weapon || sticker->ItemIndex < 0) continue;
    const ItemData* item = items->GetItem(sticker->ItemIndex);
    engine::GameObject* view = item && !item->ItemFPS.empty() ? item->ItemFPS.Get(runtime) : nullptr;
    if (!view) continue;
    for (const FPSItemEquipment* held : view->GetComponents<FPSItemEquipment>())
      if (FPSItemEquipment::Shots shots = held->Fires(); shots.firearm) found.push_back(shots);
  }
  return found;
}

}  // namespace

// Gives the widest bounds over all held firearms, each limit taken on its own. With one weapon of
// damage 30 and distance 100 and another of damage 50 and distance 20, the limits are 50 and 100.
// An attack does not say which weapon made it, so neither can be ruled out.
CharacterSystem::AttackLimits CharacterSystem::ServerAttackLimits() const {
  AttackLimits limits;
  const std::vector<FPSItemEquipment::Shots> weapons = HeldWeapons(runtime(), inventory.get());
  if (weapons.empty()) {
    // Holding nothing: the bare attack.
    limits.damage = std::max(Damage, 0);
    limits.distance = std::max(DamageLength, 0.0f);
    limits.penetrate = std::max(Penetrate, 1);
    limits.rays = 1;
    limits.interval = kBareAttackInterval;
    return limits;
  }
  // Infinity is the neutral start for a minimum: the first weapon's interval always replaces it.
  limits.interval = std::numeric_limits<float>::infinity();
  limits.penetrate = 1;
  limits.rays = 1;
  for (const FPSItemEquipment::Shots& weapon : weapons) {
    limits.damage = std::max(limits.damage, weapon.damage);
    // A distance that is infinite or not a number is passed over, so it cannot lift the limit for
    // the other weapons.
    if (std::isfinite(weapon.distance)) limits.distance = std::max(limits.distance, weapon.distance);
    // Capped at 255, the most the one-byte parameter of the command can carry.
    limits.penetrate = std::max(limits.penetrate, std::min(weapon.maxPenetrate, 255));
    limits.rays = std::max(limits.rays, static_cast<std::size_t>(std::max(weapon.bulletNum, 1)));
    // A fire rate that is not finite counts as 0, which the next line raises to
    // kShortestFireInterval. The interval therefore stays positive and can be divided by in
    // WithinFireRate.
    const float interval = std::isfinite(weapon.fireRate) ? weapon.fireRate : 0.0f;
    limits.interval = std::min(limits.interval, std::max(interval, kShortestFireInterval));
  }
  return limits;
}

// Returns false when the attack must be dropped; otherwise the reference parameters hold the
// values to pass on, so callers must use them afterwards. Death and a wrong origin drop the
// attack, while too much damage or distance is only cut: 80 damage against a limit of 50 goes on
// as 50.
bool CharacterSystem::BoundAttack(const char* what, engine::Vector3 origin, float& distance, int& damage,
                                  std::string& id, std::string& team) {
  if (!IsPlayersOnServer()) return true;
  const std::string who = gameObject().name() + " (" + ID + ")";
  if (!IsAlive) {
    runtime().log().Info(std::string(what) + " of " + who + " dropped: it is dead");
    return false;
  }
  if (!NearOrigin(origin) || !std::isfinite(distance)) {
    runtime().log().Info(std::string(what) + " of " + who + " dropped: it does not start at the character");
    return false;
  }
  // A player attacks as itself: no other attacker's name, no other team's pass.
  id = ID;
  team = Team;
  const AttackLimits limits = ServerAttackLimits();
  if (damage > limits.damage || distance > limits.distance) {
    runtime().log().Info(std::string(what) + " of " + who + " cut to what the character can deal");
    damage = std::min(damage, limits.damage);
    distance = std::min(distance, limits.distance);
  }
  // A negative distance becomes 0 after the cut, so what is passed on lies between 0 and the
  // limit.
  distance = std::max(distance, 0.0f);
  return true;
}

// Keeps an allowance of shots that refills with time and pays 1 for each shot let through. Each
// call changes that state, so call it exactly once per shot. With a refill of 10 per second, an
// allowance of 0.4 grows to 1.4 after 0.1 seconds; the shot passes and leaves 0.4.
bool CharacterSystem::WithinFireRate(float interval) {
  ShotPace& pace = *shotPace_;
  const double now = runtime().time().time();
  const double perSecond = kFireRateMargin / std::max(interval, kShortestFireInterval);
  if (!pace.started) {
    pace.started = true;
    // The first shot finds a full allowance, as there is no earlier time to refill from.
    pace.allowance = kShotBurst;
  } else {
    // The cap keeps a long pause from saving up more than kShotBurst shots.
    pace.allowance = std::min<double>(kShotBurst, pace.allowance + (now - pace.time) * perSecond);
  }
  // Moved on even when the shot is then dropped, because the elapsed time has already been added
  // and must not count twice.
  pace.time = now;
  if (pace.allowance >= 1) {
    pace.allowance -= 1;
    return true;
  }
  // At most one line per second for each character, however many shots are dropped.
  if (now - pace.loggedAt >= 1.0) {
    pace.loggedAt = now;
    runtime().log().Info("Shots of " + gameObject().name() + " (" + ID + ") dropped: faster than it can fire");
  }
  return false;
}

// ---- network protocol ----

void CharacterSystem::CmdAttackAnimation(int attacktype) {
  // The same function is both sender and handler: the rest of the body runs only where SendCommand
  // returns true. The Rpc functions follow the same pattern with SendClientCall.
  if (!SendCommand(&CharacterSystem::CmdAttackAnimation, attacktype)) return;
  RpcAttackAnimation(attacktype);
}

void CharacterSystem::RpcAttackAnimation(int attacktype) {
  if (!SendClientCall(&CharacterSystem::RpcAttackAnimation, attacktype)) return;
  PlayAttackAnimation(true, attacktype);
}

void CharacterSystem::CmdattackTo(engine::Vector3 direction, int attacktype) {
  if (!SendCommand(&CharacterSystem::CmdattackTo, direction, attacktype)) return;
  (void)direction;
  PlayAttackAnimation(true, attacktype);
}

// The bounds come before the pace check, so a shot dropped for its origin uses up none of the
// allowance.
void CharacterSystem::CmddoDamage(engine::Vector3 origin, std::vector<engine::Vector3> direction, int damage,
                                  float distance, std::uint8_t penetrate, std::string id, std::string team) {
  if (!SendCommand(&CharacterSystem::CmddoDamage, origin, direction, damage, distance, penetrate, id, team)) return;
  if (!BoundAttack("Shot", origin, distance, damage, id, team)) return;
  if (IsPlayersOnServer()) {
    const AttackLimits limits = ServerAttackLimits();
    if (!WithinFireRate(limits.interval)) return;
    // Done before the count is cut, so unusable rays take no places: of three rays with the first
    // not finite and a limit of 2, both good ones remain.
    std::erase_if(direction, [](const engine::Vector3& d) { return !engine::math::IsFinite(d); });
    if (direction.size() > limits.rays)
      direction.erase(direction.begin() + static_cast<std::ptrdiff_t>(limits.rays), direction.end());
    // The result never exceeds the byte that came in, so the cast back loses nothing.
    penetrate = static_cast<std::uint8_t>(std::min<int>(penetrate, limits.penetrate));
  }
  RpcdoDamage(origin, direction, damage, distance, penetrate, id, team);
}

void CharacterSystem::RpcdoDamage(engine::Vector3 origin, std::vector<engine::Vector3> direction, int damage,
                                  float distance, std::uint8_t penetrate, std::string id, std::string team) {
  if (!SendClientCall(&CharacterSystem::RpcdoDamage, origin, direction, damage, distance, penetrate, id, team)) return;
  doDamage(origin, direction, damage, distance, penetrate, id, team);
}

void CharacterSystem::CmddoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage,
                                         float distance, float dot, std::string id, std::string team) {
  if (!SendCommand(&CharacterSystem::CmddoOverlapDamage, origin, direction, damage, distance, dot, id, team)) return;
  if (!BoundAttack("Sweep", origin, distance, damage, id, team)) return;
  // A cone that is not a number would let everything through.
  if (IsPlayersOnServer() && (!engine::math::IsFinite(direction) || !std::isfinite(dot))) {
    runtime().log().Info("Sweep of " + gameObject().name() + " dropped: not a finite direction");
    return;
  }
  RpcdoOverlapDamage(origin, direction, damage, distance, dot, id, team);
}

void CharacterSystem::RpcdoOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage,
                                         float distance, float dot, std::string id, std::string team) {
  if (!SendClientCall(&CharacterSystem::RpcdoOverlapDamage, origin, direction, damage, distance, dot, id, team))
    return;
  doOverlapDamage(origin, direction, damage, distance, dot, id, team);
}

// ---- on each copy ----

void CharacterSystem::doDamage(engine::Vector3 origin, const std::vector<engine::Vector3>& direction, int damage,
                               float distance, int penetrate, const std::string& id, const std::string& team) {
  // The sound depends on a hit, but the equipment acts after a miss too.
  if (rayActive && rayActive->ShootRay(origin, direction, damage, distance, penetrate, id, team)) PlayDamageSound();
  ShowRemoteAttack();
}

void CharacterSystem::doOverlapDamage(engine::Vector3 origin, engine::Vector3 direction, int damage, float distance,
                                      float dot, const std::string& id, const std::string& team) {
  if (rayActive && rayActive->Overlap(origin, direction, damage, distance, dot, id, team)) PlayDamageSound();
  ShowRemoteAttack();
}

// The others see the shown equipment act; the local player sees its first-person effects.
void CharacterSystem::ShowRemoteAttack() {
  if (inventory && !IsMine) inventory->EquipmentOnAction();
}

}  // namespace borvek
