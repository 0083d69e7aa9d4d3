/*
 * Fills the default skin from five shared colors, leaving whatever it does not set at the GuiStyle
 * defaults.
 */
#include "engine/gui/style.h"

namespace engine {

GuiSkin GuiSkin::Default() {
  // Font sizes stay 0 in the styles, so SizeOf() falls back to the skin's 14 and changing that one
  // number resizes them all.
  GuiSkin skin;
  const Color text{0.9f, 0.9f, 0.9f, 1};
  const Color dark{0.16f, 0.16f, 0.16f, 0.85f};
  const Color mid{0.28f, 0.28f, 0.28f, 0.9f};
  const Color light{0.38f, 0.38f, 0.38f, 0.95f};
  const Color edge{0.05f, 0.05f, 0.05f, 0.9f};

  skin.label.textColor = text;
  skin.label.wordWrap = true;
  skin.label.padding = {2, 2, 2, 2};

  skin.button.textColor = text;
  skin.button.alignment = TextAnchor::MiddleCenter;
  skin.button.background = mid;
  skin.button.hoverBackground = light;
  skin.button.activeBackground = dark;
  skin.button.border = edge;
  // Padding is in the order left, right, top, bottom: 6 at the sides, 3 above and below.
  skin.button.padding = {6, 6, 3, 3};

  skin.box.textColor = text;
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.background = dark;
  skin.box.border = edge;
  skin.box.padding = {4, 4, 4, 4};

  skin.textField.textColor = text;
  skin.textField.alignment = TextAnchor::MiddleLeft;
  skin.textField.background = {0.08f, 0.08f, 0.08f, 0.9f};
  skin.textField.border = light;
  skin.textField.padding = {4, 4, 2, 2};

  skin.toggle.textColor = text;
  skin.toggle.alignment = TextAnchor::MiddleLeft;
  skin.toggle.background = mid;
  skin.toggle.border = edge;
  skin.toggle.padding = {20, 2, 2, 2};

  skin.horizontalSlider.background = dark;
  skin.horizontalSlider.border = edge;
  skin.horizontalSliderThumb.background = light;
  skin.scrollView.background = {0, 0, 0, 0};
  skin.verticalScrollbar.background = dark;
  skin.verticalScrollbarThumb.background = light;

  // This is a copy, so it has to follow the box settings, and later changes to the box do not
  // reach the window.
  skin.window = skin.box;
  return skin;
}

}  // namespace engine
