#pragma once
// Pointer events of the retained controls: the topmost raycast target under the pointer gets
// enter and exit, down, up and click, select and deselect, begin drag, drag and end drag
// (after the pointer moved dragThreshold pixels), and drop on every drop handler of the
// object under the pointer when a drag ends. Each kind goes to the nearest object upwards
// that handles it. Controls draw and hit-test in sibling order, the last sibling on top;
// canvases by sorting order.
#include <vector>

#include "engine/gui/draw_item.h"
#include "engine/gui/event_handlers.h"
#include "engine/input/input_event.h"
#include "engine/input/rect.h"
#include "engine/runtime/ref.h"

namespace engine {

class Runtime;
class Graphic;

class EventSystem {
 public:
  explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

  float dragThreshold = 10;

  // One frame's pointer and key events, then a hover check at the pointer.
  void Process(const std::vector<InputEvent>& events, Vector2 pointer);
  // The topmost raycast target at a screen point, or null.
  GameObject* RaycastTop(Vector2 screenPoint) const;
  // Every control that draws, in drawing order.
  void Draw(DrawList& out) const;

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);
  GameObject* hovered() const { return hovered_.get(); }
  bool dragging() const { return data_.dragging; }

 private:
  struct Entry {
    GameObject* object;
    Graphic* graphic;
    Rect rect;
    Rect clip;
  };
  std::vector<Entry> Collect() const;
  void Walk(GameObject& object, Rect clip, std::vector<Entry>& out) const;
  void Hover(Vector2 position);
  void Down(Vector2 position, int button);
  void Up(Vector2 position, int button);
  void Move(Vector2 position, Vector2 delta);

  Runtime& runtime_;
  PointerEventData data_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressTarget_;
  Ref<GameObject> clickTarget_;
  Ref<GameObject> dragTarget_;
  Ref<GameObject> selected_;
  bool pressing_ = false;
};

}  // namespace engine
