/*
 * Runs several game peers in one process and checks that joining, leaving, forged requests and the
 * start options leave the expected rows and characters. A host starts a match, clients join on its
 * listening port, and conditions are polled with StepUntil before counts are compared. A player's
 * table row appears before the character does, so the tests wait for both or make use of the gap.
 * Further tests cover scene changes, spawn points, the port field and the connecting panel's
 * time-out.
 */
#include <gtest/gtest.h>

#include "engine/net/network_client.h"
#include "engine/net/net_object.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/characters/player_spawner.h"
#include "game/core/connection_info.h"
#include "game/core/player_connector.h"
#include "match_peer.h"
#include "tests/free_port.h"

using borvek::BorvekGameType;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Counts as zero until the table object has arrived, so it can be polled during a join.
size_t Rows(Peer& p) { return p.table() ? p.table()->PlayerList.size() : 0; }

// Sorted, so that comparisons do not depend on the order in which the rows stand.
std::vector<std::string> Names(Peer& p) {
  std::vector<std::string> names;
  if (auto* t = p.table())
    for (auto& row : t->PlayerList) names.push_back(row.Name);
  std::sort(names.begin(), names.end());
  return names;
}

bool Playing(Peer& p) { return p.playing() != nullptr; }

}  // namespace

TEST(Session, HostAndTwoClientsWalkTheWholeRoad) {
  Peer host("host"), ann("ann"), bo("bo");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return Playing(host); })) << "the host's own character";
  // Characters start at one of the spawn points. Checked before others join: players drawn to the
  // same point push each other apart.
  bool nearSpawn = false;
  // Only x and z count towards the limit of 0.5; height is left out.
  for (auto* s : host.rt.FindObjectsOfType<borvek::PlayerSpawner>())
    nearSpawn = nearSpawn || glm::length(glm::vec2(s->transform().position().x - host.playing()->transform().position().x,
                                                    s->transform().position().z - host.playing()->transform().position().z)) < 0.5f;
  EXPECT_TRUE(nearSpawn);
  int port = host.net().listeningPort();
  ASSERT_GT(port, 0);

  ann.Join(port, "Ann");
  // Ann's character, the host's table and her own copy of it need not be ready in the same frame,
  // so the wait asks for all three.
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return Playing(ann) && Rows(host) == 2 && Rows(ann) == 2; }));
  // A late joiner gets the running match with its full state.
  bo.Join(port, "Bo");
  ASSERT_TRUE(StepUntil({&host, &ann, &bo}, [&] { return Playing(bo) && Rows(ann) == 3 && Rows(bo) == 3; }));
  StepFor({&host, &ann, &bo}, 0.5f);

  for (Peer* p : {&host, &ann, &bo}) {
    EXPECT_EQ(p->rt.FindObjectsOfType<borvek::NetworkSyncObject>().size(), 1u) << "one sync object per match";
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"Ann", "Bo", "Host"}));
    EXPECT_EQ(p->characters().size(), 3u);
    EXPECT_EQ(p->rt.activeSceneName(), "zombieland");
    // Every character carries the identity of its row.
    for (auto* c : p->characters()) {
      EXPECT_FALSE(c->ID.empty());
      EXPECT_FALSE(p->table()->GetPlayerData(c->ID).ID.empty()) << c->ID;
    }
    EXPECT_TRUE(p->playing()->IsMine);
    EXPECT_EQ(p->playing()->ID, p->gm().PlayerID);
  }
  EXPECT_EQ(ann.playing()->UserName, "Ann");
  EXPECT_NE(ann.playing()->ID, bo.playing()->ID);
  // No connector outlives its character.
  for (Peer* p : {&host, &ann, &bo}) EXPECT_TRUE(p->rt.FindObjectsOfType<borvek::PlayerConnector>().empty());

  // Bo leaves: his row and character vanish everywhere.
  std::string boId = bo.playing()->ID;
  bo.With([&] {
    bo.net().Disconnect();
    return 0;
  });
  ASSERT_TRUE(StepUntil({&host, &ann, &bo}, [&] { return Rows(host) == 2 && Rows(ann) == 2; }));
  // The rows are gone by now; the extra time lets the removal of his character reach Ann.
  StepFor({&host, &ann}, 0.2f);
  EXPECT_EQ(Names(ann), (std::vector<std::string>{"Ann", "Host"}));
  EXPECT_EQ(ann.characters().size(), 2u);
  EXPECT_TRUE(host.table()->GetPlayerData(boId).ID.empty());
}

