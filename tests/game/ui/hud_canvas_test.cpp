// The world's head-up display: over real sockets the bars and the red flash follow the health
// the host gives a joined player, and death hides the display; alone in a world, E opens the
// inventory and frees the mouse, trade screens replace each other, the look-at text and the
// notice go after their times, and the first-play animation runs once per installation.
#include <gtest/gtest.h>

#include <functional>

#include "../core/match_peer.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/store/settings.h"
#include "game/characters/character_living.h"
#include "game/characters/character_system.h"
#include "game/control/fps_controller.h"
#include "game/control/mouse_lock.h"
#include "game/core/chat_log.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/services/sens_master.h"
#include "game/ui/button_call.h"
#include "game/ui/character_hud_canvas.h"
#include "game/shared/looked_at.h"
#include "game/ui/game_menus.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/hud_prefs.h"
#include "game/ui/value_bar.h"
#include "tests/engine/store/store_test_support.h"

using borvek::BorvekGameType;
using borvek::CharacterHUDCanvas;
using borvek::CharacterSystem;
using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Reads the display the world creates for itself, through the pages, bars and objects it holds. In
// the network tests health changes on the host's copy of Ann, travels to Ann's peer and is read
// from her display, so both peers have to be stepped together. In the single-player tests keys and
// mouse movement go through the input system, or the display is called directly, and the open
// pages, the mouse lock and the in-play controls show the outcome. The last test runs several
// peers one after another on the same data folder, where settings outlive the peer that wrote
// them.
constexpr float kFrame = 1.0f / 60;

// The lookup runs inside With so that it finds this peer's own game, as host and client live in
// one process.
CharacterHUDCanvas* HudOf(Peer& p) {
  return p.With([] { return borvek::Borvek::Get().Hud.get(); });
}

// Finds a character by its player's name, which is how the host reaches Ann, since its own playing
// character is another one. Returns null while no such character exists.
CharacterSystem* CharacterNamed(Peer& p, const std::string& name) {
  for (CharacterSystem* c : p.characters())
    if (c->UserName == name) return c;
  return nullptr;
}

// An empty reference counts as inactive. Only the object's own switch is looked at, not those of
// its parents.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// ---- over the network ----

class HudOverTheNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Host("zombieland", BorvekGameType::HostLan, "Host");
    ASSERT_TRUE(StepUntil({&host}, [&] { return host.playing() != nullptr; }));
    ann.Join(host.net().listeningPort(), "Ann");
    // Both ends must know Ann: her peer has a character to play, and the host has the copy that
    // the helpers below use without a check.
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing() && CharacterNamed(host, "Ann"); }));
    hud = HudOf(ann);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->HPbar && hud->FoodBar && hud->WaterBar && hud->HPbar2 && hud->BloodScreen);
    // Longer than a flash lasts, so nothing set off by joining is still showing when a test
    // begins.
    StepFor({&host, &ann}, 0.5f);
  }
  // Health set on the host's copy, the one that decides.
  void SetHealthOnHost(int hp, int max) {
    CharacterSystem* onHost = CharacterNamed(host, "Ann");
    host.With([&] {
      // The maximum goes first, so the new health is not above it at any moment, as when going
      // from 100 of 100 to 200 of 200.
      onHost->NetworkHPmax(max);
      onHost->NetworkHP(hp);
      return 0;
    });
    // Returns only once the value has arrived on Ann's peer; the tests that follow can rely on it
    // there.
    ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing()->HP == hp; }));
  }
  // Does not wait for the hit to arrive, so a test can watch Ann's display from the first frame
  // on.
  void HitOnHost(int damage) {
    CharacterSystem* onHost = CharacterNamed(host, "Ann");
    host.With([&] {
      onHost->ApplyDamage(damage, {0, 0, 1}, "", "");
      return 0;
    });
  }
  bool Blood() { return Active(hud->BloodScreen); }
  // Whether the flash shows at any frame within `seconds`.
  bool FlashesWithin(float seconds) {
    // Ends at the first frame that shows the flash. A false result means that it stayed away for
    // the whole time.
    return StepUntil({&host, &ann}, [&] { return Blood(); }, seconds);
  }

  Peer host{"host"};
  Peer ann{"ann"};
  CharacterHUDCanvas* hud = nullptr;
};

