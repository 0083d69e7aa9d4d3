// The main road: a match maker, a host and two clients as separate programs, played through by
// input scripts, stopped and started again, every step checked from outside the processes.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <thread>

#include "engine/net/lobby/lobby_client.h"
#include "tests/e2e/road_fixture.h"

namespace road {
namespace {

// Steps still to be played, and what each waits for. Switching a step on is deleting its line
// here, once the clients' scripts give it its input.
const std::map<std::string, std::string> kNotLanded = {};

// A verbose copy's line for each wall placed in the world (Anna builds a floor, then a wall on it).
constexpr const char* kPlacedLine = "Placed WoodenWallPlaced";
// A verbose host's line for each backpack a dead player leaves.
constexpr const char* kBackpackLine = "Left a backpack of ";
// The storage box by the spawn: its contents' key in the host's store, and the catalogue ids of
// what goes in and out (the wood Anna builds with, the axe she leaves).
constexpr const char* kBoxKey = "5B0C0-1";
constexpr const char* kWood = "BK0";
constexpr const char* kAxe = "BK8";
// Anna takes the box's six pieces of wood and crafts a wall from four.
constexpr int kWoodLeft = 2;
// The host's placed-object keys of the world.
constexpr const char* kPlacedKeys = "zombielandOBJ";
// Logged by a player's own copy when its character comes back after a death.
constexpr const char* kRespawnLine = "respawned";

constexpr Seconds kJoin(40);
// A character that comes back stands where its save put it, give or take a push from a player
// who spawns beside it; the spawn points are metres away from where the scripts walk to.
constexpr float kBackWhereSaved = 1.0f;
constexpr Seconds kSaveBeat(15);  // a save every 5 s, with room for a slow sanitizer build

enum class HostKind { Headless, WindowWithPlayer };

void PrintTo(HostKind kind, std::ostream* out) { *out << (kind == HostKind::Headless ? "headless" : "window"); }

class Road : public RoadFixture, public ::testing::WithParamInterface<HostKind> {
 protected:
  bool Landed(const std::string& step) {
    auto it = kNotLanded.find(step);
    if (it == kNotLanded.end()) return true;
    SkipStep(step, it->second);
    return false;
  }

  // The last save line of `name` before any later one: the character's state as the host keeps it.
  std::optional<SaveLine> LastSave(GameProcess& host, const std::string& name) {
    std::vector<SaveLine> saves = SaveLines(host.LogLines(), name);
    if (saves.empty()) return std::nullopt;
    return saves.back();
  }

  // Waits until two saves of `name` in a row after the host's line `fromLine` are at one place:
  // the character stands still.
  std::optional<SaveLine> WaitUntilStill(GameProcess& host, const std::string& name, Seconds limit,
                                         size_t fromLine) {
    std::optional<SaveLine> still;
    host.WaitFor(
        [&](const std::vector<std::string>& lines) {
          std::vector<SaveLine> saves = SaveLines(lines, name);
          for (size_t i = 1; i < saves.size(); ++i)
            if (saves[i - 1].line >= fromLine && Distance(saves[i].position, saves[i - 1].position) < 0.05f)
              still = saves[i];
          return still.has_value() && still->line == saves.back().line;
        },
        limit);
    return still;
  }

  // The match maker lists one match, and joining it answers the host's own port.
  void ExpectListed() {
    engine::LobbyClient lobby(lobbyUrl_);
    std::vector<engine::MatchInfoSnapshot> matches;
    lobby.ListMatches(0, 50, "", [&](bool ok, const std::string&, const auto& list) {
      if (ok) matches = list;
    });
    Settle(lobby);
    ASSERT_EQ(matches.size(), 1u) << "the match maker does not list the host's match alone";
    int port = 0;
    lobby.JoinMatch(matches[0].networkId, "", [&](bool ok, const std::string&, const engine::MatchInfo& match) {
      if (ok) port = match.port;
    });
    Settle(lobby);
    EXPECT_EQ(port, hostPort_) << "joining through the match maker does not lead to the host";
  }
  static void Settle(engine::LobbyClient& lobby) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lobby.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
      lobby.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(lobby.pending(), 0) << "the match maker did not answer";
  }

  void Join(GameProcess& host, const std::vector<std::string>& players);
  void Walk(GameProcess& host, const std::vector<std::string>& walkers);
  void Eat(GameProcess& host);
  void BuildWall(GameProcess& host, GameProcess& builder, GameProcess& other);
  void Shoot(GameProcess& host, GameProcess& victim);
  void StorageBox(GameProcess& host, const std::string& giver, const std::string& taker);

