// Kills and deaths of a match over real sockets: counted by the server into the player table
// that every copy reads, and kill badges named from each device's own table.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/input/input_system.h"
#include "game/core/score_manager.h"
#include "game/ui/gui_kill_badge_manager.h"
#include "game/ui/gui_score_bar.h"

using borvek::BorvekGameType;
using borvek::PlayerData;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// The lambda yields a raw pointer, null while the peer has no network object, and the reference is
// taken from it at once. Call this only after SetUp has seen the peer in play.
borvek::ScoreManager& Score(Peer& p) {
  return *p.With([] {
    borvek::NetworkSyncObject* sync = borvek::Borvek::NetworkObject();
    return sync ? sync->scoreManager.get() : nullptr;
  });
}

// The texts of the world's kill feed on that copy, oldest first.
std::vector<std::string> Badges(Peer& p) {
  std::vector<std::string> texts;
  // The search runs inside the peer's With, as the lookups in Score do, so it finds this device's
  // feed and not that of another peer in the same process.
  auto* feed = p.With([&] { return p.rt.FindObjectOfType<borvek::GUIKillBadgeManager>(); });
  // A copy without a feed looks the same as a feed without badges: both give an empty list.
  if (!feed) return texts;
  // Badges without a text object are skipped, so the size of the result counts the readable
  // badges, in list order with the newest last.
  for (const auto& badge : feed->badgeList)
    if (badge && badge->KillText) texts.push_back(badge->KillText->text);
  return texts;
}

// Without a table the caller gets a value-initialised row instead of a null access, which lets
// waiting loops ask before the table has arrived. A positive count, as in the first test, is
// therefore better proof than a zero.
PlayerData Row(Peer& p, const std::string& id) {
  borvek::PlayersManager* table = p.table();
  return table ? table->GetPlayerData(id) : PlayerData{};
}

// Three peers share one process: a host that serves and two clients joined through its port. Tests
// start once all three are in play and each copy of the table holds three rows, so identifiers and
// rows can be read without further waiting.
class ScoreMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    // Only the host is stepped here. It must be in play before the clients ask it for its
    // listening port.
    ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    ann.Join(host.net().listeningPort(), "Ann");
    bo.Join(host.net().listeningPort(), "Bo");
    ASSERT_TRUE(StepUntil(
        all(),
        [&] {
          if (!ann.playing() || !bo.playing()) return false;
          // Each copy fills at its own pace, so the wait looks at all three tables and not just
          // the host's.
          for (Peer* p : all())
            if (!p->table() || p->table()->PlayerList.size() != 3) return false;
          return true;
        },
        10));
    // Identifiers are known only at run time, after playing() has become non-null, so tests take
    // them from here instead of writing them as literals.
    hostId = host.playing()->ID;
    annId = ann.playing()->ID;
    boId = bo.playing()->ID;
  }
  std::vector<Peer*> all() { return {&host, &ann, &bo}; }
  const char* NameOf(const Peer* p) const { return p == &host ? "host" : p == &ann ? "ann" : "bo"; }
  // Stops at the first copy that fails. Used as a StepUntil condition it is evaluated again as the
  // peers step, until the slowest copy agrees.
  bool EveryCopy(const std::function<bool(Peer&)>& check) {
    for (Peer* p : all())
      if (!check(*p)) return false;
    return true;
  }

  Peer host{"host"}, ann{"ann"}, bo{"bo"};
  std::string hostId, annId, boId;
};

TEST_F(ScoreMatch, KillsAndDeathsCountedOnTheServerReachEveryCopy) {
  // As the death of Bo by Ann counts it on the server: a death for Bo, a kill for Ann.
  host.With([&] {
    // The amount comes first and the player second. The two calls touch different rows and
    // different columns.
    Score(host).AddDead(1, boId);
    Score(host).AddScore(1, annId);
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] {
    return EveryCopy([&](Peer& p) { return Row(p, annId).Score == 1 && Row(p, boId).Dead == 1; });
  }));
  host.With([&] {
    // A second kill on top of the first: 1 + 1 = 2 shows that the amount is added and does not
    // replace the count.
    Score(host).AddScore(1, annId);
    return 0;
  });
  ASSERT_TRUE(StepUntil(all(), [&] { return EveryCopy([&](Peer& p) { return Row(p, annId).Score == 2; }); }));
  for (Peer* p : all()) {
    SCOPED_TRACE(p == &host ? "host" : p == &ann ? "ann" : "bo");
    // Whole rows are compared, so a count that lands in a wrong column, or a lost name, fails too.
    // The host's row must have stayed at zero throughout.
    EXPECT_EQ(Row(*p, annId), (PlayerData{annId, 2, "", 0, "Ann"}));
    EXPECT_EQ(Row(*p, boId), (PlayerData{boId, 0, "", 1, "Bo"}));
    EXPECT_EQ(Row(*p, hostId), (PlayerData{hostId, 0, "", 0, "Host"}));
  }
}

