#include "engine/gui/gui.h"

#include "engine/gui/gui_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine::gui {
namespace {
// Calls made in a runtime without an interface go here and are never shown.
RuntimeLocal<ImmediateGui> unseen;
}  // namespace

ImmediateGui& Current() {
  Runtime* runtime = Runtime::Current();
  if (runtime)
    if (GuiSystem* system = runtime->GetSystem<GuiSystem>()) return system->immediate();
  return unseen.Get();
}

}  // namespace engine::gui
