// The service's routes over raw HTTP: what a careless or hostile caller may send.
#include <map>
#include <set>
#include <vector>

#include "tests/engine/lobby/lobby_test_support.h"

namespace lobby_test {
namespace {

// The body is a std::string because some rows are joined together at run time; the other text
// fields point at literals.
struct BadRequest {
  const char* label;
  const char* method;
  const char* path;  // "{id}" stands for an existing match
  std::string body;
  int status;
};

class ServiceRoutesTest : public LobbyTest {
 protected:
  // Replaces the first "{id}", four characters long, with the match's number: for id 7,
  // "/matches/{id}/join" becomes "/matches/7/join". A path without the mark comes back unchanged,
  // so every row can go through here.
  std::string Fill(const char* path, const json& match) {
    std::string out = path;
    const auto at = out.find("{id}");
    if (at != std::string::npos) out.replace(at, 4, std::to_string(match["id"].get<std::uint64_t>()));
    return out;
  }
};

TEST_F(ServiceRoutesTest, RefusesBadInputWithAReason) {
  const json match = Create("Open");
  // Leaves out the opening brace and the name, so a row can put its own faulty name in front while
  // every other field stays acceptable. Then only the name can be the cause of the 400.
  const std::string valid = R"("size":8,"advertise":true,"password":"","address":"1.2.3.4","port":7777)";
  // Several rows sit one step past a limit: a name of 65 characters, a size of 65, a password of
  // 129, a page size of 101. The heartbeat rows expecting 400 carry a wrong token too, so they
  // also fix the order: the body is judged before the token. The 404 rows send well-formed bodies,
  // which leaves the id as the only fault.
  const BadRequest cases[] = {
      {"not JSON", "POST", "/matches", "{name:", 400},
      {"JSON but not an object", "POST", "/matches", "[1,2]", 400},
      {"empty body", "POST", "/matches", "", 400},
      {"name missing", "POST", "/matches", "{" + valid + "}", 400},
      {"name empty", "POST", "/matches", R"({"name":"",)" + valid + "}", 400},
      {"name too long", "POST", "/matches", R"({"name":")" + std::string(65, 'x') + R"(",)" + valid + "}", 400},
      {"name with a control character", "POST", "/matches", R"({"name":"a\nb",)" + valid + "}", 400},
      {"name not a string", "POST", "/matches", R"({"name":5,)" + valid + "}", 400},
      {"size 0", "POST", "/matches", R"({"name":"a","size":0,"port":7777})", 400},
      {"size 65", "POST", "/matches", R"({"name":"a","size":65,"port":7777})", 400},
      {"size fractional", "POST", "/matches", R"({"name":"a","size":2.5,"port":7777})", 400},
      {"size huge", "POST", "/matches", R"({"name":"a","size":18446744073709551615,"port":7777})", 400},
      {"port 0", "POST", "/matches", R"({"name":"a","size":2,"port":0})", 400},
      {"port 65536", "POST", "/matches", R"({"name":"a","size":2,"port":65536})", 400},
      {"port negative", "POST", "/matches", R"({"name":"a","size":2,"port":-1})", 400},
      {"advertise not a flag", "POST", "/matches", R"({"name":"a","size":2,"port":7,"advertise":"yes"})", 400},
      {"address with a space", "POST", "/matches", R"({"name":"a","size":2,"port":7,"address":"a b"})", 400},
      {"password too long", "POST", "/matches",
       R"({"name":"a","size":2,"port":7,"password":")" + std::string(129, 'p') + R"("})", 400},
      {"join: not JSON", "POST", "/matches/{id}/join", "password", 400},
      {"join: password not a string", "POST", "/matches/{id}/join", R"({"password":1})", 400},
      {"heartbeat: not JSON", "POST", "/matches/{id}/heartbeat", "}", 400},
      {"heartbeat: players missing", "POST", "/matches/{id}/heartbeat", R"({"token":"x"})", 400},
      {"heartbeat: players above the size", "POST", "/matches/{id}/heartbeat", R"({"token":"x","players":9})", 400},
      {"delete: not JSON", "DELETE", "/matches/{id}", "nope", 400},
      {"list: page not a number", "GET", "/matches?page=x", "", 400},
      {"list: page negative", "GET", "/matches?page=-1", "", 400},
      {"list: size 0", "GET", "/matches?size=0", "", 400},
      {"list: size 101", "GET", "/matches?size=101", "", 400},
      {"join: unknown id", "POST", "/matches/12345/join", R"({"password":""})", 404},
      {"join: id not a number", "POST", "/matches/abc/join", R"({"password":""})", 404},
      {"join: id beyond 64 bits", "POST", "/matches/99999999999999999999999/join", R"({"password":""})", 404},
      {"heartbeat: unknown id", "POST", "/matches/12345/heartbeat", R"({"token":"x","players":1})", 404},
      {"delete: unknown id", "DELETE", "/matches/12345", R"({"token":"x"})", 404},
      {"body beyond the bound", "POST", "/matches", std::string(64 * 1024, ' '), 413},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.label);
    Reply reply = Send(c.method, Fill(c.path, match), c.body);
    EXPECT_EQ(reply.status, c.status);
    // Both assertions are fatal because the line after them reads "reason" as a string. A failure
    // here ends the whole table, so later rows are not tried.
    ASSERT_TRUE(reply.body.is_object()) << "answer is not a JSON object";
    ASSERT_TRUE(reply.body.contains("reason"));
    EXPECT_FALSE(reply.body["reason"].get<std::string>().empty());
  }
  // None of them made or broke a match.
  Reply list = Send("GET", "/matches");
  ASSERT_EQ(list.body["matches"].size(), 1u);
  EXPECT_EQ(list.body["matches"][0]["name"], "Open");
}

TEST_F(ServiceRoutesTest, HeartbeatAndDeleteNeedTheMatchToken) {
  const json mine = Create("Mine");
  const json other = Create("Other");
  const std::string id = std::to_string(mine["id"].get<std::uint64_t>());
  const std::string token = mine["token"];
  struct Attempt {
    const char* label;
    json body;
  };
  // The last row keeps the token's length and swaps its final character for "a", or for "b" when
  // it already is 'a', so the result differs from the real token whatever that ends in.
  const Attempt wrong[] = {
      {"no token", json::object()},
      {"empty token", {{"token", ""}}},
      {"another match's token", {{"token", other["token"]}}},
      {"token cut short", {{"token", token.substr(0, token.size() - 1)}}},
      {"token with one character changed", {{"token", token.substr(0, token.size() - 1) + (token.back() == 'a' ? "b" : "a")}}},
  };
  for (const Attempt& a : wrong) {
    SCOPED_TRACE(a.label);
    json beat = a.body;
    // A valid count is added to each body, so the heartbeat gets past the body checks and the 403
    // can come only from the token.
    beat["players"] = 3;
    EXPECT_EQ(Send("POST", "/matches/" + id + "/heartbeat", beat.dump()).status, 403);
    EXPECT_EQ(Send("DELETE", "/matches/" + id, a.body.dump()).status, 403);
  }
  // No body at all counts as a missing token and gives 403, whereas a body that is present but not
  // JSON gives 400 in the table above.
  EXPECT_EQ(Send("DELETE", "/matches/" + id).status, 403) << "bare DELETE";
  // Still listed, with the player count no stranger could change.
  Reply list = Send("GET", "/matches?filter=mine");
  ASSERT_EQ(list.body["matches"].size(), 1u);
  EXPECT_EQ(list.body["matches"][0]["players"], 0);

  EXPECT_EQ(Send("POST", "/matches/" + id + "/heartbeat", json{{"token", token}, {"players", 3}}.dump()).status, 200);
  EXPECT_EQ(Send("GET", "/matches?filter=mine").body["matches"][0]["players"], 3);
  EXPECT_EQ(Send("DELETE", "/matches/" + id, json{{"token", token}}.dump()).status, 200);
  EXPECT_TRUE(Send("GET", "/matches?filter=mine").body["matches"].empty());
  // The token is still the right one, but the match is gone, so the answer is 404 and not 403.
  EXPECT_EQ(Send("DELETE", "/matches/" + id, json{{"token", token}}.dump()).status, 404);
}

TEST_F(ServiceRoutesTest, ListingNeverShowsPasswordsTokensOrAddresses) {
  Create("Secret", "hunter22");
  Reply list = Send("GET", "/matches");
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.body["matches"].size(), 1u);
  const json& row = list.body["matches"][0];
  EXPECT_EQ(row["private"], true);
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  // The match is exact: any key added to a listing row fails here until someone decides that
  // strangers may see it.
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("id", "name", "players", "size", "private"));
  // Searches the whole answer as text, so a password outside the row would be found too.
  EXPECT_EQ(list.body.dump().find("hunter22"), std::string::npos);
}

