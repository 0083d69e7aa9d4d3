// The kill feed and the team score board: badges stacked oldest first and each gone five
// seconds after its own push; board rows placed below the sum of the heights above them.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "game/core/network_sync_object.h"
#include "game/core/players_manager.h"
#include "game/ui/gui_kill_badge_manager.h"
#include "game/ui/gui_score_bar.h"

using borvek::GUIKillBadge;
using borvek::GUIKillBadgeManager;
using borvek::PlayerData;

namespace {

// Builds the kill feed and the score board from templates made in code and reads back the texts
// and screen positions they produce. Both find their templates by name, so each SetUp creates the
// templates first and then gives the names to the component. The feed is driven by pushes and by
// the passing of time. The board reads the players table when it is shown, so its tests change the
// table and then call Show.
class KillFeed : public test::ScreenWorld {
 protected:
  void SetUp() override {
    engine::GameObject& badge = rt.CreateTemplate("Badge");
    Rect(badge, {300, 24}, {1, 1}, {0.5f, 0.5f});
    // The badge writes its line into this child, and Texts reads it back from there.
    badge.AddComponent<GUIKillBadge>().KillText = &TextChild(badge, "Text");
    feed = &Container("Feed", {300, 200}).gameObject().AddComponent<GUIKillBadgeManager>();
    feed->killBadge.SetName("Badge");
    rt.Step(1.0f / 60);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // A missing badge or label gives "?" instead of a crash, so a failed comparison still prints
    // the whole list.
    for (const auto& badge : feed->badgeList) out.push_back(badge && badge->KillText ? badge->KillText->text : "?");
    return out;
  }
  std::vector<float> Tops() const {
    std::vector<float> out;
    // The top edge on screen is compared rather than a local offset, so anchors and pivot are part
    // of what is checked.
    for (const auto& badge : feed->badgeList) out.push_back(badge->GetComponent<engine::RectTransform>()->ScreenRect().y);
    return out;
  }
  GUIKillBadgeManager* feed = nullptr;
};

TEST_F(KillFeed, KillTextNamesKillerKindAndVictim) {
  feed->PushKillText("Ann", "Bo", "Kill");
  feed->PushText("Sun rises");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Ann <color='#FF9900'>Kill</color> Bo", "Sun rises"}));
}

TEST_F(KillFeed, ThreeBadgesStackOldestFirstAndEachGoesFiveSecondsAfterItsPush) {
  for (const char* victim : {"A", "B", "C"}) {
    feed->PushKillText("Ann", victim, "Kill");
    // After the loop the badges are 3, 2 and 1 seconds old, which is where the times below start
    // from.
    Step(1);
  }
  // Pushed at 0, 1 and 2 s (from now: -3, -2, -1): stacked from the top of the feed.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Ann <color='#FF9900'>Kill</color> A",
                                                "Ann <color='#FF9900'>Kill</color> B",
                                                "Ann <color='#FF9900'>Kill</color> C"}));
  // Each badge is 24 high, so the tops are 0, 24 and 48.
  EXPECT_EQ(Tops(), (std::vector<float>{0, 24, 48}));
  struct Moment {
    float after;  // seconds from now
    size_t left;
    std::vector<float> tops;
  };
  // At 1.9 s the oldest badge is 4.9 s old and stays; at 2.2 s it is 5.2 s old and gone, while the
  // second is only 4.2 s old. The other two follow at 3.2 and 4.2 s.
  const Moment moments[] = {{1.9f, 3, {0, 24, 48}}, {2.2f, 2, {0, 24}}, {3.2f, 1, {0}}, {4.2f, 0, {}}};
  float now = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.after);
    // Moments are counted from one fixed point, so only the difference is stepped. The extra frame
    // at the end of each round is added to now for the same reason.
    Step(m.after - now);
    now = m.after;
    ASSERT_EQ(feed->badgeList.size(), m.left);
    EXPECT_EQ(Tops(), m.tops) << "the ones behind move up at once";
    // The list shrinks as soon as a badge expires, but its object is counted as gone only after
    // one more frame.
    rt.Step(1.0f / 60);
    EXPECT_EQ(feed->transform().children().size(), m.left) << "a gone badge is destroyed";
    now += 1.0f / 60;
  }
}

TEST_F(KillFeed, WithoutATemplateNothingIsShown) {
  feed->killBadge.SetName("");
  feed->PushKillText("Ann", "Bo", "Kill");
  EXPECT_TRUE(feed->badgeList.empty());
  EXPECT_TRUE(rt.log().Contains("kill feed without a badge template"));
}