  // The host's log line from which the saves show everyone settled (after a death and respawn).
  size_t settledFrom_ = 0;
};

void Road::Join(GameProcess& host, const std::vector<std::string>& players) {
  Step("1 join");
  ASSERT_TRUE(WaitForTable(host, players, kJoin, true))
      << "the host's player table never listed exactly " << ::testing::PrintToString(players);
}

void Road::Walk(GameProcess& host, const std::vector<std::string>& walkers) {
  Step("2 walk");
  for (const std::string& name : walkers) {
    SCOPED_TRACE(name);
    std::optional<SaveLine> first = WaitForSave(host, name, kSaveBeat + kJoin);
    ASSERT_TRUE(first) << "the host never saved " << name;
    bool moved = host.WaitFor(
        [&](const std::vector<std::string>& lines) {
          for (const SaveLine& s : SaveLines(lines, name))
            if (Distance(s.position, first->position) > 0.5f) return true;
          return false;
        },
        kSaveBeat + Seconds(10));
    EXPECT_TRUE(moved) << name << "'s position on the host stayed at " << first->position.x << ","
                       << first->position.y << "," << first->position.z << " while the script walked";
    // The host's store holds what it said it saved.
    std::optional<StoredSave> stored = OneSaveOf(HostStore(Folder("host")), name);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->whole()) << Describe(*stored);
    EXPECT_EQ(stored->level, "zombieland");
    bool logged = false;
    for (const SaveLine& s : SaveLines(host.LogLines(), name))
      logged |= stored->position && Distance(s.position, *stored->position) < 0.001f;
    EXPECT_TRUE(logged) << "the host's store holds none of the saves it logged for " << name << ": "
                        << Describe(*stored);
  }
}

void Road::Eat(GameProcess& host) {
  Step("3 eat");
  // Anna eats before the other steps' checks run: any save of hers above the one before shows
  // it (she never dies, so no revival refills her).
  const bool rose = host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        std::vector<SaveLine> saves = SaveLines(lines, "Anna");
        for (size_t i = 1; i < saves.size(); ++i)
          if (saves[i].food > saves[i - 1].food || saves[i].water > saves[i - 1].water) return true;
        return false;
      },
      kSaveBeat + Seconds(15));
  EXPECT_TRUE(rose) << "neither food nor water rose on the host's copy of Anna after she picked up the apple and ate it";
}

void Road::BuildWall(GameProcess& host, GameProcess& builder, GameProcess& other) {
  Step("4 build a wall");
  // Crafted on Anna's own device from the wood she took out of the box; her inventory on the
  // host pays for it.
  EXPECT_TRUE(builder.WaitForLine("craft complete", Seconds(30))) << "Anna never crafted the wall";
  HostStore anna(Folder("host"));
  const bool paid = host.WaitFor(
      [&](const std::vector<std::string>&) {
        std::vector<StoredSave> saves = anna.SavesOf("Anna");
        return saves.size() == 1 && CountOf(saves[0].items, kWood) == kWoodLeft;
      },
      kSaveBeat);
  if (!paid) {
    std::vector<StoredSave> saves = anna.SavesOf("Anna");
    ADD_FAILURE() << "the host's save of Anna does not hold the " << kWoodLeft << " wood the wall leaves her: "
                  << (saves.size() == 1 ? saves[0].items : std::to_string(saves.size()) + " saves of her");
  }
  EXPECT_TRUE(host.WaitForLine(kPlacedLine, Seconds(30))) << "the host never logged a placed wall";
  EXPECT_TRUE(other.WaitForLine(kPlacedLine, Seconds(10))) << "the other client never saw the placed wall";
  HostStore store(Folder("host"));
  const bool saved = host.WaitFor(
      [&](const std::vector<std::string>&) {
        return store.Get(std::string(kPlacedKeys) + "ID").value_or("").find(',') != std::string::npos;
      },
      Seconds(20));
  EXPECT_TRUE(saved) << "the host's store holds no placed object under " << kPlacedKeys << "ID";
}

void Road::Shoot(GameProcess& host, GameProcess& victim) {
  Step("5 shoot");
  // Anna's first two shots come a save or more before the rest, which kill.
  std::optional<SaveLine> before = WaitForSave(host, "Boris", kSaveBeat);
  ASSERT_TRUE(before);
  const bool hurt = host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        for (const SaveLine& s : SaveLines(lines, "Boris"))
          if (s.line > before->line && s.health < before->health) return true;
        return false;
      },
      Seconds(30));
  EXPECT_TRUE(hurt) << "Boris's health did not fall on the host's copy";
  const bool counted = host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        std::optional<std::vector<TableRow>> table = LastPlayerTable(lines);
        if (!table) return false;
        int kills = 0, deaths = 0;
        for (const TableRow& r : *table) {
          if (r.name == "Anna") kills = r.score;
          if (r.name == "Boris") deaths = r.deaths;
        }
        return kills >= 1 && deaths >= 1;
      },
      Seconds(30));
  EXPECT_TRUE(counted) << "the player table never counted Anna's kill and Boris's death";
  size_t backpack = 0;
  EXPECT_TRUE(host.WaitForLine(std::string(kBackpackLine) + "Boris", Seconds(10), 0, &backpack))
      << "no backpack was left where Boris died";
  // The death emptied Boris's save: the restart waits for the saves of the revived character.
  settledFrom_ = std::max(settledFrom_, backpack);
  EXPECT_TRUE(victim.WaitForLine(kRespawnLine, Seconds(30))) << "Boris never respawned";
}

