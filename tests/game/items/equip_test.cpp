// Equipping on one machine: which anchor an item goes to, the held first-person item and its
// entry, the bare hand, and what clearing an anchor takes with it.
#include <gtest/gtest.h>

#include "game/items/item_equipment.h"
#include "item_world.h"

namespace borvek::test {
namespace {

// Counts Action calls, so a test can tell that EquipmentOnAction reached the object hanging on the
// anchor. The tests here equip or clear through the inventory, run a frame with Step, then read
// the anchors with Shows and the first-person view with Held. Both helpers look at the children in
// the object tree, so they check what really hangs there, not only what the inventory says.
class CountingShown : public ItemEquipment {
 public:
  int actions = 0;
  void Action() override { ++actions; }
};

// A model with two head anchors (the second primary), a back and a hand, a first-person view
// point and a bare hand. Hat shows on the head, Pack on the back, Knife in the hand, Rope on the
// feet (no anchor there); Knife, Rope and Pack have first-person views.
class Equipping : public ::testing::Test {
 protected:
  // The order of the catalogue names fixes the ids and indices used in every test: Hat is BK0 and
  // index 0, Pack 1, Knife 2, Rope 3. ItemWorld makes every kind but Knife a stacking one.
  Equipping() : world({"Hat", "Pack", "Knife", "Rope"}), scope_(world.runtime) {
    Shown<ItemEquipment>("HatShown", EquipType::Head);
    Shown<ItemEquipment>("PackShown", EquipType::BackPack);
    Shown<CountingShown>("KnifeShown", EquipType::Weapon);
    Shown<ItemEquipment>("RopeShown", EquipType::Foot);
    for (const char* view : {"KnifeView", "RopeView", "PackView", "BareHand"})
      world.runtime.CreateTemplate(view).AddComponent<FPSItemEquipment>();
    // The references go by template name, so each string must match a template made above. Hat
    // gets no ItemFPS.
    world.Kind("BK0")->ItemEquip = engine::TemplateRef<engine::GameObject>("HatShown");
    world.Kind("BK1")->ItemEquip = engine::TemplateRef<engine::GameObject>("PackShown");
    world.Kind("BK1")->ItemFPS = engine::TemplateRef<FPSItemEquipment>("PackView");
    world.Kind("BK2")->ItemEquip = engine::TemplateRef<engine::GameObject>("KnifeShown");
    world.Kind("BK2")->ItemFPS = engine::TemplateRef<FPSItemEquipment>("KnifeView");
    world.Kind("BK3")->ItemEquip = engine::TemplateRef<engine::GameObject>("RopeShown");
    world.Kind("BK3")->ItemFPS = engine::TemplateRef<FPSItemEquipment>("RopeView");

    engine::GameObject& model = world.runtime.CreateObject("Model");
    // The model stays inactive while its anchors and inventory are added, so the inventory first
    // becomes active with the anchors, view and bare hand already set.
    model.SetActive(false);
    const std::pair<const char*, EquipType> anchors[] = {
        {"HeadA", EquipType::Head}, {"HeadB", EquipType::Head}, {"Back", EquipType::BackPack}, {"Hand", EquipType::Weapon}};
    // Creation order gives the anchor positions that Shows and Anchor use: 0 HeadA, 1 HeadB, 2
    // Back, 3 Hand.
    for (const auto& [name, type] : anchors) {
      auto& sticker = world.runtime.CreateObject(name, &model.transform()).AddComponent<ItemSticker>();
      sticker.equipType = type;
      // The name is a const char*, so it is wrapped in a string to compare the text and not the
      // pointers.
      sticker.Primary = std::string(name) == "HeadB";
    }
    // The view is no child of the model and has no place in the four-anchor lists the tests
    // expect; the inventory gets it through FPSItemView.
    view = &world.runtime.CreateObject("View").AddComponent<ItemSticker>();
    view->equipType = EquipType::FPSItemView;
    bag = &model.AddComponent<CharacterInventory>();
    bag->FPSItemView = view;
    bag->DefaultHand = engine::TemplateRef<FPSItemEquipment>("BareHand");
    model.SetActive(true);
    Step();
  }
  template <class T>
  void Shown(const char* name, EquipType type) {
    world.runtime.CreateTemplate(name).AddComponent<T>().itemType = type;
  }
  void Step() { world.runtime.Step(1.0f / 60); }
  ItemSticker& Anchor(int i) { return *bag->itemStickers.at(static_cast<std::size_t>(i)); }
  std::vector<int> Shows() {
    std::vector<int> indices;
    // An anchor without a child reads as -1 whatever its ItemIndex says, so a stale index can't
    // pass for a shown item.
    for (auto& sticker : bag->itemStickers) indices.push_back(sticker->transform().childCount() ? sticker->ItemIndex : -1);
    return indices;
  }
  // The name of what the first-person view holds ("" for nothing).
  std::string Held() {
    const auto& children = view->transform().children();
    // Only a single child gives its name. Any other number gives a text such as "0 items" or "2
    // items", so an old view left beside the new one fails the comparison.
    return children.size() == 1 ? children[0]->gameObject().name() : std::to_string(children.size()) + " items";
  }
  std::shared_ptr<ItemCollector> Entry(const std::string& id, int num = 1) {
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. The loop below then
    // returns the first entry of that id, or null when there is none.
    EXPECT_TRUE(bag->AddItemByItemData(world.Kind(id), num, -1, -1));
    for (auto& e : bag->Items)
      if (e->Item->ItemID == id) return e;
    return nullptr;
  }

