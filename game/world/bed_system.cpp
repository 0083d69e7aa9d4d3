/*
 * Puts the local player to sleep at a bed and shows the bed's prompt. Pickup and PickupLocal both
 * end in Sleep, under conditions that keep one use from sleeping twice on the same device. The
 * screen itself is reached through callbacks in one SleepScreen per runtime, and an unset callback
 * is skipped.
 */
#include "game/world/bed_system.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/runtime/transform.h"
#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/shared/borvek.h"
#include "game/world/sleep_screen.h"

namespace borvek {
namespace {

engine::RuntimeLocal<SleepScreen> sleepScreens;

}  // namespace

SleepScreen& SleepScreenOf(engine::Runtime& runtime) { return sleepScreens.Get(runtime); }

BedSystem::BedSystem() {
  Receive("Pickup", &BedSystem::Pickup);
  Receive("PickupLocal", &BedSystem::PickupLocal);
  Receive("GetInfo", &BedSystem::GetInfo);
}

void BedSystem::Start() {
  CanvasHud = Borvek::Get().Hud;
  if (!todsky) todsky = runtime().FindObjectOfType<engine::SkyDome>();
  // With several beds, the last one to start is the one the found switch keeps.
  if (RespawnSwitch* spawn = runtime().FindObjectOfType<RespawnSwitch>()) spawn->bed = &gameObject();
}

// "Pickup" reaches the bed on the server for everyone's use: only the sleeper's own device
// sleeps. A client that is not the server hears its own use as "PickupLocal".
void BedSystem::Pickup(CharacterLink* character) {
  if (character && character->Life().Mine()) Sleep();
}

void BedSystem::PickupLocal(CharacterLink* character) {
  if (!character || !character->Life().Mine()) return;
  const engine::NetComponent& self = character->CharacterComponent();
  // On the server, or without a network, Pickup does the sleeping, so this path stays out.
  if (self.isNetworked() && !self.isServer()) Sleep();
}

void BedSystem::Sleep() {
  if (!CanvasHud) CanvasHud = Borvek::Get().Hud;
  // Without a display nothing happens at all: the sky keeps its hour too.
  if (!CanvasHud) return;
  if (const SleepScreen& screen = SleepScreenOf(runtime()); screen.SleepHud) screen.SleepHud();
  if (!todsky) todsky = runtime().FindObjectOfType<engine::SkyDome>();
  if (engine::SkyDome* sky = todsky.get()) sky->SetHour(kMorning);
}

void BedSystem::GetInfo() {
  if (!Borvek::Get().Hud) return;
  if (const SleepScreen& screen = SleepScreenOf(runtime()); screen.ShowInfo)
    screen.ShowInfo("SLEEP", transform().position());
}

}  // namespace borvek
