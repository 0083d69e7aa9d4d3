#pragma once
// What the first-person view holds (a weapon, a tool, the bare hand). The first-person control
// forwards fire, second fire and reload to it; what each does comes with the held equipment.
#include <string>

#include "engine/runtime/component.h"

namespace borvek {

class FPSItemEquipment : public engine::Component {
 public:
  std::string ItemID;  // the catalogue kind it belongs to, written when the catalogue wakes
  virtual void Trigger() {}
  virtual void Trigger2() {}
  virtual void OnTriggerRelease() {}
  virtual void OnTrigger2Release() {}
  virtual void Reload() {}
  virtual void ReloadComplete() {}
  virtual void OnAction() {}
};

}  // namespace borvek
