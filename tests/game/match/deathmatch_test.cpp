// The two-team world over real sockets: no character until a team is chosen in the window,
// each team at its own spawn point, team mates spared, and the window again after a death.
#include <gtest/gtest.h>

#include <algorithm>

#include "../core/match_peer.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/net/network_system.h"
#include "game/control/mouse_lock.h"
#include "game/core/death_match_mod.h"
#include "game/core/player_connector.h"

using borvek::BorvekGameType;
using borvek::CharacterSystem;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Where the tests expect each team to start in the deathmatch world. The points lie 60 apart and
// the checks allow 3, so a character at the wrong one cannot pass.
const engine::Vector3 kPuppySpawn{-30, 0, 0};
const engine::Vector3 kKittySpawn{30, 0, 0};

// A player of the deathmatch world with an interface that records and takes clicks.
struct Player {
  explicit Player(const std::string& name) : peer(name), gui(engine::GuiSystem::Install(peer.rt)) {}

  // The pointer leads into the frame drawn last, so use it before stepping again. Null also tells
  // that the window is closed.
  const engine::DrawItem* TeamButton(const std::string& team) const {
    for (const engine::DrawItem& item : gui.lastFrame())
      if (item.kind == engine::DrawKind::Button && item.text == team) return &item;
    return nullptr;
  }
  bool Choose(const std::string& team) {
    // Clicks the middle of the button: for one at x 290 and 300 wide that is x 440. True means
    // only that the button was there; the click takes effect in later steps, and the team may
    // still be denied.
    const engine::DrawItem* button = TeamButton(team);
    if (!button) return false;
    engine::InputSystem::Install(peer.rt)
        .Click({button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2});
    return true;
  }
  borvek::PlayerManager& manager() {
    return *peer.With([] { return borvek::Borvek::Get().playerManager.get(); });
  }
  // This player's character as `other` sees it.
  CharacterSystem* CopyOn(Peer& other) {
    // Matches by ID because each peer has its own object for the character. Null as long as either
    // side lacks it, which makes the call usable as a condition for StepUntil.
    CharacterSystem* mine = peer.playing();
    if (!mine) return nullptr;
    for (CharacterSystem* c : other.characters())
      if (c->ID == mine->ID) return c;
    return nullptr;
  }

  // Must come before gui, whose initialiser installs the interface in this peer's runtime.
  Peer peer;
  engine::GuiSystem& gui;
};

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

class DeathMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.peer.Host("deathmatch", BorvekGameType::HostLan, "Host");
    // Waits for entries in the player table and not for characters, because in this mode nobody
    // has a character until a team is chosen.
    ASSERT_TRUE(StepUntil(peers(), [&] { return host.peer.table() && host.peer.table()->PlayerList.size() == 1; }));
    ann.peer.Join(host.peer.net().listeningPort(), "Ann");
    ASSERT_TRUE(StepUntil(peers(), [&] { return host.peer.table()->PlayerList.size() == 2; }, 5));
  }
  std::vector<Peer*> peers() { return {&host.peer, &ann.peer}; }
  std::vector<Player*> players() { return {&host, &ann}; }

  Player host{"host"}, ann{"ann"};
};

TEST_F(DeathMatch, NoCharacterUntilATeamIsChosen) {
  StepFor(peers(), 3);  // well past the connector's spawn delay
  for (Player* p : players()) {
    SCOPED_TRACE(p == &host ? "host" : "ann");
    EXPECT_TRUE(p->peer.characters().empty());
    borvek::PlayerManager& pm = p->manager();
    EXPECT_FALSE(pm.SavePlayer);
    EXPECT_FALSE(pm.AskForRespawn);
    EXPECT_FALSE(pm.AutoRespawn);
    EXPECT_FALSE(p->peer.With([] { return borvek::MouseLock::MouseLocked(); }));
    // The window: 800 x 400 in the middle of the screen, the two teams side by side.
    const engine::Vector2 screen = p->gui.screenSize();
    // Halved as whole numbers before the offset, so an odd width rounds down: 1367 gives 683 - 400
    // = 283, and the buttons then start at 333 and 733.
    const float left = static_cast<float>(static_cast<int>(screen.x) / 2 - 400);
    const float top = static_cast<float>(static_cast<int>(screen.y) / 2 - 200);
    const engine::DrawItem* puppy = p->TeamButton("PUPPY");
    const engine::DrawItem* kitty = p->TeamButton("KITTY");
    ASSERT_TRUE(puppy && kitty);
    EXPECT_EQ(puppy->rect, (engine::Rect{left + 50, top, 300, 400}));
    EXPECT_EQ(kitty->rect, (engine::Rect{left + 450, top, 300, 400}));
  }
}

