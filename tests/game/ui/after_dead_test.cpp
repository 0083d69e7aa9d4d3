// The after-death page over real sockets: Ann, joined to a host, is killed; her page opens
// with the countdown or with the button, and the button revives her on both copies.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "game/characters/character_system.h"
#include "game/control/mouse_lock.h"
#include "game/core/player_manager.h"
#include "game/save/player_save.h"
#include "game/ui/after_dead_hud.h"
#include "game/ui/button_call.h"
#include "game/ui/character_hud_canvas.h"

using borvek::BorvekGameType;
using borvek::CharacterSystem;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Looks only in the given game: each peer has its own copy of a character, so the same name gives
// different objects for the host and for Ann. Null when the name is not there yet.
CharacterSystem* CharacterNamed(Peer& p, const std::string& name) {
  for (CharacterSystem* c : p.characters())
    if (c->UserName == name) return c;
  return nullptr;
}

// Until the peer's own character has taken its saved player.
bool StepUntilLoaded(std::vector<Peer*> peers, Peer& who) {
  // The character and the save are checked for null first, because the condition is also asked in
  // steps where they may not exist yet.
  return StepUntil(peers, [&] {
    CharacterSystem* c = who.playing();
    auto* save = who.With([] { return borvek::Borvek::Get().playerSave.get(); });
    return c && save && save->HasAppliedSave(c);
  });
}

TEST(RespawnCountdown, WholeSecondsAndNeverNegative) {
  // The fraction is cut off, not rounded: 2.9 gives 2. Anything below zero is shown as 0, whether
  // it is just past the end or far beyond it.
  const std::pair<float, std::string> cases[] = {
      {2.9f, "respawn in 2 second"}, {1.0f, "respawn in 1 second"}, {0.4f, "respawn in 0 second"},
      {-0.3f, "respawn in 0 second"}, {-5, "respawn in 0 second"},
  };
  for (const auto& [left, text] : cases) EXPECT_EQ(borvek::RespawnCountdownText(left), text) << left;
}

// The parameter is the AutoRespawn setting: true runs the countdown, false waits for the button.
class AfterDeath : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    // The host has to be up first, since Ann joins through the port it listens on.
    ASSERT_TRUE(StepUntilLoaded({&host}, host));
    ann.Join(host.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntilLoaded({&host, &ann}, ann));
    // The setting is changed only in Ann's game, whose page reads it; the host keeps its own.
    ann.With([&] {
      players().AutoRespawn = GetParam();
      players().AutoRespawnDelay = 3;
      return 0;
    });
  }
  // To be called inside With, as Borvek::Get() is given no runtime and relies on the current
  // scope.
  borvek::PlayerManager& players() { return *borvek::Borvek::Get().playerManager.get(); }
  borvek::CharacterHUDCanvas* hud() {
    return ann.With([] { return borvek::Borvek::Get().Hud.get(); });
  }
  bool PageOpen() {
    return ann.With([&] { return hud()->IsPanelOpened("Afterdead"); });
  }
  borvek::AfterDeadHUD* Page() {
    return ann.With([&] { return ann.rt.FindObjectOfType<borvek::AfterDeadHUD>(true); });
  }
  // The damage is applied to the host's copy, and Ann's game has to learn of the death over the
  // network. The short run afterwards gives her page time to open.
  void Kill() {
    CharacterSystem* onHost = CharacterNamed(host, "Ann");
    ASSERT_NE(onHost, nullptr);
    host.With([&] {
      onHost->ApplyDamage(500, {0, 0, 1}, "", "");
      return 0;
    });
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return !ann.playing()->IsAlive; }));
    StepFor({&host, &ann}, 0.2f);
  }
  bool AliveEverywhere() {
    CharacterSystem* onHost = CharacterNamed(host, "Ann");
    return onHost && onHost->IsAlive && onHost->HP == onHost->HPmax && ann.playing()->IsAlive &&
           ann.playing()->HP == ann.playing()->HPmax;
  }
  // Members are destroyed in reverse order, so Ann's game ends before the host's.
  Peer host{"host"};
  Peer ann{"ann"};
};

TEST_P(AfterDeath, DeathOpensThePageAndTheRevivalClosesIt) {
  ASSERT_NE(hud(), nullptr) << "the world has a display";
  EXPECT_FALSE(PageOpen()) << "a world starts with no screen open";
  Kill();
  ASSERT_TRUE(PageOpen());
  EXPECT_FALSE(ann.With([] { return borvek::MouseLock::MouseLocked(); })) << "the mouse is free to press";
  borvek::AfterDeadHUD* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(CharacterNamed(host, "Ann")->IsAlive);
  if (GetParam()) {
    EXPECT_FALSE(page->SpawnButton->activeSelf());
    EXPECT_EQ(page->SpawnText->text.rfind("respawn in ", 0), 0u) << page->SpawnText->text;
    // The delay is 3 and whole seconds are cut off, so any time that has passed already brings the
    // text down to 2.
    EXPECT_NE(page->SpawnText->text, "respawn in 3 second") << "the countdown has begun";
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return AliveEverywhere(); }, 5));
  } else {
    EXPECT_TRUE(page->SpawnButton->activeSelf());
    EXPECT_EQ(page->SpawnText->text, "");
    // Longer than the delay of 3 seconds, so a countdown running unseen would have revived her by
    // now.
    StepFor({&host, &ann}, 4);
    EXPECT_FALSE(ann.playing()->IsAlive) << "no revival without the button";
    ann.With([&] {
      auto* press = page->SpawnButton->GetComponent<borvek::ButtonCall>();
      press->Send();
      press->Send();  // a second press asks for nothing more
      return 0;
    });
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return AliveEverywhere(); }, 5));
  }
  StepFor({&host, &ann}, 0.5f);
  EXPECT_FALSE(PageOpen());
  EXPECT_TRUE(ann.With([] { return borvek::MouseLock::MouseLocked(); })) << "back in play";
  // A second request that reached the host after the revival would leave this line in its log, so
  // the count shows that the extra press was dropped before that.
  EXPECT_EQ(host.rt.log().Count("refused: it is alive"), 0);
}

INSTANTIATE_TEST_SUITE_P(AutoRespawn, AfterDeath, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Countdown" : "Button"; });

}  // namespace
