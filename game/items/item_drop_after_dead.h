#pragma once
// Loot of animals and humans: at each death the server may drop one random row of a short
// table beside the body, on the ground below it.
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "game/items/death_watch.h"
#include "game/items/item_data.h"

namespace borvek {

class ItemDropAfterDead : public engine::Component {
 public:
  float DropRate = 1.0f;  // chance of a drop, 0 to 1
  std::vector<engine::TemplateRef<ItemData>> Item;  // the loot table
  std::vector<int> DropNum;                         // count of each row
  engine::Vector3 Offset{0, 0.1f, 0};               // above the ground point

  // Server: one roll of the table.
  void DropItem();
  // The ground below `position` plus Offset, or `position` when the ray finds nothing.
  engine::Vector3 DetectGround(const engine::Vector3& position);

  void Start() override;
  void Update() override;

 private:
  bool OnClientCopy() const;
  void FillCounts();

  engine::Transient<DeathWatch> death_;
};

}  // namespace borvek
