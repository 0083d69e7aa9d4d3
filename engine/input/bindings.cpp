/*
 * Turns a JSON document into axis and button bindings and looks them up by name. Loading reads the
 * whole file and hands its text to the parser. Only a missing file or a document that is not a
 * JSON object fails as a whole; a bad entry is logged and skipped, and the rest still loads.
 * Optional fields go through small readers that fall back when a value is missing or has the wrong
 * type.
 */
#include "engine/input/bindings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/log.h"

namespace engine {
namespace {

using nlohmann::json;

float NumberOr(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  // The type is checked before get(), which would throw on a mismatch; a number written as a
  // string therefore gives the fallback.
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

bool BoolOr(const json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string StringOr(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A key name or a list of them; unknown names are reported and left out.
std::vector<Key> ReadKeys(const json& object, const char* field, const std::string& owner, Log& log) {
  std::vector<Key> keys;
  auto it = object.find(field);
  if (it == object.end()) return keys;
  // Pointers into the document avoid copies and let a single value and a list share the loop
  // below; they hold as long as `object` is unchanged.
  std::vector<const json*> names;
  if (it->is_array()) {
    for (const auto& item : *it) names.push_back(&item);
  } else {
    names.push_back(&*it);
  }
  for (const json* name : names) {
    // A list item that is not a string takes the same path as an unknown name, and dump() can
    // print it whatever its type.
    std::optional<Key> key = name->is_string() ? KeyFromName(name->get<std::string>()) : std::nullopt;
    if (key) {
      keys.push_back(*key);
    } else {
      log.Error("Input bindings: unknown key " + name->dump() + " in \"" + owner + "\"");
    }
  }
  return keys;
}

std::optional<AxisSource> SourceFromName(const std::string& name) {
  // An empty name means the field was missing or not a string, so an axis reads keys unless told
  // otherwise.
  if (name.empty() || name == "keys") return AxisSource::Keys;
  if (name == "mouse x") return AxisSource::MouseX;
  if (name == "mouse y") return AxisSource::MouseY;
  if (name == "mouse wheel") return AxisSource::MouseWheel;
  return std::nullopt;
}

}  // namespace

const AxisBinding* InputBindings::FindAxis(std::string_view name) const {
  // The first match wins when names repeat. The pointer refers into `axes`, so adding or removing
  // axes can invalidate it.
  for (const auto& axis : axes)
    if (axis.name == name) return &axis;
  return nullptr;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
  for (const auto& button : buttons)
    if (button.name == name) return &button;
  return nullptr;
}

std::optional<InputBindings> ParseInputBindings(std::string_view text, Log& log) {
  // The final false turns exceptions off: malformed text comes back as a discarded value, which
  // the next check catches.
  json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    log.Error("Input bindings: not a JSON object");
    return std::nullopt;
  }
  InputBindings bindings;
  if (auto axes = document.find("axes"); axes != document.end() && axes->is_array()) {
    for (const auto& entry : *axes) {
      // An entry that is not an object gets an empty name, so it is reported and skipped by the
      // same check as a nameless one.
      std::string name = entry.is_object() ? StringOr(entry, "name") : std::string();
      if (name.empty()) {
        log.Error("Input bindings: an axis without a name is skipped");
        continue;
      }
      std::optional<AxisSource> source = SourceFromName(StringOr(entry, "source"));
      if (!source) {
        log.Error("Input bindings: axis \"" + name + "\" has an unknown source");
        continue;
      }
      AxisBinding axis;
      axis.name = name;
      axis.source = *source;
      axis.negative = ReadKeys(entry, "negative", name, log);
      axis.positive = ReadKeys(entry, "positive", name, log);
      // The default depends on the source: 0 for keys, 1 for the mouse sources.
      axis.sensitivity = NumberOr(entry, "sensitivity", *source == AxisSource::Keys ? 0.f : 1.f);
      axis.gravity = NumberOr(entry, "gravity", 0);
      axis.snap = BoolOr(entry, "snap", false);
      axis.invert = BoolOr(entry, "invert", false);
      bindings.axes.push_back(std::move(axis));
    }
  }
  if (auto buttons = document.find("buttons"); buttons != document.end() && buttons->is_array()) {
    for (const auto& entry : *buttons) {
      std::string name = entry.is_object() ? StringOr(entry, "name") : std::string();
      if (name.empty()) {
        log.Error("Input bindings: a button without a name is skipped");
        continue;
      }
      // A button whose keys are all missing or unknown is still added, with an empty list, so
      // FindButton() finds it.
      bindings.buttons.push_back({name, ReadKeys(entry, "keys", name, log)});
    }
  }
  // Missing "axes" or "buttons", or ones that are not arrays, are passed over without a message;
  // "{}" gives empty bindings, not a failure.
  return bindings;
}

std::optional<InputBindings> LoadInputBindings(const std::string& path, Log& log) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    log.Error("Input bindings not found: " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseInputBindings(text.str(), log);
}

}  // namespace engine
