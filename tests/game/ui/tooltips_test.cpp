// The item tooltips under a real pointer: the details panel follows the pointer over a slot
// and goes at the end of the frame the pointer leaves; the use panel blocks the details and
// closes at an outside release; a locked mouse hides them; the amount dialog's field.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "screen_fixture.h"
#include "engine/gui/controls.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/ui/button_call.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/tooltip_panels.h"
#include "game/ui/tooltip_trigger.h"

using borvek::ItemCollector;

namespace {

// Drives the item tooltips with simulated pointer, click and cursor-lock input, stepping one frame
// at a time and reading back which panels are active, where they lie and what they say. SetUp
// builds a HUD with two slots that share one entry of 5 Wood, three panels and, last, the manager.
// AmountDialog reuses that screen but calls the trade panel directly, with a recording callback in
// place of a real drop area. UsePanel does without the HUD: it hosts a single-player match, so
// that Delete works on a real player's inventory and drops real items in the world.
class Tooltips : public test::ScreenWorld {
 protected:
  void SetUp() override {
    engine::GuiSystem::Install(rt);
    input = engine::input::Current();
    engine::GameObject& kind = rt.CreateObject("Wood kind");
    auto& wood = kind.AddComponent<borvek::ItemData>();
    wood.ItemName = "Wood";
    wood.Description = "Logs for building and fire.";
    // Both slots point at this one entry, so a test that wants them to differ must give one of
    // them another entry, as the Stone test does.
    entry = std::make_shared<ItemCollector>();
    entry->Item = &wood;
    entry->Num = 5;

    engine::GameObject& hud = rt.CreateObject("HUD");
    hud.AddComponent<engine::Canvas>();
    auto& full = hud.AddComponent<engine::RectTransform>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    // The slots are 60 pixels square, so this one covers 100 to 160 both ways and the other starts
    // at x 200. The pointer positions in the tests depend on these numbers.
    slot = &AddSlot(hud, "Slot", {100, 100});
    other = &AddSlot(hud, "Other Slot", {200, 100});

    engine::GameObject& detailsObject = Panel(hud, "Details");
    details = &detailsObject.AddComponent<borvek::TooltipDetails>();
    details->Header = &TextChild(detailsObject, "Header");
    details->Content = &TextChild(detailsObject, "Content");

    engine::GameObject& useObject = Panel(hud, "Use");
    use = &useObject.AddComponent<borvek::TooltipUsing>();
    engine::GameObject& useButton = rt.CreateObject("Use Button", &useObject.transform());
    Rect(useButton, {80, 30}).SetAnchoredPosition({10, -10});
    useButton.AddComponent<engine::InterfaceImage>();
    useButton.AddComponent<engine::Button>();
    auto& call = useButton.AddComponent<borvek::ButtonCall>();
    call.Call = "Use";

    engine::GameObject& tradeObject = Panel(hud, "Amount");
    trade = &tradeObject.AddComponent<borvek::TooltipTrade>();
    engine::GameObject& field = rt.CreateObject("Number", &tradeObject.transform());
    Rect(field, {80, 30});
    trade->Number = &field.AddComponent<engine::InputField>();
    auto& fieldCall = field.AddComponent<borvek::FieldCall>();
    fieldCall.Call = "UpdateNumber";
    // Text set in the field reaches the dialog through this call, which is how typing changes
    // trade->number.
    fieldCall.Target = &tradeObject;

    // The manager is created once the three panels exist, and a frame runs before a test body
    // starts. The first test relies on this: it finds the panels hidden without stepping again.
    rt.CreateObject("Tooltips").AddComponent<borvek::TooltipsManager>();
    Frame();
  }
  // Takes the top left in screen pixels, with y growing downwards as for the pointer. Anchored
  // positions grow upwards from the top left anchor, so y is negated: {100, 100} becomes (100,
  // -100).
  engine::GameObject& AddSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 topLeft) {
    engine::GameObject& o = rt.CreateObject(name, &parent.transform());
    Rect(o, {60, 60}).SetAnchoredPosition({topLeft.x, -topLeft.y});
    o.AddComponent<engine::InterfaceImage>();
    o.AddComponent<borvek::GUIItemCollector>().Item = entry;
    o.AddComponent<borvek::TooltipTrigger>();
    return o;
  }
  // The pivot is the panel's top left corner, the point the tests compare with the pointer. The
  // image takes no raycasts, so a panel lying over a slot does not cover it from the pointer.
  engine::GameObject& Panel(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = rt.CreateObject(name, &parent.transform());
    Rect(o, {200, 80}, {0, 0}, {0, 1});
    o.AddComponent<engine::InterfaceImage>().raycastTarget = false;
    return o;
  }
  void Frame() { rt.Step(1.0f / 60); }
  bool Shown(const borvek::TooltipInstance* panel) const { return panel->gameObject().activeSelf(); }
  engine::Vector2 TopLeft(const borvek::TooltipInstance* panel) const {
    const engine::Rect r = panel->GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x, r.y};
  }

  // The raw pointers refer to objects living in rt. After a test destroys one, as with slot, its
  // pointer must not be used again.
  engine::InputSystem* input = nullptr;
  std::shared_ptr<ItemCollector> entry;
  engine::GameObject* slot = nullptr;
  engine::GameObject* other = nullptr;
  borvek::TooltipDetails* details = nullptr;
  borvek::TooltipUsing* use = nullptr;
  borvek::TooltipTrade* trade = nullptr;
};