void Road::StorageBox(GameProcess& host, const std::string& giver, const std::string& taker) {
  Step("6 storage box");
  // What a verbose host says each box holds, in order: the axe goes in, then out again.
  const std::string boxLine = std::string("Box ") + kBoxKey + " holds ";
  auto axesInBox = [&](const std::vector<std::string>& lines) {
    std::vector<int> counts;
    for (const std::string& line : lines)
      if (size_t at = line.find(boxLine); at != std::string::npos)
        counts.push_back(CountOf(line.substr(at + boxLine.size()), kAxe));
    return counts;
  };
  const bool inAndOut = host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        std::vector<int> counts = axesInBox(lines);
        auto in = std::find(counts.begin(), counts.end(), 1);
        return in != counts.end() && std::find(in, counts.end(), 0) != counts.end();
      },
      Seconds(20));
  EXPECT_TRUE(inAndOut) << "the box by the spawn never held " << giver << "'s axe and then gave it up: "
                        << ::testing::PrintToString(axesInBox(host.LogLines()));
  // The host's store: the box as the last change left it, and the giver's save.
  HostStore store(Folder("host"));
  const bool stored = host.WaitFor(
      [&](const std::vector<std::string>&) {
        const std::string box = store.Get(kBoxKey).value_or("");
        std::vector<StoredSave> g = store.SavesOf(giver);
        return CountOf(box, kAxe) == 0 && CountOf(box, kWood) == 0 && g.size() == 1 && CountOf(g[0].items, kAxe) == 0;
      },
      kSaveBeat);
  EXPECT_TRUE(stored) << "the host's store does not show the axe gone from " << giver << " and out of the box: box '"
                      << store.Get(kBoxKey).value_or("(none)") << "'";
  // The taker died since (step 5): what he carried, his own axe and the box's, lies in his backpack.
  size_t dropped = 0;
  ASSERT_TRUE(host.WaitForLine(std::string(kBackpackLine) + taker, Seconds(5), 0, &dropped));
  const std::string line = host.LogLines()[dropped];
  const size_t holding = line.find(" holding ");
  EXPECT_EQ(holding == std::string::npos ? -1 : CountOf(line.substr(holding + 9), kAxe), 2)
      << taker << " did not carry the box's axe beside his own: " << line;
}

