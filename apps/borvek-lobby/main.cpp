// borvek-lobby [--port N] [--cert FILE --key FILE] [--expiry SECONDS] | --help
// Serves match-making until SIGINT or SIGTERM. Port 0 takes any free port; the first line
// printed tells which.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pthread.h>
#include <sys/resource.h>

#include "apps/borvek-lobby/lobby_service.h"

namespace {

void Usage(std::FILE* to) {
  std::fprintf(to, "usage: borvek-lobby [--port N] [--cert FILE --key FILE] [--expiry SECONDS]\n");
}

bool ParseNumber(const char* text, long min, long max, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  borvek::lobby::LobbyOptions options;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      // Asked for: on standard output, and not a failure.
      Usage(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--port") == 0 && hasValue && ParseNumber(argv[i + 1], 0, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (std::strcmp(argv[i], "--expiry") == 0 && hasValue && ParseNumber(argv[i + 1], 1, 86400, number)) {
      options.expiry = std::chrono::seconds(number);
    } else if (std::strcmp(argv[i], "--cert") == 0 && hasValue) {
      options.certFile = argv[i + 1];
    } else if (std::strcmp(argv[i], "--key") == 0 && hasValue) {
      options.keyFile = argv[i + 1];
    } else {
      Usage(stderr);
      return 2;
    }
    ++i;
  }

  // Signals are taken by sigwait below; block them before any thread starts so none gets them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Each open connection is a descriptor; the usual soft limit of 1024 is far below what the
  // service is built to hold.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  borvek::lobby::LobbyService service(options);
  if (!service.Start()) return 1;
  std::printf("borvek-lobby listening on %s\n", service.url().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  std::fprintf(stderr, "borvek-lobby stopping (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
  service.Stop();
  return 0;
}
