#pragma once
// What the match code needs of the screens above it: the head-up display's pages, the popup's
// questions and the kill feed. The interface implements them (CharacterHUDCanvas, Popup,
// GUIKillBadgeManager); the registry's `pages` and `questions` reach the scene's own, filled
// when the scene's BorvekManager wakes.
#include <functional>
#include <string>

namespace borvek {

class PageDisplay {
 public:
  virtual bool IsPageOpen(const std::string& name) const = 0;
  virtual void OpenPage(const std::string& name) = 0;
  virtual void ClosePage(const std::string& name) = 0;

 protected:
  ~PageDisplay() = default;
};

class Questions {
 public:
  // A question with two answers (the second may be empty).
  virtual void Asking(const std::string& header, std::function<void()> first, std::function<void()> second) = 0;
  virtual void AskingPassword(const std::string& header, std::function<void()> first,
                              std::function<void()> second) = 0;
  // The typed password of the prompt (empty without one).
  virtual std::string TypedPassword() const = 0;
  virtual void HidePassword() = 0;

 protected:
  ~Questions() = default;
};

class KillFeed {
 public:
  virtual void PushKillText(const std::string& killer, const std::string& victim, const std::string& killtype) = 0;

 protected:
  ~KillFeed() = default;
};

// Saves what a world has built, once, while the server stops (the scene save implements it).
class StopSave {
 public:
  virtual void SaveBeforeStop() = 0;

 protected:
  ~StopSave() = default;
};

}  // namespace borvek
