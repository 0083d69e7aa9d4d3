#pragma once
// Item lists as slot grids: a loader clones its slot template once per entry of an inventory,
// row by row, and rebuilds the grid whenever the inventory's update counter changes.
// GUIIStockItemLoader shows whatever inventory a box or trade screen opens in it;
// GUIPlayerItemLoader always the local player's.
#include <memory>
#include <string>

#include "engine/data/template_ref.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;
class DropStockArea;

class GUIItemLoader : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Canvas;
  engine::TemplateRef<engine::GameObject> Item;  // the slot template; its size is the cell's
  int Size = 5;
  float Spacing = 3;
  std::string Type;
  engine::Ref<CharacterInventory> currentInventory;

  void UpdateGUIInventory();
  void UpdateFunction();
  void AddItemToRaw(const std::shared_ptr<ItemCollector>& entry);
  void Clear();
  void OnEnable() override { UpdateGUIInventory(); }

  int updateTmp = 0;
  int numRaw = 0;
  int numItem = 0;
};

class GUIIStockItemLoader : public GUIItemLoader {
 public:
  engine::Ref<DropStockArea> dropArea;

  void OpenInventory(CharacterInventory* inventory, const std::string& type);
  void Start() override;
  void Update() override;
};

class GUIPlayerItemLoader : public GUIItemLoader {
 public:
  engine::Ref<DropStockArea> dropArea;

  void Start() override;
  void Update() override;
};

}  // namespace borvek