TEST_F(HudOverTheNetwork, AHitShowsOnTheBarsAndFlashesForAMoment) {
  EXPECT_FALSE(Blood());
  HitOnHost(30);
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing()->HP == 70; }));
  // Ann's health has only just changed; one more frame lets her display take it in.
  ann.rt.Step(kFrame);
  EXPECT_TRUE(Blood()) << "the flash comes with the drop";
  for (borvek::ValueBar* bar : {hud->HPbar.get(), hud->HPbar2.get()}) {
    EXPECT_FLOAT_EQ(bar->Value, 70);
    EXPECT_FLOAT_EQ(bar->ValueMax, 100);
  }
  ann.rt.Step(kFrame);  // the bar draws what it was given
  borvek::ValueBar& bar = *hud->HPbar;
  // 70 of 100 draws the bar at 0.7 of its background's width.
  EXPECT_NEAR(bar.Bar->size().x, bar.BarBG->size().x * 0.7f, 0.01f);
  EXPECT_EQ(bar.ValueText->text, "70");

  float shown = 0;
  // The limit of 2 s makes a flash that never ends fail the test and not hang it.
  while (Blood() && shown < 2) {
    for (Peer* p : {&host, &ann}) p->rt.Step(kFrame);
    shown += kFrame;
  }
  // A little under 0.35 s, because some frames of the flash had already run before the counting
  // began.
  EXPECT_GE(shown, 0.3f);
  EXPECT_LE(shown, 0.35f + 2 * kFrame) << "hidden 0.35 s after the drop";

  // Food and water come from the character's needs.
  auto* needs = ann.With([&] { return ann.playing()->GetComponent<borvek::CharacterLiving>(); });
  ASSERT_NE(needs, nullptr);
  ann.rt.Step(kFrame);
  // Food and water each have two bars, like health; the checks are spread over both sets.
  EXPECT_FLOAT_EQ(hud->FoodBar->Value, static_cast<float>(needs->Hungry));
  EXPECT_FLOAT_EQ(hud->WaterBar2->Value, static_cast<float>(needs->Water));
  EXPECT_FLOAT_EQ(hud->WaterBar->ValueMax, static_cast<float>(needs->WaterMax));
}

TEST_F(HudOverTheNetwork, HealingAndDropsThatLeaveAHundredNeverFlash) {
  HitOnHost(40);
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing()->HP == 60; }));
  // Lets the flash of this first hit run out, so that a flash seen later can only come from what
  // follows.
  StepFor({&host, &ann}, 0.5f);
  ASSERT_FALSE(Blood());

  SetHealthOnHost(90, 100);  // healed
  EXPECT_FALSE(FlashesWithin(0.5f));
  // The remembered health follows upwards as well. Had it stayed at 60, the hit from 90 to 85
  // would look like a gain and show nothing.
  EXPECT_EQ(hud->BackupHP, 90) << "the next drop is measured from the healed health";
  HitOnHost(5);
  EXPECT_TRUE(FlashesWithin(0.5f)) << "a hit after healing flashes, though it leaves more than before";
  StepFor({&host, &ann}, 0.5f);

  // A maximum of 200 makes room for a real drop that still leaves more than 100: 200 - 50 = 150.
  SetHealthOnHost(200, 200);
  HitOnHost(50);
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing()->HP == 150; }));
  EXPECT_FALSE(FlashesWithin(0.5f)) << "150 left: no flash";
  EXPECT_EQ(hud->BackupHP, 150) << "but the drop is remembered";

  // Measured from the remembered 150, this is a drop to 90. The flash needs both the drop and a
  // result under the hundred.
  HitOnHost(60);  // 90: below 100 again
  EXPECT_TRUE(FlashesWithin(0.5f));
}

