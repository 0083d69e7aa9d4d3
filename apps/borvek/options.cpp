/*
 * Turns the argument list into an Options in one pass from left to right, then settles what
 * depends on several flags together: where the password comes from, that at most one start mode is
 * chosen, and that --online has a host. Mistakes are reported through Options::error, not thrown.
 * The first one ends the pass and skips the later checks, so a caller has to look at error before
 * it uses the other fields.
 */
#include "apps/borvek/options.h"

#include <charconv>
#include <fstream>

namespace borvek {

namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "60x" reads 60 and then fails on ptr == end. Empty text and values too large for T fail through
// ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The first line of the file, without its line end; false when it cannot be read.
bool ReadFirstLine(const std::string& path, std::string& line) {
  std::ifstream in(path, std::ios::binary);
  if (!in || !std::getline(in, line)) return false;
  // getline cuts at '\n' only, so a file with CRLF line ends leaves a '\r' that would become part
  // of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args, const char* passwordFromEnvironment) {
  Options o;
  std::string passwordFile;
  bool passwordGiven = false;
  // Takes `i` by reference and moves it onto the value, so the loop does not read that value as a
  // flag next. On null the error is already set and the caller only has to skip its assignment.
  auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
    // "--host --data-dir X" must not host a world called "--data-dir".
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      o.error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // The pass goes on, so a later mistake can still set error; main tests help first and prints
      // the usage either way.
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
        // Written as !(s >= 0) and not s < 0 so that "nan", which from_chars accepts, is refused
        // too: no elapsed time compares >= NaN, so the run would not stop.
        if (!ParseNumber(*v, s) || !(s >= 0)) o.error = "--seconds needs a number of seconds, not '" + *v + "'";
        o.seconds = s;
      }
    } else if (a == "--single") {
      if (auto* v = value(i, a)) o.single = *v;
    } else if (a == "--host") {
      if (auto* v = value(i, a)) o.host = *v;
    } else if (a == "--menu") {
      o.menu = true;
    } else if (a == "--online") {
      o.online = true;
    } else if (a == "--join") {
      if (auto* v = value(i, a)) {
        std::string address = *v;
        size_t colon = address.rfind(':');
        if (colon != std::string::npos && address.find(':') != colon) {
          o.error = "--join: '" + address + "' is not HOST or HOST:PORT";
        } else if (colon != std::string::npos) {
          int p = 0;
          if (!ParseNumber(address.substr(colon + 1), p) || p < 1 || p > 65535) {
            o.error = "--join: the port of '" + address + "' must be 1..65535";
          } else {
            // Kept apart from --port: MatchLauncher applies this one last, so when both are given
            // the port in the address wins.
            o.joinPort = p;
          }
          address = address.substr(0, colon);
        }
        // Catches ":7800", whose port is fine but whose address is empty. The test of error keeps
        // a port message from being overwritten.
        if (address.empty() && o.error.empty()) o.error = "--join needs an address";
        o.join = address;
      }
    } else if (a == "--port") {
      if (auto* v = value(i, a)) {
        int p = 0;
        if (!ParseNumber(*v, p) || p < 1 || p > 65535) {
          o.error = "--port needs a port number 1..65535, not '" + *v + "'";
        } else {
          o.port = p;
        }
      }
    } else if (a == "--lobby") {
      if (auto* v = value(i, a)) o.lobby = *v;
    } else if (a == "--name") {
      if (auto* v = value(i, a)) o.name = *v;
    } else if (a == "--password") {
      if (auto* v = value(i, a)) {
        o.password = *v;
        passwordGiven = true;
      }
    } else if (a == "--password-file") {
      if (auto* v = value(i, a)) passwordFile = *v;
    } else if (a == "--input-script") {
      if (auto* v = value(i, a)) o.inputScript = *v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--spawn") {
      if (auto* v = value(i, a)) {
        int n = 0;
        if (!ParseNumber(*v, n) || n < 0) {
          o.error = "--spawn needs a spawn point number 0, 1, ..., not '" + *v + "'";
        } else {
          o.spawn = n;
        }
      }
    } else {
      o.error = "unknown option '" + a + "' (see --help)";
    }
  }
  if (o.error.empty() && passwordGiven && !passwordFile.empty())
    o.error = "choose one of --password and --password-file";
  if (o.error.empty() && !passwordFile.empty()) {
    // An empty first line is an error as well; otherwise a match meant to be private would be
    // hosted with an empty password.
    if (!ReadFirstLine(passwordFile, o.password) || o.password.empty())
      o.error = "--password-file: no password could be read from '" + passwordFile + "'";
  }
  // The environment comes last. passwordGiven is tested and not the text, so --password "" still
  // overrides BORVEK_PASSWORD.
  if (o.error.empty() && !passwordGiven && passwordFile.empty() && passwordFromEnvironment)
    o.password = passwordFromEnvironment;
  // Each term adds 0 or 1: --single A --menu gives 2 and is refused. No mode at all is allowed,
  // and main then picks what to do.
  int modes = !o.single.empty() + !o.host.empty() + !o.join.empty() + o.menu;
  if (o.error.empty() && modes > 1) o.error = "choose one of --single, --host, --join and --menu";
  // With at most one mode left, a host already rules out the other three, so this one test is
  // enough.
  if (o.error.empty() && o.online && o.host.empty()) o.error = "--online goes with --host WORLD";
  return o;
}

std::string UsageText() {
  // This list is separate from the flag chain in ParseOptions, so a new or changed flag has to be
  // edited in both.
  return "usage: borvek [OPTIONS]\n"
         "  --scene NAME      load the scene content/scenes/NAME.json\n"
         "  --headless        run without a window (servers, scripts)\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds\n"
         "  --data-dir DIR    keep saves and settings in DIR\n"
         "  --single WORLD    play WORLD alone (no one can join)\n"
         "  --host WORLD      host WORLD for others on the network (with --headless: a dedicated host)\n"
         "  --online          with --host: list the match on the match maker\n"
         "  --join ADDRESS[:PORT]  join a host\n"
         "  --menu            stay in the main menu (with --headless: a player scripted through the menus;\n"
         "                    without any of these four a headless game hosts the default world)\n"
         "  --port N          the port to host on or to join (default 7777)\n"
         "  --lobby URL       the match maker (default http://127.0.0.1:7780)\n"
         "  --name NAME       your player name\n"
         "  --password TEXT   the match password (hosting: makes the match private); other local\n"
         "                    users can read it in the process list, so prefer one of:\n"
         "  --password-file FILE  the match password from the first line of FILE\n"
         "                    (without either, the environment variable BORVEK_PASSWORD)\n"
         "  --verbose         also print the player table whenever it changes, and each save a host writes\n"
         "  --input-script FILE  play scripted key and mouse input (JSON)\n"
         "  --spawn N         a new character starts at the world's spawn point N (0 is the first;\n"
         "                    the host draws one at random for a number it has not)\n"
         "  --help            show this text\n";
}

}  // namespace borvek
