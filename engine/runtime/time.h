#pragma once
// The runtime's clock. Game time stops at time scale 0; real time does not.
#include <cstdint>

namespace engine {

class Time {
 public:
  double time() const { return time_; }               // game seconds since start
  float deltaTime() const { return deltaTime_; }      // this frame, scaled (fixed step inside physics)
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double realtimeSinceStartup() const { return realTime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  long long frameCount() const { return frameCount_; }
  long long physicsStepCount() const { return physicsStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Wall clock as UTC seconds since 1970; tests may set it.
  double utcNow() const;
  void SetUtcNow(double secondsSince1970) { utcOverride_ = secondsSince1970; hasUtcOverride_ = true; }
  void ClearUtcOverride() { hasUtcOverride_ = false; }

 private:
  friend class Runtime;
  double time_ = 0;
  double realTime_ = 0;
  double fixedTime_ = 0;
  double levelLoadTime_ = 0;
  float deltaTime_ = 0;
  float frameDelta_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  long long frameCount_ = 0;
  long long physicsStepCount_ = 0;
  bool inFixedStep_ = false;
  double utcOverride_ = 0;
  bool hasUtcOverride_ = false;
};

}  // namespace engine
