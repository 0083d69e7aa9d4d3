/*
 * Creates game objects, finds or loads templates by name, and deep-copies hierarchies in passes.
 * Instantiate first builds shells of the objects and components while filling a source-to-copy
 * map, then copies values with that map published through a thread-local pointer, so copy
 * functions can redirect references. Only afterwards do the copies join a scene, get their parent
 * and wake. The suspendWake_ counter holds waking back while a template loads or a position is
 * still to be applied.
 */
#include "engine/runtime/runtime.h"

// Objects made from nothing, from templates, and deep copies of a hierarchy.

#include <algorithm>
#include <unordered_map>

namespace engine {

class CloneMap {
 public:
  std::unordered_map<const Object*, Object*> map;
};

namespace detail {
namespace {
// The per-type copy functions receive just the two components, so the map of the running copy
// reaches them through this pointer. Instantiate sets it only around its value pass.
thread_local CloneMap* activeCloneMap = nullptr;
}
CloneMap* ActiveCloneMap() { return activeCloneMap; }
Object* Remapped(CloneMap* map, Object* source) {
  // Null means the source lies outside the copied hierarchy or was left out by CopyShell.
  auto it = map->map.find(source);
  return it == map->map.end() ? nullptr : it->second;
}
}  // namespace detail

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  // The parent's scene wins, then the scene being loaded, then the active one; a new scene is made
  // only when none of these exists.
  if (parent && parent->gameObject().scene()) return CreateObjectIn(*parent->gameObject().scene(), std::move(name), parent);
  if (loadTarget_) return CreateObjectIn(*loadTarget_, std::move(name), parent);
  if (!active_) CreateScene("Untitled");
  return CreateObjectIn(*active_, std::move(name), parent);
}

GameObject& Runtime::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(std::move(name));
  GameObject& ref = *object;
  scene.Adopt(std::move(object));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

GameObject& Runtime::CreateTemplate(std::string name) { return CreateObjectIn(*templates_, std::move(name)); }

GameObject* Runtime::FindTemplate(std::string_view name) {
  // Templates already held are searched first, roots only, so the content source is asked just for
  // names not found here.
  for (const auto& o : templates_->objects())
    if (!o->transform().parent() && !o->destroyRequested() && o->name() == name) return o.get();
  if (!content_) return nullptr;
  Scope scope(*this);
  ++suspendWake_;
  GameObject* made = content_->LoadTemplate(*this, *templates_, name);
  --suspendWake_;
  return made;
}

// Copies the hierarchy without its component values; records source → copy.
std::shared_ptr<GameObject> Runtime::CopyShell(const GameObject& source, CloneMap& map,
                                      std::vector<std::pair<Component*, const Component*>>& pairs,
                                      std::vector<std::shared_ptr<GameObject>>& made) {
  auto copy = std::make_shared<GameObject>(source.name());
  copy->SetTag(source.tag());
  copy->SetLayer(source.layer());
  made.push_back(copy);
  map.map[&source] = copy.get();
  for (const auto& c : source.components()) {
    if (c->destroyRequested()) continue;
    const ComponentType& type = c->type();
    std::shared_ptr<Component> cc = type.create ? type.create() : nullptr;
    // A type that can't be created is logged and left out, so the copy may have fewer components
    // than its source.
    if (!cc) {
      LogError("Instantiate: component '" + type.name + "' of '" + source.name() + "' cannot be copied");
      continue;
    }
    cc->SetType(type);
    map.map[c.get()] = cc.get();
    pairs.push_back({cc.get(), c.get()});
    copy->components_.push_back(cc);
  }
  return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent) {
  Scope scope(*this);
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  std::vector<std::shared_ptr<GameObject>> made;
  // Shells first (depth first, sibling order), so references anywhere in the copy can resolve.
  struct Item {
    const GameObject* source;
    GameObject* copyParent;
  };
  std::vector<Item> stack{{&original, nullptr}};
  std::vector<std::pair<GameObject*, const GameObject*>> objects;
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    auto copy = CopyShell(*item.source, map, pairs, made);
    objects.push_back({copy.get(), item.source});
    const auto& kids = item.source->transform().children();
    // Children are pushed in reverse because the stack pops the last entry first: with children A
    // and B, A and its whole subtree are handled before B, and children_ fills in sibling order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), copy.get()});
    // Parent links are made after all shells exist.
    copy->transform().parent_ = nullptr;
    if (item.copyParent) {
      copy->transform().parent_ = &item.copyParent->transform();
      item.copyParent->transform().children_.push_back(&copy->transform());
    }
  }
  for (auto& [copy, source] : objects) {
    copy->activeSelf_ = source->activeSelf_;
    copy->transform().localPosition_ = source->transform().localPosition_;
    copy->transform().localRotation_ = source->transform().localRotation_;
    copy->transform().localScale_ = source->transform().localScale_;
  }
  // Values, with references inside the copy pointing at the copies.
  detail::activeCloneMap = &map;
  for (auto& [to, from] : pairs) {
    if (from->type().copy) from->type().copy(*to, *from);
    to->slot_ = from->slot_;
  }
  detail::activeCloneMap = nullptr;

  Scene* scene = parent && parent->gameObject().scene() ? parent->gameObject().scene()
                 : loadTarget_                                 ? loadTarget_
                                                               : active_;
  if (!scene) scene = &CreateScene("Untitled");
  for (auto& o : made) {
    scene->Adopt(o);
    o->nextComponentSlot_ = 0;
    for (auto& c : o->components_) {
      c->owner_ = o.get();
      // Slots are carried over rather than renumbered, so the next free one is the highest plus
      // one: copies with slots 0 and 2 continue at 3.
      o->nextComponentSlot_ = std::max(o->nextComponentSlot_, c->slot_ + 1);
    }
  }
  GameObject& root = *made.front();
  root.SetName(original.name() + "(Clone)");
  if (parent) {
    root.transform().parent_ = parent;
    parent->children_.push_back(&root.transform());
  }
  root.transform().Touched();
  // Waking comes after values, owners, scene and parent are all set. Copies placed among the
  // templates stay asleep.
  if (scene->kind() != SceneKind::Templates && suspendWake_ == 0 && root.activeInHierarchy()) {
    std::vector<Component*> all;
    CollectComponents(root, all, true);
    Wake(all);
  }
  return &root;
}

GameObject* Runtime::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
  // Wake only once the copy stands where it was asked to.
  ++suspendWake_;
  // With suspendWake_ raised, the inner call skips its own wake. A count of 0 goes to 1 and back,
  // so the copy can wake below; a count of 1 returns to 1 and the copy stays asleep here.
  GameObject* copy = Instantiate(original, parent);
  --suspendWake_;
  if (!copy) return nullptr;
  copy->transform().SetPositionAndRotation(position, rotation);
  if (copy->scene() && copy->scene()->kind() != SceneKind::Templates && suspendWake_ == 0 &&
      copy->activeInHierarchy()) {
    Scope scope(*this);
    std::vector<Component*> all;
    CollectComponents(*copy, all, true);
    Wake(all);
  }
  return copy;
}

}  // namespace engine
