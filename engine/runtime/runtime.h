#pragma once
// One running game: scenes, clock, random source, log, application facts, scheduling and
// the platform systems (physics, network, input, renderer …). A process may hold several.
//
// One frame (Step):
//   input → physics steps (FixedUpdate hooks, then the simulation and its events) → Update
//   → scheduled calls and routines → LateUpdate → network → interface (OnGUI) → render
//   → end-of-frame routines → deferred destroys → pending scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/math.h"
#include "engine/runtime/random.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/runtime_local.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/system.h"
#include "engine/runtime/time.h"

namespace engine {

class Scheduler;

enum class LoadSceneMode { Single, Additive };

// Builds scene contents and templates from data; installed by engine/data.
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // Fills `scene` with the objects of the named scene file. False when there is no such scene.
  virtual bool LoadScene(Runtime& runtime, Scene& scene) = 0;
  // Makes the named template in `templates`. Null when there is none.
  virtual GameObject* LoadTemplate(Runtime& runtime, Scene& templates, std::string_view name) = 0;
  // Scene names in build order (for loading by index).
  virtual std::vector<std::string> BuildOrder(Runtime& runtime) = 0;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime whose frame (or Scope) is running on this thread.
  static Runtime* Current();
  // Makes a runtime current for code that runs outside its frame (set-up, tests).
  class Scope {
   public:
    explicit Scope(Runtime& runtime);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* previous_;
  };

  // ---- frames ----
  void Step(float deltaSeconds);   // one frame with a given delta (tests and the real loop)
  int Run();                       // real clock, paced to the target frame rate, until quit
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  // Quit hooks, then everything is destroyed. Idempotent; the destructor calls it too.
  void Shutdown();
  bool inFrame() const { return inFrame_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Application& application() { return application_; }

  // ---- scenes ----
  void SetContentSource(std::unique_ptr<ContentSource> source);
  ContentSource* contentSource() const { return content_.get(); }
  // During a frame the load happens at the end of the frame; outside a frame at once.
  // False (with a log line) when the scene does not exist.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // An empty scene, made active when there is none.
  Scene& CreateScene(std::string name);
  Scene* activeScene() const { return active_; }
  const std::string& activeSceneName() const;
  std::vector<Scene*> loadedScenes() const;  // normal scenes, then the kept-across-loads one
  void DontDestroyOnLoad(GameObject& object);
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }

  // ---- objects ----
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // In a given scene (loaders). Components added while a scene or template is being built
  // wake only when the whole hierarchy exists.
  GameObject& CreateObjectIn(Scene& scene, std::string name = "GameObject", Transform* parent = nullptr);
  // Deep copy named "<template>(Clone)"; references inside the copied hierarchy point at the
  // copies. Null (with a log line) for a missing template.
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Deferred to the end of the frame (or after `delaySeconds` of game time; the earliest wins).
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  // Takes every child out of `parent` at once, so a rebuild in the same frame sees only its own,
  // and destroys them at the end of the frame.
  void DestroyChildren(Transform& parent);
  // At once, with hooks (outside iteration only).
  void DestroyImmediate(GameObject& object);

  // A template by name (loaded from content on first use). Null when there is none.
  GameObject* FindTemplate(std::string_view name);
  // Adds code-made templates (tests). The runtime owns it.
  GameObject& CreateTemplate(std::string name);

  // ---- find ----
  GameObject* Find(std::string_view name) const;           // active objects, by name or path
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;  // stable: scene then creation order

  // ---- systems ----
  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;
  void RemoveSystem(System& system);

  // ---- internal, used by objects, components and RuntimeLocal ----
  Scheduler& scheduler() { return *scheduler_; }
  void ComponentAttached(Component& component);
  void ComponentEnabledChanged(Component& component);
  void ObjectActiveChanged(GameObject& object);
  void* LocalValue(std::size_t slot) const;
  void SetLocalValue(std::size_t slot, void* value, void (*deleter)(void*));

 private:
  struct HookList {
    std::vector<Component*> items;
    int holes = 0;
  };
  struct PendingDestroy {
    std::weak_ptr<Object> target;
    double when;
  };
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class Scheduler;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoad> handle;
  };

  void Activate(GameObject& object);      // Awake/OnEnable for a newly active hierarchy
  void Deactivate(GameObject& object);
  void Wake(const std::vector<Component*>& components);
  void Enable(Component& c);
  void Disable(Component& c);
  void RunStarts();
  void RunHook(int list, void (Component::*hook)());
  template <class Call>
  void RunHookList(int hook, Call call);
  void AddToHooks(Component& c);
  void RemoveFromHooks(Component& c);
  void Compact(HookList& list, int hook);
  void ProcessDestroys(bool all);
  void DestroyNow(GameObject& object, DestroyCause cause);
  void DestroyComponentNow(Component& component, DestroyCause cause);
  void UnloadScene(Scene& scene, DestroyCause cause);
  bool LoadSceneNow(const std::string& name, LoadSceneMode mode);
  void CollectComponents(GameObject& object, std::vector<Component*>& out, bool onlyActive);
  static std::shared_ptr<GameObject> CopyShell(const GameObject& source, CloneMap& map,
                                               std::vector<std::pair<Component*, const Component*>>& pairs,
                                               std::vector<std::shared_ptr<GameObject>>& made);
  template <class Fn>
  void ForEachSystem(Fn fn);
  template <class Fn>
  void ForEachObject(Fn fn, bool includeInactive) const;

  Time time_;
  Random random_;
  Log log_;
  Application application_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ContentSource> content_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  Scene* active_ = nullptr;
  Scene* loadTarget_ = nullptr;  // the scene a load is filling
  // Per hook: buckets by execution order, each in the order components started.
  std::map<int, HookList> hooks_[kHookListCount];
  std::vector<std::weak_ptr<Object>> startQueue_;
  std::vector<PendingDestroy> destroys_;
  std::vector<PendingLoad> loads_;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, System*> systemsByType_;
  std::vector<std::pair<void*, void (*)(void*)>> locals_;
  int suspendWake_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  int exitCode_ = 0;
  int iterating_ = 0;
};

// ---- template implementations ----

template <class T, class... Args>
T& Runtime::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systemsByType_[std::type_index(typeid(T))] = system.get();
  systems_.push_back(std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  return ref;
}

template <class T>
T* Runtime::GetSystem() const {
  auto it = systemsByType_.find(std::type_index(typeid(T)));
  if (it != systemsByType_.end()) return static_cast<T*>(it->second);
  for (const auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

template <class Fn>
void Runtime::ForEachSystem(Fn fn) {
  // Systems may be added during a phase; walk a snapshot.
  std::vector<System*> snapshot;
  snapshot.reserve(systems_.size());
  for (auto& s : systems_) snapshot.push_back(s.get());
  for (System* s : snapshot) fn(*s);
}

template <class Fn>
void Runtime::ForEachObject(Fn fn, bool includeInactive) const {
  for (Scene* scene : loadedScenes())
    for (const auto& object : scene->objects())
      if (!object->destroyRequested() && (includeInactive || object->activeInHierarchy()))
        if (!fn(*object)) return;
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        for (const auto& c : object.components())
          if (!c->destroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) {
              found = t;
              return false;
            }
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject(
      [&](GameObject& object) {
        for (const auto& c : object.components())
          if (!c->destroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

}  // namespace engine
