#pragma once
// Delayed and repeating calls and routines of one runtime, each owned by a component.
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/routine.h"

namespace engine {

class Runtime;

class Scheduler {
 public:
  explicit Scheduler(Runtime& runtime) : runtime_(runtime) {}
  ~Scheduler();

  InvokeId AddInvoke(Component& owner, std::function<void()> call, float delay, float rate, bool cancelOnDisable);
  void CancelInvoke(InvokeId id);
  void CancelInvokes(const Component& owner);
  void OwnerDisabled(const Component& owner);
  bool IsInvoking(const Component& owner) const;

  // `owner` may be null for a routine that belongs to the runtime.
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  size_t routineCount() const;

  // Phases of the frame.
  void RunInvokes();
  void ResumeFrameRoutines();
  void ResumePhysicsRoutines();
  void ResumeEndOfFrameRoutines();
  // Owner gone: its calls and routines end.
  void OwnerDestroyed(const Component& owner);
  void Clear();

 private:
  struct Invoke {
    InvokeId id;
    std::weak_ptr<Object> owner;
    const Component* ownerRaw;
    std::function<void()> call;
    double due;
    float rate;
    bool cancelOnDisable;
    bool dead = false;
  };
  struct Running {
    RoutineId id;
    bool owned;
    std::weak_ptr<Object> owner;
    const Component* ownerRaw;
    Routine::Handle handle;
    bool dead = false;
  };
  bool Ready(const RoutineWait& wait, WaitKind phase) const;
  void Resume(size_t index);
  void ResumeReady(WaitKind phase);
  void Sweep();

  Runtime& runtime_;
  std::vector<Invoke> invokes_;
  std::vector<Running> routines_;
  InvokeId nextInvoke_ = 1;
  RoutineId nextRoutine_ = 1;
  int resuming_ = 0;
};

}  // namespace engine
