/*
 * Shows a message or a password prompt and runs one of two stored callbacks for the answer. Asking
 * and AskingPassword store the pair; Option1 runs the first and Option2 the second, and the
 * prompt's Ok and Close lead to the same two.
 */
#include "game/ui/popup.h"

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace borvek {

Popup::Popup() {
  Receive("Option1", &Popup::Option1);
  Receive("Option2", &Popup::Option2);
}

void Popup::Start() {
  if (PopupObject) PopupObject->gameObject().SetActive(false);
  if (PopupPasswordObject) PopupPasswordObject->gameObject().SetActive(false);
}

void Popup::ShowPopup(const std::string& text) {
  if (!PopupObject) return;
  PopupObject->gameObject().SetActive(true);
  if (PopupObject->ContentText) PopupObject->ContentText->text = text;
}

void Popup::ShowPopupPassword() {
  engine::LogInfo("Showpassword");
  if (PopupPasswordObject) PopupPasswordObject->gameObject().SetActive(true);
}

// A new question replaces the stored pair without running it. Both dialogs share that pair, so one
// question can be pending at a time.
void Popup::Asking(const std::string& header, std::function<void()> first, std::function<void()> second) {
  ShowPopup(header);
  callBack1Tmp = std::move(first);
  callBack2Tmp = std::move(second);
}

void Popup::AskingPassword(const std::string&, std::function<void()> first, std::function<void()> second) {
  ShowPopupPassword();
  callBack1Tmp = std::move(first);
  callBack2Tmp = std::move(second);
}

void Popup::Option1() {
  // Taken out, and both cleared, before the call, so that a callback may ask a new question:
  // clearing afterwards would wipe the pair it had just stored.
  std::function<void()> call = std::move(callBack1Tmp);
  callBack1Tmp = nullptr;
  callBack2Tmp = nullptr;
  if (call) call();
}

void Popup::Option2() {
  std::function<void()> call = std::move(callBack2Tmp);
  callBack1Tmp = nullptr;
  callBack2Tmp = nullptr;
  if (call) call();
}

std::string Popup::TypedPassword() const { return PopupPasswordObject ? PopupPasswordObject->Password : ""; }

void Popup::HidePassword() {
  if (PopupPasswordObject) PopupPasswordObject->gameObject().SetActive(false);
}

PopUpInfo::PopUpInfo() { Receive("Close", &PopUpInfo::Close); }

void PopUpInfo::Close() { gameObject().SetActive(false); }

PopUpPassword::PopUpPassword() {
  Receive("SetPassword", &PopUpPassword::SetPassword);
  Receive("Ok", &PopUpPassword::Ok);
  Receive("Close", &PopUpPassword::Close);
}

void PopUpPassword::Start() {
  if (!popup) popup = runtime().FindObjectOfType<Popup>(true);
}

void PopUpPassword::OnEnable() {
  // Emptied when the prompt shows, not at Ok, so the first callback can still read
  // TypedPassword().
  Password.clear();
  if (ServerNameText) {
    ServerNameText->contentType = engine::InputContentType::Password;
    ServerNameText->SetText("");
  }
}

void PopUpPassword::Ok() {
  // Looked up again for a press that comes while popup is still unset.
  if (!popup) popup = runtime().FindObjectOfType<Popup>(true);
  if (popup) popup->Option1();
}

void PopUpPassword::Close() {
  if (!popup) popup = runtime().FindObjectOfType<Popup>(true);
  if (popup) popup->Option2();
}

}  // namespace borvek
