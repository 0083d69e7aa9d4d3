#pragma once
// Dragging list slots and quick-bar slots: one shared icon on the head-up display follows the
// pointer while a slot is dragged and hides when the drag ends, the mouse locks or the slot
// it came from is gone.
#include "engine/gui/event_handlers.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

class GUIItemCollector;

// The shared drag icon.
class DragIconHanddle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Owner;
  int Type = 0;  // 0 a list slot, 1 a quick-bar slot

  void LateUpdate() override;
};

// The drag icon of this world's display; null when it has none.
DragIconHanddle* FindDragIcon(engine::Runtime& runtime);

// What list and quick-bar slots share: showing, placing and hiding the icon.
class DragSlot : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
 public:
  bool dragOnSurfaces = true;
  engine::Ref<engine::GameObject> m_DraggingIcon;
  engine::Ref<engine::RectTransform> m_DraggingPlane;

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  virtual int IconType() const = 0;
  // The image whose colour and picture the icon takes.
  virtual engine::InterfaceImage* Look() const = 0;
  virtual void BeforePlacing() {}
  void SetDraggedPosition(const engine::PointerEventData& data);
};

class DragItem : public DragSlot {
 public:
  engine::Ref<GUIItemCollector> GUIItem;

  void Start() override;

 protected:
  int IconType() const override { return 0; }
  engine::InterfaceImage* Look() const override;
  void BeforePlacing() override;
};

class DragShortcut : public DragSlot {
 protected:
  int IconType() const override { return 1; }
  engine::InterfaceImage* Look() const override;
};

}  // namespace borvek
