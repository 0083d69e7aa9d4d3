// The hut's back door in the shipped world: its open flag swings the leaf through the door's
// animation states, and back.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/runtime/transform.h"
#include "game/world/door_frame.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

// Hosts a single-player match and calls AccessDoor twice with the same id, first to open and then
// to shut. In between it samples the hinge's angle in mid-swing and at rest, and measures how far
// the leaf has moved from its shut position.
TEST(HutBackDoor, TheOpenFlagSwingsTheLeafOpenAndShut) {
  Peer solo("solo");
  solo.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&solo}, [&] { return solo.playing() != nullptr; }));
  auto* door = solo.rt.FindObjectOfType<borvek::DoorFrame>();
  ASSERT_NE(door, nullptr);
  engine::Transform* hinge = door->transform().Find("Hinge");
  engine::Transform* leaf = door->transform().Find("Hinge/Leaf");
  ASSERT_TRUE(hinge && leaf);
  const engine::Vector3 shut = leaf->position();
  StepFor({&solo}, 1);
  solo.With([&] {
    door->AccessDoor("hut-back");
    return 0;
  });
  StepFor({&solo}, 0.4f);
  const float halfway = engine::math::EulerAngles(hinge->localRotation()).y;
  // Angles are read as 0 to 360 and the door turns the negative way, so 100 degrees open reads
  // 260. A value between 270 and 350 means 10 to 90 degrees turned.
  EXPECT_GT(halfway, 270) << "part of the way round";
  EXPECT_LT(halfway, 350);
  StepFor({&solo}, 1);
  EXPECT_NEAR(engine::math::EulerAngles(hinge->localRotation()).y, 260, 0.5f) << "swung 100 degrees";
  EXPECT_GT(engine::math::Magnitude(leaf->position() - shut), 0.6f) << "the leaf left the doorway";
  StepFor({&solo}, 1);
  solo.With([&] {
    door->AccessDoor("hut-back");
    return 0;
  });
  StepFor({&solo}, 1.2f);
  EXPECT_LT(engine::math::Magnitude(leaf->position() - shut), 0.01f) << "shut again";
}
