// Reading one JSON value into a registered field.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/load_context.h"

namespace engine::data {

// Escapes a key as JSON pointers require, so that a slash inside it is not taken for a new level:
// "a/b~c" is appended as "/a~1b~0c".
std::string JoinPath(std::string_view path, std::string_view key) {
  std::string out(path);
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string JoinPath(std::string_view path, std::size_t index) {
  return std::string(path) + "/" + std::to_string(index);
}

// An empty path means the whole document and is printed as "/". The line is logged before it is
// moved into errors_, since it is empty or unspecified afterwards.
void LoadContext::Error(std::string_view path, std::string_view message) {
  std::string line = file_ + ": " + std::string(path.empty() ? "/" : path) + ": " + std::string(message);
  runtime_.log().Error(line);
  errors_.push_back(std::move(line));
}

namespace {

// Exactly `count` numbers (or between `count` and `maxCount`). Returns how many were read, 0 on mismatch.
std::size_t ReadNumbers(const Json& value, float* out, std::size_t count, std::size_t maxCount) {
  // The buffer must have room for maxCount floats. Entries past the numbers given keep the
  // caller's defaults, and after a mismatch the buffer may be partly written, so callers must drop
  // it.
  if (!value.is_array() || value.size() < count || value.size() > maxCount) return 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return 0;
    double d = value[i].get<double>();
    // Checked while still a double, because converting a value outside the float range, such as
    // 1e300, is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return 0;
    out[i] = static_cast<float>(d);
  }
  return value.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case; out is written only on success.
bool ReadHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so alpha stays 1 when it is not
  // written. "#ff8000" yields 1, 128 / 255 or about 0.502, and 0.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]);
    int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Accepts any JSON number that is whole and fits a long long; out stays unchanged on failure.
bool ReadInteger(const Json& value, long long& out) {
  // Has to come first: the library also calls unsigned numbers integers, and the signed branch
  // would turn values above the long long maximum into negative ones.
  if (value.is_number_unsigned()) {
    auto u = value.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(u);
    return true;
  }
  if (value.is_number_integer()) {
    out = value.get<long long>();
    return true;
  }
  if (value.is_number_float()) {
    // 3.5 fails because trunc gives 3. The limit 9.2e18 lies just below 2^63, about 9.223e18,
    // which keeps the cast within range.
    double d = value.get<double>();
    // Whole numbers written as 3.0 are fine; 2^63 and beyond are not.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9.2e18) return false;
    out = static_cast<long long>(d);
    return true;
  }
  return false;
}

std::string EnumChoices(const ValueType& type) {
  std::string out;
  for (const auto& [name, v] : type.enumValues) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

// {"key": "text"} with exactly that one key.
const std::string* SingleKey(const Json& value, const char* key) {
  // A second key is refused, so a misspelt extra does not pass unnoticed. The pointer returned
  // points into value and lasts only as long as that does.
  if (!value.is_object() || value.size() != 1) return nullptr;
  auto it = value.find(key);
  if (it == value.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

// A file name inside the content folder: relative, forward slashes, nothing that climbs out.
bool IsContentFile(const std::string& name) {
  // The colon test keeps out drive letters and the backslash test the other kind of separator,
  // which the split on '/' below would not see.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find(':') != std::string::npos)
    return false;
  std::size_t start = 0;
  // The <= lets a trailing slash produce one more, empty part: "art/" gives "art", then start 4
  // equals the size and the empty part is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part(name.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The comparison is case-sensitive, and an empty list of endings accepts any name.
bool EndsWithOneOf(const std::string& name, const std::vector<std::string>& endings) {
  for (const std::string& e : endings)
    if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  return endings.empty();
}

bool ReadAsset(LoadContext& context, const ValueType& type, void* member, const Json& value, const std::string& path) {
  // Handled before the loader lookup, so null clears the field even where no loader for the type
  // is registered.
  if (value.is_null()) {
    type.setAsset(member, nullptr);
    return true;
  }
  const AssetLoader* loader = type.assetType ? FindAssetLoader(*type.assetType) : nullptr;
  if (!loader || !loader->load) {
    context.Error(path, "no module reads files of this kind in this build");
    return false;
  }
  // The type test must come first, as get<std::string>() on another type would throw.
  if (!value.is_string() || !IsContentFile(value.get<std::string>())) {
    context.Error(path, "expected the name of a " + loader->kind + " file inside the content folder, or null");
    return false;
  }
  const std::string& name = value.get_ref<const std::string&>();
  if (!EndsWithOneOf(name, loader->endings)) {
    std::string endings;
    for (const std::string& e : loader->endings) endings += (endings.empty() ? "" : " or ") + e;
    context.Error(path, loader->kind + " file \"" + name + "\" should end in " + endings);
    return false;
  }
  // An empty content folder adds no slash, which would otherwise turn the relative name into an
  // absolute path.
  std::string folder = context.runtime().application().contentFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::shared_ptr<void> asset = loader->load(folder + name);
  if (!asset) {
    context.Error(path, "cannot read " + loader->kind + " file \"" + folder + name + "\" (missing or broken)");
    return false;
  }
  type.setAsset(member, std::move(asset));
  return true;
}

}  // namespace

// Checks the JSON against the field's kind and writes it through member, which must point to the
// C++ type of that kind. Single values are written only once they pass, while lists and records
// can be left half filled. References to objects and templates are queued for
// ObjectBuilder::Finish, so success here only means that they are well formed.
bool ReadValue(LoadContext& context, const ValueType& type, void* member, const Json& value,
               const std::string& path) {
  auto fail = [&](std::string message) {
    context.Error(path, message);
    return false;
  };
  switch (type.kind) {
    case FieldKind::Int: {
      long long v = 0;
      if (!ReadInteger(value, v)) return fail("expected a whole number");
      // Compared as long long, before setInteger gets the value, so a number too big for the field
      // is reported and not cut down.
      if (v < type.minimum || v > type.maximum)
        return fail("expected a whole number from " + std::to_string(type.minimum) + " to " +
                    std::to_string(type.maximum));
      type.setInteger(member, v);
      return true;
    }
    case FieldKind::Float:
    case FieldKind::Double: {
      if (!value.is_number()) return fail("expected a number");
      double d = value.get<double>();
      if (type.kind == FieldKind::Float) {
        // Keeps the narrowing cast defined: 1e39 is refused for a float field, whose limit is
        // about 3.4e38, but fits a double.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return fail("number out of range");
        *static_cast<float*>(member) = static_cast<float>(d);
      } else {
        *static_cast<double*>(member) = d;
      }
      return true;
    }
    case FieldKind::Bool:
      if (!value.is_boolean()) return fail("expected true or false");
      *static_cast<bool*>(member) = value.get<bool>();
      return true;
    case FieldKind::String:
      if (!value.is_string()) return fail("expected a text");
      *static_cast<std::string*>(member) = value.get<std::string>();
      return true;
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4: {
      std::size_t n = type.kind == FieldKind::Vector2 ? 2 : type.kind == FieldKind::Vector3 ? 3 : 4;
      float v[4] = {0, 0, 0, 0};
      if (!ReadNumbers(value, v, n, n)) return fail("expected " + std::to_string(n) + " numbers");
      if (n == 2) *static_cast<Vector2*>(member) = Vector2(v[0], v[1]);
      if (n == 3) *static_cast<Vector3*>(member) = Vector3(v[0], v[1], v[2]);
      if (n == 4) *static_cast<Vector4*>(member) = Vector4(v[0], v[1], v[2], v[3]);
      return true;
    }
    case FieldKind::Quaternion: {
      float v[4] = {0, 0, 0, 0};
      std::size_t n = ReadNumbers(value, v, 3, 4);
      if (!n) return fail("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
      if (n == 3) {
        *static_cast<Quaternion*>(member) = math::Euler(Vector3(v[0], v[1], v[2]));
        return true;
      }
      // The constructor takes w first while the file puts it last, so [0, 0, 0, 1] becomes
      // Quaternion(1, 0, 0, 0), the identity.
      Quaternion q(v[3], v[0], v[1], v[2]);
      float length = glm::length(q);
      // Written as a negated > so that NaN fails too; huge components can make the length
      // infinite. What passes is normalised: [0, 0, 0, 2] is stored as the identity.
      if (!(length > 1e-6f) || !std::isfinite(length)) return fail("expected a quaternion of non-zero length");
      *static_cast<Quaternion*>(member) = q / length;
      return true;
    }
    case FieldKind::Color: {
      Color c;
      // Preset to 1 so that a colour of three numbers gets full alpha. Numbers are not limited to
      // the range 0 to 1.
      float v[4] = {1, 1, 1, 1};
      if (value.is_string()) {
        if (!ReadHexColor(value.get<std::string>(), c)) return fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
      } else if (ReadNumbers(value, v, 3, 4)) {
        c = Color{v[0], v[1], v[2], v[3]};
      } else {
        return fail("expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"");
      }
      *static_cast<Color*>(member) = c;
      return true;
    }
    case FieldKind::Enum: {
      if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (const auto& [n, v] : type.enumValues)
          if (n == name) {
            type.setInteger(member, v);
            return true;
          }
      }
      // Reached by an unknown name and by a value that is no text; names must match exactly.
      return fail("expected one of " + EnumChoices(type));
    }
    case FieldKind::List: {
      if (!value.is_array()) return fail("expected a list");
      // Sized once before any element is read, because a queued object reference keeps the address
      // of its element until Finish; resizing later could leave that address dangling. A bad
      // element does not stop the others from being read.
      type.listResize(member, value.size());
      bool ok = true;
      for (std::size_t i = 0; i < value.size(); ++i)
        ok = ReadValue(context, *type.element, type.listAt(member, i), value[i], JoinPath(path, i)) && ok;
      return ok;
    }
    case FieldKind::Record:
      if (!value.is_object()) return fail("expected a record {\"field\": value, ...}");
      return ReadFields(context, type.record.get(), type.record->name(), member, value, path, {});
    case FieldKind::Template: {
      if (value.is_null()) {
        static_cast<TemplateRefBase*>(member)->SetName("");
        return true;
      }
      const std::string* name = SingleKey(value, "template");
      if (!name || name->empty()) return fail("expected {\"template\": \"Name\"} or null");
      static_cast<TemplateRefBase*>(member)->SetName(*name);
      // Only the name is stored now, and whether the template exists is decided in Finish. The
      // queue keeps the address of type, so the descriptor must outlive the load.
      context.AddTemplateCheck({*name, &type, path, Ref<GameObject>(context.currentObject)});
      return true;
    }
    case FieldKind::Object: {
      if (value.is_null()) {
        type.setObject(member, nullptr);
        return true;
      }
      const std::string* target = SingleKey(value, "object");
      if (!target) return fail("expected {\"object\": \"path/to/child\"} or null");
      // The field keeps its previous value until Finish sets it. An empty target is let through,
      // since in a template file it means the root.
      context.AddObjectRef({member, &type, *target, path, Ref<GameObject>(context.currentObject)});
      return true;
    }
    case FieldKind::Asset:
      return ReadAsset(context, type, member, value, path);
  }
  return fail("unsupported field kind");
}

// Goes by the keys in the JSON, not by the table, so fields that are not mentioned keep their
// values. With a null table each key not in ignored is an error, and target is never touched.
bool ReadFields(LoadContext& context, const FieldTable* table, std::string_view owner, void* target,
                const Json& object, const std::string& path, const std::vector<std::string_view>& ignored) {
  bool ok = true;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    bool skip = false;
    for (std::string_view i : ignored) skip = skip || key == i;
    if (skip) continue;
    const Field* field = table ? table->Find(key) : nullptr;
    if (!field) {
      context.Error(JoinPath(path, key), "unknown field \"" + key + "\" of " + std::string(owner));
      ok = false;
      continue;
    }
    // Read first and combined with ok afterwards, so one bad field does not keep the later ones
    // from being checked.
    ok = ReadValue(context, field->type, field->Get(target), it.value(), JoinPath(path, key)) && ok;
  }
  return ok;
}

}  // namespace engine::data
