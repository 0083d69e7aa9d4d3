#pragma once
// The stage of the road: a temp folder, free ports, the match maker, hosts and clients as
// separate processes. Each check names the step it belongs to; a failure prints that step and
// the tail of every process's log. Every process is ended by its own id when the test ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/game_process.h"
#include "tests/e2e/host_view.h"

namespace road {

struct HostSetup {
  std::string folder = "host";   // data folder under the test's temp folder
  bool online = true;            // list on the match maker
  bool window = false;           // a host with a local player, in a window (needs DISPLAY)
  std::string name;              // the local player's name (window)
  std::string script;            // input script of the local player (window)
  std::string password;
  int spawn = -1;                // the local player's spawn point (window), -1 for any
};

class RoadFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Names the step the next checks belong to, and prints it.
  void Step(const std::string& name);
  // A step whose feature has not landed: a line naming what is missing.
  void SkipStep(const std::string& name, const std::string& missing);

  GameProcess& StartLobby();
  GameProcess& StartHost(const HostSetup& setup);
  // A headless client joining 127.0.0.1:`port` as `name`, its data folder named after it.
  GameProcess& StartClient(const std::string& name, const std::string& script, int port,
                           const std::vector<std::string>& extra = {});
  // A headless player in the main menu, its input script clicking through to a match.
  GameProcess& StartMenuClient(const std::string& name, const std::string& script,
                               const std::vector<std::string>& extra = {});
  // An X server of our own (Xvfb); false when none starts here.
  bool StartDisplay(std::string& why);

  // Stops a process with SIGINT; a check fails when it does not exit cleanly in time.
  void StopCleanly(GameProcess& process, Seconds limit = Seconds(15));

  // Waits for the host's table to list every name in `names` (and, with `exact`, no one else).
  bool WaitForTable(GameProcess& host, const std::vector<std::string>& names, Seconds limit, bool exact = false);
  // Waits for a save line of `name` after line `fromLine`; the line is returned.
  std::optional<SaveLine> WaitForSave(GameProcess& host, const std::string& name, Seconds limit, size_t fromLine = 0);
  // The one save of `name` in `store` (a failure when there is none or several).
  std::optional<StoredSave> OneSaveOf(const HostStore& store, const std::string& name);

  static int FreePort();
  static std::string Script(const std::string& file);
  std::filesystem::path Folder(const std::string& name) const { return dir_ / name; }
  double Elapsed() const;

  std::filesystem::path dir_;
  std::string lobbyUrl_;
  int hostPort_ = 0;
  std::string display_;
  std::string step_ = "setting up";
  std::string failedStep_;
  std::vector<std::unique_ptr<GameProcess>> processes_;
  std::chrono::steady_clock::time_point started_;

 private:
  GameProcess& Add(const std::string& label);
};

}  // namespace road
