#pragma once
// The game's full-screen ads over the ads service: a request waits its delay in real time
// (pausing stops game time, not this) and is shown from the per-frame step. One instance per
// runtime lives across scenes; a later one destroys itself. Every "s_" operation does nothing
// without the instance.
#include <functional>

#include "engine/runtime/component.h"
#include "engine/services/ads_service.h"

namespace borvek {

class AdsController : public engine::Component {
 public:
  bool bShowInterstitial = false;
  float fShowInterstitialTime = 0;  // real time
  bool bShowVideo = false;
  float fShowVideoTime = 0;  // real time
  std::function<void(bool)> onVideoClosed;
  // Replaced by each request and taken when the interstitial shows: one runs at most once.
  std::function<void()> m_InterstitialClosed;

  // The live instance of this runtime, or null.
  static AdsController* AdInstance();
  static void s_ShowInterstitial(float delay, std::function<void()> closed = {});
  static void s_ShowInterstitialOrVideo(float delay);
  // A loaded rewarded video when there is one, else an interstitial whose close reports true.
  void ShowInterstitialOrVideo(std::function<void(bool)> callback, float delay);
  // Without a loaded video: "The video is not ready!" and no callback.
  static void s_ShowRewardVideo(std::function<void(bool)> callback);
  static bool s_IsInterstitialAvailable();
  static bool s_IsVideoReady();
  static void s_ShowBannerView(engine::BannerPosition position);
  static void s_HideBannerView();
  static void AdsBannerShow(bool show, engine::BannerPosition position);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float Now() const;
  engine::AdsService* service() const;
};

}  // namespace borvek
