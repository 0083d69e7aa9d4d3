#pragma once
// Private: what the render system asks of a backend (the GL window, or headless).
#include <memory>

#include "engine/render/frame_scene.h"
#include "engine/render/image.h"

namespace engine {

class Runtime;
class Screen;
class NativeWindow;
struct RenderOptions;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool hasWindow() const = 0;
  // Start of the frame: window events.
  virtual void PumpEvents() = 0;
  // Takes the screen's requested resolution and reports the actual one back.
  virtual void ApplyResolution(Screen& screen) = 0;
  virtual void Draw(const FrameScene& frame) = 0;
  virtual bool ReadPixels(Image& out) = 0;
  virtual void Present() = 0;
  virtual NativeWindow* nativeWindow() = 0;
};

// Null (with a log line) when no window or GL context can be made.
std::unique_ptr<RenderBackend> MakeGlBackend(Runtime& runtime, const RenderOptions& options);
std::unique_ptr<RenderBackend> MakeHeadlessBackend(Runtime& runtime);

}  // namespace engine
