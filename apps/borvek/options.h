#pragma once
// Command line of the game program.
#include <optional>
#include <string>
#include <vector>

namespace borvek {

struct Options {
  std::string scene;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string dataDir;
  bool help = false;
  // Starting a match.
  std::string single;       // --single WORLD
  std::string host;         // --host WORLD
  bool online = false;      // --online: host through the match maker
  std::string join;         // --join ADDRESS
  bool menu = false;        // --menu: stay in the main menu (also without a window)
  std::optional<int> joinPort;
  std::optional<int> port;  // --port N
  std::string lobby;        // --lobby URL
  std::optional<std::string> name;
  std::string password;      // --password TEXT, --password-file FILE or BORVEK_PASSWORD
  bool verbose = false;
  std::string inputScript;  // --input-script FILE: scripted key and mouse input
  std::optional<int> spawn;  // --spawn N: the spawn point a new character asks for (0 is the first)
  std::string error;  // set when the command line is wrong
};

// `passwordFromEnvironment` is BORVEK_PASSWORD's value (null when unset): the password when
// neither --password nor --password-file gives one.
Options ParseOptions(const std::vector<std::string>& args, const char* passwordFromEnvironment = nullptr);
std::string UsageText();

}  // namespace borvek
