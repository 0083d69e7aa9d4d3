#pragma once
// Layout of retained controls: a rectangle anchored in its parent's rectangle (or the screen).
// Canvas space has y upwards from the bottom left, so rows laid downward take negative y;
// ScreenRect() turns it into screen pixels from the top left for drawing and hit tests.
// The anchored position is the object's local position, so moves and tweens of the transform
// move the control.
#include <optional>
#include <string_view>

#include "engine/input/rect.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);
  // The size after anchors stretch it (without scale).
  Vector2 size() const;
  void SetSizeWithCurrentAnchors(const Vector2& size);
  // In canvas space (y up), scale of this object and its parents applied.
  Rect CanvasRect() const;
  // In screen pixels, origin top left.
  Rect ScreenRect() const;
  // The local rectangle around the pivot (x, y from the pivot; y up), as the game reads it.
  Rect rect() const;

  // A screen point (top left origin) relative to the pivot of `rect`, y up. False when the
  // rectangle has no size.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);

 private:
  Rect ParentCanvasRect() const;
};

// The root of a set of retained controls, drawn over the screen. Higher sorting orders draw
// on top and take the pointer first.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // The rectangle of the whole screen in canvas space.
  Rect ScreenRectangle() const;
};

// The screen rectangle (pixels, origin top left) of the active control at `path` (an object
// name or "Parent/Child" path); nothing when there is no such active control.
std::optional<Rect> ScreenRectOfControl(const Runtime& runtime, std::string_view path);

// Screen size used by retained layout: the runtime's screen.
Vector2 InterfaceScreenSize(const Component& component);

}  // namespace engine
