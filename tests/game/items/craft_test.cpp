// Crafting and cooking: the timer and its read-outs, ingredients checked on every frame and
// taken only at the end, exactly as the recipe says; stations cooking on their beat.
#include <gtest/gtest.h>

#include "game/items/craft_manager.h"
#include "game/items/item_cooker.h"
#include "game/items/item_crafter_manager.h"
#include "item_world.h"

namespace borvek::test {
namespace {

// Names the item kind by its template name, while the fixture's Hold and Held take ids such as
// BK0.
ItemNeeded Need(const char* kind, int num) { return ItemNeeded{engine::TemplateRef<ItemData>(kind), num}; }

ItemCrafter Recipe(const char* result, int num, std::vector<ItemNeeded> needs, float time) {
  ItemCrafter recipe;
  recipe.ItemResult = engine::TemplateRef<ItemData>(result);
  recipe.NumResult = num;
  recipe.ItemNeeds = std::move(needs);
  recipe.CraftTime = time;
  return recipe;
}

// A crafter and an inventory in a small world without a network. Time moves only through Step, so
// each test decides exactly how many frames a craft has had.
class Crafting : public ::testing::Test {
 protected:
  Crafting() : scope_(world.runtime) {
    crafter = &world.runtime.CreateObject("Crafter").AddComponent<ItemCrafterManager>();
    Step();
  }
  void Step(float seconds = 1.0f / 60) {
    // Adding a half rounds to the nearest frame: 2.5 seconds make 150 steps. Plain truncation
    // could lose a frame when the product falls just short of a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.runtime.Step(1.0f / 60);
  }
  void Hold(const char* id, int num) { ASSERT_TRUE(world.inventory->AddItemByItemData(world.Kind(id), num, -1, -1)); }
  int Held(const char* id) { return world.inventory->GetItemNum(world.Kind(id)); }
  // The recipe has to be selected before Craft, which takes only the inventory. The result says
  // whether the craft began.
  bool Start(const ItemCrafter& recipe) {
    crafter->CraftSelected(recipe);
    return crafter->Craft(world.inventory);
  }

