/*
 * Shows an item definition as picture and name, and for a recipe ingredient also whether the
 * player has enough of it. Both views refresh every frame from their Item reference, so a screen
 * only has to set the fields and the next Update displays them. GUIItemDataNeed also finds the
 * local player's inventory and switches its bars by comparing it with Need.
 */
#include "game/ui/gui_item_data.h"

#include <filesystem>
#include <map>

#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/items/character_inventory.h"
#include "game/items/item_data.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

engine::RuntimeLocal<std::map<std::string, std::shared_ptr<const engine::Texture>>> icons;

void Show(engine::Component* part, bool shown) {
  // Acts only when the state differs, since the views call this every frame.
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

}  // namespace

std::shared_ptr<const engine::Texture> ItemIcon(engine::Runtime& runtime, const std::string& sprite) {
  if (sprite.empty()) return nullptr;
  auto& cache = icons.Get(runtime);
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  const std::string path = runtime.application().contentFolder() + "/pictures/items/" + sprite + ".png";
  std::error_code error;
  std::shared_ptr<const engine::Texture> texture =
      std::filesystem::exists(path, error) ? engine::Texture::LoadPng(path) : nullptr;
  // Missing pictures are remembered as null, so the per-frame refresh does not probe the disk
  // again.
  cache[sprite] = texture;
  return texture;
}

void ShowItemIcon(engine::InterfaceImage* image, const ItemData* item) {
  if (!image) return;
  image->sprite = item ? ItemIcon(image->runtime(), item->ImageSprite) : nullptr;
  Show(image, image->sprite != nullptr);
}

// Everything starts hidden, and ShowItem returns early without an item, so a view that has none
// stays blank.
void GUIItemData::Start() {
  Show(Icon.get(), false);
  Show(Name.get(), false);
  Show(Num.get(), false);
}

void GUIItemData::ShowItem() {
  if (!Item) return;
  ShowItemIcon(Icon.get(), Item.get());
  if (Name) {
    Show(Name.get(), true);
    Name->text = Item->ItemName;
  }
}

void GUIItemData::Update() {
  ShowItem();
  if (Item) Show(Num.get(), true);
}

void GUIItemDataNeed::Update() {
  // The local player's own character: a name search could find another player's on a client.
  if (!Inventory) {
    PlayerManager* players = Borvek::Get().playerManager.get();
    if (CharacterSystem* character = players ? players->PlayingCharacter.get() : nullptr) {
      Player1 = &character->gameObject();
      Inventory = character->inventory.get();
    }
  }
  ShowItem();
  // How many the recipe asks for, beside the name.
  if (Item) Show(Num.get(), true);
  if (!Inventory) return;
  // Without an item this is false, so the bars are hidden.
  const bool enough = Item && Inventory->CheckItem(Item.get(), Need);
  for (const auto& bar : BarActive)
    if (bar && bar->activeSelf() != enough) bar->SetActive(enough);
}

}  // namespace borvek