TEST_F(ServiceRoutesTest, EmptyAddressMeansWhereTheHostCalledFrom) {
  Reply created = Send("POST", "/matches", R"({"name":"Here","size":4,"port":7777})");
  ASSERT_EQ(created.status, 201);
  EXPECT_EQ(created.body["address"], "127.0.0.1");
  const std::string id = std::to_string(created.body["id"].get<std::uint64_t>());
  Reply joined = Send("POST", "/matches/" + id + "/join", R"({"password":""})");
  ASSERT_EQ(joined.status, 200);
  EXPECT_EQ(joined.body["address"], "127.0.0.1");
  EXPECT_EQ(joined.body["port"], 7777);
}

TEST_F(ServiceRoutesTest, AFullMatchRefusesJoins) {
  const json match = Create("Small", "", true, 2);
  const std::string id = std::to_string(match["id"].get<std::uint64_t>());
  // The match has two places, and it becomes full because its host reports two players; no join
  // has happened before the one that is refused.
  ASSERT_EQ(Send("POST", "/matches/" + id + "/heartbeat", json{{"token", match["token"]}, {"players", 2}}.dump()).status,
            200);
  Reply joined = Send("POST", "/matches/" + id + "/join", R"({"password":""})");
  EXPECT_EQ(joined.status, 403);
  // A wrong password also answers 403, so the reason text is what shows that the full match caused
  // the refusal.
  EXPECT_EQ(joined.body["reason"], "match is full");
}

