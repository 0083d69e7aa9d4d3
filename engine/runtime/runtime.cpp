/*
 * Drives one game from frame to frame and moves its components through waking, enabling, starting,
 * hook calls and destruction. Wake gives a component Awake and OnEnable and queues its Start;
 * RunStarts drains that queue and enters the component in the per-hook lists that Step walks.
 * Disable takes it out of those lists again, while destroy requests wait in a queue that Step
 * empties near the end of the frame. Hooks can create, disable or destroy almost anything, so the
 * loops work on copies, weak pointers or lists with null holes, and check flags again after a hook
 * returns.
 */
#include "engine/runtime/runtime.h"

// Sections: current runtime and locals · frame · destroy · lifecycle (wake, enable, start, hook
// lists) · find · systems. Scenes are in runtime_scenes.cpp, instantiation in runtime_instantiate.cpp.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/runtime/scheduler.h"

namespace engine {

// ---------------------------------------------------------------- current runtime and locals

namespace {
thread_local Runtime* currentRuntime = nullptr;
// Slot numbers are shared by the whole process while the values sit in each runtime's own locals_,
// so one slot finds a separate value in every runtime. Atomic because slots may be taken on
// several threads.
std::atomic<std::size_t> nextLocalSlot{0};
}  // namespace

namespace detail {
// Null for a null pointer, and also for an object that no shared_ptr owns or whose last owner has
// gone.
std::shared_ptr<Object> SharedOf(Object* object) { return object ? object->weak_from_this().lock() : nullptr; }

std::size_t NewRuntimeLocalSlot() { return nextLocalSlot++; }
void* RuntimeLocalValue(Runtime& runtime, std::size_t slot) { return runtime.LocalValue(slot); }
void SetRuntimeLocalValue(Runtime& runtime, std::size_t slot, void* value, void (*deleter)(void*)) {
  runtime.SetLocalValue(slot, value, deleter);
}
Runtime& CurrentRuntimeOrDie() {
  if (!currentRuntime) {
    std::fprintf(stderr, "fatal: runtime-local state used with no current runtime\n");
    std::abort();
  }
  return *currentRuntime;
}
}  // namespace detail

Runtime* Runtime::Current() { return currentRuntime; }

// Scopes nest by remembering the previous runtime, so they must end in reverse order on the thread
// that opened them.
Runtime::Scope::Scope(Runtime& runtime) : previous_(currentRuntime) { currentRuntime = &runtime; }
Runtime::Scope::~Scope() { currentRuntime = previous_; }

void* Runtime::LocalValue(std::size_t slot) const { return slot < locals_.size() ? locals_[slot].first : nullptr; }

// Slots may be set in any order: setting slot 3 in an empty table makes four entries, and slots 0
// to 2 read as null. The old value is deleted before the new one is stored, so value must not be
// the pointer already held there.
void Runtime::SetLocalValue(std::size_t slot, void* value, void (*deleter)(void*)) {
  if (slot >= locals_.size()) locals_.resize(slot + 1, {nullptr, nullptr});
  if (locals_[slot].first && locals_[slot].second) locals_[slot].second(locals_[slot].first);
  locals_[slot] = {value, deleter};
}

// The scheduler and both built-in scenes receive a runtime whose later members, such as hooks_ and
// destroys_, are not constructed yet. Their constructors may keep the reference but must not reach
// those members.
Runtime::Runtime()
    : scheduler_(std::make_unique<Scheduler>(*this)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", SceneKind::Persistent)),
      templates_(std::make_unique<Scene>(*this, "Templates", SceneKind::Templates)) {
  persistent_->loaded_ = true;
  templates_->loaded_ = true;
}

Runtime::~Runtime() {
  Shutdown();
  // The Scope inside Shutdown has ended by now, and a deleter that uses runtime-local state needs
  // a current runtime.
  Scope scope(*this);
  // Locals last, newest first: they may refer to systems or to one another.
  for (auto it = locals_.rbegin(); it != locals_.rend(); ++it)
    if (it->first && it->second) it->second(it->first);
  locals_.clear();
}

// ---------------------------------------------------------------- frame

void Runtime::Step(float deltaSeconds) {
  if (shutDown_) return;
  Scope scope(*this);
  inFrame_ = true;
  // Written as a negated comparison because NaN compares false with everything; a plain "< 0" test
  // would let it into the clocks.
  if (!(deltaSeconds >= 0)) deltaSeconds = 0;  // NaN or negative

  Time& t = time_;
  ++t.frameCount_;
  t.unscaledDeltaTime_ = deltaSeconds;
  t.realTime_ += deltaSeconds;
  t.frameDelta_ = deltaSeconds * t.timeScale_;
  t.time_ += t.frameDelta_;
  t.deltaTime_ = t.frameDelta_;

  ForEachSystem([](System& s) { s.OnInput(); });
  // Starts run before the physics loop so that a component has had Start before its first
  // FixedUpdate.
  RunStarts();

  // Physics steps owed by the clock.
  const double epsilon = 1e-9;
  // Whole steps are paid off and the remainder stays owed. With a step of 0.02 and the clock going
  // from 0 to 0.05, fixedTime_ reaches 0.02 and 0.04, then stops because 0.06 is beyond the clock.
  // The epsilon keeps rounding from pushing an exactly due step into the next frame.
  while (t.fixedTime_ + t.fixedDeltaTime_ <= t.time_ + epsilon) {
    t.fixedTime_ += t.fixedDeltaTime_;
    t.inFixedStep_ = true;
    // Code running inside the step sees the fixed delta as deltaTime; the frame's own delta is put
    // back after the physics routines.
    t.deltaTime_ = t.fixedDeltaTime_;
    float step = t.fixedDeltaTime_;
    ForEachSystem([&](System& s) { s.OnBeforePhysicsStep(step); });
    RunHook(1, &Component::FixedUpdate);
    ForEachSystem([&](System& s) { s.OnPhysicsStep(step); });
    ++t.physicsStepCount_;
    scheduler_->ResumePhysicsRoutines();
    t.inFixedStep_ = false;
    t.deltaTime_ = t.frameDelta_;
    // Components woken during this step get Start before the next step's FixedUpdate pass.
    RunStarts();
  }

  RunStarts();
  RunHook(0, &Component::Update);
  ForEachSystem([](System& s) { s.OnUpdate(); });
  scheduler_->RunInvokes();
  scheduler_->ResumeFrameRoutines();
  RunHook(2, &Component::LateUpdate);
  ForEachSystem([](System& s) { s.OnLateUpdate(); });
  ForEachSystem([](System& s) { s.OnNetwork(); });
  ForEachSystem([](System& s) { s.OnGuiBegin(); });
  RunHook(3, &Component::OnGUI);
  ForEachSystem([](System& s) { s.OnGuiEnd(); });
  ForEachSystem([](System& s) { s.OnRender(); });
  scheduler_->ResumeEndOfFrameRoutines();
  ForEachSystem([](System& s) { s.OnFrameEnd(); });
  ProcessDestroys(false);

  inFrame_ = false;
  std::vector<PendingLoad> loads;
  // The queue is swapped out first, so a request queued while these scenes load goes into a fresh
  // list and waits for the next Step.
  loads.swap(loads_);
  for (auto& load : loads) {
    bool ok = LoadSceneNow(load.name, load.mode);
    if (load.handle) {
      // A failed load also ends as done with full progress, so a waiter has to read failed to tell
      // the two apart.
      load.handle->isDone = true;
      load.handle->failed = !ok;
      load.handle->progress = 1;
    }
  }
}

int Runtime::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!quitRequested_ && !shutDown_) {
    auto frameStart = Clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // A long stall (debugger, slow load) must not turn into a burst of physics steps.
    Step(std::min(dt, 0.25f));
    int fps = application_.targetFrameRate();
    if (fps > 0) {
      auto target = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(target);
    }
  }
  return exitCode_;
}

