// The crafting screen on the shipped world's recipes: rows and ingredient rows against their
// places and the canvas height, the running craft's progress, the craft button and cancel.
#include <gtest/gtest.h>

#include "../core/match_peer.h"
#include "engine/gui/controls.h"
#include "engine/gui/rect_transform.h"
#include "game/items/character_inventory.h"
#include "game/items/item_crafter_manager.h"
#include "game/ui/gui_craft.h"
#include "game/ui/gui_craft_list_loader.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/value_bar.h"

using test::Peer;
using test::StepFor;
using test::StepUntil;

namespace {

// Builds the crafting list from three small templates, a closed row, an open row and an ingredient
// row, which the loader finds by name. The fixture hosts a single-player world, empties the
// player's inventory and switches the screen on, which makes the loader fill a canvas. Tests then
// press rows by sending them messages, let a few frames pass and read the canvas's children back.
// The recipes and the craft manager are the world's own, so needs and durations in the tests are
// those of the shipped recipes.
constexpr int kWood = 0, kStone = 1, kMetal = 12;  // catalogue positions

// Anchors and pivot sit in the top left corner, so sizes and positions count from there and the
// tests can state a row by its left and top edge.
engine::RectTransform& Rect(engine::GameObject& o, engine::Vector2 size) {
  auto& r = o.AddComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  r.sizeDelta = size;
  return r;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 size = {50, 20}) {
  engine::GameObject& child = parent.runtime().CreateObjectIn(*parent.scene(), name, &parent.transform());
  Rect(child, size);
  return child;
}

class CraftScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Host("zombieland", borvek::BorvekGameType::Single, "Solo");
    // The inventory is taken from the playing character below, so that character has to exist and
    // be this peer's own first.
    ASSERT_TRUE(StepUntil({&game}, [&] { return game.playing() && game.playing()->IsMine; }));
    game.With([&] {
      engine::Runtime& rt = game.rt;
      engine::GameObject& closed = rt.CreateTemplate("RecipeRow");
      Rect(closed, {300, 40});
      auto& row = closed.AddComponent<borvek::GUICraft>();
      row.Name = &Child(closed, "Name").AddComponent<engine::Text>();
      row.Icon = &Child(closed, "Icon").AddComponent<engine::InterfaceImage>();

      engine::GameObject& open = rt.CreateTemplate("OpenRecipeRow");
      // The heights given here, 40 for a closed row, 60 for an open one and 25 for an ingredient,
      // are what the expected layouts are added up from.
      Rect(open, {300, 60});
      auto& crafting = open.AddComponent<borvek::GUICrafting>();
      crafting.Name = &Child(open, "Name").AddComponent<engine::Text>();
      engine::GameObject& bar = Child(open, "Process");
      crafting.Process = &bar.AddComponent<borvek::ValueBar>();
      crafting.Process->ValueText = &Child(bar, "Text").AddComponent<engine::Text>();
      crafting.CraftButton = &Child(open, "CraftButton").AddComponent<engine::Button>();

      engine::GameObject& need = rt.CreateTemplate("NeedRow");
      Rect(need, {300, 25});
      auto& needView = need.AddComponent<borvek::GUIItemDataNeed>();
      needView.Num = &Child(need, "Num").AddComponent<engine::Text>();
      needView.BarActive.push_back(&Child(need, "Bar"));

      engine::GameObject& screen = rt.CreateObject("Craft Screen");
      // Kept off while the loader's fields are filled in, so that it first wakes in Open with its
      // canvas and template names set.
      screen.SetActive(false);
      // An object of its own and not a child of the screen, so the rows can still be read while
      // the screen is off. Its height starts at 0; the heights the tests see are set by the
      // loader.
      canvas = &Rect(rt.CreateObject("Rows"), {310, 0});
      list = &screen.AddComponent<borvek::GUICraftListLoader>();
      list->Canvas = canvas;
      list->GUICraftPrefab.SetName("RecipeRow");
      list->GUICraftingPrefab.SetName("OpenRecipeRow");
      list->GUICraftNeed.SetName("NeedRow");
      manager = borvek::Borvek::Get().itemCraftManager.get();
      inventory = game.playing()->inventory.get();
      inventory->RemoveAllItem();
      return 0;
    });
    ASSERT_NE(manager, nullptr);
    // The layouts and row numbers used below hold for exactly six recipes.
    ASSERT_EQ(manager->ItemCraftList.size(), 6u) << "the shipped recipes";
    Open();
  }
  // Switching off first makes the switching on a real change even when the screen is already open,
  // so this both opens and reopens it.
  void Open() {
    game.With([&] {
      list->gameObject().SetActive(false);
      list->gameObject().SetActive(true);
      return 0;
    });
    StepFor({&game}, 0.05f);
  }
  struct Placed {
    std::string kind;  // "row", "open" or "need"
    float x, top;
    friend bool operator==(const Placed&, const Placed&) = default;
  };
  // Gives the canvas's children in order, with the left and top edge of each as placed on the
  // screen.
  std::vector<Placed> Layout() {
    return game.With([&] {
      std::vector<Placed> out;
      for (engine::Transform* child : canvas->transform().children()) {
        engine::GameObject& o = child->gameObject();
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        // An open row is a GUICraft as well, so the narrower type has to be asked for first; the
        // other way round it would be reported as a plain row.
        const char* kind = o.GetComponent<borvek::GUICrafting>() ? "open"
                           : o.GetComponent<borvek::GUICraft>()  ? "row"
                                                                 : "need";
        out.push_back({kind, r.x, r.y});
      }
      return out;
    });
  }
  // Returns the first open row, or null when none is open.
  borvek::GUICrafting* OpenRow() {
    return game.With([&]() -> borvek::GUICrafting* {
      for (engine::Transform* child : canvas->transform().children())
        if (auto* row = child->gameObject().GetComponent<borvek::GUICrafting>()) return row;
      return nullptr;
    });
  }
  // Finds a row by its recipe number and not by its place among the children, because ingredient
  // rows shift the places. The open row is found too, which lets a test press it again to close
  // it.
  borvek::GUICraft* RowAt(int index) {
    return game.With([&]() -> borvek::GUICraft* {
      for (engine::Transform* child : canvas->transform().children())
        if (auto* row = child->gameObject().GetComponent<borvek::GUICraft>(); row && row->Index == index) return row;
      return nullptr;
    });
  }
  // Sends the message a button would send and then steps, so that the list has reacted before the
  // test goes on. Look rows up again after a press, since the press may have replaced them.
  void Press(borvek::GUICraft* row, const char* button) {
    ASSERT_NE(row, nullptr);
    game.With([&] { return row->gameObject().SendMessage(button, true); });
    StepFor({&game}, 0.05f);
  }
  void Give(int index, int num) {
    game.With([&] { return inventory->AddItemByIndex(index, num, -1); });
  }
  // Asks about the whole chain of parents, so a part that is on inside a hidden row counts as
  // hidden.
  bool Shown(engine::Component* part) {
    return game.With([&] { return part->gameObject().activeInHierarchy(); });
  }

  Peer game{"game"};
  borvek::GUICraftListLoader* list = nullptr;
  engine::RectTransform* canvas = nullptr;
  borvek::ItemCrafterManager* manager = nullptr;
  borvek::CharacterInventory* inventory = nullptr;
};

