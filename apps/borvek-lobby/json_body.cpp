/*
 * Checks one field at a time for presence, type and range, and writes the caller's variable only
 * once the value has passed. Parse admits nothing but an object, which the lookups by key rely on.
 * Text, Number and Flag report through Fail, so a caller can chain them with && and read one
 * reason at the end.
 */
#include "apps/borvek-lobby/json_body.h"

namespace borvek::lobby {

std::optional<JsonBody> JsonBody::Parse(std::string_view text, std::string& reason) {
  // The last argument turns exceptions off: bad input yields a discarded value instead.
  nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    reason = "body is not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    reason = "body must be a JSON object";
    return std::nullopt;
  }
  return JsonBody(std::move(json));
}

bool JsonBody::Text(const char* key, std::string& out, std::size_t minBytes, std::size_t maxBytes, bool required) {
  auto it = json_.find(key);
  if (it == json_.end()) return required ? Fail(std::string(key) + " is missing") : true;
  if (!it->is_string()) return Fail(std::string(key) + " must be a string");
  const auto& value = it->get_ref<const std::string&>();
  // Counts bytes, not characters: "é" in UTF-8 takes 2.
  if (value.size() < minBytes || value.size() > maxBytes) {
    return Fail(std::string(key) + " must be " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) +
                " bytes long");
  }
  out = value;
  return true;
}

bool JsonBody::Number(const char* key, int& out, int min, int max, bool required) {
  auto it = json_.find(key);
  if (it == json_.end()) return required ? Fail(std::string(key) + " is missing") : true;
  // Written only when it is sent: every heartbeat reads a number.
  auto outOfRange = [&] {
    return Fail(std::string(key) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  };
  // The parser stores whole numbers from 0 up as unsigned, so 5 comes here and -5 goes to the
  // signed branch. 5.0 and "5" match neither and are refused.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    // `min` is compared only when positive: cast to unsigned, -1 would become 18446744073709551615
    // and refuse every value.
    if (value > static_cast<std::uint64_t>(max) || (min > 0 && value < static_cast<std::uint64_t>(min))) {
      return outOfRange();
    }
    out = static_cast<int>(value);
    return true;
  }
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    if (value < min || value > max) return outOfRange();
    out = static_cast<int>(value);
    return true;
  }
  return outOfRange();
}

bool JsonBody::Flag(const char* key, bool& out, bool required) {
  auto it = json_.find(key);
  if (it == json_.end()) return required ? Fail(std::string(key) + " is missing") : true;
  if (!it->is_boolean()) return Fail(std::string(key) + " must be true or false");
  out = it->get<bool>();
  return true;
}

// Keeps the first reason; later failures do not replace it.
bool JsonBody::Fail(std::string reason) {
  if (reason_.empty()) reason_ = std::move(reason);
  return false;
}

}  // namespace borvek::lobby
