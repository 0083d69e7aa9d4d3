#pragma once
// What the first-person view holds (a weapon, a tool, the bare hand). The first-person control
// forwards fire, second fire and reload to it; what each does comes with the held equipment.
#include <memory>
#include <string>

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

}  // namespace borvek
