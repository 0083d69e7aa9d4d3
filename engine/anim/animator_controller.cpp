/*
 * Turns a JSON text into the parameters, states and transitions that an Animator plays. Parsing is
 * lenient: a faulty entry is logged and left out or repaired, and only a text that is not a JSON
 * object yields nothing. Parameters and states are read before transitions, because transitions
 * are checked against them by name. The loader shares the result as const, so pointers from
 * FindState and FindParameter stay good while that controller lives.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/log.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Text(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Booleans count as 1 and 0, so a bool parameter may write its default as true. Other types give
// the fallback, like a missing key, without a log entry.
float Number(const json& o, const char* key, float fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (it->is_number()) return it->get<float>();
  if (it->is_boolean()) return it->get<bool>() ? 1.f : 0.f;
  return fallback;
}
bool Flag(const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// Three numbers, or nothing (with `ok` false).
Vector3 Triple(const json& o, const char* key, bool& ok) {
  // ok tells a part that was given properly from the zero vector returned otherwise, so a pose may
  // move only position or only rotation.
  ok = false;
  auto it = o.find(key);
  if (it == o.end() || !it->is_array() || it->size() != 3) return Vector3(0);
  for (const auto& v : *it)
    if (!v.is_number() || !std::isfinite(v.get<double>())) return Vector3(0);
  ok = true;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
// The pointer looks into o, so it is valid only while the document lives unchanged. A value that
// is not an array reads as no list.
const json* List(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_array() ? &*it : nullptr;
}

std::optional<AnimatorParameterType> ParameterType(const std::string& name) {
  if (name == "float") return AnimatorParameterType::Float;
  if (name == "int") return AnimatorParameterType::Int;
  if (name == "bool") return AnimatorParameterType::Bool;
  if (name == "trigger") return AnimatorParameterType::Trigger;
  return std::nullopt;
}

// Names are matched by exact case, and the parser drops a whole transition on an unknown one.
std::optional<ConditionMode> Mode(const std::string& name) {
  if (name == "if" || name == "true") return ConditionMode::If;
  if (name == "ifnot" || name == "false") return ConditionMode::IfNot;
  if (name == "greater") return ConditionMode::Greater;
  if (name == "less") return ConditionMode::Less;
  if (name == "equals") return ConditionMode::Equals;
  if (name == "notequal") return ConditionMode::NotEqual;
  if (name == "trigger") return ConditionMode::Trigger;
  return std::nullopt;
}

}  // namespace

// Searches in file order: of two states with the same name the first is found, and the later one
// cannot be reached by name.
const AnimatorState* AnimatorController::FindState(std::string_view state) const {
  for (const auto& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

std::optional<AnimatorController> ParseAnimatorController(std::string_view text, std::string name, Log& log) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the error below.
  json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (!document.is_object()) {
    log.Error("Animator controller " + name + ": not a JSON object");
    return std::nullopt;
  }
  AnimatorController controller;
  controller.name = std::move(name);
  // The name parameter has been moved from, so the messages read the controller's copy.
  const std::string& where = controller.name;
  if (const json* parameters = List(document, "parameters"))
    for (const auto& p : *parameters) {
      auto type = p.is_object() ? ParameterType(Text(p, "type")) : std::nullopt;
      if (!type || Text(p, "name").empty()) {
        log.Error("Animator controller " + where + ": a parameter without a name or a known type is skipped");
        continue;
      }
      controller.parameters.push_back({Text(p, "name"), *type, Number(p, "default", 0)});
    }
  if (const json* states = List(document, "states"))
    for (const auto& s : *states) {
      if (!s.is_object() || Text(s, "name").empty()) {
        log.Error("Animator controller " + where + ": a state without a name is skipped");
        continue;
      }
      AnimatorState state;
      state.name = Text(s, "name");
      state.length = Number(s, "length", 1);
      // The Animator divides by length, so 0 and negative values become 1. Written as a negation,
      // the test would catch a NaN as well.
      if (!(state.length > 0)) {
        log.Error("Animator controller " + where + ": state \"" + state.name + "\" needs a length above 0");
        state.length = 1;
      }
      state.speed = Number(s, "speed", 1);
      state.loop = Flag(s, "loop", false);
      state.next = Text(s, "next");
      state.endMessage = Text(s, "endMessage");
      if (const json* events = List(s, "events"))
        for (const auto& e : *events) {
          if (!e.is_object() || Text(e, "message").empty()) {
            log.Error("Animator controller " + where + ": an event without a message is skipped");
            continue;
          }
          state.events.push_back({Number(e, "time", 0), Text(e, "message"), Text(e, "text")});
        }
      if (const json* poses = List(s, "poses"))
        for (const auto& p : *poses) {
          AnimatorPose pose;
          pose.child = p.is_object() ? Text(p, "child") : std::string();
          if (pose.child.empty()) {
            log.Error("Animator controller " + where + ": a pose without a child is skipped");
            continue;
          }
          pose.position = Triple(p, "position", pose.movesPosition);
          pose.rotation = Triple(p, "rotation", pose.movesRotation);
          // A missing key is fine and leaves that part unmoved; only a key that is there but
          // malformed is logged. The pose is kept either way.
          if ((p.contains("position") && !pose.movesPosition) || (p.contains("rotation") && !pose.movesRotation))
            log.Error("Animator controller " + where + ": a pose of \"" + pose.child +
                      "\" needs three numbers for its position and rotation; that part is left out");
          state.poses.push_back(std::move(pose));
        }
      controller.states.push_back(std::move(state));
    }
  if (const json* transitions = List(document, "transitions"))
    for (const auto& t : *transitions) {
      if (!t.is_object() || !controller.FindState(Text(t, "to"))) {
        log.Error("Animator controller " + where + ": a transition to an unknown state is skipped");
        continue;
      }
      AnimatorTransition transition;
      // A missing or empty from becomes "Any", the word Animator::TakeTransitions tests for.
      transition.from = Text(t, "from").empty() ? "Any" : Text(t, "from");
      transition.to = Text(t, "to");
      transition.afterEnd = Flag(t, "afterEnd", false);
      bool ok = true;
      if (const json* conditions = List(t, "conditions"))
        for (const auto& c : *conditions) {
          auto mode = c.is_object() ? Mode(Text(c, "mode")) : std::nullopt;
          if (!mode || !controller.FindParameter(Text(c, "parameter"))) {
            log.Error("Animator controller " + where + ": a condition on an unknown parameter or mode");
            // One bad condition drops the whole transition: kept without it, the transition would
            // fire more readily than the file asked.
            ok = false;
            break;
          }
          transition.conditions.push_back({Text(c, "parameter"), *mode, Number(c, "value", 0)});
        }
      if (ok) controller.transitions.push_back(std::move(transition));
    }
  controller.defaultState = Text(document, "defaultState");
  // With no default named, the first state that was kept serves; a skipped entry ahead of it does
  // not count.
  if (controller.defaultState.empty() && !controller.states.empty())
    controller.defaultState = controller.states.front().name;
  return controller;
}

// Reads and parses the file anew on each call, with nothing cached; "content" and "door" give
// content/animators/door.json. Null means that the file could not be opened or held no JSON
// object, and either is already logged.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& contentFolder,
                                                                 const std::string& name, Log& log) {
  std::string path = contentFolder + "/animators/" + name + ".json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log.Error("Animator controller not found: " + path);
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  auto controller = ParseAnimatorController(text.str(), name, log);
  if (!controller) return nullptr;
  return std::make_shared<const AnimatorController>(std::move(*controller));
}

}  // namespace engine