TEST_F(CraftScreen, RowsAndIngredientsStackBelowEachOther) {
  struct Case {
    const char* what;
    int open;  // the row touched, -1 none
    std::vector<Placed> layout;
    float height;
  };
  const std::vector<Placed> allClosed = {{"row", 5, 0},   {"row", 5, 40},  {"row", 5, 80},
                                         {"row", 5, 120}, {"row", 5, 160}, {"row", 5, 200}};
  // Each top edge is the sum of the heights above it. With the first recipe open that is 60 + 25 +
  // 5 * 40 = 285 in all; with the last open, 5 * 40 + 60 + 2 * 25 = 310.
  const Case cases[] = {
      {"none open", -1, allClosed, 240},
      {"the first: one ingredient under it", 0,
       {{"open", 5, 0}, {"need", 5, 60}, {"row", 5, 85}, {"row", 5, 125}, {"row", 5, 165}, {"row", 5, 205},
        {"row", 5, 245}},
       285},
      {"the last: two ingredients", 5,
       {{"row", 5, 0}, {"row", 5, 40}, {"row", 5, 80}, {"row", 5, 120}, {"row", 5, 160}, {"open", 5, 200},
        {"need", 5, 260}, {"need", 5, 285}},
       310},
  };
  EXPECT_EQ(list->selected(), -1) << "the first opening shows no open row";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open >= 0) Press(RowAt(c.open), "Craft");
    EXPECT_EQ(Layout(), c.layout);
    EXPECT_FLOAT_EQ(canvas->size().y, c.height);
    if (c.open >= 0) {
      Press(RowAt(c.open), "Craft");  // its own button closes it
      EXPECT_EQ(Layout(), allClosed);
    }
  }
  // Touching another row moves the open one.
  Press(RowAt(0), "Craft");
  Press(RowAt(5), "Craft");
  EXPECT_EQ(list->selected(), 5);
  // Five closed rows, the open one and its two ingredients. Had the first recipe stayed open as
  // well, there would be nine.
  EXPECT_EQ(Layout().size(), 8u);
}

