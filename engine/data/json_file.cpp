/*
 * Reads a JSON file or text into a value and reports failure through return values and a message.
 * ReadJsonFile checks that the path is a regular file and small enough, loads all its bytes and
 * hands them to ParseJson. There TreeBuilder receives the parser's events and passes them to the
 * library's own builder, but keeps errors to itself so that ParseJson can turn the stop position
 * into a line and column.
 */
#include "engine/data/json_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::data {

namespace {

// Content files are small; anything bigger is a mistake, not a scene.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// The library's tree builder with exceptions off; keeps where and why parsing stopped.
class TreeBuilder {
 public:
  explicit TreeBuilder(Json& root) : inner_(root, false) {}

  bool null() { return inner_.null(); }
  bool boolean(bool v) { return inner_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return inner_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return inner_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return inner_.number_float(v, s); }
  bool string(Json::string_t& v) { return inner_.string(v); }
  bool binary(Json::binary_t& v) { return inner_.binary(v); }
  bool start_object(std::size_t n) { return inner_.start_object(n); }
  bool key(Json::string_t& v) { return inner_.key(v); }
  bool end_object() { return inner_.end_object(); }
  bool start_array(std::size_t n) { return inner_.start_array(n); }
  bool end_array() { return inner_.end_array(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
    // Not passed on to inner_, so failure is known only through these members; returning false
    // ends the parse.
    failed_ = true;
    position_ = position;
    std::string what = ex.what();
    // Keep the library's reason, without its own prefix and position.
    std::size_t colon = what.find(": ");
    reason_ = colon == std::string::npos ? what : what.substr(colon + 2);
    lastToken_ = lastToken;
    return false;
  }

  bool failed() const { return failed_; }
  std::size_t position() const { return position_; }
  const std::string& reason() const { return reason_; }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> inner_;
  bool failed_ = false;
  std::size_t position_ = 0;
  std::string reason_;
  std::string lastToken_;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
  out = Json();
  TreeBuilder builder(out);
  // The last argument asks for strict parsing, so text left over after the value is an error.
  bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  if (ok && !builder.failed()) return true;
  // The library counts the byte it stopped at from 1.
  std::size_t stop = builder.position() > 0 ? builder.position() - 1 : 0;
  if (stop > text.size()) stop = text.size();
  int line = 1, column = 1;
  for (std::size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": invalid JSON";
  if (!builder.reason().empty()) error += " (" + builder.reason() + ")";
  // Drops the half-built tree, so a failed parse leaves a null value.
  out = Json();
  return false;
}

JsonFile ReadJsonFile(const std::string& path) {
  JsonFile file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    file.missing = true;
    file.error = "no such file";
    return file;
  }
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    file.error = ec ? "cannot read the file" : "file too big";
    return file;
  }
  // Binary mode keeps the bytes as stored, so positions match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.error = "cannot read the file";
    return file;
  }
  std::ostringstream text;
  text << in.rdbuf();
  file.ok = ParseJson(text.str(), file.value, file.error);
  return file;
}

}  // namespace engine::data
