/*
 * Turns the object entries of one file into live objects in a scene, in two phases. Build recurses
 * through an entry and its children, creating plain objects or template copies and applying their
 * keys and components; errors put an object on the failed list, while references are only queued
 * in the load context. Finish must come after all roots are built, because a reference may name an
 * object that appears later in the file. It resolves the queue, checks the named templates and
 * then destroys the failed objects together with the temporary holder.
 */
#include "engine/data/object_builder.h"

#include <algorithm>

namespace engine::data {

namespace {

// Entries at depth_ 0 to 63 are built, so 64 levels fit and the next one is refused. This bounds
// the recursion between Build and BuildChildren.
constexpr int kMaxDepth = 64;

const std::vector<std::string_view> kObjectKeys = {"name",  "tag",   "layer",      "active",  "position",
                                                   "rotation", "scale", "components", "children"};

bool IsObjectKey(std::string_view key, bool instance) {
  if (instance && key == "instance") return true;
  return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

// An absent key counts as success and leaves out untouched, so the caller must fill it with the
// value to keep. The type descriptor is made once for each T and lives on for later calls.
template <class T>
bool ReadKey(LoadContext& context, const Json& entry, const char* key, const std::string& path, T& out) {
  auto it = entry.find(key);
  if (it == entry.end()) return true;
  static const ValueType type = detail::ValueTypeOf<T>();
  return ReadValue(context, type, &out, *it, JoinPath(path, key));
}

}  // namespace

// Covers a builder that is dropped without Finish; after Finish holder_ is null and nothing
// happens here.
ObjectBuilder::~ObjectBuilder() {
  if (holder_) scene_.runtime().DestroyImmediate(*holder_);
}

// Failed also looks at the ancestors, so an object below a failed one is not listed again. Finish
// relies on this list growing only when something new fails.
void ObjectBuilder::MarkFailed(GameObject& object) {
  if (!Failed(object)) failed_.push_back(Ref<GameObject>(&object));
}

// Made on first use, so a file without template copies at its top level never creates the holder.
Transform& ObjectBuilder::Holder() {
  if (!holder_) holder_ = &scene_.runtime().CreateObjectIn(scene_, "(loading)");
  return holder_->transform();
}

// Null comes back for an entry that is no object, is nested too deep or names a template that
// cannot be copied. Such an entry is reported, but its parent is not marked as failed.
GameObject* ObjectBuilder::Build(const Json& entry, const std::string& path, Transform* parent,
                                 const std::string* rootName) {
  if (!entry.is_object()) {
    context_.Error(path, "expected an object {\"name\": ..., \"components\": [...]}");
    return nullptr;
  }
  if (depth_ >= kMaxDepth) {
    context_.Error(path, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    return nullptr;
  }
  ++depth_;
  GameObject* object = entry.contains("instance") ? BuildInstance(entry, path, parent)
                                                  : BuildPlain(entry, path, parent, rootName);
  --depth_;
  // A root that failed is listed as well, so a reference to it can be reported as left out rather
  // than as unknown. The order is that of the Build calls, and for a template file FindInFile
  // takes the first one.
  if (object && !parent) roots_.push_back(Ref<GameObject>(object));
  return object;
}

GameObject* ObjectBuilder::BuildPlain(const Json& entry, const std::string& path, Transform* parent,
                                      const std::string* rootName) {
  std::string name = rootName ? *rootName : "GameObject";
  bool ok = true;
  if (auto it = entry.find("name"); it != entry.end()) {
    // A bad name does not stop the build: the object is still made under its default name so that
    // the rest of the entry is checked and reported in the same run.
    if (!it->is_string()) {
      context_.Error(JoinPath(path, "name"), "expected a text");
      ok = false;
    } else if (rootName && it->get_ref<const std::string&>() != *rootName) {
      context_.Error(JoinPath(path, "name"), "a template is named after its file (\"" + *rootName + "\")");
      ok = false;
    } else {
      name = it->get<std::string>();
    }
  }
  GameObject& object = scene_.runtime().CreateObjectIn(scene_, name, parent);
  if (rootName) loader_.SetTemplateRoot(*rootName, object);
  // The call stands left of && so that it runs even when ok is already false. With the operands
  // swapped, a bad name would hide the errors in the other keys.
  ok = ReadObjectKeys(object, entry, path, false) && ok;
  if (auto it = entry.find("components"); it != entry.end()) {
    ok = ReadComponents(object, *it, JoinPath(path, "components"), false) && ok;
  }
  // Marked before the children are built, so a faulty child of a failed object adds no entry of
  // its own. The children are still read for their error messages.
  if (!ok) MarkFailed(object);
  BuildChildren(object, entry, path);
  return &object;
}

// Copies a finished template and then lays the entry's keys over the copy. Keys that are absent
// keep what the template set, and "children" adds new objects below the copy next to those it
// brought along.
GameObject* ObjectBuilder::BuildInstance(const Json& entry, const std::string& path, Transform* parent) {
  Runtime& runtime = scene_.runtime();
  const Json& instance = *entry.find("instance");
  std::string instancePath = JoinPath(path, "instance");
  if (!instance.is_string() || instance.get_ref<const std::string&>().empty()) {
    context_.Error(instancePath, "expected a template name");
    return nullptr;
  }
  const std::string& templateName = instance.get_ref<const std::string&>();
  // Tested before the lookup, so that a template naming itself is reported as a cycle and not as
  // an unknown template.
  if (loader_.IsTemplateBeingBuilt(templateName)) {
    context_.Error(instancePath, "template \"" + templateName + "\" contains itself");
    return nullptr;
  }
  GameObject* original = runtime.FindTemplate(templateName);
  if (!original) {
    context_.Error(instancePath, "unknown template \"" + templateName + "\"");
    return nullptr;
  }
  GameObject* copy = runtime.Instantiate(*original, parent ? parent : &Holder());
  if (!copy) {
    context_.Error(instancePath, "template \"" + templateName + "\" could not be copied");
    return nullptr;
  }
  // A root copy has to leave the holder here, because Finish destroys the holder.
  if (!parent) copy->transform().SetParent(nullptr, false);
  // Replaces the name given by Instantiate, so an entry with only {"instance": "Crate"} is found
  // by references as "Crate". A "name" key then overrides it.
  copy->SetName(templateName);
  bool ok = true;
  if (auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      copy->SetName(it->get<std::string>());
    } else {
      context_.Error(JoinPath(path, "name"), "expected a text");
      ok = false;
    }
  }
  ok = ReadObjectKeys(*copy, entry, path, true) && ok;
  if (auto it = entry.find("components"); it != entry.end()) {
    ok = ReadComponents(*copy, *it, JoinPath(path, "components"), true) && ok;
  }
  if (!ok) MarkFailed(*copy);
  BuildChildren(*copy, entry, path);
  return copy;
}

// Applies the keys that plain objects and copies share. Unknown keys are errors, so a misspelt key
// leaves the object out instead of being silently ignored.
bool ObjectBuilder::ReadObjectKeys(GameObject& object, const Json& entry, const std::string& path, bool instance) {
  bool ok = true;
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsObjectKey(it.key(), instance)) {
      context_.Error(JoinPath(path, it.key()), "unknown key \"" + it.key() + "\" of an object");
      ok = false;
    }
  // The locals start from the object's present values, which for a copy are the template's, so
  // absent keys write back what was there.
  std::string tag = object.tag();
  int layer = object.layer();
  bool active = object.activeSelf();
  Transform& t = object.transform();
  Vector3 position = t.localPosition();
  Quaternion rotation = t.localRotation();
  Vector3 scale = t.localScale();
  ok = ReadKey(context_, entry, "tag", path, tag) && ok;
  ok = ReadKey(context_, entry, "layer", path, layer) && ok;
  if (layer < 0 || layer > 31) {
    context_.Error(JoinPath(path, "layer"), "expected a layer from 0 to 31");
    ok = false;
    // Back to the old layer, so that SetLayer below gets no rejected number: for "layer": 40 the
    // error is logged and the object keeps its layer until Finish removes it.
    layer = object.layer();
  }
  ok = ReadKey(context_, entry, "active", path, active) && ok;
  ok = ReadKey(context_, entry, "position", path, position) && ok;
  ok = ReadKey(context_, entry, "rotation", path, rotation) && ok;
  ok = ReadKey(context_, entry, "scale", path, scale) && ok;
  object.SetTag(tag);
  object.SetLayer(layer);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);
  // Both callers read the components after this, so an object with "active": false is already
  // inactive when its components are added or changed.
  if (active != object.activeSelf()) object.SetActive(active);
  return ok;
}