TEST_F(HudOverTheNetwork, DeathHidesTheDisplayUntilTheRevival) {
  ASSERT_TRUE(Active(hud->Canvas));
  HitOnHost(500);
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return !ann.playing()->IsAlive; }));
  // Time for the display to follow the death, which reaches Ann's peer first as a change of the
  // character.
  StepFor({&host, &ann}, 0.2f);
  EXPECT_FALSE(Active(hud->Canvas)) << "no bars over a dead body";
  EXPECT_TRUE(ann.With([&] { return hud->IsPanelOpened("Afterdead"); }));
  // The world's player manager revives by itself after its delay.
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return ann.playing()->IsAlive && ann.playing()->HP == 100; }, 6));
  StepFor({&host, &ann}, 0.2f);
  EXPECT_TRUE(Active(hud->Canvas));
  EXPECT_FALSE(ann.With([&] { return hud->IsPanelOpened("Afterdead"); }));
  EXPECT_FLOAT_EQ(hud->HPbar->Value, 100);
  // Health goes up to 100 here, and a rise is never a wound. The hit that follows is measured from
  // that 100 and not from the value at death.
  EXPECT_FALSE(Blood()) << "the revival is no wound";
  HitOnHost(30);
  EXPECT_TRUE(FlashesWithin(0.5f)) << "the first hit after the revival flashes";
}

// Room is decided twice: the host's copy accepts the apple and passes it on, then the owner's copy
// refuses it. The notice therefore has to appear on Ann's display, although the pick-up ran on the
// host.
TEST_F(HudOverTheNetwork, AnItemTheClientHasNoRoomForShowsItsNotice) {
  CharacterSystem* onHost = CharacterNamed(host, "Ann");
  CharacterSystem* own = ann.playing();
  ann.With([&] {
    own->inventory->Limited = true;  // full on Ann's own copy, which holds all she holds
    own->inventory->LimitedSlot = 0;
    return 0;
  });
  borvek::ItemData* apple = host.With([&]() -> borvek::ItemData* {
    engine::GameObject* found = host.rt.Find("Apple 2");
    return found ? found->GetComponentInChildren<borvek::ItemData>() : nullptr;
  });
  ASSERT_NE(apple, nullptr);
  host.With([&] {
    apple->Pickup(onHost);  // the host's copy has room and hands the apple over
    return 0;
  });
  ASSERT_TRUE(StepUntil({&host, &ann}, [&] { return Active(hud->fullinfo); }, 2))
      << "Ann hears that it does not fit";
  EXPECT_FALSE(Active(HudOf(host)->fullinfo)) << "the host's own player picked nothing";
}

// ---- alone in a world ----

class HudAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &engine::InputSystem::Install(game.rt);
    game.Host("zombieland", BorvekGameType::Single, "Solo");
    // Waits for a character that is this peer's own, since the display and the controls serve that
    // one.
    ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() && game.playing()->IsMine; }));
    StepFor({&game}, 0.3f);
    hud = HudOf(game);
    ASSERT_NE(hud, nullptr);
  }
  bool Open(const std::string& page) {
    return game.With([&] { return hud->IsPanelOpened(page); });
  }
  bool Locked() {
    return game.With([] { return borvek::MouseLock::MouseLocked(); });
  }
  void Step(float seconds = kFrame) { StepFor({&game}, seconds); }
  // Names the pages whose own switch is on, in the order of the display's list, and passes over
  // empty entries.
  std::vector<std::string> OpenPages() {
    std::vector<std::string> open;
    for (const auto& page : hud->Pages)
      if (page && page->gameObject().activeSelf()) open.push_back(page->gameObject().name());
    return open;
  }
  // What a player can see of the in-play controls.
  bool ControlsShown() {
    // One hidden object is enough for a no, and the picking component has to be enabled as well.
    for (const auto& object : hud->OffHud)
      if (!Active(object)) return false;
    return hud->OffPick && hud->OffPick->enabled();
  }

  Peer game{"game"};
  engine::InputSystem* input = nullptr;
  CharacterHUDCanvas* hud = nullptr;
};

