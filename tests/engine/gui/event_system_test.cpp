// Retained controls: pointer event order, drag and drop with bubbling and the raycast-ignore
// flag, sibling order, and the controls built on the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/rect_transform.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Writes each pointer event as the object's name, a colon and the event. Several recorders share
// one log, so the order of events between different objects can be checked as well.
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
 public:
  // Has to be set before the first event arrives, because Note uses it without a check. Record in
  // the fixture does this.
  std::vector<std::string>* log = nullptr;
  RectTransform* icon = nullptr;  // follows the pointer while this is dragged
  void Note(const std::string& what) { log->push_back(gameObject().name() + ":" + what); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& data) override {
    Note("drag");
    // Pointer positions grow downward and anchored positions upward, so y changes sign. For an
    // icon placed on the canvas by Place, a pointer at (200, 50) gives (200, -50), which puts the
    // icon's top left corner right at the pointer.
    if (icon) icon->SetAnchoredPosition({data.position.x, -data.position.y});
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData& data) override {
    Note("drop " + (data.pointerDrag ? data.pointerDrag->name() : std::string("none")));
  }
};

// Sets up a runtime with gui, input and an empty canvas. The runtime member must stay declared
// before gui and input, since members are initialised in that order and both references come from
// installing into it.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() : gui(GuiSystem::Install(runtime)), input(InputSystem::Install(runtime)) {
    canvas = &runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  // A control at a screen rectangle (top left origin) under `parent`.
  GameObject& Place(const std::string& name, GameObject& parent, Rect r, bool image = true) {
    GameObject& object = runtime.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot in the top left corner, the anchored position is simply the
    // distance between the parent's corner and the control's corner.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0, 1);
    rect.sizeDelta = {r.width, r.height};
    // The canvas counts as the screen origin; any other parent needs a RectTransform. A row at
    // (110, 60) in a panel at (100, 50) gets the anchored position (10, -10).
    Rect parentRect = parent.GetComponent<Canvas>() ? Rect{0, 0, 0, 0} : parent.GetComponent<RectTransform>()->ScreenRect();
    rect.SetAnchoredPosition({r.x - parentRect.x, -(r.y - parentRect.y)});
    if (image) object.AddComponent<InterfaceImage>();
    return object;
  }
  Recorder& Record(GameObject& object) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.log = &log;
    return recorder;
  }
  // Input queued before this call is handled within the step, which is why the tests set the
  // pointer first and then call Frame.
  void Frame() { runtime.Step(0.02f); }

  Runtime runtime;
  GuiSystem& gui;
  InputSystem& input;
  GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, LayoutPlacesAControlAtItsScreenRectangle) {
  GameObject& panel = Place("Panel", *canvas, {100, 50, 300, 200});
  GameObject& row = Place("Row", panel, {110, 60, 280, 30});
  EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{100, 50, 300, 200}));
  EXPECT_EQ(row.GetComponent<RectTransform>()->ScreenRect(), (Rect{110, 60, 280, 30}));
  // Rows laid downward take negative y in canvas space.
  EXPECT_LT(row.GetComponent<RectTransform>()->anchoredPosition().y, 0);
  Vector2 local;
  // The panel starts at (100, 50), so the point (250, 150) lies 150 to the right and 100 down, and
  // down is negative in local space.
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*panel.GetComponent<RectTransform>(), {250, 150}, local));
  EXPECT_EQ(local, Vector2(150, -100));  // the pivot is the top left corner
  Frame();
  ASSERT_EQ(gui.lastFrame().size(), 2u);
  EXPECT_EQ(gui.lastFrame()[1].rect, (Rect{110, 60, 280, 30}));
}

