/*
 * Turns OnGUI calls into draw items and answers them at once from the frame's input. BeginFrame
 * sorts the events into presses, clicks, keys and wheel movement; each control then takes what
 * falls on it, so with overlapping controls the one called first gets the input. Groups and scroll
 * views push an offset and a clip onto a stack that must be closed in reverse order before
 * EndFrame. The held button, the dragged slider and the keyboard focus last across frames, while
 * most other state starts afresh.
 */
#include "engine/gui/immediate_gui.h"

#include <algorithm>
#include <utility>

#include "engine/gui/text_editing.h"
#include "engine/runtime/log.h"
#include "engine/runtime/utf8.h"

namespace engine {
namespace {

// This width and kSliderThumb are repeated as plain numbers in the painter; change them together,
// or what is drawn no longer matches what is hit.
constexpr float kScrollbarWidth = 16;
constexpr float kWheelStep = 20;
constexpr float kSliderThumb = 12;

}  // namespace

const char* DrawKindName(DrawKind kind) {
  switch (kind) {
    case DrawKind::Label: return "Label";
    case DrawKind::Button: return "Button";
    case DrawKind::Box: return "Box";
    case DrawKind::Toggle: return "Toggle";
    case DrawKind::TextField: return "TextField";
    case DrawKind::PasswordField: return "PasswordField";
    case DrawKind::Slider: return "Slider";
    case DrawKind::Texture: return "Texture";
    case DrawKind::ScrollView: return "ScrollView";
    case DrawKind::Rectangle: return "Rectangle";
    case DrawKind::Text: return "Text";
    case DrawKind::TouchControl: return "TouchControl";
  }
  // Reached by a value outside the enumeration; the switch has no default, which lets compilers
  // warn about a kind that was not added.
  return "?";
}

ImmediateGui::ImmediateGui() : defaultSkin_(GuiSkin::Default()) {}

void ImmediateGui::BeginFrame(const std::vector<InputEvent>& events, Vector2 pointer, Vector2 screenSize) {
  drawn_.clear();
  screen_ = screenSize;
  pointer_ = pointer;
  // The bottom entry is the whole screen with no offset. It must stay on the stack, since each
  // control reads the last entry.
  frames_.assign(1, Frame{Vector2(0), Rect{0, 0, screen_.x, screen_.y}, false});
  clicks_.clear();
  presses_.clear();
  keys_.clear();
  wheel_ = 0;
  controlCounter_ = 0;
  nextName_.clear();
  focusTaken_ = false;
  ResetSkin();
  color = Color{1, 1, 1, 1};
  depth = 0;
  enabled = true;
  event_ = GuiEvent{};
  event_.mousePosition = pointer;

  const InputEvent* first = nullptr;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::MouseDown:
        if (e.button == 0) {
          presses_.push_back({e.position});
          // Kept until the button comes up, even across frames, so a click can begin in one frame
          // and end in another.
          held_ = e.position;
        }
        break;
      case InputEventType::MouseUp:
        if (e.button == 0 && held_) {
          // Keeps both ends of the click, so a control can demand that it began and ended on it.
          clicks_.push_back({*held_, e.position});
          held_.reset();
        }
        break;
      case InputEventType::KeyDown:
      case InputEventType::Text:
        keys_.push_back(e);
        break;
      case InputEventType::Scroll:
        wheel_ += e.delta.y;
        break;
      default:
        break;
    }
    // Only one event is exposed as the current one: the first key press, or failing that the first
    // mouse press, release or scroll.
    if (!first && e.type == InputEventType::KeyDown) first = &e;
  }
  if (!first)
    for (const InputEvent& e : events)
      if (e.type == InputEventType::MouseDown || e.type == InputEventType::MouseUp || e.type == InputEventType::Scroll) {
        first = &e;
        break;
      }
  if (first) {
    switch (first->type) {
      case InputEventType::KeyDown: event_.type = GuiEventType::KeyDown; break;
      case InputEventType::MouseDown: event_.type = GuiEventType::MouseDown; break;
      case InputEventType::MouseUp: event_.type = GuiEventType::MouseUp; break;
      default: event_.type = GuiEventType::ScrollWheel; break;
    }
    event_.keyCode = first->key;
    event_.button = first->button;
    event_.mousePosition = first->position;
  }
  // With the button up no slider is being dragged; ids are reused next frame, so an old one must
  // not linger.
  if (!held_) activeSlider_ = -1;
}

