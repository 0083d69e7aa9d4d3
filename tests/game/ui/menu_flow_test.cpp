// The main menu played as a player does, by pointer and keyboard on the real menu scene:
// choose how to play, create and choose a character, change the world, enter, pause, leave.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/store/settings.h"
#include "game/core/character_manager.h"
#include "game/core/game_network.h"
#include "game/ui/main_menu.h"
#include "game/ui/main_menu_manager.h"
#include "game/ui/game_menus.h"

using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

constexpr const char* kCanvas = "MenuCanvas";

// Builds the path of a control on a menu page: "Start" and "Play" give
// "MenuCanvas/Start/Panel/Play".
std::string PagePath(const std::string& page, const std::string& control) {
  return std::string(kCanvas) + "/" + page + "/Panel/" + control;
}

// Plays one peer through pointer and keyboard. Each action is followed by a short step of that
// peer alone, so a page read afterwards already shows the effect. It keeps a reference to the
// peer, which must outlive it.
class MenuPlayer {
 public:
  explicit MenuPlayer(Peer& peer) : peer_(peer), input_(engine::InputSystem::Install(peer.rt)) {
    engine::GuiSystem::Install(peer.rt);
    // Gives the menu time to come up before the first page is read or clicked.
    StepFor({&peer_}, 0.05f);
  }
  bool Click(const std::string& path) {
    // A control that cannot be found is recorded as a failure without ending the test; the path in
    // the message tells which click went wrong.
    std::optional<engine::Rect> at = engine::ScreenRectOfControl(peer_.rt, path);
    if (!at) {
      ADD_FAILURE() << "no control at " << path;
      return false;
    }
    // Aims at the centre of the control: a rect at 100, 200 of size 50 by 20 is clicked at 125,
    // 210.
    input_.Click({at->x + at->width / 2, at->y + at->height / 2});
    StepFor({&peer_}, 0.05f);
    return true;
  }
  // Text goes through the input system and names no field, so the tests click the field first.
  void Type(const std::string& text) {
    input_.TypeText(text);
    StepFor({&peer_}, 0.05f);
  }
  void Tap(engine::Key key) {
    input_.TapKey(key);
    StepFor({&peer_}, 0.05f);
  }
  // Looked up anew each time, because loading a scene replaces the menu and a kept pointer would
  // refer to the old one.
  borvek::MainMenuManager* menu() { return peer_.rt.FindObjectOfType<borvek::MainMenuManager>(); }
  // Gives "-" while there is no menu or no open panel, as in a world, so it can be called at any
  // moment.
  std::string page() {
    borvek::MainMenuManager* m = menu();
    return m && m->currentPanel ? m->currentPanel->gameObject().name() : "-";
  }

 private:
  Peer& peer_;
  engine::InputSystem& input_;
};

TEST(MenuFlow, AloneWithANewCharacterInAChosenWorld) {
  Peer game("game");
  MenuPlayer player(game);
  // An English device is offered no sign-in.
  EXPECT_EQ(game.rt.Find(std::string(kCanvas) + "/Auth"), nullptr);
  EXPECT_EQ(player.page(), "Start");
  player.Click(PagePath("Start", "Play"));
  EXPECT_EQ(player.page(), "LoadCharacter");
  EXPECT_EQ(player.menu()->StartType, borvek::BorvekGameType::Single);
  // No character yet: pick a type, name it.
  player.Click(PagePath("LoadCharacter", "Types/CharacterPresetButton(Clone)"));
  EXPECT_EQ(player.page(), "NewCharacter");
  player.Click(PagePath("NewCharacter", "Name"));
  player.Type("Mira");
  player.Click(PagePath("NewCharacter", "Create"));
  EXPECT_EQ(player.page(), "LoadCharacter");
  // "Back" from the list still leads where it did before the creation.
  EXPECT_EQ(player.menu()->currentPanel->PanelBefore->gameObject().name(), "Start");
  // Rows of the list are named after their character, so the name typed above is also the path.
  player.Click(PagePath("LoadCharacter", "List/Mira"));
  EXPECT_EQ(player.page(), "EnterWorld");
  player.Click(PagePath("EnterWorld", "World"));
  EXPECT_EQ(player.page(), "Worlds");
  player.Click(PagePath("Worlds", "List/LevelPresetRow(Clone)"));
  EXPECT_EQ(player.page(), "EnterWorld");
  player.Click(PagePath("EnterWorld", "Enter"));
  ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
  borvek::CharacterSystem* me = game.playing();
  EXPECT_EQ(game.rt.activeSceneName(), "zombieland");
  EXPECT_EQ(me->UserName, "Mira");
  EXPECT_FALSE(me->CharacterKey.empty());
  // Ties the character in the world to the one chosen in the menu: both carry the same key.
  EXPECT_EQ(me->CharacterKey, game.gm().CharacterKey);
  game.With([&] {
    // The name and the world must also reach the settings, not just the running game.
    EXPECT_EQ(engine::Settings(game.rt).GetString("user_name", ""), "Mira");
    EXPECT_EQ(engine::Settings(game.rt).GetString("StartScene", ""), "zombieland");
    return 0;
  });
}