TEST_F(Tooltips, EveryPanelStartsHiddenAndIsFoundThroughTheManager) {
  EXPECT_FALSE(Shown(details));
  EXPECT_FALSE(Shown(use));
  EXPECT_FALSE(Shown(trade));
  EXPECT_EQ(borvek::TooltipDetails::Instance(), details);
  EXPECT_EQ(borvek::TooltipUsing::Instance(), use);
  EXPECT_EQ(borvek::TooltipTrade::Instance(), trade);
}

// The three points lie inside the slot; {101, 159} is one pixel from its left and bottom edges, so
// the panel's corner at (101, 177) is already below the slot. A single frame has to be enough both
// to show the panel and to hide it.
TEST_F(Tooltips, DetailsFollowThePointer18PixelsBelowAndGoAtTheEndOfTheFrameItLeaves) {
  for (engine::Vector2 pointer : {engine::Vector2{120, 110}, engine::Vector2{150, 140}, engine::Vector2{101, 159}}) {
    SCOPED_TRACE(pointer.x);
    input->SetPointer(pointer);
    Frame();
    ASSERT_TRUE(Shown(details));
    EXPECT_EQ(TopLeft(details), (engine::Vector2{pointer.x, pointer.y + 18}));
    EXPECT_EQ(details->Header->text, "Wood");
    EXPECT_EQ(details->Content->text, "Logs for building and fire.");
  }
  input->SetPointer({400, 400});
  Frame();
  EXPECT_FALSE(Shown(details)) << "gone in the frame the pointer left";
  EXPECT_FALSE(details->hover);
}

TEST_F(Tooltips, MovingStraightOntoTheNextSlotShowsThatSlotsItem) {
  // Copying the entry keeps its count and leaves the shared one alone, so the first slot still
  // shows Wood after the copy is given its new item.
  auto stone = std::make_shared<ItemCollector>(*entry);
  engine::GameObject& kind = rt.CreateObject("Stone kind");
  auto& data = kind.AddComponent<borvek::ItemData>();
  data.ItemName = "Stone";
  stone->Item = &data;
  other->GetComponent<borvek::GUIItemCollector>()->Item = stone;
  input->SetPointer({130, 130});
  Frame();
  ASSERT_EQ(details->Header->text, "Wood");
  // The pointer goes from 130 to 205, 206 and 207 with no frame spent in the gap. Checking from
  // the first frame on catches a late leave of the old slot that would hide the panel or put its
  // text back.
  for (int frame = 0; frame < 3; ++frame) {
    input->SetPointer({205.0f + frame, 130});  // the next slot starts at 200
    Frame();
    EXPECT_TRUE(Shown(details));
    EXPECT_EQ(details->Header->text, "Stone") << "frame " << frame;
    EXPECT_EQ(TopLeft(details), (engine::Vector2{205.0f + frame, 148}));
  }
}

// The pointer stays at {130, 130} throughout, so no pointer movement ends the hover; the loss of
// the slot has to do it, within two frames.
TEST_F(Tooltips, ASlotDestroyedUnderThePointerTakesTheDetailsWithIt) {
  input->SetPointer({130, 130});
  Frame();
  ASSERT_TRUE(Shown(details));
  rt.Destroy(*slot);  // a rebuild of the list
  Frame();
  Frame();
  EXPECT_FALSE(Shown(details));
  EXPECT_FALSE(details->hover);
}

