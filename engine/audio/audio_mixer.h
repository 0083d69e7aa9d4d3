#pragma once
// Private: the sounds playing in one runtime. It catches up on the runtime's real clock when
// asked (each frame through the AudioSystem, or when a sound starts or is queried), so sounds
// end on time with or without an output.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/runtime/ref.h"

namespace engine {

class AudioSource;
class Runtime;

struct Voice {
  std::shared_ptr<AudioClip> clip;
  Ref<AudioSource> source;  // empty for sounds played at a point
  bool fromSource = false;
  bool oneShot = false;
  bool paused = false;
  double position = 0;  // frames into the clip
  float volume = 1;     // one-shot scale, or the point sound's volume
  Vector3 point{0};
};

class AudioMixer {
 public:
  static AudioMixer& Of(Runtime& runtime);

  void Attach(AudioOutput* output) { output_ = output; }
  // Mixes (or, without an output, skips) the time passed since the last call.
  void CatchUp(Runtime& runtime);
  void Start(Runtime& runtime, Voice voice);
  void StopSource(const AudioSource& source, bool oneShotsToo);
  void PauseSource(const AudioSource& source, bool paused);
  const Voice* MainVoice(const AudioSource& source) const;

  float masterVolume = 1;

 private:
  void Mix(Runtime& runtime, int frames, int rate, bool audible);

  std::vector<Voice> voices_;
  AudioOutput* output_ = nullptr;
  double clock_ = -1;
  double owedFrames_ = 0;
  std::vector<float> buffer_;
};

}  // namespace engine