TEST_F(CraftScreen, IngredientBarsLightOnlyWithEnoughHeld) {
  Press(RowAt(3), "Craft");  // stove: 6 stone, 2 metal
  // One stone short of the six needed, while the metal is exactly enough, so the case covers both
  // sides of the limit.
  Give(kStone, 5);
  Give(kMetal, 2);
  StepFor({&game}, 0.05f);
  // Reads the ingredient rows afresh on each call. The number shown is the amount needed, so it
  // stays 6 while the held amount goes from 5 to 6.
  auto bars = [&] {
    return game.With([&] {
      std::vector<std::pair<std::string, bool>> out;
      for (engine::Transform* child : canvas->transform().children())
        if (auto* need = child->gameObject().GetComponent<borvek::GUIItemDataNeed>())
          out.push_back({need->Num->text, need->BarActive[0]->activeSelf()});
      return out;
    });
  };
  EXPECT_EQ(bars(), (std::vector<std::pair<std::string, bool>>{{"6", false}, {"2", true}}));
  Give(kStone, 1);
  StepFor({&game}, 0.05f);
  EXPECT_EQ(bars(), (std::vector<std::pair<std::string, bool>>{{"6", true}, {"2", true}}));
}

TEST_F(CraftScreen, TheOpenRowShowsTheRunningCraftAndHidesTheButtonDuringAnyCraft) {
  Press(RowAt(0), "Craft");  // wooden wall: 4 wood, 5 s
  borvek::GUICrafting* open = OpenRow();
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(Shown(open->CraftButton.get())) << "not enough wood";
  EXPECT_FALSE(Shown(open->Process.get()));
  // Twice what the wall takes, so the floor's row further down can lack its button only because a
  // craft is running.
  Give(kWood, 8);
  StepFor({&game}, 0.05f);
  EXPECT_TRUE(Shown(open->CraftButton.get()));

  Press(open, "ConfirmCraft");
  ASSERT_TRUE(manager->crafting);
  // With the 0.05 s of the press and the single frame below, about 0.32 s of the 5 s have passed:
  // 4.68 s are left, the text drops the fraction to 4, and the bar stands at 0.32 / 5, about 0.06.
  StepFor({&game}, 0.25f);  // about 4.7 s left
  game.rt.Step(1.0f / 60);
  EXPECT_NEAR(manager->CraftingDuration, 4.7f, 0.05f);
  EXPECT_TRUE(Shown(open->Process.get()));
  EXPECT_EQ(open->Process->CustomText, "4 SEC.");
  EXPECT_NEAR(open->Process->Value, 0.06f, 0.01f) << "the bar fills from 0";
  EXPECT_FLOAT_EQ(open->Process->ValueMax, 1);
  EXPECT_FALSE(Shown(open->CraftButton.get())) << "one craft at a time";

  // Another recipe's row: no progress and no button while the wall is being made.
  Press(RowAt(1), "Craft");
  // Fetched again, because the press moved the open state to another recipe's row.
  borvek::GUICrafting* other = OpenRow();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->Index, 1);
  EXPECT_FALSE(Shown(other->Process.get()));
  EXPECT_FALSE(Shown(other->CraftButton.get())) << "wood for a floor is held, but a craft runs";

  // Cancel on that row stops nothing and only closes it.
  Press(other, "CancelCraft");
  EXPECT_TRUE(manager->crafting);
  EXPECT_EQ(list->selected(), -1);
  EXPECT_EQ(OpenRow(), nullptr);

  // Cancel on the running recipe's own row stops it.
  Press(RowAt(0), "Craft");
  // Unlike the cancel on the floor's row, this one comes from the recipe being made, so the craft
  // ends along with the row.
  Press(OpenRow(), "CancelCraft");
  EXPECT_FALSE(manager->crafting);
  EXPECT_EQ(list->selected(), -1);
}

TEST_F(CraftScreen, ACraftEndsWithTheResultAndTheScreenPicksAnOngoingCraftUpAgain) {
  Give(kWood, 4);
  Press(RowAt(0), "Craft");
  Press(OpenRow(), "ConfirmCraft");
  ASSERT_TRUE(manager->crafting);
  // The craft belongs to the manager, so hiding the screen must not stop its clock.
  game.With([&] { list->gameObject().SetActive(false); return 0; });
  StepFor({&game}, 2);
  Open();  // rebuilt with the same row open
  ASSERT_NE(OpenRow(), nullptr);
  EXPECT_TRUE(Shown(OpenRow()->Process.get()));
  // The 2 s with the screen off and these 3.1 s exceed the wall's 5 s, so the craft finishes while
  // the reopened screen is showing it.
  StepFor({&game}, 3.1f);
  EXPECT_FALSE(manager->crafting);
  EXPECT_EQ(game.With([&] { return inventory->GetItemNumByIndex(10); }), 1) << "a wooden wall";
  EXPECT_EQ(game.With([&] { return inventory->GetItemNumByIndex(kWood); }), 0);
}

}  // namespace
