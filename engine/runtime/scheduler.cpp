/*
 * Runs delayed calls and coroutine routines against the runtime's clock. Calls wait in invokes_
 * until RunInvokes finds them due; routines run at once to their first wait, and each later phase
 * resumes those whose wait Ready accepts. The await_transform overloads record what a routine
 * waits for, and Ready reads that record. Cancelling only marks entries dead, and they are removed
 * once no loop or running routine depends on them.
 */
#include "engine/runtime/scheduler.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

InvokeId Scheduler::AddInvoke(Component& owner, std::function<void()> call, float delay, float rate,
                              bool cancelOnDisable) {
  InvokeId id = nextInvoke_++;
  // A negative delay counts as zero. The weak pointer tells whether the owner still lives; the raw
  // one is only compared, to find an owner's entries.
  invokes_.push_back({id, owner.weak_from_this(), &owner, std::move(call),
                      runtime_.time().time() + std::max(0.0f, delay), rate, cancelOnDisable});
  return id;
}

void Scheduler::CancelInvoke(InvokeId id) {
  // The entry is marked, not erased, since a running call may get here while RunInvokes walks the
  // list by index.
  for (auto& i : invokes_)
    if (i.id == id) i.dead = true;
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner) i.dead = true;
}

void Scheduler::OwnerDisabled(const Component& owner) {
  for (auto& i : invokes_)
    if (i.ownerRaw == &owner && i.cancelOnDisable) i.dead = true;
}

bool Scheduler::IsInvoking(const Component& owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return !i.dead && i.ownerRaw == &owner; });
}

void Scheduler::RunInvokes() {
  double now = runtime_.time().time();
  // Calls added while running wait for the next pass.
  size_t count = invokes_.size();
  for (size_t n = 0; n < count; ++n) {
    if (invokes_[n].dead || invokes_[n].due > now) continue;
    if (invokes_[n].owner.expired()) {
      invokes_[n].dead = true;
      continue;
    }
    // Copied out because the call may add invokes and reallocate the vector, which would move the
    // stored function while it runs.
    std::function<void()> call = invokes_[n].call;
    if (invokes_[n].rate > 0) {
      invokes_[n].due += invokes_[n].rate;
      // With due 1.0, rate 0.5 and now 2.2, the step to 1.5 is still in the past, so the next run
      // is set to 2.7.
      if (invokes_[n].due <= now) invokes_[n].due = now + invokes_[n].rate;  // never run a backlog
    } else {
      // Marked before the call runs, so IsInvoking no longer counts this entry from inside it.
      invokes_[n].dead = true;
    }
    call();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.dead; }),
                 invokes_.end());
}

RoutineId Scheduler::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  Routine::Handle handle = routine.Release();
  // Must be set before the first resume, because the await_transform overloads read the clock
  // through it.
  handle.promise().runtime = &runtime_;
  RoutineId id = nextRoutine_++;
  Running r{id, owner != nullptr, owner ? owner->weak_from_this() : std::weak_ptr<Object>{}, owner, handle};
  routines_.push_back(std::move(r));
  Resume(routines_.size() - 1);
  // Sweep destroys coroutine frames and shifts indices, so it waits until no routine is being
  // resumed. A routine that stops itself is therefore destroyed only after it has suspended.
  if (resuming_ == 0) Sweep();
  return id;
}

void Scheduler::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.dead = true;
  if (resuming_ == 0) Sweep();
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.ownerRaw == &owner) r.dead = true;
  if (resuming_ == 0) Sweep();
}

size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Running& r) {
    return !r.dead && !r.handle.done();
  }));
}

void Scheduler::OwnerDestroyed(const Component& owner) {
  CancelInvokes(owner);
  StopRoutines(owner);
}

