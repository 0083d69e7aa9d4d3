/*
 * Turns play requests into voices for the runtime's AudioMixer and answers questions from that
 * mixer's list. Play replaces the main voice, while one-shots overlap freely. The listener's
 * volume functions also act on the mixer.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/runtime/runtime.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

// Voices are removed, not paused, so their positions are lost.
void AudioSource::OnDisable() { AudioMixer::Of(runtime()).StopSource(*this, true); }
void AudioSource::OnDestroy() { AudioMixer::Of(runtime()).StopSource(*this, true); }

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    runtime().log().Error("AudioSource: \"" + gameObject().name() + "\" is disabled and cannot play");
    return;
  }
  AudioMixer& mixer = AudioMixer::Of(runtime());
  // Must come before Start, or the new voice would be removed too. One-shots play on.
  mixer.StopSource(*this, false);  // the main clip starts over
  Voice voice;
  voice.clip = clip;
  voice.source = this;
  voice.fromSource = true;
  mixer.Start(runtime(), std::move(voice));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
  if (!sound) return;
  if (!isActiveAndEnabled()) {
    runtime().log().Error("AudioSource: \"" + gameObject().name() + "\" is disabled and cannot play");
    return;
  }
  Voice voice;
  voice.clip = std::move(sound);
  voice.source = this;
  voice.fromSource = true;
  voice.oneShot = true;
  // Multiplied with the source's own volume when mixed: 0.5 and 0.5 give 0.25.
  voice.volume = volumeScale;
  AudioMixer::Of(runtime()).Start(runtime(), std::move(voice));
}

void AudioSource::Stop() { AudioMixer::Of(runtime()).StopSource(*this, true); }
void AudioSource::Pause() { AudioMixer::Of(runtime()).PauseSource(*this, true); }
void AudioSource::UnPause() { AudioMixer::Of(runtime()).PauseSource(*this, false); }

// Catching up first drops a clip that has ended since the last frame. A paused main clip still
// counts as playing; one-shots do not.
bool AudioSource::isPlaying() const {
  AudioMixer& mixer = AudioMixer::Of(runtime());
  mixer.CatchUp(runtime());
  return mixer.MainVoice(*this) != nullptr;
}

float AudioSource::time() const {
  AudioMixer& mixer = AudioMixer::Of(runtime());
  mixer.CatchUp(runtime());
  const Voice* voice = mixer.MainVoice(*this);
  // Seconds within the clip, whatever the pitch: frame 22050 at 44100 Hz is 0.5.
  return voice ? static_cast<float>(voice->position / voice->clip->frequency()) : 0;
}

void AudioSource::PlayClipAtPoint(Runtime& runtime, std::shared_ptr<AudioClip> sound, const Vector3& position, float volume) {
  if (!sound) return;
  // fromSource stays false, which tells the mixer to place the voice at its point instead of
  // dropping it for having no source.
  Voice voice;
  voice.clip = std::move(sound);
  voice.point = position;
  voice.volume = volume;
  AudioMixer::Of(runtime).Start(runtime, std::move(voice));
}

float AudioListener::volume(Runtime& runtime) { return AudioMixer::Of(runtime).masterVolume; }
void AudioListener::SetVolume(Runtime& runtime, float volume) {
  AudioMixer::Of(runtime).masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
