/*
 * Keeps one slot's icon and count in step with its inventory entry. ShowEntry fills the slot once,
 * when it is created, and FixedUpdate then follows the entry as its number changes. Pictures come
 * from ItemIcon, which reads a file at most once per name and runtime.
 */
#include "game/ui/gui_item_collector.h"

#include <filesystem>
#include <map>

#include "engine/render/texture.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/items/item_data.h"

namespace borvek {

namespace {
engine::RuntimeLocal<std::map<std::string, std::shared_ptr<const engine::Texture>>> icons;
}

std::shared_ptr<const engine::Texture> ItemIcon(engine::Runtime& runtime, const std::string& name) {
  // Names with a path separator or a dot are turned down before the path is built, so "../x"
  // cannot point outside the items folder.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return nullptr;
  auto& loaded = icons.Get(runtime);
  if (auto found = loaded.find(name); found != loaded.end()) return found->second;
  const std::string path = runtime.application().contentFolder() + "/pictures/items/" + name + ".png";
  std::error_code error;
  std::shared_ptr<const engine::Texture> texture =
      std::filesystem::exists(path, error) ? engine::Texture::LoadPng(path) : nullptr;
  // A null result is stored too, so a missing picture does not cost a file lookup on every call.
  loaded[name] = texture;
  return texture;
}

void ShowItemIcon(engine::InterfaceImage* image, const ItemData* item) {
  if (!image) return;
  image->sprite = item ? ItemIcon(image->runtime(), item->ImageSprite) : nullptr;
  image->gameObject().SetActive(image->sprite != nullptr);
}

void GUIItemCollector::RefreshCount() {
  if (!Item || !Num) return;
  // A single item shows no number; the count appears from two upwards.
  Num->gameObject().SetActive(Item->Num > 1);
  Num->text = std::to_string(Item->Num);
}

void GUIItemCollector::ShowEntry() {
  if (!Item) return;
  if (Icon && Item->Item)
    if (auto sprite = ItemIcon(runtime(), Item->Item->ImageSprite)) Icon->sprite = sprite;
  if (Num) Num->text = std::to_string(Item->Num);
}

void GUIItemCollector::FixedUpdate() {
  if (Item) RefreshCount();
  // With UpdateEnabled left false, a slot that has a Num text runs the steps below on every fixed
  // step.
  if (UpdateEnabled == static_cast<bool>(Num)) return;
  if (Item && Num && Icon && &Num->gameObject() != &Icon->gameObject()) {
    Icon->gameObject().SetActive(true);
    RefreshCount();
    if (Item->Item)
      if (auto sprite = ItemIcon(runtime(), Item->Item->ImageSprite)) Icon->sprite = sprite;
  }
  // An entry that is used up or unset hides both icon and count.
  if (!(Item && Item->Num > 0)) {
    if (Icon) Icon->gameObject().SetActive(false);
    if (Num) Num->gameObject().SetActive(false);
  }
}

}  // namespace borvek
