/*
 * Gives each test a temporary folder, starts the programs it needs there, and cleans up
 * afterwards. The Start functions register a process through Add, which owns it until TearDown,
 * and leave shared state for later calls: StartLobby sets lobbyUrl_, StartHost sets hostPort_ and
 * StartDisplay sets display_. So the lobby must be up before an online host or a menu client, and
 * the display before a host with a window. The Wait functions poll a host's log through the
 * parsers in host_view. Step names the current stage so that a failure report can say where things
 * went wrong.
 */
#include "tests/e2e/road_fixture.h"

#include "tests/free_port.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace road {

namespace {

const std::string kBin = BORVEK_BIN_DIR;

bool FindProgram(const std::string& name, std::string& path) {
  const char* dirs = std::getenv("PATH");
  std::string list = dirs ? dirs : "/usr/bin:/bin";
  size_t at = 0;
  // The `<=` lets the last entry, which has no colon after it, end the loop: for "/usr/bin:/bin"
  // `at` goes 0, 9, 14, and 14 is past the length of 13.
  while (at <= list.size()) {
    size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    std::filesystem::path candidate = std::filesystem::path(list.substr(at, end - at)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      path = candidate;
      return true;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

void RoadFixture::SetUp() {
  started_ = std::chrono::steady_clock::now();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Names of parameterised tests contain '/', which would point into a folder that does not exist,
  // and mkdtemp creates only the last part of a path.
  for (char& c : name)
    if (c == '/') c = '_';
  std::string pattern = (std::filesystem::temp_directory_path() / ("borvek-road-" + name + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "no temp folder";
  dir_ = pattern;
}

void RoadFixture::TearDown() {
  if (HasFailure()) {
    // failedStep_ is set only when the next step begins, so a failure in the last step leaves it
    // empty and step_ is the right name.
    const std::string& failed = failedStep_.empty() ? step_ : failedStep_;
    std::printf("[road] FAILED at step: %s (after %.1f s; logs in %s)\n", failed.c_str(), Elapsed(), dir_.c_str());
    for (const auto& p : processes_) {
      // Asked before anything is stopped, so the report shows the state at the failure. This call
      // may reap the process, in which case the pid printed next is -1.
      const int code = p->exitCode();
      std::printf("---- %s (pid %d, %s) last lines:\n%s", p->label().c_str(), static_cast<int>(p->pid()),
                  code < 0 ? "running" : ("exit " + std::to_string(code)).c_str(), p->Tail(25).c_str());
    }
  }
  // Every process ended by its own id. The X server is asked first: killed, it would leave
  // its socket and lock file behind.
  for (auto& p : processes_) {
    if (p->label() == "Xvfb") {
      p->Signal(SIGTERM);
      p->WaitForExit(Seconds(5));
    }
    p->Kill();
  }
  processes_.clear();
  // After a failure the folder stays, because the report above points to the logs in it.
  if (!HasFailure()) std::filesystem::remove_all(dir_);
}

void RoadFixture::Step(const std::string& name) {
  // The road goes on after a check fails; the report names the first step that failed.
  if (HasFailure() && failedStep_.empty()) {
    failedStep_ = step_;
    std::printf("[road] step %s FAILED\n", step_.c_str());
  }
  step_ = name;
  std::printf("[road] %5.1f s  step %s\n", Elapsed(), name.c_str());
  std::fflush(stdout);
}

void RoadFixture::SkipStep(const std::string& name, const std::string& missing) {
  std::printf("[road] %5.1f s  step %s SKIPPED: needs %s\n", Elapsed(), name.c_str(), missing.c_str());
  std::fflush(stdout);
}

double RoadFixture::Elapsed() const { return Seconds(std::chrono::steady_clock::now() - started_).count(); }

GameProcess& RoadFixture::Add(const std::string& label) {
  // Several runs of one program (a host started again) keep separate logs.
  int run = 1;
  // Counts the labels that begin with this one: with "host" and "host run 2" present, the next is
  // "host run 3". A longer label such as "host (window)" counts for "host" too.
  for (const auto& p : processes_) run += p->label().rfind(label, 0) == 0;
  const std::string full = run == 1 ? label : label + " run " + std::to_string(run);
  std::string file = full;
  for (char& c : file)
    if (c == ' ') c = '-';
  // Each process sits behind its own pointer, so the returned reference stays valid while the
  // vector grows, until TearDown clears it.
  processes_.push_back(std::make_unique<GameProcess>(full, dir_ / (file + ".log")));
  return *processes_.back();
}

int RoadFixture::FreePort() { return ::test::FreePort(SOCK_DGRAM, INADDR_ANY); }

std::string RoadFixture::Script(const std::string& file) { return std::string(ROAD_SCRIPTS_DIR) + "/" + file; }

GameProcess& RoadFixture::StartLobby() {
  GameProcess& lobby = Add("borvek-lobby");
  EXPECT_TRUE(lobby.Start(kBin + "/borvek-lobby", {"--port", "0", "--expiry", "30"}));
  size_t line = 0;
  const std::string prefix = "borvek-lobby listening on http://0.0.0.0:";
  if (!lobby.WaitForLine(prefix, Seconds(15), 0, &line)) {
    ADD_FAILURE() << "the match maker did not start";
    return lobby;
  }
  // The log is only appended to, so the index found above still names the same line in this fresh
  // read.
  const std::string text = lobby.LogLines()[line];
  lobbyUrl_ = "http://127.0.0.1:" + text.substr(text.find(prefix) + prefix.size());
  return lobby;
}

GameProcess& RoadFixture::StartHost(const HostSetup& setup) {
  GameProcess& host = Add(setup.window ? "host (window)" : "host");
  // Chosen once per test, so a host started again comes back on the port its clients already know.
  if (hostPort_ == 0) hostPort_ = FreePort();
  std::vector<std::string> args;
  if (!setup.window) args.push_back("--headless");
  args.insert(args.end(), {"--host", "zombieland", "--port", std::to_string(hostPort_), "--data-dir",
                           Folder(setup.folder).string(), "--verbose"});
  // lobbyUrl_ is empty until StartLobby has succeeded.
  if (setup.online) args.insert(args.end(), {"--online", "--lobby", lobbyUrl_});
  if (!setup.name.empty()) args.insert(args.end(), {"--name", setup.name});
  if (!setup.script.empty()) args.insert(args.end(), {"--input-script", Script(setup.script)});
  if (!setup.password.empty()) args.insert(args.end(), {"--password", setup.password});
  // A negative spawn means that none was asked for; 0 is passed on as a real choice.
  if (setup.spawn >= 0) args.insert(args.end(), {"--spawn", std::to_string(setup.spawn)});
  std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
  if (setup.window) {
    env.push_back("DISPLAY=" + display_);
    // Mesa under LeakSanitizer: see STACK.md.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    // The software renderer would take every core of a shared machine.
    env.push_back("LP_NUM_THREADS=2");
  }
  // EXPECT rather than ASSERT: an ASSERT returns without a value, which a function returning a
  // reference cannot do. The caller gets the host even after a failure.
  EXPECT_TRUE(host.Start(kBin + "/borvek", args, env));
  EXPECT_TRUE(host.WaitForLine("Hosting 'zombieland' on port " + std::to_string(hostPort_), Seconds(30)))
      << "the host did not start hosting";
  return host;
}

// Returns once the process is started, without waiting for it to connect; the caller waits for the
// log line it needs.
GameProcess& RoadFixture::StartClient(const std::string& name, const std::string& script, int port,
                                      const std::vector<std::string>& extra) {
  GameProcess& client = Add("client " + name);
  // Verbose: a client's log shows what it saw placed.
  std::vector<std::string> args{"--headless", "--join", "127.0.0.1:" + std::to_string(port), "--name", name,
                                "--data-dir", Folder(name).string(), "--verbose"};
  if (!script.empty()) args.insert(args.end(), {"--input-script", Script(script)});
  args.insert(args.end(), extra.begin(), extra.end());
  EXPECT_TRUE(client.Start(kBin + "/borvek", args, {"SDL_AUDIODRIVER=dummy"}));
  return client;
}

// Takes no host address, unlike StartClient: it gets the lobby's, so StartLobby must have run
// first.
GameProcess& RoadFixture::StartMenuClient(const std::string& name, const std::string& script,
                                          const std::vector<std::string>& extra) {
  GameProcess& client = Add("client " + name);
  std::vector<std::string> args{"--headless", "--menu",   "--name",    name,  "--data-dir", Folder(name).string(),
                                "--lobby",    lobbyUrl_, "--verbose", "--input-script", Script(script)};
  args.insert(args.end(), extra.begin(), extra.end());
  EXPECT_TRUE(client.Start(kBin + "/borvek", args, {"SDL_AUDIODRIVER=dummy"}));
  return client;
}

bool RoadFixture::StartDisplay(std::string& why) {
  std::string xvfb;
  if (!FindProgram("Xvfb", xvfb)) {
    why = "Xvfb is not installed";
    return false;
  }
  GameProcess& x = Add("Xvfb");
  // -displayfd 1 prints the display number it took into the log.
  if (!x.Start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"})) {
    why = "Xvfb could not be started";
    return false;
  }
  // Matches only a line that is nothing but a number, so warnings in the same log are passed over.
  // A line "7" gives the display ":7".
  static const std::regex number(R"(^\s*(\d+)\s*$)");
  std::string found;
  x.WaitFor(
      [&](const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
          std::smatch m;
          if (std::regex_match(l, m, number)) found = m[1];
        }
        return !found.empty();
      },
      Seconds(10));
  // WaitFor's result is not needed: `found` stays empty on a time-out and on an early exit alike.
  if (found.empty()) {
    why = "Xvfb did not start a display: " + x.Tail(3);
    x.Kill();
    return false;
  }
  display_ = ":" + found;
  return true;
}

// A process that dies of the signal itself fails the check too, since its code is 128 + 2 = 130
// and not 0. One that had already ended is judged by the code it left.
void RoadFixture::StopCleanly(GameProcess& process, Seconds limit) {
  process.Signal(SIGINT);
  const bool exited = process.WaitForExit(limit);
  EXPECT_TRUE(exited) << process.label() << " still runs " << limit.count() << " s after SIGINT";
  // Without an exit the code would be -1 and report the same trouble twice.
  if (exited) {
    EXPECT_EQ(process.exitCode(), 0) << process.label() << " did not exit cleanly on SIGINT";
  }
}

bool RoadFixture::WaitForTable(GameProcess& host, const std::vector<std::string>& names, Seconds limit, bool exact) {
  return host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        // Only the newest table counts, so a player who has left no longer matches. With names Ann
        // and Bo, a table of Ann, Bo and Cy passes unless `exact` is set.
        std::optional<std::vector<TableRow>> table = LastPlayerTable(lines);
        if (!table) return false;
        for (const std::string& n : names)
          if (!TableHolds(*table, n)) return false;
        return !exact || table->size() == names.size();
      },
      limit);
}

std::optional<SaveLine> RoadFixture::WaitForSave(GameProcess& host, const std::string& name, Seconds limit,
                                                 size_t fromLine) {
  std::optional<SaveLine> found;
  host.WaitFor(
      [&](const std::vector<std::string>& lines) {
        // Takes the earliest save at or after fromLine. Passing the log's line count from before
        // an action skips the saves printed earlier.
        for (const SaveLine& s : SaveLines(lines, name))
          if (s.line >= fromLine) {
            found = s;
            return true;
          }
        return false;
      },
      limit);
  return found;
}

// Both none and several count as failures: two saves under one name would leave it open which one
// the test should compare.
std::optional<StoredSave> RoadFixture::OneSaveOf(const HostStore& store, const std::string& name) {
  std::string error;
  std::vector<StoredSave> saves = store.SavesOf(name, &error);
  EXPECT_EQ(error, "");
  if (saves.size() != 1) {
    ADD_FAILURE() << "the host's store holds " << saves.size() << " saves of " << name << " (one expected)";
    return std::nullopt;
  }
  return saves.front();
}

}  // namespace road
