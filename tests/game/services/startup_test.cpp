// Start-up services: the sign-in panel by device language, the one-time rating prompt, the
// version label, and the version switch over the network resetting only a player's own
// character once after an update.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../core/match_peer.h"
#include "engine/services/games_sign_in.h"
#include "game/services/startup_services.h"
#include "service_world.h"

using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

TEST(Auth, TheSignInPanelByLanguageStoredAnswerAndSignInOutcome) {
  // The first three fields set up a case and the last three are what must follow. A failed sign-in
  // keeps the panel up and stores nothing for "ru" and "uk", while "en" shows no panel and stores
  // the answer whatever the outcome would have been.
  struct Case {
    const char* language;
    bool stored;
    bool signInSucceeds;
    bool shownAtStart;
    bool shownAfterSignIn;
    bool storedAfter;
  };
  const std::vector<Case> cases = {
      {"ru", false, true, true, false, true},   {"ru", false, false, true, true, false},
      {"ru", true, true, false, false, true},   {"ru", true, false, false, false, true},
      {"uk", false, true, true, false, true},   {"uk", false, false, true, true, false},
      {"uk", true, false, false, false, true},  {"en", false, true, false, false, true},
      {"en", false, false, false, false, true}, {"en", true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.stored ? " stored" : " new") + (c.signInSucceeds ? " ok" : " fails"));
    test::ServiceWorld world;
    world.rt.application().SetSystemLanguage(c.language);
    if (c.stored) world.store().SetInt("auth", 1);
    engine::GamesSignIn::Of(world.rt).Configure({c.signInSucceeds, "Ann"});
    engine::GameObject& holder = world.Object("Canvas");
    engine::GameObject& panel = world.Object("Auth", &holder);
    // The holder is off while the component is added and its two fields are filled. Switching it
    // on afterwards lets the component begin in an active hierarchy with both fields set.
    holder.SetActive(false);
    auto* auth = world.With([&] { return &panel.AddComponent<borvek::Auth>(); });
    auth->auth = &panel;
    auth->HudActive = &holder;
    holder.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(panel.activeSelf(), c.shownAtStart);
    // Called in each case, also where the panel is hidden, to show that a stored answer or "en"
    // keeps it from signing in.
    world.With([&] {
      auth->AuthManager();
      return 0;
    });
    EXPECT_EQ(panel.activeSelf(), c.shownAfterSignIn);
    EXPECT_EQ(world.store().HasKey("auth"), c.storedAfter);
    // Asked only when no answer is stored.
    EXPECT_EQ(engine::GamesSignIn::Of(world.rt).authenticated(), !c.stored && c.language != std::string("en") && c.signInSucceeds);
  }
}

TEST(Auth, SigningOutOffersThePanelAgain) {
  test::ServiceWorld world;
  world.rt.application().SetSystemLanguage("ru");
  engine::GameObject& panel = world.Object("Auth");
  auto* auth = world.With([&] { return &panel.AddComponent<borvek::Auth>(); });
  auth->auth = &panel;
  world.Frames(1);
  // Both calls run without a frame between them or after them, so the panel and the key have to be
  // right as soon as ExitUser returns.
  world.With([&] {
    auth->AuthManager();
    auth->ExitUser();
    return 0;
  });
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(world.store().HasKey("auth"));
}

