/*
 * Keeps the process-wide registry of field tables and asset loaders, which registration functions
 * fill and data loading searches. One mutex guards all its maps, but lookups hand out raw pointers
 * that are used after it is released. Table pointers stay valid because a replaced table remains
 * in `tables`. The end of the file holds the lookup and error lines of template references.
 */
#include "engine/data/fields.h"

#include <map>
#include <typeindex>
#include <mutex>

#include "engine/runtime/log.h"

namespace engine::data {

namespace {

// Type descriptions, filled by registration functions; never runtime state.
struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<const FieldTable>> tables;  // every table ever made stays alive
  std::map<std::string, const FieldTable*, std::less<>> byName;
  // Keyed by address, although one type can have several type_info objects across shared
  // libraries. Searches therefore compare the pointed-to values instead of calling find().
  std::map<const std::type_info*, const FieldTable*> byType;
  std::map<std::type_index, AssetLoader> loaders;
};

Registry& TheRegistry() {
  // Built on first use, so registration also works from static initializers, whatever their order.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterAssetLoader(const std::type_info& type, AssetLoader loader) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.loaders[std::type_index(type)] = std::move(loader);
}

const AssetLoader* FindAssetLoader(const std::type_info& type) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.loaders.find(std::type_index(type));
  // Map nodes do not move, so the pointer survives later registrations; registering the same type
  // again overwrites the loader it points at.
  return it == r.loaders.end() ? nullptr : &it->second;
}

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Vector2: return "Vector2";
    case FieldKind::Vector3: return "Vector3";
    case FieldKind::Vector4: return "Vector4";
    case FieldKind::Quaternion: return "Quaternion";
    case FieldKind::Color: return "Color";
    case FieldKind::Enum: return "enum";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
    case FieldKind::Template: return "template reference";
    case FieldKind::Object: return "object reference";
    case FieldKind::Asset: return "file";
  }
  return "?";
}

std::string ValueType::TargetName() const {
  if (!target) return "GameObject";
  // A component type without a registered name falls back to the type_info name, which depends on
  // the compiler.
  return target->name.empty() ? std::string(target->type ? target->type->name() : "?") : target->name;
}

const Field* FieldTable::Find(std::string_view name) const {
  for (const Field& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

void FieldTable::AddField(Field field) {
  // A restated field keeps its old position: adding "size", "mode", then "size" again leaves the
  // order "size", "mode".
  for (Field& f : fields_)
    if (f.name == field.name) {
      // A derived class may restate a base field; the later one wins.
      f = std::move(field);
      return;
    }
  fields_.push_back(std::move(field));
}

const FieldTable* FindFields(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const FieldTable* FindFields(const std::type_info& type) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (const auto& [key, table] : r.byType)
    if (*key == type) return table;
  return nullptr;
}

std::vector<const FieldTable*> AllFields() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<const FieldTable*> out;
  for (const auto& [name, table] : r.byName) out.push_back(table);
  return out;
}

namespace detail {

void AddFieldTable(std::shared_ptr<const FieldTable> table) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Registering one type under a second name leaves both names findable, while the lookup by type
  // gives the newest table.
  r.byName[table->name()] = table.get();
  // The old entry is erased by value, since its key may be another address for the same type;
  // plain assignment could then leave both in the map.
  for (auto it = r.byType.begin(); it != r.byType.end(); ++it)
    if (*it->first == table->type()) {
      r.byType.erase(it);
      break;
    }
  r.byType[&table->type()] = table.get();
  // Last, because the lines above still read `table`.
  r.tables.push_back(std::move(table));
}

void ReportFieldProblem(std::string_view table, std::string_view text) {
  LogError("fields of " + std::string(table) + ": " + std::string(text));
}

}  // namespace detail

}  // namespace engine::data

namespace engine {

GameObject* TemplateRefBase::Find(Runtime& runtime) const {
  // An empty name is a reference that was never set: null without an error line, unlike a name
  // that is not found.
  if (name_.empty()) return nullptr;
  GameObject* object = runtime.FindTemplate(name_);
  if (!object) runtime.log().Error("template \"" + name_ + "\" not found");
  return object;
}

void TemplateRefBase::ReportMissingComponent(Runtime& runtime, const char* what) const {
  runtime.log().Error("template \"" + name_ + "\" has no " + std::string(what) + " component");
}

}  // namespace engine