TEST_F(ServiceRoutesTest, PasswordWorkBeyondTheBoundIsBusy) {
  borvek::lobby::LobbyOptions options = TestOptions(clock);
  options.passwordChecks = 0;  // no turn is ever free
  options.passwordWait = std::chrono::milliseconds(0);
  // The fixture's service already runs with its usual options, so it is stopped before another is
  // started with no password turns.
  service->Stop();
  StartService(std::move(options));
  Reply created = Send("POST", "/matches", R"({"name":"Locked","size":4,"port":7777,"password":"pw"})");
  // Creating a locked match needs a password turn too, not just joining one. With a wait of zero
  // the request is turned away at once.
  EXPECT_EQ(created.status, 503);
  EXPECT_TRUE(created.body.contains("reason"));
  // Open matches need no password work and still go through.
  EXPECT_EQ(Send("POST", "/matches", R"({"name":"Open","size":4,"port":7777})").status, 201);
}


TEST_F(ServiceRoutesTest, RepeatedWrongPasswordsLockTheMatchForAWhile) {
  const json locked = Create("Locked", "right");
  const json other = Create("Other", "right");
  auto join = [&](const json& match, const char* password) {
    return Send("POST", "/matches/" + std::to_string(match["id"].get<std::uint64_t>()) + "/join",
                json{{"password", password}}.dump())
        .status;
  };
  using Book = borvek::lobby::MatchBook;
  // Every guess up to the limit is still answered 403. The lock shows only on the next attempt,
  // which gets 429.
  for (int i = 0; i < Book::kWrongPasswordsPerWindow; ++i) ASSERT_EQ(join(locked, "guess"), 403);
  // Now even the right password waits: otherwise the lock would not stop guessing.
  EXPECT_EQ(join(locked, "right"), 429);
  EXPECT_EQ(join(other, "right"), 200) << "another match is not locked";
  // Advancing by exactly the window is enough: the lock has ended at that moment, not just after
  // it.
  clock.Advance(Book::kWrongPasswordWindow);
  EXPECT_EQ(join(locked, "right"), 200);
}

