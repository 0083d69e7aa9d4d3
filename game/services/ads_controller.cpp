/*
 * Turns ad requests into timed calls to the ads service. A delayed request stores its callback, a
 * flag and a due time, and Update shows the ad once that time has come. Rewarded videos asked for
 * directly, banners and availability checks go straight to the service. Awake claims the runtime's
 * single instance and sets up the service, and OnDestroy gives the claim up.
 */
#include "game/services/ads_controller.h"

#include <utility>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/services/service_settings.h"
#include "game/services/service_links.h"

namespace borvek {

namespace {
engine::RuntimeLocal<engine::Ref<AdsController>> instance;
}

AdsController* AdsController::AdInstance() { return instance.Get().get(); }

float AdsController::Now() const { return static_cast<float>(runtime().time().realtimeSinceStartup()); }

engine::AdsService* AdsController::service() const { return &engine::AdsService::Install(runtime()); }

void AdsController::s_ShowInterstitial(float delay, std::function<void()> closed) {
  AdsController* ads = AdInstance();
  if (!ads) return;
  ads->m_InterstitialClosed = std::move(closed);
  ads->bShowInterstitial = true;
  // Asked at 20 seconds with a delay of 1.5, the ad is due at 21.5. A second request before then
  // replaces both callback and time.
  ads->fShowInterstitialTime = ads->Now() + delay;
}

void AdsController::s_ShowInterstitialOrVideo(float delay) {
  if (AdsController* ads = AdInstance()) ads->ShowInterstitialOrVideo({}, delay);
}

void AdsController::ShowInterstitialOrVideo(std::function<void(bool)> callback, float delay) {
  // The kind of ad is chosen now, not when the delay ends.
  if (service()->IsRewardedVideoReady()) {
    onVideoClosed = std::move(callback);
    bShowVideo = true;
    fShowVideoTime = Now() + delay;
    return;
  }
  // An interstitial's close callback carries no result, so it is wrapped to report true; the check
  // inside allows for a request made without a callback.
  m_InterstitialClosed = [callback = std::move(callback)] {
    if (callback) callback(true);
  };
  bShowInterstitial = true;
  fShowInterstitialTime = Now() + delay;
}

void AdsController::s_ShowRewardVideo(std::function<void(bool)> callback) {
  AdsController* ads = AdInstance();
  if (!ads) return;
  if (!ads->service()->IsRewardedVideoReady()) {
    if (Links().showFloatingText) Links().showFloatingText("The video is not ready!");
    return;
  }
  // Shown at once, without passing through Update.
  ads->service()->ShowRewardedVideo(std::move(callback));
}

bool AdsController::s_IsInterstitialAvailable() {
  AdsController* ads = AdInstance();
  return ads && ads->service()->IsInterstitialAvailable();
}

bool AdsController::s_IsVideoReady() {
  AdsController* ads = AdInstance();
  return ads && ads->service()->IsRewardedVideoReady();
}

void AdsController::s_ShowBannerView(engine::BannerPosition position) {
  if (AdsController* ads = AdInstance()) ads->service()->ShowBanner(position);
}

void AdsController::s_HideBannerView() {
  if (AdsController* ads = AdInstance()) ads->service()->HideBanner();
}

void AdsController::AdsBannerShow(bool show, engine::BannerPosition position) {
  if (show) s_ShowBannerView(position);
  else s_HideBannerView();
}

void AdsController::Awake() {
  engine::Ref<AdsController>& current = instance.Get(runtime());
  // A second controller, such as one in a newly loaded scene, removes its own object and returns
  // before it touches the reference or the service.
  if (current && current.get() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  current = this;
  runtime().DontDestroyOnLoad(gameObject());
  engine::AdsService& ads = engine::AdsService::Install(runtime());
  // The service can outlive a controller, so settings are applied only while it is not yet
  // initialized.
  if (!ads.initialized()) ads.Configure(engine::ServiceSettings::Of(runtime()).ads);
  ads.Initialize();
  bShowInterstitial = false;
  fShowInterstitialTime = 0;
}

void AdsController::Update() {
  // At most one ad is shown per frame. If both are due the interstitial wins, and showing either
  // one drops the other waiting request.
  if (bShowInterstitial && Now() >= fShowInterstitialTime) {
    bShowInterstitial = false;
    bShowVideo = false;
    // Taken, not copied: a later interstitial must not run this request's callback again.
    service()->ShowInterstitial(std::exchange(m_InterstitialClosed, {}));
  } else if (bShowVideo && Now() >= fShowVideoTime) {
    bShowInterstitial = false;
    bShowVideo = false;
    service()->ShowRewardedVideo(std::exchange(onVideoClosed, {}));
  }
}

void AdsController::OnDestroy() {
  engine::Ref<AdsController>& current = instance.Get(runtime());
  // A duplicate destroyed in Awake also ends up here and must not clear the reference to the live
  // instance.
  if (current.get() == this) current = nullptr;
}

}  // namespace borvek
