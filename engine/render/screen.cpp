/*
 * Keeps the screen size and the quality level of each runtime. A resolution request is recorded
 * for the renderer, which picks it up at its next input step, while the reported size changes
 * immediately. The quality level is an index into parallel tables, so one number settles draw
 * distance, grass and shadows together.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <string>

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {

const RuntimeLocal<Screen>& ScreenKey() {
  static const RuntimeLocal<Screen> key;
  return key;
}
const RuntimeLocal<QualitySettings>& QualityKey() {
  static const RuntimeLocal<QualitySettings> key;
  return key;
}

// Per level, lowest first.
constexpr float kDrawDistance[QualitySettings::kLevelCount] = {60, 120, 250, 500, 1000};
// Level 0 has no grass at all; at the default level 2 it reaches 45 metres at a density of 0.7.
constexpr float kGrassDistance[QualitySettings::kLevelCount] = {0, 25, 45, 70, 100};
constexpr float kGrassDensity[QualitySettings::kLevelCount] = {0, 0.4f, 0.7f, 1, 1};
constexpr bool kShadows[QualitySettings::kLevelCount] = {false, false, false, true, true};
constexpr const char* kNames[QualitySettings::kLevelCount] = {"Very Low", "Low", "Medium", "High", "Ultra"};

}  // namespace

Screen& Screen::Of(Runtime& runtime) { return ScreenKey().Get(runtime); }
Screen& Screen::Current() { return ScreenKey().Get(); }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  if (width <= 0 || height <= 0) {
    LogError("Screen: resolution " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
    return;
  }
  requested_ = true;
  // A refresh rate of zero or less means the display's own rate, so the default argument gives 60
  // until another native mode is set.
  request_ = {width, height, refreshRate > 0 ? refreshRate : native_.refreshRate};
  requestFullScreen_ = fullScreen;
  // The game sees the new size at once; a window adjusts it if it cannot take it.
  SetActual(width, height, fullScreen);
}

void Screen::SetActual(int width, int height, bool fullScreen) {
  // At least one pixel each way, so a size of 0 reported by a window cannot lead to a division by
  // zero in an aspect ratio.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  fullScreen_ = fullScreen;
}

QualitySettings& QualitySettings::Of(Runtime& runtime) { return QualityKey().Get(runtime); }
QualitySettings& QualitySettings::Current() { return QualityKey().Get(); }

void QualitySettings::SetQualityLevel(int level) {
  // Level 7 becomes 4 and level -1 becomes 0. Only this method writes the level, which keeps the
  // unclamped table lookups below in range.
  int clamped = std::clamp(level, 0, kLevelCount - 1);
  if (clamped != level) LogError("QualitySettings: level " + std::to_string(level) + " is out of range, using " + std::to_string(clamped));
  level_ = clamped;
}

// Takes any number from the caller, so it has to clamp for itself.
const char* QualitySettings::LevelName(int level) { return kNames[std::clamp(level, 0, kLevelCount - 1)]; }
float QualitySettings::drawDistance() const { return kDrawDistance[level_]; }
float QualitySettings::grassDistance() const { return kGrassDistance[level_]; }
float QualitySettings::grassDensityScale() const { return kGrassDensity[level_]; }
bool QualitySettings::shadows() const { return kShadows[level_]; }

}  // namespace engine
