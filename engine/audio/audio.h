#pragma once
// Registers "AudioSource" and "AudioListener" for data files. Safe to call more than once.
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
