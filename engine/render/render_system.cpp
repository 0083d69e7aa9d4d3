/*
 * Drives one backend through the frame: events and resolution first, then scene building and
 * drawing, then screenshots and presenting. The backend is chosen once in the constructor and is
 * never null afterwards, so the other methods use it unchecked. Screenshot requests wait in a list
 * until the frame ends.
 */
#include "engine/render/render_system.h"

#include "engine/render/frame_builder.h"
#include "engine/render/native_window.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"

namespace engine {

struct RenderSystem::Frame {
  FrameBuilder builder;
  FrameScene scene;
};

RenderSystem::RenderSystem(Runtime& runtime, RenderOptions options)
    : runtime_(runtime), options_(std::move(options)), frame_(std::make_unique<Frame>()) {
  bool headless = options_.headless || runtime_.application().isHeadless();
  if (!headless) {
    backend_ = MakeGlBackend(runtime_, options_);
    if (!backend_) runtime_.log().Error("RenderSystem: no window could be opened; running without drawing");
  }
  // Reached both when headless was asked for and when the window failed to open.
  if (!backend_) backend_ = MakeHeadlessBackend(runtime_);
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::hasWindow() const { return backend_->hasWindow(); }

void RenderSystem::OnInput() {
  backend_->PumpEvents();
  Screen& screen = Screen::Of(runtime_);
  if (screen.resolutionRequested()) backend_->ApplyResolution(screen);
}

void RenderSystem::OnRender() {
  frame_->builder.Build(runtime_, frame_->scene, stats_);
  backend_->Draw(frame_->scene);
}

void RenderSystem::OnFrameEnd() {
  std::vector<PendingShot> shots;
  // Taking the list first lets a callback request another shot: it lands in the emptied member and
  // waits for the next frame end, without disturbing this loop.
  shots.swap(shots_);
  for (PendingShot& shot : shots) {
    Image image;
    bool ok = backend_->ReadPixels(image) && WritePng(shot.path, image);
    if (shot.done) shot.done(ok);
  }
  // Presenting comes last because the shots read the frame before it is handed over.
  backend_->Present();
}

// Shots still waiting are dropped without calling their callbacks.
void RenderSystem::OnQuit() { shots_.clear(); }

bool RenderSystem::ReadScreenPixels(Image& out) { return backend_->ReadPixels(out); }

void RenderSystem::CaptureScreenshot(std::string path, std::function<void(bool)> done) {
  shots_.push_back({std::move(path), std::move(done)});
}

NativeWindow* RenderSystem::nativeWindow() { return backend_->nativeWindow(); }

NativeWindow* FindNativeWindow(Runtime& runtime) {
  RenderSystem* system = runtime.GetSystem<RenderSystem>();
  return system ? system->nativeWindow() : nullptr;
}

}  // namespace engine
