// Every scene and template under content/ loads with every engine and game component known, and
// every reference in it resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/content_loader.h"
#include "engine/runtime/runtime.h"
#include "game/register_game.h"

namespace engine::data {
namespace {

namespace fs = std::filesystem;

struct ContentFile {
  std::string folder;  // "scenes" or "templates"
  std::string name;
};

void PrintTo(const ContentFile& file, std::ostream* out) { *out << "content/" << file.folder << "/" << file.name << ".json"; }

// Scenes and templates only: other folders (input bindings, catalogues, texts) have their own readers.
std::vector<ContentFile> ListContentFiles() {
  std::vector<ContentFile> files;
  for (const char* folder : {"scenes", "templates"}) {
    // With an error code, a missing folder gives an empty range instead of an exception, so it
    // simply adds no files to the list.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(BORVEK_CONTENT_DIR) / folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back({folder, entry.path().stem().string()});
  }
  // The order of a directory listing is not specified; sorting keeps the order of the tests the
  // same from run to run.
  std::sort(files.begin(), files.end(),
            [](const ContentFile& a, const ContentFile& b) { return a.folder + a.name < b.folder + b.name; });
  return files;
}

class ContentTest : public ::testing::TestWithParam<ContentFile> {
 protected:
  // Components are registered before a test loads anything, since the loader reports a component
  // it does not know as an error.
  ContentTest() {
    borvek::RegisterGameComponents();
    runtime_.application().SetContentFolder(BORVEK_CONTENT_DIR);
    runtime_.application().SetHeadless(true);
    runtime_.log().SetCapture(true);
    loader_ = &UseContentFiles(runtime_);
  }
  ~ContentTest() override { runtime_.Shutdown(); }

  Runtime runtime_;
  ContentLoader* loader_ = nullptr;
};

TEST_P(ContentTest, LoadsWithoutErrors) {
  const ContentFile& file = GetParam();
  if (file.folder == "scenes") {
    EXPECT_TRUE(runtime_.LoadScene(file.name));
  } else {
    EXPECT_NE(runtime_.FindTemplate(file.name), nullptr);
  }
  // Loading goes on past a bad field or reference, so a result alone proves little; the collected
  // errors must be empty too.
  EXPECT_TRUE(loader_->errors().empty()) << ::testing::PrintToString(loader_->errors());
}

INSTANTIATE_TEST_SUITE_P(Content, ContentTest, ::testing::ValuesIn(ListContentFiles()),
                         [](const ::testing::TestParamInfo<ContentFile>& info) {
                           // Test names may hold only letters, digits and underscores, so a scene
                           // file main-hall would become scenes_main_hall. The folder in front
                           // keeps a scene and a template of the same name apart.
                           std::string name = info.param.folder + "_" + info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
// Without this, GoogleTest reports a failure when the list of files is empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ContentTest);

TEST(BuildOrder, NamesExistingScenes) {
  Runtime runtime;
  runtime.application().SetContentFolder(BORVEK_CONTENT_DIR);
  runtime.log().SetCapture(true);
  ContentLoader& loader = UseContentFiles(runtime);
  std::vector<std::string> order = loader.BuildOrder(runtime);
  EXPECT_TRUE(loader.errors().empty()) << ::testing::PrintToString(loader.errors());
  // An empty order would let the loop below pass without checking a single scene.
  EXPECT_FALSE(order.empty());
  for (const std::string& scene : order)
    EXPECT_TRUE(fs::is_regular_file(fs::path(BORVEK_CONTENT_DIR) / "scenes" / (scene + ".json"))) << scene;
  runtime.Shutdown();
}

}  // namespace
}  // namespace engine::data