class ScoreBoard : public test::ScreenWorld {
 protected:
  void SetUp() override {
    engine::GameObject& player = rt.CreateTemplate("PlayerRow");
    // Rows are 30 high and team rows 44. The positions expected in the tests are sums of these two
    // numbers.
    Rect(player, {400, 30});
    auto& bar = player.AddComponent<borvek::GUIScoreBar>();
    bar.Name = &TextChild(player, "Name");
    bar.Kills = &TextChild(player, "Kills");
    bar.Deads = &TextChild(player, "Deads");
    engine::GameObject& team = rt.CreateTemplate("TeamRow");
    Rect(team, {400, 44});
    team.AddComponent<borvek::GUITeamBar>().TeamName = &TextChild(team, "TeamName");

    engine::GameObject& sync = rt.CreateObject("Sync");
    table = &sync.AddComponent<borvek::PlayersManager>();
    sync.AddComponent<borvek::NetworkSyncObject>();
    // The canvas starts with no height, so the height found after showing comes from the board
    // itself.
    rows = &Container("Rows", {400, 0});
    engine::GameObject& holder = rt.CreateObject("Board");
    // The holder is switched off before the board is added, so the board is not shown until its
    // canvas and template names are set and a test calls Show.
    holder.SetActive(false);
    board = &holder.AddComponent<borvek::GUIScoreBarLoader>();
    board->Canvas = rows;
    board->GUIScorePrefab.SetName("PlayerRow");
    board->GUITeamPrefab.SetName("TeamRow");
    rt.Step(1.0f / 60);
  }
  struct Row {
    std::string text;  // the team name, or "name kills deaths"
    float top;
    // The defaulted comparison lets whole vectors of rows be compared at once, with tops matched
    // exactly.
    friend bool operator==(const Row&, const Row&) = default;
  };
  std::vector<Row> Rows() const {
    std::vector<Row> out;
    for (engine::Transform* child : rows->transform().children()) {
      engine::GameObject& o = child->gameObject();
      const float top = o.GetComponent<engine::RectTransform>()->ScreenRect().y;
      // Team rows and player rows share one parent, and the component on each tells them apart.
      // Rows come out in child order, so the order is checked along with the places.
      if (auto* t = o.GetComponent<borvek::GUITeamBar>()) out.push_back({t->TeamName->text, top});
      if (auto* p = o.GetComponent<borvek::GUIScoreBar>())
        out.push_back({p->Name->text + " " + p->Kills->text + " " + p->Deads->text, top});
    }
    return out;
  }
  void Show() {
    // Switching off first makes each call a real change to active, even if the board is already
    // showing; setting it active twice would not show it anew.
    board->gameObject().SetActive(false);
    board->gameObject().SetActive(true);
    rt.Step(1.0f / 60);
  }
  borvek::PlayersManager* table = nullptr;
  engine::RectTransform* rows = nullptr;
  borvek::GUIScoreBarLoader* board = nullptr;
};

TEST_F(ScoreBoard, TeamsInOrderEachRowBelowTheHeightsAboveIt) {
  table->TeamsList = {"", "Red", "Blue"};
  // The fields are key, score, team, deaths and name, so the first entry is expected as "Ann 3 1".
  table->PlayerList = {{"1", 3, "Red", 1, "Ann"},  {"2", 0, "", 2, "Solo"}, {"3", 1, "Blue", 0, "Bo"},
                       {"4", 5, "Green", 0, "Cy"}, {"5", 2, "Red", 4, "Di"}};
  Show();
  // "" has no team row but lists its players; "Green" is not a listed team: Cy is left out.
  const std::vector<Row> expected = {
      {"Solo 0 2", 0}, {"Red", 30}, {"Ann 3 1", 74}, {"Di 2 4", 104}, {"Blue", 134}, {"Bo 1 0", 178}};
  EXPECT_EQ(Rows(), expected);
  // The last row starts at 178 and is 30 high, which gives 208.
  EXPECT_FLOAT_EQ(rows->size().y, 208) << "the canvas holds every row";
}

TEST_F(ScoreBoard, ASnapshotTakenWhenShownAndKeptWithoutATable) {
  table->TeamsList = {""};
  table->PlayerList = {{"1", 1, "", 0, "Ann"}};
  Show();
  // The table changes while the board stays open, so the old score must still be on the row after
  // the next frame.
  table->PlayerList[0].Score = 7;
  rt.Step(1.0f / 60);
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Ann 1 0", 0}})) << "rows keep their copy until shown again";
  Show();
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Ann 7 0", 0}}));
  rt.Destroy(table->gameObject());
  // The destroyed table needs a frame to go away before the board is shown again.
  rt.Step(1.0f / 60);
  Show();
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Ann 7 0", 0}})) << "without the table the board stays as it was";
}

}  // namespace
