// The game's side of match-making: LobbyClient against a live service on 127.0.0.1.
#include <latch>

#include "tests/engine/lobby/lobby_test_support.h"

namespace lobby_test {
namespace {

// Drives LobbyClient over HTTP against a service that the LobbyTest base starts in the same
// process. A call only queues a request and the answer comes later through a callback run by
// polling, so CreateWith, List and Join each issue one call, settle the client and return what the
// callback stored. The service reads a manual clock, which lets the expiry test jump in time
// without waiting. The LobbyClientDown tests use no service: they aim clients at a refusing port,
// a silent listener and malformed addresses.
struct Created {
  bool success = false;
  std::string info;
  engine::MatchInfo match;
};

// The called flag separates a callback that never ran from one that reported failure, as both
// leave success false.
struct Listed {
  bool called = false;
  bool success = false;
  std::string info;
  std::vector<engine::MatchInfoSnapshot> matches;
};

class LobbyClientTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The service must be up first, because MakeClient builds its address from the port the
    // service was given.
    LobbyTest::SetUp();
    client = MakeClient();
  }

  Created CreateWith(engine::LobbyClient& by, const std::string& name, const std::string& password = {},
                     bool advertise = true, int size = 8) {
    Created out;
    by.CreateMatch(name, size, advertise, password, "10.1.2.3", 7777,
                   [&](bool success, const std::string& info, const engine::MatchInfo& match) {
                     out = {success, info, match};
                   });
    Settle(by);
    return out;
  }

  Listed List(int page, int pageSize, const std::string& filter) {
    Listed out;
    client->ListMatches(page, pageSize, filter,
                        [&](bool success, const std::string& info, const std::vector<engine::MatchInfoSnapshot>& list) {
                          out = {true, success, info, list};
                        });
    Settle(*client);
    return out;
  }

  Created Join(std::uint64_t id, const std::string& password) {
    Created out;
    client->JoinMatch(id, password, [&](bool success, const std::string& info, const engine::MatchInfo& match) {
      out = {success, info, match};
    });
    Settle(*client);
    return out;
  }

  static std::vector<std::string> Names(const Listed& listed) {
    std::vector<std::string> names;
    for (const auto& m : listed.matches) names.push_back(m.name);
    return names;
  }

  std::unique_ptr<engine::LobbyClient> client;
};

TEST_F(LobbyClientTest, CreateAnswersWhereTheMatchIsAndRemembersIt) {
  Created created = CreateWith(*client, "Borvek North", "", true, 12);
  ASSERT_TRUE(created.success) << created.info;
  EXPECT_TRUE(created.info.empty());
  EXPECT_TRUE(created.match.valid());
  EXPECT_EQ(created.match.address, "10.1.2.3");
  EXPECT_EQ(created.match.port, 7777);
  EXPECT_EQ(created.match.domain, 0);
  // The client keeps the match it created; Heartbeat and DestroyMatch take no id and rely on this.
  EXPECT_EQ(client->createdMatch().networkId, created.match.networkId);

  Listed listed = List(0, 50, "");
  ASSERT_TRUE(listed.success);
  ASSERT_EQ(listed.matches.size(), 1u);
  const engine::MatchInfoSnapshot& row = listed.matches[0];
  EXPECT_EQ(row.networkId, created.match.networkId);
  EXPECT_EQ(row.name, "Borvek North");
  EXPECT_EQ(row.currentSize, 0);
  EXPECT_EQ(row.maxSize, 12);
  EXPECT_FALSE(row.isPrivate);
}

TEST_F(LobbyClientTest, RefusedCreateIsAFailureWithTheServiceReason) {
  Created created = CreateWith(*client, "", "", true, 8);
  EXPECT_FALSE(created.success);
  EXPECT_FALSE(created.match.valid());
  EXPECT_NE(created.info.find("400"), std::string::npos) << created.info;
  EXPECT_NE(created.info.find("name"), std::string::npos) << created.info;
  EXPECT_FALSE(client->createdMatch().valid());
}

