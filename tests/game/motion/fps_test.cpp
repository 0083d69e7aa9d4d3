// Input to motion: the keyboard and touch front ends, look, zoom, recoil, the mouse lock.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "game/control/fps_input_controller.h"
#include "game/control/mouse_lock.h"
#include "game/items/character_inventory.h"
#include "game/items/fps_item_equipment.h"
#include "game/view/fps_camera.h"
#include "game/view/player_view.h"
#include "player_world.h"

namespace borvek::test {
namespace {

// Stands in for a weapon and counts the calls that reach it, so input tests can tell which actions
// pass without firing anything.
class CountingItem : public FPSItemEquipment {
 public:
  int triggers = 0, releases = 0, second = 0, reloads = 0;
  void Trigger() override { ++triggers; }
  void OnTriggerRelease() override { ++releases; }
  void Trigger2() override { ++second; }
  void Reload() override { ++reloads; }
};

TEST(FirstPersonInput, StickLengthScalesSpeedByItsSquare) {
  PlayerWorld w;
  ASSERT_NE(w.fps, nullptr);
  w.fps->Move({0, 0, 1});
  const float full = engine::math::Magnitude(w.motor->inputMoveDirection);
  w.fps->Move({0, 0, 0.5f});
  // Half a stick gives 0.5 * 0.5 = 0.25 of the full speed.
  EXPECT_NEAR(engine::math::Magnitude(w.motor->inputMoveDirection), full / 4, 1e-5f);
  w.fps->Move({0, 0, 3});
  // A stick of length 3 would give nine times the speed if the length were not limited to 1 before
  // squaring.
  EXPECT_NEAR(engine::math::Magnitude(w.motor->inputMoveDirection), full, 1e-5f) << "never beyond full";
  EXPECT_NEAR(full, w.character->MoveSpeed, 1e-5f);
}

TEST(FirstPersonInput, LookClampsPitchWrapsYawAndZoomHalvesSensitivity) {
  PlayerWorld w;
  FPSController& fps = *w.fps;
  ASSERT_NE(fps.FPSCamera.get(), nullptr) << "the rig's camera was found";
  EXPECT_TRUE(fps.FPSCamera->gameObject().CompareTag("MainCamera"));
  // The override stays until it is cleared, so every one of the following frames turns further.
  w.input().SetAxisOverride("Mouse Y", 10);
  w.Frames(30);
  EXPECT_FLOAT_EQ(fps.rotationY, fps.maximumY);
  // The target is clamped as well as the shown angle. If it ran on past the limit, looking back
  // down would first have to use up the excess.
  EXPECT_FLOAT_EQ(fps.rotationYtemp, fps.maximumY);
  w.input().SetAxisOverride("Mouse Y", -10);
  // Twice as many frames as before, because the pitch now has to cross the whole range from
  // maximum to minimum.
  w.Frames(60);
  EXPECT_FLOAT_EQ(fps.rotationY, fps.minimumY);
  w.input().ClearAxisOverride("Mouse Y");

  // A whole turn starts the yaw and its target over together.
  fps.rotationX = 359.9f;
  // The yaw stands just short of a full turn and its target 40 degrees beyond one, so the next
  // frame has to carry the yaw over.
  fps.rotationXtemp = 400;
  w.Frames(1);
  EXPECT_FLOAT_EQ(fps.rotationX, fps.rotationXtemp);
  EXPECT_LT(std::abs(fps.rotationX), 360);

  // Zoom from 40 to 20: half the turn per mouse unit.
  fps.FPSCamera->fieldOfView = 40;
  // The unzoomed angle is the base of the sensitivity ratio, so it is set together with the
  // camera's: 20 / 40 = 0.5.
  fps.fovTemp = 40;
  fps.rotationX = fps.rotationXtemp = 0;
  w.input().SetAxisOverride("Mouse X", 1);
  w.Frames(2);
  // Turn is measured on the target, which moves by the same amount each frame; the shown yaw
  // follows it smoothly and would give uneven differences.
  const float before = fps.rotationXtemp;
  w.Frames(1);
  const float normalTurn = fps.rotationXtemp - before;
  // Guards the comparison below, since half of zero would match zero and prove nothing.
  ASSERT_GT(normalTurn, 0);
  fps.Zoom(20);
  const float zoomStart = fps.rotationXtemp;
  w.Frames(1);
  EXPECT_FLOAT_EQ(fps.sensitivityXMult, 0.5f);
  EXPECT_NEAR(fps.rotationXtemp - zoomStart, normalTurn / 2, 1e-4f);
  // One frame only begins the change of view, while the sensitivity has its new value at once.
  EXPECT_LT(fps.FPSCamera->fieldOfView, 40) << "the view narrows toward 20";
  fps.Zoom(20);  // a toggle: off again
  w.Frames(1);
  EXPECT_FLOAT_EQ(fps.sensitivityXMult, 1);
}

TEST(FirstPersonInput, RecoilFadesByOneTwentiethPerFrame) {
  PlayerWorld w;
  w.fps->Kick({2, 4});
  w.Frames(1);
  // One frame leaves 19/20 of the kick on each axis: 2 becomes 1.9 and 4 becomes 3.8.
  EXPECT_NEAR(w.fps->kickPower.x, 2 * 19.0f / 20, 1e-5f);
  EXPECT_NEAR(w.fps->kickPower.y, 4 * 19.0f / 20, 1e-5f);
}

TEST(FirstPersonInput, MouseLockStopsLookAndFireButNotWalking) {
  PlayerWorld w;
  auto& item = w.player->AddComponent<CountingItem>();
  auto* inventory = &w.player->AddComponent<CharacterInventory>();
  // Input reaches the item through the character, its inventory and the equipment field, so each
  // link is set by hand.
  inventory->FPSEquipment = &item;
  w.character->inventory = inventory;
  // Look, walk and fire are held through both halves of the test, so the mouse lock is the only
  // thing that changes between them.
  w.input().SetAxisOverride("Mouse X", 5);
  w.input().SetAxisOverride("Vertical", 1);
  w.input().PressKey(engine::Key::Mouse0);
  w.Frames(3);
  // Shows that fire and look work while locked; without this the unchanged values further down
  // would mean nothing.
  EXPECT_GT(item.triggers, 0);
  EXPECT_NE(w.fps->rotationXtemp, 0);

  MouseLock::SetMouseLocked(false);
  const int triggers = item.triggers;
  const float yaw = w.fps->rotationXtemp;
  const float z = w.player->transform().position().z;
  w.Frames(30);
  EXPECT_EQ(item.triggers, triggers);
  // Compares the target exactly, so even one frame of leftover look input fails.
  EXPECT_EQ(w.fps->rotationXtemp, yaw);
  EXPECT_GT(w.player->transform().position().z, z + 0.5f) << "walking goes on";

  w.input().TapKey(engine::Key::R);
  w.Frames(1);
  EXPECT_EQ(item.reloads, 1) << "reload still passes";
}

// The touch front end: the stick walks, the jump button gives a one-frame jump (no extra
// height), and the keyboard front end of the character is switched off.
TEST(FirstPersonInput, TouchJumpLastsOneFrameAndGetsNoExtraHeight) {
  // Each run builds a world of its own, so the two peaks differ only by the kind of input.
  const auto peak = [](bool touch) {
    PlayerWorld w;
    // One physics step per frame, so a one-frame press meets exactly one step.
    const float step = w.runtime.time().fixedDeltaTime();
    if (touch) {
      w.player->AddComponent<BorvekCNController>();
      // What the touch front end does once the player manager names the playing character.
      w.player->GetComponent<FPSInputController>()->SetEnabled(false);
    }
    // Lets the character settle on the ground first, as a jump needs ground.
    w.Frames(30, step);
    float highest = 0;
    bool heldAfterFirstFrame = false;
    if (touch) {
      // Script steps name absolute frame numbers, so the press is set for the frame after the
      // current one. The script never lifts the touch: ending the jump after one frame is left to
      // the front end.
      const std::string press = R"({"steps": [{"frame": )" + std::to_string(w.runtime.time().frameCount() + 1) +
                                R"(, "touch": "Jump", "down": true}]})";
      w.input().PlayScript(*engine::ParseInputScript(press, w.runtime.log()));
    } else
      w.input().PressKey(engine::Key::Space);
    for (int frame = 0; frame < 90; ++frame) {
      w.Frames(1, step);
      // Frame 0 delivers the press and may show it; from frame 1 on the motor's flag must be down
      // again.
      if (touch && frame > 0 && w.motor->inputJump) heldAfterFirstFrame = true;
      highest = std::max(highest, w.player->transform().position().y);
    }
    EXPECT_FALSE(heldAfterFirstFrame);
    return highest;
  };
  const float touchPeak = peak(true);
  const float keyPeak = peak(false);
  // Rules out a touch that was missed altogether, which would also pass the comparison below.
  EXPECT_GT(touchPeak, 0.4f) << "the touch press jumped";
  EXPECT_GT(keyPeak, touchPeak + 0.5f) << "the held key adds height";
}

TEST(FirstPersonInput, ScriptedRunWalksForwardFiveSeconds) {
  PlayerWorld w({3, 0, -4});
  const engine::Vector3 spawn = w.player->transform().position();
  // One step at frame 0 with no later one, so the stick stays fully forward for the whole run.
  auto script = engine::ParseInputScript(R"({"steps": [{"frame": 0, "axis": "Vertical", "value": 1}]})",
                                         w.runtime.log());
  ASSERT_TRUE(script.has_value());
  w.input().PlayScript(*script);
  w.Frames(300);
  const engine::Vector3 end = w.player->transform().position();
  // At full stick the input direction has the length MoveSpeed, and the motor scales it by its
  // forward limit, hence the product.
  const float walkSpeed = w.character->MoveSpeed * w.motor->maxForwardSpeed;
  // 300 frames are the five seconds of the formula; the half metre leaves room for the time spent
  // speeding up.
  EXPECT_NEAR(glm::distance(end, spawn), 5 * walkSpeed, 0.5f);
  // The distance alone would accept a walk in any direction, so the z part is checked too.
  EXPECT_GT(end.z - spawn.z, 5 * walkSpeed - 0.5f) << "straight ahead";
  EXPECT_NEAR(end.y, 0, 0.05f) << "on the flat ground";
}

TEST(PlayerView, OnlyTheLocalPlayersCharacterShowsItsRig) {
  PlayerWorld w;
  auto* view = w.player->GetComponent<PlayerView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->FPScamera.get(), nullptr);
  // Find may give null, so the object is fetched only when the child exists.
  engine::GameObject* body = w.player->transform().Find("Body") ? &w.player->transform().Find("Body")->gameObject() : nullptr;
  ASSERT_NE(body, nullptr);
  w.Frames(1);
  EXPECT_TRUE(view->FPScamera->gameObject().activeSelf());
  // Rig and body are opposites: one's own character shows the rig and hides the body, and anyone
  // else's does the reverse.
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(engine::Camera::Main(w.runtime), w.fps->FPSCamera.get());
  // Only the identifier changes. The view has to compare it again in a running frame, not just
  // once at its start.
  w.character->ID = "2";  // now someone else's
  w.Frames(1);
  EXPECT_FALSE(view->FPScamera->gameObject().activeSelf());
  EXPECT_TRUE(body->activeSelf());
  // Once the rig is inactive, its camera must no longer be picked as the main one.
  EXPECT_NE(engine::Camera::Main(w.runtime), w.fps->FPSCamera.get());
}

}  // namespace
}  // namespace borvek::test
