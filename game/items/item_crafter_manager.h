#pragma once
// The scene's one crafting timer, for the local player's crafting screens: a chosen recipe
// starts when every ingredient is held, keeps running only while they all are, and at its end
// takes the ingredients and gives the result in the same frame.
#include <optional>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class CharacterInventory;

class ItemCrafterManager : public engine::Component {
 public:
  std::vector<ItemCrafter> ItemCraftList;   // every recipe the screens offer
  std::optional<ItemCrafter> ItemSelected;  // none when idle
  engine::Ref<CharacterInventory> characterInventory;  // pays and receives
  bool crafting = false;
  float timeTemp = 0;                   // game time the running craft started
  float CraftingDuration = 0;           // seconds left
  float CraftingDurationNormalize = 0;  // 1 at the start, 0 at the end

  void CraftSelected(const ItemCrafter& item) { ItemSelected = item; }
  bool Craft(CharacterInventory* inventory);
  void CancelCraft();
  bool CheckNeeds(const ItemCrafter* Crafter, const CharacterInventory* inventory) const;

  void Start() override;
  void Update() override;

 private:
  void Complete();
  void Stop();
};

}  // namespace borvek
