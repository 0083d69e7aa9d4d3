// CharacterInventory: the anchors of shown equipment and what hangs on them.
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/characters/fps_camera.h"
#include "game/characters/player_view.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"

namespace borvek {

void CharacterInventory::Awake() {
  character = GetComponent<CharacterSystem>();
  itemStickers.clear();
  for (ItemSticker* sticker : GetComponentsInChildren<ItemSticker>(true)) {
    if (&sticker->gameObject() == &gameObject()) continue;
    sticker->ItemIndex = -1;
    itemStickers.emplace_back(sticker);
  }
  if (!FPSItemView && GetComponent<PlayerView>())
    if (FPSCamera* rig = GetComponentInChildren<FPSCamera>(true); rig && rig->FPSItemView)
      FPSItemView = rig->FPSItemView->GetComponent<ItemSticker>();
}

engine::GameObject* CharacterInventory::Attach(engine::Transform& anchor, const engine::GameObject& original,
                                               const engine::Vector3& rotationOffset) {
  const engine::Quaternion turn = engine::math::Euler(anchor.eulerAngles() + rotationOffset);
  return runtime().Instantiate(original, anchor.position(), turn, &anchor);
}

void CharacterInventory::AttachItem(ItemSticker* sticker, const engine::TemplateRef<engine::GameObject>& item) {
  if (!sticker) return;
  BumpUpdateCount();
  RemoveEquipItem(sticker);
  engine::GameObject* original = item.empty() ? nullptr : item.Get(runtime());
  if (!original) return;
  engine::GameObject* copy = Attach(sticker->transform(), *original, sticker->RotationOffset);
  if (copy && sticker->equipType == EquipType::Weapon) TDEquipment = copy;
}

void CharacterInventory::AttachFPSItemView(const engine::TemplateRef<FPSItemEquipment>& item) {
  if (!FPSItemView) return;
  BumpUpdateCount();
  RemoveEquipItem(FPSItemView.get());
  engine::GameObject* original = item.empty() ? nullptr : item.Get(runtime());
  if (!original) return;
  if (engine::GameObject* copy = Attach(FPSItemView->transform(), *original, FPSItemView->RotationOffset))
    FPSEquipment = copy->GetComponent<FPSItemEquipment>();
}

void CharacterInventory::EquipItemByCollector(const std::shared_ptr<ItemCollector>& item) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  if (!item || item->Index == -1 || item->Num < 1 || !items) return;
  ItemData* entry = items->GetItem(item->Index);
  if (!entry) return;
  // The third-person model shows it once equipment knows which anchor it belongs on.
  if (!entry->ItemFPS.empty() && FPSItemView) {
    AttachFPSItemView(entry->ItemFPS);
    collectorAttachedTemp = item;
  }
}

namespace {
// What hangs on an anchor: its children, except anchors nested below it.
void DestroyHanging(engine::Runtime& runtime, engine::Transform& anchor) {
  const std::vector<engine::Transform*> children = anchor.children();
  for (engine::Transform* child : children)
    if (!child->gameObject().GetComponent<ItemSticker>()) runtime.Destroy(child->gameObject());
}
}  // namespace

void CharacterInventory::RemoveEquipItem(ItemSticker* sticker) {
  if (!sticker) return;
  BumpUpdateCount();
  sticker->ItemIndex = -1;
  DestroyHanging(runtime(), sticker->transform());
  // Clearing any anchor empties the first-person view too.
  if (FPSItemView)
    for (FPSItemEquipment* held : FPSItemView->GetComponentsInChildren<FPSItemEquipment>(true))
      if (&held->gameObject() != &FPSItemView->gameObject()) runtime().Destroy(held->gameObject());
}

void CharacterInventory::RemoveEquipItemByIndex(int index) {
  if (!catalogue()) return;
  for (const engine::Ref<ItemSticker>& sticker : itemStickers)
    if (sticker && sticker->ItemIndex == index) {
      RemoveEquipItem(sticker.get());
      return;
    }
}

void CharacterInventory::RemoveStickerItem(ItemSticker* sticker) {
  if (!sticker) return;
  BumpUpdateCount();
  sticker->ItemIndex = -1;
  DestroyHanging(runtime(), sticker->transform());
}

}  // namespace borvek
