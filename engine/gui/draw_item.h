#pragma once
// One thing the interface drew in a frame: what, where and with which text. The window build
// paints these with Dear ImGui; tests read them.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/style.h"
#include "engine/input/rect.h"

namespace engine {

class Texture;

enum class DrawKind {
  Label, Button, Box, Toggle, TextField, PasswordField, Slider, Texture, ScrollView,
  Rectangle,     // a plain coloured rectangle (retained images without a sprite)
  Text,          // retained text
  TouchControl,  // an on-screen stick or button
};

const char* DrawKindName(DrawKind kind);

struct DrawItem {
  DrawKind kind = DrawKind::Label;
  Rect rect;              // screen pixels, before clipping
  Rect clip;              // what of the screen it may cover
  std::string text;       // as given (rich-text tags included); password fields: the mask
  std::string name;       // the control's name, when it has one
  GuiStyle style;
  int fontSize = 14;      // resolved from the style and the skin
  Color tint{1, 1, 1, 1}; // the interface colour at the time of the call
  int depth = 0;          // lower draws on top
  bool focused = false;   // text fields with the keyboard
  bool hovered = false;
  bool pressed = false;   // held under the pointer, or a toggle that is on
  bool enabled = true;
  float value = 0;        // sliders: 0..1 of the range
  Vector2 scroll{0};      // scroll views: the offset and the content's size
  Vector2 contentSize{0};
  Vector2 point{0};       // touch sticks: where the knob is
  std::shared_ptr<const engine::Texture> texture;

  bool visible() const { return clip.width > 0 && clip.height > 0; }
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine
