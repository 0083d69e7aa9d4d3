// The window backend: an SDL window with an OpenGL 3.3 core context. The world is drawn into
// an off-screen target of the screen's size, then laid over the whole window (scaled up when
// the screen is set smaller than the window, blurred and tinted when asked); the interface
// draws over that at the window's own size.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/native_window.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Covers the window with one triangle and no vertex buffer. Vertex ids 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), so the corners land at (-1,-1), (3,-1) and (-1,3); the parts beyond 1 are
// clipped, and vUv runs from 0 to 1 over the visible area.
const char* kCompositeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur takes 7 x 7 samples with Gaussian weights and divides by their sum, so brightness is
// kept. Samples lie uBlurRadius / 2 scene texels apart: a radius of 2 gives steps of one texel and
// reaches 3 texels each way. The tint comes after the blur, its alpha being the share of the tint
// colour. Output alpha is 1 whatever the scene left in its target.
const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform int uBlur;
uniform float uBlurRadius;
uniform int uTint;
uniform vec4 uTintColor;
out vec4 fragColor;
void main() {
  vec3 c;
  if (uBlur != 0) {
    c = vec3(0.0);
    float total = 0.0;
    for (int x = -3; x <= 3; ++x)
      for (int y = -3; y <= 3; ++y) {
        float w = exp(-float(x * x + y * y) / 8.0);
        c += texture(uScene, vUv + vec2(x, y) * uTexel * uBlurRadius / 2.0).rgb * w;
        total += w;
      }
    c /= total;
  } else {
    c = texture(uScene, vUv).rgb;
  }
  if (uTint != 0) c = mix(c, uTintColor.rgb, clamp(uTintColor.a, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

struct SdlWindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlContextDeleter {
  void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};

// Keeps SDL's video part initialised for as long as it lives.
class SdlVideo {
 public:
  // SDL_MAIN_HANDLED leaves main to the program, so SDL must be told that it is ready before it is
  // initialised.
  SdlVideo() {
    SDL_SetMainReady();
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~SdlVideo() {
    // SDL counts the starts of a subsystem, so only a successful start may be paired with a quit.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// Owns the window, its context and everything drawn into it, and hands itself out as the
// NativeWindow too. Open must succeed before the other methods are used. Draw fills the back
// buffer, ReadPixels copies it and Present swaps it, so a capture belongs between Draw and
// Present.
class GlBackend final : public RenderBackend, public NativeWindow {
 public:
  explicit GlBackend(Runtime& runtime) : runtime_(runtime) {}
  ~GlBackend() override {
    // Deleting GL objects acts on the current context, so this one is made current before the
    // members go. The context is empty when Open failed early; no GL object exists then.
    if (context_) SDL_GL_MakeCurrent(window_.get(), context_.get());
    // GL objects go before the context (members are destroyed in reverse order).
  }

  bool Open(const RenderOptions& options) {
    if (!video_.ok()) {
      runtime_.log().Error(std::string("RenderSystem: SDL video does not start: ") + SDL_GetError());
      return false;
    }
    // These attributes must be set before the window is created, because its pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_DisplayMode mode;
    Resolution native{options.width, options.height, 60};
    // Without a desktop mode the requested size at 60 Hz stands in for the display. SDL reports a
    // refresh rate of 0 when it is unknown, which also becomes 60.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) native = {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    Screen::Of(runtime_).SetNative(native);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(1, options.width), height = std::max(1, options.height);
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!window_) {
      runtime_.log().Error(std::string("RenderSystem: cannot open a window: ") + SDL_GetError());
      return false;
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
      runtime_.log().Error(std::string("RenderSystem: cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
      return false;
    }
    // The swap interval and all GL calls below apply to the current context, so this comes first.
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!scene_.Init() || !composite_.Build(kCompositeVertex, kCompositeFragment, "composite")) return false;
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    emptyVao_ = GlObject::Make(GlKind::VertexArray);
    runtime_.log().Info(std::string("RenderSystem: window open, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                        ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (options.fullScreen) {
      // Desktop full screen ignores the requested window size, so that size becomes the size of
      // the scene instead. Asking for 1280x720 on a 1920x1080 display draws 1280x720 and stretches
      // it; larger requests are cut to the display.
      scaled_ = true;
      scaledWidth_ = std::min(width, native.width);
      scaledHeight_ = std::min(height, native.height);
    }
    SyncScreen();
    return true;
  }

  // ---- RenderBackend ----
  bool hasWindow() const override { return true; }

  void PumpEvents() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // Listeners see each event first, including those handled below, and cannot hold one back.
      for (auto& [id, listener] : listeners_) listener(&event);
      if (event.type == SDL_QUIT) runtime_.RequestQuit();
      // SDL_QUIT follows only when the last window closes, so closing this window asks to quit by
      // itself.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) runtime_.RequestQuit();
      // SIZE_CHANGED comes for resizes by the user and for those made through SDL calls, so Screen
      // follows both.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen();
    }
  }

  // Carries out the size and mode asked of Screen. The request is read before it is cleared, and
  // the result goes back through SetActual, from which Screen learns what it really got.
  void ApplyResolution(Screen& screen) override {
    Resolution r = screen.requestedResolution();
    bool full = screen.requestedFullScreen();
    screen.ClearRequest();
    Resolution native = screen.currentResolution();
    if (full) {
      // The display keeps its mode; a smaller size is drawn small and scaled up.
      SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
      scaled_ = true;
      scaledWidth_ = std::clamp(r.width, 1, native.width);
      scaledHeight_ = std::clamp(r.height, 1, native.height);
    } else {
      SDL_SetWindowFullscreen(window_.get(), 0);
      SDL_SetWindowSize(window_.get(), r.width, r.height);
      scaled_ = false;
    }
    SyncScreen();
    // The drawable may still have its old size just after SDL_SetWindowSize, so the requested size
    // is reported over what SyncScreen read. If the window ends up different, the size event
    // corrects it.
    if (!full) Screen::Of(runtime_).SetActual(r.width, r.height, false);  // the window follows
  }

  void Draw(const FrameScene& frame) override {
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    // A framebuffer attachment needs a size of at least 1 each way.
    int width = std::max(1, frame.renderWidth), height = std::max(1, frame.renderHeight);
    EnsureTarget(width, height);
    scene_.Draw(frame, target_.id(), width, height);

    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    // From here on drawing goes to the window. The target's texture is stretched over the whole
    // drawable, whatever the two aspect ratios are.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    composite_.Use();
    composite_.Set("uScene", 0);
    // One texel of the off-screen target, not of the window, so the blur radius counts scene
    // pixels and widens on screen when the scene is scaled up.
    composite_.Set("uTexel", Vector2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    composite_.Set("uBlur", frame.blur ? 1 : 0);
    composite_.Set("uBlurRadius", frame.blurRadius);
    composite_.Set("uTint", frame.tint ? 1 : 0);
    composite_.Set("uTintColor", frame.tintColor);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.id());
    glBindVertexArray(emptyVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);

    // Overlays run in the order they were added, later ones on top. Framebuffer and viewport are
    // set again for each, since the drawer before may have changed them.
    for (auto& [id, drawer] : overlays_) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, dw, dh);
      drawer();
    }
  }

  // Copies the window's back buffer, so the picture includes the composite and the overlays and
  // has the drawable's size, not the scene's.
  bool ReadPixels(Image& out) override {
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    out.width = dw;
    out.height = dh;
    out.channels = 3;
    out.pixels.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 3, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding to match the buffer: 5 pixels of RGB take 15 bytes, which
    // GL's default alignment of 4 would pad to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, dw, dh, GL_RGB, GL_UNSIGNED_BYTE, out.pixels.data());
    out.FlipRows();  // GL reads from the bottom row up
    return glGetError() == GL_NO_ERROR;
  }

  void Present() override { SDL_GL_SwapWindow(window_.get()); }
  NativeWindow* nativeWindow() override { return this; }

  // ---- NativeWindow ----
  int AddEventListener(EventListener listener) override {
    // Listeners and overlay drawers draw ids from one counter that starts at 1, so an id never
    // names one of each and 0 is never handed out.
    listeners_.emplace_back(++nextId_, std::move(listener));
    return nextId_;
  }
  void RemoveEventListener(int id) override {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  int AddOverlayDrawer(OverlayDrawer drawer) override {
    overlays_.emplace_back(++nextId_, std::move(drawer));
    return nextId_;
  }
  void RemoveOverlayDrawer(int id) override {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
  }
  void* sdlWindow() const override { return window_.get(); }
  void* glContext() const override { return context_.get(); }
  // Size in pixels, held to at least 1 so that viewports and scene sizes made from it are never
  // empty.
  void drawableSize(int& width, int& height) const override {
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);
  }
  void windowSize(int& width, int& height) const override { SDL_GetWindowSize(window_.get(), &width, &height); }

 private:
  // Tells Screen the size the scene should have: the chosen size, cut to the drawable, when
  // scaled, otherwise the drawable itself.
  void SyncScreen() {
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    Screen& screen = Screen::Of(runtime_);
    if (scaled_) {
      screen.SetActual(std::min(scaledWidth_, dw), std::min(scaledHeight_, dh), true);
    } else {
      screen.SetActual(dw, dh, false);
    }
  }

  // Rebuilds the off-screen target only when the size changes; otherwise the same one serves every
  // frame. Assigning the new objects deletes the old ones.
  void EnsureTarget(int width, int height) {
    if (target_ && width == targetWidth_ && height == targetHeight_) return;
    target_ = GlObject::Make(GlKind::Framebuffer);
    color_ = GlObject::Make(GlKind::Texture);
    depth_ = GlObject::Make(GlKind::Renderbuffer);
    glBindTexture(GL_TEXTURE_2D, color_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so a
    // filter must be set for it to be sampled at all. Linear also smooths the scaling up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps blur samples beyond an edge from fetching colour from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is only tested while the scene is drawn and never sampled, so a renderbuffer is
    // enough.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      runtime_.log().Error("RenderSystem: the off-screen target of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The size is remembered even when the target is incomplete, so the error is logged once per
    // size rather than every frame.
    targetWidth_ = width;
    targetHeight_ = height;
  }

  Runtime& runtime_;
  // Declared before the window and context, so SDL's video part is shut down after both are gone.
  SdlVideo video_;
  std::unique_ptr<SDL_Window, SdlWindowDeleter> window_;
  std::unique_ptr<void, SdlContextDeleter> context_;
  // GL objects: declared after the context so they are deleted while it still exists.
  GlScenePass scene_;
  GlProgram composite_;
  GlObject emptyVao_;
  GlObject target_, color_, depth_;
  int targetWidth_ = 0, targetHeight_ = 0;
  // True while the scene size is chosen apart from the window, as in full screen; scaledWidth_ and
  // scaledHeight_ count only then.
  bool scaled_ = false;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  std::vector<std::pair<int, EventListener>> listeners_;
  std::vector<std::pair<int, OverlayDrawer>> overlays_;
  int nextId_ = 0;
};

}  // namespace

// Returns null when Open fails. The half-open backend is destroyed on the way out, which releases
// whatever had already been made; the reason is in the log.
std::unique_ptr<RenderBackend> MakeGlBackend(Runtime& runtime, const RenderOptions& options) {
  auto backend = std::make_unique<GlBackend>(runtime);
  if (!backend->Open(options)) return nullptr;
  return backend;
}

}  // namespace engine
