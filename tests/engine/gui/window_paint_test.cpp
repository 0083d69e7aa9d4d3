// The interface painted by Dear ImGui into a real window. Runs under xvfb-run; where no X
// server starts, it skips with a line saying so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/gui/graphic.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

class Painter : public Component {
 public:
  void OnGUI() override {
    GuiStyle green = gui::skin().box;
    green.background = {0, 1, 0, 1};
    green.border = {0, 0, 0, 0};
    gui::Box({40, 40, 80, 80}, "", green);
    gui::Label({40, 150, 200, 40}, "<color=yellow>Привет</color>, мир");
    gui::Button({200, 150, 100, 40}, "Use");
  }
};

TEST(GuiWindow, PaintsImmediateAndRetainedControlsOverTheWorld) {
  Runtime runtime;
  Runtime::Scope scope(runtime);
  runtime.CreateScene("window");
  RenderOptions options;
  options.width = 320;
  options.height = 240;
  options.vsync = false;
  auto& render = runtime.AddSystem<RenderSystem>(runtime, options);
  if (!render.hasWindow()) GTEST_SKIP() << "no X server or GL here: interface painting is not checked";
  auto& gui = GuiSystem::Install(runtime);
  runtime.CreateObject("painter").AddComponent<Painter>();
  GameObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  GameObject& panel = runtime.CreateObject("Panel", &canvas.transform());
  auto& rect = panel.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0, 1);
  rect.sizeDelta = {60, 60};
  rect.SetAnchoredPosition({200, -40});
  panel.AddComponent<InterfaceImage>().color = {0, 0, 1, 1};

  runtime.Step(1 / 60.f);
  EXPECT_TRUE(gui.painting());
  std::string path = (std::filesystem::temp_directory_path() / ("borvek_gui_window_" + std::to_string(getpid()) + ".png")).string();
  bool written = false;
  render.CaptureScreenshot(path, [&](bool ok) { written = ok; });
  runtime.Step(1 / 60.f);
  ASSERT_TRUE(written);
  Image image;
  ASSERT_TRUE(ReadPng(path, image, 3));
  std::filesystem::remove(path);
  auto at = [&](int x, int y) {
    const unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(80, 80), (std::array<int, 3>{0, 255, 0}));    // the box
  EXPECT_EQ(at(230, 70), (std::array<int, 3>{0, 0, 255}));   // the retained image
  EXPECT_NE(at(10, 230), (std::array<int, 3>{0, 255, 0}));   // the world shows around them
  runtime.Shutdown();
}

}  // namespace
}  // namespace engine
