/*
 * Plays a host and a client against a real lobby service on the loopback address and checks how a
 * match is announced, found, joined or refused. The fixture starts the service and gives both
 * peers its url; a test then opens a match through the host and joins from the client's list or by
 * address. Both peers live in one process, so actions on a game run inside With, which makes that
 * peer's runtime the current one. Answers come over sockets, so the peers are stepped in turn
 * until a condition holds or time runs out.
 */
#include <gtest/gtest.h>

#include "tests/free_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "apps/borvek-lobby/lobby_service.h"
#include "engine/net/lobby/lobby_client.h"
#include "engine/net/network_client.h"
#include "game/ui/popup.h"
#include "match_peer.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

class MatchMaking : public ::testing::Test {
 protected:
  MatchMaking() {
    borvek::lobby::LobbyOptions options;
    options.host = "127.0.0.1";
    // Port 0 lets the system choose a free port, which is known only after Start; the url is
    // therefore built below from service->port().
    options.port = 0;
    options.log = [](std::string_view) {};
    service = std::make_unique<borvek::lobby::LobbyService>(options);
    EXPECT_TRUE(service->Start());
    url = "http://127.0.0.1:" + std::to_string(service->port());
    for (Peer* p : {&host, &ann}) p->net().lobbyUrl = url;
  }

  void HostOnline(const std::string& password) {
    host.With([&] {
      host.net().HostPassword = password;
      host.net().matchName = "Zombie Night";
      host.gm().UserName = "Host";
      host.net().networkPort = ::test::FreePort(SOCK_DGRAM);
      host.gm().StartGame("zombieland", BorvekGameType::HostOnline);
      return 0;
    });
    ASSERT_TRUE(test::StepUntilInRealTime({&host}, [&] { return host.playing() != nullptr; }));
  }

  // The match list as the client sees it; waits for the answer.
  std::vector<engine::MatchInfoSnapshot> List(const std::string& filter) {
    ann.With([&] {
      ann.net().HostNameFillter = filter;
      ann.gm().Refresh();
      return 0;
    });
    // pending() falls to 0 on a failed answer as well, so an empty list can mean that nothing
    // matched or that the service was not reached.
    test::StepUntilInRealTime({&host, &ann}, [&] { return ann.net().matchMaker()->pending() == 0; });
    return ann.net().MatchListResponse;
  }

  bool JoinSelected(const std::string& password) {
    ann.With([&] {
      ann.net().password = password;
      ann.gm().UserName = "Ann";
      ann.gm().StartGame("", BorvekGameType::Connect);
      return 0;
    });
    // A refused join shows as two seconds passing without a playing character, so a test that
    // expects a refusal waits the full time.
    return test::StepUntilInRealTime({&host, &ann}, [&] { return ann.playing() != nullptr; }, 2);
  }

  // Members are destroyed from last to first, so both peers go before the service they talk to.
  std::unique_ptr<borvek::lobby::LobbyService> service;
  std::string url;
  Peer host{"host"}, ann{"ann"};
};

}  // namespace

TEST_F(MatchMaking, PublicMatchIsListedAndJoined) {
  HostOnline("");
  EXPECT_TRUE(host.rt.log().Contains("Create match succeeded "));
  EXPECT_TRUE(List("nothing-like-it").empty());
  EXPECT_TRUE(ann.rt.log().Contains("No matches in requested room!"));
  // The filter zombie finds Zombie Night, so part of a name is enough and case does not matter.
  auto list = List("zombie");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Zombie Night");
  EXPECT_FALSE(list[0].isPrivate);
  EXPECT_TRUE(ann.rt.log().Contains("Game Zombie Night "));
  ann.With([&] {
    ann.net().GameSelected(list[0]);
    return 0;
  });
  EXPECT_TRUE(JoinSelected(""));
  EXPECT_TRUE(ann.rt.log().Contains("Connected!"));
  // The client's player table is filled over the network and may lag behind its own character, so
  // it gets time to reach two.
  StepUntil({&host, &ann}, [&] { return ann.table() && ann.table()->PlayerList.size() == 2; });
  EXPECT_EQ(ann.table()->PlayerList.size(), 2u);
}