TEST(Session, SoloWorldAdmitsNoSecondDevice) {
  Peer solo("solo"), other("other");
  solo.Host("zombieland", BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&solo}, [&] { return Playing(solo); }));
  EXPECT_EQ(solo.net().listeningPort(), 0) << "a private world opens no socket";
  // The solo world has no port to ask for, so the other peer tries a fixed one, and gets 1.5 s to
  // do so.
  other.Join(7777, "Other");
  StepFor({&solo, &other}, 1.5f);
  EXPECT_FALSE(other.net().client().isConnected());
  EXPECT_EQ(Rows(solo), 1u);
}

TEST(Session, ClientLeavingBeforeItsCharacterLeavesNoRow) {
  Peer host("host"), ann("ann");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return Playing(host); }));
  ann.Join(host.net().listeningPort(), "Ann");
  // The 0.9 s limit makes sure Ann leaves between getting her row and getting her character.
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return Rows(host) == 2; }, 0.9f)) << "row before the spawn delay";
  ann.With([&] {
    ann.net().Disconnect();
    return 0;
  });
  EXPECT_TRUE(StepUntil({&host, &ann}, [&] { return Rows(host) == 1; }));
}

TEST(Session, SpoofedIdentitiesChangeNothing) {
  Peer host("host"), eve("eve");
  host.Host("zombieland", BorvekGameType::HostLan, "Host");
  ASSERT_TRUE(StepUntil({&host}, [&] { return Playing(host); }));
  std::string hostId = host.playing()->ID;
  eve.Join(host.net().listeningPort(), "Eve");
  // Catch the connector before it asks for the character.
  borvek::PlayerConnector* connector = nullptr;
  ASSERT_TRUE(StepUntil({&host, &eve}, [&] {
    // A connector counts once it is Eve's own and has its id, which the checks at the end compare
    // against.
    for (auto* c : eve.rt.FindObjectsOfType<borvek::PlayerConnector>())
      if (c->isLocalPlayer() && !c->ConnectID.empty()) connector = c;
    return connector != nullptr;
  }));
  std::string eveId = connector->ConnectID;
  eve.With([&] {
    // Otherwise the connector would send its own spawn request beside the forged one.
    connector->AutoSpawn = false;
    // Claim the host's row, then ask for a character under the host's identifier.
    connector->CmdTellServerMyInfo(hostId, "Host,|", "", "x");
    // Eve also tries to pass off the host's character object as hers.
    connector->CmdTellServerMyCharacter(engine::Ref<engine::GameObject>(&host.playing()->gameObject()));
    connector->CmdRequestSpawnPlayer(engine::Vector3(0), hostId, "FAKE", "Eve", 0, "", -1);
    return 0;
  });
  ASSERT_TRUE(StepUntil({&host, &eve}, [&] { return Playing(eve) && Rows(eve) == 2; }));
  StepFor({&host, &eve}, 0.3f);
  EXPECT_EQ(host.table()->GetPlayerData(hostId).Name, "Host") << "the host's row is untouched";
  EXPECT_EQ(host.table()->GetPlayerData(eveId).Name, "Host") << "separators stripped, keyed by the server's id";
  EXPECT_EQ(eve.playing()->ID, eveId);
  EXPECT_EQ(host.playing()->ID, hostId);
  EXPECT_EQ(host.characters().size(), 2u);
  // The device identifier stays on the server; others see a digest of it.
  for (auto* c : host.characters())
    if (c->ID == eveId) {
      EXPECT_EQ(c->serverUserID, "FAKE");
      EXPECT_NE(c->UserID, "FAKE");
    }
  for (auto* c : eve.characters()) EXPECT_NE(c->UserID, "FAKE");
}

TEST(Session, StartGameWritesTheNameWhateverTheType) {
  // Types 0, 2 and 3 leave the network active; 1 and 42 do not, yet the name must be stored for
  // all five. It is read back straight after StartGame, with no frame between.
  for (int type : {0, 1, 2, 3, 42}) {
    Peer p("p");
    p.With([&] {
      p.gm().UserName = "Zed" + std::to_string(type);
      p.net().lobbyUrl = "http://127.0.0.1:1";  // nothing listens: the online host just fails
      // A free port, not the default one another test or program may hold at the same time.
      p.net().networkPort = ::test::FreePort(SOCK_DGRAM);
      p.gm().StartGame("zombieland", static_cast<BorvekGameType>(type));
      EXPECT_EQ(engine::Settings(p.rt).GetString("user_name", ""), "Zed" + std::to_string(type));
      return 0;
    });
    StepFor({&p}, 0.2f);
    // Connect starts a client (to nobody here); the online host waits for a match maker that is not there.
    EXPECT_EQ(p.net().isNetworkActive(), type == 0 || type == 2 || type == 3) << type;
    p.With([&] {
      p.net().Disconnect();
      return 0;
    });
  }
}