TEST_F(HudAlone, ETogglesTheInventoryAndTheMouse) {
  EXPECT_TRUE(OpenPages().empty()) << "a world starts with no screen open";
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(input->cursorLocked());
  EXPECT_FALSE(input->cursorVisible());
  // With an empty list ControlsShown would say yes without looking at a single object.
  ASSERT_FALSE(hud->OffHud.empty());
  EXPECT_TRUE(ControlsShown());

  input->TapKey(engine::Key::E);
  Step();
  EXPECT_TRUE(Open("Inventory"));
  EXPECT_FALSE(Locked()) << "the cursor is free over the inventory";
  EXPECT_FALSE(input->cursorLocked());
  EXPECT_TRUE(input->cursorVisible()) << "and shown";
  EXPECT_FALSE(ControlsShown());
  // Half a second of frames in which nothing may take the mouse back while the page is open.
  Step(0.5f);
  EXPECT_FALSE(Locked()) << "and stays free while it is open";

  input->TapKey(engine::Key::E);
  Step();
  EXPECT_FALSE(Open("Inventory"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(input->cursorLocked());
  EXPECT_FALSE(input->cursorVisible()) << "back in play the window holds the cursor, hidden";
  EXPECT_TRUE(ControlsShown());

  // A letter of a chat line is no key.
  borvek::ChatLog* chat = game.With([] {
    auto* sync = borvek::Borvek::NetworkObject();
    return sync ? sync->chatLog.get() : nullptr;
  });
  ASSERT_NE(chat, nullptr);
  chat->ActiveChat = true;
  input->TapKey(engine::Key::E);
  Step();
  EXPECT_FALSE(Open("Inventory"));
  // Has to be reset, or the E further down would be taken for a letter of the chat too.
  chat->ActiveChat = false;

  // The notice does not stay over an open screen.
  game.With([&] {
    hud->FullInfo();
    return 0;
  });
  // The notice would last 2 s by itself, so finding it gone after one frame means that the opening
  // screen removed it.
  input->TapKey(engine::Key::E);
  Step();
  EXPECT_FALSE(Active(hud->fullinfo));
}

TEST_F(HudAlone, SensitivityStepsSuitADesktopMouse) {
  auto* fps = game.With([&] { return game.playing()->GetComponent<borvek::FPSController>(); });
  ASSERT_NE(fps, nullptr);
  // Degrees of turn for 100 pixels of mouse at the settings' steps 1, 3 and 5, set as the
  // settings page sets them.
  auto* sens = game.With([&] {
    auto found = game.rt.FindObjectsOfType<borvek::SensMaster>();
    return found.empty() ? nullptr : found.front();
  });
  ASSERT_NE(sens, nullptr);
  // Pairs of settings step and degrees: step 1 turns 0.06 degrees a pixel, step 3 turns 0.15 and
  // step 5 turns 0.2. The steps are not evenly spaced, so a test of one would not cover the
  // others.
  const std::pair<float, float> steps[] = {{1, 6}, {3, 15}, {5, 20}};
  for (const auto& [step, degrees] : steps) {
    SCOPED_TRACE(step);
    game.With([&] {
      sens->Sensitivity(step);
      return 0;
    });
    Step();
    // The angle adds up over the loop, so only the difference made by this one movement is
    // compared.
    const float before = fps->rotationXtemp;
    input->MoveMouse({100, 0});
    Step(2 * kFrame);  // the controller may turn a frame after the input is read
    EXPECT_NEAR(fps->rotationXtemp - before, degrees, 0.01f);
  }
  // Over an open screen the view stays.
  input->TapKey(engine::Key::E);
  Step();
  const float before = fps->rotationXtemp;
  input->MoveMouse({100, 0});
  Step(2 * kFrame);
  EXPECT_FLOAT_EQ(fps->rotationXtemp, before);
}

TEST_F(HudAlone, ThePausePageCountsAsAnOpenScreen) {
  // Goes through the objects of the loaded scenes without asking whether they are active, so the
  // page can be had before Escape opens it.
  engine::GameObject* pause = game.With([&] {
    engine::GameObject* found = nullptr;
    for (engine::Scene* scene : game.rt.loadedScenes())
      for (const auto& o : scene->objects())
        if (o->name() == "PauseMenu") found = o.get();
    return found;
  });
  ASSERT_NE(pause, nullptr);
  input->TapKey(engine::Key::Escape);
  Step();
  ASSERT_TRUE(pause->activeSelf());
  Step(0.2f);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(ControlsShown());
  // Its settings page, and back.
  auto find = [&](const std::string& name, const std::string& path) -> engine::GameObject* {
    // Finds an object by name and then follows the path below it; an empty path means the object
    // itself. The result is null when either part is missing, and press checks for that.
    return game.With([&]() -> engine::GameObject* {
      for (engine::Scene* scene : game.rt.loadedScenes())
        for (const auto& o : scene->objects())
          if (o->name() == name) {
            engine::Transform* t = path.empty() ? &o->transform() : o->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
          }
      return nullptr;
    });
  };
  auto press = [&](engine::GameObject* button) {
    ASSERT_NE(button, nullptr);
    game.With([&] {
      // Sends the call stored in the button, so the way from the button to its page is tested
      // along with the page.
      button->GetComponent<borvek::ButtonCall>()->Send();
      return 0;
    });
    Step();
  };
  engine::GameObject* settings = find("SettingsPages", "Settings");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->activeInHierarchy()) << "shut at first";
  press(find("PauseMenu", "Panel/Settings"));
  Step(1.1f);  // pages are looked for once a second
  // Asked with the parents included, because the page sits below SettingsPages and shows only if
  // that is on too.
  EXPECT_TRUE(settings->activeInHierarchy());
  EXPECT_FALSE(Locked());
  press(find("SettingsPages", "Settings/Panel/Back"));
  Step(0.6f);
  EXPECT_FALSE(settings->activeInHierarchy());
  // The settings page was closed by its own button while the pause page stayed, so it takes this
  // second Escape to return to play.
  input->TapKey(engine::Key::Escape);
  Step(0.1f);
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(ControlsShown());
}

TEST_F(HudAlone, ASettingsPageThatComesLaterCountsToo) {
  engine::GameObject* settings = game.With([&] { return &game.rt.CreateObject("Settings"); });
  ASSERT_TRUE(StepUntil({&game}, [&] { return !Locked(); }, 3)) << "found by its name within a few seconds";
  EXPECT_FALSE(ControlsShown());
  // Once the page is known, its state is followed each frame: a single step is enough to lock the
  // mouse again, whereas finding the page could take seconds.
  game.With([&] {
    settings->SetActive(false);
    return 0;
  });
  Step();
  EXPECT_TRUE(Locked());
}

TEST_F(HudAlone, TradeScreensReplaceEachOther) {
  using Open2 = std::function<void(CharacterHUDCanvas&, borvek::CharacterInventory*, const std::string&)>;
  // Pairs each opening call with the one page it must leave open.
  const std::pair<Open2, std::string> screens[] = {
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory(i, t); }, "InventoryTrade"},
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory2(i, t); }, "CraftTrade"},
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory3(i, t); }, "FoodTrade"},
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory4(i, t); }, "GenTrade"},
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory5(i, t); }, "ShipTrade"},
      {[](CharacterHUDCanvas& h, auto* i, const std::string& t) { h.OpenSecondInventory6(i, t); }, "UtilizerTrade"},
  };
  borvek::CharacterInventory* box = game.With([&] {
    engine::GameObject* spawnBox = game.rt.Find("Spawn Box");
    return spawnBox ? spawnBox->GetComponent<borvek::CharacterInventory>() : nullptr;
  });
  ASSERT_NE(box, nullptr);
  for (const auto& screen : screens) {
    const Open2& open = screen.first;
    const std::string& page = screen.second;
    SCOPED_TRACE(page);
    // From the second round on this holds the previous trade screen, so the call without an
    // inventory must leave that one open as well as open none itself.
    const std::vector<std::string> before = OpenPages();
    game.With([&] {
      open(*hud, nullptr, "Stock");
      return 0;
    });
    Step();
    EXPECT_EQ(OpenPages(), before) << "nothing to show: nothing opens, nothing closes";
    game.With([&] {
      open(*hud, box, "Stock");
      return 0;
    });
    Step();
    EXPECT_EQ(OpenPages(), std::vector<std::string>{page}) << "the one screen, the others closed";
    EXPECT_FALSE(Locked());
    // The utilizer page fills a list of its own; the other five share one, which each opening has
    // to point at the new inventory and type.
    borvek::GUIIStockItemLoader* list =
        page == "UtilizerTrade" ? hud->SecondItemLoader2.get() : hud->SecondItemLoader.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentInventory.get(), box);
    EXPECT_EQ(list->Type, "Stock");
  }
  // The last one again closes it.
  game.With([&] {
    // A repeated call for the page already open works as a switch and closes it, which also locks
    // the mouse again.
    hud->OpenSecondInventory6(box, "Stock");
    return 0;
  });
  Step();
  EXPECT_TRUE(OpenPages().empty());
  EXPECT_TRUE(Locked());

  game.With([&] {
    // Opened and closed with no frame in between, so the closing cannot depend on the page having
    // been shown.
    hud->OpenSecondInventory3(box, "Stock");
    hud->CloseSecondInventory();  // the player walked away
    return 0;
  });
  Step();
  EXPECT_TRUE(OpenPages().empty());
}

