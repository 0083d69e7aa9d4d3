/*
 * Boots a headless engine in its constructor, lays a floor, adds a game manager and places one
 * hero, so a test starts with a character to steer. The memory store, content folder and log are
 * set before the platform starts, and the game's components are registered before the scene is
 * built. Tests then alternate between setting input and running frames.
 */
#pragma once
// A headless game runtime with the shipped content: a flat floor and the shipped Survivor
// played by this runtime's player (not networked), with scripted input.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/control/character_motor.h"
#include "game/control/fps_controller.h"
#include "game/core/game_manager.h"
#include "game/register_game.h"

namespace borvek::test {

struct PlayerWorld {
  explicit PlayerWorld(const engine::Vector3& spawn = {0, 0, 0}) : scope(runtime) {
    runtime.application().SetUseMemoryStore(true);
    runtime.application().SetContentFolder(BORVEK_CONTENT_DIR);
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
    engine::PlatformOptions options;
    options.headless = true;
    engine::StartPlatform(runtime, options);
    RegisterGameComponents();
    runtime.CreateScene("World");
    engine::GameObject& floor = runtime.CreateObject("Floor");
    // The box is 1 thick and centred at -0.5, so its top face lies at y = 0, the height of the
    // default spawn.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().size = {400, 1, 400};
    runtime.CreateObject("Game").AddComponent<GameManager>().PlayerID = "1";
    engine::GameObject* original = runtime.FindTemplate("Hero_Survivor");
    EXPECT_NE(original, nullptr);
    // gtest's ASSERT macros cannot be used in a constructor, so the failure is recorded above and
    // this return leaves all four pointers null.
    if (!original) return;
    player = runtime.Instantiate(*original, spawn, engine::math::kIdentity);
    character = player->GetComponent<CharacterSystem>();
    // The same ID as the manager's PlayerID ties the character to this runtime's player.
    character->ID = "1";
    motor = player->GetComponent<CharacterMotor>();
    fps = player->GetComponent<FPSController>();
    Frames(1);
  }

  engine::InputSystem& input() { return *runtime.GetSystem<engine::InputSystem>(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) runtime.Step(dt);
  }

  engine::Runtime runtime;
  // Members are built in declaration order, so the scope must stay below the runtime it takes.
  engine::Runtime::Scope scope;
  engine::GameObject* player = nullptr;
  CharacterSystem* character = nullptr;
  CharacterMotor* motor = nullptr;
  FPSController* fps = nullptr;
};

}  // namespace borvek::test
