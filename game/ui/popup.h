#pragma once
// The scene's dialogs: a message with two answers, and a password prompt. Each answer runs
// its own callback once; a second press finds none.
#include <functional>
#include <string>

#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "game/core/screen_links.h"

namespace borvek {

class PopUpInfo;
class PopUpPassword;

class Popup : public engine::Component, public Questions {
 public:
  engine::Ref<PopUpInfo> PopupObject;
  engine::Ref<PopUpPassword> PopupPasswordObject;
  std::function<void()> callBack1Tmp;
  std::function<void()> callBack2Tmp;

  Popup();
  void Start() override;
  void ShowPopup(const std::string& text);
  void ShowPopupPassword();
  void Asking(const std::string& header, std::function<void()> first, std::function<void()> second) override;
  void AskingPassword(const std::string& header, std::function<void()> first, std::function<void()> second) override;
  void Option1();
  void Option2();
  // The typed password of the prompt (empty without one).
  std::string TypedPassword() const override;
  void HidePassword() override;
};

class PopUpInfo : public engine::Component {
 public:
  engine::Ref<engine::Text> ContentText;

  PopUpInfo();
  void Close();
};

// The typed password is kept here only until the prompt shows again; it is never logged and
// the field shows it masked.
class PopUpPassword : public engine::Component {
 public:
  engine::Ref<engine::InputField> ServerNameText;
  std::string Password;
  engine::Ref<Popup> popup;

  PopUpPassword();
  void Start() override;
  void OnEnable() override;
  void SetPassword(const engine::InputField& num) { Password = num.text; }
  void Ok();
  void Close();
};

}  // namespace borvek
