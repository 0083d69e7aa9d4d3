#pragma once
// Plain log lines and error lines, per runtime. Tests read the capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void Info(std::string_view text);
  void Error(std::string_view text);
  void Write(LogLevel level, std::string_view text);

  // Off by default; tests turn it on and read what was written.
  void SetCapture(bool on) { capture_ = on; }
  const std::vector<LogLine>& captured() const { return captured_; }
  void ClearCapture() { captured_.clear(); }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;

  // Lines also go to stderr unless silenced (tests that expect noise).
  void SetEcho(bool on) { echo_ = on; }
  void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  // Extra listener, e.g. a console panel.
  void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

 private:
  bool capture_ = false;
  bool echo_ = true;
  std::string prefix_;
  std::vector<LogLine> captured_;
  std::function<void(const LogLine&)> sink_;
};

// Writes to the current runtime's log, or to stderr when none is current.
void LogInfo(std::string_view text);
void LogError(std::string_view text);

}  // namespace engine
