#pragma once
// The kill feed of the head-up display: short-lived badges stacked from the top of their
// container, the oldest on top, each gone `LifeTime` seconds after its push.
#include <string>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/core/screen_links.h"

namespace borvek {

class GUIKillBadge : public engine::Component {
 public:
  engine::Ref<engine::Text> KillText;
  float timeTemp = 0;  // game time of the push
};

class GUIKillBadgeManager : public engine::Component, public KillFeed {
 public:
  engine::TemplateRef<GUIKillBadge> killBadge;
  float LifeTime = 5;
  std::vector<engine::Ref<GUIKillBadge>> badgeList;  // shown badges, oldest first

  void Start() override { badgeList.clear(); }
  void Update() override;

  void PushKillText(const std::string& killer, const std::string& victim, const std::string& killtype) override;
  void PushText(const std::string& text);
  // A sample badge (no caller in the game).
  void testText() { PushKillText("Sun", "Palm", "Sniper"); }
};

}  // namespace borvek
