#pragma once
// A loaded scene: the objects it owns. Also used for the kept-across-loads objects and for
// templates (objects held as data, whose components never run).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

enum class SceneKind { Normal, Persistent, Templates };

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, SceneKind kind);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  SceneKind kind() const { return kind_; }
  bool isLoaded() const { return loaded_; }
  Runtime& runtime() const { return *runtime_; }

  // Objects in creation order; roots are the ones without a parent.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> rootObjects() const;

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;
  void Adopt(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> Release(GameObject& object);

  Runtime* runtime_;
  std::string name_;
  SceneKind kind_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  std::vector<std::shared_ptr<GameObject>> objects_;
};

// What an asynchronous load hands back: done on the next frame.
struct SceneLoad {
  std::string name;
  bool isDone = false;
  bool failed = false;
  float progress = 0;
};

}  // namespace engine