  ItemWorld world;  // Wood, Stone, Knife, Rope
  // Declared after world because members are built in order: the scope needs a finished runtime,
  // and it is taken down before that runtime goes.
  engine::Runtime::Scope scope_;
  ItemCrafterManager* crafter = nullptr;
};

TEST_F(Crafting, ARecipeTakesExactlyItsIngredientsWhenItsTimeIsUp) {
  Hold("BK0", 6);
  Hold("BK1", 1);
  // Two rows of wood are each compared with the whole count, and both are paid.
  const ItemCrafter rope = Recipe("Rope", 2, {Need("Wood", 2), Need("Wood", 3), Need("Stone", 1), {}}, 5);
  EXPECT_TRUE(crafter->CheckNeeds(&rope, world.inventory));
  ASSERT_TRUE(Start(rope));
  EXPECT_EQ(Held("BK0"), 6) << "nothing is taken at the start";
  Step(2.5f);
  EXPECT_NEAR(crafter->CraftingDurationNormalize, 0.5f, 0.01f);
  EXPECT_NEAR(crafter->CraftingDuration, 2.5f, 0.05f);
  Step(2.4f);
  // 4.9 of the 5 seconds have passed here; the next 0.2 carry the craft over its end.
  EXPECT_TRUE(crafter->crafting);
  EXPECT_EQ(Held("BK3"), 0);
  Step(0.2f);
  EXPECT_FALSE(crafter->crafting);
  EXPECT_FALSE(crafter->ItemSelected);
  // Both wood rows are paid, 2 + 3 out of 6, which leaves 1. The empty fourth row costs nothing.
  EXPECT_EQ(Held("BK0"), 1);
  EXPECT_EQ(Held("BK1"), 0);
  EXPECT_EQ(Held("BK3"), 2);
  EXPECT_TRUE(world.runtime.log().Contains("craft complete"));
}

TEST_F(Crafting, ShortOfAnIngredientNothingStartsOrEverythingStops) {
  Hold("BK0", 2);
  const ItemCrafter rope = Recipe("Rope", 1, {Need("Wood", 2), Need("Stone", 1)}, 3);
  EXPECT_FALSE(crafter->CheckNeeds(&rope, world.inventory));
  EXPECT_FALSE(Start(rope));
  EXPECT_EQ(crafter->characterInventory.get(), world.inventory) << "the inventory is kept all the same";
  EXPECT_FALSE(crafter->Craft(nullptr));

  Hold("BK1", 1);
  ASSERT_TRUE(Start(rope));
  Step(1);
  // The ingredients were complete at the start, so only a check made during the craft can notice
  // this loss.
  world.inventory->RemoveItem(world.Kind("BK1"), 1);  // used or dropped during the craft
  Step(3);
  EXPECT_FALSE(crafter->crafting);
  EXPECT_EQ(crafter->CraftingDurationNormalize, 0);
  EXPECT_TRUE(world.runtime.log().Contains("stop crafting"));
  EXPECT_EQ(Held("BK0"), 2) << "no partial payment";
  EXPECT_EQ(Held("BK3"), 0);

  // Cancelled a frame before the end: nothing taken, nothing given.
  Hold("BK1", 1);
  ASSERT_TRUE(Start(rope));
  // 178 of the recipe's 180 frames have run when the craft is cancelled; the second that follows
  // would finish it if the timer were still going.
  Step(3.0f - 2.0f / 60);
  crafter->CancelCraft();
  Step(1);
  EXPECT_EQ(Held("BK0"), 2);
  EXPECT_EQ(Held("BK1"), 1);
  EXPECT_EQ(Held("BK3"), 0);
}

// Empty rows ask for nothing, so the check passes with any bag, and the wood held here must stay
// untouched.
TEST_F(Crafting, ARecipeOfNothingGivesItsResultAfterItsTime) {
  Hold("BK0", 1);
  ASSERT_TRUE(Start(Recipe("Rope", 1, {{}, {}}, 1)));
  Step(1.1f);
  EXPECT_EQ(Held("BK3"), 1);
  EXPECT_EQ(Held("BK0"), 1);
  EXPECT_FALSE(crafter->ItemSelected);
}

TEST_F(Crafting, AStationCooksOnePerRecipePerCheckWhileIngredientsLast) {
  engine::GameObject& stove = world.runtime.CreateObject("Stove");
  // The stove sleeps while its recipes are filled in, so the cooker wakes with the full list.
  stove.SetActive(false);
  CharacterInventory& store = stove.AddComponent<CharacterInventory>();
  ItemCooker& cooker = stove.AddComponent<ItemCooker>();
  cooker.ItemMixes = {Recipe("Rope", 1, {Need("Wood", 1)}, 10), Recipe("Knife", 1, {Need("Stone", 2)}, 10),
                      Recipe("Wood", 5, {Need("Rope", 9)}, 10)};
  stove.SetActive(true);
  ASSERT_TRUE(store.AddItemByItemData(world.Kind("BK0"), 2, -1, -1));
  ASSERT_TRUE(store.AddItemByItemData(world.Kind("BK1"), 3, -1, -1));
  // At 10.2 seconds one wood of 2 has become a rope and two stones of 3 a knife, which leaves one
  // of each.
  Step(10.2f);  // a recipe's first product comes once its time has passed since the start of the world
  EXPECT_EQ(store.GetItemNum(world.Kind("BK3")), 1);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK2")), 1);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK0")), 1) << "the third recipe lacks its rope: nothing made, nothing taken";
  EXPECT_EQ(store.GetItemNum(world.Kind("BK1")), 1);
  Step(5);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK3")), 1) << "ten seconds between two products";
  // The world is now at about 21.2 seconds, past the second ten-second beat, so the last wood
  // turns into the second rope.
  Step(6);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK3")), 2);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK0")), 0);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK2")), 1) << "one stone is not enough for a knife";
  Step(12);
  EXPECT_EQ(store.GetItemNum(world.Kind("BK3")), 2) << "out of wood";
}

TEST(CraftTabs, OnePanelIsShownAtATime) {
  ItemWorld world;
  engine::Runtime::Scope scope(world.runtime);
  engine::GameObject& screen = world.runtime.CreateObject("Screen");
  screen.SetActive(false);
  CraftManager& tabs = screen.AddComponent<CraftManager>();
  for (const char* name : {"Tools", "Food", "Build"})
    tabs.CraftPanels.emplace_back(&world.runtime.CreateObject(name, &screen.transform()));
  tabs.CraftActive = 1;
  screen.SetActive(true);
  world.runtime.Step(1.0f / 60);
  auto shown = [&] {
    std::vector<bool> active;
    for (auto& panel : tabs.CraftPanels) active.push_back(panel->activeSelf());
    return active;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  tabs.OpenLabel(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  // There are only three panels. An index beyond them hides all of them and does not leave the
  // last one open.
  tabs.OpenLabel(7);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace borvek::test