// The list reads the book in creation order whatever beats in between; a match lapses by its
// own last beat, not its creation.
TEST_F(ServiceRoutesTest, ListKeepsCreationOrderAndMatchesLapseByTheirOwnLastBeat) {
  const json first = Create("Alpha one");
  const json second = Create("Beta");
  const json third = Create("alpha two");
  // Created with advertise off. Its name would match the "alpha" filter, so it would turn up in
  // the lists below if hidden matches leaked into them.
  Create("Hidden alpha", "", false);
  auto names = [&](const std::string& query) {
    std::vector<std::string> out;
    // The reply is kept in a named variable because the loop walks a reference into its body;
    // looping straight over a temporary's body would leave that reference dangling.
    const Reply reply = Send("GET", "/matches" + query);
    for (const json& m : reply.body["matches"]) out.push_back(m["name"]);
    return out;
  };
  auto beat = [&](const json& match) {
    return Send("POST", "/matches/" + std::to_string(match["id"].get<std::uint64_t>()) + "/heartbeat",
                json{{"token", match["token"]}, {"players", 1}}.dump())
        .status;
  };
  clock.Advance(std::chrono::seconds(20));
  // The beats come in the reverse of creation order, so a list sorted by last beat would put
  // "alpha two" before "Alpha one" and fail below.
  ASSERT_EQ(beat(third), 200);
  ASSERT_EQ(beat(first), 200);
  // "Beta" has been silent for 20 s here and is still listed, so a match must outlast at least
  // that long a gap.
  EXPECT_THAT(names(""), ::testing::ElementsAre("Alpha one", "Beta", "alpha two"));
  EXPECT_THAT(names("?filter=ALPHA"), ::testing::ElementsAre("Alpha one", "alpha two"));
  // Pages are counted after filtering: two names match, so page 1 of size 1 is the second of them.
  EXPECT_THAT(names("?filter=alpha&size=1&page=1"), ::testing::ElementsAre("alpha two"));
  EXPECT_THAT(names("?size=2&page=1"), ::testing::ElementsAre("alpha two"));
  clock.Advance(std::chrono::seconds(15));  // 35 s since "Beta" began, 15 since the others beat
  EXPECT_THAT(names(""), ::testing::ElementsAre("Alpha one", "alpha two"));
  // A beat with the right token cannot bring a lapsed match back; its host gets 404.
  EXPECT_EQ(beat(second), 404);
  // The other two last beat at 20 s and the clock now stands at 51 s, so 31 s of silence is enough
  // to lapse.
  clock.Advance(std::chrono::seconds(16));
  EXPECT_THAT(names(""), ::testing::IsEmpty());
  // Names that need escapes in the answer come back as they were given.
  Create(R"(Quote "and" back\slash Ёж)");
  // %22 is an encoded quote, so the filter is "AND" with its quotes. It must be matched against
  // the name itself, not against the escaped form written into the answer.
  EXPECT_THAT(names("?filter=%22AND%22"), ::testing::ElementsAre(R"(Quote "and" back\slash Ёж)"));
}

