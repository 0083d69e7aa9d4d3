#pragma once
// What one file's load carries along: where errors go, and the references that are resolved
// once the whole file is built. Private to engine/data.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/fields.h"
#include "engine/data/json_file.h"
#include "engine/runtime/runtime.h"

namespace engine::data {

// JSON pointer of a value ("/objects/2/components/0/size").
std::string JoinPath(std::string_view path, std::string_view key);
std::string JoinPath(std::string_view path, std::size_t index);

class LoadContext {
 public:
  LoadContext(Runtime& runtime, std::string file) : runtime_(runtime), file_(std::move(file)) {}

  Runtime& runtime() const { return runtime_; }
  const std::string& file() const { return file_; }

  // "<file>: <path>: <message>", logged as an error line and kept.
  void Error(std::string_view path, std::string_view message);
  const std::vector<std::string>& errors() const { return errors_; }
  std::size_t errorCount() const { return errors_.size(); }

  // A Ref field waiting for its target; `owner` is the object that is skipped when it fails.
  struct ObjectRef {
    void* member;
    const ValueType* type;
    std::string target;  // path of names from the top of the file
    std::string jsonPath;
    Ref<GameObject> owner;
  };
  // A TemplateRef field whose template must exist and carry the right component.
  struct TemplateCheck {
    std::string name;
    const ValueType* type;
    std::string jsonPath;
    Ref<GameObject> owner;
  };
  void AddObjectRef(ObjectRef ref) { objectRefs_.push_back(std::move(ref)); }
  void AddTemplateCheck(TemplateCheck check) { templateChecks_.push_back(std::move(check)); }
  std::vector<ObjectRef>& objectRefs() { return objectRefs_; }
  std::vector<TemplateCheck>& templateChecks() { return templateChecks_; }

  // The object whose entry is being read (references inside it belong to it).
  GameObject* currentObject = nullptr;

 private:
  Runtime& runtime_;
  std::string file_;
  std::vector<std::string> errors_;
  std::vector<ObjectRef> objectRefs_;
  std::vector<TemplateCheck> templateChecks_;
};

// Sets the value at `member` from `value`. False (with an error naming `path`) when the value
// does not fit; the member may then hold a partial value.
bool ReadValue(LoadContext& context, const ValueType& type, void* member, const Json& value,
               const std::string& path);
// Sets the fields of a component or record from the keys of `object`, skipping `ignored` keys.
bool ReadFields(LoadContext& context, const FieldTable* table, std::string_view owner, void* target,
                const Json& object, const std::string& path, const std::vector<std::string_view>& ignored);

}  // namespace engine::data
