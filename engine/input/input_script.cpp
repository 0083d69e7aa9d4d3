/*
 * Turns a JSON document into a sorted list of ScriptSteps for InputSystem to play. Loading reads
 * the whole file and hands the text to the parser, which reads the steps one by one and then sorts
 * them. A bad step costs only itself and is logged, while a document without a step list fails as
 * a whole.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/log.h"

namespace engine {
namespace {

using nlohmann::json;

// The pointer refers into the object, so it is good only as long as the document lives.
const json* Field(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<Vector2> ReadPoint(const json* value) {
  if (!value || !value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number())
    return std::nullopt;
  return Vector2((*value)[0].get<float>(), (*value)[1].get<float>());
}

// One step; false (with a log line) when it names nothing it can do.
bool ReadStep(const json& entry, ScriptStep& step, Log& log) {
  if (!entry.is_object()) return false;
  // A step with neither "at" nor "frame" keeps time 0 and sorts with the steps due at the start.
  if (const json* at = Field(entry, "at"); at && at->is_number()) step.at = at->get<double>();
  // A negative number leaves the step a timed one, because frame < 0 is what marks those.
  if (const json* frame = Field(entry, "frame"); frame && frame->is_number_integer())
    step.frame = frame->get<long long>();
  // Zero and negative waits are ignored. The cap is applied before the cast, so a huge number
  // still fits an int.
  if (const json* wait = Field(entry, "wait_frames"); wait && wait->is_number_integer() && wait->get<long long>() > 0)
    step.waitFrames = static_cast<int>(std::min<long long>(wait->get<long long>(), 1'000'000));
  if (const json* after = Field(entry, "after"); after && after->is_number() && after->get<double>() > 0)
    step.after = after->get<double>();

  auto keyStep = [&](const char* field, ScriptAction action) {
    const json* name = Field(entry, field);
    if (!name) return false;
    // A value that is not a string takes the same path as an unknown name, and dump() can print
    // either in the log.
    std::optional<Key> key = name->is_string() ? KeyFromName(name->get<std::string>()) : std::nullopt;
    if (!key) {
      log.Error("Input script: unknown key " + name->dump());
      return false;
    }
    step.action = action;
    step.key = *key;
    return true;
  };
  auto pointStep = [&](const char* field, ScriptAction action) {
    std::optional<Vector2> point = ReadPoint(Field(entry, field));
    if (!point) return false;
    step.action = action;
    step.point = *point;
    return true;
  };
  auto stringField = [&](const char* field) -> const json* {
    const json* value = Field(entry, field);
    return value && value->is_string() ? value : nullptr;
  };

  // These test only that the field is there, so a bad key name ends the step instead of falling
  // through to another action. The order also decides which action wins when an entry names
  // several.
  if (Field(entry, "press")) return keyStep("press", ScriptAction::Press);
  if (Field(entry, "release")) return keyStep("release", ScriptAction::Release);
  if (Field(entry, "tap")) return keyStep("tap", ScriptAction::Tap);
  if (const json* axis = stringField("axis")) {
    const json* value = Field(entry, "value");
    if (!value || !value->is_number()) return false;
    step.action = ScriptAction::Axis;
    step.name = axis->get<std::string>();
    step.value = value->get<float>();
    return true;
  }
  if (const json* axis = stringField("clear")) {
    step.action = ScriptAction::ClearAxis;
    step.name = axis->get<std::string>();
    return true;
  }
  // A malformed point is not an error by itself: the next action is tried, and the step fails only
  // if none fits.
  if (pointStep("pointer", ScriptAction::Pointer) || pointStep("click", ScriptAction::Click) ||
      pointStep("move", ScriptAction::Move))
    return true;
  if (const json* text = stringField("type")) {
    step.action = ScriptAction::Type;
    step.text = text->get<std::string>();
    return true;
  }
  if (const json* name = stringField("touch")) {
    const json* down = Field(entry, "down");
    step.action = ScriptAction::Touch;
    step.name = name->get<std::string>();
    // Only an explicit false releases the control; a missing or non-boolean "down" counts as a
    // press.
    step.down = !down || !down->is_boolean() || down->get<bool>();
    return true;
  }
  return false;
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, Log& log) {
  // With exceptions turned off, broken JSON gives a discarded value. That is not an object, so it
  // ends in the same error as a wrong document.
  json document = json::parse(text.begin(), text.end(), nullptr, false);
  const json* steps = document.is_object() ? Field(document, "steps") : nullptr;
  if (!steps || !steps->is_array()) {
    log.Error("Input script: expected an object with a \"steps\" list");
    return std::nullopt;
  }
  InputScript script;
  int index = 0;
  for (const auto& entry : *steps) {
    ScriptStep step;
    if (ReadStep(entry, step, log)) {
      script.steps.push_back(std::move(step));
    } else {
      log.Error("Input script: step " + std::to_string(index) + " is skipped");
    }
    // Skipped entries count too, so the logged number is the zero-based place in the file's list.
    ++index;
  }
  // Frame steps and timed steps each keep their own order; the player takes them in turn.
  std::stable_sort(script.steps.begin(), script.steps.end(), [](const ScriptStep& a, const ScriptStep& b) {
    // Frame steps go ahead of timed ones: at 0.5, frame 3, at 0.2 becomes frame 3, at 0.2, at 0.5.
    // The stable sort keeps file order among equals, so a press stays before a release given the
    // same time.
    if ((a.frame >= 0) != (b.frame >= 0)) return a.frame >= 0;
    return a.frame >= 0 ? a.frame < b.frame : a.at < b.at;
  });
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, Log& log) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log.Error("Input script not found: " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseInputScript(text.str(), log);
}

}  // namespace engine
