// The sliding door of the shipped world's hut, in front of the player's own character.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "game/world/door_double_slide.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

// Hosts a single-player match in the "zombieland" scene, puts the player's character in the hut's
// doorway, then six metres out of it, and steps the game after each move. The door must notice by
// itself, since the test never touches its opening flag. Leaf positions are taken while the door
// is still shut, and the later distances are measured from them.
TEST(HutDoor, OpensForThePlayerWalkingInAndClosesBehindThem) {
  Peer solo("solo");
  solo.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&solo}, [&] { return solo.playing() != nullptr; }));
  auto* door = solo.rt.FindObjectOfType<borvek::DoorDoubleSlide>();
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->doorL && door->doorR);
  const engine::Vector3 closedL = door->doorL->transform().localPosition();
  const engine::Vector3 closedR = door->doorR->transform().localPosition();
  StepFor({&solo}, 0.5f);
  EXPECT_FALSE(door->opening) << "nothing stands in the doorway at the start";

  const engine::Vector3 doorway = door->transform().position();
  solo.With([&] {
    solo.playing()->transform().SetPosition({doorway.x, 0, doorway.z});
    return 0;
  });
  ASSERT_TRUE(StepUntil({&solo}, [&] { return door->opening; }, 1));
  StepFor({&solo}, 4);
  // The leaves slide apart along local x, left towards plus and right towards minus, so the two
  // subtractions run in opposite order and both come out at openDistance.
  EXPECT_NEAR(door->doorL->transform().localPosition().x - closedL.x, door->openDistance, 0.01f);
  EXPECT_NEAR(closedR.x - door->doorR->transform().localPosition().x, door->openDistance, 0.01f);

  solo.With([&] {
    solo.playing()->transform().SetPosition({doorway.x, 0, doorway.z - 6});
    return 0;
  });
  ASSERT_TRUE(StepUntil({&solo}, [&] { return !door->opening; }, 1));
  StepFor({&solo}, 4);
  EXPECT_NEAR(door->doorL->transform().localPosition().x, closedL.x, 0.01f);
}
