#include "game/ui/gui_item_data.h"

#include "engine/runtime/game_object.h"
#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/shared/borvek.h"
#include "game/ui/gui_item_collector.h"

namespace borvek {

namespace {
void Show(engine::Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void GUIItemData::Start() {
  Show(Icon.get(), false);
  Show(Name.get(), false);
  Show(Num.get(), false);
}

void GUIItemData::ShowItem() {
  if (!Item) return;
  if (Icon) {
    Show(Icon.get(), true);
    if (auto sprite = ItemIcon(runtime(), Item->ImageSprite)) Icon->sprite = sprite;
  }
  if (Name) {
    Show(Name.get(), true);
    Name->text = Item->ItemName;
  }
}

void GUIItemData::Update() {
  if (!Item) return;
  ShowItem();
  Show(Num.get(), true);
}

void GUIItemDataNeed::Update() {
  // The playing character, not an object found by name: on a client that may be someone else's.
  if (!Player1) {
    PlayerManager* players = Borvek::Get().playerManager.get();
    if (CharacterSystem* character = players ? players->PlayingCharacter.get() : nullptr) {
      Player1 = &character->gameObject();
      Inventory = character->inventory;
    }
  }
  ShowItem();
  if (!Inventory) return;
  const bool enough = Inventory->CheckItem(Item.get(), Need);
  for (auto& bar : BarActive)
    if (bar) bar->SetActive(enough);
}

}  // namespace borvek