TEST_F(EventSystemTest, PointerEventsComeInOrder) {
  Record(Place("A", *canvas, {0, 0, 100, 100}));
  input.SetPointer({50, 50});
  Frame();
  // Click queues the press and the release together, so a single frame yields down, up and click.
  input.Click({50, 50});
  Frame();
  input.SetPointer({500, 500});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndChildrenDoNotReEnter) {
  GameObject& slot = Place("Slot", *canvas, {0, 0, 100, 100});
  Record(slot);
  // The icon has an image that the pointer can hit but no recorder, so its events have to travel
  // up to Slot.
  Place("Icon", slot, {10, 10, 50, 50});
  input.SetPointer({80, 80});
  Frame();
  input.SetPointer({20, 20});  // onto the child: still the slot's area
  Frame();
  input.Click({20, 20});
  Frame();
  // Slot:enter appears once and Slot:exit not at all, although the pointer went from the slot onto
  // its child.
  EXPECT_EQ(log, (std::vector<std::string>{"Slot:enter", "Slot:down", "Slot:up", "Slot:click"}));
}

TEST_F(EventSystemTest, LastSiblingIsOnTop) {
  GameObject& back = Place("Back", *canvas, {0, 0, 100, 100});
  GameObject& front = Place("Front", *canvas, {0, 0, 100, 100});
  Record(back);
  Record(front);
  input.Click({10, 10});
  Frame();
  EXPECT_EQ(log.back(), "Front:click");
  // Both controls cover the same area, so sibling order alone decides which of them gets the
  // click.
  back.transform().SetAsLastSibling();
  input.Click({10, 10});
  Frame();
  EXPECT_EQ(log.back(), "Back:click");
  Frame();
  EXPECT_EQ(gui.lastFrame().back().name, "Back");  // drawn last
}

// One release position and icon setting for DragDropTest. An empty expectedDrop means that the
// target must receive no drop.
struct DropCase {
  const char* name;
  bool dropOnChild;     // release over the target's icon instead of the target itself
  bool iconIgnored;     // the drag icon does not catch the pointer
  bool overTarget;      // release over the target at all
  const char* expectedDrop;
};

class DragDropTest : public EventSystemTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DragDropTest, DropReachesTheObjectUnderThePointer) {
  const DropCase& c = GetParam();
  GameObject& source = Place("Source", *canvas, {0, 0, 100, 100});
  GameObject& target = Place("Target", *canvas, {300, 0, 100, 100});
  Place("TargetIcon", target, {320, 20, 60, 60});
  GameObject& icon = Place("DragIcon", *canvas, {0, 0, 40, 40});
  icon.GetComponent<InterfaceImage>()->raycastTarget = !c.iconIgnored;
  Record(source).icon = icon.GetComponent<RectTransform>();
  Record(target);

  // TargetIcon covers 320..380 by 20..80, so (330, 30) is on the icon, while (305, 95) is on the
  // target but beside its icon. The point (700, 50) is outside every placed control.
  Vector2 end = !c.overTarget ? Vector2(700, 50) : c.dropOnChild ? Vector2(330, 30) : Vector2(305, 95);
  input.PressMouse(0, {50, 50});
  Frame();
  input.SetPointer({55, 50});  // under the threshold: no drag yet
  Frame();
  EXPECT_FALSE(gui.eventSystem().dragging());
  input.SetPointer({200, 50});
  Frame();
  EXPECT_TRUE(gui.eventSystem().dragging());
  input.SetPointer(end);
  Frame();
  // Forgets the press and the drag so far, leaving only what the release causes.
  log.clear();
  input.ReleaseMouse(0, end);
  Frame();

  std::vector<std::string> expected{"Source:up"};
  // Looks at the first character: an empty string starts with the terminator and adds no drop
  // line.
  if (*c.expectedDrop) expected.push_back(std::string("Target:drop ") + c.expectedDrop);
  expected.push_back("Source:end");
  // The pointer may leave or enter on the way; only the release's order matters here.
  std::vector<std::string> release;
  // Lines are dropped by searching their whole text, object name included. A control whose name
  // contained enter or exit would lose all its lines here.
  for (const auto& line : log)
    if (line.find("enter") == std::string::npos && line.find("exit") == std::string::npos) release.push_back(line);
  EXPECT_EQ(release, expected);
}

