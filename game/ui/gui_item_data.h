#pragma once
// Small views of one item definition, and of one recipe ingredient with its "have enough" bar.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace borvek {

class CharacterInventory;
class ItemData;

class GUIItemData : public engine::Component {
 public:
  engine::Ref<engine::InterfaceImage> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Num;  // written by the screen that owns the view
  engine::Ref<ItemData> Item;

  void Start() override;
  void Update() override;

 protected:
  void ShowItem();
};

class GUIItemDataNeed : public GUIItemData {
 public:
  engine::Color Ready{0, 1, 0, 1};
  engine::Color NotReady{1, 0, 0, 1};
  engine::Ref<CharacterInventory> Inventory;
  engine::Ref<engine::GameObject> Player1;
  int Need = 0;
  std::vector<engine::Ref<engine::GameObject>> BarActive;  // shown while the player has enough

  void Update() override;
};

}  // namespace borvek

namespace engine {
class Runtime;
class Texture;
}  // namespace engine

namespace borvek {

// The picture of an item ("pictures/items/<ImageSprite>.png"), loaded once per name; null
// when there is none.
std::shared_ptr<const engine::Texture> ItemIcon(engine::Runtime& runtime, const std::string& sprite);
// Shows the item's picture in the image; an image without a picture is hidden rather than
// drawn as a blank square.
void ShowItemIcon(engine::InterfaceImage* image, const ItemData* item);

}  // namespace borvek