void ImmediateGui::EndFrame() {
  // Reports what was left open and cuts the stack back to the screen entry.
  if (frames_.size() > 1) LogError("Interface: a group or scroll view was not closed");
  frames_.resize(1);
  // A press anywhere but on a text field takes the keyboard away from it.
  if (!presses_.empty() && !focusTaken_) focused_.clear();
}

// ---- helpers ----

Rect ImmediateGui::Absolute(const Rect& rect) const {
  // Offsets are already summed when a group is pushed, so the last one is enough: in a group at
  // (100, 50), (10, 10) becomes (110, 60).
  const Frame& frame = frames_.back();
  return {rect.x + frame.offset.x, rect.y + frame.offset.y, rect.width, rect.height};
}

// Testing the clip too keeps the hidden part of a scrolled control from catching the pointer.
bool ImmediateGui::Hits(const Rect& absolute, Vector2 point) const {
  return absolute.Contains(point) && frames_.back().clip.Contains(point);
}

// Needs the press and the release on the same control, so sliding off before letting go cancels.
// Marking the click used keeps it from a second control.
std::optional<ImmediateGui::Click*> ImmediateGui::TakeClick(const Rect& absolute) {
  for (Click& click : clicks_)
    if (!click.used && Hits(absolute, click.down) && Hits(absolute, click.up)) {
      click.used = true;
      return &click;
    }
  return std::nullopt;
}

bool ImmediateGui::TakePress(const Rect& absolute) {
  for (Press& press : presses_)
    if (!press.used && Hits(absolute, press.at)) {
      press.used = true;
      return true;
    }
  return false;
}

// Ids are call positions within the frame, so a control keeps its id only while the same controls
// are called before it.
int ImmediateGui::NextControlId() { return ++controlCounter_; }

// Empties the stored name, so it names one control only.
std::string ImmediateGui::TakeNextName() { return std::exchange(nextName_, {}); }

// Unnamed controls get a key such as "#3"; a name keeps focus on the right field when the controls
// before it change.
std::string ImmediateGui::ControlKey(int id, const std::string& name) const {
  return name.empty() ? "#" + std::to_string(id) : name;
}

// The reference points into drawn_, so it is good only until the next Add, which may move the
// items.
DrawItem& ImmediateGui::Add(DrawKind kind, const Rect& rect, std::string_view text, const GuiStyle& style) {
  DrawItem item;
  item.kind = kind;
  item.rect = Absolute(rect);
  item.clip = Intersect(item.rect, frames_.back().clip);
  item.text = std::string(text);
  item.style = style;
  item.fontSize = skin_->SizeOf(style);
  item.tint = color;
  item.depth = depth;
  item.enabled = enabled;
  item.hovered = Hits(item.rect, pointer_);
  drawn_.push_back(std::move(item));
  return drawn_.back();
}

std::string ImmediateGui::Edit(std::string text, int maxLength) {
  std::string before = text;
  // Replays keys in the order they arrived, so typing "ab" and then Backspace within one frame
  // leaves "a".
  for (const InputEvent& e : keys_) {
    if (e.type == InputEventType::KeyDown && e.key == Key::Backspace) EditLine(text, 1, {}, maxLength);
    if (e.type == InputEventType::Text) EditLine(text, 0, e.text, maxLength);
  }
  if (text != before) changed = true;
  return text;
}

// ---- controls ----

void ImmediateGui::Label(const Rect& rect, std::string_view text) { Label(rect, text, skin_->label); }
void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  Add(DrawKind::Label, rect, text, style);
}

