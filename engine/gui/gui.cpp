#include "engine/gui/gui.h"

#include "engine/gui/gui_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine::gui {
namespace {
// Calls made in a runtime without an interface go here and are never shown. Nothing else
// begins its frames, so it begins one per runtime frame: no empty group stack, no growing list.
struct Unseen {
  ImmediateGui gui;
  long long frame = -1;
};
RuntimeLocal<Unseen> unseen;
}  // namespace

ImmediateGui& Current() {
  Runtime* runtime = Runtime::Current();
  if (runtime)
    if (GuiSystem* system = runtime->GetSystem<GuiSystem>()) return system->immediate();
  Unseen& sink = unseen.Get();
  const long long frame = runtime ? runtime->time().frameCount() : 0;
  if (sink.frame != frame) {
    sink.frame = frame;
    sink.gui.BeginFrame({}, Vector2(0), Vector2(0));
  }
  return sink.gui;
}

}  // namespace engine::gui