TEST_F(ScoreMatch, ClientCopiesAndUnknownIdentifiersCountNothing) {
  // A copy of the table in its text form. Comparing the whole string later catches a change to any
  // row, not just to the two named below.
  const std::string before = host.table()->PlayersData;
  // Every copy runs the death step; only the server's counts.
  for (Peer* client : {&ann, &bo})
    client->With([&] {
      Score(*client).AddScore(5, annId);
      Score(*client).AddDead(3, boId);
      return 0;
    });
  // A kill by something without a row (an AI, a fall) changes no score.
  host.With([&] {
    Score(host).AddScore(1, "");
    Score(host).AddScore(1, "4242");
    return 0;
  });
  // The server's own table is checked before any step; the half second that follows gives a wrong
  // change time to travel to the clients.
  EXPECT_EQ(host.table()->PlayersData, before);
  StepFor(all(), 0.5f);
  for (Peer* p : all()) {
    SCOPED_TRACE(p == &host ? "host" : p == &ann ? "ann" : "bo");
    EXPECT_EQ(p->table()->PlayersData, before);
    EXPECT_EQ(Row(*p, annId).Score, 0);
    EXPECT_EQ(Row(*p, boId).Dead, 0);
  }
}

// Killer and victim are player identifiers; badge is the full text expected in the feed once they
// are turned into names.
struct KillTextCase {
  const char* what;
  std::string killer;
  std::string victim;
  std::string kind;
  std::string badge;
};

TEST_F(ScoreMatch, KillTextsNameThePlayersFromEachDevicesTable) {
  // Built inside the test because the identifiers exist only after SetUp. An identifier without a
  // row becomes N/A. In the last case the angle brackets are dropped from the kind, so
  // <color=red>Kill</color> becomes color=redKill/color before the feed puts its own colour around
  // it.
  const KillTextCase cases[] = {
      {"player by player", annId, boId, "Kill", "Ann <color='#FF9900'>Kill</color> Bo"},
      {"fall: no killer", "", boId, "Kill", "N/A <color='#FF9900'>Kill</color> Bo"},
      {"by an AI", "0", hostId, "Kill", "N/A <color='#FF9900'>Kill</color> Host"},
      {"a kind with markup", boId, annId, "<color=red>Kill</color>",
       "Bo <color='#FF9900'>color=redKill/color</color> Ann"},
  };
  for (const KillTextCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (Peer* p : all()) {
      p->With([&] {
        // Called on each device in turn with identifiers only, so every name in the text must come
        // from that device's table.
        Score(*p).AddKillText(c.killer, c.victim, c.kind);
        return 0;
      });
      // Must hold before back() is used, which is undefined on an empty vector.
      ASSERT_FALSE(Badges(*p).empty());
      EXPECT_EQ(Badges(*p).back(), c.badge) << "on " << NameOf(p);
    }
  }
  // No frame is stepped in the loop, so no badge ages out and each feed ends with one badge per
  // case, four in all.
  for (Peer* p : all()) EXPECT_EQ(Badges(*p).size(), std::size(cases));
}

TEST_F(ScoreMatch, AKillOnTheHostShowsBothNamesOnEveryCopy) {
  // The host's own copy of Ann's character, found by user name; the damage has to be dealt on this
  // copy.
  borvek::CharacterSystem* annOnHost = nullptr;
  for (borvek::CharacterSystem* c : host.characters())
    if (c->UserName == "Ann") annOnHost = c;
  ASSERT_NE(annOnHost, nullptr);
  host.With([&] {
    // Far more damage than one life needs, so a single call kills. The third argument names the
    // host as the killer.
    annOnHost->ApplyDamage(10000, {0, 0, 1}, hostId, "");
    return 0;
  });
  const std::string badge = "Host <color='#FF9900'>Kill</color> Ann";
  const bool shown = StepUntil(all(), [&] { return EveryCopy([&](Peer& p) { return !Badges(p).empty(); }); });
  ASSERT_TRUE(shown);
  // The exact list is compared, so a death shown twice on one copy fails as well as a wrong name.
  for (Peer* p : all()) EXPECT_EQ(Badges(*p), std::vector<std::string>{badge}) << "on " << NameOf(p);
  // The badge leaves every feed after its life time.
  StepFor(all(), 5.2f);
  for (Peer* p : all()) EXPECT_TRUE(Badges(*p).empty());
}

TEST_F(ScoreMatch, TabShowsAndHidesTheScoreBoard) {
  // Installed on Ann's runtime alone, which is why Bo's flag can be expected to stay off at the
  // end.
  engine::InputSystem& input = engine::InputSystem::Install(ann.rt);
  ASSERT_FALSE(Score(ann).Toggle);
  for (bool shown : {true, false}) {
    input.PressKey(engine::Key::Tab);
    StepFor({&ann}, 0.05f);
    // The key goes up, with a step after it, before the next round, so that round's press is a new
    // one and flips the flag back.
    input.ReleaseKey(engine::Key::Tab);
    StepFor({&ann}, 0.05f);
    EXPECT_EQ(Score(ann).Toggle, shown);
    // The world's board follows the flag, listing every player of this device's table.
    auto* board = ann.With([&] { return ann.rt.FindObjectOfType<borvek::GUIScoreBarLoader>(true); });
    ASSERT_NE(board, nullptr);
    // The second round looks at a hidden board, so the search above has to find inactive objects
    // too.
    EXPECT_EQ(board->gameObject().activeInHierarchy(), shown);
    if (shown) {
      std::vector<std::string> names;
      for (engine::Transform* row : board->Canvas->transform().children())
        if (auto* bar = row->gameObject().GetComponent<borvek::GUIScoreBar>()) names.push_back(bar->Name->text);
      // Rows stand in table order, which here is host first and then the clients. Children of the
      // canvas without a score bar are left out.
      EXPECT_EQ(names, (std::vector<std::string>{"Host", "Ann", "Bo"}));
    }
  }
  EXPECT_FALSE(Score(bo).Toggle) << "one device's board only";
}

}  // namespace
