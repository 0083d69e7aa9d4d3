#pragma once
// Where mixed sound goes: the sound card (SDL) or a silent recorder.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/math.h"

namespace engine {

class Runtime;

// One sound that started playing.
struct PlayedSound {
  std::string clip;
  std::string source;  // the object's name; empty for a sound played at a point
  float volume = 1;
  float pitch = 1;
  bool oneShot = false;
  bool loop = false;
  float spatialBlend = 0;
  Vector3 position{0};
  double time = 0;  // real seconds of the runtime
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;  // frames per second; two channels
  // How many frames to mix now, given the frames the runtime's clock says have passed.
  virtual int FramesWanted(int framesElapsed) = 0;
  virtual void Write(const float* stereo, int frames) = 0;
  virtual void Started(const PlayedSound&) {}
};

// Null (with a log line) when no audio device opens.
std::unique_ptr<AudioOutput> MakeSdlAudioOutput(Runtime& runtime);

// Plays nothing; keeps what started and how loud the mix was.
class RecordingAudioOutput : public AudioOutput {
 public:
  int sampleRate() const override { return 48000; }
  int FramesWanted(int framesElapsed) override { return framesElapsed; }
  void Write(const float* stereo, int frames) override;
  void Started(const PlayedSound& sound) override { played_.push_back(sound); }

  const std::vector<PlayedSound>& played() const { return played_; }
  void Clear() { played_.clear(); peak_ = 0; framesWritten_ = 0; }
  long long framesWritten() const { return framesWritten_; }
  float peak() const { return peak_; }  // loudest sample written since the last Clear

 private:
  std::vector<PlayedSound> played_;
  long long framesWritten_ = 0;
  float peak_ = 0;
};

}  // namespace engine
