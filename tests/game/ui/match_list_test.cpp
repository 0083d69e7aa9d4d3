// The match list of the menu against a real match maker on loopback: rows as the players see
// them, a service that is down, and an answer that never comes.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "../core/match_peer.h"
#include "apps/borvek-lobby/lobby_service.h"
#include "engine/gui/graphic.h"
#include "engine/net/lobby/lobby_client.h"
#include "game/ui/gui_game_room.h"
#include "game/ui/main_menu_manager.h"

using test::Peer;

namespace {

class MatchList : public ::testing::Test {
 protected:
  void SetUp() override {
    borvek::lobby::LobbyOptions options;
    options.host = "127.0.0.1";
    // Port 0 lets the system pick a free one, which is why the url is built from service->port()
    // only after Start.
    options.port = 0;
    options.log = [](std::string_view) {};
    // Sixty hosts of one test all call from 127.0.0.1.
    options.matchesPerAddress = 100;
    options.createsPerMinute = 100;
    service = std::make_unique<borvek::lobby::LobbyService>(options);
    ASSERT_TRUE(service->Start());
    url = "http://127.0.0.1:" + std::to_string(service->port());
  }

  // Matches listed by hosts of their own; waits until each is created (and has beaten).
  void Host(const std::string& name, int size, const std::string& password = "", int players = 1) {
    // Every match gets a client of its own, as if each came from a separate host.
    auto host = std::make_unique<engine::LobbyClient>(url);
    bool done = false;
    host->CreateMatch(name, size, true, password, "127.0.0.1", 7777,
                      [&](bool, const std::string&, const engine::MatchInfo&) { done = true; });
    // The callback is awaited by polling, up to 500 times with 5 ms between, so a silent service
    // fails the test after about 2.5 seconds and does not hang it.
    for (int i = 0; i < 500 && !done; ++i) {
      host->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done);
    // The list shows the count that was reported here: 3 gives "name 3/4", while a match left at
    // the default of 1 sends no report and is listed as 0/8.
    if (players != 1) {
      done = false;
      host->Heartbeat(players, [&](bool, const std::string&) { done = true; });
      for (int i = 0; i < 500 && !done; ++i) {
        host->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    // Kept until the fixture ends, so the clients outlive the menu's queries.
    hosts.push_back(std::move(host));
  }

  // Opens "FindGame" from the menu and waits for the list to be drawn.
  std::vector<std::string> Rows(Peer& menu, const std::string& lobbyUrl) {
    menu.With([&] {
      // Must be set before FindInternetGame, which starts the request.
      menu.net().lobbyUrl = lobbyUrl;
      menu.rt.FindObjectOfType<borvek::MainMenuManager>()->FindInternetGame();
      return 0;
    });
    auto* loader = menu.rt.FindObjectOfType<borvek::GUIGameRoomLoader>(true);
    // The answer crosses a real socket, so the wait goes by real time. Both conditions count: the
    // canvas must exist and the refresh must have ended.
    test::StepUntilInRealTime({&menu}, [&] { return loader->Canvas && !menu.gm().IsRefreshing; }, 8);
    test::StepFor({&menu}, 0.05f);
    std::vector<std::string> rows;
    for (engine::Transform* row : loader->Canvas->transform().children())
      if (auto* room = row->gameObject().GetComponent<borvek::GUIGameRoom>()) {
        EXPECT_FALSE(room->RoomName->supportRichText);
        rows.push_back(room->RoomName->text);
      }
    return rows;
  }

  std::unique_ptr<borvek::lobby::LobbyService> service;
  std::string url;
  // Declared after the service and therefore destroyed before it, so the clients go while the
  // service object still exists.
  std::vector<std::unique_ptr<engine::LobbyClient>> hosts;
};

TEST_F(MatchList, NoMatchesDrawAnEmptyList) {
  Peer menu("menu");
  EXPECT_TRUE(Rows(menu, url).empty());
}

TEST_F(MatchList, ThreeMatchesAsThePlayersSeeThem) {
  Host("name", 4, "pw", 3);
  Host("<color=red>Evil</color>", 8);
  // Sixty letters go in and 40 come back in the row.
  Host(std::string(60, 'L'), 2);
  Peer menu("menu");
  std::vector<std::string> rows = Rows(menu, url);
  ASSERT_EQ(rows.size(), 3u);
  // The order of the list is not part of the test. Sorted by bytes, "<" comes before "L" and "L"
  // before "n".
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows[0], "<color=red>Evil</color> 0/8");  // shown as plain text
  EXPECT_EQ(rows[1], std::string(40, 'L') + " 0/2");
  EXPECT_EQ(rows[2], "name 3/4 is Private");
}

TEST_F(MatchList, AtMostFiftyRows) {
  // Ten more than the menu may show.
  for (int i = 0; i < 60; ++i) Host("match " + std::to_string(i), 4);
  Peer menu("menu");
  EXPECT_EQ(Rows(menu, url).size(), 50u);
}

TEST_F(MatchList, AServiceThatIsDownDrawsAnEmptyList) {
  Peer menu("menu");
  const std::string down = url;
  // The url stays the same but nobody answers there any more. Rows still returns, because a failed
  // request ends the refresh too.
  service->Stop();
  EXPECT_TRUE(Rows(menu, down).empty());
  EXPECT_TRUE(menu.rt.log().Contains("Couldn't connect to match maker"));
}

TEST_F(MatchList, AnAnswerThatNeverComesIsDrawnAfterTenSeconds) {
  Peer menu("menu");
  auto* loader = menu.rt.FindObjectOfType<borvek::GUIGameRoomLoader>(true);
  borvek::GameNetwork* net = &menu.net();
  menu.With([&] {
    // What is known already, and a refresh nobody answers.
    net->MatchListResponse = {{1, "known", 1, 4, false}};
    loader->gameObject().SetActive(true);
    // Without a network object the refresh gets no answer. The pointer was saved in net so that it
    // can be put back below.
    borvek::Borvek::Get().gameNetwork = nullptr;
    loader->Refresh();
    return 0;
  });
  // Stops just short of the ten seconds: nothing may be drawn yet.
  test::StepFor({&menu}, 9.5f);
  EXPECT_EQ(loader->Canvas->transform().children().size(), 0u);
  menu.With([&] {
    // Put back before the limit passes, so that the known match can be drawn. The next step ends
    // at about 10.5 seconds, just beyond the limit.
    borvek::Borvek::Get().gameNetwork = net;
    return 0;
  });
  test::StepFor({&menu}, 1.0f);
  ASSERT_EQ(loader->Canvas->transform().children().size(), 1u);
}

}  // namespace
