// What the renderer would draw, read from its frame statistics (headless: no window needed).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/terrain/terrain.h"
#include "test_scene.h"

namespace {

// Each test gets its own runtime with a headless renderer. Tests build a scene, call Frame to run
// one step of a sixtieth of a second, and check the statistics of the frame just drawn.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() : scope_(runtime_) {
    runtime_.CreateScene("frame");
    render_ = &runtime_.AddSystem<engine::RenderSystem>(runtime_, engine::RenderOptions{.headless = true});
  }
  const engine::FrameStats& Frame() {
    runtime_.Step(1 / 60.0f);
    return render_->lastFrame();
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  // Points to the system that AddSystem created in the runtime, so it must not be used after the
  // runtime is gone.
  engine::RenderSystem* render_;
};

TEST_F(FrameTest, QualityLevelSetsTheDrawDistance) {
  render_test::AddCamera(runtime_);
  render_test::AddBox(runtime_, {0, 0, 10}, {1, 0, 0, 1});
  render_test::AddBox(runtime_, {0, 0, 200}, {0, 1, 0, 1});
  render_test::AddBox(runtime_, {0, 0, 700}, {0, 0, 1, 1});
  struct Case {
    int level;
    int drawn;
  };
  // The boxes stand 10, 200 and 700 away, so the counts bracket the draw distance: below 200 at
  // levels 0 and 1, between 200 and 700 at 2 and 3, and beyond 700 at 4.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}}) {
    engine::QualitySettings::Of(runtime_).SetQualityLevel(c.level);
    const engine::FrameStats& stats = Frame();
    EXPECT_EQ(stats.renderersDrawn, c.drawn) << "level " << c.level;
    // Each box must be counted either as drawn or as culled, so at level 2 two drawn leaves one
    // culled.
    EXPECT_EQ(stats.renderersCulled, 3 - c.drawn) << "level " << c.level;
  }
}

TEST_F(FrameTest, DisabledRenderersAndCamerasDrawNothing) {
  engine::Camera& camera = render_test::AddCamera(runtime_);
  engine::MeshRenderer& box = render_test::AddBox(runtime_, {0, 0, 5}, {1, 1, 1, 1});
  EXPECT_EQ(Frame().renderersDrawn, 1);
  box.SetEnabled(false);
  EXPECT_EQ(Frame().renderersDrawn, 0);
  // The box is switched on again first, so that the zero below is due to the camera alone.
  box.SetEnabled(true);
  camera.SetEnabled(false);
  EXPECT_EQ(Frame().cameras, 0);
  EXPECT_EQ(Frame().renderersDrawn, 0);
}

TEST_F(FrameTest, GrassFollowsQualityAndTerrainDensity) {
  render_test::AddCamera(runtime_).transform().SetPosition({50, 5, 50});
  engine::GameObject& ground = runtime_.CreateObject("Terrain");
  auto& terrain = ground.AddComponent<engine::Terrain>();
  terrain.terrainData = std::make_shared<engine::TerrainData>();
  terrain.terrainData->SetDetailPrototypes({engine::DetailPrototype{}});
  int cells = terrain.terrainData->detailResolution();
  // A square map with the value 4 in each cell, as wide as the terrain's detail resolution, so
  // layer 0 is covered from corner to corner.
  engine::DetailMap map(static_cast<std::size_t>(cells), std::vector<int>(static_cast<std::size_t>(cells), 4));
  terrain.terrainData->SetDetailLayer(0, 0, 0, map);

  // Sets both values and draws a new frame. They stay set afterwards, so each call passes both.
  auto grassAt = [&](int level, float density) {
    engine::QualitySettings::Of(runtime_).SetQualityLevel(level);
    terrain.SetDetailObjectDensity(density);
    return Frame().grassCards;
  };
  EXPECT_EQ(grassAt(0, 1), 0);  // the lowest level draws no grass
  int low = grassAt(1, 1), high = grassAt(4, 1);
  EXPECT_GT(low, 0);
  EXPECT_GT(high, low);
  // Compared at the same quality level as high, so the lower density is the one thing that
  // differs.
  EXPECT_LT(grassAt(4, 0.25f), high);
  EXPECT_EQ(grassAt(4, 0), 0);
}

