/*
 * Keeps the voices playing in a runtime and turns elapsed real time into stereo frames. CatchUp
 * converts the clock to a number of frames, and Mix moves the voices on by that many, adding up
 * samples if an output is attached and only shifting positions if not. Start catches up before
 * adding a voice. Mix ends by erasing finished voices and those whose source is gone, so being in
 * the list is what counts as playing.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"

namespace engine {
namespace {

constexpr int kSilentRate = 48000;

const RuntimeLocal<AudioMixer>& MixerKey() {
  // One static key serves all lookups, so the same runtime is asked for the same mixer each time.
  static const RuntimeLocal<AudioMixer> key;
  return key;
}

// Left and right gains of a voice heard by the listener.
void Gains(const Voice& voice, const AudioSource* source, const AudioListener* listener, float& left, float& right) {
  float gain = voice.volume;
  float blend = 0;
  Vector3 position = voice.point;
  float minDistance = 1, maxDistance = 500;
  if (source) {
    // Mute only zeroes the gain; the voice still moves forward and ends on time.
    gain *= source->mute ? 0 : std::max(0.0f, source->volume);
    blend = std::clamp(source->spatialBlend, 0.0f, 1.0f);
    position = source->transform().position();
    // The lower bound keeps the division below from being 0 / 0 when source and listener share a
    // position.
    minDistance = std::max(0.01f, source->minDistance);
    maxDistance = std::max(minDistance, source->maxDistance);
  } else if (!voice.fromSource) {
    blend = 1;  // a sound at a point is always placed
  }
  float pan = 0;
  if (blend > 0 && listener) {
    Vector3 offset = position - listener->transform().position();
    float distance = glm::length(offset);
    // Full volume up to minDistance, then inverse to distance, and silent from maxDistance on.
    // With minDistance 2 and distance 8 the fade is 0.25; a blend of 0.5 then scales the gain by
    // 0.625.
    float fade = distance >= maxDistance ? 0 : minDistance / std::max(minDistance, distance);
    gain *= 1 + (fade - 1) * blend;
    if (distance > 1e-4f) pan = glm::dot(offset / distance, listener->transform().right()) * blend;
  }
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1 times the gain.
  left = gain * std::min(1.0f, 1 - pan);
  right = gain * std::min(1.0f, 1 + pan);
}

}  // namespace

AudioMixer& AudioMixer::Of(Runtime& runtime) { return MixerKey().Get(runtime); }

void AudioMixer::CatchUp(Runtime& runtime) {
  double now = runtime.time().realtimeSinceStartup();
  // On the first call, or if the clock went back, no time counts as passed.
  if (clock_ < 0 || now < clock_) clock_ = now;
  int rate = output_ ? output_->sampleRate() : kSilentRate;
  owedFrames_ += (now - clock_) * rate;
  clock_ = now;
  // Only whole frames are mixed and the fraction is carried over: 484.8 owed frames mix 484 and
  // keep 0.8. Dropping the rest each time would make sounds lag behind the clock.
  auto elapsed = static_cast<int>(owedFrames_);
  owedFrames_ -= elapsed;
  // The output may ask for another number than the clock suggests, and voices advance by what it
  // asks for.
  int frames = output_ ? output_->FramesWanted(elapsed) : elapsed;
  if (frames > 0) Mix(runtime, frames, rate, output_ != nullptr);
}

void AudioMixer::Mix(Runtime& runtime, int frames, int rate, bool audible) {
  if (audible) buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  const AudioListener* listener = nullptr;
  if (audible)
    for (AudioListener* l : runtime.FindObjectsOfType<AudioListener>())
      if (l->enabled()) {
        listener = l;
        break;
      }
  for (Voice& voice : voices_) {
    const AudioSource* source = voice.source.get();
    if (voice.fromSource && !source) continue;  // its source is gone: dropped below
    if (voice.paused) continue;
    const AudioClip& clip = *voice.clip;
    float pitch = source ? std::max(0.0f, source->pitch) : 1;
    // Clip frames per output frame: a 44100 Hz clip at a rate of 48000 and pitch 1 moves 0.91875.
    // Pitch 0 or below holds the voice in place.
    double step = static_cast<double>(clip.frequency()) / rate * pitch;
    // Read from the source on every mix, so a change to its loop setting affects a sound already
    // playing.
    bool loop = source && !voice.oneShot && source->loop;
    int length = clip.samples();
    // Without an output the whole span is one jump; a voice that passes its end is erased below.
    if (!audible) {
      voice.position += step * frames;
      if (loop && length > 0) voice.position = std::fmod(voice.position, length);
      continue;
    }
    float left = 0, right = 0;
    Gains(voice, source, listener, left, right);
    left *= masterVolume;
    right *= masterVolume;
    const std::vector<float>& data = clip.data();
    int channels = clip.channels();
    for (int i = 0; i < frames; ++i) {
      // Checked before each read to keep the index inside the data. The wrap keeps the overshoot,
      // so 100.4 in a clip of 100 frames continues at 0.4; an empty clip must not reach fmod.
      if (voice.position >= length) {
        if (!loop || length == 0) break;
        voice.position = std::fmod(voice.position, length);
      }
      auto index = static_cast<std::size_t>(voice.position) * static_cast<std::size_t>(channels);
      // Mono feeds both sides; of more than two channels only the first two are heard.
      float l = data[index], r = channels > 1 ? data[index + 1] : l;
      buffer_[static_cast<std::size_t>(i) * 2] += l * left;
      buffer_[static_cast<std::size_t>(i) * 2 + 1] += r * right;
      voice.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    if (v.fromSource && !v.source) return true;
    const AudioSource* source = v.source.get();
    bool loop = source && !v.oneShot && source->loop;
    return !loop && v.position >= v.clip->samples();
  });
  if (audible) {
    // Voices are summed, so 0.7 and 0.6 would give 1.3 without the limit.
    for (float& s : buffer_) s = std::clamp(s, -1.0f, 1.0f);
    output_->Write(buffer_.data(), frames);
  }
}

// The voice must hold a clip, since its name is read here and its data in Mix. The output is told
// the source's settings as they stand, without mute, master volume or distance.
void AudioMixer::Start(Runtime& runtime, Voice voice) {
  CatchUp(runtime);  // time before the start is not the new sound's
  if (output_) {
    PlayedSound played;
    const AudioSource* source = voice.source.get();
    played.clip = voice.clip->name();
    played.volume = voice.volume * (source ? source->volume : 1);
    played.pitch = source ? source->pitch : 1;
    played.oneShot = voice.oneShot;
    played.loop = source && !voice.oneShot && source->loop;
    played.spatialBlend = source ? source->spatialBlend : 1;
    played.position = source ? source->transform().position() : voice.point;
    played.source = source ? source->gameObject().name() : std::string();
    played.time = runtime.time().realtimeSinceStartup();
    output_->Started(played);
  }
  voices_.push_back(std::move(voice));
}

void AudioMixer::StopSource(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source && (oneShotsToo || !v.oneShot); });
}

// Covers one-shots as well as the main clip.
void AudioMixer::PauseSource(const AudioSource& source, bool paused) {
  for (Voice& v : voices_)
    if (v.source.get() == &source) v.paused = paused;
}

// The pointer leads into the voice list, so use it before anything starts, stops or mixes a sound.
const Voice* AudioMixer::MainVoice(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.source.get() == &source && !v.oneShot) return &v;
  return nullptr;
}

}  // namespace engine
