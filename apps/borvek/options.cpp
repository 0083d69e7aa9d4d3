#include "apps/borvek/options.h"

#include <charconv>

namespace borvek {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      o.error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (auto* v = value(i, a)) o.scene = *v;
    } else if (a == "--data-dir") {
      if (auto* v = value(i, a)) o.dataDir = *v;
    } else if (a == "--frames") {
      if (auto* v = value(i, a)) {
        long long n = 0;
        if (!ParseNumber(*v, n) || n < 0) o.error = "--frames needs a whole number, not '" + *v + "'";
        o.frames = n;
      }
    } else if (a == "--seconds") {
      if (auto* v = value(i, a)) {
        double s = 0;
        if (!ParseNumber(*v, s) || !(s >= 0)) o.error = "--seconds needs a number of seconds, not '" + *v + "'";
        o.seconds = s;
      }
    } else {
      o.error = "unknown option '" + a + "' (see --help)";
    }
  }
  return o;
}

std::string UsageText() {
  return "usage: borvek [OPTIONS]\n"
         "  --scene NAME      load the scene content/scenes/NAME.json\n"
         "  --headless        run without a window (servers, scripts)\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds\n"
         "  --data-dir DIR    keep saves and settings in DIR\n"
         "  --help            show this text\n";
}

}  // namespace borvek
