#pragma once
// The crafting screen: every recipe of the scene's crafting manager as a row, one of them open
// with its ingredients listed below it.
#include "engine/data/template_ref.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/items/item_records.h"

namespace borvek {

class GUICraftListLoader : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Canvas;
  engine::TemplateRef<engine::RectTransform> GUICraftPrefab;
  engine::TemplateRef<engine::RectTransform> GUICraftingPrefab;
  engine::TemplateRef<engine::RectTransform> GUICraftNeed;

  void OnEnable() override { SetupCrafterList(); }
  void SetupCrafterList();
  void SelectCraft(int index, const ItemCrafter& crafter);
  // Adds the ingredient rows below `offset` and returns their total height.
  float DrawNeeds(const ItemCrafter& crafter, float offset);
  void Clear();

  int selected() const { return indexSelected; }

 private:
  int indexSelected = -1;
};

}  // namespace borvek
