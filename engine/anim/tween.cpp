/*
 * Runs timed changes of scene objects and plain numbers. The factory methods append a Tween
 * holding callables, and OnUpdate advances the list: once the delay is over it takes the start
 * value, then applies eased progress, and at the end calls the completion. Start and apply share
 * the captured start value, so start has to run first. A tween leaves the list before its
 * completion runs, and the reference a factory returned is valid only until the tween is removed;
 * keep the id for later use.
 */
#include "engine/anim/tween.h"

#include <algorithm>

#include "engine/gui/graphic.h"
#include "engine/runtime/runtime.h"

namespace engine {

TweenSystem& TweenSystem::Install(Runtime& runtime) {
  if (TweenSystem* existing = runtime.GetSystem<TweenSystem>()) return *existing;
  return runtime.AddSystem<TweenSystem>(runtime);
}

TweenSystem& tween::Current() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    // The function returns a reference, so there is no empty result to give when no runtime
    // exists.
    LogError("Tweens need a running runtime");
    std::abort();
  }
  return TweenSystem::Install(*runtime);
}

// Each tween has its own heap allocation, so the returned reference survives growth of the vector.
// Ids count upwards and are not reused, so the id of an ended tween simply finds nothing.
Tween& TweenSystem::Add(GameObject* target, float seconds) {
  auto tween = std::make_unique<Tween>();
  tween->id_ = nextId_++;
  // A negative length becomes 0, which finishes on the first update after the delay.
  tween->duration_ = seconds > 0 ? seconds : 0;
  if (target) {
    tween->target_ = target;
    // Tells a tween whose object is gone from one that never had an object; target_ is empty in
    // both cases.
    tween->hasTarget_ = true;
  }
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

Tween& TweenSystem::Move(GameObject& object, Vector3 to, float seconds) {
  Tween& t = Add(&object, seconds);
  // Held by shared pointer because the two lambdas need the same value: start_ writes it and
  // apply_ reads it. It is read when the delay ends, not here, so a delayed move begins from
  // wherever the object is by then. From x = 2 to x = 10, progress 0.25 gives 4.
  auto from = std::make_shared<Vector3>();
  Ref<GameObject> target(object);
  t.start_ = [target, from] { if (target) *from = target->transform().position(); };
  t.apply_ = [target, from, to](float p) { if (target) target->transform().SetPosition(*from + (to - *from) * p); };
  return t;
}

Tween& TweenSystem::MoveLocal(GameObject& object, Vector3 to, float seconds) {
  Tween& t = Add(&object, seconds);
  auto from = std::make_shared<Vector3>();
  Ref<GameObject> target(object);
  t.start_ = [target, from] { if (target) *from = target->transform().localPosition(); };
  t.apply_ = [target, from, to](float p) { if (target) target->transform().SetLocalPosition(*from + (to - *from) * p); };
  return t;
}

Tween& TweenSystem::Scale(GameObject& object, Vector3 to, float seconds) {
  Tween& t = Add(&object, seconds);
  auto from = std::make_shared<Vector3>();
  Ref<GameObject> target(object);
  t.start_ = [target, from] { if (target) *from = target->transform().localScale(); };
  t.apply_ = [target, from, to](float p) { if (target) target->transform().SetLocalScale(*from + (to - *from) * p); };
  return t;
}

Tween& TweenSystem::Fade(GameObject& object, float alpha, float seconds) {
  Tween& t = Add(&object, seconds);
  struct Start {
    Ref<Graphic> graphic;
    float alpha;
  };
  auto starts = std::make_shared<std::vector<Start>>();
  Ref<GameObject> target(object);
  // Collects the graphics when the fade starts, so those added later are not faded. Each keeps its
  // own starting opacity: 1 and 0.2 fading to 0 stand at 0.5 and 0.1 halfway.
  t.start_ = [target, starts] {
    starts->clear();
    if (target)
      for (Graphic* g : target->GetComponentsInChildren<Graphic>(true)) starts->push_back({g, g->color.a});
  };
  t.apply_ = [starts, alpha](float p) {
    for (auto& s : *starts)
      if (Graphic* g = s.graphic.get()) g->color.a = s.alpha + (alpha - s.alpha) * p;
  };
  return t;
}

Tween& TweenSystem::Value(float from, float to, float seconds, std::function<void(float)> update) {
  Tween& t = Add(nullptr, seconds);
  t.apply_ = [from, to, update = std::move(update)](float p) {
    if (update) update(from + (to - from) * p);
  };
  return t;
}

Tween& TweenSystem::Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> update) {
  // The owner only ties the tween's life to an object: the tween is dropped with it and can be
  // cancelled or queried through it.
  Tween& t = Value(from, to, seconds, std::move(update));
  t.target_ = owner;
  t.hasTarget_ = true;
  return t;
}

void TweenSystem::Finish(Tween& tween, bool call) {
  // Cancel can get here during the delay. Without this a Fade would have an empty list and change
  // nothing.
  if (!tween.started_ && tween.start_) tween.start_();
  tween.started_ = true;
  if (tween.apply_) tween.apply_(Evaluate(tween.ease_, 1));
  if (call && tween.complete_) tween.complete_();
}

void TweenSystem::OnUpdate() {
  const Time& time = runtime_.time();
  // Completion calls may start or cancel tweens: walk the ones that exist now, by id.
  std::vector<TweenId> ids;
  ids.reserve(tweens_.size());
  for (const auto& t : tweens_) ids.push_back(t->id_);
  for (TweenId id : ids) {
    // Looked up again for each id because a completion may have added or erased entries, which
    // invalidates iterators. Tweens added during this walk wait for the next update.
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->id_ == id; });
    if (it == tweens_.end()) continue;
    Tween& t = **it;
    if (t.hasTarget_ && !t.target_) {
      tweens_.erase(it);
      continue;
    }
    float dt = t.unscaled_ ? time.unscaledDeltaTime() : time.deltaTime();
    // Elapsed time includes the delay: with delay 0.5 and duration 2, an elapsed 1.5 gives
    // progress 0.5.
    t.elapsed_ += dt;
    if (t.elapsed_ < t.delay_) continue;
    if (!t.started_) {
      if (t.start_) t.start_();
      t.started_ = true;
    }
    float progress = t.duration_ > 0 ? (t.elapsed_ - t.delay_) / t.duration_ : 1.f;
    if (progress < 1) {
      if (t.apply_) t.apply_(Evaluate(t.ease_, progress));
      continue;
    }
    // Taken out of the list first, so the completion may change the list freely and no longer sees
    // this tween as running.
    std::unique_ptr<Tween> done = std::move(*it);
    tweens_.erase(it);
    Finish(*done, true);
  }
}

void TweenSystem::Cancel(TweenId id, bool complete) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->id_ == id; });
  if (it == tweens_.end()) return;
  std::unique_ptr<Tween> cancelled = std::move(*it);
  tweens_.erase(it);
  if (complete) Finish(*cancelled, true);
}

void TweenSystem::Cancel(GameObject& object, bool complete) {
  // Ids are gathered first because cancelling erases from the list being walked.
  std::vector<TweenId> ids;
  for (const auto& t : tweens_)
    if (t->target_.get() == &object) ids.push_back(t->id_);
  for (TweenId id : ids) Cancel(id, complete);
}

// A tween still waiting for its delay counts as well.
bool TweenSystem::IsTweening(const GameObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->target_.get() == &object; });
}

bool TweenSystem::IsTweening(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->id_ == id; });
}

}  // namespace engine
