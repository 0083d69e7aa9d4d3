/*
 * Leads a button message or a static call to a store page. The calls without arguments find the
 * current StoreView and start a routine on it; the routine reads the identifiers from the service
 * settings and passes them to the overload that builds the address and opens it. Awake has to have
 * run before that, as there is no instance until then. UrlMaster opens an address handed to it
 * directly.
 */
#include "game/services/store_view.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/services/service_settings.h"
#include "engine/services/store_pages.h"

namespace borvek {

namespace {
engine::RuntimeLocal<engine::Ref<StoreView>> instance;
}

StoreView::StoreView() {
  Receive("RateGame", &StoreView::RateButton);
  Receive("MoreGame", &StoreView::MoreButton);
}

StoreView* StoreView::Instance() { return instance.Get().get(); }

void StoreView::Awake() { instance.Get(runtime()) = this; }

void StoreView::OnDestroy() {
  engine::Ref<StoreView>& current = instance.Get(runtime());
  // Another view may have taken the slot in its own Awake by now, so this one clears the slot only
  // while it still holds itself.
  if (current.get() == this) current = nullptr;
}

void StoreView::RateGame() {
  if (StoreView* view = Instance()) view->StartRoutine(view->OpenRatePage());
}

void StoreView::MoreGame() {
  if (StoreView* view = Instance()) view->StartRoutine(view->OpenMoreGamesPage());
}

engine::Routine StoreView::OpenRatePage() {
  const engine::ServiceSettings& s = engine::ServiceSettings::Of(runtime());
  RateGame(s.appId, s.storeName);
  // Makes the function a coroutine, as StartRoutine needs, although it has nothing to wait for.
  co_return;
}

engine::Routine StoreView::OpenMoreGamesPage() {
  const engine::ServiceSettings& s = engine::ServiceSettings::Of(runtime());
  MoreGame(s.appId, s.developerId);
  co_return;
}

void StoreView::RateGame(const std::string& appId, const std::string& storeName) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime || appId.empty() || storeName.empty()) return;
  engine::OpenStorePage(*runtime,
                        engine::RatePageAddress(appId, storeName, engine::ServiceSettings::Of(*runtime).addresses));
}

void StoreView::MoreGame(const std::string& appId, const std::string& developerId) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) return;
  engine::OpenStorePage(*runtime,
                        engine::MoreGamesAddress(appId, developerId, engine::ServiceSettings::Of(*runtime).addresses));
}

UrlMaster::UrlMaster() { Receive("Url", &UrlMaster::Url); }

void UrlMaster::Url(const std::string& text) {
  // Tested before the open call, so a refused text reaches only the log.
  if (!engine::IsWebAddress(text)) {
    runtime().log().Error("UrlMaster: refused \"" + text + "\": only http and https addresses are opened");
    return;
  }
  runtime().log().Info("UrlMaster: " + text);
  runtime().application().OpenURL(text);
}

}  // namespace borvek