TEST_F(LobbyClientTest, ListFiltersByNameIgnoringCaseAndPages) {
  auto host = MakeClient();
  for (const char* name : {"Forest Camp", "forest hut", "Desert", "Deep FOREST", "Лесной лагерь"}) {
    ASSERT_TRUE(CreateWith(*host, name).success);
  }
  // Contains the filter word too, so a listing that ignored advertise would show a fourth forest
  // match and a sixth overall.
  ASSERT_TRUE(CreateWith(*host, "Hidden forest", "", /*advertise=*/false).success);

  struct Case {
    const char* label;
    int page;
    int pageSize;
    const char* filter;
    std::vector<std::string> names;
  };
  // Names are compared in order. With filter forest and page size 2, three matches remain after
  // filtering: page 0 holds the first two, page 1 skips 2 and holds Deep FOREST, and page 2 skips
  // 4 and is empty, with success still true.
  const Case cases[] = {
      {"everything, in creation order", 0, 50, "", {"Forest Camp", "forest hut", "Desert", "Deep FOREST", "Лесной лагерь"}},
      {"filter ignores case", 0, 50, "FoReSt", {"Forest Camp", "forest hut", "Deep FOREST"}},
      {"filter in the middle", 0, 50, "ser", {"Desert"}},
      {"Cyrillic case folded", 0, 50, "ЛЕСНОЙ", {"Лесной лагерь"}},
      {"first page", 0, 2, "forest", {"Forest Camp", "forest hut"}},
      {"second page is the rest", 1, 2, "forest", {"Deep FOREST"}},
      {"past the end is empty", 2, 2, "forest", {}},
      {"no name matches", 0, 50, "castle", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Listed listed = List(c.page, c.pageSize, c.filter);
    ASSERT_TRUE(listed.called);
    EXPECT_TRUE(listed.success) << listed.info;
    EXPECT_EQ(Names(listed), c.names);
  }
}

TEST_F(LobbyClientTest, JoinChecksThePasswordOfPrivateMatches) {
  auto host = MakeClient();
  Created open = CreateWith(*host, "Open", "");
  Created locked = CreateWith(*host, "Locked", "correct horse");
  ASSERT_TRUE(open.success && locked.success);
  ASSERT_TRUE(List(0, 50, "locked").matches.at(0).isPrivate);

  struct Case {
    const char* label;
    std::uint64_t id;
    const char* password;
    bool joins;
    const char* reason;
  };
  // The wrong password differs from the right one only in its last letter, so comparing just the
  // length or a prefix would not be enough to pass.
  const Case cases[] = {
      {"open, no password", open.match.networkId, "", true, ""},
      {"open, any password", open.match.networkId, "whatever", true, ""},
      {"private, right password", locked.match.networkId, "correct horse", true, ""},
      {"private, wrong password", locked.match.networkId, "correct horsf", false, "403: wrong password"},
      {"private, empty password", locked.match.networkId, "", false, "403: password required"},
      {"unknown match", 424242, "", false, "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Created joined = Join(c.id, c.password);
    EXPECT_EQ(joined.success, c.joins) << joined.info;
    // Rows that join have an empty reason, and finding an empty string always succeeds, so this
    // check bites only on the failing rows.
    EXPECT_NE(joined.info.find(c.reason), std::string::npos) << joined.info;
    if (c.joins) {
      EXPECT_EQ(joined.match.networkId, c.id);
      EXPECT_EQ(joined.match.address, "10.1.2.3");
      EXPECT_EQ(joined.match.port, 7777);
    } else {
      EXPECT_FALSE(joined.match.valid());
    }
  }
}

TEST_F(LobbyClientTest, HeartbeatReportsPlayersAndDestroyRemovesTheMatch) {
  ASSERT_TRUE(CreateWith(*client, "Beating").success);
  bool beat = false;
  client->Heartbeat(5, [&](bool success, const std::string& info) { beat = success && info.empty(); });
  Settle(*client);
  EXPECT_TRUE(beat);
  EXPECT_EQ(List(0, 50, "").matches.at(0).currentSize, 5);

  bool destroyed = false;
  client->DestroyMatch([&](bool success, const std::string&) { destroyed = success; });
  // Checked before Settle: the client forgets its match as soon as the destroy is called, not when
  // the answer arrives.
  EXPECT_FALSE(client->createdMatch().valid());
  Settle(*client);
  EXPECT_TRUE(destroyed);
  Listed after = List(0, 50, "");
  EXPECT_TRUE(after.success);
  EXPECT_TRUE(after.matches.empty());
}

TEST_F(LobbyClientTest, ASettledDestroyReachesTheServiceBeforeTheClientGoes) {
  ASSERT_TRUE(CreateWith(*client, "Quitting").success);
  client->DestroyMatch();
  // The member Settle takes a limit and returns whether it finished in time; the free Settle used
  // elsewhere polls for up to 30 seconds and records a test failure itself.
  EXPECT_TRUE(client->Settle(std::chrono::seconds(5)));
  // baseUrl() is read and the new client built before the assignment destroys the old one.
  client = std::make_unique<engine::LobbyClient>(client->baseUrl());  // a quitting host's client goes
  EXPECT_TRUE(List(0, 50, "").matches.empty()) << "the match stayed listed after its host quit";
}

TEST_F(LobbyClientTest, HeartbeatAndDestroyWithoutACreatedMatchFail) {
  std::vector<std::pair<bool, std::string>> answers;
  auto record = [&](bool success, const std::string& info) { answers.emplace_back(success, info); };
  client->Heartbeat(1, record);
  client->DestroyMatch(record);
  Settle(*client);
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& [success, info] : answers) {
    EXPECT_FALSE(success);
    EXPECT_FALSE(info.empty());
  }
}

TEST_F(LobbyClientTest, AMatchThatStopsBeatingExpires) {
  ASSERT_TRUE(CreateWith(*client, "Alive").success);
  const std::uint64_t id = client->createdMatch().networkId;

  // Beats inside the expiry keep it listed well past one expiry time.
  for (int i = 0; i < 3; ++i) {
    // Three steps of 29 seconds against a 30 second expiry make 87 seconds in total, so the match
    // survives only if each beat restarts its time.
    clock.Advance(kExpiry - std::chrono::seconds(1));
    bool beat = false;
    client->Heartbeat(1, [&](bool success, const std::string&) { beat = success; });
    Settle(*client);
    ASSERT_TRUE(beat);
  }
  EXPECT_EQ(List(0, 50, "").matches.size(), 1u);

  // 31 seconds without a beat is one past the limit, so the match must be gone for lists, joins
  // and heartbeats alike.
  clock.Advance(kExpiry + std::chrono::seconds(1));
  EXPECT_TRUE(List(0, 50, "").matches.empty());
  EXPECT_FALSE(Join(id, "").success);
  std::string info;
  client->Heartbeat(1, [&](bool, const std::string& why) { info = why; });
  Settle(*client);
  EXPECT_NE(info.find("404"), std::string::npos) << info;
  // The 404 answer to the heartbeat makes the client drop its created match; nothing here called
  // DestroyMatch.
  EXPECT_FALSE(client->createdMatch().valid());
}

TEST_F(LobbyClientTest, AnswersArriveOnlyThroughPollInRequestOrder) {
  // Counted down once per answer. The 3 must equal the number of requests below, since a latch may
  // not be counted below zero.
  std::latch answered(3);
  engine::LobbyClientOptions options;
  options.answerReady = [&] { answered.count_down(); };
  client = std::make_unique<engine::LobbyClient>(Url(), options);
  std::vector<int> order;
  client->ListMatches(0, 10, "", [&](bool, const std::string&, const auto&) { order.push_back(1); });
  // No match was created, so this heartbeat has nothing to beat for, yet its answer must keep its
  // place between the two lists.
  client->Heartbeat(1, [&](bool, const std::string&) { order.push_back(2); });
  client->ListMatches(0, 10, "", [&](bool, const std::string&, const auto&) { order.push_back(3); });
  EXPECT_EQ(client->pending(), 3);
  // The worker has all three answers ready; still nothing is delivered without Poll.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // A bounded loop over try_wait instead of wait, so a worker that never answers fails the test
  // rather than blocking it.
  while (!answered.try_wait() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(answered.try_wait()) << "the worker never finished the requests";
  EXPECT_TRUE(order.empty());
  Settle(*client);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Accepts connections (the kernel does, through the backlog) and never answers.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system chooses a free one and getsockname
    // reads the choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(LobbyClientDown, EveryCallFailsWhenTheServiceCannotBeReached) {
  SilentListener silent;
  RefusingPort refusing;
  engine::LobbyClientOptions quick;
  quick.connectTimeout = std::chrono::milliseconds(200);
  // Connecting to the silent listener succeeds, so this limit is what ends those requests: three
  // at 200 ms, about 0.6 seconds if they run one after another.
  quick.answerTimeout = std::chrono::milliseconds(200);
  struct Case {
    const char* label;
    std::string url;
  };
  const Case cases[] = {
      {"nothing listening", "http://127.0.0.1:" + std::to_string(refusing.port())},
      {"listening but never answering", "http://127.0.0.1:" + std::to_string(silent.port())},
      {"not an http address", "ftp://127.0.0.1:7780"},
      {"not an address at all", "lobby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::LobbyClient down(c.url, quick);
    std::vector<std::string> failures;
    down.CreateMatch("Nobody", 4, true, "", "", 7777, [&](bool success, const std::string& info, const engine::MatchInfo& m) {
      // Counted only when the failure also comes with an invalid match, so a failed call that
      // hands out a usable one leaves fewer than 3 entries.
      if (!success && !m.valid()) failures.push_back(info);
    });
    // Starts false, so it turns true only if the callback runs, reports failure and passes an
    // empty list.
    bool listAbsent = false;
    down.ListMatches(0, 50, "", [&](bool success, const std::string& info, const auto& list) {
      listAbsent = !success && list.empty();
      if (!success) failures.push_back(info);
    });
    down.JoinMatch(1, "", [&](bool success, const std::string& info, const engine::MatchInfo& m) {
      if (!success && !m.valid()) failures.push_back(info);
    });
    Settle(down);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(listAbsent);
    for (const std::string& info : failures) EXPECT_FALSE(info.empty());
  }
}

TEST(LobbyClientDown, SettlingGivesUpAtItsLimit) {
  SilentListener silent;
  engine::LobbyClientOptions patient;
  // An hour keeps the request from timing out by itself, so the 200 ms limit has to end the wait.
  patient.answerTimeout = std::chrono::hours(1);
  engine::LobbyClient client("http://127.0.0.1:" + std::to_string(silent.port()), patient);
  client.ListMatches(0, 50, "", [](bool, const std::string&, const auto&) {});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.Settle(std::chrono::milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Giving up does not cancel the request; it still counts as unanswered.
  EXPECT_EQ(client.pending(), 1);
}

TEST(LobbyClientDown, DestroyingTheClientCutsAHangingRequestShort) {
  SilentListener silent;
  engine::LobbyClientOptions patient;
  patient.answerTimeout = std::chrono::hours(1);
  // Declared outside the block because the callback refers to it and the client must go first.
  bool called = false;
  {
    engine::LobbyClient client("http://127.0.0.1:" + std::to_string(silent.port()), patient);
    client.ListMatches(0, 50, "", [&](bool, const std::string&, const auto&) { called = true; });
    // Gives the worker time to get into the request, so the destructor meets one in progress
    // rather than one still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }  // would hang for the hour without the abort
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lobby_test