// Pages are answered from copies written once: each change must show on the pages that hold
// the match, with and without a filter, and nowhere else.
TEST_F(ServiceRoutesTest, EveryPageShowsTheChangesOfItsOwnMatches) {
  // Indices into made follow creation order: 0 is "Camp a" and 5 is "Fort f". In pages of two that
  // gives a b, c d, e f; the "camp" filter gives a c, then e.
  std::vector<json> made;
  for (const char* name : {"Camp a", "Fort b", "Camp c", "Fort d", "Camp e", "Fort f"}) made.push_back(Create(name));
  auto players = [&](const std::string& query) {
    std::vector<std::string> out;
    const Reply reply = Send("GET", "/matches" + query);
    for (const json& m : reply.body["matches"]) {
      out.push_back(m["name"].get<std::string>() + "=" + std::to_string(m["players"].get<int>()));
    }
    return out;
  };
  auto beat = [&](const json& match, int count) {
    return Send("POST", "/matches/" + std::to_string(match["id"].get<std::uint64_t>()) + "/heartbeat",
                json{{"token", match["token"]}, {"players", count}}.dump())
        .status;
  };
  using ::testing::ElementsAre;
  // Read every page once, so each is prepared before the changes.
  ASSERT_THAT(players("?size=2&page=0"), ElementsAre("Camp a=0", "Fort b=0"));
  ASSERT_THAT(players("?size=2&page=1"), ElementsAre("Camp c=0", "Fort d=0"));
  ASSERT_THAT(players("?size=2&page=2"), ElementsAre("Camp e=0", "Fort f=0"));
  ASSERT_THAT(players("?size=2&page=1&filter=camp"), ElementsAre("Camp e=0"));
  ASSERT_THAT(players("?size=4&filter=fort"), ElementsAre("Fort b=0", "Fort d=0", "Fort f=0"));

  ASSERT_EQ(beat(made[4], 3), 200);  // "Camp e": page 2, and the second page of "camp"
  ASSERT_EQ(beat(made[3], 1), 200);  // "Fort d": page 1
  ASSERT_EQ(beat(made[3], 1), 200);  // the same count again changes nothing
  EXPECT_THAT(players("?size=2&page=0"), ElementsAre("Camp a=0", "Fort b=0"));
  EXPECT_THAT(players("?size=2&page=1"), ElementsAre("Camp c=0", "Fort d=1"));
  EXPECT_THAT(players("?size=2&page=2"), ElementsAre("Camp e=3", "Fort f=0"));
  EXPECT_THAT(players("?size=2&page=1&filter=camp"), ElementsAre("Camp e=3"));
  EXPECT_THAT(players("?size=4&filter=fort"), ElementsAre("Fort b=0", "Fort d=1", "Fort f=0"));

  // A match gone moves every later one up a place.
  ASSERT_EQ(Send("DELETE", "/matches/" + std::to_string(made[1]["id"].get<std::uint64_t>()),
                 json{{"token", made[1]["token"]}}.dump())
                .status,
            200);
  // Without "Fort b" the pages become a c, d e, f, so a change on the first page shifts the last
  // one as well.
  EXPECT_THAT(players("?size=2&page=0"), ElementsAre("Camp a=0", "Camp c=0"));
  EXPECT_THAT(players("?size=2&page=2"), ElementsAre("Fort f=0"));
  EXPECT_THAT(players("?size=4&filter=fort"), ElementsAre("Fort d=1", "Fort f=0"));
  // A search read before a match came finds it too, last.
  made.push_back(Create("Fort g"));
  EXPECT_THAT(players("?size=4&filter=fort"), ElementsAre("Fort d=1", "Fort f=0", "Fort g=0"));
  EXPECT_THAT(players("?size=2&page=1&filter=camp"), ElementsAre("Camp e=3"));
  // made[6] is "Fort g". Removing it leaves five matches, with "Fort f" alone on page 2 for the
  // lapse check.
  ASSERT_EQ(Send("DELETE", "/matches/" + std::to_string(made[6]["id"].get<std::uint64_t>()),
                 json{{"token", made[6]["token"]}}.dump())
                .status,
            200);
  // So does one that lapses without a change to the book.
  clock.Advance(std::chrono::seconds(20));
  // Beats every match still in the book except "Fort f", index 5; 1 and 6 were deleted. "Fort f"
  // never had a beat, so its time runs from its creation.
  for (int i : {0, 2, 3, 4}) ASSERT_EQ(beat(made[static_cast<std::size_t>(i)], 1), 200);
  clock.Advance(std::chrono::seconds(15));  // "Fort f" last beat 35 s ago
  // Four matches remain and fill pages 0 and 1, so page 2 is empty, although no request removed
  // anything.
  EXPECT_THAT(players("?size=2&page=2"), ::testing::IsEmpty());
  EXPECT_THAT(players("?size=4&filter=fort"), ElementsAre("Fort d=1"));
}

