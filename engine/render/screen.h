#pragma once
// The screen of one runtime: the size the world and the interface are laid out in, full
// screen, the display's native size; and the quality level. Headless runtimes have them too.
#include <string>

namespace engine {

class Runtime;

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
 public:
  static Screen& Of(Runtime& runtime);
  static Screen& Current();

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  // The display's own size.
  Resolution currentResolution() const { return native_; }

  // Full screen never switches the display mode: a size below the native one is drawn
  // smaller and scaled up. In a window the window takes the size. width() and height() take
  // the new size at once; the window follows at the start of the next frame.
  void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
  void SetFullScreen(bool fullScreen) { SetResolution(width_, height_, fullScreen); }

  // Used by the renderer.
  bool resolutionRequested() const { return requested_; }
  Resolution requestedResolution() const { return request_; }
  bool requestedFullScreen() const { return requestFullScreen_; }
  void ClearRequest() { requested_ = false; }
  void SetActual(int width, int height, bool fullScreen);
  void SetNative(const Resolution& native) { native_ = native; }

 private:
  int width_ = 1280;
  int height_ = 720;
  bool fullScreen_ = false;
  Resolution native_{1920, 1080, 60};
  bool requested_ = false;
  Resolution request_;
  bool requestFullScreen_ = false;
};

// Levels 0 (lowest) to 4 (highest). Each level sets how far the world is drawn, how dense
// the grass is and whether the sun casts shadows.
class QualitySettings {
 public:
  static constexpr int kLevelCount = 5;
  static QualitySettings& Of(Runtime& runtime);
  static QualitySettings& Current();

  int GetQualityLevel() const { return level_; }
  // Out of range: clamped, with a log line.
  void SetQualityLevel(int level);
  static const char* LevelName(int level);

  float drawDistance() const;       // metres; never beyond a camera's far plane
  float grassDistance() const;      // metres; 0 draws no grass
  float grassDensityScale() const;  // multiplies a terrain's own detail density
  bool shadows() const;

 private:
  int level_ = 2;
};

}  // namespace engine