// Unlike the details, the use panel opens with its corner exactly at the click, without the 18
// pixel offset. The button position further down is worked out from that corner.
TEST_F(Tooltips, TheUsePanelBlocksDetailsAndClosesOnlyAtAnOutsideRelease) {
  input->Click({130, 130});
  Frame();
  ASSERT_TRUE(Shown(use));
  EXPECT_EQ(TopLeft(use), (engine::Vector2{130, 130})) << "at the click";
  EXPECT_EQ(use->Item, entry);
  EXPECT_FALSE(Shown(details));
  // Resting on the slot or on another one shows no details while the use panel is open.
  for (engine::Vector2 pointer : {engine::Vector2{140, 140}, engine::Vector2{230, 130}}) {
    input->SetPointer(pointer);
    Frame();
    Frame();
    EXPECT_FALSE(Shown(details));
    EXPECT_TRUE(Shown(use));
  }
  // A press on one of its own buttons keeps it.
  const engine::Vector2 button = {130 + 10 + 40, 130 + 10 + 15};
  // The button sits 10 pixels in and 10 down from the panel's corner and measures 80 by 30, so its
  // centre is (180, 155). That is right of the slot's edge at 160, so the slot itself plays no
  // part in this click.
  input->Click(button);
  Frame();
  Frame();
  EXPECT_TRUE(Shown(use)) << "its own button";
  // An outside press closes it at the release, not before.
  input->PressMouse(0, {600, 500});
  Frame();
  Frame();
  EXPECT_TRUE(Shown(use)) << "still held";
  // The release comes at the same outside point as the press, and one frame later the panel must
  // be gone.
  input->ReleaseMouse(0, {600, 500});
  Frame();
  EXPECT_FALSE(Shown(use));
}

TEST_F(Tooltips, LockingTheMouseHidesEveryPanel) {
  input->SetPointer({130, 130});
  Frame();
  ASSERT_TRUE(Shown(details));
  input->SetCursorLocked(true);
  Frame();
  EXPECT_FALSE(Shown(details));
  input->SetCursorLocked(false);
  // The click follows the unlock with no frame between them, so input must work again at once.
  input->Click({130, 130});
  Frame();
  ASSERT_TRUE(Shown(use));
  input->SetCursorLocked(true);
  Frame();
  EXPECT_FALSE(Shown(use));
  // Nothing comes back while it stays locked.
  input->SetPointer({140, 140});
  Frame();
  Frame();
  EXPECT_FALSE(Shown(details));
}

TEST(AmountField, ReadsADecimalCountOrNothing) {
  // Spaces, tabs and line ends around the number are skipped and one sign is allowed. Anything
  // left over gives 0, so "3 4" is not 3 and "0x10" is not 16. A number outside int's range also
  // gives 0 and is not clamped, while 2147483647, the largest 32-bit int, is kept.
  const std::pair<const char*, int> cases[] = {
      {"3", 3},   {" +3 ", 3},          {"-2", -2},         {"abc", 0},        {"", 0},
      {"  ", 0},  {"99999999999", 0},   {"-99999999999", 0}, {"2147483647", 2147483647},
      {"3 4", 0}, {"+-3", 0},           {"0x10", 0},        {"\t7\n", 7},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(borvek::ParseAmount(text), number) << '"' << text << '"';
}

class AmountDialog : public Tooltips {
 protected:
  // The amounts the dialog handed to the area it was opened for.
  std::function<void(int)> Area(std::vector<int>& trades) {
    // The callback holds a reference to the vector, so the vector must live until the dialog can
    // no longer call it.
    return [&trades](int num) { trades.push_back(num); };
  }
};

TEST_F(AmountDialog, WaitsForOkAndTradesTheTypedAmount) {
  trade->SetEnabled(false);  // as the scene has it: no amount taken before "Ok"
  const std::pair<const char*, int> cases[] = {{"3", 3},   {" +3 ", 3}, {"-2", -2},
                                               {"abc", 0}, {"", 0},     {"99999999999", 0}};
  // One dialog serves the six rounds. Each must offer 5 again whatever was typed before; the entry
  // keeps its 5 because the callback merely records the amount.
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    std::vector<int> trades;
    trade->StartTradeWith(entry, Area(trades));
    Frame();
    ASSERT_TRUE(Shown(trade));
    EXPECT_EQ(trade->Number->text, "5") << "the whole stack offered";
    EXPECT_EQ(trade->number, 5);
    trade->Number->SetText(text);
    // Checked before any frame runs: the number follows the text immediately. The area later
    // receives this same number, with 0 and -2 passed on as they are.
    EXPECT_EQ(trade->number, number);
    Frame();
    Frame();
    EXPECT_TRUE(trades.empty()) << "waits for Ok";
    trade->gameObject().SendMessage("Ok", true);
    Frame();
    EXPECT_EQ(trades, std::vector<int>{number});
    EXPECT_FALSE(Shown(trade));
    EXPECT_TRUE(rt.log().Contains("Trade Wood to " + std::to_string(number)));
  }
}

