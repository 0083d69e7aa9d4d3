#pragma once
// Links to the application store: the game's rating page and the "more games" page, built from
// the store stand-in's settings and opened only as http(s) addresses.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/routine.h"

namespace borvek {

class StoreView : public engine::Component {
 public:
  StoreView();

  // The scene's store view, or null.
  static StoreView* Instance();
  // On the instance, with the build's identifiers. Nothing without an instance.
  static void RateGame();
  static void MoreGame();
  // Nothing when either is empty.
  static void RateGame(const std::string& appId, const std::string& storeName);
  static void MoreGame(const std::string& appId, const std::string& developerId);

  void Awake() override;
  void OnDestroy() override;

 private:
  void RateButton() { RateGame(); }
  void MoreButton() { MoreGame(); }
  engine::Routine OpenRatePage();
  engine::Routine OpenMoreGamesPage();
};

// Opens an address given by a button, when it is an http(s) one; others are logged and refused.
class UrlMaster : public engine::Component {
 public:
  UrlMaster();
  void Url(const std::string& text);
};

}  // namespace borvek