TEST_P(Road, PlaysThroughAndComesBackAfterARestart) {
  const bool window = GetParam() == HostKind::WindowWithPlayer;
  if (window) {
    std::string why;
    if (!StartDisplay(why)) {
      std::printf("[road] the host with a local player is skipped: no X server starts here (%s)\n", why.c_str());
      GTEST_SKIP() << "no X server starts here: " << why;
    }
  }
  Step("0 start the match maker and the host");
  GameProcess& lobby = StartLobby();
  ASSERT_FALSE(lobbyUrl_.empty());
  HostSetup setup;
  setup.window = window;
  if (window) {
    setup.name = "Hana";
    setup.script = "hana_road.json";
    setup.spawn = 2;  // out of Anna's line of fire
  }
  GameProcess* host = &StartHost(setup);
  ASSERT_TRUE(host->WaitForLine("Create match succeeded", Seconds(10))) << "the host never listed its match";
  ExpectListed();

  std::vector<std::string> players = {"Anna", "Boris"};
  if (window) players.push_back("Hana");
  // Boris clicks his way through the menus to the match list while Anna, joined by address at
  // once, eats and builds; her script turns to him only after his has brought him in. The
  // scripts aim from the first spawn point at the second.
  Step("1b join through the match list");
  GameProcess* boris = &StartMenuClient("Boris", "boris_road.json", {"--spawn", "1"});
  GameProcess* anna = &StartClient("Anna", "anna_road.json", hostPort_, {"--spawn", "0"});
  ASSERT_TRUE(WaitForTable(*host, {"Boris"}, kJoin)) << "Boris never joined through the menus' match list";

  Join(*host, players);
  if (HasFatalFailure()) return;
  Walk(*host, players);
  if (HasFatalFailure()) return;
  if (Landed("3 eat")) Eat(*host);
  if (Landed("4 build a wall")) BuildWall(*host, *anna, *boris);
  if (Landed("5 shoot")) Shoot(*host, *boris);
  if (Landed("6 storage box")) StorageBox(*host, "Anna", "Boris");
  if (HasFatalFailure()) return;

  Step("7 restart");
  HostStore store(Folder("host"));
  for (const std::string& name : players) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WaitUntilStill(*host, name, kSaveBeat * 3, settledFrom_))
        << name << " never stood still in two saves in a row";
  }
  std::optional<std::string> placedBefore = store.Get(std::string(kPlacedKeys) + "ID");
  const std::optional<std::string> boxBefore = store.Get(kBoxKey);
  StopCleanly(*host);
  EXPECT_TRUE(host->Log().find("Server stopped") != std::string::npos) << "the host did not stop its server";
  EXPECT_TRUE(lobby.WaitForLine("closed by its host", Seconds(5))) << "the stopped host's match is still listed";
  StopCleanly(*anna);
  StopCleanly(*boris);
  // What the stopped host keeps: each player's last save, as its last save line said.
  std::map<std::string, StoredSave> kept;
  for (const std::string& name : players) {
    SCOPED_TRACE(name);
    std::optional<StoredSave> save = OneSaveOf(store, name);
    ASSERT_TRUE(save);
    ASSERT_TRUE(save->whole()) << Describe(*save);
    std::optional<SaveLine> last = LastSave(*host, name);
    ASSERT_TRUE(last && save->position);
    EXPECT_LT(Distance(last->position, *save->position), 0.001f)
        << "the stopped host's store does not hold its last save of " << name << ": " << Describe(*save);
    kept[name] = *save;
  }

  host = &StartHost(setup);
  anna = &StartClient("Anna", "", hostPort_);
  // Boris's character was made in the menus: he plays it again from there.
  boris = &StartMenuClient("Boris", "boris_back.json");
  ASSERT_TRUE(WaitForTable(*host, players, kJoin, true)) << "the players did not all rejoin the restarted host";
  for (const std::string& name : players) {
    SCOPED_TRACE(name);
    const StoredSave& was = kept[name];
    std::optional<SaveLine> back = WaitForSave(*host, name, kSaveBeat + kJoin);
    ASSERT_TRUE(back) << "the restarted host never saved " << name;
    ASSERT_TRUE(was.position);
    EXPECT_LT(Distance(back->position, *was.position), kBackWhereSaved)
        << name << " came back at " << back->position.x << "," << back->position.y << "," << back->position.z
        << " instead of where the save put it: " << was.positionText;
    EXPECT_EQ(back->health, was.health) << name << "'s health";
    // Never refilled by a restart; hunger and thirst go on for the seconds until the next save.
    EXPECT_LE(back->food, was.food) << name << "'s food";
    EXPECT_GE(back->food, was.food - 3) << name << "'s food";
    EXPECT_LE(back->water, was.water) << name << "'s water";
    EXPECT_GE(back->water, was.water - 3) << name << "'s water";
    std::optional<StoredSave> now = OneSaveOf(store, name);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->whole()) << Describe(*now);
    EXPECT_EQ(now->items, was.items) << name << "'s inventory";
    EXPECT_EQ(now->equipment, was.equipment) << name << "'s equipment";
  }
  if (Landed("7b box after the restart")) {
    Step("7b box after the restart");
    ASSERT_TRUE(boxBefore) << "the host kept no contents for the box " << kBoxKey;
    EXPECT_TRUE(host->WaitForLine(std::string("Box ") + kBoxKey + " holds " + *boxBefore + " as it was stored",
                                  Seconds(10)))
        << "the restarted host's box does not hold what it held: " << *boxBefore;
    EXPECT_EQ(store.Get(kBoxKey), boxBefore) << "the box's stored contents changed over the restart";
  }
  if (Landed("7c wall after the restart")) {
    Step("7c wall after the restart");
    EXPECT_TRUE(host->WaitForLine(kPlacedLine, Seconds(20))) << "the restarted host did not place the wall back";
    EXPECT_EQ(store.Get(std::string(kPlacedKeys) + "ID"), placedBefore) << "the placed objects changed";
  }
  Step("done");
  std::printf("[road] wall time %.1f s (goal: under 60 s)\n", Elapsed());
}

INSTANTIATE_TEST_SUITE_P(Hosts, Road, ::testing::Values(HostKind::Headless, HostKind::WindowWithPlayer),
                         [](const auto& info) {
                           return info.param == HostKind::Headless ? "Headless" : "WindowWithLocalPlayer";
                         });

}  // namespace
}  // namespace road
