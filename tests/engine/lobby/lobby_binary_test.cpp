// The borvek-lobby program itself: command line, the line it prints, clean stop on signals.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/engine/lobby/lobby_test_support.h"

// Runs the real executable as a child process and checks it from outside: LobbyProcess spawns it
// with its standard output on a pipe, and the tests read its first line, send it signals and
// compare exit codes. Port 0 lets the system pick a free port, which the first test reads back
// from the printed address. The tests call FirstLine and Signal before Wait, since Wait reaps the
// child and clears the pid.
extern char** environ;

namespace lobby_test {
namespace {

// The program with its standard output on a pipe (its error output stays visible).
class LobbyProcess {
 public:
  explicit LobbyProcess(std::vector<std::string> arguments) {
    std::string program = std::string(BORVEK_BIN_DIR) + "/borvek-lobby";
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // argv points into the strings of arguments, so the program name goes in first and the vector
    // must not change until the spawn.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    // pid_ stays -1 here, so started() reports the failure and the destructor has nothing to kill.
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // posix_spawn returns the error instead of setting errno and may leave the pid unspecified on
    // failure, hence the reset.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = out[0];
  }
  ~LobbyProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (output_ >= 0) ::close(output_);
  }

  bool started() const { return pid_ > 0; }

  // The first line it prints; empty when it exits first.
  std::string FirstLine() {
    // End of input comes only when no write end is open. The parent closed its copy after the
    // spawn, so a child that exits silently yields an empty line instead of a hang.
    std::string line;
    char c = 0;
    while (::read(output_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  void Signal(int number) { ::kill(pid_, number); }

  // The exit code, or -1 when it did not exit normally.
  int Wait() {
    int status = 0;
    const pid_t waited = ::waitpid(pid_, &status, 0);
    // The system may reuse a reaped pid; clearing it keeps the destructor from killing an
    // unrelated process.
    pid_ = -1;
    if (waited <= 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

TEST(LobbyBinary, ServesUntilASignalStopsItCleanly) {
  for (int stopSignal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(stopSignal == SIGTERM ? "SIGTERM" : "SIGINT");
    LobbyProcess lobby({"--port", "0", "--expiry", "5"});
    ASSERT_TRUE(lobby.started());
    const std::string line = lobby.FirstLine();
    const std::string prefix = "borvek-lobby listening on http://0.0.0.0:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    ASSERT_GT(port, 0);

    engine::LobbyClient client("http://127.0.0.1:" + std::to_string(port));
    bool listed = false;
    client.ListMatches(0, 50, "", [&](bool success, const std::string& info, const auto& list) {
      listed = success && list.empty();
      EXPECT_TRUE(info.empty()) << info;
    });
    Settle(client);
    EXPECT_TRUE(listed);

    lobby.Signal(stopSignal);
    EXPECT_EQ(lobby.Wait(), 0);
  }
}

TEST(LobbyBinary, RefusesBadCommandLines) {
  // 65536 is one past the highest port, 80x is a number with a tail, and 7780 has no flag before
  // it.
  const std::vector<std::vector<std::string>> cases = {
      {"--port"},        {"--port", "-1"},      {"--port", "65536"}, {"--port", "80x"},
      {"--expiry", "0"}, {"--expiry", "-3"},    {"--cert"},          {"--verbose"},
      {"7780"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    LobbyProcess lobby(arguments);
    ASSERT_TRUE(lobby.started());
    EXPECT_EQ(lobby.FirstLine(), "");
    EXPECT_EQ(lobby.Wait(), 2);
  }
}

TEST(LobbyBinary, HelpPrintsUsageOnStandardOutputAndSucceeds) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    LobbyProcess lobby({"--port", "0", flag});
    ASSERT_TRUE(lobby.started());
    EXPECT_EQ(lobby.FirstLine().rfind("usage: borvek-lobby ", 0), 0u);
    EXPECT_EQ(lobby.Wait(), 0);
  }
}

TEST(LobbyBinary, FailsWhenThePortIsTaken) {
  ManualClock clock;
  borvek::lobby::LobbyOptions options = TestOptions(clock);
  // The same wildcard address the program prints, so both claim the port on the same terms.
  options.host = "0.0.0.0";
  borvek::lobby::LobbyService holder(std::move(options));
  ASSERT_TRUE(holder.Start());
  LobbyProcess lobby({"--port", std::to_string(holder.port())});
  ASSERT_TRUE(lobby.started());
  // A second service sharing the port would split the matches between two books.
  ASSERT_EQ(lobby.FirstLine(), "") << "a second service bound the same port";
  EXPECT_EQ(lobby.Wait(), 1);
}

}  // namespace
}  // namespace lobby_test
