#pragma once
// What the first-person view holds (a weapon, a tool, the bare hand). The first-person control
// forwards fire, second fire and reload to it; what each does comes with the held equipment.
#include <memory>
#include <string>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

namespace borvek {

struct ItemCollector;

class FPSItemEquipment : public engine::Component {
 public:
  std::string ItemID;  // the catalogue kind it belongs to, written when the catalogue wakes
  // The inventory entry this view was equipped from. Weak: the entry may be removed while held.
  std::weak_ptr<ItemCollector> CollectorSlot;
  bool OnFire1 = false;  // the fire input is held
  bool OnFire2 = false;  // the second fire input is held

  // ---- virtual operations, in slot order ----
  virtual void Trigger() { OnFire1 = true; }
  virtual void Trigger2() { OnFire2 = true; }
  virtual void OnTriggerRelease() { OnFire1 = false; }
  virtual void OnTrigger2Release() { OnFire2 = false; }
  virtual void Reload() {}
  virtual void ReloadComplete() {}
  virtual void OnAction() {}

  // What a building or throwing tool makes, as the catalogue and the server's checks read it:
  // `object` points at the tool's template of the placed or thrown object (null for items of
  // another kind), `reach` is how far a building tool places from the eyes, `strength` the
  // hardest a throwing tool throws.
  struct Makes {
    const engine::TemplateRef<engine::GameObject>* object = nullptr;
    float reach = 0;
    float strength = 0;
  };
  virtual Makes Places() const { return {}; }
  virtual Makes Throws() const { return {}; }
  // A firearm's numbers, as the server bounds its holder's shots (`firearm` false for any
  // other item).
  struct Shots {
    bool firearm = false;
    int damage = 0;
    float distance = 0;
    int maxPenetrate = 0;
    int bulletNum = 0;
    float fireRate = 0;
  };
  virtual Shots Fires() const { return {}; }

  // Shows (true) or hides (false) every renderer of the object and its active children.
  void Hide(bool visible);
  void SetItemID(const std::string& id) { ItemID = id; }
  // The inventory binds the view to its entry right after making it.
  virtual void SetCollectorSlot(const std::shared_ptr<ItemCollector>& collector) { CollectorSlot = collector; }

  // The holder (its character, its first-person control), from the root of the hierarchy: the
  // root's own, else the first below it.
  template <class Holder>
  Holder* FindHolder() const {
    engine::GameObject& root = transform().root().gameObject();
    if (Holder* own = root.GetComponent<Holder>()) return own;
    return root.GetComponentInChildren<Holder>(true);
  }
};

// The first building (throwing) tool a first-person view holds; empty when it holds none.
FPSItemEquipment::Makes PlacingToolOf(const engine::GameObject& view);
FPSItemEquipment::Makes ThrowingToolOf(const engine::GameObject& view);

}  // namespace borvek
