#pragma once
// Builds the objects of one file into a scene, then resolves its references and leaves out
// the objects that had errors. Private to engine/data.
#include <string>
#include <vector>

#include "engine/data/content_loader.h"
#include "engine/data/load_context.h"

namespace engine::data {

enum class FileKind { Scene, Template };

class ObjectBuilder {
 public:
  ObjectBuilder(LoadContext& context, ContentLoader& loader, Scene& scene, FileKind kind)
      : context_(context), loader_(loader), scene_(scene), kind_(kind) {}
  ~ObjectBuilder();
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // One object entry and its children, under `parent` (null: a root of the file). Null when
  // the entry could not make an object at all. `rootName` names a template's root.
  GameObject* Build(const Json& entry, const std::string& path, Transform* parent,
                    const std::string* rootName = nullptr);
  // Resolves references, checks templates, removes the objects that failed.
  void Finish();

  bool Failed(const GameObject& object) const;

 private:
  GameObject* BuildPlain(const Json& entry, const std::string& path, Transform* parent, const std::string* rootName);
  GameObject* BuildInstance(const Json& entry, const std::string& path, Transform* parent);
  bool ReadObjectKeys(GameObject& object, const Json& entry, const std::string& path, bool instance);
  bool ReadComponents(GameObject& object, const Json& list, const std::string& path, bool instance);
  void BuildChildren(GameObject& object, const Json& entry, const std::string& path);
  GameObject* FindInFile(const std::string& path) const;
  void MarkFailed(GameObject& object);
  Transform& Holder();

  LoadContext& context_;
  ContentLoader& loader_;
  Scene& scene_;
  FileKind kind_;
  int depth_ = 0;
  std::vector<Ref<GameObject>> roots_;
  std::vector<Ref<GameObject>> failed_;
  GameObject* holder_ = nullptr;  // temporary parent that puts root instances in this scene
};

}  // namespace engine::data
