#pragma once
// Plays clips on its object: one main clip (Play, Stop, loop) and any number of one-shots.
// Volume, pitch and position are read while the sound plays. Disabling the source stops it.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class Runtime;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  float spatialBlend = 0;   // 0: flat, 1: from its position as heard by the listener
  float minDistance = 1;    // full volume up to here
  float maxDistance = 500;  // silent beyond

  void Play();
  void Stop();  // the main clip and the one-shots
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
  // The main clip is playing (or paused mid-way).
  bool isPlaying() const;
  float time() const;  // seconds into the main clip

  // A sound at a place, owned by no source.
  static void PlayClipAtPoint(Runtime& runtime, std::shared_ptr<AudioClip> sound, const Vector3& position,
                              float volume = 1);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
