#pragma once
// The scene's item catalogue: names every kind by its position (Suffix + index), registers
// the kinds the network may spawn, and answers lookups by identifier, name or index.
// Lookups scan from the first entry and take the first exact match.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/items/item_data.h"

namespace borvek {

class ItemManager : public engine::Component {
 public:
  // Before anything that looks items up wakes.
  static constexpr int kExecutionOrder = -100;

  std::vector<engine::TemplateRef<ItemData>> ItemsList;
  std::string Suffix = "BK";

  ItemData* GetItem(int index) const;
  int GetIndexByID(const std::string& itemid) const;
  int GetIndexByName(const std::string& itemname) const;
  int GetItemIndexByItemData(const ItemData* item) const;
  ItemData* GetItemDataByID(const std::string& itemid) const;
  ItemData* GetItemDataByName(const std::string& itemname) const;
  // The catalogue entry of the item's kind (never a copy).
  ItemData* CloneItemData(const ItemData* item) const;
  ItemData* CloneItemDataByIndex(const std::string& itemID) const;
  // Builds an object of the kind at position, facing along normal (server).
  engine::GameObject* PlacingObject(const std::string& itemid, engine::Vector3 position, engine::Vector3 normal);
  // Builds a saved object again, with its saved unique identifier (server).
  engine::GameObject* DirectPlacingObject(const std::string& itemid, const std::string& itemuid,
                                          engine::Vector3 position, engine::Quaternion rotation);
  int Count() const { return static_cast<int>(entries_.size()); }

  void Awake() override;
  void Start() override;

 private:
  template <class Match>
  int FindIndex(Match match) const;
  // The template that the kind's placing tool builds, or null.
  engine::GameObject* PlacedTemplate(const ItemData* entry) const;
  void RegisterSpawnable(engine::GameObject& original);

  std::vector<engine::Ref<ItemData>> entries_;  // ItemsList resolved when the catalogue wakes
};

}  // namespace borvek
