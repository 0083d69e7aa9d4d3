#pragma once
// Resumable routines (C++20 coroutines) that wait for time, frames, physics steps or the end
// of the frame. A routine started by a component ends with the component's object.
//
//   engine::Routine Blink() {
//     for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Runtime;

struct WaitForSeconds { float seconds; };          // game time: stops while time scale is 0
struct WaitForRealSeconds { float seconds; };      // real time: goes on while paused
struct NextFrame {};
struct NextPhysicsStep {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };   // checked once a frame
struct WaitWhile { std::function<bool()> condition; };

enum class WaitKind { Started, NextFrame, GameTime, RealTime, PhysicsStep, EndOfFrame, Until, Done };

struct RoutineWait {
  WaitKind kind = WaitKind::Started;
  double until = 0;          // for time waits
  long long afterFrame = 0;  // resume only in a later frame than this
  long long afterStep = 0;   // resume only after a later physics step than this
  std::function<bool()> condition;
  bool invert = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Runtime* runtime = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      wait.kind = WaitKind::Done;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(NextPhysicsStep);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
