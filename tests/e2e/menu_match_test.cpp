// Hosting and joining through the menus, as two players would: two game programs, each driven
// by clicks and typing on its own menu, the host on a free port typed into its form.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/game_process.h"
#include "tests/e2e/road_fixture.h"

namespace {

const std::string kBin = BORVEK_BIN_DIR;

struct Timed {
  double at;
  std::string json;  // the step's action, as the input script writes it
};

// A first run in a window on the 1280 x 720 display starts at two thirds of it, 853 x 480;
// the controls stand at their offsets from its middle.
std::string Click(double dx, double dy) {
  return "\"click\": [" + std::to_string(426 + dx) + ", " + std::to_string(240 - dy) + "]";
}
std::string Type(const std::string& text) { return "\"type\": \"" + text + "\""; }

const std::string kMultiplayer = Click(0, 50);
const std::string kAddress = Click(100, 170);
const std::string kPort = Click(100, 120);
const std::string kJoin = Click(0, -50);
const std::string kHostLan = Click(0, -110);
const std::string kPreset = Click(105, 105);
const std::string kName = Click(80, 60);
const std::string kCreate = Click(0, -30);
const std::string kFirstBadge = Click(-165, 152);
const std::string kEnter = Click(0, 40);

void WriteScript(const std::filesystem::path& file, const std::vector<Timed>& steps) {
  std::ofstream out(file);
  out << "{\"steps\": [\n";
  for (size_t i = 0; i < steps.size(); ++i)
    out << "  {\"at\": " << steps[i].at << ", " << steps[i].json << "}" << (i + 1 < steps.size() ? "," : "") << "\n";
  out << "]}\n";
}

// Empties a focused field and types `text`, from `at` on; returns the time after it.
double Retype(std::vector<Timed>& steps, double at, const std::string& text) {
  for (int i = 0; i < 12; ++i, at += 0.1) steps.push_back({at, "\"tap\": \"backspace\""});
  steps.push_back({at + 0.2, Type(text)});
  return at + 1.0;
}

// From the character page on: a new character of the first kind, chosen, then enter.
void MakeCharacterAndEnter(std::vector<Timed>& steps, double at, const std::string& name) {
  // A second between steps: a page that opens animates, and a sanitised build is slow.
  steps.push_back({at, kPreset});
  steps.push_back({at + 1, kName});
  steps.push_back({at + 1.5, Type(name)});
  steps.push_back({at + 2.5, kCreate});
  steps.push_back({at + 3.5, kFirstBadge});
  steps.push_back({at + 4.5, kEnter});
}

class MenuMatch : public road::RoadFixture {};

TEST_F(MenuMatch, AHostAndAGuestMeetThroughTheirMenus) {
  std::string why;
  if (!StartDisplay(why)) GTEST_SKIP() << why << ": the menus are not played here";
  const int port = FreePort();
  ASSERT_NE(port, 0);
  std::vector<Timed> host{{5, kMultiplayer}, {6.5, kPort}};
  double t = Retype(host, 7, std::to_string(port));
  host.push_back({t, kHostLan});
  MakeCharacterAndEnter(host, t + 1.5, "Hana");
  std::vector<Timed> guest{{5, kMultiplayer}, {6.5, kAddress}};
  t = Retype(guest, 7, "127.0.0.1");
  guest.push_back({t, kPort});
  t = Retype(guest, t + 0.5, std::to_string(port));
  guest.push_back({t, kJoin});
  MakeCharacterAndEnter(guest, t + 1.5, "Gus");
  WriteScript(Folder("host.json"), host);
  WriteScript(Folder("guest.json"), guest);

  road::GameProcess hosting("host", Folder("host.log")), joining("guest", Folder("guest.log"));
  const std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display_, "ASAN_OPTIONS=detect_leaks=0"};
  ASSERT_TRUE(hosting.Start(kBin + "/borvek", {"--verbose", "--data-dir", Folder("h").string(),
                                              "--input-script", (Folder("host.json")).string(), "--seconds", "90"},
                            env));
  ASSERT_TRUE(hosting.WaitForLine("Server started on port " + std::to_string(port), road::Seconds(40)))
      << hosting.Tail(30);
  ASSERT_TRUE(joining.Start(kBin + "/borvek", {"--verbose", "--data-dir", Folder("g").string(),
                                              "--input-script", (Folder("guest.json")).string(), "--seconds", "90"},
                            env));
  ASSERT_TRUE(joining.WaitForLine("Client connected to 127.0.0.1:" + std::to_string(port), road::Seconds(40)))
      << joining.Tail(30);
  // Both tables list both players, by the names typed on each side.
  auto bothNamed = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (line.find("Player table (2)") != std::string::npos && line.find(" Hana ") != std::string::npos &&
          line.find(" Gus ") != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(hosting.WaitFor(bothNamed, road::Seconds(40))) << hosting.Tail(30);
  EXPECT_TRUE(joining.WaitFor(bothNamed, road::Seconds(20))) << joining.Tail(30);
  joining.Kill();
  hosting.Kill();
}

}  // namespace
