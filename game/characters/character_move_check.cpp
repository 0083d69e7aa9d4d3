// The server's check of an owner's movement: a client may only move its character as far as
// the motor could have carried it since the last move the server took.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/net/network_connection.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"

namespace borvek {

namespace {

bool InsideWorld(const engine::Vector3& p) {
  const float e = CharacterSystem::kWorldExtent;
  return std::abs(p.x) <= e && std::abs(p.y) <= e && std::abs(p.z) <= e;
}

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
  return text;
}

}  // namespace

void CharacterSystem::RegisterMoveCheck() {
  RegisterTargetCall("TargetPutBack", &CharacterSystem::TargetPutBack);
}

bool CharacterSystem::AcceptOwnerMove(const engine::Vector3& position) {
  // The host's own player shares this copy: the host is the server.
  engine::NetworkConnection* owner = connectionToClient();
  if (!IsPlayersOnServer() || !owner || owner->isLocal()) return true;
  MoveCheck& check = *moveCheck_;
  const double now = runtime().time().time();
  // The owner places a new character at its spawn point itself, as after a respawn.
  const bool free = !check.started;
  check.started = true;
  // Revived since the last move taken: the owner jumped to the spawn point the server drew, so
  // the move is measured from there as of the revival. A move from anywhere else (a cheat, or
  // one sent before the death that came late) is refused.
  const bool revived = respawnedAt > check.time;
  const engine::Vector3 from = revived ? respawnPoint : check.position;
  const double since = revived ? respawnedAt : check.time;
  std::string refusal;
  if (!InsideWorld(position)) {
    refusal = "outside the world";
  } else if (free) {
    // The owner placed its new character at its spawn point.
  } else if (transform().parent() && !revived) {
    // Seated: the seat carries the character with its vehicle, as the server sees it.
    if (engine::math::Magnitude(position - transform().position()) > kActionOriginReach)
      refusal = Metres(engine::math::Magnitude(position - transform().position())) + " from its seat";
  } else {
    const float gap = static_cast<float>(std::clamp(now - since, 0.0, kLongestMoveGap));
    const float speed = Motor ? std::max({Motor->maxForwardSpeed, Motor->maxSidewaysSpeed, Motor->maxBackwardsSpeed}) *
                                    std::max(kSprintFactor, Motor->boostMults)
                              : 10.0f;
    const float fall = Motor ? Motor->maxFallSpeed : 20.0f;
    const engine::Vector3 step = position - from;
    const float across = std::sqrt(step.x * step.x + step.z * step.z);
    const float acrossReach = speed * kMoveMargin * gap + kMoveSlack;
    const float upReach = speed * kMoveMargin * gap + kMoveSlack + kJumpReach;
    const float downReach = fall * kMoveMargin * gap + kMoveSlack;
    if (across > acrossReach || step.y > upReach || -step.y > downReach)
      refusal = Metres(engine::math::Magnitude(step)) + " in " + std::to_string(gap).substr(0, 4) + " s" +
                (revived ? " from its spawn point after its revival" : "");
  }
  if (refusal.empty()) {
    check.position = position;
    check.time = now;
    return true;
  }
  if (now - check.loggedAt >= 1.0) {
    check.loggedAt = now;
    runtime().log().Info("Movement of " + gameObject().name() + " refused: " + refusal);
  }
  // Back to where the server has it (not every message of a burst); after a revival that is
  // a spawn point, never the place it died.
  if (now - check.putBackAt >= 0.2) {
    check.putBackAt = now;
    TargetPutBack(owner, from);
  }
  return false;
}

void CharacterSystem::ExpectMoveTo(const engine::Vector3& position) {
  if (!engine::math::IsFinite(position) || !InsideWorld(position)) return;
  MoveCheck& check = *moveCheck_;
  check.started = true;
  check.position = position;
  check.time = runtime().time().time();
  transform().SetPosition(position);
  // This copy follows its owner's movement: it stays there, not glides back to the last place
  // the owner sent, until the owner's movement from there arrives.
  if (!IsMovementAuthor()) positionLate = positionSync = positionLastTrip = position;
}

void CharacterSystem::TargetPutBack(engine::NetworkConnection* target, engine::Vector3 position) {
  if (!SendTargetCall(&CharacterSystem::TargetPutBack, target, position)) return;
  if (!engine::math::IsFinite(position) || !InsideWorld(position)) return;
  transform().SetPosition(position);
  positionSync = positionLastTrip = positionLate = position;
}

}  // namespace borvek
