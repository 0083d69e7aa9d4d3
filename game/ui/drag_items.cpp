/*
 * Moves one shared icon with the pointer while a slot is dragged. OnBeginDrag finds the icon,
 * makes the slot its owner and copies the slot's size, colour and picture; OnDrag moves it and
 * OnEndDrag hides it. The two slot kinds differ in the type they report, in where their picture
 * comes from and in what happens before placing.
 */
#include "game/ui/drag_items.h"

#include "engine/gui/graphic.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/control/mouse_lock.h"
#include "game/shared/borvek.h"
#include "game/ui/character_hud_canvas.h"
#include "game/ui/gui_item_collector.h"

namespace borvek {

DragIconHanddle* FindDragIcon(engine::Runtime& runtime) {
  // The display's own image wins; the search of the whole world is for a display that has none
  // assigned.
  if (CharacterHUDCanvas* hud = Borvek::Get().Hud.get())
    if (engine::InterfaceImage* icon = hud->ImageDrag.get()) return icon->GetComponent<DragIconHanddle>();
  return runtime.FindObjectOfType<DragIconHanddle>(true);
}

void DragIconHanddle::LateUpdate() {
  // Hides the icon without waiting for OnEndDrag, for instance when its slot is destroyed or
  // switched off in mid drag.
  if (MouseLock::MouseLocked() || !Owner || !Owner->activeInHierarchy()) gameObject().SetActive(false);
}

void DragSlot::OnBeginDrag(engine::PointerEventData& data) {
  // The lookup of the dragging plane further down uses the parent canvas unchecked and relies on
  // this test.
  if (!gameObject().GetComponentInParent<engine::Canvas>()) return;
  DragIconHanddle* icon = FindDragIcon(runtime());
  if (!icon) return;
  m_DraggingIcon = &icon->gameObject();
  icon->gameObject().SetActive(true);
  icon->Owner = &gameObject();
  icon->Type = IconType();
  icon->transform().SetAsLastSibling();
  if (auto* image = icon->GetComponent<engine::InterfaceImage>()) {
    image->raycastTarget = false;  // the drop goes to what lies under it
    if (const engine::InterfaceImage* look = Look()) {
      image->color = look->color;
      image->sprite = look->sprite;
    }
  }
  auto* own = GetComponent<engine::RectTransform>();
  if (auto* iconRect = icon->GetComponent<engine::RectTransform>(); iconRect && own)
    iconRect->SetSizeWithCurrentAnchors(own->size());
  m_DraggingPlane = dragOnSurfaces ? own : gameObject().GetComponentInParent<engine::Canvas>()->GetComponent<engine::RectTransform>();
  SetDraggedPosition(data);
}

void DragSlot::OnDrag(engine::PointerEventData& data) {
  if (m_DraggingIcon) SetDraggedPosition(data);
}

void DragSlot::OnEndDrag(engine::PointerEventData&) {
  if (m_DraggingIcon) m_DraggingIcon->SetActive(false);
}

void DragSlot::SetDraggedPosition(const engine::PointerEventData& data) {
  BeforePlacing();
  engine::GameObject* icon = m_DraggingIcon.get();
  auto* rect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  if (dragOnSurfaces && data.pointerEnter)
    if (auto* surface = data.pointerEnter->GetComponent<engine::RectTransform>()) m_DraggingPlane = surface;
  // A flat screen: the icon's centre goes where the pointer is.
  const engine::Vector2 screen = engine::InterfaceScreenSize(*rect);
  // The pointer's y runs the other way from the canvas: on a screen 720 high, y = 700 becomes 20.
  const engine::Vector2 wanted{data.position.x, screen.y - data.position.y};
  const engine::Rect now = rect->CanvasRect();
  const engine::Vector2 centre{now.x + now.width / 2, now.y + now.height / 2};
  // Moving by the difference works for any anchor or pivot: from centre (100, 100) to (130, 20)
  // the position shifts by (30, -80).
  rect->SetAnchoredPosition(rect->anchoredPosition() + (wanted - centre));
}

void DragItem::Start() {
  if (!GUIItem) GUIItem = GetComponent<GUIItemCollector>();
}

engine::InterfaceImage* DragItem::Look() const { return GetComponent<engine::InterfaceImage>(); }

// Sent at the start of a drag and again at each move, before the icon is placed.
void DragItem::BeforePlacing() { gameObject().SendMessage("Draging"); }

engine::InterfaceImage* DragShortcut::Look() const {
  // Looks at direct children alone. Without an "Icon" child the shared icon keeps the look it had
  // before.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "Icon") return child->gameObject().GetComponent<engine::InterfaceImage>();
  return nullptr;
}

}  // namespace borvek
