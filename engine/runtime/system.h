#pragma once
// A platform service driven by the runtime's frame (physics world, network, input, renderer …).
// Each overrides the phases it takes part in; the runtime calls them in the frame's order.
#include <string>

namespace engine {

class Runtime;

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  virtual void OnInput() {}                       // start of the frame
  virtual void OnBeforePhysicsStep(float) {}      // before component FixedUpdate hooks
  virtual void OnPhysicsStep(float) {}            // after them: simulate and report events
  virtual void OnUpdate() {}                      // after the per-frame hooks
  virtual void OnLateUpdate() {}                  // after the late hooks
  virtual void OnNetwork() {}                     // receive and send
  virtual void OnGuiBegin() {}                    // around the interface hooks
  virtual void OnGuiEnd() {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}                    // after end-of-frame routines, before destroys
  virtual void OnSceneUnloading() {}              // the active scene is about to go
  virtual void OnSceneLoadFailed(const std::string&) {}  // a scene's file is missing or broken
  virtual void OnQuit() {}                        // after the quit hooks, before everything is destroyed
};

}  // namespace engine