bool Scheduler::Ready(const RoutineWait& w, WaitKind phase) const {
  const Time& t = runtime_.time();
  switch (w.kind) {
    case WaitKind::NextFrame:
      return phase == WaitKind::NextFrame && t.frameCount() > w.afterFrame;
    case WaitKind::GameTime:
      // The frame check makes even a zero-second wait last until a later frame.
      return phase == WaitKind::NextFrame && t.frameCount() > w.afterFrame && t.time() >= w.until;
    case WaitKind::RealTime:
      return phase == WaitKind::NextFrame && t.frameCount() > w.afterFrame && t.realtimeSinceStartup() >= w.until;
    case WaitKind::Until:
      return phase == WaitKind::NextFrame && t.frameCount() > w.afterFrame && w.condition &&
             w.condition() != w.invert;
    case WaitKind::PhysicsStep:
      return phase == WaitKind::PhysicsStep && t.physicsStepCount() > w.afterStep;
    case WaitKind::EndOfFrame:
      // Unlike the frame-phase waits, this one admits the same frame: a wait begun in frame 10 can
      // end at the close of frame 10, whereas NextFrame needs frame 11.
      return phase == WaitKind::EndOfFrame && t.frameCount() >= w.afterFrame;
    default:
      return false;
  }
}

void Scheduler::Resume(size_t index) {
  ++resuming_;
  // The handle is held locally because the routine may start others and reallocate routines_.
  Routine::Handle h = routines_[index].handle;
  h.resume();
  --resuming_;
  if (h.done()) {
    for (auto& r : routines_)
      if (r.handle == h) r.dead = true;
  }
}

void Scheduler::Sweep() {
  for (auto& r : routines_)
    if (r.dead && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                  routines_.end());
}


void Scheduler::ResumeReady(WaitKind phase) {
  // Routines started while resuming wait for the next pass.
  size_t count = routines_.size();
  for (size_t n = 0; n < count; ++n) {
    if (routines_[n].dead) continue;
    // A routine of the runtime has an empty weak pointer, which also reads as expired, so owned is
    // tested first.
    if (routines_[n].owned && routines_[n].owner.expired()) {
      routines_[n].dead = true;
      continue;
    }
    if (Ready(routines_[n].handle.promise().wait, phase)) Resume(n);
  }
  Sweep();
}

void Scheduler::ResumeFrameRoutines() { ResumeReady(WaitKind::NextFrame); }
void Scheduler::ResumePhysicsRoutines() { ResumeReady(WaitKind::PhysicsStep); }
void Scheduler::ResumeEndOfFrameRoutines() { ResumeReady(WaitKind::EndOfFrame); }

void Scheduler::Clear() {
  invokes_.clear();
  for (auto& r : routines_) r.dead = true;
  if (resuming_ == 0) Sweep();
}

// ---- awaitables ----

void Routine::promise_type::unhandled_exception() {
  // Ending the exception here keeps it from passing through Resume, which would leave resuming_
  // raised and block later sweeps.
  LogError("A routine stopped on an exception");
  wait.kind = WaitKind::Done;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  // The reset drops a condition or invert flag left over from the previous wait.
  wait = {};
  wait.kind = WaitKind::GameTime;
  wait.until = runtime->time().time() + w.seconds;
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRealSeconds w) {
  wait = {};
  wait.kind = WaitKind::RealTime;
  wait.until = runtime->time().realtimeSinceStartup() + w.seconds;
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = WaitKind::NextFrame;
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextPhysicsStep) {
  wait = {};
  wait.kind = WaitKind::PhysicsStep;
  wait.afterStep = runtime->time().physicsStepCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = {};
  wait.kind = WaitKind::EndOfFrame;
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = WaitKind::Until;
  wait.condition = std::move(w.condition);
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = WaitKind::Until;
  wait.condition = std::move(w.condition);
  // Ready compares the condition's result with this flag, so the wait ends once the condition
  // returns false.
  wait.invert = true;
  wait.afterFrame = runtime->time().frameCount();
  return {};
}

}  // namespace engine