void Runtime::RequestQuit(int exitCode) {
  // The first request decides the code: RequestQuit(2) followed by RequestQuit(0) makes Run return
  // 2.
  if (!quitRequested_) exitCode_ = exitCode;
  quitRequested_ = true;
}

void Runtime::Shutdown() {
  if (shutDown_) return;
  Scope scope(*this);
  // Set before any quit hook runs, so a hook that calls Shutdown or Step returns at once.
  shutDown_ = true;
  // Gathered before the first hook is called, because a hook that creates objects would change the
  // vectors being walked. Components that never had Awake get no quit hook.
  std::vector<Component*> live;
  for (Scene* scene : loadedScenes())
    for (const auto& o : scene->objects())
      for (const auto& c : o->components())
        if (c->awoken_) live.push_back(c.get());
  for (Component* c : live) c->OnApplicationQuit();
  ForEachSystem([](System& s) { s.OnQuit(); });
  for (auto& scene : scenes_) UnloadScene(*scene, DestroyCause::Quit);
  scenes_.clear();
  active_ = nullptr;
  UnloadScene(*persistent_, DestroyCause::Quit);
  UnloadScene(*templates_, DestroyCause::Quit);
  destroys_.clear();
  startQueue_.clear();
  // Systems go after all scenes, since destroy hooks may still use them. They are popped from the
  // back, so the highest order() goes first.
  scheduler_->Clear();
  while (!systems_.empty()) systems_.pop_back();
  systemsByType_.clear();
}

