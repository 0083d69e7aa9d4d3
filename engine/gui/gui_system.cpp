/*
 * Runs the interface through a frame: OnInput feeds the retained controls, OnGuiBegin opens the
 * immediate frame, and OnGuiEnd closes it and joins both results with the touch controls into one
 * draw list. Paint, called back by the window, draws the last list that was finished, so painting
 * doesn't depend on a frame being half built. Without a window the same lists are still made and
 * there is no painter. The end of the file ties component types and their fields to the names used
 * in data files.
 */
#include "engine/gui/gui_system.h"

#include "engine/data/fields.h"
#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/gui/imgui_painter.h"
#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/render/native_window.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace engine {

// Input is installed here because input_ is a reference and must be bound at construction.
GuiSystem::GuiSystem(Runtime& runtime)
    : runtime_(runtime), input_(InputSystem::Install(runtime)), events_(runtime) {}

// Defined here, where ImGuiPainter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GuiSystem::~GuiSystem() = default;

// Calling it again returns the system already there, so a runtime gets one interface however many
// callers install it.
GuiSystem& GuiSystem::Install(Runtime& runtime) {
  if (GuiSystem* existing = runtime.GetSystem<GuiSystem>()) return *existing;
  return runtime.AddSystem<GuiSystem>(runtime);
}