// In the third case the drag icon lies under the pointer and, as a later sibling, above Target. It
// has no handler, and its parent is the canvas, so the drop does not bubble to Target and the
// expected name is empty.
INSTANTIATE_TEST_SUITE_P(
    Matrix, DragDropTest,
    ::testing::Values(DropCase{"OnTarget", false, true, true, "Source"},
                      DropCase{"OnTargetsIconBubbles", true, true, true, "Source"},
                      DropCase{"IconCatchesItsOwnDrop", false, false, true, ""},
                      DropCase{"OnNothing", false, true, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, DragNeverEndsInAClickAndMayDropOnItself) {
  Record(Place("A", *canvas, {0, 0, 300, 300}));
  input.PressMouse(0, {10, 10});
  Frame();
  input.SetPointer({100, 100});
  Frame();
  input.ReleaseMouse(0, {100, 100});
  Frame();
  // Press and release are both on A, yet there is no click, because the drag took its place. A is
  // also the object under the pointer at the release, so it receives its own drop between up and
  // end.
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:begin", "A:drag", "A:up", "A:drop A", "A:end"}));
}

TEST_F(EventSystemTest, ButtonToggleSliderAndInputFieldAnswerThePointer) {
  int clicks = 0;
  auto& button = Place("Button", *canvas, {0, 0, 100, 40}).AddComponent<Button>();
  button.onClick.AddListener([&] { ++clicks; });
  auto& toggle = Place("Toggle", *canvas, {0, 50, 100, 40}).AddComponent<Toggle>();
  std::vector<bool> toggled;
  toggle.onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
  auto& slider = Place("Slider", *canvas, {0, 100, 200, 20}).AddComponent<Slider>();
  slider.maxValue = 10;
  GameObject& fieldObject = Place("Field", *canvas, {0, 150, 200, 30});
  auto& field = fieldObject.AddComponent<InputField>();
  // The text is itself the graphic of this object, so no image is added.
  auto& shown = Place("FieldText", fieldObject, {0, 150, 200, 30}, false).AddComponent<Text>();
  field.textComponent = &shown;
  // Password affects only what is shown: text keeps the typed letters, while the text component
  // gets one star for each.
  field.contentType = InputContentType::Password;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });

  input.Click({10, 10});
  Frame();
  input.Click({10, 60});
  Frame();
  // x = 150 on a slider 200 wide is three quarters of the way, which gives 7.5 with a maximum of
  // 10.
  input.Click({150, 110});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(toggled, std::vector<bool>{true});
  EXPECT_NEAR(slider.value(), 7.5f, 1e-4);

  // The same click as before must now leave the counter at 1.
  button.interactable = false;
  input.Click({10, 10});
  Frame();
  EXPECT_EQ(clicks, 1);

  input.Click({10, 160});
  Frame();
  EXPECT_TRUE(field.isFocused());
  // The letters and the key are queued for one frame and handled in order, so abc loses its c.
  input.TypeText("abc");
  input.TapKey(Key::Backspace);
  Frame();
  EXPECT_EQ(field.text, "ab");
  EXPECT_EQ(shown.text, "**");
  input.Click({600, 600});  // elsewhere: the edit ends
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "ab");
}

TEST_F(EventSystemTest, HiddenControlsNeitherDrawNorCatchThePointer) {
  GameObject& a = Place("A", *canvas, {0, 0, 100, 100});
  Record(a);
  // Switched off before the first frame, so the control must be absent from the draw list as well
  // as from the events.
  a.SetActive(false);
  input.Click({10, 10});
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(gui.lastFrame().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(InterfaceComponents, RegisterUnderTheirNames) {
  // Makes the controls available by name. The expectations in the loop do not stop the test, so
  // one run reports every name that is not found.
  RegisterGuiComponents();
  for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "RectMask", "Button", "Toggle", "Slider",
                           "InputField", "ScrollRect"})
    EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace engine
