// The item screens' components: lists, slots, drag and drop, the quick bar and the plain window.
#include "engine/data/fields.h"
#include "game/ui/drag_items.h"
#include "game/ui/drop_targets.h"
#include "game/ui/gui_item_collector.h"
#include "game/ui/gui_item_data.h"
#include "game/ui/gui_item_loader.h"
#include "game/ui/register_ui.h"
#include "game/ui/short_manager.h"
#include "game/ui/tooltip_panels.h"
#include "game/ui/ui_inventory.h"

namespace borvek {

namespace {
// Lists the five fields the item loaders share. Loader is the type being registered, so a field
// added here reaches GUIItemLoader, GUIIStockItemLoader and GUIPlayerItemLoader together, and each
// must have a member of that name or the code does not compile.
template <class Loader>
void LoaderFields(engine::data::Fields<Loader>& f) {
  f.Add("Canvas", &Loader::Canvas);
  f.Add("Item", &Loader::Item);
  f.Add("Size", &Loader::Size);
  f.Add("Spacing", &Loader::Spacing);
  f.Add("Type", &Loader::Type);
}
}  // namespace

// RegisterUiComponents calls this inside its once-only block; there is no guard here against a
// second run.
void RegisterItemScreens() {
  using engine::data::Register;
  // Field names belong to their type: Type is listed here, in the loaders and in DropStockArea
  // without a clash.
  Register<GUIItemCollector>("GUIItemCollector", [](auto& f) {
    f.Add("Icon", &GUIItemCollector::Icon);
    f.Add("Num", &GUIItemCollector::Num);
    f.Add("UpdateEnabled", &GUIItemCollector::UpdateEnabled);
    f.Add("Type", &GUIItemCollector::Type);
  });
  Register<GUIItemLoader>("GUIItemLoader", [](auto& f) { LoaderFields(f); });
  Register<GUIIStockItemLoader>("GUIIStockItemLoader", [](auto& f) { LoaderFields(f); });
  Register<GUIPlayerItemLoader>("GUIPlayerItemLoader", [](auto& f) { LoaderFields(f); });
  Register<GUIItemData>("GUIItemData", [](auto& f) {
    f.Add("Icon", &GUIItemData::Icon);
    f.Add("Name", &GUIItemData::Name);
    f.Add("Num", &GUIItemData::Num);
  });
  Register<GUIItemDataNeed>("GUIItemDataNeed", [](auto& f) {
    // Adds the Icon, Name and Num of GUIItemData to the four fields below, seven in all. The word
    // template is needed because the type of f is deduced; without it the < would be read as
    // less-than.
    f.template Inherit<GUIItemData>();
    f.Add("Ready", &GUIItemDataNeed::Ready);
    f.Add("NotReady", &GUIItemDataNeed::NotReady);
    f.Add("Need", &GUIItemDataNeed::Need);
    f.Add("BarActive", &GUIItemDataNeed::BarActive);
  });
  // An empty list still registers the type's name; it just offers no field to fill in.
  Register<DragIconHanddle>("DragIconHanddle", [](auto&) {});
  Register<DragItem>("DragItem", [](auto& f) { f.Add("dragOnSurfaces", &DragItem::dragOnSurfaces); });
  Register<DragShortcut>("DragShortcut", [](auto& f) { f.Add("dragOnSurfaces", &DragShortcut::dragOnSurfaces); });
  Register<DropSwapItem>("DropSwapItem", [](auto&) {});
  Register<DropStockArea>("DropStockArea", [](auto& f) {
    f.Add("loader", &DropStockArea::loader);
    f.Add("Type", &DropStockArea::Type);
  });
  Register<DropShortcut>("DropShortcut", [](auto& f) {
    f.Add("ShortcutIndex", &DropShortcut::ShortcutIndex);
    // The key is given by word: "Alpha3" stands for engine::Key::Alpha3. Six words are listed, so
    // a slot on another key needs a new pair here.
    f.Enum("Key", &DropShortcut::Key,
           {{"None", engine::Key::None}, {"Alpha1", engine::Key::Alpha1}, {"Alpha2", engine::Key::Alpha2},
            {"Alpha3", engine::Key::Alpha3}, {"Alpha4", engine::Key::Alpha4}, {"Alpha5", engine::Key::Alpha5}});
    f.Add("raw", &DropShortcut::raw);
    f.Add("activeraw", &DropShortcut::activeraw);
    f.Add("Short", &DropShortcut::Short);
    f.Add("first", &DropShortcut::first);
    f.Add("inventory", &DropShortcut::inventory);
    f.Add("inventoryTrade", &DropShortcut::inventoryTrade);
    f.Add("CraftTrade", &DropShortcut::CraftTrade);
    f.Add("FoodTrade", &DropShortcut::FoodTrade);
    f.Add("GenTrade", &DropShortcut::GenTrade);
  });
  Register<DropSwapShortcut>("DropSwapShortcut", [](auto&) {});
  Register<ShortManager>("ShortManager", [](auto& f) { f.Add("Short", &ShortManager::Short); });
  Register<ShootFalse>("ShootFalse", [](auto& f) { f.Add("sm", &ShootFalse::sm); });
  Register<UIInventory>("UIInventory", [](auto&) {});
}

}  // namespace borvek
