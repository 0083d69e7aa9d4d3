/*
 * Ties the runtime's mixer to one output for as long as the system lives, and has the mixer catch
 * up at each frame's end.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_mixer.h"
#include "engine/runtime/runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioOutput> output)
    : runtime_(runtime), output_(std::move(output)) {
  if (!output_ && !runtime_.application().isHeadless()) output_ = MakeSdlAudioOutput(runtime_);
  // Reached when headless or when SDL fails to open, so output_ is never null and output() can
  // dereference it.
  if (!output_) output_ = std::make_unique<RecordingAudioOutput>();
  AudioMixer& mixer = AudioMixer::Of(runtime_);
  mixer.CatchUp(runtime_);  // what passed before belongs to no output
  mixer.Attach(output_.get());
}

// The mixer was given a raw pointer, so it must let go before the members, and output_ with them,
// are destroyed.
AudioSystem::~AudioSystem() { AudioMixer::Of(runtime_).Attach(nullptr); }

void AudioSystem::OnFrameEnd() { AudioMixer::Of(runtime_).CatchUp(runtime_); }

}  // namespace engine
