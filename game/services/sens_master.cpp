/*
 * Keeps a sensitivity step and an on/off mode, both loaded from the settings store by Start. A
 * slider move reaches Sensitivity or Sensitivity2, which store the step; Update then turns it into
 * a sensitivity and hands it to the controller. Showfps flips the mode, and Update shows it on the
 * labels and the Music object.
 */
#include "game/services/sens_master.h"

#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/services/service_links.h"

namespace borvek {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// The comparison is exact: 3 gives 0.3, while 2.5 gives -1, which makes Update push nothing.
float SensMaster::StepSensitivity(float step) {
  if (step == 1) return 0.12f;
  if (step == 2) return 0.2f;
  if (step == 3) return 0.3f;
  if (step == 4) return 0.35f;
  if (step == 5) return 0.4f;
  return -1;
}

SensMaster::SensMaster() {
  Receive("Showfps", &SensMaster::Showfps);
  Receive("DeletePrefs", &SensMaster::DeletePrefs);
}

void SensMaster::Start() {
  engine::SettingsStore& store = engine::Settings(runtime());
  sensx = store.HasKey("sensdata") ? store.GetFloat("sensdata") : 3;
  // The sliders show the step in use, the default one too.
  if (slider) slider->SetValueWithoutNotify(sensx);
  if (slider2) slider2->SetValueWithoutNotify(sensx);
  // Only the key's presence counts; Showfps deletes it to turn the mode off.
  mode = store.HasKey("showfps");
  // Keeps a repeated Start from adding the listeners twice.
  if (!bound_) {
    bound_ = true;
    engine::Ref<SensMaster> self(this);
    if (slider) slider->onValueChanged.AddListener([self](float v) {
      if (self) self->Sensitivity(v);
    });
    if (slider2) slider2->onValueChanged.AddListener([self](float v) {
      if (self) self->Sensitivity2(v);
    });
  }
}

void SensMaster::Update() {
  if (textshow) {
    Show(textshow, !mode);
    Show(a_textshow, mode);
  }
  Show(textshow2, !mode);
  Show(a_textshow2, mode);
  Show(Music, !mode);

  // An update without a controller only searches for one; a controller found here gets its
  // sensitivity from the next update on.
  if (!player) {
    if (Links().playingController) player = Links().playingController(runtime());
    return;
  }
  float sensitivity = StepSensitivity(sensx);
  if (sensitivity > 0 && Links().setLookSensitivity) Links().setLookSensitivity(*player, sensitivity);
}

void SensMaster::Sensitivity(float step) {
  // Copied without notifying, so Sensitivity2 does not run for the same move.
  if (slider && slider2) slider2->SetValueWithoutNotify(slider->value());
  sensx = step;
  engine::Settings(runtime()).SetFloat("sensdata", step);
}

void SensMaster::Sensitivity2(float step) {
  sensx = step;
  engine::Settings(runtime()).SetFloat("sensdata", step);
}

void SensMaster::Showfps() {
  engine::SettingsStore& store = engine::Settings(runtime());
  if (mode) store.DeleteKey("showfps");
  else store.SetFloat("showfps", 1);
  mode = !mode;
}

void SensMaster::DeletePrefs() {
  engine::Settings(runtime()).DeleteAll();
  runtime().log().Info("Settings: every key deleted");
}

}  // namespace borvek
