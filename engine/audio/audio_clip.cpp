/*
 * Builds clips from given samples, a generated sine or a WAV file. Both factories end in the
 * constructor, which forces channel count and rate into usable ranges and cuts the data to whole
 * frames, so that readers can index every channel of a frame. LoadWav converts only the sample
 * format and keeps the file's own rate and channels. The define has to precede SDL.h, which
 * otherwise may rename main.
 */
#define SDL_MAIN_HANDLED
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(std::clamp(channels, 1, 8)),
      frequency_(std::max(1, frequency)) {
  // Drops an incomplete last frame: 7 samples in 2 channels become 6. The clamp to at least 1
  // channel keeps the modulo from dividing by zero.
  data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds, float amplitude, int frequency) {
  frequency = std::max(1, frequency);
  // Fractions of a frame are cut off, and a negative length gives an empty clip.
  auto frames = static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(frequency));
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = amplitude * std::sin(6.2831853f * hertz * static_cast<float>(i) / static_cast<float>(frequency));
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec layout;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &layout, &buffer, &length)) {
    LogError("AudioClip: cannot read \"" + path + "\": " + SDL_GetError());
    return nullptr;
  }
  // Frees SDL's buffer on each of the returns below.
  std::unique_ptr<Uint8, void (*)(Uint8*)> wav(buffer, SDL_FreeWAV);
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, layout.format, layout.channels, static_cast<int>(layout.freq), AUDIO_F32SYS,
                        layout.channels, static_cast<int>(layout.freq)) < 0) {
    LogError("AudioClip: cannot convert \"" + path + "\": " + SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 bytes
  // of 16-bit sound grow to 2000 as floats.
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, convert.len_mult)));
  std::copy_n(wav.get(), length, bytes.begin());
  convert.buf = bytes.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    LogError("AudioClip: cannot convert \"" + path + "\": " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is filled in by the conversion, so the loaded length counts when none was needed.
  std::size_t converted = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
  std::vector<float> samples(converted / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<Uint8*>(samples.data()));
  auto slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Only the last extension goes: "sfx/door.open.wav" is named "door.open".
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), layout.channels, layout.freq);
}

}  // namespace engine
