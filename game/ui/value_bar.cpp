/*
 * Sizes a bar's fill from its value and writes the number or a custom text beside it, afresh on
 * each update.
 */
#include "game/ui/value_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace borvek {

float BarFraction(float value, float max) {
  // Written as a negated comparison so that a NaN maximum gives 0 too.
  if (!(max > 0) || !std::isfinite(value)) return 0;
  return std::clamp(value / max, 0.0f, 1.0f);
}

std::string ShortestNumber(float value) {
  char text[32];
  // %g keeps six significant digits, so 1234567 becomes "1.23457e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void ValueBar::Update() {
  engine::RectTransform* bar = Bar.get();
  engine::RectTransform* background = BarBG.get();
  if (bar && background) {
    bar->SetSizeWithCurrentAnchors({background->size().x * BarFraction(Value, ValueMax), bar->size().y});
  }
  if (engine::Text* text = ValueText.get()) text->text = CustomText.empty() ? ShortestNumber(Value) : CustomText;
}

}  // namespace borvek
