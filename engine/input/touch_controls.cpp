/*
 * Tracks which finger holds which on-screen control and turns that into named axes and buttons.
 * Sticks keep a value that GetAxis sums by axis name, while every change to a button goes through
 * Refresh, which updates the latch for its name. BeginFrame has to run before a frame's pointer
 * calls, since it clears the frame edges and pad movement they produce.
 */
#include "engine/input/touch_controls.h"

#include <algorithm>
#include <cmath>

namespace engine {

TouchControls::Id TouchControls::AddButton(TouchButtonSpec layout) {
  Id id = nextId_++;
  // Must come before the move below, which empties layout.name. An existing latch is left as it
  // is, so adding a second button with a held name does not disturb it.
  latches_.try_emplace(layout.name);
  buttons_[id].layout = std::move(layout);
  return id;
}

void TouchControls::RemoveButton(Id id) {
  auto it = buttons_.find(id);
  if (it == buttons_.end()) return;
  // Copied because erase destroys the layout. Refresh runs after the erase so the removed button
  // no longer counts, and the name goes up unless something else holds it.
  std::string name = it->second.layout.name;
  buttons_.erase(it);
  Refresh(name);
}

void TouchControls::SetButtonPressed(Id id, bool pressed) {
  auto it = buttons_.find(id);
  if (it == buttons_.end()) return;
  it->second.pressed = pressed;
  // Detaches the finger too, so its later moves and lift no longer affect this button.
  if (!pressed) it->second.pointer = -1;
  Refresh(it->second.layout.name);
}

TouchControls::Id TouchControls::AddStick(TouchStickSpec layout) {
  Id id = nextId_++;
  sticks_[id].layout = std::move(layout);
  return id;
}

void TouchControls::RemoveStick(Id id) { sticks_.erase(id); }

void TouchControls::SetStickValue(Id id, Vector2 value) {
  auto it = sticks_.find(id);
  if (it != sticks_.end()) it->second.value = value;
}

void TouchControls::SetButtonArea(Id id, const Rect& area) {
  auto it = buttons_.find(id);
  if (it != buttons_.end()) it->second.layout.area = area;
}

void TouchControls::SetStickArea(Id id, const Rect& area) {
  auto it = sticks_.find(id);
  if (it != sticks_.end()) it->second.layout.area = area;
}

// The name stays held until a call with false, independently of any on-screen button of that name.
void TouchControls::SetScriptedButton(std::string_view name, bool pressed) {
  std::string key(name);
  scripted_[key] = pressed;
  Refresh(key);
}

// Sticks sharing an axis add up without a clamp: two at 0.8 give 1.6. An unknown name gives 0.
float TouchControls::GetAxis(std::string_view name) const {
  float value = 0;
  for (const auto& [id, stick] : sticks_) {
    if (stick.layout.horizontalAxis == name) value += stick.value.x;
    if (stick.layout.verticalAxis == name) value += stick.value.y;
  }
  return value;
}

bool TouchControls::GetButton(std::string_view name) const {
  auto it = latches_.find(name);
  return it != latches_.end() && it->second.held();
}

bool TouchControls::GetButtonDown(std::string_view name, bool inPhysicsStep) const {
  auto it = latches_.find(name);
  return it != latches_.end() && it->second.down(inPhysicsStep);
}

bool TouchControls::GetButtonUp(std::string_view name, bool inPhysicsStep) const {
  auto it = latches_.find(name);
  return it != latches_.end() && it->second.up(inPhysicsStep);
}

bool TouchControls::PointerDown(int pointerId, Vector2 position) {
  // The last added control lies on top.
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    Button& button = it->second;
    // A control already held is skipped, so a second finger can reach one beneath it. Pointer ids
    // must be 0 or more, because a negative value marks a free control.
    if (button.pointer < 0 && button.layout.area.Contains(position)) {
      button.pointer = pointerId;
      button.pressed = true;
      Refresh(button.layout.name);
      return true;
    }
  }
  for (auto it = sticks_.rbegin(); it != sticks_.rend(); ++it) {
    Stick& stick = it->second;
    if (stick.pointerId < 0 && stick.layout.area.Contains(position)) {
      stick.pointerId = pointerId;
      stick.origin = stick.pointer = position;
      stick.value = Vector2(0);
      return true;
    }
  }
  return false;
}

bool TouchControls::PointerMove(int pointerId, Vector2 position, Vector2 delta) {
  bool taken = false;
  for (auto& [id, stick] : sticks_) {
    if (stick.pointerId != pointerId) continue;
    taken = true;
    stick.pointer = position;
    if (stick.layout.kind == TouchStickKind::Pad) {
      // Added rather than assigned, so several moves in one frame accumulate. A delta of (10, -4)
      // at sensitivity 0.1 adds (1, 0.4), with y flipped to point up.
      stick.value += Vector2(delta.x, -delta.y) * stick.layout.sensitivity;
    } else {
      // With radius 60, a finger 30 right and 90 above the origin gives (0.5, 1.5), of length
      // 1.58, which is scaled back to about (0.32, 0.95). The minimum radius of 1 prevents
      // division by zero.
      Vector2 offset = (position - stick.origin) / std::max(stick.layout.radius, 1.f);
      offset.y = -offset.y;  // up is positive
      float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
      stick.value = length > 1 ? offset / length : offset;
    }
  }
  // A button keeps its finger even when it slides outside the area, so the move still counts as
  // taken.
  for (auto& [id, button] : buttons_)
    if (button.pointer == pointerId) taken = true;
  return taken;
}

bool TouchControls::PointerUp(int pointerId) {
  bool taken = false;
  for (auto& [id, stick] : sticks_) {
    if (stick.pointerId != pointerId) continue;
    taken = true;
    stick.pointerId = -1;
    stick.value = Vector2(0);
  }
  for (auto& [id, button] : buttons_) {
    if (button.pointer != pointerId) continue;
    taken = true;
    button.pointer = -1;
    button.pressed = false;
    Refresh(button.layout.name);
  }
  return taken;
}

void TouchControls::BeginFrame() {
  for (auto& [name, latch] : latches_) latch.BeginFrame();
  // A resting finger sends no moves, so a held pad must be zeroed to read as still. Sticks keep
  // their offset, and a pad without a finger keeps a value set by SetStickValue.
  for (auto& [id, stick] : sticks_)
    if (stick.layout.kind == TouchStickKind::Pad && stick.pointerId >= 0) stick.value = Vector2(0);
}

void TouchControls::BeginPhysicsStep() {
  for (auto& [name, latch] : latches_) latch.BeginPhysicsStep();
}

// Recomputes the name from all its sources, so edges arise only when the combined state changes:
// with two pressed "Shoot" buttons, releasing one gives no up edge.
void TouchControls::Refresh(const std::string& name) {
  bool held = false;
  for (const auto& [id, button] : buttons_)
    if (button.pressed && button.layout.name == name) held = true;
  if (auto it = scripted_.find(name); it != scripted_.end() && it->second) held = true;
  latches_[name].Set(held);
}

}  // namespace engine