// For a plain object each valid entry adds a component. For a copy an entry first looks for a
// component of the same type that no earlier entry took: with two of a type on the copy and three
// entries for it, the first two are overridden in order and the third is added. A bad entry is
// skipped and the rest are still read.
bool ObjectBuilder::ReadComponents(GameObject& object, const Json& list, const std::string& path, bool instance) {
  if (!list.is_array()) {
    context_.Error(path, "expected a list of components");
    return false;
  }
  bool ok = true;
  std::vector<Component*> used;  // components of the copy already given values
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string entryPath = JoinPath(path, i);
    const Json& entry = list[i];
    if (!entry.is_object()) {
      context_.Error(entryPath, "expected a component {\"component\": \"Name\", ...}");
      ok = false;
      continue;
    }
    auto typeKey = entry.find("component");
    if (typeKey == entry.end() || !typeKey->is_string()) {
      context_.Error(JoinPath(entryPath, "component"), "expected a component type name");
      ok = false;
      continue;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const ComponentType* type = ComponentTypes::Find(typeName);
    if (!type) {
      context_.Error(JoinPath(entryPath, "component"), "unknown component \"" + typeName + "\"");
      ok = false;
      continue;
    }
    Component* component = nullptr;
    if (instance) {
      for (const auto& c : object.components())
        if (&c->type() == type && std::find(used.begin(), used.end(), c.get()) == used.end()) {
          component = c.get();
          break;
        }
    }
    if (!component) {
      // Needed only when nothing was matched, so a type that cannot be created from data can still
      // be adjusted on a copy that has it.
      if (!type->create) {
        context_.Error(JoinPath(entryPath, "component"), "component \"" + typeName + "\" cannot be made from data");
        ok = false;
        continue;
      }
      component = &object.AddComponent(*type);
    }
    // Added components are noted too, otherwise a second entry of the same type on a copy would
    // overwrite the first.
    used.push_back(component);
    if (auto it = entry.find("enabled"); it != entry.end()) {
      if (it->is_boolean()) {
        component->SetEnabled(it->get<bool>());
      } else {
        context_.Error(JoinPath(entryPath, "enabled"), "expected true or false");
        ok = false;
      }
    }
    const FieldTable* table = type->type ? FindFields(*type->type) : nullptr;
    void* owner = table ? table->OwnerOf(*component) : nullptr;
    // Without an owner there is nothing to write to. ReadFields then gets no table and reports
    // each key other than "component" and "enabled" as unknown; an entry with no further keys
    // still passes.
    if (table && !owner) table = nullptr;
    GameObject* previous = context_.currentObject;
    // ReadValue stores this object as the owner of the references it queues, and Finish marks that
    // owner when one fails. References queued without an owner are skipped there.
    context_.currentObject = &object;
    ok = ReadFields(context_, table, typeName, owner, entry, entryPath, {"component", "enabled"}) && ok;
    context_.currentObject = previous;
  }
  return ok;
}