// The size of the runtime's Screen, which can differ from the window's size; layout and hit tests
// use this one.
Vector2 GuiSystem::screenSize() const {
  Screen& screen = Screen::Of(runtime_);
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void GuiSystem::ConnectWindow() {
  // Set before the search, so a run without a window looks once and not every frame. The window
  // must therefore exist by the first OnInput.
  triedWindow_ = true;
  NativeWindow* window = FindNativeWindow(runtime_);
  if (!window) return;
  window_ = window;
  input_.ConnectWindow(*window);
  painter_ = std::make_unique<ImGuiPainter>();
  // The callback keeps a pointer to this system, so the system has to live as long as the window
  // may call it.
  window->AddOverlayDrawer([this] { Paint(); });
}

void GuiSystem::OnInput() {
  if (!triedWindow_) ConnectWindow();
  if (window_) {
    int w = 0, h = 0;
    window_->windowSize(w, h);
    Vector2 screen = screenSize();
    // Maps window coordinates to screen pixels: a 1600 wide window over an 800 wide screen gives
    // 0.5, so x 400 becomes 200. It is set every frame to follow resizing, and skipped for a zero
    // size, which would divide by zero.
    if (w > 0 && h > 0) input_.SetPointerScale({screen.x / static_cast<float>(w), screen.y / static_cast<float>(h)});
  }
  events_.Process(input_.events(), input_.mousePosition());
}

void GuiSystem::OnGuiBegin() { immediate_.BeginFrame(input_.events(), input_.mousePosition(), screenSize()); }

void GuiSystem::OnGuiEnd() {
  immediate_.EndFrame();
  // The retained canvases lie under the immediate interface; the touch controls over both.
  DrawList frame;
  // List order matters: the painter keeps it among items of equal depth, so what is appended later
  // covers what came before.
  events_.Draw(frame);
  const DrawList& drawn = immediate_.drawn();
  frame.insert(frame.end(), drawn.begin(), drawn.end());
  AddTouchControls(frame);
  // Replaced in one step at the end, so lastFrame() and Paint keep the previous list until this
  // one is complete.
  lastFrame_ = std::move(frame);
}

void GuiSystem::AddTouchControls(DrawList& out) const {
  Rect screen{0, 0, screenSize().x, screenSize().y};
  for (const auto& [id, button] : input_.touch().buttons()) {
    DrawItem item;
    item.kind = DrawKind::TouchControl;
    item.rect = button.layout.area;
    item.clip = Intersect(item.rect, screen);
    // A button without a label shows its name.
    item.text = button.layout.label.empty() ? button.layout.name : button.layout.label;
    item.name = button.layout.name;
    item.pressed = button.pressed;
    // The painter goes from high depth to low, so -1000 puts these over anything drawn at ordinary
    // depths.
    item.depth = -1000;
    out.push_back(std::move(item));
  }
  for (const auto& [id, stick] : input_.touch().sticks()) {
    if (stick.layout.kind == TouchStickKind::Pad) continue;  // look pads are invisible
    bool held = stick.pointerId >= 0;
    // A held stick is drawn around its origin, a free one in the middle of its area.
    Vector2 centre = held ? stick.origin : stick.layout.area.center();
    float r = stick.layout.radius;
    DrawItem item;
    item.kind = DrawKind::TouchControl;
    // The painter compares this name to choose circles instead of a button's box; change both
    // together.
    item.name = "stick";
    item.rect = {centre.x - r, centre.y - r, 2 * r, 2 * r};
    item.clip = Intersect(item.rect, screen);
    // The stick's y points up and the screen's y points down, hence the minus. With centre (100,
    // 400), r 60 and value (0, 1), the knob is at (100, 340).
    item.point = centre + Vector2(stick.value.x, -stick.value.y) * r;
    item.pressed = held;
    item.depth = -1000;
    out.push_back(std::move(item));
  }
}

void GuiSystem::Paint() {
  // Covers calls that arrive after OnQuit has dropped the painter and the window.
  if (!painter_ || !window_) return;
  int w = 0, h = 0;
  window_->drawableSize(w, h);
  painter_->Paint(lastFrame_, screenSize(), Vector2(static_cast<float>(w), static_cast<float>(h)),
                  runtime_.time().unscaledDeltaTime());
}

void GuiSystem::OnQuit() {
  // The painter's GL objects go while the window's context still exists.
  painter_.reset();
  window_ = nullptr;
}

void InterfaceImage::Awake() {
  // A sprite set from code wins over the file name; with neither, the image stays a plain
  // rectangle.
  if (sprite || spriteFile.empty()) return;
  sprite = Texture::LoadPng(runtime().application().contentFolder() + "/" + spriteFile);
}

// The strings are the names data files use, so renaming one breaks files that contain it, while
// renaming the C++ member doesn't.
void RegisterGuiComponents() {
  const std::initializer_list<std::pair<const char*, TextAnchor>> anchors = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  data::Register<Canvas>("Canvas", [](data::Fields<Canvas>& f) { f.Add("sortingOrder", &Canvas::sortingOrder); });
  data::Register<RectTransform>("RectTransform", [](data::Fields<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin);
    f.Add("anchorMax", &RectTransform::anchorMax);
    f.Add("pivot", &RectTransform::pivot);
    f.Add("sizeDelta", &RectTransform::sizeDelta);
  });
  // Fields shared by Image and Text, which pull them in with Inherit; Graphic gets fields here but
  // no component name of its own.
  data::RegisterFields<Graphic>("Graphic", [](data::Fields<Graphic>& f) {
    f.Add("color", &Graphic::color);
    f.Add("raycastTarget", &Graphic::raycastTarget);
  });
  data::Register<InterfaceImage>("Image", [](data::Fields<InterfaceImage>& f) {
    f.Inherit<Graphic>();
    // The data key "sprite" fills spriteFile, the path; Awake turns that into the texture in the
    // sprite member.
    f.Add("sprite", &InterfaceImage::spriteFile);
  });
  data::Register<Text>("Text", [&](data::Fields<Text>& f) {
    f.Inherit<Graphic>();
    f.Add("text", &Text::text);
    f.Add("fontSize", &Text::fontSize);
    f.Enum("alignment", &Text::alignment, anchors);
    f.Add("supportRichText", &Text::supportRichText);
  });
  data::Register<RectMask>("RectMask");
  data::RegisterFields<Selectable>("Selectable", [](data::Fields<Selectable>& f) {
    f.Add("interactable", &Selectable::interactable);
  });
  data::Register<Button>("Button", [](data::Fields<Button>& f) { f.Inherit<Selectable>(); });
  data::Register<Toggle>("Toggle", [](data::Fields<Toggle>& f) {
    f.Inherit<Selectable>();
    f.Add("isOn", &Toggle::isOn);
    f.Add("graphic", &Toggle::graphic);
  });
  data::Register<Slider>("Slider", [](data::Fields<Slider>& f) {
    f.Inherit<Selectable>();
    f.Add("minValue", &Slider::minValue);
    f.Add("maxValue", &Slider::maxValue);
    f.Add("wholeNumbers", &Slider::wholeNumbers);
    f.Add("fillRect", &Slider::fillRect);
  });
  data::Register<InputField>("InputField", [](data::Fields<InputField>& f) {
    f.Inherit<Selectable>();
    f.Add("text", &InputField::text);
    f.Add("characterLimit", &InputField::characterLimit);
    f.Enum("contentType", &InputField::contentType,
           {{"Standard", InputContentType::Standard}, {"Password", InputContentType::Password}});
    f.Add("textComponent", &InputField::textComponent);
  });
  data::Register<ScrollRect>("ScrollRect", [](data::Fields<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
    f.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
  });
}

}  // namespace engine