TEST_F(MatchMaking, PrivateMatchNeedsItsPassword) {
  HostOnline("sesame");
  auto list = List("");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].isPrivate);
  // The menu's password prompt asks; a wrong answer ends in the "Connecting failed" dialog,
  // whose button disconnects.
  auto answer = [&](const std::string& typed) {
    ann.With([&] {
      ann.net().GameSelected(list[0]);
      ann.gm().StartGame("", BorvekGameType::Connect);
      return 0;
    });
    StepFor({&host, &ann}, 0.05f);  // the prompt shows
    ann.With([&] {
      borvek::Popup* popup = borvek::Borvek::Get().popup.get();
      borvek::PopUpPassword* prompt = popup->PopupPasswordObject.get();
      EXPECT_TRUE(prompt->gameObject().activeSelf());
      prompt->ServerNameText->SetText(typed);
      EXPECT_EQ(prompt->Password, typed);
      prompt->Ok();
      return 0;
    });
    return test::StepUntilInRealTime({&host, &ann}, [&] { return ann.playing() != nullptr; }, 2);
  };
  EXPECT_FALSE(answer("letmein"));
  EXPECT_TRUE(ann.rt.log().Contains("Is private "));
  EXPECT_TRUE(ann.rt.log().Contains("Need password"));
  EXPECT_TRUE(ann.rt.log().Contains("Connecting success False"));
  EXPECT_FALSE(ann.rt.log().Contains("letmein")) << "a typed password is never logged";
  ann.With([&] {
    borvek::Popup* popup = borvek::Borvek::Get().popup.get();
    EXPECT_TRUE(popup->PopupObject->gameObject().activeSelf());
    EXPECT_EQ(popup->PopupObject->ContentText->text, "Connecting failed");
    popup->Option1();
    return 0;
  });
  // The dialog's button has cleared the selection, which is why answer selects the same list entry
  // again before it tries the right password.
  EXPECT_FALSE(ann.net().MatchSelected.has_value());
  EXPECT_TRUE(answer("sesame"));
}

TEST_F(MatchMaking, DirectJoinStillNeedsThePasswordOfAPrivateHost) {
  HostOnline("sesame");
  int port = host.net().listeningPort();
  ann.With([&] {
    ann.net().networkAddress = "127.0.0.1";
    ann.net().networkPort = port;
    return 0;
  });
  EXPECT_FALSE(JoinSelected("guess")) << "joining by address does not bypass the password";
  ann.With([&] {
    // The refused attempt is closed before the next one, and address and port are set again after
    // Disconnect and before StartGame.
    ann.net().Disconnect();
    ann.net().networkAddress = "127.0.0.1";
    ann.net().networkPort = port;
    return 0;
  });
  EXPECT_TRUE(JoinSelected("sesame"));
}

TEST_F(MatchMaking, CancellingLeavesNothingSelectedAndStopsTheClient) {
  HostOnline("sesame");
  auto list = List("");
  ASSERT_EQ(list.size(), 1u);
  ann.With([&] {
    ann.net().GameSelected(list[0]);
    ann.net().Disconnect();  // what the password question's cancel does
    return 0;
  });
  EXPECT_FALSE(ann.net().MatchSelected);
  EXPECT_FALSE(ann.net().isNetworkActive());
}

TEST_F(MatchMaking, UnreachableMatchMakerIsAFailedAnswer) {
  // Stopping the service leaves both peers with a url where nothing listens, so listing and
  // creating a match both fail at the connection.
  service->Stop();
  EXPECT_TRUE(List("").empty());
  EXPECT_TRUE(ann.rt.log().Contains("Couldn't connect to match maker"));
  host.With([&] {
    host.gm().StartGame("zombieland", BorvekGameType::HostOnline);
    return 0;
  });
  test::StepUntilInRealTime({&host}, [&] { return host.rt.log().Contains("Create match failed"); }, 8);
  EXPECT_TRUE(host.rt.log().Contains("Create match failed"));
  EXPECT_FALSE(host.net().isNetworkActive());
}
