/*
 * Runs a child program with fork and execve, appends its output to a log file, and answers
 * questions by polling the process and rereading that file. Start sets pid_; running() is where a
 * finished child is noticed, and exitCode, Signal, WaitForExit, Kill and WaitFor go through it, so
 * each of them may reap the child and change pid_ and exitCode_. After reaping, pid_ is -1, so no
 * later signal can hit another process that has taken the same number. The log stays readable
 * after the exit.
 */
#include "tests/e2e/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace road {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(50);

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

GameProcess::GameProcess(std::string label, std::filesystem::path logFile)
    : label_(std::move(label)), logFile_(std::move(logFile)) {}

GameProcess::~GameProcess() { Kill(); }

bool GameProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment) {
  // An ended child still counts as started until running(), or a call that uses it, has reaped it.
  if (pid_ > 0) return false;
  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv holds bare pointers into args, so args must not change after this loop. The same goes for
  // env and envp below.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Only the part before '=' is compared: an inherited DISPLAY=:0 is dropped when DISPLAY=:5 is
    // given, so the child never sees two entries for one name.
    for (const std::string& extra : environment) replaced |= extra.substr(0, extra.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // O_CLOEXEC closes this descriptor at the exec, while the dup2 copies lack the flag and stay
  // open as the child's output.
  const int log = ::open(logFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) return false;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // reveals that case.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    ::execve(program.c_str(), argv.data(), envp.data());
    // Reached only when execve fails. Start has already returned true in the parent, so a missing
    // program shows up as exit code 127 and this line in the log.
    const char failed[] = "exec failed\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, failed, sizeof failed - 1);
    ::_exit(127);
  }
  ::close(log);
  if (child < 0) return false;
  pid_ = child;
  exitCode_ = -1;
  return true;
}

void GameProcess::Reap(int status) {
  pid_ = -1;
  // An exit with 3 gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) exitCode_ = 128 + WTERMSIG(status);
}

bool GameProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) Reap(status);
  return pid_ > 0;
}

int GameProcess::exitCode() {
  // Called for its side effect: it reaps an ended child and so fills exitCode_.
  running();
  return exitCode_;
}

void GameProcess::Signal(int number) {
  if (running()) ::kill(pid_, number);
}

bool GameProcess::WaitForExit(Seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (running()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

void GameProcess::Kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  // SIGKILL cannot be caught, so this blocking wait ends; without it the child would stay a
  // zombie.
  if (::waitpid(pid_, &status, 0) == pid_) Reap(status);
}

std::string GameProcess::Log() const {
  std::ifstream in(logFile_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> GameProcess::LogLines() const { return SplitLines(Log()); }

std::string GameProcess::Tail(size_t count) const {
  const std::vector<std::string> lines = LogLines();
  std::string out;
  // With 40 lines and a count of 25 this starts at index 15. The comparison keeps the unsigned
  // subtraction from wrapping on a short log.
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

bool GameProcess::WaitForLine(const std::string& fragment, Seconds limit, size_t fromLine, size_t* found) {
  return WaitFor(
      [&](const std::vector<std::string>& lines) {
        for (size_t i = fromLine; i < lines.size(); ++i) {
          if (lines[i].find(fragment) == std::string::npos) continue;
          if (found) *found = i;
          return true;
        }
        return false;
      },
      limit);
}

// Each poll hands the test the whole log again from its first line, and the test runs at least
// once even with a limit of zero.
bool GameProcess::WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, Seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Read the log once more after the exit: its last lines may hold the answer.
    const bool alive = running();
    if (test(LogLines())) return true;
    if (!alive || std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace road