void ObjectBuilder::BuildChildren(GameObject& object, const Json& entry, const std::string& path) {
  auto it = entry.find("children");
  if (it == entry.end()) return;
  std::string childrenPath = JoinPath(path, "children");
  if (!it->is_array()) {
    context_.Error(childrenPath, "expected a list of objects");
    // The callers have already done their own marking by now, so this error must mark the object
    // itself.
    MarkFailed(object);
    return;
  }
  for (std::size_t i = 0; i < it->size(); ++i) Build((*it)[i], JoinPath(childrenPath, i), &object.transform());
}

// In a template file the path starts below the single root, and "." or an empty path is the root
// itself. In a scene the first name picks a root: "Level/Door/Handle" looks for "Door/Handle"
// under "Level".
GameObject* ObjectBuilder::FindInFile(const std::string& path) const {
  if (kind_ == FileKind::Template) {
    GameObject* root = roots_.empty() ? nullptr : roots_.front().get();
    if (!root) return nullptr;
    if (path == "." || path.empty()) return root;
    Transform* found = root->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  std::size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (const Ref<GameObject>& ref : roots_) {
    GameObject* root = ref.get();
    // Several roots may share a name; when the rest of the path is not found under one, the search
    // goes on with the next.
    if (!root || root->destroyRequested() || root->name() != first) continue;
    if (slash == std::string::npos) return root;
    if (Transform* found = root->transform().Find(std::string_view(path).substr(slash + 1)))
      return &found->gameObject();
  }
  return nullptr;
}

// Walks up to the root, so an object counts as failed when it or an ancestor is on the list.
bool ObjectBuilder::Failed(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const Ref<GameObject>& f : failed_)
      if (f.get() == &t->gameObject()) return true;
  return false;
}

