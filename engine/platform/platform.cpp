/*
 * Brings the engine up for a runtime: it registers the component types, then sets up content files
 * and adds the systems this build includes. Each optional module is guarded by the same
 * BORVEK_HAS_ macro at its include, its registration and its setup, so these must be kept in step.
 * Registration happens once per process, while the rest is done for each runtime passed in.
 */
#include "engine/platform/platform.h"

#include <mutex>

#include "engine/data/content_loader.h"
#include "engine/data/fields.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"

#if BORVEK_HAS_NET
#include "engine/net/register_net_components.h"
#endif
#if BORVEK_HAS_TERRAIN
#include "engine/terrain/terrain.h"
#endif
#if BORVEK_HAS_PHYSICS
#include "engine/physics/collider.h"
#endif
#if BORVEK_HAS_NAV
#include "engine/nav/nav_components.h"
#endif
#if BORVEK_HAS_RENDER
#include "engine/render/render.h"
#include "engine/render/render_system.h"
#endif
#if BORVEK_HAS_AUDIO
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#endif
#if BORVEK_HAS_INPUT
#include "engine/input/touch_components.h"
#endif
#if BORVEK_HAS_GUI
#include "engine/gui/gui_system.h"
#endif
#if BORVEK_HAS_INPUT
#include "engine/input/input_system.h"
#endif
#if BORVEK_HAS_ANIM
#include "engine/anim/anim_components.h"
#include "engine/anim/tween.h"
#endif

namespace engine {

void RegisterEngineComponents() {
  static std::once_flag once;
  // Later calls skip the block, and threads that arrive during the first one wait until it is
  // done, so several runtimes can start without registering twice.
  std::call_once(once, [] {
    // MeshFilter is registered outside the guards, so it exists even in a build with no optional
    // modules.
    data::Register<MeshFilter>("MeshFilter", [](data::Fields<MeshFilter>& f) {
      f.Enum("shape", &MeshFilter::shape,
             {{"Box", ShapeKind::Box},
              {"Sphere", ShapeKind::Sphere},
              {"Capsule", ShapeKind::Capsule},
              {"Cylinder", ShapeKind::Cylinder},
              {"Plane", ShapeKind::Plane},
              {"Mesh", ShapeKind::Mesh}});
      f.Add("size", &MeshFilter::size);
      f.Add("center", &MeshFilter::center);
      f.Add("vertices", &MeshFilter::vertices);
      f.Add("indices", &MeshFilter::indices);
    });
#if BORVEK_HAS_NET
    RegisterNetComponents();
#endif
#if BORVEK_HAS_TERRAIN
    RegisterTerrainComponents();
#endif
#if BORVEK_HAS_PHYSICS
    RegisterPhysicsComponents();
#endif
#if BORVEK_HAS_NAV
    RegisterNavComponents();
#endif
#if BORVEK_HAS_RENDER
    RegisterRenderComponents();
#endif
#if BORVEK_HAS_AUDIO
    RegisterAudioComponents();
#endif
#if BORVEK_HAS_INPUT
    RegisterInputComponents();
#endif
#if BORVEK_HAS_GUI
    RegisterGuiComponents();
#endif
#if BORVEK_HAS_ANIM
    RegisterAnimComponents();
#endif
  });
}

// Registration comes first, before content files are set up or any system is added.
void StartPlatform(Runtime& runtime, const PlatformOptions& options) {
  RegisterEngineComponents();
  runtime.application().SetHeadless(options.headless);
  data::UseContentFiles(runtime);
#if BORVEK_HAS_RENDER
  RenderOptions render;
  render.headless = options.headless;
  render.title = options.windowTitle;
  // The render system is added in headless runs too; it gets the flag through its options,
  // separately from the application.
  runtime.AddSystem<RenderSystem>(runtime, render);
#endif
#if BORVEK_HAS_INPUT
  InputSystem::Install(runtime);  // reads the key bindings
#endif
#if BORVEK_HAS_GUI
  GuiSystem::Install(runtime);
#endif
#if BORVEK_HAS_ANIM
  TweenSystem::Install(runtime);
#endif
#if BORVEK_HAS_AUDIO
  runtime.AddSystem<AudioSystem>(runtime);
#endif
}

}  // namespace engine
