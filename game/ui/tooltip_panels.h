#pragma once
// The three panels of the item lists: the details that follow the pointer over a slot, the
// use panel a click on a slot opens, and the amount dialog of a drop onto a storage list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/ref.h"
#include "game/ui/tooltip_instance.h"

namespace borvek {

class TooltipDetails : public TooltipInstance {
 public:
  engine::Ref<engine::Text> Header, Content;

  static TooltipDetails* Instance();
  void Start() override;
  void ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) override;
  using TooltipInstance::ShowTooltip;
};

class TooltipUsing : public TooltipInstance {
 public:
  bool interactive = false;  // a press on one of its own buttons
  bool onpress = false;

  TooltipUsing();
  static TooltipUsing* Instance();
  void Start() override;
  void LateUpdate() override;
  void ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) override;
  void ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position,
                   const std::string& type) override;

  void Use();
  void Unequip();
  void Delete();

 private:
  // The shown entry when it is one of the local player's own, with that inventory.
  CharacterInventory* OwnInventory() const;
};

// The amount typed into the dialog: a decimal integer with optional blanks around it and a
// sign; 0 for anything else, a number out of int range included.
int ParseAmount(std::string_view text);

class TooltipTrade : public TooltipInstance {
 public:
  engine::Ref<engine::InputField> Number;
  bool trading = false;
  int number = 0;

  TooltipTrade();
  static TooltipTrade* Instance();
  void Start() override;
  // Runs only where the scene enables the dialog's component: then the amount is taken at
  // the end of the first frame, without waiting for "Ok".
  void Update() override;

  // `area` is the list background the entry was dropped on; its Trade(int) gets the amount.
  template <class Area>
  void StartTrade(const std::shared_ptr<ItemCollector>& entry, Area* area) {
    if (!area) return;
    StartTradeWith(entry, [target = engine::Ref<Area>(area)](int num) {
      if (target) target->Trade(num);
    });
  }
  void StartTradeWith(const std::shared_ptr<ItemCollector>& entry, std::function<void(int)> trade);
  void UpdateNumber();
  void Ok() { trading = false; }
  void Cancel();

 private:
  void UpdateNumberFrom(const engine::InputField&) { UpdateNumber(); }
  engine::Routine Trading(std::shared_ptr<ItemCollector> entry, std::function<void(int)> trade);
  std::optional<engine::RoutineId> waiting_;
};

}  // namespace borvek
