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
  std::optional<int> joinPort;
  std::optional<int> port;  // --port N
  std::string lobby;        // --lobby URL
  std::optional<std::string> name;
  std::string password;
  bool verbose = false;
  std::string inputScript;  // --input-script FILE: scripted key and mouse input
  std::string error;  // set when the command line is wrong
};

Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace borvek
