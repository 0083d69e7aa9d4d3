/*
 * Plays sounds through the audio system into an output that records them, then checks both the
 * list of sounds started and the samples mixed. The fixture builds a runtime with a scene, that
 * output and one listener; tests add sources and advance time in steps of 0.125 s. Since mixing
 * happens as the runtime steps, loudness is read only after time has passed, while the list of
 * started sounds can be read at once. WAV loading and the SDL output have tests of their own,
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/runtime.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : scope_(runtime_) {
    runtime_.CreateScene("audio");
    auto output = std::make_unique<engine::RecordingAudioOutput>();
    // Taken before the move below, which hands ownership to the audio system and leaves the local
    // pointer null; the recorder is valid only while that system lives.
    recorder_ = output.get();
    runtime_.AddSystem<engine::AudioSystem>(runtime_, std::move(output));
    runtime_.CreateObject("Ears").AddComponent<engine::AudioListener>();
  }
  engine::AudioSource& Source(const char* name) {
    auto& source = runtime_.CreateObject(name).AddComponent<engine::AudioSource>();
    return source;
  }
  void Seconds(float seconds) {
    // The small margin keeps rounding from adding a step: 0.25 gives steps at t = 0 and 0.125 and
    // stops at 0.25. Lengths that are not multiples of 0.125 round up.
    for (float t = 0; t < seconds - 1e-4f; t += 0.125f) runtime_.Step(0.125f);
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  engine::RecordingAudioOutput* recorder_;
};

TEST_F(AudioTest, OneShotsAreRecordedAndHeard) {
  engine::AudioSource& gun = Source("Gun");
  auto shot = engine::AudioClip::Tone("shot", 440, 0.25f);
  gun.volume = 0.5f;
  gun.PlayOneShot(shot, 0.8f);
  ASSERT_EQ(recorder_->played().size(), 1u);
  const engine::PlayedSound& played = recorder_->played()[0];
  EXPECT_EQ(played.clip, "shot");
  EXPECT_EQ(played.source, "Gun");
  EXPECT_TRUE(played.oneShot);
  // The source's volume and the shot's own multiply: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(played.volume, 0.4f);
  EXPECT_FALSE(gun.isPlaying());  // one-shots are not the main clip
  Seconds(0.25f);
  EXPECT_GT(recorder_->peak(), 0.1f);
  // Two steps of 0.125 s at 48000 frames a second.
  EXPECT_EQ(recorder_->framesWritten(), 12000);
}

TEST_F(AudioTest, MainClipPlaysItsLengthOrLoops) {
  struct Case {
    bool loop;
    float pitch;
    float after;
    bool playing;
  };
  // The clip lasts 0.5 s, so it still plays at 0.375 and has ended by 0.625. Pitch 2 halves it to
  // 0.25 s, which is over by 0.375, and a looping one still plays after four lengths.
  const Case cases[] = {{false, 1, 0.375f, true}, {false, 1, 0.625f, false}, {false, 2, 0.375f, false}, {true, 1, 2, true}};
  for (const Case& c : cases) {
    engine::AudioSource& source = Source("Engine");
    source.clip = engine::AudioClip::Tone("hum", 100, 0.5f);
    source.loop = c.loop;
    source.pitch = c.pitch;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Seconds(c.after);
    EXPECT_EQ(source.isPlaying(), c.playing) << "loop " << c.loop << " pitch " << c.pitch << " after " << c.after;
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesFallSilent) {
  engine::AudioSource& radio = Source("Radio");
  radio.clip = engine::AudioClip::Tone("song", 200, 5);
  radio.Play();
  radio.SetEnabled(false);
  EXPECT_FALSE(radio.isPlaying());
  runtime_.log().SetCapture(true);
  runtime_.log().SetEcho(false);
  radio.Play();  // refused while disabled
  EXPECT_TRUE(runtime_.log().Contains("disabled"));
  EXPECT_FALSE(radio.isPlaying());
  radio.SetEnabled(true);
  radio.Play();
  runtime_.Destroy(radio.gameObject());
  runtime_.Step(0.125f);  // gone at the end of this frame
  // Forgets the peak of the song's audible part, so the check below covers only steps after the
  // source is gone.
  recorder_->Clear();
  Seconds(0.25f);
  EXPECT_EQ(recorder_->peak(), 0);
}

TEST_F(AudioTest, SpatialSoundsFadeWithDistance) {
  auto beep = engine::AudioClip::Tone("beep", 300, 0.25f, 1);
  auto loudnessAt = [&](float distance) {
    // Clearing first makes the peak belong to this distance alone, and leaves only the last call's
    // sound in the list checked below.
    recorder_->Clear();
    engine::AudioSource::PlayClipAtPoint(runtime_, beep, {0, 0, distance});
    Seconds(0.25f);
    return recorder_->peak();
  };
  float near = loudnessAt(1), far = loudnessAt(20), gone = loudnessAt(600);
  EXPECT_GT(near, far * 5);
  EXPECT_GT(far, 0);
  EXPECT_EQ(gone, 0);
  // The sound at 600 is listed as played although nothing of it is heard.
  EXPECT_EQ(recorder_->played().size(), 1u);
  EXPECT_EQ(recorder_->played()[0].source, "");
}

TEST(AudioClipTest, WavFilesLoadAndBadOnesAreRefused) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  // A 16-bit mono WAV of four samples, written by hand.
  const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                               1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 8, 0,
                               0, 0, 0, 0, 0xFF, 0x7F, 0, 0x80, 0, 0};
  std::string path = (std::filesystem::temp_directory_path() / "borvek_audio_test.wav").string();
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    ASSERT_TRUE(file);
    std::fwrite(wav, 1, sizeof wav, file.get());
  }
  auto clip = engine::AudioClip::LoadWav(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "borvek_audio_test");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  ASSERT_EQ(clip->samples(), 4);
  // Samples come back as floats with full scale near 1 and -1, hence the tolerance.
  EXPECT_NEAR(clip->data()[1], 1, 1e-3f);
  EXPECT_NEAR(clip->data()[2], -1, 1e-3f);
  std::filesystem::remove(path);
  EXPECT_EQ(engine::AudioClip::LoadWav("/nonexistent.wav"), nullptr);
  EXPECT_TRUE(runtime.log().Contains("cannot read"));
}

TEST(AudioSystemTest, SdlOutputOpensOnTheDummyDriver) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.CreateScene("sdl");
  auto output = engine::MakeSdlAudioOutput(runtime);
  // A null output means no device could be opened, which depends on the machine, so the test is
  // skipped instead of failed.
  if (!output) GTEST_SKIP() << "no SDL audio driver here";
  EXPECT_EQ(output->sampleRate(), 48000);
  EXPECT_GT(output->FramesWanted(0), 0);  // an empty queue wants its lead
}

}  // namespace