// ---------------------------------------------------------------- destroy

void Runtime::DestroyChildren(Transform& parent) {
  // A copy, because SetParent changes the parent's child list during the loop.
  const std::vector<Transform*> children = parent.children();
  for (Transform* child : children) {
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
  // This flag is set when destruction really happens, not when it is asked for, so a queued object
  // still reports false and is caught by the search below.
  if (object.destroyRequested()) return;
  double when = time_.time_ + std::max(0.0f, delaySeconds);
  for (auto& d : destroys_)
    if (d.target.lock().get() == &object) {
      // A repeated request can only bring the time forward. At time 10, delays of 5 and then 2
      // give 15 and then 12; a later delay of 8 changes nothing.
      d.when = std::min(d.when, when);
      return;
    }
  // The weak pointer does not keep the target alive; an entry whose target has gone is dropped at
  // the next sweep.
  destroys_.push_back({object.weak_from_this(), when});
}

void Runtime::Destroy(Component& component, float delaySeconds) {
  if (component.destroyRequested()) return;
  double when = time_.time_ + std::max(0.0f, delaySeconds);
  for (auto& d : destroys_)
    if (d.target.lock().get() == &component) {
      d.when = std::min(d.when, when);
      return;
    }
  destroys_.push_back({component.weak_from_this(), when});
}

void Runtime::DestroyImmediate(GameObject& object) {
  // During a hook pass the object may be the one whose hook is running, so the request is deferred
  // instead.
  if (iterating_ > 0) {
    Destroy(object);
    return;
  }
  Scope scope(*this);
  Scene* scene = object.scene_;
  // This marks the subtree and runs its hooks; the erase that follows releases the scene's
  // ownership. The caller's reference may dangle once this function returns.
  DestroyNow(object, DestroyCause::Destroy);
  if (scene)
    scene->objects_.erase(std::remove_if(scene->objects_.begin(), scene->objects_.end(),
                                         [](const auto& o) { return o->destroyRequested(); }),
                          scene->objects_.end());
}

void Runtime::ProcessDestroys(bool all) {
  // Destroy hooks may ask for more destroys: loop until none is due.
  for (int pass = 0; pass < 16; ++pass) {
    // Strong references keep each target valid through the pass even if an earlier target's hooks
    // destroy it; the destroy functions then return early on its flag.
    std::vector<std::shared_ptr<Object>> due;
    std::vector<PendingDestroy> keep;
    for (auto& d : destroys_) {
      auto target = d.target.lock();
      if (!target || target->destroyRequested()) continue;
      if (all || d.when <= time_.time_ + 1e-5) {  // float delays vs double clock
        due.push_back(std::move(target));
      } else {
        keep.push_back(d);
      }
    }
    // Stored before any hook runs, so new requests are appended to destroys_ and looked at in the
    // next pass. After 16 passes the rest waits for the next call.
    destroys_ = std::move(keep);
    if (due.empty()) break;
    std::vector<Scene*> touched;
    for (auto& target : due) {
      if (auto* object = dynamic_cast<GameObject*>(target.get())) {
        if (object->scene_) touched.push_back(object->scene_);
        DestroyNow(*object, DestroyCause::Destroy);
      } else if (auto* component = dynamic_cast<Component*>(target.get())) {
        DestroyComponentNow(*component, DestroyCause::Destroy);
      }
    }
    // Sorting brings duplicates together so that unique can drop them and each scene is swept
    // once, however many of its objects died.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Scene* scene : touched)
      scene->objects_.erase(std::remove_if(scene->objects_.begin(), scene->objects_.end(),
                                           [](const auto& o) { return o->destroyRequested(); }),
                            scene->objects_.end());
  }
}

void Runtime::DestroyNow(GameObject& object, DestroyCause cause) {
  if (object.destroyRequested_) return;
  // The whole subtree goes; mark first so lookups during the hooks skip it.
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&object.transform()};
  // Parents come before their children, and the last child is visited first: a root with children
  // A and B gives root, B, A.
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  for (GameObject* o : subtree) o->destroyRequested_ = true;
  std::shared_ptr<GameObject> keepAlive = std::static_pointer_cast<GameObject>(object.shared_from_this());
  for (GameObject* o : subtree) {
    // Copying the shared pointers keeps the components alive and the loop steady if a hook changes
    // the object's list.
    auto components = o->components_;
    // All live components of the object are disabled before any of them gets OnDestroy.
    for (auto& c : components)
      if (c->live_) Disable(*c);
    for (auto& c : components) {
      c->destroyRequested_ = true;
      // OnDestroy pairs with Awake: a component that was never woken gets none, though the
      // scheduler is still told about it.
      if (c->awoken_) {
        c->destroyCause_ = cause;
        c->OnDestroy();
      }
      scheduler_->OwnerDestroyed(*c);
    }
  }
  // Only the root has to be unhooked, so that a surviving parent stops listing it; links inside
  // the subtree go with it.
  object.transform().DetachFromParent();
  // Scenes drop the objects when they sweep (destroyRequested).
}

