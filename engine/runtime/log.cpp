/*
 * Writes log lines to stderr and passes them to an optional listener and capture list; the free
 * functions pick the current runtime's log, or plain stderr without one.
 */
#include "engine/runtime/log.h"

#include <cstdio>

#include "engine/runtime/runtime.h"

namespace engine {

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (echo_) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%s%s%.*s\n", prefix_.c_str(), level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
  }
  LogLine line{level, std::string(text)};
  if (sink_) sink_(line);
  // Comes last because the move empties line, which the sink has to read first.
  if (capture_) captured_.push_back(std::move(line));
}

bool Log::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int Log::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& line : captured_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogInfo(std::string_view text) {
  if (Runtime* rt = Runtime::Current()) {
    rt->log().Info(text);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

void LogError(std::string_view text) {
  if (Runtime* rt = Runtime::Current()) {
    rt->log().Error(text);
  } else {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
  }
}

}  // namespace engine