TEST(RatePls, TheMenuAsksOnceAndItsRateButtonOpensTheStorePage) {
  Peer game("menu");
  std::vector<std::string> opened;
  // Records the address instead of opening it. It has to be in place before the click on Rate.
  game.rt.application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  engine::GameObject* prompt = game.rt.Find("MenuCanvas/RatePrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(game.rt.Find("MenuCanvas/Bar"), nullptr) << "hidden while the prompt shows";
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/RatePrompt/Rate"));
  EXPECT_EQ(game.rt.Find("MenuCanvas/RatePrompt"), nullptr);
  EXPECT_NE(game.rt.Find("MenuCanvas/Bar"), nullptr);
  EXPECT_EQ(engine::Settings(game.rt).GetInt("rated"), 1);
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orvanta.survival"});
  // The reload builds a new menu in the same runtime, so only the stored answer can keep the
  // prompt from coming back.
  game.With([&] { return game.rt.LoadScene("mainmenu"); });
  StepFor({&game}, 0.05f);
  EXPECT_EQ(game.rt.Find("MenuCanvas/RatePrompt"), nullptr) << "answered once, never asked again";
  EXPECT_NE(game.rt.Find("MenuCanvas/Bar"), nullptr);
}

TEST(RatePls, LaterAlsoCountsAsAnAnswer) {
  Peer game("menu");
  ASSERT_TRUE(test::ClickControl(game.rt, "MenuCanvas/RatePrompt/Later"));
  EXPECT_EQ(game.rt.Find("MenuCanvas/RatePrompt"), nullptr);
  // Both buttons store the same 1, so the key tells that the player answered and not what the
  // answer was.
  EXPECT_EQ(engine::Settings(game.rt).GetInt("rated"), 1);
}

TEST(VersionText, TheLabelShowsThePrefixAndTheApplicationVersion) {
  Peer game("menu");
  auto* label = game.rt.FindObjectOfType<borvek::VersionText>();
  ASSERT_NE(label, nullptr);
  // Stops before the next line indexes an empty list.
  ASSERT_FALSE(label->text.empty());
  EXPECT_EQ(label->text[0]->text, "Version " + game.rt.application().version());
}

// ---------------------------------------------------------------- the version switch

class VersionMatch : public ::testing::Test {
 protected:
  // Each test begins with an empty folder, so the client has no stored version until its first
  // match. The matches within one test share the folder, which is how a version is carried from
  // one to the next.
  void SetUp() override {
    folder_ = (std::filesystem::temp_directory_path() / ("borvek-version-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The kill and new counts are numbers of log lines, the dead counts come from the player tables
  // of the two games. The same player is read from both tables to see that they agree.
  struct Outcome {
    int clientKills = 0, hostKills = 0;
    int clientNew = 0;
    int clientDeadOnHost = 0, clientDeadOnClient = 0, hostDeadOnHost = 0, hostDeadOnClient = 0;
  };
  // Counts lines that are the text itself or end with a space and the text, with something before
  // that space. For "kill", a line "x kill" counts and "overkill" does not.
  static int Lines(engine::Runtime& rt, const std::string& text) {
    int n = 0;
    for (const auto& line : rt.log().captured())
      if (line.text == text || (line.text.size() > text.size() + 1 && line.text.ends_with(" " + text))) ++n;
    return n;
  }
  // Gives -1 when the table or the row is missing, so a player who is not listed cannot pass for
  // one with 0 deaths.
  static int DeadOf(Peer& p, const std::string& id) {
    borvek::PlayersManager* table = p.table();
    if (!table) return -1;
    for (const auto& row : table->PlayerList)
      if (row.ID == id) return row.Dead;
    return -1;
  }
  // One match: a host in memory (its own store prepared by `host`), a client whose settings
  // live in the folder, both at `version`.
  Outcome Play(const std::string& version, std::optional<std::string> hostStoredLater = std::nullopt) {
    // Both games are new in each call and end with it, so the client's folder is all that lasts
    // from one call to the next; the host starts without a stored version.
    Peer host("host"), client("client", folder_);
    // Set before either game enters a world, because the version is compared when a character
    // starts.
    host.rt.application().SetVersion(version);
    client.rt.application().SetVersion(version);
    host.Host("zombieland", borvek::BorvekGameType::HostLan, "Hana");
    EXPECT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    // Written only once the host's own character is playing. Earlier, the host would see an update
    // of its own and its character would be reset.
    if (hostStoredLater) engine::Settings(host.rt).SetString("VersCode", *hostStoredLater);
    // Drops the lines of the host's own start, so its kill count covers only what happens from the
    // join on.
    host.rt.log().ClearCapture();
    client.Join(host.With([&] { return host.net().listeningPort(); }), "Cato");
    EXPECT_TRUE(StepUntil({&host, &client}, [&] {
      return client.playing() != nullptr && host.characters().size() == 2 && client.characters().size() == 2;
    }));
    // A reset needs time to reach the server and come back in the table. The wait also gives an
    // unwanted one the chance to show.
    StepFor({&host, &client}, 1.0f);
    Outcome o;
    o.clientKills = Lines(client.rt, "kill");
    o.hostKills = Lines(host.rt, "kill");
    o.clientNew = Lines(client.rt, "newversion");
    const std::string clientId = client.playing()->ID, hostId = host.playing()->ID;
    o.clientDeadOnHost = DeadOf(host, clientId);
    o.clientDeadOnClient = DeadOf(client, clientId);
    o.hostDeadOnHost = DeadOf(host, hostId);
    o.hostDeadOnClient = DeadOf(client, hostId);
    // The client must end each match with the current version stored, since the next call compares
    // against it.
    EXPECT_EQ(engine::Settings(client.rt).GetString("VersCode"), version);
    return o;
  }
  std::string folder_;
};

// The three matches build on each other and their order matters. With nothing stored, 1.0 counts
// as new and resets nothing; 1.1 over a stored 1.0 resets once; 1.1 over 1.1 does neither.
TEST_F(VersionMatch, AnUpdateResetsTheClientsOwnCharacterOnceAndNothingElse) {
  Outcome first = Play("1.0");
  EXPECT_EQ(first.clientNew, 1);
  EXPECT_EQ(first.clientKills, 0);
  EXPECT_EQ(first.clientDeadOnHost, 0);

  Outcome updated = Play("1.1");
  EXPECT_EQ(updated.clientKills, 1);
  EXPECT_EQ(updated.clientNew, 0);
  EXPECT_EQ(updated.hostKills, 0);
  // Announced on every copy: the server counted it and the table reached the client.
  EXPECT_EQ(updated.clientDeadOnHost, 1);
  EXPECT_EQ(updated.clientDeadOnClient, 1);
  EXPECT_EQ(updated.hostDeadOnHost, 0);
  EXPECT_EQ(updated.hostDeadOnClient, 0);

  Outcome third = Play("1.1");
  EXPECT_EQ(third.clientKills, 0);
  EXPECT_EQ(third.clientNew, 0);
  EXPECT_EQ(third.clientDeadOnHost, 0);
}

TEST_F(VersionMatch, AHostWithAnOlderStoredVersionLeavesAJoiningPlayerAlone) {
  // The host's store says 1.0 once its own character has started: a switch acting on every
  // copy would kill the joining player's character on the host.
  Outcome o = Play("1.1", "1.0");
  EXPECT_EQ(o.hostKills, 0);
  EXPECT_EQ(o.clientKills, 0);
  // The client's folder is empty here, so its own start counts as new, which resets nothing. A
  // death in either table could therefore only come from the host's older version.
  EXPECT_EQ(o.clientNew, 1);
  EXPECT_EQ(o.clientDeadOnHost, 0);
  EXPECT_EQ(o.clientDeadOnClient, 0);
}

}  // namespace
