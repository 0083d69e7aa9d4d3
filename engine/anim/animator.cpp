/*
 * Plays a controller's states as a clock: each Update turns frame time into state time, takes at
 * most one conditional transition, sends the events passed on the way and then moves the posed
 * children. Parameters and triggers influence the state only when Advance next tests the
 * transitions. Event receivers may call back into Play or SetController in the middle of a step;
 * enterCount_, raised by every Enter, is how the running step notices a new state and stops.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace engine {

void Animator::Awake() { Initialise(); }

// Play and Advance call this again until there is a controller, since initialised_ stays false
// without one.
void Animator::Initialise() {
  if (!controller_ && !controllerName.empty())
    controller_ = LoadAnimatorController(runtime().application().contentFolder(), controllerName, runtime().log());
  if (!controller_) return;
  initialised_ = true;
  // try_emplace keeps values set before the controller arrived, so a default does not overwrite
  // them. Triggers live in triggers_ instead.
  for (const auto& p : controller_->parameters)
    if (p.type != AnimatorParameterType::Trigger) values_.try_emplace(p.name, p.defaultValue);
  if (state_.empty() && !controller_->defaultState.empty()) Enter(controller_->defaultState);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Clearing state_ lets Initialise enter the new default state; parameter values and pending
  // triggers carry over. After a null controller, Initialise loads controllerName again if that is
  // not empty.
  controller_ = std::move(controller);
  initialised_ = false;
  state_.clear();
  Initialise();
}

// ---- parameters ----

bool Animator::Known(std::string_view name) const {
  // Without a controller every name passes, so values can be set ahead of it. With one, an unknown
  // name is logged once and the set is dropped; getters skip this check and read 0.
  if (!controller_ || controller_->FindParameter(name)) return true;
  if (reported_.insert(std::string(name)).second)
    runtime().log().Error("Animator on " + gameObject().name() + ": parameter \"" + std::string(name) +
                          "\" does not exist");
  return false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Known(name)) values_[std::string(name)] = value;
}
void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
void Animator::SetTrigger(std::string_view name) {
  if (Known(name)) triggers_.insert(std::string(name));
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}
float Animator::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.f : it->second;
}
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

// ---- states ----

void Animator::Enter(const std::string& state, float seconds) {
  state_ = state;
  stateSeconds_ = seconds;
  entered_ = true;
  ended_ = false;
  // Rises even when a state re-enters itself, a restart that comparing names would miss.
  ++enterCount_;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!initialised_) Initialise();
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    runtime().log().Error("Animator on " + gameObject().name() + ": no state \"" + std::string(state) + "\"");
    return;
  }
  Enter(s->name, normalizedTime * s->length);
}

void Animator::CrossFade(std::string_view state, float) { Play(state); }

float Animator::normalizedTime() const {
  const AnimatorState* s = controller_ ? controller_->FindState(state_) : nullptr;
  return s ? stateSeconds_ / s->length : 0.f;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  float v = GetFloat(c.parameter);
  switch (c.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Greater: return v > c.value;
    case ConditionMode::Less: return v < c.value;
    case ConditionMode::Equals: return v == c.value;
    case ConditionMode::NotEqual: return v != c.value;
    case ConditionMode::Trigger: return IsTriggerSet(c.parameter);
  }
  return false;
}

void Animator::TakeTransitions() {
  // List order is priority: the first transition that holds is taken, and the rest wait for the
  // next step.
  for (const auto& t : controller_->transitions) {
    bool fromAny = t.from == "Any";
    if (!fromAny && t.from != state_) continue;
    if (t.afterEnd && !ended_) continue;
    bool usesTrigger = false;
    bool holds = true;
    for (const auto& c : t.conditions) {
      usesTrigger |= c.mode == ConditionMode::Trigger;
      if (!Holds(c)) holds = false;
    }
    // From any state, a condition that stays true would restart its state every frame.
    if (!holds || (fromAny && t.to == state_ && !usesTrigger)) continue;
    // Only the triggers of the transition taken are used up; others stay set for a later
    // transition or ResetTrigger.
    for (const auto& c : t.conditions)
      if (c.mode == ConditionMode::Trigger) ResetTrigger(c.parameter);
    Enter(t.to);
    return;
  }
}

void Animator::Send(const AnimationEventSpec& event) {
  if (event.text.empty()) {
    gameObject().SendMessage(event.message, true);
  } else {
    gameObject().SendMessage(event.message, event.text, true);
  }
}

void Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  unsigned entered = enterCount_;
  double firstRound = std::floor(from);
  double lastRound = state.loop ? std::floor(to) : 0;
  if (lastRound - firstRound > 100) firstRound = lastRound - 100;  // a huge step fires a bounded number
  for (double round = firstRound; round <= lastRound; ++round)
    for (const auto& event : state.events) {
      double at = round + event.time;
      bool due = (at > from || (includeFrom && at == from)) && at <= to;
      if (!due) continue;
      Send(event);
      if (enterCount_ != entered || !controller_) return;  // a receiver changed the state
    }
}

void Animator::Advance(float seconds) {
  AdvanceState(seconds);
  ApplyPoses();
}

// Records where the children stand now as the start of the blend. posedController_ also keeps the
// controller alive, because the starts hold pointers into its poses.
void Animator::TakePoseStarts() {
  poseStarts_.clear();
  posedEnter_ = enterCount_;
  posedController_ = controller_;
  const AnimatorState* state = controller_ ? controller_->FindState(state_) : nullptr;
  if (!state) return;
  for (const AnimatorPose& pose : state->poses) {
    Transform* child = transform().Find(pose.child);
    if (!child) {
      if (reported_.insert("pose:" + pose.child).second)
        runtime().log().Error("Animator on " + gameObject().name() + ": no child \"" + pose.child + "\" to pose");
      continue;
    }
    poseStarts_.push_back({Ref<GameObject>(&child->gameObject()), &pose, child->localPosition(), child->localRotation()});
  }
}

void Animator::ApplyPoses() {
  if (!controller_ || state_.empty()) return;
  if (posedEnter_ != enterCount_ || posedController_ != controller_) TakePoseStarts();
  if (poseStarts_.empty()) return;
  const AnimatorState* state = controller_->FindState(state_);
  if (!state) return;
  // The clamp holds the pose from a looping state's second round on. A child that started at x 0
  // with a pose at x 2 stands at 1 after half the length.
  const float t = std::clamp(stateSeconds_ / state->length, 0.0f, 1.0f);
  for (const PoseStart& start : poseStarts_) {
    GameObject* child = start.child.get();
    if (!child) continue;
    Transform& moved = child->transform();
    if (start.pose->movesPosition) moved.SetLocalPosition(math::Lerp(start.position, start.pose->position, t));
    if (start.pose->movesRotation)
      moved.SetLocalRotation(math::Slerp(start.rotation, math::Euler(start.pose->rotation), t));
  }
}

void Animator::AdvanceState(float seconds) {
  if (!initialised_) Initialise();
  if (!controller_ || state_.empty()) return;
  // Comes before the ended_ check below, so a finished state can still be left.
  TakeTransitions();
  const AnimatorState* state = controller_->FindState(state_);
  if (!state) return;
  std::shared_ptr<const AnimatorController> keep = controller_;  // receivers may swap it
  double from = stateSeconds_ / state->length;
  bool includeFrom = entered_;
  entered_ = false;
  if (ended_) return;
  stateSeconds_ += seconds * speed * state->speed;
  if (stateSeconds_ < 0) stateSeconds_ = 0;
  double to = stateSeconds_ / state->length;
  unsigned entered = enterCount_;
  // The state stops at exactly its length and the time left over is dropped: a step from 0.9 to
  // 1.1 starts next at 0, not 0.1. A receiver that enters a state itself takes precedence over
  // next.
  if (!state->loop && to >= 1) {
    stateSeconds_ = state->length;
    FireEvents(*state, from, 1, includeFrom);
    if (enterCount_ != entered) return;
    ended_ = true;
    if (!state->endMessage.empty()) gameObject().SendMessage(state->endMessage, true);
    if (enterCount_ != entered) return;
    if (!state->next.empty() && controller_ && controller_->FindState(state->next)) Enter(state->next);
    return;
  }
  FireEvents(*state, from, to, includeFrom);
}

void Animator::Update() {
  const Time& time = runtime().time();
  Advance(unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

}  // namespace engine
