#pragma once
// One program of the road (the match maker, a host, a client) started as its own process, its
// standard output and error in one log file, ended by its own id when it goes out of scope. A
// process also dies with the test process (a test killed by its time-out leaves no orphans).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace road {

using Seconds = std::chrono::duration<double>;

class GameProcess {
 public:
  GameProcess(std::string label, std::filesystem::path logFile);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Starts `program` with `arguments`, extra environment entries ("NAME=value") on top of ours.
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {});

  const std::string& label() const { return label_; }
  pid_t pid() const { return pid_; }
  bool running();
  // The exit code, or 128 + signal number; -1 while it runs.
  int exitCode();

  void Signal(int number);
  // Waits for the exit; false when it still runs after `limit`.
  bool WaitForExit(Seconds limit);
  // SIGKILL and reap, when still running.
  void Kill();

  std::string Log() const;
  std::vector<std::string> LogLines() const;
  std::string Tail(size_t lines) const;
  // Waits until a line holds `fragment` (counting only lines from `fromLine` on); false on time-out
  // or when the process ended first. The index of the matching line goes to `found`.
  bool WaitForLine(const std::string& fragment, Seconds limit, size_t fromLine = 0, size_t* found = nullptr);
  // Waits until `test` holds for the log lines.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, Seconds limit);

 private:
  void Reap(int status);

  std::string label_;
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  int exitCode_ = -1;
};

}  // namespace road
