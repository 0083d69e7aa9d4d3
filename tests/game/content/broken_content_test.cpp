// Content from another build of the game (a field this binary does not know, a wrong type, a
// component or template it lacks, a file cut short) is outside input: the real world still
// loads and runs a few frames, and the error names the file and the place in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/content_loader.h"
#include "engine/data/json_file.h"
#include "engine/runtime/runtime.h"
#include "game/register_game.h"

namespace engine::data {
namespace {

namespace fs = std::filesystem;

// An edit works on parsed JSON, so those rows leave a well-formed file. The rows with text put in
// JSON that stops midway, which no edit of a parsed document could produce.
struct BrokenCase {
  const char* name;
  const char* file;                       // under content/
  std::function<void(Json&)> breakIt;     // null: the file is replaced by `text`
  const char* text;
  const char* expected;                   // part of an error line
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Returns a reference into the document, so a write through it changes what is saved. When nothing
// matches, the test is marked failed and the object itself comes back, so the caller still has
// something to write to.
Json& FirstComponent(Json& object, const std::string& type) {
  for (Json& c : object["components"])
    if (c["component"] == type) return c;
  ADD_FAILURE() << "no " << type;
  return object;
}

Json& SceneObject(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"])
    if (o.value("name", "") == name) return o;
  ADD_FAILURE() << "no object " << name;
  return scene;
}

// The expected paths count from 0 and follow the content as it stands: /objects/0/components/2
// holds while Managers is the scene's first object and PlayerManager its third component, so
// reordering those files means changing these strings. Rows that expect a shorter piece, such as
// /ItemsList:, do not depend on that order.
const std::vector<BrokenCase> kCases = {
    {"UnknownFieldOfASceneManager", "scenes/zombieland.json",
     [](Json& s) { FirstComponent(SceneObject(s, "Managers"), "BorvekManager")["AddedLater"] = 5; }, nullptr,
     "content/scenes/zombieland.json: /objects/0/components/0/AddedLater: unknown field \"AddedLater\" of BorvekManager"},
    {"UnknownFieldOfThePlayersTemplate", "templates/Hero_Survivor.json",
     [](Json& t) { FirstComponent(t, "PlayerCharacter")["AddedLater"] = {1, 2}; }, nullptr,
     "content/templates/Hero_Survivor.json: /components/5/AddedLater: unknown field \"AddedLater\" of PlayerCharacter"},
    {"UnknownFieldInsideARecord", "scenes/zombieland.json",
     [](Json& s) { FirstComponent(SceneObject(s, "Managers"), "CharacterManager")["CharacterPresets"][0]["AddedLater"] = "x"; },
     nullptr, "/CharacterPresets/0/AddedLater: unknown field \"AddedLater\""},
    {"WrongTypeOfAField", "scenes/zombieland.json",
     [](Json& s) { FirstComponent(SceneObject(s, "Managers"), "PlayerManager")["AutoRespawnDelay"] = "soon"; }, nullptr,
     "content/scenes/zombieland.json: /objects/0/components/2/AutoRespawnDelay:"},
    {"WrongTypeOfAList", "scenes/zombieland.json",
     [](Json& s) { FirstComponent(SceneObject(s, "Managers"), "ItemManager")["ItemsList"] = {{"x", 1}}; }, nullptr,
     "/ItemsList:"},
    {"UnknownComponent", "templates/Hero_Survivor.json",
     [](Json& t) { t["components"].push_back({{"component", "AddedLaterComponent"}}); }, nullptr,
     "unknown component \"AddedLaterComponent\""},
    {"UnknownTemplateInTheCatalogue", "scenes/zombieland.json",
     [](Json& s) { FirstComponent(SceneObject(s, "Managers"), "ItemManager")["ItemsList"].push_back({{"template", "ItemAddedLater"}}); },
     nullptr, "unknown template \"ItemAddedLater\""},
    {"UnknownTemplateInstance", "scenes/zombieland.json",
     [](Json& s) { s["objects"].push_back({{"instance", "AddedLaterThing"}, {"name", "Later"}}); }, nullptr,
     "unknown template \"AddedLaterThing\""},
    {"MalformedTemplate", "templates/ItemWood.json", nullptr, "{\"format\": 1, \"components\": [",
     "content/templates/ItemWood.json: "},
    {"MalformedScene", "scenes/zombieland.json", nullptr, "{\"format\": 1, \"objects\": [{\"name\": \"Sun\",",
     "content/scenes/zombieland.json: "},
};

// Gives each case its own copy of the content folder, so a case can damage a file without touching
// the real content or another case.
class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  BrokenContentTest() {
    // The process id and case name keep tests running at the same time in separate folders;
    // remove_all then clears what an interrupted run with the same id may have left.
    folder_ = fs::temp_directory_path() / ("borvek-broken-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(folder_);
    fs::copy(BORVEK_CONTENT_DIR, folder_, fs::copy_options::recursive);
  }
  ~BrokenContentTest() override { fs::remove_all(folder_); }

  void Break(const BrokenCase& c) {
    const fs::path file = folder_ / c.file;
    std::string text = c.text ? c.text : "";
    if (c.breakIt) {
      JsonFile read = ReadJsonFile(file.string());
      ASSERT_TRUE(read.ok) << read.error;
      c.breakIt(read.value);
      text = read.value.dump(1);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the loader opens the file.
    std::ofstream(file, std::ios::trunc) << text;
  }

  fs::path folder_;
};

TEST_P(BrokenContentTest, LoadsTheRestAndNamesWhere) {
  const BrokenCase& c = GetParam();
  Break(c);
  borvek::RegisterGameComponents();
  Runtime runtime;
  runtime.application().SetContentFolder(folder_.string());
  runtime.application().SetHeadless(true);
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  ContentLoader& loader = UseContentFiles(runtime);
  runtime.LoadScene("zombieland");
  // Half a second of game time shows that the objects which did load can run; a crash here fails
  // the case even when the error was reported.
  for (int f = 0; f < 30; ++f) runtime.Step(1.0 / 60);
  bool named = false;
  // One error containing the expected text is enough; others may stand beside it.
  for (const std::string& e : loader.errors()) named = named || e.find(c.expected) != std::string::npos;
  EXPECT_TRUE(named) << c.expected << " not in " << ::testing::PrintToString(loader.errors());
  runtime.Shutdown();
}

// The case name becomes part of the test's name and of the folder's, so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::data
