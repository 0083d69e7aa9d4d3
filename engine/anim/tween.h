#pragma once
// Value tweens: move, local move, scale and fade of a scene object (or interface element),
// and plain values, over time with easing, delay and a completion call; killable.
//
//   engine::tween::MoveLocal(text, {0, 60, 0}, 1.f).SetIgnoreTimeScale(true).SetEase(Ease::OutQuad);
//   engine::tween::Value(0, 1, 2.f, [&](float v) { alpha = v; }).OnComplete([&] { Hide(); });
//
// A tween on an object that is destroyed ends quietly, without its completion call.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;
using TweenId = unsigned long long;

class Tween {
 public:
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  Tween& SetIgnoreTimeScale(bool ignore) { unscaled_ = ignore; return *this; }
  Tween& OnComplete(std::function<void()> call) { complete_ = std::move(call); return *this; }
  TweenId id() const { return id_; }

 private:
  friend class TweenSystem;
  TweenId id_ = 0;
  Ref<GameObject> target_;
  bool hasTarget_ = false;
  float duration_ = 1;
  float delay_ = 0;
  float elapsed_ = 0;
  bool unscaled_ = false;
  bool started_ = false;
  Ease ease_ = Ease::Linear;
  std::function<void()> start_;           // takes the start value when the delay is over
  std::function<void(float)> apply_;      // progress 0..1 (eased)
  std::function<void()> complete_;
};

class TweenSystem : public System {
 public:
  explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}
  static TweenSystem& Install(Runtime& runtime);

  void OnUpdate() override;  // after the per-frame hooks

  Tween& Move(GameObject& object, Vector3 to, float seconds);       // world position
  Tween& MoveLocal(GameObject& object, Vector3 to, float seconds);  // local position
  Tween& Scale(GameObject& object, Vector3 to, float seconds);
  // Every graphic (image, text) on the object and under it, to an opacity.
  Tween& Fade(GameObject& object, float alpha, float seconds);
  Tween& Value(float from, float to, float seconds, std::function<void(float)> update);
  Tween& Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> update);

  // Stops tweens; with `complete` they jump to their end and call their completion first.
  void Cancel(TweenId id, bool complete = false);
  void Cancel(GameObject& object, bool complete = false);
  bool IsTweening(const GameObject& object) const;
  bool IsTweening(TweenId id) const;
  std::size_t count() const { return tweens_.size(); }

 private:
  Tween& Add(GameObject* target, float seconds);
  void Finish(Tween& tween, bool call);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextId_ = 1;
};

// The current runtime's tweens (installed on first use).
namespace tween {
TweenSystem& Current();
inline Tween& Move(GameObject& o, Vector3 to, float s) { return Current().Move(o, to, s); }
inline Tween& MoveLocal(GameObject& o, Vector3 to, float s) { return Current().MoveLocal(o, to, s); }
inline Tween& Scale(GameObject& o, Vector3 to, float s) { return Current().Scale(o, to, s); }
inline Tween& Fade(GameObject& o, float alpha, float s) { return Current().Fade(o, alpha, s); }
inline Tween& Value(float from, float to, float s, std::function<void(float)> f) {
  return Current().Value(from, to, s, std::move(f));
}
inline void Cancel(TweenId id, bool complete = false) { Current().Cancel(id, complete); }
inline void Cancel(GameObject& o, bool complete = false) { Current().Cancel(o, complete); }
}  // namespace tween

}  // namespace engine
