#pragma once
// Drop targets of the item lists: a list slot (the two slots swap, also across the player's
// list and an open box) and a list's background (a count moves into or out of the open box
// through the amount dialog). Whatever touches a box goes to the server first; the local list
// changes only for the player's own entries.
#include <memory>
#include <string>

#include "engine/gui/event_handlers.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;
class GUIItemCollector;
class GUIItemLoader;

// The list slot being dragged, when the dragged object is one (a quick-bar slot is not).
GUIItemCollector* DraggedListSlot(const engine::PointerEventData& data);

// Swaps the contents of two list slots, both keeping their positions.
void SwapSlots(GUIItemCollector& target, GUIItemCollector& source);

class DropSwapItem : public engine::Component, public engine::DropHandler {
 public:
  engine::Ref<GUIItemCollector> GUIItem;

  void Start() override;
  void OnDrop(engine::PointerEventData& data) override;
};

class DropStockArea : public engine::Component, public engine::DropHandler {
 public:
  engine::Ref<CharacterInventory> inventory;
  engine::Ref<GUIItemLoader> loader;
  std::string Type;

  void OnDrop(engine::PointerEventData& data) override;
  // Moves num of the entry last dropped here (the amount dialog calls it).
  void Trade(int num);
  // What the last drop brought (tests and the dialog read it).
  GUIItemCollector* dropped() const { return itemDrop.get(); }

 private:
  engine::Ref<GUIItemCollector> itemDrop;
  std::shared_ptr<ItemCollector> droppedEntry_;
  engine::Ref<CharacterInventory> droppedFrom_;
  std::string droppedType_;
};

}  // namespace borvek
