#pragma once
// The renderer of one runtime. With a window it owns the SDL window and GL context, pumps the
// window's events at the start of each frame (closing the window requests quit), draws every
// camera's view after the interface hooks, and presents at the end of the frame. Headless, it
// builds the same frame (culling, statistics) and draws nothing.
//
//   runtime.AddSystem<engine::RenderSystem>(runtime, engine::RenderOptions{...});
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;
class RenderBackend;
class NativeWindow;

struct RenderOptions {
  bool headless = false;  // also taken when the application runs headless
  std::string title = "Borvek";
  int width = 1280;       // window size
  int height = 720;
  bool fullScreen = false;
  bool vsync = true;
};

// What the last frame drew (the same in both backends).
struct FrameStats {
  long long frame = 0;
  int cameras = 0;
  int renderersDrawn = 0;
  int renderersCulled = 0;  // beyond the draw distance
  int grassCards = 0;
  int lines = 0;
  int particles = 0;
  int lights = 0;
  bool shadows = false;
  bool blurred = false;
  bool tinted = false;
};

class RenderSystem : public System {
 public:
  RenderSystem(Runtime& runtime, RenderOptions options = {});
  ~RenderSystem() override;

  int order() const override { return -1000; }  // events before anyone reads input
  void OnInput() override;
  void OnRender() override;
  void OnFrameEnd() override;
  void OnQuit() override;

  bool hasWindow() const;
  const FrameStats& lastFrame() const { return stats_; }

  // The frame as drawn so far, world and interface, rows from the top, RGB. Meant for the end
  // of the frame (an end-of-frame routine), after drawing and before presenting. Headless: a
  // frame of the screen's size in the colour the first camera clears to.
  bool ReadScreenPixels(Image& out);
  // Reads the frame at the end of this frame and writes it as PNG (folders must exist).
  // `done` gets whether the file was written.
  void CaptureScreenshot(std::string path, std::function<void(bool)> done = {});

  // The window's hooks for the input and interface modules; null without a window.
  NativeWindow* nativeWindow();

 private:
  struct Frame;

  Runtime& runtime_;
  RenderOptions options_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<RenderBackend> backend_;
  FrameStats stats_;
  struct PendingShot {
    std::string path;
    std::function<void(bool)> done;
  };
  std::vector<PendingShot> shots_;
};

}  // namespace engine
