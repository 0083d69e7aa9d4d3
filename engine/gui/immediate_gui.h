#pragma once
// The immediate-mode interface of one runtime: controls drawn by calls made in OnGUI, in the
// game's coordinates (pixels, origin top left, exact rectangles). A frame takes the pointer
// and key events of that frame; what it drew is a DrawList.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/draw_item.h"
#include "engine/gui/style.h"
#include "engine/input/input_event.h"

namespace engine {

enum class GuiEventType { Repaint, KeyDown, KeyUp, MouseDown, MouseUp, ScrollWheel };

// The event the interface answers this frame: the frame's first key press when there was
// one, else its first mouse press or release, else a repaint.
struct GuiEvent {
  GuiEventType type = GuiEventType::Repaint;
  Key keyCode = Key::None;
  std::string character;
  Vector2 mousePosition{0};
  int button = -1;
  bool used = false;
  bool isKey() const { return type == GuiEventType::KeyDown || type == GuiEventType::KeyUp; }
};

class ImmediateGui {
 public:
  ImmediateGui();
  ImmediateGui(const ImmediateGui&) = delete;
  ImmediateGui& operator=(const ImmediateGui&) = delete;

  void BeginFrame(const std::vector<InputEvent>& events, Vector2 pointer, Vector2 screenSize);
  // What the frame drew, in call order.
  const DrawList& drawn() const { return drawn_; }
  DrawList& drawnForAppend() { return drawn_; }
  void EndFrame();

  // ---- controls ----
  void Label(const Rect& rect, std::string_view text);
  void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
  bool Button(const Rect& rect, std::string_view text);
  bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
  void Box(const Rect& rect, std::string_view text = {});
  void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
  bool Toggle(const Rect& rect, bool value, std::string_view text);
  // Single line; the focused field takes typed text and backspace. maxLength < 0: no limit.
  std::string TextField(const Rect& rect, std::string_view text, int maxLength = -1);
  std::string TextField(const Rect& rect, std::string_view text, int maxLength, const GuiStyle& style);
  std::string PasswordField(const Rect& rect, std::string_view password, char mask = '*', int maxLength = -1);
  float HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue);
  void DrawTexture(const Rect& rect, std::shared_ptr<const engine::Texture> texture);

  // Children of a group are placed relative to it and clipped by it.
  void BeginGroup(const Rect& rect);
  void EndGroup();
  // The view shows `content` through `view`, scrolled by `scroll` (returned, possibly moved by
  // the wheel, kept within the content). Children are placed in content coordinates.
  Vector2 BeginScrollView(const Rect& view, Vector2 scroll, const Rect& content);
  void EndScrollView();

  // ---- keyboard focus ----
  void SetNextControlName(std::string_view name);
  void FocusControl(std::string_view name);
  std::string GetNameOfFocusedControl() const;

  // ---- state the game sets ----
  // Changes to the default skin last; a skin the game sets lasts until the end of the frame.
  GuiSkin& skin() { return *skin_; }
  void SetSkin(const GuiSkin& skin) {
    custom_ = skin;
    skin_ = &custom_;
  }
  void ResetSkin() { skin_ = &defaultSkin_; }
  GuiSkin& defaultSkin() { return defaultSkin_; }
  Color color{1, 1, 1, 1};
  int depth = 0;
  bool enabled = true;
  bool changed = false;  // a control changed its value since the game cleared it

  GuiEvent& currentEvent() { return event_; }
  Vector2 screenSize() const { return screen_; }
  float screenWidth() const { return screen_.x; }
  float screenHeight() const { return screen_.y; }

 private:
  struct Click {
    Vector2 down;
    Vector2 up;
    bool used = false;
  };
  struct Press {
    Vector2 at;
    bool used = false;
  };
  struct Frame {
    Vector2 offset{0};
    Rect clip;
    bool scroll = false;
  };

  DrawItem& Add(DrawKind kind, const Rect& rect, std::string_view text, const GuiStyle& style);
  Rect Absolute(const Rect& rect) const;
  bool Hits(const Rect& absolute, Vector2 point) const;
  std::optional<Click*> TakeClick(const Rect& absolute);
  bool TakePress(const Rect& absolute);
  std::string Edit(std::string text, int maxLength);
  int NextControlId();
  std::string TakeNextName();
  std::string ControlKey(int id, const std::string& name) const;

  GuiSkin defaultSkin_;
  GuiSkin custom_;
  GuiSkin* skin_ = &defaultSkin_;
  DrawList drawn_;
  std::vector<Frame> frames_;
  Vector2 screen_{1280, 720};
  Vector2 pointer_{0};
  std::vector<Click> clicks_;
  std::vector<Press> presses_;
  std::vector<InputEvent> keys_;  // key presses and typed text, in order
  float wheel_ = 0;
  std::optional<Vector2> held_;   // where the left button went down, while it is held
  int activeSlider_ = -1;         // the slider that follows the held pointer
  GuiEvent event_;
  int controlCounter_ = 0;
  std::string nextName_;
  std::string focused_;           // a control name, or "#<id>" for an unnamed field
  bool focusTaken_ = false;       // a press this frame landed on a text field
};

}  // namespace engine
