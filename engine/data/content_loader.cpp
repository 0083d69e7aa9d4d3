/*
 * Reads scenes, templates and the build order from JSON files and has ObjectBuilder turn their
 * objects into game objects. Each load gathers its errors in a LoadContext of its own and copies
 * them into errors_ before it returns. Templates whose files are being read sit on the building_
 * stack, where nested work can find a root that is not finished yet. Failed template names and the
 * build order are remembered, so later changes to those files on disk go unnoticed by the same
 * loader.
 */
#include "engine/data/content_loader.h"

#include "engine/data/json_file.h"
#include "engine/data/load_context.h"
#include "engine/data/object_builder.h"

namespace engine::data {

namespace {

// "game" and "game/" both lead to "game/scenes/demo.json"; an empty folder leaves the path
// relative to the working directory.
std::string FolderPath(Runtime& runtime, std::string_view relative) {
  std::string folder = runtime.application().contentFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(relative);
}

// Errors of the file as a whole (missing, unreadable, not JSON, wrong format).
bool CheckFile(LoadContext& context, const JsonFile& file) {
  if (!file.ok) {
    std::string line = context.file() + ": " + file.error;
    context.runtime().log().Error(line);
    return false;
  }
  // "format" may be left out. When present it must be the integer 1: 1.0 is refused, because it is
  // parsed as a floating-point number.
  if (auto it = file.value.find("format"); file.value.is_object() && it != file.value.end()) {
    if (!it->is_number_integer() || it->get<long long>() != 1) {
      context.Error("/format", "unsupported format (this game reads format 1)");
      return false;
    }
  }
  return true;
}

// Reports every unknown key instead of stopping at the first. The callers ignore the result, so an
// extra key is an error line but does not keep the file from loading.
bool OnlyKeys(LoadContext& context, const Json& value, std::initializer_list<std::string_view> keys) {
  bool ok = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool known = false;
    for (std::string_view k : keys) known = known || it.key() == k;
    if (!known) {
      context.Error(JoinPath("", it.key()), "unknown key \"" + it.key() + "\"");
      ok = false;
    }
  }
  return ok;
}

// `fileError` is for the line CheckFile logs directly, which never enters the context. A format
// error does enter it, so callers pass null then, and the line is not kept twice.
void Keep(std::vector<std::string>& into, const LoadContext& context, const std::string* fileError) {
  if (fileError) into.push_back(*fileError);
  into.insert(into.end(), context.errors().begin(), context.errors().end());
}

}  // namespace

// While a template's file is read, references back to it resolve to the object being built.
class TemplateBuildScope {
 public:
  // The entry starts with the root given here (null in LoadTemplate) until SetTemplateRoot fills
  // it in. Scopes nest like the calls that make them, so the destructor's pop_back removes this
  // scope's own entry.
  TemplateBuildScope(ContentLoader& loader, std::string name, GameObject* root) : loader_(loader) {
    loader_.building_.push_back({std::move(name), root});
  }
  ~TemplateBuildScope() { loader_.building_.pop_back(); }
  TemplateBuildScope(const TemplateBuildScope&) = delete;
  TemplateBuildScope& operator=(const TemplateBuildScope&) = delete;

 private:
  ContentLoader& loader_;
};

bool IsContentName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ') return false;
  // Separators are refused so that a name cannot reach into another folder. The cast matters where
  // char is signed: bytes of UTF-8 letters would be negative there and count as control
  // characters.
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Already true while the root is still null, a state TemplateBeingBuilt cannot tell from a name
// that is not being built.
bool ContentLoader::IsTemplateBeingBuilt(std::string_view name) const {
  for (const Building& b : building_)
    if (b.name == name) return true;
  return false;
}

GameObject* ContentLoader::TemplateBeingBuilt(std::string_view name) const {
  for (const Building& b : building_)
    if (b.name == name) return b.root;
  return nullptr;
}

// Takes the newest entry of that name; a name that is not being built is ignored.
void ContentLoader::SetTemplateRoot(std::string_view name, GameObject& root) {
  for (auto it = building_.rbegin(); it != building_.rend(); ++it)
    if (it->name == name) {
      it->root = &root;
      return;
    }
}