TEST_F(FrameTest, LinesParticlesAndLightsAreCounted) {
  render_test::AddCamera(runtime_);
  auto& line = runtime_.CreateObject("Beam").AddComponent<engine::LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 10});
  auto& single = runtime_.CreateObject("Dot").AddComponent<engine::LineRenderer>();
  single.SetPositionCount(1);  // one point draws no line
  auto& sparks = runtime_.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
  // With no steady emission, the step inside Frame adds no particles and the count stays at the
  // five emitted by hand.
  sparks.emissionRate = 0;
  sparks.Emit(5);
  runtime_.CreateObject("Sun").AddComponent<engine::Light>().type = engine::LightType::Directional;
  const engine::FrameStats& stats = Frame();
  EXPECT_EQ(stats.lines, 1);
  EXPECT_EQ(stats.particles, 5);
  EXPECT_EQ(stats.lights, 1);
}

TEST_F(FrameTest, ShadowsOnlyAtHighQualityWithAShadowedSun) {
  render_test::AddCamera(runtime_);
  auto& sun = runtime_.CreateObject("Sun").AddComponent<engine::Light>();
  sun.type = engine::LightType::Directional;
  sun.shadows = engine::LightShadows::Soft;
  for (int level = 0; level < engine::QualitySettings::kLevelCount; ++level) {
    engine::QualitySettings::Of(runtime_).SetQualityLevel(level);
    // Levels 0 to 2 must draw without shadows even though the sun asks for them.
    EXPECT_EQ(Frame().shadows, level >= 3) << "level " << level;
  }
  // The loop has left the quality at its highest level, so shadows can now be missing only because
  // of the light's own setting.
  sun.shadows = engine::LightShadows::None;
  EXPECT_FALSE(Frame().shadows);
}

TEST_F(FrameTest, HeadlessScreenshotIsTheClearedFrame) {
  render_test::AddCamera(runtime_);
  engine::Screen::Of(runtime_).SetResolution(64, 48, false);
  std::string path = (std::filesystem::temp_directory_path() / "borvek_headless_shot.png").string();
  // Removes a file left by an earlier run, which could otherwise be read as this run's picture.
  // The removal at the end is not reached when an ASSERT fails.
  std::filesystem::remove(path);
  bool written = false;
  // The callback writes to a local variable, so it has to run while this test is active; the check
  // right after Frame expects it to have run by then.
  render_->CaptureScreenshot(path, [&](bool ok) { written = ok; });
  Frame();
  ASSERT_TRUE(written);
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(path, image, 3));
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 48);
  // Colours are stored as bytes: 0.2 * 255 = 51 for the first channel and 0.8 * 255 = 204 for the
  // third.
  EXPECT_EQ(image.pixels[0], 51);   // 0.2 of the sky colour
  EXPECT_EQ(image.pixels[2], 204);  // 0.8
  std::filesystem::remove(path);
}

TEST(QualitySettingsTest, OutOfRangeLevelsAreClampedWithALogLine) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  // Capture is turned on before the bad levels are set, so that both messages can be counted.
  runtime.log().SetCapture(true);
  runtime.log().SetEcho(false);
  auto& quality = engine::QualitySettings::Of(runtime);
  // Levels run from 0 to 4, so 9 becomes 4 and -1 becomes 0, with one log line for each.
  quality.SetQualityLevel(9);
  EXPECT_EQ(quality.GetQualityLevel(), 4);
  quality.SetQualityLevel(-1);
  EXPECT_EQ(quality.GetQualityLevel(), 0);
  EXPECT_EQ(runtime.log().Count("out of range"), 2);
  // Another runtime keeps its own level.
  engine::Runtime other;
  // The first runtime ended at level 0, so reading 2 here shows that the setting is not shared and
  // that a new runtime starts at 2.
  EXPECT_EQ(engine::QualitySettings::Of(other).GetQualityLevel(), 2);
}

}  // namespace
