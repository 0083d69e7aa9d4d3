#pragma once
// An item kind and a world item at once: catalogue templates carry it, and so does every
// networked item lying in the world that a character can pick up.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/data/template_ref.h"
#include "engine/net/net_component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "game/items/fps_item_equipment.h"

namespace borvek {

class CharacterInventory;
class CharacterLink;

class ItemData : public engine::NetComponent {
 public:
  ItemData();

  std::string ImageSprite;  // picture name
  std::string ItemName;
  std::string Description;
  int Price = 0;
  bool Stack = true;  // false: every unit takes its own inventory entry
  engine::TemplateRef<FPSItemEquipment> ItemFPS;
  engine::TemplateRef<engine::GameObject> ItemEquip;  // shown on the third-person model
  int Quantity = 1;   // synchronised, bit 1
  int NumTag = -1;    // synchronised, bit 2; -1 none
  std::shared_ptr<engine::AudioClip> SoundPickup;
  std::string ItemID;  // written by the catalogue when it wakes
  bool AddHud = false;      // picking up opens the item's own inventory instead
  bool removeitem = false;  // on removal only this component goes
  bool ignore = false;      // picking up skips the room test
  bool infinity = false;    // stays in the world after a pick-up
  engine::Ref<CharacterInventory> inventory;

  void NetworkQuantity(int value) { SetSyncValue(Quantity, value, 1); }
  void NetworkNumTag(int value) { SetSyncValue(NumTag, value, 2); }
  void OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

  // Named message "Pickup" from the interaction ray.
  virtual void Pickup(CharacterLink* character);
  // Named message "GetInfo" while the player looks at the item.
  void GetInfo();
  // Server: count and extra number of a freshly spawned world item.
  void SetupDrop(int numtag, int num);
  void RemoveItem();
  // A world item placed in a scene may have been copied before the catalogue named its kind:
  // it takes the identifier of the catalogue kind of its name.
  void Start() override;
  // RemoveItem ran: a second pick-up in the same frame finds nothing to take.
  bool taken() const { return *taken_; }

 private:
  engine::Transient<bool> taken_;
};

}  // namespace borvek
