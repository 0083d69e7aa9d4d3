// Fields that name sound and picture files: read from the content folder through the module
// that knows the kind; a missing, broken, misnamed or escaping file is an error naming it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "content_folder.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/fields.h"
#include "engine/render/image.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace engine::data::testing {
namespace {

// One field for each shape a file reference takes here: a single sound, a list of sounds and a
// picture.
class Noisy : public Component {
 public:
  std::shared_ptr<AudioClip> sound;
  std::vector<std::shared_ptr<AudioClip>> sounds;
  std::shared_ptr<const Texture> picture;
};

// Fills the content folder with one good sound, one good picture and one broken sound, and loads
// scenes whose single object carries a Noisy with the fields under test.
class AssetFieldsTest : public ContentFolderTest {
 protected:
  AssetFieldsTest() {
    RegisterAudioComponents();
    RegisterRenderComponents();
    // The names given here are the JSON keys, and they also end the path in each error, as in
    // "/sound". It has to run before a scene mentions Noisy, or the component type would be
    // unknown.
    Register<Noisy>("Noisy", [](Fields<Noisy>& f) {
      f.Add("sound", &Noisy::sound);
      f.Add("sounds", &Noisy::sounds);
      f.Add("picture", &Noisy::picture);
    });
    std::filesystem::create_directories(folder_ / "sounds");
    std::filesystem::create_directories(folder_ / "pictures");
    WriteWav("sounds/beep.wav", 100);
    // The pixel buffer must hold width * height * channels bytes: 3 * 2 * 4 = 24.
    Image image{.width = 3, .height = 2, .channels = 4, .pixels = std::vector<unsigned char>(24, 200)};
    WritePng((folder_ / "pictures/mark.png").string(), image);
    Write("sounds/broken.wav", "RIFF not really");
  }
  // 16-bit mono PCM at 8 kHz.
  void WriteWav(const std::string& relative, std::uint32_t frames) {
    std::ofstream out(folder_ / relative, std::ios::binary);
    // Both helpers write the value's bytes in memory order, which matches WAV's little-endian
    // order on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // RIFF counts the bytes after this field: 36 of headers plus two per frame, so 100 frames give
    // 236.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    out << "data";
    u32(frames * 2);
    // With 100 frames the last sample is 99 * 300 = 29700, still inside the signed 16-bit range.
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(i * 300));
  }
  // The fields are pasted in after a comma, so the text must hold at least one. Returns null when
  // the loader left the object out; errors is replaced by the lines of this load.
  Noisy* LoadNoisy(const std::string& fields, std::vector<std::string>& errors) {
    WriteScene("s", R"({"objects": [{"name": "N", "components": [{"component": "Noisy", )" + fields + "}]}]}");
    errors = Load("s");
    GameObject* n = runtime_.Find("N");
    return n ? n->GetComponent<Noisy>() : nullptr;
  }
};

TEST_F(AssetFieldsTest, SoundsAndPicturesComeFromTheirFiles) {
  std::vector<std::string> errors;
  Noisy* n = LoadNoisy(R"("sound": "sounds/beep.wav", "sounds": ["sounds/beep.wav", null],
                          "picture": "pictures/mark.png")",
                       errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->sound, nullptr);
  EXPECT_EQ(n->sound->samples(), 100);
  EXPECT_EQ(n->sound->frequency(), 8000);
  ASSERT_EQ(n->sounds.size(), 2u);
  EXPECT_NE(n->sounds[0], nullptr);
  // A null in the list keeps its place as an empty pointer, so the indexes still match the JSON.
  EXPECT_EQ(n->sounds[1], nullptr);
  ASSERT_NE(n->picture, nullptr);
  EXPECT_EQ(n->picture->width(), 3);
  EXPECT_EQ(n->picture->height(), 2);
}

struct BadFile {
  const char* fields;
  const char* error;  // the end of the error line
};

// The two files with the wrong ending do exist on disk, so those errors come from the name and not
// from a failed read. Paths that leave the folder get the same answer as a value that is not a
// string.
TEST_F(AssetFieldsTest, UnusableFilesAreErrorsThatNameThem) {
  const BadFile cases[] = {
      {R"("sound": "sounds/gone.wav")", "/sound: cannot read sound file \"FOLDER/sounds/gone.wav\" (missing or broken)"},
      {R"("sound": "sounds/broken.wav")", "/sound: cannot read sound file \"FOLDER/sounds/broken.wav\" (missing or broken)"},
      {R"("sound": "pictures/mark.png")", "/sound: sound file \"pictures/mark.png\" should end in .wav"},
      {R"("picture": "sounds/beep.wav")", "/picture: picture file \"sounds/beep.wav\" should end in .png"},
      {R"("sound": "../outside.wav")", "/sound: expected the name of a sound file inside the content folder, or null"},
      {R"("sound": "/etc/x.wav")", "/sound: expected the name of a sound file inside the content folder, or null"},
      {R"("sound": 5)", "/sound: expected the name of a sound file inside the content folder, or null"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.fields);
    std::vector<std::string> errors;
    EXPECT_EQ(LoadNoisy(c.fields, errors), nullptr) << "the object with the error is left out";
    ASSERT_EQ(errors.size(), 1u);
    std::string expected = c.error;
    // The temporary folder's path is known only at run time, so the table writes FOLDER and the
    // real path is put in here.
    if (auto at = expected.find("FOLDER"); at != std::string::npos) expected.replace(at, 6, folder_.string());
    EXPECT_NE(errors[0].find("content/scenes/s.json: /objects/0/components/0" + expected), std::string::npos)
        << errors[0];
  }
}

}  // namespace
}  // namespace engine::data::testing