void ObjectBuilder::Finish() {
  // A reference to an object that is left out fails too, and may leave out its own object:
  // go again until no more objects fail.
  for (std::size_t failedBefore = failed_.size() + 1; failedBefore != failed_.size();) {
    failedBefore = failed_.size();
    for (LoadContext::ObjectRef& ref : context_.objectRefs()) {
      GameObject* owner = ref.owner.get();
      if (!owner || Failed(*owner)) continue;
      GameObject* target = FindInFile(ref.target);
      if (!target) {
        context_.Error(ref.jsonPath, "no object \"" + ref.target + "\" in this file");
        MarkFailed(*owner);
      } else if (Failed(*target)) {
        context_.Error(ref.jsonPath, "object \"" + ref.target + "\" is left out for its errors");
        MarkFailed(*owner);
      } else if (!ref.type->setObject(ref.member, target)) {
        context_.Error(ref.jsonPath, "object \"" + ref.target + "\" has no " + ref.type->TargetName() + " component");
        MarkFailed(*owner);
      }
    }
  }
  for (LoadContext::TemplateCheck& check : context_.templateChecks()) {
    GameObject* owner = check.owner.get();
    if (!owner || Failed(*owner)) continue;
    // Unlike an "instance" entry, a template reference may name a template still being built, even
    // its own; the loader is asked for that one.
    GameObject* target = loader_.IsTemplateBeingBuilt(check.name) ? loader_.TemplateBeingBuilt(check.name)
                                                                   : scene_.runtime().FindTemplate(check.name);
    if (!target) {
      context_.Error(check.jsonPath, "unknown template \"" + check.name + "\"");
      MarkFailed(*owner);
    } else if (!check.type->carries(*target)) {
      context_.Error(check.jsonPath, "template \"" + check.name + "\" has no " + check.type->TargetName() + " component");
      MarkFailed(*owner);
    }
  }
  Runtime& runtime = scene_.runtime();
  for (Ref<GameObject>& f : failed_)
    if (GameObject* object = f.get()) {
      // Out of reach at once, even when the destroy has to wait for the end of the frame.
      object->SetName("");
      object->SetActive(false);
      runtime.DestroyImmediate(*object);
    }
  if (holder_) {
    runtime.DestroyImmediate(*holder_);
    // Cleared so that the destructor does not destroy it again.
    holder_ = nullptr;
  }
}

}  // namespace engine::data