// Through the menus on both sides: a LAN host, and a guest who types the address and port.
TEST(MenuFlow, HostOnTheLocalNetworkAndJoinByTypedAddress) {
  // Clicks step only their own peer, so the host stands still while the guest goes through the
  // menus. The two run together only in the final wait.
  Peer host("host"), guest("guest");
  MenuPlayer hosting(host), joining(guest);
  // Expects the character page to be open and ends on the page for entering a world, whichever way
  // the player came.
  auto makeCharacter = [](MenuPlayer& player, const std::string& name) {
    player.Click(PagePath("LoadCharacter", "Types/CharacterPresetButton(Clone)"));
    player.Click(PagePath("NewCharacter", "Name"));
    player.Type(name);
    player.Click(PagePath("NewCharacter", "Create"));
    player.Click(PagePath("LoadCharacter", "List/" + name));
    EXPECT_EQ(player.page(), "EnterWorld");
  };
  host.With([&] {
    // Has to be set before the host enters. The real port is known only once it listens, so it is
    // read from listeningPort() after the host is playing.
    host.net().networkPort = 0;  // a free port
    return 0;
  });
  hosting.Click(PagePath("Start", "Multiplayer"));
  hosting.Click(PagePath("Multiplayer", "HostLan"));
  EXPECT_EQ(hosting.menu()->StartType, borvek::BorvekGameType::HostLan);
  makeCharacter(hosting, "Hana");
  hosting.Click(PagePath("EnterWorld", "Enter"));
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  const std::string port = std::to_string(host.net().listeningPort());

  joining.Click(PagePath("Start", "Multiplayer"));
  joining.Click(PagePath("Multiplayer", "Address"));
  // Empties the field before typing, which works for a preset address of up to 12 characters; the
  // port field below gets 6.
  for (int i = 0; i < 12; ++i) joining.Tap(engine::Key::Backspace);
  joining.Type("127.0.0.1");
  joining.Click(PagePath("Multiplayer", "Port"));
  for (int i = 0; i < 6; ++i) joining.Tap(engine::Key::Backspace);
  joining.Type(port);
  // The fields write through to the network object as they are edited, before Join is clicked.
  EXPECT_EQ(guest.net().networkAddress, "127.0.0.1");
  EXPECT_EQ(std::to_string(guest.net().networkPort), port);
  joining.Click(PagePath("Multiplayer", "Join"));
  EXPECT_EQ(joining.menu()->StartType, borvek::BorvekGameType::Connect);
  makeCharacter(joining, "Gus");
  joining.Click(PagePath("EnterWorld", "Enter"));
  // Sorted, so the order of joining does not matter. A peer without a table yields an empty list,
  // which never equals the two names, and the wait goes on.
  auto names = [](Peer& p) {
    std::vector<std::string> out;
    if (auto* table = p.table())
      for (const auto& row : table->PlayerList) out.push_back(row.Name);
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> both = {"Gus", "Hana"};
  // Both sides must list both players: the host has to accept the guest, and the guest has to
  // receive the table.
  ASSERT_TRUE(StepUntil({&host, &guest}, [&] { return names(host) == both && names(guest) == both; }, 10))
      << names(host).size() << " / " << names(guest).size();
}

TEST(MenuFlow, EscapePausesAndDisconnectLeavesToTheMenuAtFullSpeed) {
  Peer game("game");
  MenuPlayer player(game);
  game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
  ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() != nullptr; }));
  player.Tap(engine::Key::Escape);
  // Alone in the world, pausing stops game time. Frames still run at a scale of 0, or the second
  // Escape would not be noticed.
  EXPECT_FLOAT_EQ(game.rt.time().timeScale(), 0);
  ASSERT_TRUE(engine::ScreenRectOfControl(game.rt, "HUDCanvas/PauseMenu/Panel/Disconnect"));
  player.Tap(engine::Key::Escape);  // resumes
  EXPECT_FLOAT_EQ(game.rt.time().timeScale(), 1);
  player.Tap(engine::Key::Escape);
  // Leaves from the paused state on purpose: the scale is 0 at this moment and must be 1 again in
  // the menu.
  player.Click("HUDCanvas/PauseMenu/Panel/Disconnect");
  ASSERT_TRUE(StepUntil({&game}, [&] { return game.rt.activeSceneName() == "mainmenu"; }));
  StepFor({&game}, 0.1f);
  EXPECT_FLOAT_EQ(game.rt.time().timeScale(), 1);
  borvek::MainMenuManager* menu = player.menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(player.page(), "Start");  // the fresh menu, not one kept from before
}