void Runtime::DestroyComponentNow(Component& component, DestroyCause cause) {
  if (component.destroyRequested_) return;
  // Detaching may drop the owner's reference, so this one holds the component until the function
  // ends. Detaching comes last so that the hooks can still reach the game object.
  auto keepAlive = component.shared_from_this();
  if (component.live_) Disable(component);
  component.destroyRequested_ = true;
  if (component.awoken_) {
    component.destroyCause_ = cause;
    component.OnDestroy();
  }
  scheduler_->OwnerDestroyed(component);
  if (component.owner_) component.owner_->DetachComponent(component);
}

// ---------------------------------------------------------------- lifecycle

void Runtime::CollectComponents(GameObject& object, std::vector<Component*>& out, bool onlyActive) {
  if (onlyActive && !object.activeInHierarchy()) return;
  for (auto& c : object.components_)
    if (!c->destroyRequested()) out.push_back(c.get());
  for (Transform* child : object.transform().children()) CollectComponents(child->gameObject(), out, onlyActive);
}

void Runtime::Wake(const std::vector<Component*>& components) {
  // Weak pointers, because one component's Awake may destroy another that is still waiting its
  // turn.
  std::vector<std::weak_ptr<Object>> order;
  std::vector<Component*> sorted = components;
  // Stable, so equal orders keep the order passed in: orders 0, -10, 0 run as the -10 first, then
  // the two zeros as given.
  std::stable_sort(sorted.begin(), sorted.end(), [](Component* a, Component* b) {
    return a->type().executionOrder < b->type().executionOrder;
  });
  for (Component* c : sorted) order.push_back(c->weak_from_this());
  for (auto& weak : order) {
    auto held = weak.lock();
    if (!held) continue;
    auto* c = static_cast<Component*>(held.get());
    if (c->destroyRequested() || !c->owner_ || !c->owner_->activeInHierarchy()) continue;
    // Awake runs once, even for a component that is disabled; only OnEnable depends on enabled_.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Everything is tested again because Awake may have disabled, destroyed or already enabled the
    // component; the live_ test prevents a second OnEnable.
    if (c->enabled_ && !c->live_ && !c->destroyRequested() && c->owner_->activeInHierarchy()) Enable(*c);
  }
}

