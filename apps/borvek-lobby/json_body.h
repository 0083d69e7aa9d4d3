#pragma once
// Reads the fields of a JSON request body without throwing. The first problem found is kept
// as a reason fit to send back ("size must be a whole number from 1 to 64").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace borvek::lobby {

class JsonBody {
 public:
  // An object, or nothing with `reason` set.
  static std::optional<JsonBody> Parse(std::string_view text, std::string& reason);

  // Each returns false and sets reason() when the field is present but wrong, or absent and
  // required. An absent optional field leaves `out` as it was.
  bool Text(const char* key, std::string& out, std::size_t minBytes, std::size_t maxBytes, bool required);
  bool Number(const char* key, int& out, int min, int max, bool required);
  bool Flag(const char* key, bool& out, bool required);
  bool Has(const char* key) const { return json_.contains(key); }

  const std::string& reason() const { return reason_; }

 private:
  explicit JsonBody(nlohmann::json json) : json_(std::move(json)) {}
  bool Fail(std::string reason);

  nlohmann::json json_;
  std::string reason_;
};

}  // namespace borvek::lobby
