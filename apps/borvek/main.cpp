// The game program: a window (or --headless), the platform, and the first scene.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/borvek/match_launcher.h"
#include "apps/borvek/options.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/register_game.h"

namespace {

// The world the menus start by default.
constexpr const char* kDefaultWorld = "zombieland";

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// Turns Ctrl-C and SIGTERM into an ordinary quit at the start of the next frame, so quit hooks
// run and the store closes cleanly.
class StopOnSignal : public engine::System {
 public:
  explicit StopOnSignal(engine::Runtime& runtime) : runtime_(runtime) {}
  int order() const override { return -1000; }
  void OnInput() override {
    if (stopSignal && !runtime_.quitRequested()) {
      runtime_.log().Info(std::string("Stopping on signal ") + std::to_string(stopSignal));
      runtime_.RequestQuit(0);
    }
  }

 private:
  engine::Runtime& runtime_;
};

// Stops the game after a number of frames or seconds (scripted runs).
class StopAfter : public engine::System {
 public:
  StopAfter(engine::Runtime& runtime, std::optional<long long> frames, std::optional<double> seconds)
      : runtime_(runtime), frames_(frames), seconds_(seconds) {}
  void OnFrameEnd() override {
    if ((frames_ && runtime_.time().frameCount() >= *frames_) ||
        (seconds_ && runtime_.time().realtimeSinceStartup() >= *seconds_))
      runtime_.RequestQuit(0);
  }

 private:
  engine::Runtime& runtime_;
  std::optional<long long> frames_;
  std::optional<double> seconds_;
};

// Keeps a line over the game while nothing it saves will outlast the session.
class NothingSavedNotice : public engine::System {
 public:
  NothingSavedNotice(engine::Runtime& runtime, std::string text) : runtime_(runtime), text_(std::move(text)) {}
  int order() const override { return 150; }  // before the interface ends its frame
  void OnGuiEnd() override {
    engine::GuiSystem* gui = runtime_.GetSystem<engine::GuiSystem>();
    if (!gui) return;
    engine::ImmediateGui& draw = gui->immediate();
    const int depth = draw.depth;
    draw.depth = -2000;  // over everything the game draws
    draw.Box({0, 0, draw.screenSize().x, 28}, text_);
    draw.depth = depth;
  }

 private:
  engine::Runtime& runtime_;
  std::string text_;
};

}  // namespace

int main(int argc, char** argv) {
  borvek::Options options = borvek::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), std::getenv("BORVEK_PASSWORD"));
  if (options.help) {
    std::fputs(borvek::UsageText().c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "borvek: %s\n%s", options.error.c_str(), borvek::UsageText().c_str());
    return 2;
  }
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  if (!options.dataDir.empty()) runtime.application().SetDataFolder(options.dataDir);
  runtime.application().SetVerbose(options.verbose);
  engine::PlatformOptions platform;
  platform.headless = options.headless;
  engine::StartPlatform(runtime, platform);
  borvek::RegisterGameComponents();
  // The store says why it fell back to memory; a host would lose every player's save at exit.
  const bool hosting = !options.host.empty() || (options.headless && options.single.empty() && options.join.empty() &&
                                                 options.scene.empty() && !options.menu);
  if (engine::Settings(runtime).inMemory()) {
    const std::string folder = runtime.application().dataFolder();
    const std::string problem = "the data folder '" + folder + "' cannot keep saves";
    if (hosting) {
      std::fprintf(stderr, "borvek: %s: a host needs one (choose another with --data-dir)\n", problem.c_str());
      return 1;
    }
    std::fprintf(stderr, "borvek: %s: nothing will be saved this session\n", problem.c_str());
    runtime.AddSystem<NothingSavedNotice>(runtime, "Nothing will be saved: " + problem);
  }
  if (!options.inputScript.empty()) {
    engine::InputSystem* input = runtime.GetSystem<engine::InputSystem>();
    if (!input || !input->LoadScript(options.inputScript)) {
      std::fprintf(stderr, "borvek: the input script '%s' could not be read\n", options.inputScript.c_str());
      return 2;
    }
  }
  runtime.AddSystem<StopOnSignal>(runtime);
  if (options.frames || options.seconds) runtime.AddSystem<StopAfter>(runtime, options.frames, options.seconds);

  // The first scene of the build order holds the game's managers; --scene skips to another.
  std::string scene = options.scene;
  if (scene.empty()) {
    auto order = runtime.contentSource()->BuildOrder(runtime);
    scene = order.empty() ? "demo" : order.front();
  }
  // With nothing asked for, a window waits in the main menu; a machine without one hosts the
  // default world on the local network for others.
  if (options.scene.empty() && options.single.empty() && options.host.empty() && options.join.empty() &&
      !options.menu && options.headless)
    options.host = kDefaultWorld;
  runtime.AddSystem<borvek::MatchLauncher>(runtime, options);
  if (!runtime.LoadScene(scene)) {
    std::fprintf(stderr, "borvek: the scene '%s' could not be loaded\n", scene.c_str());
    return 1;
  }
  runtime.log().Info("Borvek " + runtime.application().version() + (options.headless ? " (headless)" : "") +
                     ": scene '" + scene + "'");
  int code = runtime.Run();
  runtime.Shutdown();
  return code;
}
