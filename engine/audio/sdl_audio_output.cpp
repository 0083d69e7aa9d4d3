// Sound through SDL's queue: each frame tops the device's queue up to a short lead, so no
// audio thread touches the game's state.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr double kLeadSeconds = 0.08;

class SdlAudioOutput final : public AudioOutput {
 public:
  // The two checks are separate because the subsystem can start and the device still fail to open.
  ~SdlAudioOutput() override {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(Runtime& runtime) {
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      runtime.log().Error(std::string("AudioSystem: SDL audio does not start: ") + SDL_GetError());
      return false;
    }
    // Set before the device is opened, so that a failure below still gets its matching
    // SDL_QuitSubSystem from the destructor.
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Allowing no changes (the last 0) makes SDL convert to whatever the hardware takes, so the
    // class can rely on kRate and stereo floats without reading `have`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
      runtime.log().Error(std::string("AudioSystem: no audio device: ") + SDL_GetError());
      return false;
    }
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int sampleRate() const override { return kRate; }
  int FramesWanted(int) override {
    // SDL counts bytes, and a stereo float frame takes 8. The lead is 48000 * 0.08 = 3840 frames:
    // with 8000 bytes (1000 frames) queued, 2840 are wanted, and a queue beyond the lead gives 0.
    auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
    return std::max(0, static_cast<int>(kRate * kLeadSeconds) - queued);
  }
  void Write(const float* stereo, int frames) override {
    SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * 2 * sizeof(float));
  }

 private:
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlAudioOutput(Runtime& runtime) {
  auto output = std::make_unique<SdlAudioOutput>();
  if (!output->Open(runtime)) return nullptr;
  return output;
}

}  // namespace engine