TEST_F(HudAlone, TheLookAtTextOutlivesItsLastCallByATenthOfASecond) {
  ASSERT_TRUE(hud->Info && hud->InfoBlock);
  // Asked for every frame, it stays.
  for (int frame = 0; frame < 30; ++frame) {
    // Thirty frames are half a second, five times the text's life, so it lasts only because every
    // call starts its time anew.
    game.With([&] {
      hud->ShowInfo("Apple", {0, 0, 0});
      return 0;
    });
    Step();
    ASSERT_TRUE(Active(hud->InfoBlock)) << frame;
  }
  EXPECT_EQ(hud->Info->text, "Apple");
  float shown = 0;
  while (Active(hud->InfoBlock) && shown < 1) {
    Step();
    shown += kFrame;
  }
  // One frame less than a tenth of a second, as the last loop step above had already used up a
  // frame after the last call.
  EXPECT_GE(shown, 0.1f - kFrame);
  EXPECT_LE(shown, 0.1f + 2 * kFrame);
  EXPECT_FALSE(hud->infoShown());

  // What the world's items and boxes say when looked at reaches the display.
  game.With([&] {
    borvek::ShowLookedAtInfo(game.rt, "Storage box");
    return 0;
  });
  Step();
  EXPECT_TRUE(Active(hud->InfoBlock));
  EXPECT_EQ(hud->Info->text, "Storage box");
}