  ItemWorld world;
  // Declared after world because it is built from world.runtime and must be destroyed before it.
  engine::Runtime::Scope scope_;
  CharacterInventory* bag = nullptr;
  ItemSticker* view = nullptr;
};

TEST_F(Equipping, AnItemGoesOnTheAnchorOfItsSlotAPrimaryOneFirst) {
  bag->EquipItemByCollector(Entry("BK0"));
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, 0, -1, -1})) << "the primary head anchor, not the first";
  // The text holds one catalogue index per anchor, each followed by a comma, in the same order as
  // Shows.
  EXPECT_EQ(bag->GenStickerTextData(), "-1,0,-1,-1,");

  bag->EquipItemByItemIndex(2);  // the knife without an entry
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, 0, -1, 2}));
  EXPECT_EQ(Held(), "KnifeView(Clone)");
  ASSERT_TRUE(bag->TDEquipment);
  EXPECT_EQ(&bag->TDEquipment->gameObject(), &Anchor(3).transform().children()[0]->gameObject());
  bag->EquipmentOnAction();
  // The cast is unchecked and relies on KnifeShown being made with CountingShown in the
  // constructor.
  EXPECT_EQ(static_cast<CountingShown*>(bag->TDEquipment.get())->actions, 1);
  EXPECT_EQ(bag->FPSEquipment.get(), view->transform().children()[0]->gameObject().GetComponent<FPSItemEquipment>());
}

TEST_F(Equipping, WithoutAnAnchorOfItsSlotOnlyTheHeldViewChanges) {
  // The hats take position 0, so the rope's expected position is 1 and can't be confused with a
  // plain 0.
  Entry("BK0", 3);
  const std::shared_ptr<ItemCollector> rope = Entry("BK3", 2);
  bag->EquipItemByCollector(rope);
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(Held(), "RopeView(Clone)");
  EXPECT_EQ(bag->GetCollectorFPSindex(), 1) << "the rope's place in the list";

  // An entry of nothing, or of no kind, equips nothing.
  const int before = bag->UpdateCount;
  // Copying the entry lets the test spoil its count, and below its Index, without touching the
  // entry in the list. The second copy keeps a valid Item and a count of 2, so only its Index of
  // -1 stops it.
  auto empty = std::make_shared<ItemCollector>(*rope);
  empty->Num = 0;
  bag->EquipItemByCollector(empty);
  auto unknown = std::make_shared<ItemCollector>(*rope);
  unknown->Index = -1;
  bag->EquipItemByCollector(unknown);
  Step();
  EXPECT_EQ(Held(), "RopeView(Clone)");
  EXPECT_EQ(bag->GetCollectorFPSindex(), 1);
  EXPECT_EQ(bag->UpdateCount, before + 2) << "each attempt still counts as a change";
}

TEST_F(Equipping, ClearingAnyAnchorEmptiesTheHeldViewUntilTheBareHandReturns) {
  bag->EquipItemByCollector(Entry("BK2"));
  Step();
  EXPECT_EQ(Held(), "KnifeView(Clone)");
  // Equipping straight from the template with index 1 hangs the pack but does not raise PackView,
  // although the kind has one.
  bag->EquipItem(world.Kind("BK1")->ItemEquip, 1);  // a backpack on the back only
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, -1, 1, 2}));
  EXPECT_EQ(Held(), "0 items") << "hanging the pack cleared the back anchor, and the view with it";

  bag->FreeHandsChecker();
  Step();
  EXPECT_EQ(Held(), "BareHand(Clone)");
  const int before = bag->UpdateCount;
  bag->FreeHandsChecker();  // something is held: nothing happens, nothing counts
  EXPECT_EQ(bag->UpdateCount, before);
  // The rope has no anchor, so it replaces the bare hand in the view only. The hand anchor goes on
  // showing the knife, as the last Shows of this test confirms.
  bag->EquipItemByItemIndex(3);
  Step();
  EXPECT_EQ(Held(), "RopeView(Clone)");
  bag->MeleeMode();
  Step();
  EXPECT_EQ(Held(), "BareHand(Clone)");

  bag->RemoveEquipItem(&Anchor(2));
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, -1, -1, 2}));
  EXPECT_EQ(Held(), "0 items") << "clearing the back anchor took the bare hand too";
}

TEST_F(Equipping, TakingOffOrUsingUpAnEntryClearsItsAnchor) {
  const std::shared_ptr<ItemCollector> hat = Entry("BK0");
  const std::shared_ptr<ItemCollector> knife = Entry("BK2");
  bag->EquipItemByCollector(hat);
  bag->EquipItemByCollector(knife);
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, 0, -1, 2}));
  EXPECT_EQ(bag->GetCollectorFPSindex(), 1);

  bag->RemoveEquipItemByCollector(hat.get());
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, -1, -1, 2}));
  const int before = bag->UpdateCount;
  bag->RemoveEquipItemByCollector(hat.get());  // no anchor shows it any more
  EXPECT_EQ(bag->UpdateCount, before);

  // A knife entry holds one unit, so removing one drops the entry, and that must clear both the
  // hand anchor and the view. The test's own shared_ptr keeps the entry object alive after the
  // list lets it go.
  ASSERT_TRUE(bag->RemoveItemByCollector(knife.get(), 1));
  Step();
  EXPECT_EQ(Shows(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(Held(), "0 items");
  EXPECT_EQ(bag->GetCollectorFPSindex(), 0) << "the entry is gone";
}

}  // namespace
}  // namespace borvek::test
