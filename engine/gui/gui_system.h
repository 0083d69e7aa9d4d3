#pragma once
// The interface of one runtime: the immediate-mode calls of OnGUI hooks and the retained
// controls of canvases, laid out and hit-tested in every build, painted with Dear ImGui over
// the world when there is a window. What a frame drew stays readable (tests, headless runs).
//
//   auto& gui = engine::GuiSystem::Install(runtime);   // also installs input
//   input.Click({120, 40}); runtime.Step(dt);  gui.lastFrame() ...
#include <memory>

#include "engine/gui/draw_item.h"
#include "engine/gui/event_system.h"
#include "engine/gui/immediate_gui.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;
class InputSystem;
class ImGuiPainter;
class NativeWindow;

class GuiSystem : public System {
 public:
  explicit GuiSystem(Runtime& runtime);
  ~GuiSystem() override;
  static GuiSystem& Install(Runtime& runtime);

  int order() const override { return 200; }  // after input has taken the frame's events
  void OnInput() override;
  void OnGuiBegin() override;
  void OnGuiEnd() override;
  void OnQuit() override;

  ImmediateGui& immediate() { return immediate_; }
  EventSystem& eventSystem() { return events_; }
  // The last finished frame: retained controls first, then the immediate calls, then touch controls.
  const DrawList& lastFrame() const { return lastFrame_; }
  Vector2 screenSize() const;
  bool painting() const { return painter_ != nullptr; }

 private:
  void ConnectWindow();
  void Paint();
  void AddTouchControls(DrawList& out) const;

  Runtime& runtime_;
  InputSystem& input_;
  ImmediateGui immediate_;
  EventSystem events_;
  DrawList lastFrame_;
  std::unique_ptr<ImGuiPainter> painter_;
  NativeWindow* window_ = nullptr;
  bool triedWindow_ = false;
};

// Registers the interface component names ("Canvas", "RectTransform", "Image", "Text" …).
void RegisterGuiComponents();

}  // namespace engine
