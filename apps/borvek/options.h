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
  std::string error;  // set when the command line is wrong
};

Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace borvek