void ImmediateGui::Box(const Rect& rect, std::string_view text) { Box(rect, text, skin_->box); }
void ImmediateGui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
  Add(DrawKind::Box, rect, text, style);
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text) { return Button(rect, text, skin_->button); }
bool ImmediateGui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  NextControlId();
  std::string name = TakeNextName();
  DrawItem& item = Add(DrawKind::Button, rect, text, style);
  item.name = name;
  // Looks pressed while the button is held, began on this control and the pointer is still over
  // it.
  item.pressed = held_ && item.hovered && Hits(item.rect, *held_);
  if (!enabled) return false;
  // Takes the press so that a text field called later in the same place doesn't gain focus from
  // it.
  TakePress(item.rect);
  // True for one call, on release, for each click.
  return TakeClick(item.rect).has_value();
}

bool ImmediateGui::Toggle(const Rect& rect, bool value, std::string_view text) {
  NextControlId();
  std::string name = TakeNextName();
  DrawItem& item = Add(DrawKind::Toggle, rect, text, skin_->toggle);
  item.name = name;
  if (enabled) {
    TakePress(item.rect);
    if (TakeClick(item.rect)) {
      value = !value;
      changed = true;
    }
  }
  // The painter reads pressed as the tick, so it must hold the new value.
  drawn_.back().pressed = value;
  return value;
}

std::string ImmediateGui::TextField(const Rect& rect, std::string_view text, int maxLength) {
  return TextField(rect, text, maxLength, skin_->textField);
}

std::string ImmediateGui::TextField(const Rect& rect, std::string_view text, int maxLength, const GuiStyle& style) {
  int id = NextControlId();
  std::string name = TakeNextName();
  std::string key = ControlKey(id, name);
  Rect absolute = Absolute(rect);
  // Focus is set before keys are read, so characters typed in the same frame as the press already
  // arrive.
  if (enabled && TakePress(absolute)) {
    focused_ = key;
    focusTaken_ = true;
  }
  std::string result(text);
  bool focused = enabled && focused_ == key;
  // Edited before the item is added, so the text drawn is the text returned.
  if (focused) result = Edit(std::move(result), maxLength);
  DrawItem& item = Add(DrawKind::TextField, rect, result, style);
  item.name = name;
  item.focused = focused;
  return result;
}

std::string ImmediateGui::PasswordField(const Rect& rect, std::string_view password, char mask, int maxLength) {
  std::string result = TextField(rect, password, maxLength, skin_->textField);
  // TextField has just added the last item, which is turned into a password here. The mask counts
  // characters and not bytes, so a two-byte letter shows one mark; the result keeps the real text.
  DrawItem& item = drawn_.back();
  item.kind = DrawKind::PasswordField;
  item.text.assign(utf8::Count(result), mask);
  return result;
}

float ImmediateGui::HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue) {
  int id = NextControlId();
  std::string name = TakeNextName();
  Rect absolute = Absolute(rect);
  auto valueAt = [&](float x) {
    // The thumb's centre runs from 6 pixels inside the left edge to 6 inside the right. At width
    // 112 the track is 100, so a pointer 56 pixels in gives t = 0.5. The minimum of 1 avoids
    // dividing by zero on a narrow slider.
    float track = std::max(absolute.width - kSliderThumb, 1.f);
    float t = std::clamp((x - absolute.x - kSliderThumb * 0.5f) / track, 0.f, 1.f);
    return leftValue + (rightValue - leftValue) * t;
  };
  if (enabled) {
    if (TakePress(absolute)) activeSlider_ = id;
    if (auto click = TakeClick(absolute)) {
      value = valueAt((*click)->up.x);
      changed = true;
    } else if (activeSlider_ == id && held_) {
      value = valueAt(pointer_.x);
      changed = true;
    }
  }
  DrawItem& item = Add(DrawKind::Slider, rect, {}, skin_->horizontalSlider);
  item.name = name;
  float range = rightValue - leftValue;
  // Equal ends would divide by zero, so the thumb then rests at the left.
  item.value = range != 0 ? std::clamp((value - leftValue) / range, 0.f, 1.f) : 0.f;
  item.pressed = activeSlider_ == id;
  return value;
}

