#pragma once
// Held / went down / went up of one button, seen once by a frame and once by the physics steps.
//
// A frame reads the edges of changes made since its start. Physics steps read the edges of
// changes not yet seen by any step: a frame that runs no step hands its press to the next
// frame's first step, and a frame that runs two steps shows it to the first one only.
namespace engine {

class Latch {
 public:
  bool held() const { return held_; }
  bool down(bool inPhysicsStep) const { return inPhysicsStep ? stepDown_ : frameDown_; }
  bool up(bool inPhysicsStep) const { return inPhysicsStep ? stepUp_ : frameUp_; }

  void Set(bool pressed) {
    if (pressed == held_) return;
    held_ = pressed;
    if (pressed) {
      frameDown_ = stepDownPending_ = true;
    } else {
      frameUp_ = stepUpPending_ = true;
    }
  }
  void BeginFrame() { frameDown_ = frameUp_ = false; }
  void BeginPhysicsStep() {
    stepDown_ = stepDownPending_;
    stepUp_ = stepUpPending_;
    stepDownPending_ = stepUpPending_ = false;
  }

 private:
  bool held_ = false;
  bool frameDown_ = false;
  bool frameUp_ = false;
  bool stepDownPending_ = false;
  bool stepUpPending_ = false;
  bool stepDown_ = false;
  bool stepUp_ = false;
};

}  // namespace engine
