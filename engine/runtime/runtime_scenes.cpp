/*
 * Loads, creates and unloads scenes, and moves objects into the persistent scene. Asynchronous
 * requests, and those made inside a frame, are queued in loads_; otherwise LoadSceneNow does the
 * work at once. It reads the new scene completely with waking suspended, then removes the old ones
 * in single mode, registers the new scene and wakes its components last.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>

namespace engine {

void Runtime::SetContentSource(std::unique_ptr<ContentSource> source) { content_ = std::move(source); }

bool Runtime::LoadScene(std::string_view name, LoadSceneMode mode) {
  // True here means only that the request was queued; the load itself may still fail later.
  if (inFrame_) {
    loads_.push_back({std::string(name), mode, nullptr});
    return true;
  }
  return LoadSceneNow(std::string(name), mode);
}

bool Runtime::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::vector<std::string> order = content_ ? content_->BuildOrder(*this) : std::vector<std::string>{};
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build order");
    return false;
  }
  return LoadScene(order[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto handle = std::make_shared<SceneLoad>();
  handle->name = std::string(name);
  loads_.push_back({std::string(name), mode, handle});
  return handle;
}

bool Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  Scope scope(*this);
  if (!content_) {
    log_.Error("Scene '" + name + "' couldn't be loaded: no content source");
    return false;
  }
  auto scene = std::make_unique<Scene>(*this, name, SceneKind::Normal);
  std::vector<std::string> order = content_->BuildOrder(*this);
  auto it = std::find(order.begin(), order.end(), name);
  // A scene outside the build order still loads, with index -1; the second name in the order gets
  // 1.
  scene->buildIndex_ = it == order.end() ? -1 : static_cast<int>(it - order.begin());
  ++suspendWake_;
  // Objects made while the file is read (instances of templates) belong to the new scene.
  Scene* previousTarget = loadTarget_;
  loadTarget_ = scene.get();
  bool ok = content_->LoadScene(*this, *scene);
  loadTarget_ = previousTarget;
  --suspendWake_;
  if (!ok) {
    log_.Error("Scene '" + name + "' couldn't be loaded");
    ForEachSystem([&](System& s) { s.OnSceneLoadFailed(name); });
    // Nothing of it ever woke: drop it without hooks.
    scene->objects_.clear();
    return false;
  }
  // The old scenes go only now that the new one has been read, so a failed load leaves them in
  // place.
  if (mode == LoadSceneMode::Single) {
    ForEachSystem([](System& s) { s.OnSceneUnloading(); });
    for (auto& old : scenes_) UnloadScene(*old, DestroyCause::SceneUnload);
    scenes_.clear();
    ProcessDestroys(true);
  }
  scene->loaded_ = true;
  Scene* loaded = scene.get();
  scenes_.push_back(std::move(scene));
  // An additive load leaves the active scene alone unless there is none.
  if (mode == LoadSceneMode::Single || !active_) active_ = loaded;
  time_.levelLoadTime_ = time_.time_;
  std::vector<Component*> all;
  for (GameObject* root : loaded->rootObjects()) CollectComponents(*root, all, true);
  // By now the scene is listed in scenes_ and the load time is set, so code run by the wake finds
  // both up to date.
  Wake(all);
  return true;
}

Scene& Runtime::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(*this, std::move(name), SceneKind::Normal);
  scene->loaded_ = true;
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  if (!active_) active_ = &ref;
  return ref;
}

const std::string& Runtime::activeSceneName() const {
  // The name is returned by reference, so the fallback must outlive the call.
  static const std::string none;
  return active_ ? active_->name() : none;
}

std::vector<Scene*> Runtime::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform().root();
  GameObject& top = root.gameObject();
  if (!top.scene_ || top.scene_ == persistent_.get() || top.isTemplate()) return;
  // The whole hierarchy moves, even when a child was passed in, so parents and children don't end
  // up in different scenes. Parent links stay untouched.
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& o = t->gameObject();
    if (o.scene_) persistent_->Adopt(o.scene_->Release(o));
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void Runtime::UnloadScene(Scene& scene, DestroyCause cause) {
  // rootObjects returns a separate list, so this loop doesn't iterate over objects_ while objects
  // are being destroyed.
  for (GameObject* root : scene.rootObjects()) DestroyNow(*root, cause);
  scene.objects_.erase(std::remove_if(scene.objects_.begin(), scene.objects_.end(),
                                      [](const auto& o) { return o->destroyRequested(); }),
                       scene.objects_.end());
  scene.loaded_ = false;
}

}  // namespace engine