TEST_F(HudAlone, TheDoesNotFitNoticeLastsTwoSeconds) {
  ASSERT_TRUE(hud->fullinfo);
  game.With([&] {
    hud->FullInfo();
    return 0;
  });
  EXPECT_TRUE(Active(hud->fullinfo));
  EXPECT_TRUE(hud->Full1);
  // The second notice comes 1.5 s after the first. At 1.9 s more the first one's 2 s are long
  // over, so it still shows only if the time was restarted; 0.2 s later the second one's 2 s are
  // over too.
  Step(1.5f);
  // A second pick-up that does not fit starts the time again.
  game.With([&] {
    hud->FullInfo();
    return 0;
  });
  Step(1.9f);
  EXPECT_TRUE(Active(hud->fullinfo));
  Step(0.2f);
  EXPECT_FALSE(Active(hud->fullinfo));
  EXPECT_FALSE(hud->Full1);

  game.With([&] {
    hud->SleepHud();  // a bed
    return 0;
  });
  EXPECT_TRUE(Active(hud->SleepUi));
}

// Here the player's own copy decides at once, with no host in between. A limit of zero slots
// refuses any item, and the refused apple has to remain in the world.
TEST_F(HudAlone, APickUpThatDoesNotFitShowsTheNotice) {
  CharacterSystem* hero = game.playing();
  borvek::ItemData* apple = game.With([&]() -> borvek::ItemData* {
    engine::GameObject* found = game.rt.Find("Apple 1");
    return found ? found->GetComponentInChildren<borvek::ItemData>() : nullptr;
  });
  ASSERT_NE(apple, nullptr);
  ASSERT_FALSE(Active(hud->fullinfo));
  game.With([&] {
    hero->inventory->Limited = true;
    hero->inventory->LimitedSlot = 0;  // no room left
    apple->Pickup(hero);
    return 0;
  });
  Step();
  EXPECT_TRUE(Active(hud->fullinfo)) << "the picker hears why the item stays";
  EXPECT_TRUE(game.rt.Find("Apple 1")) << "and the item stays";
}

