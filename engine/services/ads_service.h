#pragma once
// Stand-in for an ads mediation package: interstitials, rewarded videos and banners whose
// loaded or failed state comes from configuration. A show is a small local overlay that
// closes after a second of real time or a click and then calls back; the consent answer is
// recorded; nothing is tracked or sent. Each step logs what a real package would have done.
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/system.h"

namespace engine {

class Runtime;

struct AdsConfig {
  bool interstitialLoads = true;
  bool rewardedVideoLoads = true;
  bool bannerLoads = true;
  bool rewardedVideoWatched = true;  // the viewer stays to the end and earns the reward
  float showSeconds = 1;             // how long a show stays open
  std::string appId;
  std::string interstitialUnit;
  std::string rewardedVideoUnit;
  std::string bannerUnit;
};

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class AdsService : public System {
 public:
  explicit AdsService(Runtime& runtime) : runtime_(runtime) {}
  static AdsService& Install(Runtime& runtime);

  // Before the interface ends its frame, so the overlay is drawn and clickable.
  int order() const override { return 150; }
  void OnUpdate() override;
  void OnGuiEnd() override;

  void Configure(AdsConfig config);
  const AdsConfig& config() const { return config_; }
  void Initialize();
  bool initialized() const { return initialized_; }

  bool IsInterstitialAvailable() const { return initialized_ && interstitialLoaded_; }
  bool IsRewardedVideoReady() const { return initialized_ && rewardedLoaded_; }
  // Not loaded: the callback runs at once (interstitial: closed; video: no reward).
  void ShowInterstitial(std::function<void()> closed);
  void ShowRewardedVideo(std::function<void(bool rewarded)> closed);
  void ShowBanner(BannerPosition position);
  void HideBanner();
  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

  void SetConsent(bool granted);
  std::optional<bool> consent() const { return consent_; }

  bool showing() const { return showing_ != Showing::None; }
  // Closes the open show at once, as a click on it does.
  void Close();

 private:
  enum class Showing { None, Interstitial, RewardedVideo };
  void Load();

  Runtime& runtime_;
  AdsConfig config_;
  bool initialized_ = false;
  bool interstitialLoaded_ = false;
  bool rewardedLoaded_ = false;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  std::optional<bool> consent_;
  Showing showing_ = Showing::None;
  double openFor_ = 0;
  std::function<void()> interstitialClosed_;
  std::function<void(bool)> videoClosed_;
};

}  // namespace engine
