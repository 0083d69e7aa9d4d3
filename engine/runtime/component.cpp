/*
 * Connects a component to its owner, its runtime's scheduler and a table of registered types.
 * Delayed calls and routines are forwarded to the scheduler with the component attached, so they
 * can be cancelled together. Messages go to handlers stored on the component. The type table is
 * shared by the process, guarded by a mutex, and can be searched by name or by C++ type.
 */
#include "engine/runtime/component.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scheduler.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), messages_(other.messages_) {}

// Copies the enabled flag and the handlers only; the Object base is not assigned, and no enabled
// change is reported.
Component& Component::operator=(const Component& other) {
  if (this != &other) {
    enabled_ = other.enabled_;
    messages_ = other.messages_;
  }
  return *this;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Runtime& Component::runtime() const { return owner_->runtime(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed when the runtime hears of it. Outside a scene only the flag
  // changes.
  if (owner_ && owner_->scene()) runtime().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

bool Component::Deliver(std::string_view message, const void* arg, const std::type_info* type) {
  for (const auto& h : messages_) {
    if (h.name != message) continue;
    // A handler without an argument type accepts whatever is sent. Otherwise the types must match
    // exactly, since the argument travels as an untyped pointer. A mismatch ends the search, even
    // if a later handler has the same name.
    if (h.argType && (!type || *h.argType != *type)) {
      LogError("Message '" + std::string(message) + "' to '" + name() + "' has the wrong argument type");
      return false;
    }
    h.call(*this, arg);
    return true;
  }
  return false;
}

InvokeId Component::Invoke(std::function<void()> call, float delaySeconds, bool cancelOnDisable) {
  // The -1 stands where InvokeRepeating passes its interval, marking a call that runs once.
  return runtime().scheduler().AddInvoke(*this, std::move(call), delaySeconds, -1, cancelOnDisable);
}

InvokeId Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds,
                                    bool cancelOnDisable) {
  return runtime().scheduler().AddInvoke(*this, std::move(call), delaySeconds, rateSeconds, cancelOnDisable);
}

void Component::CancelInvoke(InvokeId id) { runtime().scheduler().CancelInvoke(id); }
void Component::CancelInvoke() { runtime().scheduler().CancelInvokes(*this); }
bool Component::IsInvoking() const { return runtime().scheduler().IsInvoking(*this); }

RoutineId Component::StartRoutine(Routine routine) {
  return runtime().scheduler().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { runtime().scheduler().StopRoutine(id); }
void Component::StopAllRoutines() { runtime().scheduler().StopRoutines(*this); }

// ---- registered names ----

namespace {
struct TypeTable {
  std::mutex mutex;
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, const ComponentType*, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
};
// Immutable code metadata (which class answers to which name), not game state.
TypeTable& Types() {
  // Built on first use, so registration from static initialisers works in whatever order they run.
  static TypeTable table;
  return table;
}
}  // namespace

void ComponentTypes::Add(std::string_view name, const ComponentType& type) {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  // Only the address is kept, so the type record must outlive the table. Adding a name again
  // replaces its entry; a type added under two names keeps both, while the lookup by type returns
  // the later record.
  t.byName[std::string(name)] = &type;
  t.byType[std::type_index(*type.type)] = &type;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(const std::type_info& type) {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  auto it = t.byType.find(std::type_index(type));
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentTypes::All() {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  std::vector<const ComponentType*> out;
  // The result follows name order, and a type registered under two names appears twice.
  for (auto& [name, type] : t.byName) out.push_back(type);
  return out;
}

}  // namespace engine
