#pragma once
// Private to the engine's input and interface modules (never included by game code): the SDL
// window and GL context behind the render system, as untyped pointers.
#include <functional>

namespace engine {

class Runtime;

class NativeWindow {
 public:
  using EventListener = std::function<void(const void* sdlEvent)>;  // an SDL_Event*
  using OverlayDrawer = std::function<void()>;

  virtual ~NativeWindow() = default;
  // Every SDL event pumped at the start of a frame, in order of adding. Returns an id.
  virtual int AddEventListener(EventListener listener) = 0;
  virtual void RemoveEventListener(int id) = 0;
  // Called each frame after the world is drawn (blur and tint included), before screenshots
  // and presenting, with the window's framebuffer bound and the viewport on the drawable.
  virtual int AddOverlayDrawer(OverlayDrawer drawer) = 0;
  virtual void RemoveOverlayDrawer(int id) = 0;

  virtual void* sdlWindow() const = 0;  // SDL_Window*
  virtual void* glContext() const = 0;  // SDL_GLContext
  virtual void drawableSize(int& width, int& height) const = 0;  // framebuffer pixels
  virtual void windowSize(int& width, int& height) const = 0;    // SDL window coordinates
};

// The runtime's window, or null (headless, or no render system).
NativeWindow* FindNativeWindow(Runtime& runtime);

}  // namespace engine
