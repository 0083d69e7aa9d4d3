#pragma once
// The game's full-screen ads: a request waits its delay in real time (pausing stops game time,
// not this), then the ads service shows an interstitial. Only what the menus call is here.
#include <functional>

#include "engine/runtime/component.h"

namespace borvek {

class AdsController : public engine::Component {
 public:
  bool bShowInterstitial = false;
  float fShowInterstitialTime = 0;  // real time
  std::function<void()> m_InterstitialClosed;

  // The live instance of this runtime, or null.
  static AdsController* AdInstance();
  // Nothing without an instance.
  static void s_ShowInterstitial(float delay, std::function<void()> closed = {});

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace borvek
