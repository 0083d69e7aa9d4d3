// No window and no GL: the frame is built (and counted) but not drawn.
#include <algorithm>
#include <cmath>

#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

class HeadlessBackend final : public RenderBackend {
 public:
  explicit HeadlessBackend(Runtime& runtime) : runtime_(runtime) {}

  bool hasWindow() const override { return false; }
  void PumpEvents() override {}
  void ApplyResolution(Screen& screen) override {
    Resolution r = screen.requestedResolution();
    screen.SetActual(r.width, r.height, screen.requestedFullScreen());
    screen.ClearRequest();
  }
  void Draw(const FrameScene& frame) override {
    clear_ = frame.views.empty() ? frame.sky : frame.views.front().clearColor;
  }
  // A frame cleared to the first camera's colour: what a window shows before anything is drawn.
  bool ReadPixels(Image& out) override {
    Screen& screen = Screen::Of(runtime_);
    out.width = screen.width();
    out.height = screen.height();
    out.channels = 3;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    for (std::size_t i = 0; i < out.pixels.size(); i += 3) {
      out.pixels[i] = Byte(clear_.r);
      out.pixels[i + 1] = Byte(clear_.g);
      out.pixels[i + 2] = Byte(clear_.b);
    }
    return true;
  }
  void Present() override {}
  NativeWindow* nativeWindow() override { return nullptr; }

 private:
  Runtime& runtime_;
  Color clear_{0, 0, 0, 1};
};

}  // namespace

std::unique_ptr<RenderBackend> MakeHeadlessBackend(Runtime& runtime) { return std::make_unique<HeadlessBackend>(runtime); }

}  // namespace engine
