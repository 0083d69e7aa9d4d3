/*
 * Works out control rectangles on demand and caches nothing, so a change to an anchor, the screen
 * size or a parent shows on the next call. CanvasRect() and ParentCanvasRect() call each other up
 * the hierarchy until a Canvas, or an object whose parent has no RectTransform, takes the whole
 * screen as its base. ScreenRect() then flips the result for top-left pixels, and the point
 * conversion does the reverse flip.
 */
#include "engine/gui/rect_transform.h"

#include "engine/render/screen.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace engine {

Vector2 InterfaceScreenSize(const Component& component) {
  Screen& screen = Screen::Of(component.runtime());
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3& p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  // z is read first and written back, so moving a control in the plane keeps its depth.
  Vector3 p = transform().localPosition();
  transform().SetLocalPosition({position.x, position.y, p.z});
}

// Only the direct parent is asked: if it has no RectTransform, the screen is used even when a
// grandparent has one.
Rect RectTransform::ParentCanvasRect() const {
  if (Transform* parent = transform().parent())
    if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>())
      if (!gameObject().GetComponent<Canvas>()) return parentRect->CanvasRect();
  Vector2 screen = InterfaceScreenSize(*this);
  return {0, 0, screen.x, screen.y};
}

// Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give 780; with equal anchors the
// parent's size drops out and sizeDelta is the size.
Vector2 RectTransform::size() const {
  Rect parent = ParentCanvasRect();
  return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
}

// Solves size() for sizeDelta: wanting 780 across a parent 800 wide with anchors 0 to 1 stores
// -20. Anchors stay as they are, so a stretched control still follows later changes of its parent.
void RectTransform::SetSizeWithCurrentAnchors(const Vector2& wanted) {
  Rect parent = ParentCanvasRect();
  sizeDelta = {wanted.x - (anchorMax.x - anchorMin.x) * parent.width,
               wanted.y - (anchorMax.y - anchorMin.y) * parent.height};
}

Rect RectTransform::CanvasRect() const {
  // A canvas covers the screen.
  if (gameObject().GetComponent<Canvas>()) {
    Vector2 screen = InterfaceScreenSize(*this);
    return {0, 0, screen.x, screen.y};
  }
  Rect parent = ParentCanvasRect();
  Vector2 anchorLow{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 anchorHigh{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vector2 own{anchorHigh.x - anchorLow.x + sizeDelta.x, anchorHigh.y - anchorLow.y + sizeDelta.y};
  // Parents' scale shrinks or grows the offsets and size of their children.
  Vector2 parentScale{1, 1};
  // The walk stops at the canvas before multiplying, so the canvas's own scale has no effect on
  // its children.
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) break;
    parentScale *= Vector2(t->localScale().x, t->localScale().y);
  }
  Vector2 scale = parentScale * Vector2(transform().localScale().x, transform().localScale().y);
  // The pivot also picks the reference point between the anchors. The offset takes the parents'
  // scale but not the object's own, so scaling a control does not shift its pivot.
  Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition() * parentScale;
  Vector2 scaled = own * scale;
  // Scaling happens around the pivot: with equal anchors, width 100, scale 2 and pivot 0.5, the
  // result is 200 wide and starts 100 left of the pivot point.
  return {pivotPoint.x - pivot.x * scaled.x, pivotPoint.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

Rect RectTransform::ScreenRect() const {
  Rect r = CanvasRect();
  Vector2 screen = InterfaceScreenSize(*this);
  // The top edge in canvas space becomes y: on a screen 720 high, y 100 with height 50 gives 570.
  return {r.x, screen.y - (r.y + r.height), r.width, r.height};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                       Vector2& local) {
  // On failure `local` is left untouched, so callers must check the result before reading it.
  Rect r = rect.CanvasRect();
  if (r.width <= 0 || r.height <= 0) return false;
  Vector2 screen = InterfaceScreenSize(rect);
  Vector2 canvasPoint{screenPoint.x, screen.y - screenPoint.y};
  Vector2 pivotPoint{r.x + rect.pivot.x * r.width, r.y + rect.pivot.y * r.height};
  Vector3 scale = rect.transform().localScale();
  local = canvasPoint - pivotPoint;
  if (scale.x != 0) local.x /= scale.x;
  if (scale.y != 0) local.y /= scale.y;
  return true;
}

Rect Canvas::ScreenRectangle() const {
  Vector2 screen = InterfaceScreenSize(*this);
  return {0, 0, screen.x, screen.y};
}

// Inactive objects, including those under an inactive parent, count as absent, as do objects
// without a RectTransform.
std::optional<Rect> ScreenRectOfControl(const Runtime& runtime, std::string_view path) {
  GameObject* object = runtime.Find(path);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect();
}

}  // namespace engine
