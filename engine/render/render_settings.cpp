/*
 * Picks the drawn sky colour and gives access to the settings kept per runtime.
 */
#include "engine/render/render_settings.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {

// One key serves the whole process; the settings found through it belong to one runtime.
const RuntimeLocal<RenderSettings>& SettingsKey() {
  static const RuntimeLocal<RenderSettings> key;
  return key;
}

}  // namespace

Color RenderSettings::drawnSkyColor() const {
  if (!skybox) return skyColor;
  return skybox->HasColor("_Tint") ? skybox->GetColor("_Tint") : skybox->color;
}

RenderSettings& RenderSettings::Of(Runtime& runtime) { return SettingsKey().Get(runtime); }
RenderSettings& RenderSettings::Current() { return SettingsKey().Get(); }

}  // namespace engine
