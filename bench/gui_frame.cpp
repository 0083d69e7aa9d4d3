// One immediate-mode frame of 300 widgets (labels, rich-text labels, buttons, boxes, text
// fields, toggles on a 10 × 30 grid): a runtime frame whose OnGUI hook records them, then the
// painter building Dear ImGui's draw data from the record (its new frame, draw lists and render;
// no GL upload, which needs a window), against the same widgets drawn by calling Dear ImGui
// directly (NewFrame / widgets / Render, no renderer backend either; frames rounded and bordered
// as the painter draws them), timed in alternation in one run.
//   us_per_frame  wall µs of one runtime frame plus its draw data
//   imgui_ratio   that time / the wall µs of the direct Dear ImGui frame
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/imgui_painter.h"
#include "engine/runtime/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 10;
constexpr int kRows = 30;
constexpr int kWidgets = kColumns * kRows;
constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 720;

enum class Kind { Label, RichLabel, Button, Box, TextField, Toggle };
constexpr std::array kKinds = {Kind::Label, Kind::RichLabel, Kind::Button, Kind::Box, Kind::TextField, Kind::Toggle};

struct Widget {
  Kind kind = Kind::Label;
  engine::Rect rect;
  std::string text;      // as the game passes it (rich-text tags included)
  std::string plain;     // rich labels: the run before the coloured one
  std::string coloured;  // rich labels: the coloured run
  std::array<char, 64> buffer{};  // text fields, for Dear ImGui
  bool on = false;
};

std::vector<Widget> MakeWidgets() {
  std::vector<Widget> widgets(kWidgets);
  for (int i = 0; i < kWidgets; ++i) {
    Widget& w = widgets[i];
    w.kind = kKinds[i % kKinds.size()];
    w.rect = {static_cast<float>(i % kColumns) * 128 + 4, static_cast<float>(i / kColumns) * 24 + 1, 120, 22};
    const std::string n = std::to_string(i);
    switch (w.kind) {
      case Kind::Label: w.text = "Wood " + n; break;
      case Kind::RichLabel:
        w.plain = "Ann : ";
        w.coloured = "hello " + n;
        w.text = "<color=yellow>" + w.plain + "</color>" + w.coloured;
        break;
      case Kind::Button: w.text = "Use " + n; break;
      case Kind::Box: w.text = "Slot " + n; break;
      case Kind::TextField: w.text = "name " + n; break;
      case Kind::Toggle: w.text = "Sound " + n; w.on = i % 2 == 0; break;
    }
    if (w.kind == Kind::TextField) w.text.copy(w.buffer.data(), w.buffer.size() - 1);
  }
  return widgets;
}

// The game's side: one component whose OnGUI draws every widget.
class WidgetPanel : public engine::Component {
 public:
  std::vector<Widget>* widgets = nullptr;
  int clicks = 0;
  void OnGUI() override {
    namespace gui = engine::gui;
    for (Widget& w : *widgets) {
      switch (w.kind) {
        case Kind::Label:
        case Kind::RichLabel: gui::Label(w.rect, w.text); break;
        case Kind::Button: clicks += gui::Button(w.rect, w.text) ? 1 : 0; break;
        case Kind::Box: gui::Box(w.rect, w.text); break;
        case Kind::TextField: w.text = gui::TextField(w.rect, w.text, 60); break;
        case Kind::Toggle: w.on = gui::Toggle(w.rect, w.on, w.text); break;
      }
    }
  }
};

// The floor: the same widgets through Dear ImGui in one undecorated full-screen window.
void DirectImGuiFrame(std::vector<Widget>& widgets, int& clicks) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(kScreenWidth, kScreenHeight);
  io.DeltaTime = 1.0f / 60;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("panel", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  for (int i = 0; i < kWidgets; ++i) {
    Widget& w = widgets[i];
    ImGui::PushID(i);
    ImGui::SetCursorPos(ImVec2(w.rect.x, w.rect.y));
    const ImVec2 size(w.rect.width, w.rect.height);
    switch (w.kind) {
      case Kind::Label: ImGui::TextUnformatted(w.text.c_str(), w.text.c_str() + w.text.size()); break;
      case Kind::RichLabel:
        ImGui::TextColored(ImVec4(1, 1, 0, 1), "%s", w.plain.c_str());
        ImGui::SameLine(0, 0);
        ImGui::TextUnformatted(w.coloured.c_str(), w.coloured.c_str() + w.coloured.size());
        break;
      case Kind::Button: clicks += ImGui::Button(w.text.c_str(), size) ? 1 : 0; break;
      case Kind::Box: {
        const ImVec2 min(w.rect.x, w.rect.y);
        const ImVec2 max(w.rect.xMax(), w.rect.yMax());
        draw->AddRectFilled(min, max, IM_COL32(40, 40, 40, 200), 3.f);
        draw->AddRect(min, max, IM_COL32(90, 90, 90, 255), 3.f);
        const ImVec2 text = ImGui::CalcTextSize(w.text.c_str());
        draw->AddText(ImVec2(min.x + (size.x - text.x) / 2, min.y + 2), IM_COL32_WHITE, w.text.c_str());
        ImGui::Dummy(size);
        break;
      }
      case Kind::TextField:
        ImGui::SetNextItemWidth(size.x);
        ImGui::InputText("##field", w.buffer.data(), w.buffer.size());
        break;
      case Kind::Toggle: ImGui::Checkbox(w.text.c_str(), &w.on); break;
    }
    ImGui::PopID();
  }
  ImGui::End();
  ImGui::Render();
}

void GuiFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Runtime::Scope scope(runtime);
  runtime.log().SetEcho(false);
  engine::GuiSystem& gui = engine::GuiSystem::Install(runtime);
  std::vector<Widget> ours = MakeWidgets();
  std::vector<Widget> theirs = MakeWidgets();
  auto& panel = runtime.CreateObject("panel").AddComponent<WidgetPanel>();
  panel.widgets = &ours;
  runtime.Step(1.0f / 60);  // starts
  if (gui.lastFrame().size() != static_cast<std::size_t>(kWidgets)) {
    state.SkipWithError("the recorded frame does not hold every widget");
    return;
  }

  // The painter a window would use, with its fonts; it builds draw data without one.
  engine::ImGuiPainter painter;
  const engine::Vector2 screen(kScreenWidth, kScreenHeight);
  if (!painter.BuildDrawData(gui.lastFrame(), screen, screen, 1.0f / 60)) {
    state.SkipWithError("the painter built no draw data");
    return;
  }

  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // Framed as the painter frames its controls: corners rounded by 3 pixels, borders drawn.
  ImGui::GetStyle().FrameRounding = 3.f;
  ImGui::GetStyle().FrameBorderSize = 1.f;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // the atlas, once
  int imguiClicks = 0;
  DirectImGuiFrame(theirs, imguiClicks);  // first frame creates the window

  double oursSeconds = 0, imguiSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    runtime.Step(1.0f / 60);
    const ImDrawData* drawn = painter.BuildDrawData(gui.lastFrame(), screen, screen, 1.0f / 60);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(drawn);
    DirectImGuiFrame(theirs, imguiClicks);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(ImGui::GetDrawData());
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    imguiSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  ImGui::DestroyContext(context);

  const double frames = static_cast<double>(state.iterations());
  const double us = oursSeconds / frames * 1e6;
  const double imguiUs = imguiSeconds / frames * 1e6;
  state.counters["us_per_frame"] = us;
  state.counters["imgui_ratio"] = imguiUs > 0 ? us / imguiUs : 0;
}

}  // namespace

BENCHMARK(GuiFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
