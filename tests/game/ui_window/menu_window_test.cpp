// The main menu as a player sees it, in English and in Russian, captured with C in a real
// window and read back from the PNG files. Where no X server starts it skips with a line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"
#include "engine/store/settings.h"
#include "game/register_game.h"
#include "game/ui/interface_effects.h"

namespace {

struct Pixel {
  int r, g, b;
};

Pixel At(const engine::Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * image.width + x) * image.channels;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

bool Near(Pixel p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = (std::filesystem::temp_directory_path() / ("borvek-menu-window-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(folder_);
    scope_.emplace(rt);
    rt.application().SetDataFolder(folder_);
    rt.application().SetContentFolder(BORVEK_CONTENT_DIR);
    rt.application().SetSystemLanguage("en");
    engine::PlatformOptions options;
    engine::StartPlatform(rt, options);
    borvek::RegisterGameComponents();
  }
  void TearDown() override {
    scope_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Loads the menu in `lang`, closes the sign-in notice and captures the screen with C.
  engine::Image Capture(const std::string& lang) {
    engine::Settings(rt).SetString("lang", lang);
    // Not a first run, which would start the window at two thirds of the display's size.
    engine::Settings(rt).SetInt("first-play-game", 1);
    EXPECT_TRUE(rt.LoadScene("mainmenu"));
    for (int i = 0; i < 10; ++i) rt.Step(1.0f / 60);
    auto& input = *rt.GetSystem<engine::InputSystem>();
    if (auto later = engine::ScreenRectOfControl(rt, "MenuCanvas/Auth/Later"))
      input.Click({later->x + later->width / 2, later->y + later->height / 2});
    // The fade from black ends, then C; the press must come more than 0.2 s after the last.
    for (int i = 0; i < 150; ++i) rt.Step(1.0f / 60);
    auto* cap = rt.FindObjectOfType<borvek::CapScreen>();
    EXPECT_NE(cap, nullptr);
    if (!cap) return {};
    const std::string before = cap->lastFile();
    input.TapKey(engine::Key::C);
    for (int i = 0; i < 10 && cap->lastFile() == before; ++i) rt.Step(1.0f / 60);
    engine::Image image;
    EXPECT_NE(cap->lastFile(), before);
    EXPECT_TRUE(engine::ReadPng(cap->lastFile(), image, 3));
    play_ = engine::ScreenRectOfControl(rt, "MenuCanvas/Start/Panel/Play").value_or(engine::Rect{});
    label_ = engine::ScreenRectOfControl(rt, "MenuCanvas/Start/Panel/Play/Label").value_or(engine::Rect{});
    return image;
  }

  engine::Runtime rt;
  std::optional<engine::Runtime::Scope> scope_;
  std::string folder_;
  engine::Rect play_, label_;
};

TEST_F(MenuWindow, EnglishAndRussianMenus) {
  auto* render = rt.GetSystem<engine::RenderSystem>();
  if (!render || !render->hasWindow()) GTEST_SKIP() << "no X server or GL here: the menu window is not checked";
  const engine::Image english = Capture("eng");
  const engine::Image russian = Capture("rus");
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(russian.empty());
  for (const engine::Image* image : {&english, &russian}) {
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    // The background outside the panels, and the orange of the play button at its edge.
    EXPECT_TRUE(Near(At(*image, 40, 360), 23, 26, 31)) << At(*image, 40, 360).r;
    EXPECT_TRUE(Near(At(*image, static_cast<int>(play_.x) + 4, static_cast<int>(play_.y) + 4), 217, 115, 38));
  }
  // White letters inside the label, and the two languages' labels differ.
  int white = 0, differing = 0;
  for (int y = static_cast<int>(label_.y); y < static_cast<int>(label_.y + label_.height); ++y)
    for (int x = static_cast<int>(play_.x); x < static_cast<int>(play_.x + play_.width); ++x) {
      Pixel e = At(english, x, y), r = At(russian, x, y);
      if (Near(e, 255, 255, 255, 30)) ++white;
      if (std::abs(e.r - r.r) + std::abs(e.g - r.g) + std::abs(e.b - r.b) > 60) ++differing;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(differing, 50);
}

}  // namespace
