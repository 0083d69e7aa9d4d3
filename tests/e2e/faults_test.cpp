// Faults on the road: processes killed without warning, and joins that cannot succeed.
#include <signal.h>

#include <cstdio>
#include <map>

#include "tests/e2e/road_fixture.h"

namespace road {
namespace {

constexpr Seconds kJoin(40);
// A character that comes back stands where its save put it, give or take a push from a player
// who spawns beside it; the spawn points are metres away from where the scripts walk to.
constexpr float kBackWhereSaved = 1.0f;
constexpr Seconds kSaveBeat(15);
// A client that cannot get in says so within the transport's connecting time-out (ENet gives
// up on an unanswered connect after about 30 s) and then stops at once.
constexpr Seconds kSaysSo(35);
constexpr Seconds kGiveUp(5);
// The host notices a vanished client when the transport's peer time-out runs out.
constexpr Seconds kPeerTimeout(45);

class Faults : public RoadFixture {
 protected:
  HostSetup LanHost() {
    HostSetup setup;
    setup.online = false;
    return setup;
  }
};

TEST_F(Faults, AClientKilledMidMatchLeavesTheTableAndAWholeSave) {
  Step("start a host and two walking clients");
  GameProcess& host = StartHost(LanHost());
  GameProcess& anna = StartClient("Anna", "walk_on.json", hostPort_);
  StartClient("Boris", "", hostPort_);
  ASSERT_TRUE(WaitForTable(host, {"Anna", "Boris"}, kJoin, true));
  std::optional<SaveLine> first = WaitForSave(host, "Anna", kSaveBeat + kJoin);
  ASSERT_TRUE(first);
  ASSERT_TRUE(WaitForSave(host, "Anna", kSaveBeat, first->line + 1)) << "Anna was saved only once";

  Step("SIGKILL one client mid-match");
  anna.Kill();
  ASSERT_TRUE(WaitForTable(host, {"Boris"}, kPeerTimeout, true)) << "Anna's row never left the host's table";
  EXPECT_TRUE(host.running()) << "the host stopped serving when a client vanished";

  Step("the killed client's last save is whole");
  const std::vector<SaveLine> saves = SaveLines(host.LogLines(), "Anna");
  ASSERT_FALSE(saves.empty());
  std::optional<StoredSave> stored = OneSaveOf(HostStore(Folder("host")), "Anna");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->whole()) << Describe(*stored);
  EXPECT_EQ(stored->level, "zombieland");
  ASSERT_TRUE(stored->position) << Describe(*stored);
  EXPECT_LT(Distance(*stored->position, saves.back().position), 0.001f)
      << "the store does not hold the last save the host wrote: " << Describe(*stored);
  EXPECT_EQ(stored->health, saves.back().health);

  Step("the host serves on: the killed player joins again");
  StartClient("Anna", "", hostPort_);
  EXPECT_TRUE(WaitForTable(host, {"Anna", "Boris"}, kJoin, true)) << "Anna could not join again";
}

TEST_F(Faults, AHostKilledMidSaveStartsAgainFromTheLastCompleteSave) {
  Step("start a host and two clients that never stand still");
  GameProcess& host = StartHost(LanHost());
  // Apart from the start, and walking away from the raiders' and boars' grounds: a player
  // killed there would leave an emptied save.
  GameProcess& anna = StartClient("Anna", "walk_on.json", hostPort_, {"--spawn", "0"});
  GameProcess& boris = StartClient("Boris", "walk_away.json", hostPort_, {"--spawn", "1"});
  ASSERT_TRUE(WaitForTable(host, {"Anna", "Boris"}, kJoin, true));
  std::optional<SaveLine> first = WaitForSave(host, "Anna", kSaveBeat + kJoin);
  ASSERT_TRUE(first);

  Step("SIGKILL the host as a save is written");
  // Anna's save line comes right after her commit; Boris's saves run on their own beat, so
  // with both walking the kill often lands inside one of the two transactions.
  ASSERT_TRUE(WaitForSave(host, "Anna", kSaveBeat, first->line + 1));
  host.Kill();
  anna.Kill();
  boris.Kill();

  Step("every save in the store is whole");
  HostStore store(Folder("host"));
  std::string error;
  EXPECT_EQ(store.IntegrityCheck(&error), "ok") << error;
  std::map<std::string, StoredSave> kept;
  for (const std::string name : {"Anna", "Boris"}) {
    SCOPED_TRACE(name);
    std::optional<StoredSave> save = OneSaveOf(store, name);
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->whole()) << Describe(*save);
    EXPECT_EQ(save->level, "zombieland") << Describe(*save);
    ASSERT_TRUE(save->position) << "half-written position: " << Describe(*save);
    EXPECT_GT(save->health, 0) << Describe(*save);
    kept[name] = *save;
  }

  Step("the host starts again on the same folder and loads the last complete saves");
  GameProcess& again = StartHost(LanHost());
  StartClient("Anna", "", hostPort_);
  StartClient("Boris", "", hostPort_);
  ASSERT_TRUE(WaitForTable(again, {"Anna", "Boris"}, kJoin, true));
  for (const std::string name : {"Anna", "Boris"}) {
    SCOPED_TRACE(name);
    std::optional<SaveLine> back = WaitForSave(again, name, kSaveBeat + kJoin);
    ASSERT_TRUE(back);
    EXPECT_LT(Distance(back->position, *kept[name].position), kBackWhereSaved)
        << name << " came back away from the last complete save: " << Describe(kept[name]);
  }
  for (const std::string& line : again.LogLines())
    EXPECT_EQ(line.find("settings store"), std::string::npos) << "the store was not opened cleanly: " << line;
}

struct RefusedJoin {
  const char* name;
  bool hostThere;
  const char* hostPassword;
  const char* clientPassword;
  const char* line;  // what the client says
};

void PrintTo(const RefusedJoin& c, std::ostream* out) { *out << c.name; }

class RefusedJoins : public RoadFixture, public ::testing::WithParamInterface<RefusedJoin> {};

TEST_P(RefusedJoins, EndWithALineAndAFailureCodeInsteadOfHanging) {
  const RefusedJoin& c = GetParam();
  Step(std::string("a client joins: ") + c.name);
  if (c.hostThere) {
    HostSetup setup;
    setup.online = false;
    setup.password = c.hostPassword;
    StartHost(setup);
  } else {
    hostPort_ = FreePort();
  }
  std::vector<std::string> extra;
  if (*c.clientPassword) extra = {"--password", c.clientPassword};
  GameProcess& client = StartClient("Anna", "", hostPort_, extra);
  EXPECT_TRUE(client.WaitForLine(c.line, kSaysSo)) << "the client never said \"" << c.line << "\"";
  Step(std::string("the client gives up: ") + c.name);
  ASSERT_TRUE(client.WaitForExit(kGiveUp)) << "the client still waits " << kGiveUp.count() << " s later";
  EXPECT_NE(client.exitCode(), 0) << "a join that failed ended as a success";
  EXPECT_LT(client.exitCode(), 128) << "the client did not end on its own";
}

INSTANTIATE_TEST_SUITE_P(Joins, RefusedJoins,
                         ::testing::Values(RefusedJoin{"NoHostThere", false, "", "", "Could not connect to 127.0.0.1"},
                                           RefusedJoin{"WrongPassword", true, "secret", "wrong", "Wrong password"},
                                           RefusedJoin{"NoPassword", true, "secret", "", "password"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace road
