// The game program run as a separate process: a failure to start a match ends it with an
// error and its reason, never as success; a wrong command line exits 2.
#include <gtest/gtest.h>

#include "tests/free_port.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;  // -1: killed at the time limit
  std::string output;
  double seconds = 0;
};

// Runs the game as a child process with its output going to a log file. The constructor starts it,
// Wait collects its exit code, and the destructor kills a child that Wait has not collected, then
// removes the log.
class Program {
 public:
  Program(std::vector<std::string> args, std::vector<std::string> environment = {}) {
    // The counter separates the logs of several programs started by one test process, such as a
    // host and its joiners.
    const fs::path out = fs::temp_directory_path() / ("borvek_program_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(counter_++) + ".log");
    outPath_ = out.string();
    started_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ == 0) {
      // A file, unlike a pipe, cannot fill up and block the child, and Printed can read it while
      // the child runs.
      const int fd = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 1);
      dup2(fd, 2);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // A leak report at exit would replace the exit code that the tests compare.
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      // putenv keeps the pointer instead of copying the text; the strings live in the child's copy
      // of the vector until execv. Coming after setenv, an entry can override the two values
      // above.
      for (const auto& e : environment) putenv(const_cast<char*>(e.c_str()));
      std::vector<std::string> all{std::string(BORVEK_BIN_DIR) + "/borvek"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      // These pointers lead into the strings of the vector, so nothing may be added to it from
      // here on.
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffers inherited from
      // the test process.
      _exit(127);
    }
  }
  ~Program() {
    // The check on pid_ matters after a failed fork: kill with -1 would signal every process the
    // user may signal.
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove(outPath_);
  }
  Outcome Wait(double limitSeconds) {
    Outcome outcome;
    int status = 0;
    for (;;) {
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
      if (r == pid_) {
        done_ = true;
        // A death by signal becomes 128 plus its number, so SIGSEGV (11) gives 139 and cannot pass
        // for the codes 1 or 2 expected below.
        outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      // Time counts from the constructor, not from this call. At the limit the code stays -1 and
      // the child runs on until the destructor.
      if (outcome.seconds > limitSeconds) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outPath_);
    std::stringstream text;
    text << in.rdbuf();
    outcome.output = text.str();
    return outcome;
  }
  // Reads the log afresh on each call, so it sees just what the child has flushed so far.
  bool Printed(const std::string& fragment) {
    std::ifstream in(outPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find(fragment) != std::string::npos;
  }

 private:
  static inline int counter_ = 0;
  pid_t pid_ = -1;
  bool done_ = false;
  std::string outPath_;
  std::chrono::steady_clock::time_point started_;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    folder = fs::temp_directory_path() / ("borvek_program_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "data");
  }
  ~ProgramTest() override { fs::remove_all(folder); }
  std::string data() const { return (folder / "data").string(); }
  // The port is free when asked for but not reserved, and another call may give another one; a
  // test that needs it twice must keep the string.
  std::string port() const { return std::to_string(::test::FreePort(SOCK_DGRAM)); }

  fs::path folder;
};

TEST_F(ProgramTest, FailuresToStartAMatchExitWithTheirReason) {
  // A copy of the content whose world scene is broken.
  const fs::path content = folder / "content";
  // The scene is broken in a copy, so the real content stays intact for the other cases and tests.
  fs::copy(BORVEK_CONTENT_DIR, content, fs::copy_options::recursive);
  std::ofstream(content / "scenes" / "zombieland.json") << "{ \"objects\": [ broken";
  std::ofstream(folder / "file") << "not a folder";
  // Nothing listens on this TCP port, so the lobby cannot be reached.
  const std::string closedLobby = "http://127.0.0.1:" + std::to_string(::test::FreePort(SOCK_STREAM));

  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    int code;
    const char* message;
  };
  // Code 1 stands for a match that could not start, 2 for a command line that was refused. Names
  // under .invalid are reserved and never resolve.
  const std::vector<Case> cases = {
      {"a world that does not exist", {"--headless", "--host", "nosuchworld", "--data-dir", data(), "--port", port()},
       {}, 1, "the world 'nosuchworld' could not be loaded"},
      {"a broken world file", {"--headless", "--host", "zombieland", "--data-dir", data(), "--port", port()},
       {"BORVEK_CONTENT_DIR=" + content.string()}, 1, "the world 'zombieland' could not be loaded"},
      {"a name that does not resolve", {"--headless", "--join", "no-such-host.invalid", "--data-dir", data()}, {}, 1,
       "could not join no-such-host.invalid"},
      {"three parts", {"--headless", "--join", "a:b:c", "--data-dir", data()}, {}, 2, "is not HOST or HOST:PORT"},
      {"a host nobody runs", {"--headless", "--join", "127.0.0.1:" + port(), "--data-dir", data()}, {}, 1,
       "could not join 127.0.0.1"},
      {"a match maker that is not there",
       {"--headless", "--host", "zombieland", "--online", "--lobby", closedLobby, "--data-dir", data(), "--port",
        port()},
       {}, 1, "the match could not be listed"},
      {"a data folder that is a file", {"--headless", "--host", "zombieland", "--data-dir", (folder / "file").string()},
       {}, 1, "cannot keep saves: a host needs one"},
      {"a flag taken for the world's name", {"--headless", "--host", "--data-dir", data()}, {}, 2,
       "--host needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program program(c.args, c.environment);
    // A program that hangs past 40 s yields -1, which matches no row.
    const Outcome outcome = program.Wait(40);
    EXPECT_EQ(outcome.code, c.code) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
}

TEST_F(ProgramTest, AWrongPasswordEndsTheJoinWithAnError) {
  const std::string hostPort = port();
  Program host({"--headless", "--host", "zombieland", "--port", hostPort, "--data-dir", data(), "--seconds", "60"},
               {"BORVEK_PASSWORD=sesame"});
  // Waits at most 600 times 50 ms, about 30 s, for the host to report that it is hosting.
  for (int i = 0; i < 600 && !host.Printed("Hosting 'zombieland'"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(host.Printed("Hosting 'zombieland'"));
  // The joiners get a data folder apart from the one the running host uses.
  fs::create_directories(folder / "joiner");
  const std::string joinerData = (folder / "joiner").string();
  {
    Program wrong({"--headless", "--join", "127.0.0.1:" + hostPort, "--data-dir", joinerData, "--password", "guess"});
    const Outcome outcome = wrong.Wait(30);
    EXPECT_EQ(outcome.code, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("Wrong password"), std::string::npos) << outcome.output;
  }
  // The right one from a file joins and plays until its time is up.
  std::ofstream(folder / "pw") << "sesame\n";
  // The file ends in a newline that must not become part of the password, or the host would refuse
  // it.
  Program right({"--headless", "--join", "127.0.0.1:" + hostPort, "--data-dir", joinerData, "--password-file",
                 (folder / "pw").string(), "--seconds", "8"});
  const Outcome outcome = right.Wait(40);
  EXPECT_EQ(outcome.code, 0) << outcome.output;
  // Exit code 0 alone would not show that the client ever reached the host.
  EXPECT_NE(outcome.output.find("Client connected to"), std::string::npos) << outcome.output;
}

}  // namespace
