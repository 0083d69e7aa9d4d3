#pragma once
// Keyboard, mouse and on-screen touch input of one runtime: named axes and buttons from the
// bindings file, keys and mouse buttons with their edges latched for frames and physics steps,
// pointer, cursor lock, typed text, and scripted input for tests.
//
//   auto& input = engine::InputSystem::Install(runtime);
//   input.PressKey(engine::Key::Space);  runtime.Step(dt);   // "Jump" went down this frame
//
// Game code reads through the free functions in engine/input/input.h.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/input_device.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/latch.h"
#include "engine/input/touch_controls.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;
class NativeWindow;

class InputSystem : public System {
 public:
  // Reads <content>/input/bindings.json.
  explicit InputSystem(Runtime& runtime);
  ~InputSystem() override;
  // The runtime's input system, added when it has none.
  static InputSystem& Install(Runtime& runtime);

  // Runs after the window has gathered its events for the frame.
  int order() const override { return 100; }
  void OnInput() override;
  void OnBeforePhysicsStep(float) override;
  void OnQuit() override;

  // ---- bindings ----
  void SetBindings(InputBindings bindings);
  bool LoadBindings(const std::string& path);
  const InputBindings& bindings() const { return bindings_; }

  // ---- reading (edges depend on whether a physics step is running) ----
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
  bool anyKey() const;
  bool anyKeyDown() const;
  Vector2 mousePosition() const { return pointer_; }     // pixels from the top left
  Vector2 mouseDelta() const { return frameMouseDelta_; }
  float mouseWheel() const { return frameWheel_; }
  const std::string& inputString() const { return frameText_; }
  const std::vector<InputEvent>& events() const { return frameEvents_; }

  TouchControls& touch() { return touch_; }
  const TouchControls& touch() const { return touch_; }

  // ---- cursor ----
  // A locked cursor is captured by the window for mouse look. Escape lets it go (the pointer
  // moves freely and gives no look delta) until a click in the window captures it again.
  void SetCursorLocked(bool locked);
  bool cursorLocked() const { return cursorLocked_; }
  bool cursorCaptured() const { return cursorLocked_ && !cursorFreed_; }
  void SetCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  void SetTextInput(bool on);
  void SetDevice(std::unique_ptr<InputDevice> device);

  // ---- feeding: what the window reports, or what a test does; applied at the next frame ----
  void QueueKey(Key key, bool down);
  void QueueMouseButton(int button, bool down, Vector2 position);
  void QueueMouseMove(Vector2 position, Vector2 delta);
  void QueueWheel(float notches);
  void QueueText(std::string text);
  // A window event (an SDL_Event).
  void HandleNativeEvent(const void* event);
  // Takes the window's events and cursor from now on (the interface module connects it).
  void ConnectWindow(NativeWindow& window);
  // Window coordinates to screen pixels, when the two differ (a scaled full screen).
  void SetPointerScale(Vector2 scale) { pointerScale_ = scale; }

  void PressKey(Key key) { QueueKey(key, true); }
  void ReleaseKey(Key key) { QueueKey(key, false); }
  void TapKey(Key key) {
    QueueKey(key, true);
    QueueKey(key, false);
  }
  void SetPointer(Vector2 position) { QueueMouseMove(position, position - queuedPointer_); }
  void MoveMouse(Vector2 delta) { QueueMouseMove(queuedPointer_ + delta, delta); }
  void PressMouse(int button, Vector2 position) { QueueMouseButton(button, true, position); }
  void ReleaseMouse(int button, Vector2 position) { QueueMouseButton(button, false, position); }
  void Click(Vector2 position, int button = 0) {
    QueueMouseButton(button, true, position);
    QueueMouseButton(button, false, position);
  }
  void TypeText(std::string text) { QueueText(std::move(text)); }
  // An axis that reads this value until cleared.
  void SetAxisOverride(std::string_view name, float value);
  void ClearAxisOverride(std::string_view name);
  void PlayScript(InputScript script);
  bool LoadScript(const std::string& path);
  bool scriptFinished() const { return script_.empty(); }

 private:
  struct Pending {
    InputEventType type = InputEventType::MouseMove;
    Key key = Key::None;
    int button = -1;
    Vector2 position{0};
    Vector2 delta{0};
    std::string text;
  };
  struct AxisState {
    float value = 0;
    float raw = 0;
  };

  static Pending Change(InputEventType type, Key key = Key::None, int button = -1, Vector2 position = Vector2(0),
                        Vector2 delta = Vector2(0));
  bool inStep() const;
  void RunScript();
  void Apply(const Pending& change);
  void SetKeyHeld(Key key, bool held);
  void UpdateAxes(float dt);
  float KeyDirection(const AxisBinding& axis) const;
  void ReportUnknown(std::string_view kind, std::string_view name) const;

  void FreeCursor(bool freed);

  Runtime& runtime_;
  InputBindings bindings_;
  std::vector<Latch> buttonLatches_;  // one per binding button
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, float, std::less<>> overrides_;
  Latch keys_[kKeyCount];
  TouchControls touch_;
  std::vector<Pending> queue_;
  std::vector<InputEvent> frameEvents_;
  std::deque<ScriptStep> script_;
  long long lastScriptFrame_ = -1;  // frame in which the last scripted step ran
  double lastScriptTime_ = 0;       // and its real time
  Vector2 pointer_{0};
  Vector2 queuedPointer_{0};
  Vector2 frameMouseDelta_{0};
  float frameWheel_ = 0;
  std::string frameText_;
  int touchPointerButton_ = -1;  // the mouse button that is driving a touch control
  int swallowedButton_ = -1;     // the button whose press captured the cursor again
  bool cursorLocked_ = false;
  bool cursorFreed_ = false;  // locked, but let go by Escape
  bool cursorVisible_ = true;
  std::unique_ptr<InputDevice> device_;
  NativeWindow* window_ = nullptr;
  int windowListener_ = -1;
  Vector2 pointerScale_{1, 1};
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
