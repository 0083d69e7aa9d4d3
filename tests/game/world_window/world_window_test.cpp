// Frames of a window: the sky at noon and at midnight as the shipped ramps colour it, and the
// hut door's leaf swinging out of the doorway when the door opens.
// Where no X server starts, each case skips with a line saying so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/color_ramp.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/shape.h"
#include "engine/runtime/transform.h"
#include "game/world/day_night_cycle.h"

namespace {

using engine::Color;

struct Pixel {
  int r, g, b;
};

// Each test gets its own runtime with one camera and a 320 by 240 view. A test builds its world,
// steps it, takes a frame with Shoot and compares single pixels read with At.
class WorldWindow : public ::testing::Test {
 protected:
  // scope_ is declared after runtime_, so it is built once the runtime exists and is gone before
  // the runtime is destroyed. Keep the two fields in that order.
  WorldWindow() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.application().SetContentFolder(BORVEK_CONTENT_DIR);
    runtime_.CreateScene("window");
    engine::RenderOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    render_ = &runtime_.AddSystem<engine::RenderSystem>(runtime_, options);
    engine::GameObject& eye = runtime_.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    // With the skybox clear, pixels no mesh covers show the sky colour, which is what both tests
    // read.
    eye.AddComponent<engine::Camera>().clearFlags = engine::CameraClearFlags::Skybox;
    engine::RenderSettings& settings = engine::RenderSettings::Of(runtime_);
    settings.ambientLight = {1, 1, 1, 1};  // unlit colours come out as set
    settings.fog = false;
  }
  void SetUp() override {
    // The constructor has already run in full here; a skip in SetUp keeps the test body from
    // running.
    if (!render_->hasWindow()) GTEST_SKIP() << "no X server or GL here: the window frames are not checked";
  }
  // The request is only served by a frame, so one Step follows it, and the callback must have set
  // `written` by the time that Step returns. The process id in the path keeps test processes
  // running side by side from overwriting each other's file.
  engine::Image Shoot() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("borvek_world_window_" + std::to_string(getpid()) + ".png")).string();
    bool written = false;
    render_->CaptureScreenshot(path, [&](bool ok) { written = ok; });
    runtime_.Step(1 / 60.0f);
    engine::Image image;
    EXPECT_TRUE(written);
    EXPECT_TRUE(engine::ReadPng(path, image, 3));
    std::filesystem::remove(path);
    return image;
  }
  // Pixels are rows of three bytes: in a 320 wide image (160, 120) starts at byte (120 * 320 +
  // 160) * 3 = 115680. x and y must lie inside the image, as nothing checks them.
  static Pixel At(const engine::Image& image, int x, int y) {
    const unsigned char* p =
        &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3];
    return {p[0], p[1], p[2]};
  }
  // Channels may be off by 3 steps of 255 for rounding: 0.2 expects 51 and takes 48 to 54.
  static void ExpectColour(const Pixel& p, const Color& c, const char* what) {
    EXPECT_NEAR(p.r, c.r * 255, 3) << what;
    EXPECT_NEAR(p.g, c.g * 255, 3) << what;
    EXPECT_NEAR(p.b, c.b * 255, 3) << what;
  }

  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  engine::RenderSystem* render_;
};

TEST_F(WorldWindow, NoonAndMidnightSkiesAreTheRampsColours) {
  auto ramp = engine::LoadColorRamp(std::string(BORVEK_CONTENT_DIR) + "/ramps/sky.ramp.json");
  ASSERT_NE(ramp, nullptr);
  auto& day = runtime_.CreateObject("Day").AddComponent<borvek::DayNightCycle>();
  day.SkyColors = ramp;
  // Two steps pass between setting Timer and the captured frame, and the expected colour is
  // sampled at exactly c.timer, so the time must hold still.
  day.Freeze = true;
  struct Case {
    const char* name;
    float timer;
  };
  Pixel seen[2];
  int i = 0;
  for (Case c : {Case{"noon", 0.25f}, Case{"midnight", 0.75f}}) {
    SCOPED_TRACE(c.name);
    day.Timer = c.timer;
    runtime_.Step(1 / 60.0f);
    engine::Image image = Shoot();
    ASSERT_FALSE(image.empty());
    seen[i] = At(image, image.width / 2, image.height / 2);
    ExpectColour(seen[i], ramp->GetPixelBilinear(c.timer, 0), "the middle of an empty view");
    ++i;
  }
  // The loop's check follows whatever the ramp holds; this one also fails if the ramp's two skies
  // come too close in blue.
  EXPECT_GT(seen[0].b - seen[1].b, 100) << "noon is bright blue, midnight dark";
}

TEST_F(WorldWindow, ADoorLeafSwingsOutOfTheDoorwayWhenItOpens) {
  engine::RenderSettings::Of(runtime_).skyColor = {0.2f, 0.4f, 0.8f, 1};
  engine::GameObject& door = runtime_.CreateObject("Door");
  door.transform().SetPosition({0, 0, 5});
  engine::GameObject& hinge = runtime_.CreateObject("Hinge", &door.transform());
  // The hinge sits half a leaf to the left and the leaf half a leaf back to the right, so the shut
  // leaf is centred on the door at x = 0, and turning the hinge swings it about its edge.
  hinge.transform().SetLocalPosition({-0.5f, 0, 0});
  engine::GameObject& leaf = runtime_.CreateObject("Leaf", &hinge.transform());
  leaf.transform().SetLocalPosition({0.5f, 0, 0});
  auto& filter = leaf.AddComponent<engine::MeshFilter>();
  filter.shape = engine::ShapeKind::Box;
  filter.size = {1, 2.3f, 0.12f};
  leaf.AddComponent<engine::MeshRenderer>().color = {0.25f, 0.16f, 0.09f, 1};
  auto& animator = door.AddComponent<engine::Animator>();
  animator.controllerName = "Door";
  runtime_.Step(1 / 60.0f);
  ASSERT_NE(animator.runtimeAnimatorController(), nullptr) << "the shipped door controller";
  engine::Image shut = Shoot();
  ASSERT_FALSE(shut.empty());
  const Pixel middleShut = At(shut, shut.width / 2, shut.height / 2);
  // The leaf's blue is 0.09 * 255, about 23, and the sky's is 0.8 * 255 = 204, so 60 tells them
  // apart.
  EXPECT_LT(middleShut.b, 60) << "the shut leaf fills the middle of the view";
  animator.SetBool("IsOpen", true);
  // Sixty steps of 1/60 give the swing one second to clear the middle of the view.
  for (int frame = 0; frame < 60; ++frame) runtime_.Step(1 / 60.0f);
  engine::Image open = Shoot();
  ExpectColour(At(open, open.width / 2, open.height / 2), {0.2f, 0.4f, 0.8f, 1}, "sky through the open doorway");
}

}  // namespace
