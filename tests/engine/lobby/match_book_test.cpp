// The book's prepared pages against hosts beating with the book shared: a page a list writes
// while a beat changes one of its matches must not outlive the beat. Called directly, so the
// race comes thousands of times a second instead of a few times through HTTP.
#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "apps/borvek-lobby/match_book.h"

namespace lobby_test {
namespace {

using borvek::lobby::MatchBook;
using borvek::lobby::OwnerAccess;

std::string PlayersShown(const std::string& page) {
  const auto at = page.find("\"players\":");
  if (at == std::string::npos) return "none";
  return page.substr(at + 10, page.find(',', at) - at - 10);
}

TEST(MatchBookPages, APageWrittenAcrossABeatIsNotKept) {
  ASSERT_GE(sodium_init(), 0);
  MatchBook book({}, std::chrono::seconds(600), 16);
  auto made = book.Add({"Solo camp", 64, true, "", "10.0.0.5", 7777}, "10.0.0.5");
  ASSERT_TRUE(made);
  std::atomic<bool> stop{false};
  std::vector<std::thread> listers;
  for (int i = 0; i < 4; ++i) {
    listers.emplace_back([&, i] {
      // Two pages hold the match: the whole list's and a search's.
      const std::string filter = i % 2 ? "solo" : "";
      while (!stop) book.Page(0, 50, filter);
    });
  }
  int stale = 0;
  std::string seen;
  for (int round = 0; round < 4000 && stale == 0; ++round) {
    const int players = 1 + round % 64;
    ASSERT_EQ(book.Beat(made->id, made->token, players), OwnerAccess::Done);
    for (const char* filter : {"", "solo"}) {
      seen = PlayersShown(*book.Page(0, 50, filter));
      if (seen != std::to_string(players)) ++stale;
    }
  }
  stop = true;
  for (std::thread& t : listers) t.join();
  EXPECT_EQ(stale, 0) << "a page still showed " << seen << " players after a beat changed them";
}

}  // namespace
}  // namespace lobby_test
