#pragma once
// How interface text and controls look: per kind of control a style, grouped in a skin.
#include "engine/runtime/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct GuiStyle {
  int fontSize = 0;  // 0: the skin's font size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor{1, 1, 1, 1};
  Color background{0, 0, 0, 0};       // transparent: nothing behind the text
  Color hoverBackground{0, 0, 0, 0};
  Color activeBackground{0, 0, 0, 0};
  Color border{0, 0, 0, 0};
  RectOffset padding;
  bool wordWrap = false;
  bool richText = true;
};

struct GuiSkin {
  int fontSize = 14;
  GuiStyle label;
  GuiStyle button;
  GuiStyle box;
  GuiStyle textField;
  GuiStyle toggle;
  GuiStyle horizontalSlider;
  GuiStyle horizontalSliderThumb;
  GuiStyle scrollView;
  GuiStyle verticalScrollbar;
  GuiStyle verticalScrollbarThumb;
  GuiStyle window;

  // The look of a plain build: light text on dark grey controls.
  static GuiSkin Default();
  int SizeOf(const GuiStyle& style) const { return style.fontSize > 0 ? style.fontSize : fontSize; }
};

}  // namespace engine
