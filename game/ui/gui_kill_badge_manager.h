#pragma once
// The kill feed of the head-up display. Only the badge texts are kept here so far; the badges
// themselves (their template, life time and stacking) come with the head-up display.
#include <string>
#include <vector>

#include "engine/runtime/component.h"

namespace borvek {

class GUIKillBadgeManager : public engine::Component {
 public:
  std::vector<std::string> badgeTexts;  // pushed texts, oldest first

  void PushKillText(const std::string& killer, const std::string& victim, const std::string& killtype) {
    PushText(killer + " <color='#FF9900'>" + killtype + "</color> " + victim);
  }
  void PushText(const std::string& text) { badgeTexts.push_back(text); }
};

}  // namespace borvek
