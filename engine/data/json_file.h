#pragma once
// Reading a JSON file without exceptions: the value, or a message that says where it broke.
// Private to engine/data (nlohmann types stay out of the public headers).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::data {

using Json = nlohmann::json;

struct JsonFile {
  Json value;
  bool ok = false;
  bool missing = false;  // the file does not exist (or is not a regular file)
  std::string error;     // "line 3, column 7: ..." or why the file could not be read
};

JsonFile ReadJsonFile(const std::string& path);
// Parses text; `error` names the line and column on failure.
bool ParseJson(std::string_view text, Json& out, std::string& error);

}  // namespace engine::data
