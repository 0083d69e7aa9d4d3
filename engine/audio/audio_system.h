#pragma once
// Mixes the runtime's sounds at the end of each frame into its output.
//
//   runtime.AddSystem<engine::AudioSystem>(runtime);   // SDL output; silent recorder when headless
//   auto recorder = std::make_unique<engine::RecordingAudioOutput>();
//   runtime.AddSystem<engine::AudioSystem>(runtime, std::move(recorder));
//
// Without an AudioSystem sounds still start, run their length and end, silently.
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/runtime/system.h"

namespace engine {

class Runtime;

class AudioSystem : public System {
 public:
  explicit AudioSystem(Runtime& runtime, std::unique_ptr<AudioOutput> output = nullptr);
  ~AudioSystem() override;

  void OnFrameEnd() override;
  AudioOutput& output() { return *output_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
