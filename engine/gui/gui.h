/*
 * Forwards immediate-mode calls to the interface that Current() finds at the moment of the call,
 * so the functions here hold no state of their own. Controls are drawn and tested as they are
 * called, and values such as a toggle's state or a field's text come back as results. Colour,
 * depth, enabled state and open groups live in that ImmediateGui, so each setting affects the
 * calls that follow it until it is changed or the next frame begins.
 */
#pragma once
// The immediate-mode interface as game code calls it from Component::OnGUI:
//   engine::gui::Label({10, 10, 200, 20}, "<color=yellow>Ann : </color>hello");
//   if (engine::gui::Button({340, y, 50, 30}, "Use")) ...
// Rectangles are pixels from the top left of the screen (or of the enclosing group).
#include <memory>
#include <string>
#include <string_view>

#include "engine/gui/immediate_gui.h"

namespace engine {

class Texture;

namespace gui {

// The current runtime's interface (a quiet stand-in that draws nowhere when it has none).
ImmediateGui& Current();

inline void Label(const Rect& r, std::string_view text) { Current().Label(r, text); }
inline void Label(const Rect& r, std::string_view text, const GuiStyle& s) { Current().Label(r, text, s); }
inline bool Button(const Rect& r, std::string_view text) { return Current().Button(r, text); }
inline bool Button(const Rect& r, std::string_view text, const GuiStyle& s) { return Current().Button(r, text, s); }
inline void Box(const Rect& r, std::string_view text = {}) { Current().Box(r, text); }
inline void Box(const Rect& r, std::string_view text, const GuiStyle& s) { Current().Box(r, text, s); }
inline bool Toggle(const Rect& r, bool value, std::string_view text) { return Current().Toggle(r, value, text); }
// The text is not kept between frames: the caller must store the result and pass it in again, or
// typed characters are lost.
inline std::string TextField(const Rect& r, std::string_view text, int maxLength = -1) {
  return Current().TextField(r, text, maxLength);
}
inline std::string PasswordField(const Rect& r, std::string_view text, char mask = '*', int maxLength = -1) {
  return Current().PasswordField(r, text, mask, maxLength);
}
// left may be larger than right: with 10 and 0, the middle still gives 5 and the right end gives
// 0.
inline float HorizontalSlider(const Rect& r, float value, float left, float right) {
  return Current().HorizontalSlider(r, value, left, right);
}
inline void DrawTexture(const Rect& r, std::shared_ptr<const engine::Texture> texture) {
  Current().DrawTexture(r, std::move(texture));
}
inline void BeginGroup(const Rect& r) { Current().BeginGroup(r); }
inline void EndGroup() { Current().EndGroup(); }
// Returns the scroll position after the wheel and clamping; pass it back next frame. Close it with
// EndScrollView, not EndGroup.
inline Vector2 BeginScrollView(const Rect& view, Vector2 scroll, const Rect& content) {
  return Current().BeginScrollView(view, scroll, content);
}
inline void EndScrollView() { Current().EndScrollView(); }
// The name goes to the next button, toggle, field or slider; labels and boxes leave it waiting.
inline void SetNextControlName(std::string_view name) { Current().SetNextControlName(name); }
inline void FocusControl(std::string_view name) { Current().FocusControl(name); }
inline std::string GetNameOfFocusedControl() { return Current().GetNameOfFocusedControl(); }
inline GuiSkin& skin() { return Current().skin(); }
inline void SetSkin(const GuiSkin& s) { Current().SetSkin(s); }
inline GuiEvent& currentEvent() { return Current().currentEvent(); }
inline void SetColor(const Color& c) { Current().color = c; }
// Lower depths are painted later and so lie on top.
inline void SetDepth(int d) { Current().depth = d; }
inline void SetEnabled(bool on) { Current().enabled = on; }
inline float screenWidth() { return Current().screenWidth(); }
inline float screenHeight() { return Current().screenHeight(); }

}  // namespace gui
}  // namespace engine
