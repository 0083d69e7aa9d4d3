/*
 * Converts a frame's input events into handler calls on interface objects, and produces the list
 * of items to draw. Collect flattens the canvases into a back-to-front list; Draw emits it in that
 * order and RaycastTop searches it from the end, so drawing and hit-testing agree. Hover refreshes
 * the object under the pointer, and Down, Move and Up run it first. Down fixes the press, click
 * and drag targets, Move and Up use them, and Up clears them. The shared event state in data_
 * lives across these calls.
 */
#include "engine/gui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/runtime.h"

namespace engine {

// ---- what is on screen ----

void EventSystem::Walk(GameObject& object, Rect clip, std::vector<Entry>& out) const {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  // An object without a RectTransform adds no entry, but its children are still walked.
  if (auto* rect = object.GetComponent<RectTransform>()) {
    Rect screen = rect->ScreenRect();
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->enabled()) out.push_back({&object, graphic, screen, Intersect(screen, clip)});
    // Narrowed after the object's own graphics are listed, so a mask cuts its descendants but not
    // itself. clip is a by-value copy, so siblings keep the wider one.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) clip = Intersect(clip, screen);
  }
  // Children may be re-ordered by a handler while we walk; take a copy.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) Walk(child->gameObject(), clip, out);
}

std::vector<EventSystem::Entry> EventSystem::Collect() const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : runtime_.FindObjectsOfType<Canvas>()) {
    if (!canvas->enabled()) continue;
    // A canvas inside another draws as part of it.
    Transform* parent = canvas->transform().parent();
    // The walk from the outer canvas reaches it already; listing it here too would add its
    // graphics twice.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    canvases.push_back(canvas);
  }
  // A stable sort keeps canvases with equal sortingOrder in the order they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Entry> entries;
  for (Canvas* canvas : canvases) Walk(canvas->gameObject(), canvas->ScreenRectangle(), entries);
  return entries;
}

GameObject* EventSystem::RaycastTop(Vector2 point) const {
  std::vector<Entry> entries = Collect();
  // Testing clip rather than rect means that parts cut away by a mask take no hits. Graphics with
  // raycastTarget off let the point through to what lies below.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->graphic->raycastTarget && it->clip.Contains(point)) return it->object;
  return nullptr;
}

void EventSystem::Draw(DrawList& out) const {
  for (const Entry& entry : Collect()) {
    DrawItem item;
    item.rect = entry.rect;
    item.clip = entry.clip;
    item.name = entry.object->name();
    item.tint = entry.graphic->color;
    if (auto* text = dynamic_cast<Text*>(entry.graphic)) {
      item.kind = DrawKind::Text;
      item.text = text->text;
      item.fontSize = text->fontSize;
      item.style.fontSize = text->fontSize;
      item.style.alignment = text->alignment;
      item.style.fontStyle = text->fontStyle;
      item.style.richText = text->supportRichText;
      item.style.wordWrap = true;
      item.style.textColor = text->color;
      // Text carries its colour in style.textColor, so the tint copied above is reset to white.
      item.tint = Color{1, 1, 1, 1};
    } else if (auto* image = dynamic_cast<InterfaceImage*>(entry.graphic); image && image->sprite) {
      item.kind = DrawKind::Texture;
      item.texture = image->sprite;
    } else {
      item.kind = DrawKind::Rectangle;
    }
    out.push_back(std::move(item));
  }
}

// ---- events ----

