#pragma once
// The animation controller stand-in on a scene object: parameters, the current state and its
// time, transitions, named events sent to the object at set normalised times and at a state's
// end. It moves no bones; what the game sees is the timing.
//
//   animator.SetTrigger("shoot");       // the controller's transition plays "Shoot"
//   ... its event at time 0.5 sends "OnAction" to the object, its end sends "ReloadComplete".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace engine {

class Animator : public Component {
 public:
  // After the game's own per-frame hooks, as an animation pass would run.
  static constexpr int kExecutionOrder = 1000;

  std::string controllerName;  // loaded from content/animators when no controller is given
  float speed = 1;
  bool unscaledTime = false;   // plays on while the game is paused

  void Awake() override;
  void Update() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // An unknown state is reported and changes nothing.
  void Play(std::string_view state, float normalizedTime = 0);
  // The stand-in does not blend: the state starts at once.
  void CrossFade(std::string_view state, float durationSeconds);

  const std::string& currentState() const { return state_; }
  bool IsInState(std::string_view state) const { return state_ == state; }
  // 0 at the start of the state, 1 at its end (beyond 1 for a looping state's later rounds).
  float normalizedTime() const;
  // Advances by `seconds` of state time (tests, and the per-frame step), and moves the
  // children that the state poses.
  void Advance(float seconds);

 private:
  bool Known(std::string_view name) const;
  bool Holds(const AnimatorCondition& condition) const;
  void TakeTransitions();
  void Enter(const std::string& state, float seconds = 0);
  void Initialise();
  void FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  void Send(const AnimationEventSpec& event);
  void AdvanceState(float seconds);
  // Where each posed child of the current state started from, taken when the state began.
  void TakePoseStarts();
  void ApplyPoses();
  struct PoseStart {
    Ref<GameObject> child;
    const AnimatorPose* pose = nullptr;
    Vector3 position{0};
    Quaternion rotation = math::kIdentity;
  };

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, float, std::less<>> values_;
  std::set<std::string, std::less<>> triggers_;
  mutable std::set<std::string, std::less<>> reported_;
  std::string state_;
  float stateSeconds_ = 0;
  bool entered_ = false;  // events at time 0 of the new state are still due
  bool ended_ = false;
  bool initialised_ = false;
  unsigned enterCount_ = 0;
  unsigned posedEnter_ = 0;  // the entry whose pose starts are taken
  std::vector<PoseStart> poseStarts_;
  std::shared_ptr<const AnimatorController> posedController_;
};

}  // namespace engine
