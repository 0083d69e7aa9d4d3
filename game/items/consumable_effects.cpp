/*
 * Applies a consumable when its effect object starts, then destroys that object whether or not
 * anything took the effect. Food goes straight to the character at the root of the hierarchy. Fuel
 * is first offered to nearby objects by HandOver, and GiveBack returns one can to the holder's
 * inventory when none accepts.
 */
#include "game/items/consumable_effects.h"

#include <algorithm>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "game/items/character_inventory.h"
#include "game/items/item_manager.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {

CharacterLink* Holder(engine::Component& effect) {
  return FindProvided<CharacterLink>(effect.transform().root().gameObject()).get();
}

}  // namespace

void ApplyFood::Start() {
  if (CharacterLink* character = Holder(*this)) character->Nourish(FoodPlus, DrinkPlus, HealthPlus);
  runtime().Destroy(gameObject());
}

void FuelApplying::Start() {
  if (!HandOver()) GiveBack();
  runtime().Destroy(gameObject());
}

// The sphere test finds colliders, but the distance is measured to the root's position. With
// MinDistance 2, a collider reaching to 1.8 m whose root stands at 2.5 m is found and then left
// out. Roots with several colliders are listed once, so they are asked once.
bool FuelApplying::HandOver() {
  const engine::Vector3 here = transform().position();
  struct Candidate {
    engine::GameObject* object;
    float distance;
  };
  std::vector<Candidate> near;
  for (engine::Collider* collider : engine::Physics(runtime()).OverlapSphere(here, MinDistance)) {
    engine::GameObject& object = collider->transform().root().gameObject();
    const float distance = engine::math::Magnitude(object.transform().position() - here);
    const bool seen = std::any_of(near.begin(), near.end(), [&](const Candidate& c) { return c.object == &object; });
    if (!seen && distance < MinDistance) near.push_back({&object, distance});
  }
  // Nearest first; of equals, the first found.
  std::stable_sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  // Objects that do not answer the message are passed over, so a nearer crate does not keep a
  // vehicle behind it from the fuel.
  for (const Candidate& c : near)
    if (c.object->SendMessage("ApplyFuel", FuelPlus) > 0) return true;
  return false;
}

void FuelApplying::GiveBack() {
  CharacterLink* character = Holder(*this);
  CharacterInventory* carried = character ? character->CarriedInventory() : nullptr;
  ItemManager* catalogue = Borvek::Get().itemManager.get();
  if (!carried || !catalogue || ItemUsed.empty()) return;
  engine::GameObject* original = ItemUsed.Get(runtime());
  const ItemData* can = original ? original->GetComponent<ItemData>() : nullptr;
  if (!can) return;
  // The template's item data is matched to a catalogue entry first, because the inventory is given
  // that entry and not the template.
  if (const ItemData* entry = catalogue->CloneItemData(can)) {
    carried->AddItemByItemDataNoLimit(entry, 1, -1, -1);
    runtime().log().Info("Fuel not used: no vehicle within " + std::to_string(MinDistance) + " m");
  }
}

}  // namespace borvek
