#pragma once
// Sound data: interleaved float samples (-1 … 1) with a channel count and a sample rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  // Null (with a log line) when the file is missing or not a WAV file SDL can read.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // A sine tone (for tests and placeholder sounds).
  static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds, float amplitude = 0.5f,
                                         int frequency = 44100);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size()) / channels_; }  // frames
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
};

}  // namespace engine