TEST(MenuFlow, AHostWithAGuestKeepsTimeRunningWhenPaused) {
  Peer host("host");
  MenuPlayer player(host);
  host.Host("zombieland", borvek::BorvekGameType::HostLan, "Host");
  // The host must be playing before the guest joins, since its listening port is passed on below.
  ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
  Peer guest("guest");
  guest.Join(host.net().listeningPort(), "Guest");
  ASSERT_TRUE(StepUntil({&host, &guest}, [&] { return guest.playing() != nullptr; }));
  player.Tap(engine::Key::Escape);
  StepFor({&host, &guest}, 0.1f);
  // With a guest connected the scale stays at 1, unlike the pause of a lone player above. The
  // Resume button checked next proves that the pause menu did open.
  EXPECT_FLOAT_EQ(host.rt.time().timeScale(), 1);
  EXPECT_TRUE(engine::ScreenRectOfControl(host.rt, "HUDCanvas/PauseMenu/Panel/Resume").has_value());
}

// ---- buttons and their guards ----

TEST(MenuButtons, GuardsDecideWhetherAnythingChanges) {
  // The last two fields are the expected start type and page after the button; the first two
  // describe the setup.
  struct Case {
    const char* button;
    bool withManagers;
    borvek::BorvekGameType type;
    std::string page;
  };
  const std::vector<Case> table = {
      {"StartSinglePlayer", true, borvek::BorvekGameType::Single, "LoadCharacter"},
      {"HostGame", true, borvek::BorvekGameType::HostLan, "LoadCharacter"},
      {"HostGameOnline", true, borvek::BorvekGameType::HostOnline, "LoadCharacter"},
      {"ConnectIP", true, borvek::BorvekGameType::Connect, "LoadCharacter"},
      {"FindInternetGame", true, borvek::BorvekGameType::Connect, "FindGame"},
      {"StartSinglePlayer", false, borvek::BorvekGameType::Connect, "Start"},
      {"HostGame", false, borvek::BorvekGameType::Connect, "Start"},
      {"HostGameOnline", false, borvek::BorvekGameType::Connect, "Start"},
      {"ConnectIP", false, borvek::BorvekGameType::Connect, "LoadCharacter"},  // no guard
      {"FindInternetGame", false, borvek::BorvekGameType::Connect, "Start"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.button) + (c.withManagers ? " with managers" : " without"));
    Peer game("game");
    MenuPlayer player(game);
    game.With([&] {
      borvek::MainMenuManager* menu = player.menu();
      // A known start value. HostGame without managers must leave it at Connect, while with
      // managers it becomes HostLan.
      menu->StartType = borvek::BorvekGameType::Connect;
      // Taken before the shared pointers are cleared, as net() is needed afterwards to look at the
      // match maker.
      borvek::GameNetwork* kept = &game.net();
      // Starts each row with match making off, so a match maker found later was started by the
      // button.
      kept->GetStartMatchMaker(false);
      if (!c.withManagers) {
        // Only the shared pointers are cleared; the objects stay alive, which is what lets kept be
        // used below.
        borvek::Borvek::Get().gameManager = nullptr;
        borvek::Borvek::Get().gameNetwork = nullptr;
      }
      borvek::GameNetwork* net = kept;
      // The method is found by the name in the table. The checks follow within the same call, so
      // the button has to take effect without waiting for a frame.
      menu->gameObject().SendMessage(c.button, true);
      EXPECT_EQ(menu->StartType, c.type);
      // Match-making runs for the online host and the match list only.
      const std::string button = c.button;
      const bool online = c.withManagers && (button == "HostGameOnline" || button == "FindInternetGame");
      EXPECT_EQ(net->matchMaker() != nullptr, online);
      EXPECT_EQ(player.page(), c.page);
      return 0;
    });
  }
}