TEST_F(DeathMatch, EachTeamStartsAtItsOwnSpawnPointAndFillsItsColumn) {
  ASSERT_TRUE(ann.Choose("KITTY"));
  // Lets the first click be handled before the second. The window is still open then, so the
  // second click finds its button, yet Ann must end up with KITTY.
  StepFor(peers(), 1.0f / 60);
  // A second press before the character exists asks for nothing more.
  ASSERT_TRUE(ann.Choose("PUPPY"));
  ASSERT_TRUE(host.Choose("PUPPY"));
  // All four pairs of player and viewer must exist, since the loop below looks at each character
  // from both sides.
  ASSERT_TRUE(StepUntil(peers(), [&] {
    return ann.CopyOn(host.peer) && host.CopyOn(ann.peer) && ann.CopyOn(ann.peer) && host.CopyOn(host.peer);
  }));
  StepFor(peers(), 0.5f);
  // One character each; a second spawn caused by Ann's extra click would make it three.
  EXPECT_EQ(host.peer.characters().size(), 2u);
  struct Expected {
    Player* player;
    const char* team;
    engine::Vector3 spawn;
  };
  for (const Expected& e : {Expected{&ann, "KITTY", kKittySpawn}, Expected{&host, "PUPPY", kPuppySpawn}}) {
    SCOPED_TRACE(e.team);
    for (Peer* viewer : peers()) {
      CharacterSystem* copy = e.player->CopyOn(*viewer);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->Team, e.team);
      EXPECT_LT(Distance(copy->transform().position(), e.spawn), 3.0f);
      EXPECT_EQ(viewer->table()->GetPlayerData(copy->ID).Team, e.team);
      const auto& teams = viewer->table()->TeamsList;
      EXPECT_NE(std::find(teams.begin(), teams.end(), e.team), teams.end());
    }
    EXPECT_EQ(e.player->TeamButton("PUPPY"), nullptr) << "the window closes once alive";
  }
}

TEST_F(DeathMatch, TeamMatesAreSparedAndTheOtherTeamIsHurt) {
  ASSERT_TRUE(ann.Choose("KITTY"));
  ASSERT_TRUE(host.Choose("PUPPY"));
  ASSERT_TRUE(StepUntil(peers(), [&] { return ann.CopyOn(host.peer) && ann.CopyOn(ann.peer); }));
  CharacterSystem* annOnHost = ann.CopyOn(host.peer);
  const std::string hostId = host.peer.playing() ? host.peer.playing()->ID : "";
  host.peer.With([&] {
    // An attacker ID that belongs to nobody here, but Ann's own team: the team alone must be
    // enough to spare her.
    annOnHost->ApplyDamage(10, engine::Vector3(0, 0, 1), "4242", "KITTY");
    return 0;
  });
  StepFor(peers(), 0.3f);
  // Read on Ann's own device after a pause, so that damage wrongly done on the host would have had
  // time to arrive.
  EXPECT_EQ(ann.CopyOn(ann.peer)->HP, 100);
  host.peer.With([&] {
    annOnHost->ApplyDamage(10, engine::Vector3(0, 0, 1), hostId, "PUPPY");
    return 0;
  });
  // The same hit from the other team counts: 100 - 10 = 90, and the host's copy remembers who
  // struck.
  ASSERT_TRUE(StepUntil(peers(), [&] { return ann.CopyOn(ann.peer)->HP == 90; }));
  EXPECT_EQ(annOnHost->LastHitByID, hostId);
}

