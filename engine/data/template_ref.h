#pragma once
// A reference to a template by name, typed by the component the template must carry
// (TemplateRef<GameObject> takes any template). In data files: {"template": "Name"}.
//
// It holds only the name and looks the template up in the runtime each time, so code that
// changes or replaces a template at run time is seen by the next copy.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/runtime/runtime.h"

namespace engine {

class TemplateRefBase {
 public:
  TemplateRefBase() = default;
  explicit TemplateRefBase(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool empty() const { return name_.empty(); }

  friend bool operator==(const TemplateRefBase&, const TemplateRefBase&) = default;

 protected:
  // The named template, or null with a log line when it is missing.
  GameObject* Find(Runtime& runtime) const;
  void ReportMissingComponent(Runtime& runtime, const char* what) const;

 private:
  std::string name_;
};

template <class T>
class TemplateRef : public TemplateRefBase {
 public:
  using TemplateRefBase::TemplateRefBase;

  // The template object; null (with a log line) when it is missing or does not carry T.
  GameObject* Get(Runtime& runtime) const {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "TemplateRef names a component type or GameObject");
    GameObject* object = Find(runtime);
    if (!object) return nullptr;
    if constexpr (!std::is_same_v<T, GameObject>) {
      if (!object->GetComponent<T>()) {
        ReportMissingComponent(runtime, ComponentTypeOf<T>().name.c_str());
        return nullptr;
      }
    }
    return object;
  }
  GameObject* Get() const {
    Runtime* runtime = Runtime::Current();
    return runtime ? Get(*runtime) : nullptr;
  }

  // A copy of the template (named "<template>(Clone)"), as T: its component, or the object.
  T* Instantiate(Runtime& runtime, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr) const {
    GameObject* original = Get(runtime);
    if (!original) return nullptr;
    GameObject* copy = runtime.Instantiate(*original, position, rotation, parent);
    if (!copy) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return copy;
    } else {
      return copy->GetComponent<T>();
    }
  }
};

}  // namespace engine