bool ContentLoader::LoadScene(Runtime& runtime, Scene& scene) {
  if (!IsContentName(scene.name())) {
    runtime.log().Error("no scene named \"" + scene.name() + "\" can exist in content/scenes");
    return false;
  }
  std::string relative = "scenes/" + scene.name() + ".json";
  LoadContext context(runtime, "content/" + relative);
  JsonFile file = ReadJsonFile(FolderPath(runtime, relative));
  if (!CheckFile(context, file)) {
    std::string line = context.file() + ": " + file.error;
    Keep(errors_, context, file.ok ? nullptr : &line);
    return false;
  }
  const Json& root = file.value;
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
    context.Error("/objects", "expected {\"format\": 1, \"objects\": [...]}");
    Keep(errors_, context, nullptr);
    return false;
  }
  OnlyKeys(context, root, {"format", "objects"});
  {
    ObjectBuilder builder(context, *this, scene, FileKind::Scene);
    const Json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) builder.Build(objects[i], JoinPath("/objects", i), nullptr);
    builder.Finish();
  }
  Keep(errors_, context, nullptr);
  // True even when single objects failed; false is kept for a file that is unusable as a whole.
  // Callers who need to know about the rest look at errors().
  return true;
}

GameObject* ContentLoader::LoadTemplate(Runtime& runtime, Scene& templates, std::string_view name) {
  if (!IsContentName(name)) {
    runtime.log().Error("no template named \"" + std::string(name) + "\" can exist in content/templates");
    return nullptr;
  }
  std::string templateName(name);
  // A name that failed once fails again without a new read or a new error line.
  for (const std::string& u : unavailable_)
    if (u == templateName) return nullptr;
  std::string relative = "templates/" + templateName + ".json";
  LoadContext context(runtime, "content/" + relative);
  JsonFile file = ReadJsonFile(FolderPath(runtime, relative));
  if (file.missing) {
    // Not a content template; the caller decides whether that is an error.
    unavailable_.push_back(templateName);
    return nullptr;
  }
  if (!CheckFile(context, file)) {
    std::string line = context.file() + ": " + file.error;
    Keep(errors_, context, file.ok ? nullptr : &line);
    unavailable_.push_back(templateName);
    return nullptr;
  }
  // A copy, so that "format" can be removed: the builder is to see a plain OBJECT, which has no
  // such key.
  Json entry = file.value;
  if (entry.is_object()) entry.erase("format");
  Ref<GameObject> root;
  {
    TemplateBuildScope scope(*this, templateName, nullptr);
    ObjectBuilder builder(context, *this, templates, FileKind::Template);
    root = Ref<GameObject>(builder.Build(entry, "", nullptr, &templateName));
    builder.Finish();
  }
  Keep(errors_, context, nullptr);
  GameObject* made = root.get();
  // Checked after Finish rather than after Build, so a root marked for destruction in between
  // counts as failed and is not handed out.
  if (made && made->destroyRequested()) made = nullptr;
  if (!made) unavailable_.push_back(templateName);
  return made;
}

std::vector<std::string> ContentLoader::BuildOrder(Runtime& runtime) {
  if (buildOrderRead_) return buildOrder_;
  // Set before reading, so a missing or broken file is not tried again and its errors are reported
  // once.
  buildOrderRead_ = true;
  LoadContext context(runtime, "content/build_order.json");
  JsonFile file = ReadJsonFile(FolderPath(runtime, "build_order.json"));
  if (file.missing) return buildOrder_;
  if (!CheckFile(context, file)) {
    std::string line = context.file() + ": " + file.error;
    Keep(errors_, context, file.ok ? nullptr : &line);
    return buildOrder_;
  }
  const Json& root = file.value;
  auto scenes = root.is_object() ? root.find("scenes") : root.end();
  if (!root.is_object() || scenes == root.end() || !scenes->is_array()) {
    context.Error("/scenes", "expected {\"format\": 1, \"scenes\": [\"name\", ...]}");
  } else {
    OnlyKeys(context, root, {"format", "scenes"});
    for (std::size_t i = 0; i < scenes->size(); ++i) {
      const Json& s = (*scenes)[i];
      if (s.is_string() && IsContentName(s.get_ref<const std::string&>())) {
        buildOrder_.push_back(s.get<std::string>());
      } else {
        // A bad entry is skipped and later ones move up: ["a", 5, "b"] gives "b" index 1.
        context.Error(JoinPath("/scenes", i), "expected a scene name");
      }
    }
  }
  Keep(errors_, context, nullptr);
  return buildOrder_;
}

ContentLoader& UseContentFiles(Runtime& runtime) {
  auto loader = std::make_unique<ContentLoader>();
  // Taken before the move empties `loader`. The runtime's content source owns the object from then
  // on, so the reference lasts no longer than that.
  ContentLoader& ref = *loader;
  runtime.SetContentSource(std::move(loader));
  return ref;
}

}  // namespace engine::data
