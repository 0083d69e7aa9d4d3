#pragma once
// One bar of the head-up display: the fill is the background's width times value / maximum.
#include <string>

#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"

namespace borvek {

// value / max held to 0..1; 0 for a maximum of 0 or less (a dead character's health below 0
// gives no negative width, an unset maximum no division by zero).
float BarFraction(float value, float max);
// A value in its shortest decimal form ("70", "12.5").
std::string ShortestNumber(float value);

class ValueBar : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Bar;
  engine::Ref<engine::RectTransform> BarBG;
  float Value = 50;
  float ValueMax = 100;
  engine::Ref<engine::Text> ValueText;
  std::string CustomText;

  void Update() override;
};

}  // namespace borvek
