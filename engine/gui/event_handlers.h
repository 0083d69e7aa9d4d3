#pragma once
// Pointer, drag and drop events of the retained controls. A component takes part by deriving
// from the handler of each kind it answers; an event goes to the nearest object, from the one
// under the pointer upwards, that has a handler of its kind.
#include <functional>
#include <vector>

#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace engine {

struct PointerEventData {
  Vector2 position{0};       // pixels from the top left
  Vector2 pressPosition{0};
  Vector2 delta{0};
  int button = 0;
  bool dragging = false;
  Ref<GameObject> pointerCurrentRaycast;  // the topmost raycast target under the pointer
  Ref<GameObject> pointerEnter;           // the object the pointer is over
  Ref<GameObject> pointerPress;           // the object that took the press
  Ref<GameObject> pointerDrag;            // the object being dragged
  bool used = false;
  void Use() { used = true; }
};

class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
class DropHandler { public: virtual ~DropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
class SelectHandler { public: virtual ~SelectHandler() = default; virtual void OnSelect(PointerEventData&) = 0; };
class DeselectHandler { public: virtual ~DeselectHandler() = default; virtual void OnDeselect(PointerEventData&) = 0; };
class ScrollHandler { public: virtual ~ScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };

// A list of callbacks a control calls (a button's click, a slider's change).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may change the list
    for (const auto& listener : copy)
      if (listener) listener(args...);
  }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

// The nearest object from `object` upwards with a component of kind H; null when none.
template <class H>
GameObject* FindHandlerObject(GameObject* object) {
  for (GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (!c->destroyRequested() && c->enabled() && dynamic_cast<H*>(c.get())) return o;
  }
  return nullptr;
}

// Calls `call` on every enabled handler of kind H on the object; how many there were.
template <class H, class Fn>
int ExecuteHandlers(GameObject* object, Fn call) {
  if (!object) return 0;
  std::vector<std::weak_ptr<Object>> handlers;
  for (const auto& c : object->components())
    if (!c->destroyRequested() && c->enabled() && dynamic_cast<H*>(c.get())) handlers.push_back(c);
  int n = 0;
  for (auto& weak : handlers)
    if (auto alive = weak.lock()) {
      call(*dynamic_cast<H*>(alive.get()));
      ++n;
    }
  return n;
}

}  // namespace engine
