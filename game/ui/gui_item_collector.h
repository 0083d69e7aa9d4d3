#pragma once
// One slot of an item list: the entry it shows, the list's inventory and kind text
// ("Inventory", "Stock" or "Shop"), its icon and count.
#include <memory>
#include <string>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace engine {
class Texture;
}

namespace borvek {

class CharacterInventory;
class ItemData;

// The picture of an item kind (content/pictures/items/NAME.png), loaded once; null without one.
std::shared_ptr<const engine::Texture> ItemIcon(engine::Runtime& runtime, const std::string& name);
// Puts `item`'s picture on `image`, and hides the image when there is none (no white square).
void ShowItemIcon(engine::InterfaceImage* image, const ItemData* item);

class GUIItemCollector : public engine::Component {
 public:
  std::shared_ptr<ItemCollector> Item;
  engine::Ref<engine::InterfaceImage> Icon;
  engine::Ref<engine::Text> Num;
  bool UpdateEnabled = false;
  engine::Ref<CharacterInventory> currentInventory;
  std::string Type;

  void SetItemCollector(std::shared_ptr<ItemCollector> entry) { Item = std::move(entry); }
  // The icon takes the entry's picture, the count its number.
  void ShowEntry();
  void FixedUpdate() override;

 private:
  void RefreshCount();
};

}  // namespace borvek