// The first offer is still waiting when the second arrives. After one Ok the first callback must
// stay silent, and the two frames leave time for a stray second trade to show up.
TEST_F(AmountDialog, ASecondDropReplacesTheWaitingOneAndCancelTradesNothing) {
  trade->SetEnabled(false);
  std::vector<int> first, second;
  trade->StartTradeWith(entry, Area(first));
  Frame();
  auto three = std::make_shared<ItemCollector>(*entry);
  three->Num = 3;
  trade->StartTradeWith(three, Area(second));
  EXPECT_EQ(trade->Number->text, "3");
  trade->Ok();
  Frame();
  Frame();
  EXPECT_TRUE(first.empty()) << "one trade per Ok";
  EXPECT_EQ(second, std::vector<int>{3});

  std::vector<int> cancelled;
  trade->StartTradeWith(entry, Area(cancelled));
  trade->gameObject().SendMessage("Cancel", true);
  Frame();
  Frame();
  EXPECT_TRUE(cancelled.empty());
  EXPECT_FALSE(Shown(trade));
}

// The dialog is left enabled here, unlike in the two tests above, so the full 5 go through with no
// Ok at all.
TEST_F(AmountDialog, AnEnabledDialogTakesTheOfferedAmountAtTheEndOfTheFirstFrame) {
  std::vector<int> trades;
  trade->StartTradeWith(entry, Area(trades));
  Frame();
  EXPECT_EQ(trades, std::vector<int>{5});
}

// The use panel's buttons on the local player's own entries, and on nobody else's.
class UsePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
    // The inventory is read from the player below, so the player must exist and be this peer's own
    // first.
    ASSERT_TRUE(test::StepUntil({&game}, [&] { return game.playing() && game.playing()->IsMine; }));
    game.With([&] {
      use = &game.rt.CreateObject("Use").AddComponent<borvek::TooltipUsing>();
      own = game.playing()->inventory.get();
      // Emptying the starting inventory makes the wood the first entry, which lets the test
      // address it as Items[0].
      own->RemoveAllItem();
      own->AddItemByIndex(0, 7, -1);  // wood
      box = &game.rt.CreateObject("Box").AddComponent<borvek::CharacterInventory>();
      box->AddItemByIndex(0, 4, -1);
      return 0;
    });
    test::StepFor({&game}, 0.1f);
  }
  // Adds up quantities and does not count objects, so a dropped stack of 7 gives 7.
  int WoodLying() {
    return game.With([&] {
      int n = 0;
      for (auto* item : game.rt.FindObjectsOfType<borvek::ItemData>())
        if (item->gameObject().name() == "ItemWood(Clone)") n += item->Quantity;
      return n;
    });
  }
  // Shows the panel for the entry and sends the button's message in the same call, then runs 0.2 s
  // so that a drop can appear in the world.
  void Press(const std::shared_ptr<ItemCollector>& entry, const char* button) {
    game.With([&] {
      use->ShowTooltip(entry, {10, 10, 0}, "inventory");
      return use->gameObject().SendMessage(button, true);
    });
    test::StepFor({&game}, 0.2f);
  }

  test::Peer game{"game"};
  borvek::TooltipUsing* use = nullptr;
  borvek::CharacterInventory* own = nullptr;
  borvek::CharacterInventory* box = nullptr;
};

TEST_F(UsePanel, DeleteDropsTheWholeOwnStackAndNothingOfAnotherList) {
  // The box comes first, while no wood lies about: the expected 0 would be lost once the player's
  // own 7 are dropped.
  Press(box->Items[0], "Delete");
  EXPECT_EQ(box->Items[0]->Num, 4) << "a box's entry is not the player's to throw away";
  EXPECT_EQ(WoodLying(), 0);
  EXPECT_FALSE(use->gameObject().activeSelf()) << "hidden in any case";
  Press(own->Items[0], "Delete");
  EXPECT_EQ(game.With([&] { return own->GetItemNumByIndex(0); }), 0);
  EXPECT_EQ(WoodLying(), 7) << "all seven, as one stack in the world";
}

}  // namespace
