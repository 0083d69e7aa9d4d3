/*
 * Runs the small start-up steps: loading the next scene, offering sign-in, asking for a rating and
 * filling the version labels. Auth and RatePls remember their answers only as the presence of a
 * settings key, which Start tests and the button handlers write or delete.
 */
#include "game/services/startup_services.h"

#include "engine/runtime/runtime.h"
#include "engine/services/games_sign_in.h"
#include "engine/services/platform.h"
#include "engine/store/settings.h"

namespace borvek {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- ATTScript

bool ATTScript::sIsATTDone = false;

void ATTScript::Start() { StartRoutine(LoadMenu()); }

engine::Routine ATTScript::LoadMenu() {
  std::vector<std::string> order =
      runtime().contentSource() ? runtime().contentSource()->BuildOrder(runtime()) : std::vector<std::string>{};
  // Index 1 needs at least two entries. A runtime without a content source yields an empty order
  // and ends here too.
  if (order.size() < 2) {
    runtime().log().Error("ATTScript: no scene at build index 1 to load");
    co_return;
  }
  runtime().LoadSceneAsync(order[1]);
}

// ---------------------------------------------------------------- Auth

Auth::Auth() {
  Receive("EnterAuth", &Auth::EnterAuth);
  Receive("AuthManager", &Auth::AuthManager);
  Receive("ExitUser", &Auth::ExitUser);
}

void Auth::Start() {
  std::string language = engine::SystemLanguage(runtime());
  if (language == "Russian" || language == "Ukrainian") {
    Show(HudActive, true);
    Show(auth, true);
    // A stored answer hides the panel again, while HudActive stays shown.
    if (engine::Settings(runtime()).HasKey("auth")) Show(auth, false);
  } else {
    // Other languages count as answered: "auth" is stored without asking the games service.
    EnterAuth();
  }
}

void Auth::EnterAuth() {
  Show(auth, false);
  engine::Settings(runtime()).SetInt("auth", 1);
}

void Auth::AuthManager() {
  if (engine::Settings(runtime()).HasKey("auth")) return;
  // The reply may come after this component is gone, so the reference is tested first. A failed
  // sign-in changes nothing, and the button can be used again.
  engine::Ref<Auth> self(this);
  engine::GamesSignIn::Of(runtime()).Authenticate(runtime(), [self](bool ok) {
    if (ok && self) self->EnterAuth();
  });
}

void Auth::ExitUser() {
  Show(auth, true);
  engine::Settings(runtime()).DeleteKey("auth");
}

// ---------------------------------------------------------------- RatePls

RatePls::RatePls() {
  Receive("Rate", &RatePls::Rate);
  Receive("CloseRate", &RatePls::CloseRate);
}

void RatePls::Start() {
  if (engine::Settings(runtime()).HasKey("rated")) return;
  Show(hudrate, true);
  for (const auto& object : hide) Show(object, false);
}

// Rate and CloseRate both end here, so closing the prompt also stores "rated" and Start no longer
// shows it.
void RatePls::Answer() {
  Show(hudrate, false);
  for (const auto& object : hide) Show(object, true);
  engine::Settings(runtime()).SetInt("rated", 1);
}

// ---------------------------------------------------------------- VersionText

void VersionText::Start() {
  // A prefix "v" and application version 1.2 give "v 1.2"; the space is added even when the prefix
  // is empty.
  for (const auto& label : text)
    if (label) label->text = version + " " + runtime().application().version();
}

}  // namespace borvek