void Runtime::Enable(Component& c) {
  c.live_ = true;
  c.OnEnable();
  if (!c.live_) return;  // disabled itself in OnEnable
  // Start happens once in a lifetime, so a component enabled again later goes straight back into
  // the hook lists. startQueued_ stops quick off-and-on switching from queueing it twice.
  if (c.started_) {
    AddToHooks(c);
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.weak_from_this());
  }
}

void Runtime::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // Removal comes before OnDisable, so the component is already out of the lists when its hook
  // runs.
  RemoveFromHooks(c);
  scheduler_->OwnerDisabled(c);
  c.OnDisable();
}

void Runtime::RunStarts() {
  // A Start may wake further components, so the queue is drained until it stays empty.
  while (!startQueue_.empty()) {
    std::vector<std::weak_ptr<Object>> queue;
    queue.swap(startQueue_);
    std::vector<std::shared_ptr<Object>> held;
    for (auto& w : queue)
      if (auto p = w.lock()) held.push_back(std::move(p));
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
      return static_cast<Component*>(a.get())->type().executionOrder <
             static_cast<Component*>(b.get())->type().executionOrder;
    });
    for (auto& p : held) {
      auto* c = static_cast<Component*>(p.get());
      // Cleared even when the component is skipped below; otherwise one disabled before its Start
      // could never be queued again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || c->destroyRequested()) continue;
      // Set before Start, so switching off and on inside Start leads to the hook lists and not to
      // a second Start. AddToHooks ignores lists the component is already in.
      c->started_ = true;
      c->Start();
      if (c->live_ && !c->destroyRequested()) AddToHooks(*c);
    }
  }
}

void Runtime::AddToHooks(Component& c) {
  unsigned mask = c.type().hooks;
  for (int h = 0; h < kHookListCount; ++h) {
    // Bit h of the mask stands for hook list h, so a mask of 5 joins lists 0 and 2. An index of -1
    // means not listed.
    if (!(mask & (1u << h)) || c.hookIndex_[h] >= 0) continue;
    HookList& list = hooks_[h][c.type().executionOrder];
    c.hookIndex_[h] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
  }
}

void Runtime::RemoveFromHooks(Component& c) {
  for (int h = 0; h < kHookListCount; ++h) {
    if (c.hookIndex_[h] < 0) continue;
    HookList& list = hooks_[h][c.type().executionOrder];
    // Leaving a null keeps the other components' stored indices right and lets a pass in progress
    // carry on; Compact closes the gaps later.
    list.items[static_cast<size_t>(c.hookIndex_[h])] = nullptr;
    ++list.holes;
    c.hookIndex_[h] = -1;
  }
}