// ---- once per installation ----

TEST(HudPrefsTest, TheFirstPlayAnimationRunsOnce) {
  // Declared before the peers and so removed after them; the data file in it is what links one
  // play to the next.
  engine::store_test::TempFolder folder;
  struct Run {
    bool logged, animated;
  };
  // The first play is watched to the animation's end.
  auto play = [&](float seconds) -> Run {
    // The peer lives only for this call. It is gone before the next play opens the same data, as
    // when the game is closed and started again.
    Peer p("p", folder.File("data"));
    p.Host("zombieland", BorvekGameType::Single, "Solo");
    EXPECT_TRUE(StepUntil({&p}, [&] { return p.playing() != nullptr; }));
    StepFor({&p}, seconds);
    auto* prefs = p.rt.FindObjectOfType<borvek::HudPrefs>();
    EXPECT_NE(prefs, nullptr);
    // The check above reports a missing object but does not stop the run, so this keeps the line
    // below from using null.
    if (!prefs) return {false, false};
    return {p.rt.log().Count("StartHud21") > 0, prefs->hud && prefs->hud->enabled()};
  };
  // 4.5 s let the animation reach its end, which is what writes the second of the two settings
  // read below. The second play needs only a moment, since the decision is made at the start.
  const Run first = play(4.5f);
  EXPECT_TRUE(first.logged);
  EXPECT_TRUE(first.animated);
  const Run second = play(0.2f);
  EXPECT_FALSE(second.logged);
  EXPECT_FALSE(second.animated) << "the animation is the first play's";
  {
    // A third peer without a world reads the stored values directly, so they are shown to have
    // reached the data folder.
    Peer p("p", folder.File("data"));
    EXPECT_EQ(p.With([&] { return engine::Settings(p.rt).GetInt("hudnext"); }), 1);
    EXPECT_EQ(p.With([&] { return engine::Settings(p.rt).GetInt("nextcamera"); }), 1)
        << "the animation's end says the camera hint was seen too";
  }
}

}  // namespace
