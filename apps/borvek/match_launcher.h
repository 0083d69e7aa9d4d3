#pragma once
// Starts the match the command line asks for once the menu scene runs, and, when verbose,
// prints the player table whenever it changes.
#include "apps/borvek/options.h"
#include "engine/runtime/system.h"

namespace engine {
class Runtime;
}

namespace borvek {

class MatchLauncher : public engine::System {
 public:
  MatchLauncher(engine::Runtime& runtime, Options options);
  void OnUpdate() override;
  void OnSceneLoadFailed(const std::string& name) override;

 private:
  static constexpr int kFramesToWait = 600;  // for a scene with the game's managers

  bool ReadyToLaunch();
  void Launch();
  // A match that cannot start or be joined ends the program with an error, not as success.
  void WatchForFailure();
  void Fail(const std::string& message);
  void PrintTableWhenChanged();

  engine::Runtime& runtime_;
  Options options_;
  bool launched_ = false;
  int framesWaited_ = 0;
  int sceneFrames_ = 0;
  std::string lastTable_;
  bool printedAddress_ = false;
  bool failed_ = false;
  bool started_ = false;  // the match is under way: later ends are no failures
};

}  // namespace borvek