void Runtime::Compact(HookList& list, int hook) {
  size_t out = 0;
  for (size_t n = 0; n < list.items.size(); ++n) {
    Component* c = list.items[n];
    if (!c) continue;
    // The stored index must follow the move, or a later removal would clear another component's
    // entry. In [A, null, B], B goes from index 2 to 1.
    c->hookIndex_[hook] = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = 0;
}

void Runtime::RunHook(int hook, void (Component::*fn)()) {
  switch (hook) {
    // These numbers index hooks_ and are also the bit positions tested in AddToHooks.
    case 0: return RunHookList(0, [](Component* c) { c->Update(); });
    case 1: return RunHookList(1, [](Component* c) { c->FixedUpdate(); });
    case 2: return RunHookList(2, [](Component* c) { c->LateUpdate(); });
    case 3: return RunHookList(3, [](Component* c) { c->OnGUI(); });
    default: (void)fn; return;
  }
}

template <class Call>
void Runtime::RunHookList(int hook, Call call) {
  // While this is above zero, DestroyImmediate defers. It is a counter so that passes may nest.
  ++iterating_;
  // The map yields buckets in ascending execution order, and adding a bucket does not invalidate
  // the reference to the current one.
  for (auto& [order, list] : hooks_[hook]) {
    // Components started during the pass wait for the next one.
    size_t count = list.items.size();
    Component** items = list.items.data();
    for (size_t n = 0; n < count; ++n) {
      // Components live all over the heap: fetch a few ahead.
      if (n + 8 < count) __builtin_prefetch(items[n + 8]);
      // Null marks a component disabled since the last compaction, possibly by a hook earlier in
      // this pass.
      if (Component* c = items[n]) call(c);
      items = list.items.data();  // a hook may have added to the list
    }
  }
  --iterating_;
  for (auto& [order, list] : hooks_[hook])
    if (list.holes > 0) Compact(list, hook);
}

void Runtime::ComponentAttached(Component& component) {
  GameObject& o = component.gameObject();
  // While waking is suspended, the code building the hierarchy must wake the components itself
  // later.
  if (!o.scene_ || o.isTemplate() || suspendWake_ > 0 || !o.activeInHierarchy()) return;
  Wake({&component});
}

void Runtime::ComponentEnabledChanged(Component& component) {
  GameObject& o = component.gameObject();
  if (!o.scene_ || o.isTemplate() || component.destroyRequested()) return;
  if (component.enabled_) {
    // A component enabled for the first time goes through Wake to get its Awake; after that,
    // Enable alone is enough.
    if (!component.awoken_) {
      if (suspendWake_ == 0 && o.activeInHierarchy()) Wake({&component});
    } else if (!component.live_ && o.activeInHierarchy()) {
      Enable(component);
    }
  } else {
    Disable(component);
  }
}

void Runtime::ObjectActiveChanged(GameObject& object) {
  if (object.isTemplate() || object.destroyRequested() || suspendWake_ > 0) return;
  std::vector<Component*> all;
  CollectComponents(object, all, false);
  if (object.activeInHierarchy()) {
    std::vector<Component*> active;
    // Waking stops at inactive children, whose subtrees stay asleep, while deactivation covers the
    // entire subtree.
    CollectComponents(object, active, true);
    Wake(active);
  } else {
    for (Component* c : all)
      if (c->live_) Disable(*c);
  }
}

// ---------------------------------------------------------------- find

GameObject* Runtime::Find(std::string_view name) const {
  // For "A/B/C" the search looks for a root object named "A" and asks its transform for "B/C". If
  // that root lacks the path, the search goes on to the next root named "A".
  size_t slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (slash == std::string_view::npos) {
          if (o.name() == name) found = &o;
        } else if (!o.transform().parent() && o.name() == first) {
          Transform* t = o.transform().Find(name.substr(slash + 1));
          if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
        // Returning false ends the walk, so the first match wins.
        return found == nullptr;
      },
      false);
  return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
      },
      false);
  return found;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
      },
      false);
  return out;
}

// ---------------------------------------------------------------- systems

void Runtime::RemoveSystem(System& system) {
  // The lookup entries hold raw pointers, so they go before the system is freed. ForEachSystem
  // also walks raw pointers, so a system must not be removed while a phase is running.
  for (auto it = systemsByType_.begin(); it != systemsByType_.end();)
    it = it->second == &system ? systemsByType_.erase(it) : std::next(it);
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s.get() == &system; }),
                 systems_.end());
}

}  // namespace engine
