// CharacterInventory: the anchors of shown equipment and what hangs on them.
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/view/fps_camera.h"
#include "game/view/player_view.h"

namespace borvek {

// Anchors are gathered with inactive ones included and start at ItemIndex -1, which means nothing
// is shown. An ItemSticker on the inventory's own object is left out. The first-person anchor is
// looked up through the camera rig when none was set and the object has a PlayerView.
void CharacterInventory::Awake() {
  character = FindProvided<CharacterLink>(gameObject());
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

void CharacterInventory::MarkShownHere() {
  // A character without an applied save (or a world without saves) would otherwise never
  // start telling the others what it shows.
  if (isLocalPlayer()) IsReady = true;
}

engine::GameObject* CharacterInventory::Attach(engine::Transform& anchor, const engine::GameObject& original,
                                               const engine::Vector3& rotationOffset) {
  // The angles are added per axis before the turn is built: an anchor at yaw 90 with an offset of
  // 90 gives yaw 180.
  const engine::Quaternion turn = engine::math::Euler(anchor.eulerAngles() + rotationOffset);
  return runtime().Instantiate(original, anchor.position(), turn, &anchor);
}

// ---- third-person anchors ----

ItemSticker* CharacterInventory::AnchorFor(EquipType type) const {
  // A Primary anchor wins wherever it stands in the list; the first match is kept for when there
  // is none.
  ItemSticker* first = nullptr;
  for (const engine::Ref<ItemSticker>& sticker : itemStickers) {
    if (!sticker || sticker->equipType != type) continue;
    if (sticker->Primary) return sticker.get();
    if (!first) first = sticker.get();
  }
  return first;
}

ItemSticker* CharacterInventory::AnchorShowing(int index) const {
  for (const engine::Ref<ItemSticker>& sticker : itemStickers)
    if (sticker && sticker->ItemIndex == index) return sticker.get();
  return nullptr;
}

// The anchor is cleared before the template is looked at, so an empty template simply takes the
// old item off. Clearing also empties the first-person view.
void CharacterInventory::AttachItem(ItemSticker* sticker, const engine::TemplateRef<engine::GameObject>& item) {
  if (!sticker) return;
  BumpUpdateCount();
  MarkShownHere();
  RemoveEquipItem(sticker);
  engine::GameObject* original = item.empty() ? nullptr : item.Get(runtime());
  if (!original) return;
  engine::GameObject* copy = Attach(sticker->transform(), *original, sticker->RotationOffset);
  // Anchors of other types leave TDEquipment alone, so putting on a helmet does not replace the
  // weapon that EquipmentOnAction works.
  if (copy && sticker->equipType == EquipType::Weapon) TDEquipment = copy->GetComponent<ItemEquipment>();
}

void CharacterInventory::EquipItem(const engine::TemplateRef<engine::GameObject>& item, int index) {
  BumpUpdateCount();
  engine::GameObject* original = item.empty() ? nullptr : item.Get(runtime());
  const ItemEquipment* shown = original ? original->GetComponent<ItemEquipment>() : nullptr;
  // Without its slot the item belongs on no anchor.
  if (!shown) return;
  ItemSticker* anchor = AnchorFor(shown->itemType);
  if (!anchor) return;
  AttachItem(anchor, item);
  // Must follow AttachItem, which resets ItemIndex to -1 through RemoveEquipItem. Written earlier,
  // the index would be lost and AnchorShowing could not find the item.
  anchor->ItemIndex = index;
}

void CharacterInventory::RemoveEquipItem(ItemSticker* sticker) {
  if (!sticker) return;
  BumpUpdateCount();
  MarkShownHere();
  sticker->ItemIndex = -1;
  DestroyHanging(sticker->transform());
  // Clearing any anchor empties the first-person view too.
  if (FPSItemView)
    for (FPSItemEquipment* held : FPSItemView->GetComponentsInChildren<FPSItemEquipment>(true))
      if (&held->gameObject() != &FPSItemView->gameObject()) runtime().Destroy(held->gameObject());
}

// Both do nothing at all (not even count a change) when no anchor shows the kind.
void CharacterInventory::RemoveEquipItemByIndex(int index) {
  if (!catalogue()) return;
  // AnchorShowing gives null when no anchor has this index, and RemoveEquipItem returns on null
  // before it counts a change.
  RemoveEquipItem(AnchorShowing(index));
}

void CharacterInventory::RemoveEquipItemByCollector(const ItemCollector* item) {
  if (!catalogue() || !item) return;
  RemoveEquipItem(AnchorShowing(item->Index));
}

// Unlike RemoveEquipItem, this leaves the first-person view as it is.
void CharacterInventory::RemoveStickerItem(ItemSticker* sticker) {
  if (!sticker) return;
  BumpUpdateCount();
  MarkShownHere();
  sticker->ItemIndex = -1;
  DestroyHanging(sticker->transform());
}

void CharacterInventory::DestroyHanging(engine::Transform& anchor) {
  // What hangs on an anchor: its children, except anchors nested below it.
  const std::vector<engine::Transform*> children = anchor.children();
  // The loop runs over its own copy of the child list, so destroying a child cannot disturb it.
  for (engine::Transform* child : children)
    if (!child->gameObject().GetComponent<ItemSticker>()) runtime().Destroy(child->gameObject());
}

void CharacterInventory::EquipmentOnAction() {
  if (TDEquipment) TDEquipment->Action();
}

// ---- the first-person view ----

void CharacterInventory::HoldInView(const engine::TemplateRef<FPSItemEquipment>& item) {
  // Callers must have checked FPSItemView, since it is dereferenced below. The old view goes
  // first, so an empty template leaves nothing held.
  RemoveEquipItem(FPSItemView.get());
  engine::GameObject* original = item.empty() ? nullptr : item.Get(runtime());
  if (!original) return;
  if (engine::GameObject* copy = Attach(FPSItemView->transform(), *original, FPSItemView->RotationOffset))
    FPSEquipment = copy->GetComponent<FPSItemEquipment>();
}

void CharacterInventory::AttachFPSItemView(const engine::TemplateRef<FPSItemEquipment>& item) {
  if (!FPSItemView) return;
  BumpUpdateCount();
  HoldInView(item);
}

void CharacterInventory::AttachFPSItemViewAndCollector(const engine::TemplateRef<FPSItemEquipment>& item,
                                                       const std::shared_ptr<ItemCollector>& itemcollector) {
  if (!FPSItemView) return;
  BumpUpdateCount();
  HoldInView(item);
  // Held weakly, so the binding does not keep an entry alive after the inventory drops it.
  collectorAttachedTemp = itemcollector;
  SaveDataToItemCollector(FPSEquipment.get(), itemcollector);
}

void CharacterInventory::SaveDataToItemCollector(FPSItemEquipment* fpsprefab,
                                                 const std::shared_ptr<ItemCollector>& item) {
  if (fpsprefab) fpsprefab->SetCollectorSlot(item);
}

// Puts the default hand in an empty view only; MeleeMode replaces whatever is held.
void CharacterInventory::FreeHandsChecker() {
  if (!FPSItemView || FPSItemView->transform().childCount() > 0 || DefaultHand.empty()) return;
  BumpUpdateCount();
  HoldInView(DefaultHand);
}

void CharacterInventory::MeleeMode() {
  if (!FPSItemView || DefaultHand.empty()) return;
  BumpUpdateCount();
  HoldInView(DefaultHand);
}

// Returns 0 when nothing is bound or the entry has left Items, the same value as for the first
// entry, so callers cannot tell these cases apart.
int CharacterInventory::GetCollectorFPSindex() const {
  const std::shared_ptr<ItemCollector> bound = collectorAttachedTemp.lock();
  const int position = bound ? Items.PositionOf(bound.get()) : -1;
  return position < 0 ? 0 : position;
}

// ---- both views ----

void CharacterInventory::EquipItemByCollector(const std::shared_ptr<ItemCollector>& item) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  // The entry must name a kind and hold at least one unit; a used-up stack with Num 0 is not
  // equipped.
  if (!item || item->Index == -1 || item->Num < 1 || !items) return;
  ItemData* entry = items->GetItem(item->Index);
  if (!entry) return;
  // The third-person item has to come first: attaching it clears the first-person view, so the
  // opposite order would destroy the view just made.
  EquipItem(entry->ItemEquip, item->Index);
  if (!entry->ItemFPS.empty() && FPSItemView) {
    AttachFPSItemView(entry->ItemFPS);
    collectorAttachedTemp = item;
    // The held weapon takes its magazine from the entry.
    SaveDataToItemCollector(FPSEquipment.get(), item);
  }
}

// Equips by kind alone: no inventory entry is bound to the new view, and collectorAttachedTemp
// keeps its earlier value. The order of the two views matters here as in EquipItemByCollector.
void CharacterInventory::EquipItemByItemIndex(int index) {
  BumpUpdateCount();
  ItemManager* items = catalogue();
  ItemData* entry = items ? items->GetItem(index) : nullptr;
  if (!entry) return;
  EquipItem(entry->ItemEquip, index);
  if (!entry->ItemFPS.empty()) AttachFPSItemView(entry->ItemFPS);
}

}  // namespace borvek
