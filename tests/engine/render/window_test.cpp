// The same scenes drawn by both backends; pixels are checked where there is a window.
// Runs under xvfb-run; where no X server starts, the window cases skip with a line saying so.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/render/native_window.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "test_scene.h"

namespace {

using engine::Color;

struct Pixel {
  int r, g, b;
};

Pixel At(const engine::Image& image, int x, int y) {
  const unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3];
  return {p[0], p[1], p[2]};
}

void ExpectColour(const Pixel& p, const Color& c, const char* where) {
  EXPECT_NEAR(p.r, c.r * 255, 3) << where;
  EXPECT_NEAR(p.g, c.g * 255, 3) << where;
  EXPECT_NEAR(p.b, c.b * 255, 3) << where;
}

class BackendTest : public ::testing::TestWithParam<bool> {
 protected:
  BackendTest() : scope_(runtime_) {
    runtime_.CreateScene("window");
    engine::RenderOptions options;
    options.headless = !GetParam();
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    render_ = &runtime_.AddSystem<engine::RenderSystem>(runtime_, options);
  }
  void SetUp() override {
    if (GetParam() && !render_->hasWindow()) GTEST_SKIP() << "no X server or GL here: window drawing is not checked";
  }
  bool window() const { return GetParam(); }
  // A whole frame, and the screenshot written at its end.
  engine::Image Shoot() {
    std::string path = (std::filesystem::temp_directory_path() / ("borvek_window_test_" + std::to_string(getpid()) + ".png")).string();
    bool written = false;
    render_->CaptureScreenshot(path, [&](bool ok) { written = ok; });
    runtime_.Step(1 / 60.0f);
    engine::Image image;
    EXPECT_TRUE(written);
    EXPECT_TRUE(engine::ReadPng(path, image, 3));
    std::filesystem::remove(path);
    return image;
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
  engine::RenderSystem* render_;
};

TEST_P(BackendTest, BoxInFrontOfTheSky) {
  render_test::AddCamera(runtime_);
  Color box{0.9f, 0.3f, 0.1f, 1};
  // In the upper half of the view, so a picture upside down would show.
  render_test::AddBox(runtime_, {0, 1.2f, 6}, box, engine::Vector3(2));
  engine::Image image = Shoot();
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(render_->lastFrame().renderersDrawn, 1);
  Color sky = engine::RenderSettings::Of(runtime_).skyColor;
  ExpectColour(At(image, 2, 2), sky, "corner");
  ExpectColour(At(image, image.width / 2, image.height - 3), sky, "bottom");
  if (window()) {
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    ExpectColour(At(image, image.width / 2, image.height / 3), box, "upper middle");
  }
}

TEST_P(BackendTest, TintCoversTheWorld) {
  render_test::AddCamera(runtime_);
  engine::RenderSettings& settings = engine::RenderSettings::Of(runtime_);
  settings.screenTint = true;
  settings.screenTintColor = {0, 1, 0, 0.5f};
  engine::Image image = Shoot();
  EXPECT_TRUE(render_->lastFrame().tinted);
  if (window()) {
    Color sky = settings.skyColor;
    ExpectColour(At(image, 10, 10), {sky.r * 0.5f, sky.g * 0.5f + 0.5f, sky.b * 0.5f, 1}, "tinted sky");
  }
  settings.screenTint = false;
  image = Shoot();
  if (window()) ExpectColour(At(image, 10, 10), settings.skyColor, "plain sky");
}

TEST_P(BackendTest, OverlaysDrawOverTheWorldAndAreInTheScreenshot) {
  render_test::AddCamera(runtime_);
  engine::NativeWindow* native = engine::FindNativeWindow(runtime_);
  if (!window()) {
    EXPECT_EQ(native, nullptr);
    return;
  }
  ASSERT_NE(native, nullptr);
  EXPECT_NE(native->sdlWindow(), nullptr);
  EXPECT_NE(native->glContext(), nullptr);
  int calls = 0, events = 0;
  native->AddEventListener([&](const void* event) { events += event != nullptr; });
  int id = native->AddOverlayDrawer([&] {
    ++calls;
    // A magenta square at the top left of the window (GL counts rows from the bottom).
    int w = 0, h = 0;
    native->drawableSize(w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, h - 20, 20, 20);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  engine::Image image = Shoot();
  EXPECT_EQ(calls, 1);
  ExpectColour(At(image, 5, 5), {1, 0, 1, 1}, "overlay");
  ExpectColour(At(image, 40, 40), engine::RenderSettings::Of(runtime_).skyColor, "beside the overlay");
  native->RemoveOverlayDrawer(id);
  Shoot();
  EXPECT_EQ(calls, 1);
}

TEST_P(BackendTest, SmallerFullScreenSizeIsScaledUp) {
  render_test::AddCamera(runtime_);
  engine::Screen& screen = engine::Screen::Of(runtime_);
  screen.SetResolution(160, 120, true);
  runtime_.Step(1 / 60.0f);
  EXPECT_EQ(screen.width(), 160);
  EXPECT_EQ(screen.height(), 120);
  EXPECT_TRUE(screen.fullScreen());
  if (!window()) return;
  // The world is drawn at 160 × 120 and fills the whole window.
  Color box{0.1f, 0.8f, 0.2f, 1};
  render_test::AddBox(runtime_, {0, 0, 3}, box);
  runtime_.Step(1 / 60.0f);
  engine::Image image = Shoot();
  EXPECT_GT(image.width, 160);
  // Without a window manager the X server never grows the window to the display: the
  // frame buffer stays small and what lies outside it reads black.
  Pixel topLeft = At(image, 3, 3);
  if (topLeft.r == 0 && topLeft.g == 0 && topLeft.b == 0)
    GTEST_SKIP() << "the X server did not make the window full screen (no window manager)";
  ExpectColour(At(image, image.width / 2, image.height / 2), box, "centre");
  ExpectColour(topLeft, engine::RenderSettings::Of(runtime_).skyColor, "corner");
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Window" : "Headless"; });

}  // namespace