void EventSystem::SetSelected(GameObject* object) {
  if (object == selected_.get()) return;
  // Handlers get a copy, so what they write to the event does not reach data_. selected_ changes
  // only after OnDeselect, so selected() still returns the old object during that call.
  PointerEventData data = data_;
  if (GameObject* old = selected_.get())
    ExecuteHandlers<DeselectHandler>(old, [&](DeselectHandler& h) { h.OnDeselect(data); });
  selected_ = object;
  if (object) ExecuteHandlers<SelectHandler>(object, [&](SelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::Hover(Vector2 position) {
  data_.position = position;
  GameObject* hit = RaycastTop(position);
  data_.pointerCurrentRaycast = hit;
  GameObject* old = hovered_.get();
  if (hit == old) return;
  // Handler owners are compared, not the hit objects: moving between two children of one parent
  // that handles enter and exit raises neither event on it.
  GameObject* oldExit = FindHandlerObject<PointerExitHandler>(old);
  GameObject* newExit = FindHandlerObject<PointerExitHandler>(hit);
  GameObject* oldEnter = FindHandlerObject<PointerEnterHandler>(old);
  GameObject* newEnter = FindHandlerObject<PointerEnterHandler>(hit);
  hovered_ = hit;
  data_.pointerEnter = hit;
  if (oldExit && oldExit != newExit)
    ExecuteHandlers<PointerExitHandler>(oldExit, [&](PointerExitHandler& h) { h.OnPointerExit(data_); });
  if (newEnter && newEnter != oldEnter)
    ExecuteHandlers<PointerEnterHandler>(newEnter, [&](PointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Down(Vector2 position, int button) {
  Hover(position);
  GameObject* hit = hovered_.get();
  data_.button = button;
  data_.pressPosition = position;
  data_.delta = Vector2(0);
  data_.dragging = false;
  data_.used = false;
  data_.pointerDrag = nullptr;
  GameObject* press = FindHandlerObject<PointerDownHandler>(hit);
  pressTarget_ = press;
  // Press, click and drag owners are looked up separately because they can differ: over a Toggle
  // inside a ScrollRect, the click belongs to the Toggle and the drag to the ScrollRect.
  clickTarget_ = FindHandlerObject<PointerClickHandler>(hit);
  GameObject* drag = FindHandlerObject<DragHandler>(hit);
  if (!drag) drag = FindHandlerObject<BeginDragHandler>(hit);
  dragTarget_ = drag;
  data_.pointerPress = press ? press : clickTarget_.get();
  pressing_ = true;
  // Null when nothing selectable was hit, which clears the selection and so ends the edit of an
  // InputField. This runs before OnPointerDown.
  SetSelected(FindHandlerObject<SelectHandler>(hit));
  if (press) ExecuteHandlers<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vector2 position, Vector2 delta) {
  Hover(position);
  if (!pressing_) return;
  data_.delta = delta;
  GameObject* drag = dragTarget_.get();
  if (!drag) return;
  if (!data_.dragging) {
    Vector2 moved = position - data_.pressPosition;
    // With the default threshold of 10, a press at (100, 100) moved to (106, 107) has gone about
    // 9.2 pixels and waits; (106, 108) is exactly 10 and starts the drag. That same move then also
    // sends OnDrag.
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < dragThreshold) return;
    data_.dragging = true;
    data_.pointerDrag = drag;
    ExecuteHandlers<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  if (GameObject* still = dragTarget_.get())
    ExecuteHandlers<DragHandler>(still, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Vector2 position, int button) {
  if (!pressing_) return;
  Hover(position);
  data_.button = button;
  pressing_ = false;
  // Goes to the object that took the press, even when the pointer has since left it.
  if (GameObject* press = pressTarget_.get())
    ExecuteHandlers<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* hit = hovered_.get();
  if (!data_.dragging) {
    GameObject* click = clickTarget_.get();
    // A click needs the release to resolve to the same click owner as the press. Without a drag
    // target dragging stays false, so moving far and coming back still clicks.
    if (click && FindHandlerObject<PointerClickHandler>(hit) == click)
      ExecuteHandlers<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
  } else {
    if (GameObject* drop = FindHandlerObject<DropHandler>(hit))
      ExecuteHandlers<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(data_); });
    if (GameObject* drag = dragTarget_.get())
      ExecuteHandlers<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
  }
  // Reset after the handlers have run, so OnDrop and OnEndDrag can still read dragging and
  // pointerDrag.
  data_.dragging = false;
  data_.pointerDrag = nullptr;
  data_.pointerPress = nullptr;
  pressTarget_ = clickTarget_ = dragTarget_ = nullptr;
}

void EventSystem::Process(const std::vector<InputEvent>& events, Vector2 pointer) {
  // Looked up anew for each text or key event, since an earlier press in the same batch may have
  // changed the selection.
  auto selectedField = [&]() -> InputField* {
    GameObject* object = selected_.get();
    return object ? object->GetComponent<InputField>() : nullptr;
  };
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::MouseMove: Move(e.position, e.delta); break;
      case InputEventType::MouseDown:
        if (e.button == 0) Down(e.position, e.button);
        break;
      case InputEventType::MouseUp:
        if (e.button == 0) Up(e.position, e.button);
        break;
      case InputEventType::Scroll:
        if (GameObject* target = FindHandlerObject<ScrollHandler>(hovered_.get())) {
          // The copy keeps the wheel amount out of data_.delta, which holds pointer movement.
          PointerEventData data = data_;
          data.delta = e.delta;
          ExecuteHandlers<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data); });
        }
        break;
      case InputEventType::Text:
        if (InputField* field = selectedField()) field->Type(e.text, 0);
        break;
      case InputEventType::KeyDown:
        if (InputField* field = selectedField()) {
          if (e.key == Key::Backspace) field->Type({}, 1);
          if (e.key == Key::Return || e.key == Key::KeypadEnter) field->Submit();
        }
        break;
      default: break;
    }
  }
  Hover(pointer);  // controls may have moved under a resting pointer
}

}  // namespace engine
