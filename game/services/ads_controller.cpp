#include "game/services/ads_controller.h"

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "engine/services/ads_service.h"

namespace borvek {

namespace {
engine::RuntimeLocal<engine::Ref<AdsController>> instance;
}

AdsController* AdsController::AdInstance() { return instance.Get().get(); }

void AdsController::s_ShowInterstitial(float delay, std::function<void()> closed) {
  AdsController* ads = AdInstance();
  if (!ads) return;
  ads->m_InterstitialClosed = std::move(closed);
  ads->bShowInterstitial = true;
  ads->fShowInterstitialTime = static_cast<float>(ads->runtime().time().realtimeSinceStartup()) + delay;
}

void AdsController::Awake() {
  engine::Ref<AdsController>& current = instance.Get(runtime());
  if (current && current.get() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  current = this;
  runtime().DontDestroyOnLoad(gameObject());
  engine::AdsService::Install(runtime()).Initialize();
  bShowInterstitial = false;
  fShowInterstitialTime = 0;
}

void AdsController::Update() {
  if (!bShowInterstitial) return;
  if (runtime().time().realtimeSinceStartup() < fShowInterstitialTime) return;
  bShowInterstitial = false;
  engine::AdsService::Install(runtime()).ShowInterstitial(m_InterstitialClosed ? m_InterstitialClosed : [] {});
}

void AdsController::OnDestroy() {
  engine::Ref<AdsController>& current = instance.Get(runtime());
  if (current.get() == this) current = nullptr;
}

}  // namespace borvek
