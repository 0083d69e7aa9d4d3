/*
 * Simulates ads with one open show at a time, held in showing_. A Show call uses up the loaded
 * flag and stores the callback; OnUpdate (time) or OnGuiEnd (a click) then ends it through Close,
 * which reloads and calls back. Banners are separate and can stay up during a show.
 */
#include "engine/services/ads_service.h"

#include "engine/gui/gui_system.h"
#include "engine/runtime/runtime.h"

namespace engine {

AdsService& AdsService::Install(Runtime& runtime) {
  // Repeated calls return the system already added, so a runtime gets one service from here.
  if (AdsService* existing = runtime.GetSystem<AdsService>()) return *existing;
  return runtime.AddSystem<AdsService>(runtime);
}

void AdsService::Configure(AdsConfig config) {
  config_ = std::move(config);
  // Before Initialize the configuration is only stored; afterwards the loaded flags follow it at
  // once.
  if (initialized_) Load();
}

void AdsService::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  runtime_.log().Info("Ads: would initialise the ads package for app \"" + config_.appId + "\"");
  Load();
}

void AdsService::Load() {
  interstitialLoaded_ = config_.interstitialLoads;
  rewardedLoaded_ = config_.rewardedVideoLoads;
  runtime_.log().Info(std::string("Ads: would load an interstitial (") + (interstitialLoaded_ ? "loaded" : "failed") +
                      ") and a rewarded video (" + (rewardedLoaded_ ? "loaded" : "failed") + ")");
}

void AdsService::ShowInterstitial(std::function<void()> closed) {
  // Also refused while a show of either kind is open. The callback still runs, so a caller waiting
  // for it goes on, and the open show keeps its own callback.
  if (!IsInterstitialAvailable() || showing()) {
    runtime_.log().Info("Ads: no interstitial to show");
    if (closed) closed();
    return;
  }
  runtime_.log().Info("Ads: would show an interstitial \"" + config_.interstitialUnit + "\"");
  showing_ = Showing::Interstitial;
  openFor_ = 0;
  interstitialClosed_ = std::move(closed);
  // One load serves one show; Load in Close sets the flag again from the configuration.
  interstitialLoaded_ = false;
}

void AdsService::ShowRewardedVideo(std::function<void(bool)> closed) {
  if (!IsRewardedVideoReady() || showing()) {
    runtime_.log().Info("Ads: no rewarded video to show");
    if (closed) closed(false);
    return;
  }
  runtime_.log().Info("Ads: would show a rewarded video \"" + config_.rewardedVideoUnit + "\"");
  showing_ = Showing::RewardedVideo;
  openFor_ = 0;
  videoClosed_ = std::move(closed);
  rewardedLoaded_ = false;
}

void AdsService::ShowBanner(BannerPosition position) {
  if (!initialized_ || !config_.bannerLoads) {
    runtime_.log().Info("Ads: no banner to show");
    return;
  }
  bannerShown_ = true;
  bannerPosition_ = position;
  runtime_.log().Info("Ads: would show a banner \"" + config_.bannerUnit + "\"");
}

void AdsService::HideBanner() {
  if (bannerShown_) runtime_.log().Info("Ads: would hide the banner");
  bannerShown_ = false;
}

void AdsService::SetConsent(bool granted) {
  // Empty until the first answer, which tells "not asked" from "refused".
  consent_ = granted;
  runtime_.log().Info(std::string("Ads: consent ") + (granted ? "given" : "refused") + ", kept on this device only");
}

void AdsService::Close() {
  Showing was = showing_;
  if (was == Showing::None) return;
  // State is cleared and the next ad loaded before the callback runs, so the callback may open
  // another show itself.
  showing_ = Showing::None;
  Load();  // a real package fetches the next one after a show
  if (was == Showing::Interstitial) {
    runtime_.log().Info("Ads: interstitial closed");
    // The callback is moved into a local first, so a new show started inside it can store its own
    // callback without replacing the one that is running.
    if (auto call = std::move(interstitialClosed_)) call();
  } else {
    bool rewarded = config_.rewardedVideoWatched;
    runtime_.log().Info(std::string("Ads: rewarded video closed, ") + (rewarded ? "rewarded" : "not rewarded"));
    if (auto call = std::move(videoClosed_)) call(rewarded);
  }
}

void AdsService::OnUpdate() {
  if (!showing()) return;
  // Real time: a paused game still gets its ad closed.
  openFor_ += runtime_.time().unscaledDeltaTime();
  // With showSeconds at 1 and frames of 0.25 s, the fourth update closes the show.
  if (openFor_ >= config_.showSeconds) Close();
}

void AdsService::OnGuiEnd() {
  GuiSystem* gui = runtime_.GetSystem<GuiSystem>();
  if (!gui) return;
  ImmediateGui& draw = gui->immediate();
  // The depth belongs to the shared GUI state, so it is put back at the end.
  int depth = draw.depth;
  draw.depth = -2000;  // over everything the game draws
  Vector2 screen = draw.screenSize();
  if (bannerShown_) {
    // Only top or bottom affects the drawing; the box is always centred. On a 1280 by 720 screen a
    // bottom banner starts at (480, 670).
    bool top = bannerPosition_ == BannerPosition::Top || bannerPosition_ == BannerPosition::TopLeft ||
               bannerPosition_ == BannerPosition::TopRight;
    draw.Box({(screen.x - 320) / 2, top ? 0.f : screen.y - 50, 320, 50}, "Ad banner");
  }
  if (showing()) {
    Rect panel{screen.x * 0.2f, screen.y * 0.2f, screen.x * 0.6f, screen.y * 0.6f};
    const char* text = showing_ == Showing::Interstitial ? "Advertisement\n(stand-in, closes by itself)"
                                                         : "Rewarded video\n(stand-in, closes by itself)";
    if (draw.Button(panel, text)) Close();
  }
  draw.depth = depth;
}

}  // namespace engine
