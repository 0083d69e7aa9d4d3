/*
 * Turns button messages into an engine quality level and a screen resolution, and keeps the
 * choices of QualityManagerPref in the settings store. Its Start measures the display, then
 * replays the stored resolution and level through the same methods the buttons call. A level goes
 * through SetLevel, which leaves it in Quality; Update reads Quality and carries it on to the
 * grass, the marks and the water. Start has to run before LowResol or NativeResol can change the
 * screen, since both use the sizes it computes.
 */
#include "game/services/quality_settings.h"

#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "engine/terrain/terrain.h"
#include "game/services/service_links.h"

namespace borvek {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Grass density of the active terrain per level 1 to 4.
constexpr float kGrassDensity[4] = {0.06f, 0.13f, 0.2f, 0.25f};

}  // namespace

QualityManager::QualityManager() {
  Receive("MinGraphic", &QualityManager::MinGraphic);
  Receive("LowGraphic", &QualityManager::LowGraphic);
  Receive("NormalGraphic", &QualityManager::NormalGraphic);
  Receive("HightGraphic", &QualityManager::HightGraphic);
  Receive("UltaGraphic", &QualityManager::UltaGraphic);
}

void QualityManager::MinGraphic() { engine::QualitySettings::Of(runtime()).SetQualityLevel(0); }
void QualityManager::LowGraphic() { engine::QualitySettings::Of(runtime()).SetQualityLevel(1); }
void QualityManager::NormalGraphic() { engine::QualitySettings::Of(runtime()).SetQualityLevel(2); }
void QualityManager::HightGraphic() { engine::QualitySettings::Of(runtime()).SetQualityLevel(3); }
void QualityManager::UltaGraphic() { engine::QualitySettings::Of(runtime()).SetQualityLevel(4); }

QualityManagerPref::QualityManagerPref() {
  Receive("SetLow", &QualityManagerPref::SetLow);
  Receive("SetMedium", &QualityManagerPref::SetMedium);
  Receive("SetHigh", &QualityManagerPref::SetHigh);
  Receive("SetUltra", &QualityManagerPref::SetUltra);
  Receive("LowResol", &QualityManagerPref::LowResol);
  Receive("NativeResol", &QualityManagerPref::NativeResol);
}

void QualityManagerPref::Start() {
  engine::SettingsStore& store = engine::Settings(runtime());
  // The display's own size, not the current one: else each scene start would shrink the
  // screen by another third and the native button could not restore it.
  engine::Resolution native = engine::Screen::Of(runtime()).currentResolution();
  width = native.width;
  height = native.height;
  // Multiplying first matters in integer arithmetic: 1920 x 1080 gives 1280 x 720, while 10 / 15
  // taken on its own would be 0.
  newwidth = width * 10 / 15;
  newheight = height * 10 / 15;

  // The first run begins in low resolution. LowResol also stores "VolumeRes", so the check further
  // down takes its first branch in that run.
  if (!store.HasKey("first-play-game")) {
    LowResol();
    store.SetInt("first-play-game", 1);
  } else {
    runtime().log().Info("ignore");
  }

  if (store.HasKey("VolumeRes")) LowResol();
  else ShowResolutionMarks(false);

  // With no stored level the marks show 3 but Quality stays 0, so Update leaves terrain, marks and
  // water alone until a level is chosen.
  if (!store.HasKey("VolumeQuality")) {
    ShowLevelMarks(3);
    return;
  }
  Quality = store.GetFloat("VolumeQuality");
  // A stored value equal to none of 1 to 4 applies no level.
  if (Quality == 1) SetLow();
  else if (Quality == 2) SetMedium();
  else if (Quality == 3) SetHigh();
  else if (Quality == 4) SetUltra();
}

void QualityManagerPref::Update() {
  int level = 0;
  for (int l = 1; l <= 4; ++l)
    if (Quality == static_cast<float>(l)) level = l;
  if (level == 0) return;
  // Looked up again on each update, so a terrain that becomes active later still gets its density;
  // level 2 gives 0.13. The setter runs only when the value differs.
  if (engine::Terrain* terrain = engine::Terrain::activeTerrain(runtime())) {
    float density = kGrassDensity[level - 1];
    if (terrain->detailObjectDensity() != density) terrain->SetDetailObjectDensity(density);
  }
  ShowLevelMarks(level);
  if (Links().setWaterMode) Links().setWaterMode(runtime(), level == 4 ? WaterMode::Ultra : WaterMode::Low);
}

// The two scales are one apart: SetHigh passes engine level 2 and stores 3. Update and Start work
// with the stored scale.
void QualityManagerPref::SetLevel(int engineLevel, int quality) {
  engine::QualitySettings::Of(runtime()).SetQualityLevel(engineLevel);
  Quality = static_cast<float>(quality);
  engine::Settings(runtime()).SetFloat("VolumeQuality", Quality);
}

void QualityManagerPref::SetLow() {
  SetLevel(0, 1);
  runtime().log().Info("Записан 1");
}

void QualityManagerPref::SetMedium() {
  SetLevel(1, 2);
  runtime().log().Info("Записан 2");
}

void QualityManagerPref::SetHigh() {
  SetLevel(2, 3);
  runtime().log().Info("Записан 3");
}

void QualityManagerPref::SetUltra() { SetLevel(3, 4); }

// Without a usable size the screen is left as it is, but the choice is still stored and marked.
void QualityManagerPref::LowResol() {
  // No display (0 x 0): nothing to set.
  engine::Screen& screen = engine::Screen::Of(runtime());
  if (newwidth > 0 && newheight > 0) screen.SetResolution(newwidth, newheight, screen.fullScreen());
  engine::Settings(runtime()).SetFloat("VolumeRes", 1);
  runtime().log().Info("LowResolution");
  ShowResolutionMarks(true);
}

void QualityManagerPref::NativeResol() {
  // The key is deleted, not set to another value, because Start tests only whether it exists.
  engine::Settings(runtime()).DeleteKey("VolumeRes");
  engine::Screen& screen = engine::Screen::Of(runtime());
  if (width > 0 && height > 0) screen.SetResolution(width, height, screen.fullScreen());
  runtime().log().Info("Удален ключ");
  ShowResolutionMarks(false);
}

// One pair of marks is on at a time: level 2 shows block2 and block20 and hides the other six.
// Empty references are skipped by Show.
void QualityManagerPref::ShowLevelMarks(int level) {
  const engine::Ref<engine::GameObject>* first[4] = {&block1, &block2, &block3, &block4};
  const engine::Ref<engine::GameObject>* second[4] = {&block10, &block20, &block30, &block40};
  for (int l = 1; l <= 4; ++l) {
    Show(*first[l - 1], l == level);
    Show(*second[l - 1], l == level);
  }
}

void QualityManagerPref::ShowResolutionMarks(bool low) {
  Show(blocknat, !low);
  Show(blocklow, low);
  Show(blocknat2, !low);
  Show(blocklow2, low);
}

void ResolutionWidth::Start() { engine::Screen::Of(runtime()).SetResolution(640, 480, false, 20); }

}  // namespace borvek