TEST_F(DeathMatch, AfterADeathTheWindowRevivesWithTheChosenTeam) {
  ASSERT_TRUE(ann.Choose("KITTY"));
  ASSERT_TRUE(StepUntil(peers(), [&] { return ann.peer.playing() && ann.CopyOn(host.peer); }));
  CharacterSystem* annOnHost = ann.CopyOn(host.peer);
  host.peer.With([&] {
    // Kills through the synchronised value on the server's copy, so no attacker and no team rule
    // is involved.
    annOnHost->NetworkHP(0);
    return 0;
  });
  StepFor(peers(), 4);  // past any automatic revival
  CharacterSystem* mine = ann.peer.playing();
  EXPECT_FALSE(mine->IsAlive);
  ASSERT_TRUE(ann.Choose("PUPPY"));
  // Waits for both ends: Ann's own copy must be alive again and the server's copy must carry the
  // new team.
  ASSERT_TRUE(StepUntil(peers(), [&] { return mine->IsAlive && annOnHost->Team == "PUPPY"; }));
  StepFor(peers(), 0.5f);
  EXPECT_EQ(mine->Team, "PUPPY");
  EXPECT_EQ(mine->HP, mine->HPmax);
  EXPECT_LT(Distance(mine->transform().position(), kPuppySpawn), 3.0f);
  for (Peer* viewer : peers()) EXPECT_EQ(viewer->table()->GetPlayerData(mine->ID).Team, "PUPPY");
  EXPECT_EQ(ann.TeamButton("KITTY"), nullptr);
}

// A team name asked for at a revival and the team the character has afterwards.
struct AskedTeamCase {
  const char* asked;
  const char* given;
};

TEST_F(DeathMatch, OnlyTheModesTeamsAreGiven) {
  ASSERT_TRUE(ann.Choose("KITTY"));
  ASSERT_TRUE(StepUntil(peers(), [&] { return ann.CopyOn(host.peer) != nullptr; }));
  CharacterSystem* annOnHost = ann.CopyOn(host.peer);
  // The order matters, as each case starts from the team the one before left. Unknown and empty
  // names keep KITTY, and only then does PUPPY change it.
  const AskedTeamCase cases[] = {{"HACKERS", "KITTY"}, {"", "KITTY"}, {"PUPPY", "PUPPY"}};
  for (const AskedTeamCase& c : cases) {
    SCOPED_TRACE(std::string("asked '") + c.asked + "'");
    host.peer.With([&] {
      annOnHost->NetworkHP(0);
      return 0;
    });
    // The death must have reached Ann before she asks to revive; otherwise the wait after the
    // request could be met by the state from before it.
    ASSERT_TRUE(StepUntil(peers(), [&] { return ann.peer.playing() && !ann.peer.playing()->IsAlive; }));
    ann.peer.With([&] {
      // Asks directly and not through the window, whose buttons offer only the two real teams.
      ann.peer.playing()->ReSpawn(c.asked, 0);
      return 0;
    });
    ASSERT_TRUE(StepUntil(peers(), [&] { return ann.peer.playing()->IsAlive && annOnHost->HP == annOnHost->HPmax; }));
    StepFor(peers(), 0.2f);
    EXPECT_EQ(annOnHost->Team, c.given);
    EXPECT_EQ(host.peer.table()->GetPlayerData(annOnHost->ID).Team, c.given);
  }
}

// A first spawn has no earlier team to fall back on: the character still appears, but with an
// empty team, where a revival would keep the old one.
TEST_F(DeathMatch, ASpawnAskingForAnotherTeamStartsWithoutOne) {
  Player bo{"bo"};
  bo.peer.Join(host.peer.net().listeningPort(), "Bo");
  // The fixture's list holds only two peers, and Bo gets nowhere unless he is stepped along with
  // them.
  std::vector<Peer*> three{&host.peer, &ann.peer, &bo.peer};
  ASSERT_TRUE(StepUntil(three, [&] { return host.peer.table()->PlayerList.size() == 3; }));
  bo.peer.With([&] {
    // A client may hold connectors of other players as well, so the request goes out only through
    // the one that is its own.
    for (borvek::PlayerConnector* c : bo.peer.rt.FindObjectsOfType<borvek::PlayerConnector>())
      if (c->isLocalPlayer()) c->RequestSpawnWithTeam("HACKERS", 1);
    return 0;
  });
  ASSERT_TRUE(StepUntil(three, [&] { return bo.CopyOn(host.peer) != nullptr; }));
  EXPECT_EQ(bo.CopyOn(host.peer)->Team, "");
}

}  // namespace
