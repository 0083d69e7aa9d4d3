/*
 * Checks the ads, games sign-in, store page and platform services, with a fresh Runtime wherever a
 * service needs one. The ad tests share a fixture that installs the GUI and the ads on one
 * runtime, then move time forward with Step and record what the callbacks deliver. Sign-in answers
 * inside the Authenticate call, so its result is read without a step. Store addresses are first
 * built as text and then handed to an opener that collects them, which shows what would have left
 * the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/runtime/runtime.h"
#include "engine/services/ads_service.h"
#include "engine/services/games_sign_in.h"
#include "engine/services/platform.h"
#include "engine/services/store_pages.h"

namespace engine {
namespace {

class AdsTest : public ::testing::Test {
 protected:
  // The GUI goes in before the ads, whose overlay is looked for in the GUI's last frame. Capture
  // keeps the log lines for the Contains check, and echo is off.
  AdsTest() : gui(GuiSystem::Install(runtime)), ads(AdsService::Install(runtime)) {
    runtime.log().SetCapture(true);
    runtime.log().SetEcho(false);
  }
  // Must stay the first member: members are initialised in the order they are declared, and both
  // references below come from installing into this runtime.
  Runtime runtime;
  GuiSystem& gui;
  AdsService& ads;
};

// With a time scale of 0, scaled time stands still, so the overlay can close only by real time.
// After 0.5 s it is still up; after 0.5 + 0.6 = 1.1 s it has closed and called back.
TEST_F(AdsTest, InterstitialClosesAfterASecondOfRealTimeEvenWhenPaused) {
  ads.Initialize();
  ASSERT_TRUE(ads.IsInterstitialAvailable());
  int closed = 0;
  runtime.time().SetTimeScale(0);
  ads.ShowInterstitial([&] { ++closed; });
  runtime.Step(0.5f);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(gui.lastFrame().back().kind, DrawKind::Button);  // the overlay
  EXPECT_EQ(closed, 0);
  runtime.Step(0.6f);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(closed, 1);
  // Two more seconds must not run the callback again: closed stays at 1.
  runtime.Step(2.f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ads.IsInterstitialAvailable());  // the next one was loaded
  EXPECT_TRUE(runtime.log().Contains("would show an interstitial"));
}

TEST_F(AdsTest, AClickOnTheOverlayClosesIt) {
  ads.Initialize();
  std::vector<bool> rewards;
  ads.ShowRewardedVideo([&](bool rewarded) { rewards.push_back(rewarded); });
  // The overlay gets a frame before the click so that there is something to hit. The three steps
  // add up to 0.06 s, far less than the second an interstitial stays up by itself.
  runtime.Step(0.02f);
  InputSystem::Install(runtime).Click({640, 360});
  runtime.Step(0.02f);
  runtime.Step(0.02f);
  EXPECT_EQ(rewards, std::vector<bool>{true});
}

// One configuration with what should be available after loading; rewards lists the callback values
// expected, in order.
struct LoadCase {
  const char* name;
  AdsConfig config;
  bool interstitial;
  bool video;
  std::vector<bool> rewards;
};

class AdsLoadTest : public AdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdsLoadTest, ConfigurationDecidesWhatLoadsAndWhatCallsBack) {
  const LoadCase& c = GetParam();
  // The configuration is set before Initialize, and availability is read straight after it without
  // a step.
  ads.Configure(c.config);
  ads.Initialize();
  EXPECT_EQ(ads.IsInterstitialAvailable(), c.interstitial);
  EXPECT_EQ(ads.IsRewardedVideoReady(), c.video);
  std::vector<bool> rewards;
  ads.ShowRewardedVideo([&](bool rewarded) { rewards.push_back(rewarded); });
  // 60 steps of 0.05 s make 3 s, enough for the video to end without a click. Comparing the whole
  // list also catches a missing or a second callback.
  for (int i = 0; i < 60; ++i) runtime.Step(0.05f);
  EXPECT_EQ(rewards, c.rewards);
}

AdsConfig Config(bool interstitial, bool video, bool watched) {
  AdsConfig config;
  config.interstitialLoads = interstitial;
  config.rewardedVideoLoads = video;
  config.rewardedVideoWatched = watched;
  return config;
}

// A video that fails to load still calls back once, with false, so a caller waiting for the answer
// is not left hanging. Leaving early gives the same answer although the video was ready.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsLoadTest,
    ::testing::Values(LoadCase{"AllLoad", Config(true, true, true), true, true, {true}},
                      LoadCase{"VideoFails", Config(true, false, true), true, false, {false}},
                      LoadCase{"VideoLeftEarly", Config(false, true, false), false, true, {false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, NothingShowsBeforeInitialisationAndConsentIsKept) {
  int closed = 0;
  // Before Initialize there is nothing to show, yet the callback runs within the call, so the game
  // can carry on.
  ads.ShowInterstitial([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.showing());
  ads.ShowBanner(BannerPosition::Top);
  EXPECT_FALSE(ads.bannerShown());
  ads.Initialize();
  ads.ShowBanner(BannerPosition::Top);
  EXPECT_TRUE(ads.bannerShown());
  ads.HideBanner();
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_FALSE(ads.consent());
  ads.SetConsent(false);
  EXPECT_EQ(ads.consent(), false);
}

// result goes from false to true and back to false, so both checks depend on the callback having
// run. The failed attempt must also clear the earlier success.
TEST(GamesSignIn, SignsInAsTheConfiguredUserOrFails) {
  Runtime runtime;
  runtime.log().SetEcho(false);
  auto& signIn = GamesSignIn::Of(runtime);
  signIn.Configure({true, "Ann"});
  bool result = false;
  signIn.Authenticate(runtime, [&](bool ok) { result = ok; });
  EXPECT_TRUE(result);
  EXPECT_EQ(signIn.userName(), "Ann");
  signIn.Configure({false, ""});
  signIn.Authenticate(runtime, [&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_FALSE(signIn.authenticated());
  Runtime other;
  EXPECT_FALSE(GamesSignIn::Of(other).authenticated());
}

// An empty id gives an empty address, which OpenStorePage then refuses. With a developer name
// MoreGamesAddress picks the Play developer page, and without one it falls back to the RuStore
// page of the app.
TEST(StorePages, AddressesAndOpening) {
  EXPECT_EQ(RatePageAddress("com.orvanta.game", "gp"), "https://play.google.com/store/apps/details?id=com.orvanta.game");
  EXPECT_EQ(RatePageAddress("com.orvanta.game", "rustore"), "https://apps.rustore.ru/app/com.orvanta.game");
  EXPECT_EQ(RatePageAddress("", "gp"), "");
  // An id cannot add a parameter or a path of its own.
  EXPECT_EQ(RatePageAddress("a b&x=1/..", "gp"), "https://play.google.com/store/apps/details?id=a%20b%26x%3D1%2F..");
  EXPECT_EQ(MoreGamesAddress("", ""), "");
  EXPECT_EQ(MoreGamesAddress("com.x", "Studio"), "https://play.google.com/store/apps/dev?id=Studio");
  EXPECT_EQ(MoreGamesAddress("com.x", ""), "https://apps.rustore.ru/app/com.x?showAll=true");

  Runtime runtime;
  runtime.log().SetEcho(false);
  std::vector<std::string> opened;
  // The opener records addresses instead of starting a browser, so the final comparison also
  // proves that none of the refused ones got through.
  runtime.application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(OpenStorePage(runtime, RatePageAddress("com.x", "gp")));
  EXPECT_FALSE(OpenStorePage(runtime, ""));
  // Addresses from the build's settings that are not web pages are refused.
  StoreAddresses market;
  market.androidDetails = "market://details?id=";
  EXPECT_FALSE(OpenStorePage(runtime, RatePageAddress("com.x", "gp", market)));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "http://", "xdg-open; rm", "HTTPS:"})
    EXPECT_FALSE(OpenStorePage(runtime, refused)) << refused;
  // The scheme is matched without regard to case, and the address reaches the opener exactly as
  // given.
  EXPECT_TRUE(OpenStorePage(runtime, "HTTPS://example.org/x"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.x", "HTTPS://example.org/x"}));
}

TEST(Platform, LanguageNamesAndDataFolder) {
  EXPECT_EQ(SystemLanguageName("ru"), "Russian");
  EXPECT_EQ(SystemLanguageName("uk"), "Ukrainian");
  EXPECT_EQ(SystemLanguageName("xx"), "Unknown");
  Runtime runtime;
  runtime.application().SetSystemLanguage("uk");
  EXPECT_EQ(SystemLanguage(runtime), "Ukrainian");
  std::string folder = ::testing::TempDir() + "borvek_services_test";
  runtime.application().SetDataFolder(folder);
  // The path ends in a slash, ready for a file name to be added, and the folder has to exist on
  // disk once the call returns.
  EXPECT_EQ(LocalDataPath(runtime), folder + "/app.data/");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/app.data"));
}

}  // namespace
}  // namespace engine
