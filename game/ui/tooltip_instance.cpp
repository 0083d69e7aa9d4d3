/*
 * Places, shows and hides the floating item panels and finds them for their callers. Both
 * ShowTooltip overloads end in MoveAndShow, which stores the entry, positions the panel and then
 * activates it. OnHover repeats that at the end of each frame until hover drops, the cursor locks
 * or a newer routine takes over.
 */
#include "game/ui/tooltip_instance.h"

#include "engine/gui/rect_transform.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "game/characters/character_system.h"
#include "game/core/player_manager.h"
#include "game/items/character_inventory.h"
#include "game/shared/borvek.h"
#include "game/ui/panels_manager.h"

namespace borvek {

CharacterInventory* LocalPlayerInventory() {
  PlayerManager* players = Borvek::Get().playerManager.get();
  CharacterSystem* character = players ? players->PlayingCharacter.get() : nullptr;
  return character ? character->inventory.get() : nullptr;
}

engine::Vector3 BelowPointer(const engine::Component& on, engine::Vector2 screenPoint, float gap) {
  // Screen points count y downward and canvas points upward, so y is flipped: on a screen 1080
  // high, a pointer at y 200 with gap 18 gives 862.
  const engine::Vector2 screen = engine::InterfaceScreenSize(on);
  return {screenPoint.x, screen.y - screenPoint.y - gap, 0};
}

void TooltipInstance::Awake() { panelsManager = GetComponent<PanelsManager>(); }

void TooltipInstance::Start() {
  panelsManager = GetComponent<PanelsManager>();
  HideTooltip();
}

void TooltipInstance::Update() {
  if (engine::input::cursorLocked()) HideTooltip();
}

bool TooltipInstance::shown() const { return gameObject().activeSelf(); }

void TooltipInstance::HideTooltip() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TooltipInstance::MoveAndShow(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) {
  Item = entry;
  // Without a parent rectangle the whole screen stands in for it.
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    // The anchored position that puts the pivot on the point, inside the parent's rectangle.
    engine::Rect parent{0, 0, engine::InterfaceScreenSize(*this).x, engine::InterfaceScreenSize(*this).y};
    if (engine::Transform* up = transform().parent())
      if (auto* parentRect = up->gameObject().GetComponent<engine::RectTransform>()) parent = parentRect->CanvasRect();
    const engine::Vector2 low{parent.x + rect->anchorMin.x * parent.width, parent.y + rect->anchorMin.y * parent.height};
    const engine::Vector2 high{parent.x + rect->anchorMax.x * parent.width,
                               parent.y + rect->anchorMax.y * parent.height};
    // With a 1920 by 1080 parent at the origin and both anchors at 0.5, low and high are (960,
    // 540), so position (1000, 862) becomes (40, 322). Stretched anchors leave a span between low
    // and high, and the pivot's share of it is taken off as well.
    rect->SetAnchoredPosition(engine::Vector2(position.x, position.y) - low - (high - low) * rect->pivot);
  } else {
    transform().SetPosition(position);
  }
  // Activated last, so the panel does not appear at its former place.
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void TooltipInstance::ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) {
  if (!entry || engine::input::cursorLocked()) return;
  MoveAndShow(entry, position);
}

void TooltipInstance::ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position,
                                  const std::string& type) {
  if (!entry) return;
  if (panelsManager) {
    panelsManager->DisableAllPanels();
    panelsManager->OpenPanelByName(type);
  }
  MoveAndShow(entry, position);
}

engine::Routine TooltipInstance::OnHover(engine::PointerEventData&, std::shared_ptr<ItemCollector> entry) {
  // The pointer is read afresh each frame, so the panel follows it.
  const engine::Ref<TooltipInstance> self = this;
  // Slot A's routine gets 1 and slot B's gets 2; when A's wakes it sees 2 and ends without hiding
  // the panel B now uses.
  const int mine = ++hoverSerial_;
  for (;;) {
    co_await engine::EndOfFrame{};
    // The panel may be gone after the wait, so self is tested before any member is read.
    if (!self || self->hoverSerial_ != mine) co_return;
    if (!self->hover || engine::input::cursorLocked()) {
      self->HideTooltip();
      co_return;
    }
    // The call is virtual: a subclass can fill in its texts here, or clear hover to end the loop
    // on the next pass.
    self->ShowTooltip(entry, BelowPointer(*self, engine::input::mousePosition(), kPointerGap));
  }
}

TooltipsManager* TooltipsManager::Of(engine::Runtime& runtime) {
  return runtime.FindObjectOfType<TooltipsManager>(true);
}

void TooltipsManager::Fill() {
  AllToolTips.clear();
  for (TooltipInstance* panel : runtime().FindObjectsOfType<TooltipInstance>(true)) AllToolTips.push_back(panel);
}

void TooltipsManager::Start() {
  // A list set beforehand is kept. FindPanel also fills an empty list, so a lookup does not depend
  // on this having run.
  if (AllToolTips.empty()) Fill();
}

}  // namespace borvek