TEST(MenuButtons, TheStoredWorldIsKeptOnlyWhenItIsBuilt) {
  const std::vector<std::pair<std::optional<std::string>, std::string>> table = {
      {std::nullopt, "zombieland"}, {"", "zombieland"}, {"deathmatch", "deathmatch"}, {"atlantis", "zombieland"}};
  for (const auto& [stored, expected] : table) {
    SCOPED_TRACE(stored.value_or("(missing)"));
    Peer game("game");
    borvek::MainMenuManager* next = game.With([&] {
      if (stored) engine::Settings(game.rt).SetString("StartScene", *stored);
      // The peer's own menu started before the setting was written, so a second one is created
      // that starts with it in place.
      return &game.rt.CreateObject("NextMenu").AddComponent<borvek::MainMenuManager>();
    });
    StepFor({&game}, 0.05f);
    EXPECT_EQ(next->SceneStart, expected);
  }
}

TEST(MenuButtons, TheSignInPanelGoesOnTheThirtiethTap) {
  Peer game("game");
  game.With([&] {  // sign-in is offered on a Russian device
    // Language and key are changed first and the menu is loaded after them, because the panel is
    // decided when the menu starts. The player is created only then, for the new scene.
    game.rt.application().SetSystemLanguage("ru");
    engine::Settings(game.rt).DeleteKey("auth");  // stored by the English start
    return game.rt.LoadScene("mainmenu");
  });
  MenuPlayer player(game);
  const std::string tap = std::string(kCanvas) + "/Tap";
  // One tap short of the limit: the panel must still be there after 29 and gone after the next.
  for (int i = 0; i < 29; ++i) player.Click(tap);
  EXPECT_NE(game.rt.Find(std::string(kCanvas) + "/Auth"), nullptr);
  player.Click(tap);
  EXPECT_EQ(game.rt.Find(std::string(kCanvas) + "/Auth"), nullptr);
  player.Click(tap);  // later taps find nothing to remove
  EXPECT_EQ(game.rt.Find(std::string(kCanvas) + "/Auth"), nullptr);
}

TEST(MenuButtons, ABuildIndexOutsideTheListLoadsNothing) {
  Peer game("game");
  game.With([&] {
    auto& loader = game.rt.CreateObject("Loader").AddComponent<borvek::MainMenu>();
    // One index beyond the end and one below zero; neither may change the scene.
    loader.level = 99;
    loader.startGame();
    loader.level = -1;
    loader.startGame();
    return 0;
  });
  // Leaves time for a scene load to take effect, so that a wrongly started one would be seen.
  StepFor({&game}, 0.05f);
  EXPECT_EQ(game.rt.activeSceneName(), "mainmenu");
  EXPECT_TRUE(game.rt.log().Contains("No scene at build index 99"));
}

}  // namespace
