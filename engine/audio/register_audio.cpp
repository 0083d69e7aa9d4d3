/*
 * Makes the audio components and .wav clips known to the data tables, so that content files can
 * name them and set their members.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"

namespace engine {

void RegisterAudioComponents() {
  // Registered under AudioClip's type, which is also the assetType recorded for the "clip" field
  // below; that shared type is what links the field to this loader.
  data::RegisterAssetLoader(typeid(AudioClip),
                            {"sound", {".wav"}, [](const std::string& path) -> std::shared_ptr<void> {
                               return AudioClip::LoadWav(path);
                             }});
  // These strings are the keys written in content files, so renaming one breaks the files that use
  // it.
  data::Register<AudioSource>("AudioSource", [](data::Fields<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip);
    f.Add("volume", &AudioSource::volume);
    f.Add("pitch", &AudioSource::pitch);
    f.Add("loop", &AudioSource::loop);
    f.Add("mute", &AudioSource::mute);
    f.Add("playOnAwake", &AudioSource::playOnAwake);
    f.Add("spatialBlend", &AudioSource::spatialBlend);
    f.Add("minDistance", &AudioSource::minDistance);
    f.Add("maxDistance", &AudioSource::maxDistance);
  });
  data::Register<AudioListener>("AudioListener");
}

}  // namespace engine
