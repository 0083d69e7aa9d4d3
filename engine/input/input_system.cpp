/*
 * Collects input changes in a queue and turns them into per-frame state. Window events, direct
 * calls and script steps append to the queue; once per frame OnInput clears the last frame's edges
 * and sums, runs due script steps, applies the queue in order and then moves the axes. Applying a
 * change updates the key latches, from which the button latches and key axes follow, unless cursor
 * capture or a touch control takes it first. Readers see the applied state, so a queued change
 * shows only after the next OnInput.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/sdl_input.h"
#include "engine/render/native_window.h"
#include "engine/runtime/runtime.h"

namespace engine {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
  // A failed load is tolerated: keys and pointer still work, while named axes and buttons read as
  // zero or released and are reported.
  LoadBindings(runtime.application().contentFolder() + "/input/bindings.json");
}

InputSystem::~InputSystem() = default;

// The window goes with the renderer at quit; no events come after it.
void InputSystem::OnQuit() {
  // Clearing the pointer also keeps a later ConnectWindow from removing its listener from a window
  // that is gone.
  window_ = nullptr;
  device_.reset();
}

void InputSystem::ConnectWindow(NativeWindow& window) {
  // Connecting the same window twice would add a second listener, and its events would be queued
  // twice.
  if (window_ == &window) return;
  if (window_) window_->RemoveEventListener(windowListener_);
  window_ = &window;
  windowListener_ = window.AddEventListener([this](const void* event) { HandleNativeEvent(event); });
  SetDevice(MakeSdlInputDevice());
}

InputSystem& InputSystem::Install(Runtime& runtime) {
  if (InputSystem* existing = runtime.GetSystem<InputSystem>()) return *existing;
  return runtime.AddSystem<InputSystem>(runtime);
}

// ---- bindings ----

void InputSystem::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // Latches are matched to buttons by index, so the two lists must be replaced together.
  buttonLatches_.assign(bindings_.buttons.size(), Latch());
  axes_.clear();
  // Entries are made up front so that an axis read before the first frame gives 0 and is not
  // reported as unknown.
  for (const auto& axis : bindings_.axes) axes_.try_emplace(axis.name);
}

bool InputSystem::LoadBindings(const std::string& path) {
  auto loaded = LoadInputBindings(path, runtime_.log());
  // On failure the bindings already in place stay as they are.
  if (!loaded) return false;
  SetBindings(std::move(*loaded));
  return true;
}

// ---- frame ----

bool InputSystem::inStep() const { return runtime_.time().inFixedStep(); }

void InputSystem::OnInput() {
  // Old edges must go before new changes are applied; the other way round, this frame's presses
  // would be wiped before anyone read them.
  for (Latch& latch : keys_) latch.BeginFrame();
  for (Latch& latch : buttonLatches_) latch.BeginFrame();
  touch_.BeginFrame();
  frameEvents_.clear();
  frameText_.clear();
  frameMouseDelta_ = Vector2(0);
  frameWheel_ = 0;

  // Runs before the queue is taken, so that keys and clicks from a script count in this same
  // frame.
  RunScript();
  std::vector<Pending> changes;
  // Anything queued while the changes are applied lands in the emptied queue_ and waits for the
  // next frame, leaving this loop's vector untouched.
  changes.swap(queue_);
  for (const Pending& change : changes) Apply(change);
  // Comes last because it needs the final held keys and the summed mouse movement. Unscaled time
  // keeps key axes moving when game time is slowed or stopped.
  UpdateAxes(runtime_.time().unscaledDeltaTime());
}

void InputSystem::OnBeforePhysicsStep(float) {
  for (Latch& latch : keys_) latch.BeginPhysicsStep();
  for (Latch& latch : buttonLatches_) latch.BeginPhysicsStep();
  touch_.BeginPhysicsStep();
}

void InputSystem::Apply(const Pending& change) {
  InputEvent event;
  event.type = change.type;
  event.key = change.key;
  event.button = change.button;
  // Key, text and wheel events take the pointer as applied so far; the button and move cases below
  // replace it with their own position.
  event.position = pointer_;
  event.delta = change.delta;
  switch (change.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      bool down = change.type == InputEventType::KeyDown;
      if (down && change.key == Key::Escape) FreeCursor(true);
      // Key repeat reaches the interface (held backspace) but is no new press.
      SetKeyHeld(change.key, down);
      break;
    }
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
      bool down = change.type == InputEventType::MouseDown;
      // The click that captures a freed cursor again is not also a shot.
      if (down && cursorFreed_) {
        FreeCursor(false);
        // Remembers the button so that its release is dropped as well; otherwise the game would
        // see a release without a press.
        swallowedButton_ = change.button;
        return;
      }
      if (!down && change.button == swallowedButton_) {
        swallowedButton_ = -1;
        return;
      }
      // A button event may bring a new position without a move before it. From (10, 10), a click
      // at (100, 200) gives the touch controls a move of (90, 190), but nothing is added to
      // frameMouseDelta_, so the view does not turn.
      Vector2 moved = change.position - pointer_;
      pointer_ = change.position;
      event.position = pointer_;
      if (moved != Vector2(0)) touch_.PointerMove(0, pointer_, moved);
      // A press on an on-screen control belongs to that control, not to the game or interface.
      if (down && touchPointerButton_ < 0 && touch_.PointerDown(0, pointer_)) {
        // While one button drives a control, presses of the others skip the touch test and reach
        // the game as usual.
        touchPointerButton_ = change.button;
        return;
      }
      if (!down && change.button == touchPointerButton_) {
        touch_.PointerUp(0);
        touchPointerButton_ = -1;
        return;
      }
      SetKeyHeld(MouseButtonKey(change.button), down);
      break;
    }
    case InputEventType::MouseMove:
      pointer_ = change.position;
      event.position = pointer_;
      if (!cursorFreed_) frameMouseDelta_ += change.delta;
      // The drag goes on wherever the pointer moves, until the button that began it is released.
      if (touchPointerButton_ >= 0) touch_.PointerMove(0, pointer_, change.delta);
      break;
    case InputEventType::Scroll:
      frameWheel_ += change.delta.y;
      break;
    case InputEventType::Text:
      frameText_ += change.text;
      event.text = change.text;
      break;
  }
  // Changes that returned early above never get here, so the interface does not see them either.
  frameEvents_.push_back(std::move(event));
}

void InputSystem::SetKeyHeld(Key key, bool held) {
  if (key == Key::None || key == Key::Count) return;
  // The key's own latch is set first because the button test below reads it. With two keys bound
  // to one button and both held, letting one go leaves any true, so the button stays held until
  // the second is released.
  keys_[static_cast<int>(key)].Set(held);
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i) {
    const auto& keys = bindings_.buttons[i].keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    bool any = std::any_of(keys.begin(), keys.end(), [&](Key k) { return keys_[static_cast<int>(k)].held(); });
    buttonLatches_[i].Set(any);
  }
}

float InputSystem::KeyDirection(const AxisBinding& axis) const {
  auto anyHeld = [&](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return keys_[static_cast<int>(k)].held(); });
  };
  // Opposite directions cancel: 1 - 1 = 0, the same as no key at all.
  return (anyHeld(axis.positive) ? 1.f : 0.f) - (anyHeld(axis.negative) ? 1.f : 0.f);
}

void InputSystem::UpdateAxes(float dt) {
  for (const auto& axis : bindings_.axes) {
    AxisState& state = axes_[axis.name];
    float sign = axis.invert ? -1.f : 1.f;
    switch (axis.source) {
      case AxisSource::MouseX:
        // Movement is already an amount per frame, so it is not multiplied by dt, and the axis
        // falls back to 0 in a frame without movement.
        state.raw = state.value = sign * frameMouseDelta_.x * axis.sensitivity;
        break;
      case AxisSource::MouseY:  // the pointer's y runs downwards; the axis is up
        // With sensitivity 0.1, moving the mouse up 5 pixels gives y = -5 and an axis value of
        // 0.5.
        state.raw = state.value = -sign * frameMouseDelta_.y * axis.sensitivity;
        break;
      case AxisSource::MouseWheel:
        state.raw = state.value = sign * frameWheel_ * axis.sensitivity;
        break;
      case AxisSource::Keys: {
        float target = sign * KeyDirection(axis);
        state.raw = target;
        // With value 0.8 and target -1 the product is -0.8, so the value restarts from 0 instead
        // of first running back through 0.8.
        if (axis.snap && target != 0 && state.value * target < 0) state.value = 0;
        // Gravity applies whenever there is no net direction, which includes both directions held
        // together.
        float rate = target != 0 ? axis.sensitivity : axis.gravity;
        // With a rate of 3 and dt 0.1 the value moves 0.3 towards the target in this frame.
        state.value = rate <= 0 ? target : math::MoveTowards(state.value, target, rate * dt);
        break;
      }
    }
  }
}

// ---- reading ----

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
  // The kind is part of the key, so an axis and a button of the same name are reported separately.
  // Each is logged once, since games tend to ask every frame.
  std::string key = std::string(kind) + ":" + std::string(name);
  if (reported_.insert(key).second)
    runtime_.log().Error("Input " + std::string(kind) + " \"" + std::string(name) + "\" is not set up");
}

float InputSystem::GetAxis(std::string_view name) const {
  // An override wins over the binding and also works for a name that has none, without a report.
  // GetAxisRaw does the same, so both give the same number while it is set.
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    ReportUnknown("axis", name);
    return 0;
  }
  return it->second.value;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    ReportUnknown("axis", name);
    return 0;
  }
  return it->second.raw;
}

bool InputSystem::GetButton(std::string_view name) const {
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i)
    if (bindings_.buttons[i].name == name) return buttonLatches_[i].held();
  ReportUnknown("button", name);
  return false;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i)
    if (bindings_.buttons[i].name == name) return buttonLatches_[i].down(inStep());
  ReportUnknown("button", name);
  return false;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  for (std::size_t i = 0; i < bindings_.buttons.size(); ++i)
    if (bindings_.buttons[i].name == name) return buttonLatches_[i].up(inStep());
  ReportUnknown("button", name);
  return false;
}

bool InputSystem::GetKey(Key key) const {
  // The range check must come before the index, because None and Count are not keys that can be
  // read.
  return key > Key::None && key < Key::Count && keys_[static_cast<int>(key)].held();
}
bool InputSystem::GetKeyDown(Key key) const {
  return key > Key::None && key < Key::Count && keys_[static_cast<int>(key)].down(inStep());
}
bool InputSystem::GetKeyUp(Key key) const {
  return key > Key::None && key < Key::Count && keys_[static_cast<int>(key)].up(inStep());
}

bool InputSystem::anyKey() const {
  return std::any_of(std::begin(keys_), std::end(keys_), [](const Latch& l) { return l.held(); });
}
bool InputSystem::anyKeyDown() const {
  bool step = inStep();
  return std::any_of(std::begin(keys_), std::end(keys_), [&](const Latch& l) { return l.down(step); });
}

// ---- cursor ----

void InputSystem::SetCursorLocked(bool locked) {
  // Asking again for what holds already keeps a cursor that Escape let go free.
  if (locked == cursorLocked_) return;
  cursorLocked_ = locked;
  // Only a real change gets this far, so unlocking and locking again captures a cursor that Escape
  // had let go.
  cursorFreed_ = false;
  if (device_) device_->SetCursorLocked(locked);
}

void InputSystem::FreeCursor(bool freed) {
  // Being freed has meaning only under a lock, so cursorFreed_ is never true while cursorLocked_
  // is false. cursorLocked() keeps reporting the game's wish even while the pointer is loose.
  if (!cursorLocked_ || freed == cursorFreed_) return;
  cursorFreed_ = freed;
  if (device_) device_->SetCursorLocked(!freed);
}

void InputSystem::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (device_) device_->SetCursorVisible(visible);
}

void InputSystem::SetTextInput(bool on) {
  if (device_) device_->SetTextInput(on);
}

void InputSystem::SetDevice(std::unique_ptr<InputDevice> device) {
  device_ = std::move(device);
  // The game may have set the cursor before there was a device, so a new one is brought up to the
  // remembered state.
  if (device_) {
    device_->SetCursorLocked(cursorLocked_);
    device_->SetCursorVisible(cursorVisible_);
  }
}

// ---- feeding ----

InputSystem::Pending InputSystem::Change(InputEventType type, Key key, int button, Vector2 position, Vector2 delta) {
  Pending change;
  change.type = type;
  change.key = key;
  change.button = button;
  change.position = position;
  change.delta = delta;
  return change;
}

void InputSystem::QueueKey(Key key, bool down) {
  // Mouse keys become button events at the last queued position, so a scripted Mouse0 goes through
  // cursor capture and touch controls like a real click.
  if (key >= Key::Mouse0 && key <= Key::Mouse4) {
    QueueMouseButton(static_cast<int>(key) - static_cast<int>(Key::Mouse0), down, queuedPointer_);
    return;
  }
  queue_.push_back(Change(down ? InputEventType::KeyDown : InputEventType::KeyUp, key));
}

void InputSystem::QueueMouseButton(int button, bool down, Vector2 position) {
  if (button < 0 || button > 4) return;
  // queuedPointer_ runs ahead of pointer_, which moves only when the change is applied. Relative
  // moves build on it: from (100, 100), two moves of (5, 0) in one frame queue (105, 100) and
  // (110, 100).
  queuedPointer_ = position;
  queue_.push_back(Change(down ? InputEventType::MouseDown : InputEventType::MouseUp, MouseButtonKey(button), button,
                          position));
}

void InputSystem::QueueMouseMove(Vector2 position, Vector2 delta) {
  queuedPointer_ = position;
  queue_.push_back(Change(InputEventType::MouseMove, Key::None, -1, position, delta));
}

void InputSystem::QueueWheel(float notches) {
  queue_.push_back(Change(InputEventType::Scroll, Key::None, -1, queuedPointer_, Vector2(0, notches)));
}

void InputSystem::QueueText(std::string text) {
  Pending change = Change(InputEventType::Text);
  change.text = std::move(text);
  queue_.push_back(std::move(change));
}

void InputSystem::SetAxisOverride(std::string_view name, float value) { overrides_[std::string(name)] = value; }

void InputSystem::ClearAxisOverride(std::string_view name) {
  if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}

// ---- scripts ----

void InputSystem::PlayScript(InputScript script) {
  // Steps are appended without sorting again, so a second script starts only after the first has
  // run out.
  for (auto& step : script.steps) script_.push_back(std::move(step));
}

bool InputSystem::LoadScript(const std::string& path) {
  auto script = LoadInputScript(path, runtime_.log());
  if (!script) return false;
  PlayScript(std::move(*script));
  return true;
}

void InputSystem::RunScript() {
  const Time& time = runtime_.time();
  // Runs as many due steps as there are, so a press and its release can fall in the same frame.
  while (!script_.empty()) {
    const ScriptStep& step = script_.front();
    bool due = step.frame >= 0 ? time.frameCount() >= step.frame : time.realtimeSinceStartup() >= step.at;
    // lastScriptFrame_ is negative until a step has run, so the very first step ignores its waits.
    // After a step in frame 10, a wait of 5 holds until frame 15.
    if (step.waitFrames > 0 && lastScriptFrame_ >= 0 && time.frameCount() < lastScriptFrame_ + step.waitFrames)
      due = false;
    if (step.after > 0 && lastScriptFrame_ >= 0 && time.realtimeSinceStartup() < lastScriptTime_ + step.after)
      due = false;
    // Stops at the first step that is not due, even if later ones are, which keeps the steps in
    // order.
    if (!due) break;
    // The waits count from when a step really ran, not from when it was due, so a late frame
    // pushes the waiting steps back with it.
    lastScriptFrame_ = time.frameCount();
    lastScriptTime_ = time.realtimeSinceStartup();
    switch (step.action) {
      case ScriptAction::Press: PressKey(step.key); break;
      case ScriptAction::Release: ReleaseKey(step.key); break;
      case ScriptAction::Tap: TapKey(step.key); break;
      case ScriptAction::Axis: SetAxisOverride(step.name, step.value); break;
      case ScriptAction::ClearAxis: ClearAxisOverride(step.name); break;
      case ScriptAction::Pointer: SetPointer(step.point); break;
      case ScriptAction::Click: Click(step.point); break;
      case ScriptAction::Move: MoveMouse(step.point); break;
      case ScriptAction::Type: TypeText(step.text); break;
      // Goes straight to the touch controls, ahead of the queued changes of this frame.
      case ScriptAction::Touch: touch_.SetScriptedButton(step.name, step.down); break;
    }
    // step refers to the front element, so it may be removed only after the action has used it.
    script_.pop_front();
  }
}

}  // namespace engine