void ImmediateGui::DrawTexture(const Rect& rect, std::shared_ptr<const engine::Texture> texture) {
  if (!texture) return;
  DrawItem& item = Add(DrawKind::Texture, rect, {}, GuiStyle{});
  item.texture = std::move(texture);
}

// ---- layout ----

void ImmediateGui::BeginGroup(const Rect& rect) {
  Rect absolute = Absolute(rect);
  // The clip is cut by the parent's, so a nested group can't draw or catch clicks outside the
  // group around it.
  frames_.push_back({Vector2(absolute.x, absolute.y), Intersect(absolute, frames_.back().clip), false});
}

void ImmediateGui::EndGroup() {
  // A mismatched call leaves the stack alone, so the screen entry and an open scroll view survive
  // it.
  if (frames_.size() < 2 || frames_.back().scroll) {
    LogError("Interface: EndGroup without BeginGroup");
    return;
  }
  frames_.pop_back();
}

Vector2 ImmediateGui::BeginScrollView(const Rect& view, Vector2 scroll, const Rect& content) {
  Rect absolute = Absolute(view);
  bool vertical = content.height > view.height;
  bool horizontal = content.width > view.width - (vertical ? kScrollbarWidth : 0);
  // The horizontal bar takes height, which can make a vertical one necessary: in a 100 x 100 view,
  // content of 120 x 90 needs the first bar, and 90 no longer fits in the remaining 84.
  if (horizontal && !vertical) vertical = content.height > view.height - kScrollbarWidth;
  Rect inner{absolute.x, absolute.y, std::max(0.f, absolute.width - (vertical ? kScrollbarWidth : 0)),
             std::max(0.f, absolute.height - (horizontal ? kScrollbarWidth : 0))};
  Vector2 maxScroll(std::max(0.f, content.width - inner.width), std::max(0.f, content.height - inner.height));
  if (wheel_ != 0 && Hits(absolute, pointer_)) {
    scroll.y -= wheel_ * kWheelStep;
    // Used up here, so one movement scrolls one view; of nested views the outer one begins first
    // and takes it.
    wheel_ = 0;
  }
  // Also pulls the position back when the content has shrunk since the last frame.
  scroll = glm::clamp(scroll, Vector2(0), maxScroll);

  // Added before the push below, so the view itself is placed in its parent and doesn't scroll
  // with its content.
  DrawItem& item = Add(DrawKind::ScrollView, view, {}, skin_->scrollView);
  item.scroll = scroll;
  item.contentSize = Vector2(content.width, content.height);
  item.value = maxScroll.y > 0 ? scroll.y / maxScroll.y : 0.f;

  // Subtracting the scroll moves the content: at scroll 30, a control at y 40 appears 10 pixels
  // below the view's top.
  frames_.push_back({Vector2(inner.x - scroll.x, inner.y - scroll.y), Intersect(inner, frames_.back().clip), true});
  return scroll;
}

void ImmediateGui::EndScrollView() {
  if (frames_.size() < 2 || !frames_.back().scroll) {
    LogError("Interface: EndScrollView without BeginScrollView");
    return;
  }
  frames_.pop_back();
}

// ---- focus ----

void ImmediateGui::SetNextControlName(std::string_view name) { nextName_ = std::string(name); }
// Applies to fields called from here on. An empty name clears the focus, since no control has an
// empty key.
void ImmediateGui::FocusControl(std::string_view name) { focused_ = std::string(name); }
std::string ImmediateGui::GetNameOfFocusedControl() const {
  // Keys made from call positions are internal, so an unnamed field reads as no name.
  return focused_.starts_with("#") ? std::string() : focused_;
}

}  // namespace engine
