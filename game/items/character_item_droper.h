#pragma once
// What a dying player or human leaves: its whole inventory in one backpack.
//
// A player's inventory is kept on its own client, so the owner sends the text; a character
// that no client owns drops from the server's own copy. The server makes one backpack per
// death, only for a dead character, from a text that reads as an inventory.
#include <string>

#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/items/death_watch.h"
#include "game/shared/character_link.h"
#include "game/shared/provided.h"

namespace borvek {

class ItemBackpack;

class CharacterItemDroper : public engine::NetComponent {
 public:
  CharacterItemDroper();

  engine::TemplateRef<ItemBackpack> Backpack;
  Provided<CharacterLink> character;  // found when it first runs
  engine::Ref<engine::GameObject> Point;   // where the backpack goes

  // When the character dies: the whole inventory leaves it for the backpack.
  void DropItem();
  void CmdDropItem(std::string itemdata);

  void Start() override;
  void Update() override;

 private:
  void SpawnBackpack(const std::string& itemdata);

  bool IsServerCopy() const { return isServer() || !isNetworked(); }

  engine::Transient<DeathWatch> death_;
  engine::Transient<bool> droppedThisDeath_;
};

}  // namespace borvek