// Lists read prepared pages while hosts beat with new counts and matches come and go: every
// answer is a whole list, and once the hosts stop, every page shows each host's last count.
TEST_F(ServiceRoutesTest, ListsStayWholeWhileHostsBeatAndMatchesComeAndGo) {
  // Twelve matches in pages of five fill pages 0 and 1 and put two on page 2. The short-lived
  // "Churn" matches are created later, so they join the end of the list.
  constexpr int kBase = 12;
  constexpr int kRequests = 120;
  std::vector<json> base;
  for (int i = 0; i < kBase; ++i) base.push_back(Create("Base " + std::to_string(i)));
  // Plain ints need no lock here: each element is written by one thread, and the main thread reads
  // them only after the joins.
  std::vector<int> lastSent(kBase, 0);  // each match beaten by one beater only
  std::atomic<int> broken{0};
  std::vector<std::thread> threads;
  for (int lister = 0; lister < 3; ++lister) {
    threads.emplace_back([&, lister] {
      static const char* kQueries[] = {"?size=5", "?size=5&page=1", "?size=5&page=2", "?filter=base%201", "?size=100"};
      for (int i = 0; i < kRequests; ++i) {
        // The lister's number shifts the starting point, so the three threads begin on different
        // queries.
        const char* query = kQueries[(i + lister) % 5];
        const Reply reply = Send("GET", std::string("/matches") + query);
        std::set<std::uint64_t> ids;
        bool whole = reply.status == 200 && reply.body.is_object() && reply.body["matches"].is_array();
        // An answer that is already broken is replaced by an empty array, so the loop never walks
        // a value that is not a list.
        for (const json& m : whole ? reply.body["matches"] : json::array()) {
          // insert().second is false for an id already seen, so a match listed twice in one answer
          // counts as broken. Counts must lie within 0 to 8, the range the beaters send.
          whole = whole && m["players"].get<int>() >= 0 && m["players"].get<int>() <= 8 &&
                  ids.insert(m["id"].get<std::uint64_t>()).second;
        }
        if (!whole) ++broken;
      }
    });
  }
  for (int beater = 0; beater < 2; ++beater) {
    threads.emplace_back([&, beater] {
      for (int i = 0; i < kRequests; ++i) {
        // Beater 0 takes the even indices 0 to 10 and beater 1 the odd ones 1 to 11, so no match
        // has two writers and its last count is well defined.
        const int at = beater + 2 * (i % (kBase / 2));
        // Gives counts from 0 to 8. Match 0 is reached at i = 0, 6, 12 and receives 0, 6, 3, so
        // each visit brings a new number and its pages have to change.
        const int players = (i * 7 + beater) % 9;
        const json& match = base[static_cast<std::size_t>(at)];
        const int status = Send("POST", "/matches/" + std::to_string(match["id"].get<std::uint64_t>()) + "/heartbeat",
                                json{{"token", match["token"]}, {"players", players}}.dump())
                               .status;
        // Only an accepted count is recorded, since a refused one must not appear in the final
        // lists.
        if (status == 200) lastSent[static_cast<std::size_t>(at)] = players;
        if (status != 200) ++broken;
      }
    });
  }
  threads.emplace_back([&] {
    for (int i = 0; i < 3; ++i) {
      // Each extra match is deleted by the thread that made it, so once the threads are joined
      // only the "Base" matches should remain.
      const json churn = Create("Churn " + std::to_string(i));
      if (Send("DELETE", "/matches/" + std::to_string(churn["id"].get<std::uint64_t>()), json{{"token", churn["token"]}}.dump())
              .status != 200) {
        ++broken;
      }
    }
  });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(broken.load(), 0);

  std::map<std::string, int> expected;
  for (int i = 0; i < kBase; ++i) expected["Base " + std::to_string(i)] = lastSent[static_cast<std::size_t>(i)];
  // The paged queries cover all twelve matches between them, and the filter finds "Base 1", "Base
  // 10" and "Base 11".
  for (const char* query : {"?size=100", "?size=5", "?size=5&page=1", "?size=5&page=2", "?filter=base%201"}) {
    SCOPED_TRACE(query);
    const Reply reply = Send("GET", std::string("/matches") + query);
    for (const json& m : reply.body["matches"]) {
      const std::string name = m["name"];
      // Checked before the lookup because operator[] on the map would add a missing name with
      // count 0.
      ASSERT_TRUE(expected.contains(name)) << name << " is listed";
      EXPECT_EQ(m["players"].get<int>(), expected[name]) << name;
    }
  }
}

}  // namespace
}  // namespace lobby_test
