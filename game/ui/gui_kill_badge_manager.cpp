/*
 * Stacks short messages and removes each one when its time is up. PushKillText formats a line and
 * passes it to PushText, which clones a badge, stamps it with the game time and appends it to
 * badgeList. Update drops expired badges and places the rest by their position in that list, so
 * the stack closes up by itself.
 */
#include "game/ui/gui_kill_badge_manager.h"

#include <algorithm>

#include "engine/gui/rect_transform.h"
#include "engine/runtime/runtime.h"

namespace borvek {

void GUIKillBadgeManager::PushKillText(const std::string& killer, const std::string& victim,
                                       const std::string& killtype) {
  PushText(killer + " <color='#FF9900'>" + killtype + "</color> " + victim);
}

void GUIKillBadgeManager::PushText(const std::string& text) {
  engine::GameObject* original = killBadge.empty() ? nullptr : killBadge.Get(runtime());
  // Without a template the message goes to the log instead of being lost.
  if (!original) {
    runtime().log().Info("kill feed without a badge template: " + text);
    return;
  }
  engine::GameObject* copy = runtime().Instantiate(*original, &transform());
  auto* badge = copy ? copy->GetComponent<GUIKillBadge>() : nullptr;
  if (!badge) return;
  copy->transform().SetLocalPosition({0, 0, 0});
  if (badge->KillText) badge->KillText->text = text;
  // Must be set before Update runs below: with a stamp of 0 and a LifeTime of 5, a badge pushed at
  // time 100 would be destroyed at once.
  badge->timeTemp = static_cast<float>(runtime().time().time());
  badgeList.push_back(badge);
  // Placed at once, so a badge never shows a frame at the origin.
  Update();
}

void GUIKillBadgeManager::Update() {
  const float now = static_cast<float>(runtime().time().time());
  // Expired badges go first, so every one left takes its place in the same frame.
  std::erase_if(badgeList, [&](const engine::Ref<GUIKillBadge>& badge) {
    // Badges destroyed elsewhere are dropped here, so the loop below can dereference every entry.
    if (!badge) return true;
    if (now <= badge->timeTemp + LifeTime) return false;
    runtime().Destroy(badge->gameObject());
    return true;
  });
  engine::GameObject* original = killBadge.empty() ? nullptr : killBadge.Get(runtime());
  auto* shape = original ? original->GetComponent<engine::RectTransform>() : nullptr;
  if (!shape) return;
  const engine::Vector2 size = shape->size();
  for (size_t i = 0; i < badgeList.size(); ++i) {
    // With badges 20 high, the first is placed at -10 and the second at -30, measured to their
    // middles.
    GUIKillBadge& badge = *badgeList[i];
    if (auto* rect = badge.GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({-0.5f * size.x, -(static_cast<float>(i) * size.y + 0.5f * size.y)});
    badge.transform().SetLocalScale(original->transform().localScale());
  }
}

}  // namespace borvek
