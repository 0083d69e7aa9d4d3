#pragma once
// Scenes, templates and the build order from JSON files in the application's content folder.
//
//   content/scenes/<name>.json     {"format": 1, "objects": [OBJECT, ...]}
//   content/templates/<name>.json  OBJECT (its root is named after the file), "format" allowed
//   content/build_order.json       {"format": 1, "scenes": ["demo", ...]}
//
// OBJECT, every key optional:
//   {"name": "Ground", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],     local pose
//    "components": [{"component": "BoxCollider", "enabled": true, "size": [10, 1, 10]}, ...],
//    "children": [OBJECT, ...]}
// rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]. Component keys other than
// "component" and "enabled" are the fields the type registered (engine/data/fields.h); the
// type goes under "component" because "type" is a field of its own in many components.
//
// An instance of a template takes the place of an OBJECT:
//   {"instance": "Crate", "name": "Crate 1", "position": [...], ...,
//    "components": [{"component": "Crate", "health": 5}], "children": [OBJECT, ...]}
// It is a copy of the template as it stands in the runtime, named after the template unless
// "name" says otherwise. Each "components" entry sets fields of the copy's next component of
// that type (or adds one when there is none left); "children" are added to the copy.
//
// References: {"template": "Name"} names a template; {"object": "a/b"} an object of the same
// file: in a scene the first name is a root object of the file, in a template the path starts
// below the root ("." is the root itself). Object references are resolved once the whole file
// is built; template references must name an existing template carrying the field's component.
//
// Errors say "<file>: <JSON path>: <what>", e.g.
//   content/scenes/demo.json: /objects/2/components/0/size: expected 3 numbers
// An object with an error is left out (with its children); the rest of the file loads.
// A file that is not valid JSON fails as a whole ("<file>: line 3, column 7: invalid JSON ...").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/runtime.h"

namespace engine::data {

class ContentLoader : public ContentSource {
 public:
  bool LoadScene(Runtime& runtime, Scene& scene) override;
  GameObject* LoadTemplate(Runtime& runtime, Scene& templates, std::string_view name) override;
  std::vector<std::string> BuildOrder(Runtime& runtime) override;

  // Every error line of this loader's loads so far (they are logged too).
  const std::vector<std::string>& errors() const { return errors_; }
  void ClearErrors() { errors_.clear(); }

  // Internal: templates whose files are being read, so that references back to them resolve.
  bool IsTemplateBeingBuilt(std::string_view name) const;
  GameObject* TemplateBeingBuilt(std::string_view name) const;  // its root, once made
  void SetTemplateRoot(std::string_view name, GameObject& root);

 private:
  struct Building {
    std::string name;
    GameObject* root;
  };
  friend class TemplateBuildScope;

  std::vector<std::string> errors_;
  std::vector<Building> building_;
  std::vector<std::string> unavailable_;  // templates that are missing or failed: not read again
  bool buildOrderRead_ = false;
  std::vector<std::string> buildOrder_;
};

// Makes `runtime` read its scenes and templates from its application's content folder.
ContentLoader& UseContentFiles(Runtime& runtime);

// True for a name that can be a file name inside a content folder ("demo", "Crate 2").
bool IsContentName(std::string_view name);

}  // namespace engine::data