TEST(Registry, SecondSceneKeepsTheFirstGameManagerAndEmptiesMissingManagers) {
  Peer p("p");
  borvek::GameManager* first = &p.gm();
  p.With([&] {
    first->UserName = "Keep";
    return 0;
  });
  p.rt.LoadScene("mainmenu");  // a second GameManager comes with it
  StepFor({&p}, 0.1f);
  EXPECT_EQ(p.rt.FindObjectsOfType<borvek::GameManager>().size(), 1u);
  // Comparing the address shows that the newcomer went and the first one stayed; an equal name
  // alone could also be a copy.
  EXPECT_EQ(&p.gm(), first);
  EXPECT_EQ(p.gm().UserName, "Keep");
  p.With([&] {
    auto& r = borvek::Borvek::Get();
    EXPECT_TRUE(r.gameNetwork);
    EXPECT_FALSE(r.playerManager) << "the boot scene has none";
    EXPECT_TRUE(r.popup) << "the menu's dialogs";
    EXPECT_EQ(r.GameKeyVersion, "first_build");
    return 0;
  });
}

TEST(PlayerManager, SpawnPointChoice) {
  Peer p("p");
  p.rt.LoadScene("zombieland");
  StepFor({&p}, 0.05f);
  p.With([&] {
    auto* pm = borvek::Borvek::Get().playerManager.get();
    auto spawners = p.rt.FindObjectsOfType<borvek::PlayerSpawner>();
    // ASSERT_EQ leaves by a plain return, so this lambda returns no value; a failure ends the
    // lambda, not the whole test.
    ASSERT_EQ(spawners.size(), 3u);
    EXPECT_EQ(pm->FindASpawnPoint(1), spawners[1]->transform().position());
    // With three points the valid indexes are 0 to 2: -1, 3 and 99 fall outside and must give one
    // of the points, whichever it is.
    for (int s : {-1, 3, 99}) {
      engine::Vector3 at = pm->FindASpawnPoint(s);
      bool isSpawner = false;
      for (auto* sp : spawners) isSpawner = isSpawner || sp->transform().position() == at;
      EXPECT_TRUE(isSpawner) << s;
    }
    // The points have to be gone within this call, since the next line expects a scene without
    // them and the origin as the answer.
    for (auto* sp : spawners) p.rt.DestroyImmediate(sp->gameObject());
    EXPECT_EQ(pm->FindASpawnPoint(-1), engine::Vector3(0));
  });
}

TEST(ConnectionForm, OnlyAWholePortNumberReplacesThePort) {
  Peer p("p");
  p.With([&] {
    engine::GameObject& form = p.rt.CreateObject("form");
    auto& info = form.AddComponent<borvek::ConnectionInfo>();
    auto& entry = p.rt.CreateObject("port").AddComponent<engine::InputField>();
    p.net().networkPort = 7777;
    // The port is not reset between cases, so the rejected texts leave 7777 standing: 70000 is
    // above the highest port 65535, 0 is refused, and "12x" has a trailing letter. Only 7800
    // replaces it.
    for (auto [text, port] : std::vector<std::pair<std::string, int>>{
             {"abc", 7777}, {"", 7777}, {"70000", 7777}, {"0", 7777}, {"12x", 7777}, {"7800", 7800}}) {
      entry.text = text;
      info.SetPort(entry);
      EXPECT_EQ(p.net().networkPort, port) << text;
    }
  });
}

TEST(ConnectingPanel, TimesOutAndRestartsWhenShownAgain) {
  Peer p("p");
  engine::GameObject* panel = nullptr;
  engine::Text* info = nullptr;
  engine::GameObject* spinner = nullptr;
  p.With([&] {
    panel = &p.rt.CreateObject("panel");
    // Switched off while it is built, so that both references are set before the panel is shown
    // and its clock starts.
    panel->SetActive(false);
    info = &p.rt.CreateObject("info").AddComponent<engine::Text>();
    spinner = &p.rt.CreateObject("spinner");
    auto& connecting = panel->AddComponent<borvek::ConnectingEvent>();
    connecting.TextInfo = info;
    connecting.Preloading = spinner;
    panel->SetActive(true);
  });
  // The first check comes at 9.5 s and the second at 10.5 s, so the time-out has to fall between
  // them.
  StepFor({&p}, 9.5f);
  EXPECT_TRUE(info->text.empty());
  StepFor({&p}, 1.0f);
  EXPECT_EQ(info->text, "Error #53");
  EXPECT_FALSE(spinner->activeSelf());
  panel->SetActive(false);
  info->text.clear();
  panel->SetActive(true);
  EXPECT_TRUE(spinner->activeSelf());
  // Five seconds into the second showing, a clock that had kept its old time would already have
  // reported the error.
  StepFor({&p}, 5.0f);
  EXPECT_TRUE(info->text.empty()) << "the time-out starts again";
}
