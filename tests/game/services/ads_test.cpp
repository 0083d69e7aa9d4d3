// Ads on a manual clock, the load throttle, the build's global values, store links and the
// link opener, each through a recording opener: nothing leaves the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/match_peer.h"
#include "engine/services/ads_service.h"
#include "engine/services/service_settings.h"
#include "game/services/ads_controller.h"
#include "game/services/globals.h"
#include "game/services/load_interval.h"
#include "game/services/store_view.h"
#include "game/ui/interface_effects.h"
#include "service_world.h"

using test::Peer;
using test::StepFor;

namespace {

// Counts captured log lines that hold the text, a line once however often the text occurs in it.
// Lines from before the last ClearCapture are gone, so the callers clear first when they want one
// case's count.
int Count(engine::Runtime& rt, const std::string& text) {
  int n = 0;
  for (const auto& line : rt.log().captured())
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The instance is looked up inside With, so the static call runs in this peer's runtime.
    ads = game.With([] { return borvek::AdsController::AdInstance(); });
    ASSERT_NE(ads, nullptr);
    service = &engine::AdsService::Install(game.rt);
    game.rt.time().SetTimeScale(0);  // paused: the delays still pass in real time
    game.rt.log().ClearCapture();
  }
  // Changes one flag on a copy of the current configuration, so the other settings stay as they
  // were.
  void Configure(bool videoLoads) {
    engine::AdsConfig config = service->config();
    config.rewardedVideoLoads = videoLoads;
    service->Configure(config);
  }
  template <class Fn>
  void Do(Fn fn) {
    // Wraps a void action for With, which passes on its lambda's result and so needs something to
    // return.
    game.With([&] {
      fn();
      return 0;
    });
  }
  // The peer owns the runtime in which the two pointers below live; they are valid as long as it
  // is.
  Peer game{"ads"};
  borvek::AdsController* ads = nullptr;
  engine::AdsService* service = nullptr;
};

// Real time decides here: the first request is due at 0.1. The second comes at 0.05 and moves the
// showing to 0.15. At 0.12 nothing may show yet, and at 0.17 the ad is up.
TEST_F(Ads, TwoRequestsWithinTheDelayShowOneInterstitialAtTheLaterTime) {
  int first = 0, second = 0;
  Do([&] { borvek::AdsController::s_ShowInterstitial(0.1f, [&] { ++first; }); });
  game.rt.Step(0.05f);
  Do([&] { borvek::AdsController::s_ShowInterstitial(0.1f, [&] { ++second; }); });
  game.rt.Step(0.07f);  // past the first request's time, before the second's
  EXPECT_FALSE(service->showing());
  game.rt.Step(0.05f);
  EXPECT_TRUE(service->showing());
  // The callbacks are counted after two more seconds, which leaves the ad time to end.
  StepFor({&game}, 2);
  EXPECT_EQ(Count(game.rt, "would show an interstitial"), 1);
  EXPECT_EQ(first, 0) << "the replaced request's callback never runs";
  EXPECT_EQ(second, 1);
}

TEST_F(Ads, InterstitialOrVideoCallsBackOnceAndNoStaleCallbackRunsLater) {
  struct Case {
    bool videoLoads;
    const char* shown;
  };
  // When a video loads it is preferred; otherwise an interstitial takes its place. The caller gets
  // a single true in both cases and cannot tell from the result which was shown.
  for (const Case& c : {Case{true, "would show a rewarded video"}, Case{false, "would show an interstitial"}}) {
    SCOPED_TRACE(c.shown);
    Configure(c.videoLoads);
    game.rt.log().ClearCapture();
    std::vector<bool> results;
    Do([&] { ads->ShowInterstitialOrVideo([&](bool ok) { results.push_back(ok); }, 0.1f); });
    game.rt.Step(0.05f);
    // Half of the 0.1 delay has passed, so the ad must still be waiting.
    EXPECT_FALSE(service->showing());
    StepFor({&game}, 2);
    EXPECT_EQ(Count(game.rt, c.shown), 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    // A later interstitial without a callback must not run the earlier one again.
    Do([] { borvek::AdsController::s_ShowInterstitial(0.1f); });
    StepFor({&game}, 2);
    // Both forms are tried without a callback. One left over from the first request would add a
    // second true to the results.
    Do([] { borvek::AdsController::s_ShowInterstitialOrVideo(0.1f); });
    StepFor({&game}, 2);
    EXPECT_EQ(results, std::vector<bool>{true});
  }
}

TEST_F(Ads, ARewardedVideoThatIsNotReadySaysSoAndCallsNothing) {
  // With no video loaded, the request answers with a bubble on the screen, and the callback is not
  // called even with false; a caller must not wait for it.
  Configure(false);
  int calls = 0;
  Do([&] { borvek::AdsController::s_ShowRewardVideo([&](bool) { ++calls; }); });
  auto* bubble = game.With([] { return borvek::BubbleInfoUGUI::Instance(); });
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->m_Text->text, "The video is not ready!");
  EXPECT_TRUE(bubble->m_Text->gameObject().activeSelf());
  StepFor({&game}, 2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(game.With([] { return borvek::AdsController::s_IsVideoReady(); }));

  // The same call succeeds once videos load, which shows that the earlier refusal left nothing
  // blocked.
  Configure(true);
  std::vector<bool> rewards;
  Do([&] { borvek::AdsController::s_ShowRewardVideo([&](bool r) { rewards.push_back(r); }); });
  StepFor({&game}, 2);
  EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(Ads, BannersFollowTheirCalls) {
  // Banner loading is switched on first, on a copy that keeps the other settings.
  engine::AdsConfig config = service->config();
  config.bannerLoads = true;
  service->Configure(config);
  Do([] { borvek::AdsController::AdsBannerShow(true, engine::BannerPosition::Top); });
  EXPECT_TRUE(service->bannerShown());
  EXPECT_EQ(service->bannerPosition(), engine::BannerPosition::Top);
  Do([] { borvek::AdsController::AdsBannerShow(false, engine::BannerPosition::Top); });
  EXPECT_FALSE(service->bannerShown());
}

TEST_F(Ads, OneControllerLivesAcrossScenesAndALaterOneDestroysItself) {
  // The controller must outlive the change of scene: one is found afterwards, and the instance is
  // the very pointer taken in SetUp.
  Do([&] { game.rt.LoadScene("mainmenu"); });
  StepFor({&game}, 0.1f);
  EXPECT_EQ(game.rt.FindObjectsOfType<borvek::AdsController>().size(), 1u);
  EXPECT_EQ(game.With([] { return borvek::AdsController::AdInstance(); }), ads);
  // The first scene's loader brings the menu, whose controller gives way to the living one.
  Do([&] { game.rt.LoadScene("boot"); });
  StepFor({&game}, 0.2f);
  EXPECT_EQ(game.rt.activeSceneName(), "mainmenu");
  EXPECT_EQ(game.rt.FindObjectsOfType<borvek::AdsController>().size(), 1u);
}

TEST(AdsWithout, NoControllerNoRequest) {
  test::ServiceWorld world;
  // The static calls must cope with a missing controller: requests are dropped without their
  // callbacks, and the availability question answers false.
  world.With([] {
    borvek::AdsController::s_ShowInterstitial(0.1f, [] { ADD_FAILURE() << "no controller, no callback"; });
    borvek::AdsController::s_ShowRewardVideo([](bool) { ADD_FAILURE() << "no controller, no callback"; });
    EXPECT_FALSE(borvek::AdsController::s_IsInterstitialAvailable());
    return 0;
  });
  // The frames give a request wrongly queued for later the chance to come due and fail the test.
  world.Frames(30);
}

// ---------------------------------------------------------------- LoadInterval

struct ThrottleStep {
  double at;          // real time of the step
  const char* op;     // "load+", "load-", "show", "shown+", "shown-", "start"
  // Both expectations are read after the step's operation, at the step's own time.
  bool shouldLoad;    // ShouldStartLoad afterwards
  bool tooMany;
};

TEST(LoadInterval, SequencesOfLoadsAndShows) {
  struct Case {
    const char* name;
    std::vector<ThrottleStep> steps;
  };
  // Rounds lie 31 seconds apart, so the 30-second wait after a failure is over each time and does
  // not hide the limit. In the round with i = 10, at 310 seconds, too many errors are expected as
  // soon as the load starts, before its failure is reported.
  std::vector<ThrottleStep> elevenFailures;
  for (int i = 0; i < 11; ++i) {
    elevenFailures.push_back({i * 31.0, "start", false, i + 1 > 10});
    elevenFailures.push_back({i * 31.0, "load-", false, i + 1 > 10});
  }
  // At 400 seconds, 90 after the last failure, loading is still refused: past the limit, waiting
  // no longer helps.
  elevenFailures.push_back({400, "none", false, true});
  // A load that is running or has succeeded blocks another one. The waits count from the end of an
  // operation: a show begun at 10 and ended at 12 allows a load at 17, not at 15. A failed show
  // ended at 1 allows one at 11, and a failed load at 0 allows one at exactly 30.
  const std::vector<Case> cases = {
      {"fresh", {{0, "none", true, false}}},
      {"loaded", {{0, "start", false, false}, {1, "load+", false, false}}},
      {"failed waits 30 s", {{0, "start", false, false}, {0, "load-", false, false}, {29.9, "none", false, false},
                             {30, "none", true, false}}},
      {"shown waits 5 s", {{0, "start", false, false}, {0, "load+", false, false}, {10, "show", false, false},
                           {12, "shown+", false, false}, {16.9, "none", false, false}, {17, "none", true, false}}},
      {"failed show waits 10 s", {{0, "start", false, false}, {0, "load+", false, false}, {1, "show", false, false},
                                  {1, "shown-", false, false}, {10.9, "none", false, false}, {11, "none", true, false}}},
      {"eleven failures stop loading", elevenFailures},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The throttle reads its clock through this reference, so setting now moves its time without
    // waiting.
    double now = 0;
    borvek::LoadInterval throttle([&] { return now; });
    // A last closing time far in the past lets a fresh throttle load at time 0, as the "fresh"
    // case expects.
    EXPECT_FLOAT_EQ(throttle.m_LastClosedTime, -9999);
    for (const ThrottleStep& s : c.steps) {
      now = s.at;
      std::string op = s.op;
      // An operation without a branch here, such as "none", changes nothing; the step then just
      // checks the state at its time.
      if (op == "start") throttle.StartLoad();
      if (op == "load+") throttle.EndLoad(true);
      if (op == "load-") throttle.EndLoad(false);
      if (op == "show") throttle.StartShow();
      if (op == "shown+") throttle.EndShow(true);
      if (op == "shown-") throttle.EndShow(false);
      EXPECT_EQ(throttle.ShouldStartLoad(), s.shouldLoad) << op << " at " << s.at;
      EXPECT_EQ(throttle.IsTooManyError(), s.tooMany) << op << " at " << s.at;
    }
  }
}

// ---------------------------------------------------------------- Globals, AdConf

TEST(Globals, ValuesAndBase64BothWays) {
  test::ServiceWorld world;
  EXPECT_STREQ(borvek::Globals::version, "1.0");
  EXPECT_EQ(borvek::Globals::GameTitle(), "Orvanta");
  struct Case {
    std::string text, base64;
  };
  // One, two and three bytes cover the endings "==", "=" and no padding. The binary case gives its
  // length because a plain literal would end at its zero byte.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"https://config.invalid/a?b=c", "aHR0cHM6Ly9jb25maWcuaW52YWxpZC9hP2I9Yw=="},
                        Case{std::string("\xff\x00\xfe", 3), "/wD+"}, Case{"Привет", "0J/RgNC40LLQtdGC"}}) {
    world.With([&] {
      EXPECT_EQ(borvek::Globals::StringToBase64(c.text), c.base64);
      EXPECT_EQ(borvek::Globals::Base64ToString(c.base64), c.text);
      return 0;
    });
  }
  // Covers wrong padding, text after padding, a lone sign and a space. A refused text decodes to
  // an empty string, just as an empty input does, so the log line is what tells them apart; the
  // log is cleared each time so that the line belongs to this text.
  for (const char* invalid : {"Zg=", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm 9", "Zg=a"}) {
    world.rt.log().ClearCapture();
    world.With([&] {
      EXPECT_EQ(borvek::Globals::Base64ToString(invalid), "") << invalid;
      return 0;
    });
    EXPECT_TRUE(world.rt.log().Contains("is not Base64 text")) << invalid;
  }
}

TEST(Globals, LocalDataPathAndTheBuildsIdentifiers) {
  test::ServiceWorld world;
  // The process number keeps test runs on one machine from sharing a folder.
  std::string folder = (std::filesystem::temp_directory_path() / ("borvek-globals-" + std::to_string(getpid()))).string();
  world.rt.application().SetDataFolder(folder);
  world.rt.application().SetContentFolder(BORVEK_CONTENT_DIR);
  EXPECT_EQ(borvek::Globals::GetLocalDataPath(world.rt), folder + "/app.data/");
  // The folder must exist by the time its path is handed out, so that callers can write there at
  // once.
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/app.data"));
  std::filesystem::remove_all(folder);
  // From the stand-in's settings in content/.
  EXPECT_EQ(borvek::Globals::AppId(world.rt), "com.orvanta.survival");
  EXPECT_EQ(borvek::Globals::StorePageAddress(world.rt),
            "https://play.google.com/store/apps/details?id=com.orvanta.survival");
  borvek::AdConf& conf = borvek::AdConf::Instance(world.rt);
  EXPECT_EQ(conf.appId, "orvanta-local-stand-in");
  EXPECT_EQ(conf.adInterstitialUnitId, "interstitial-local");
  EXPECT_EQ(conf.adRewardVideoUnitId, "rewarded-local");
  EXPECT_EQ(conf.adBarUnitId, "banner-local");
  EXPECT_EQ(conf.gameId, "0000000");
  // A second call gives the same object, so references to it stay good.
  EXPECT_EQ(&borvek::AdConf::Instance(world.rt), &conf);
}

// ---------------------------------------------------------------- store links, link opener

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    world.rt.application().SetContentFolder(BORVEK_CONTENT_DIR);
    // Addresses are recorded in the order they are opened, instead of going to a browser.
    world.rt.application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    store = world.With([&] { return &world.Object("Store").AddComponent<borvek::StoreView>(); });
    url = world.With([&] { return &world.Object("Links").AddComponent<borvek::UrlMaster>(); });
    // One frame lets the two new components start before a test calls them.
    world.Frames(1);
  }
  test::ServiceWorld world;
  borvek::StoreView* store = nullptr;
  borvek::UrlMaster* url = nullptr;
  std::vector<std::string> opened;
};

TEST_F(Links, StorePagesFromTheBuildsSettings) {
  engine::ServiceSettings& settings = engine::ServiceSettings::Of(world.rt);
  world.With([&] {
    borvek::StoreView::RateGame();
    borvek::StoreView::MoreGame();
    store->gameObject().SendMessage("RateGame");  // the rating prompt's button
    // The space in this name must come out as %20 in the address.
    settings.developerId = "Orvanta Games";
    settings.storeName = "rustore";
    borvek::StoreView::RateGame();
    borvek::StoreView::MoreGame();
    borvek::StoreView::RateGame("", "gp");
    borvek::StoreView::RateGame("com.x", "");
    return 0;
  });
  // The list is compared whole after two frames, so the number of addresses and their order matter
  // as well as their text.
  world.Frames(2);
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://play.google.com/store/apps/details?id=com.orvanta.survival",
                        "https://apps.rustore.ru/app/com.orvanta.survival?showAll=true",
                        "https://play.google.com/store/apps/details?id=com.orvanta.survival",
                        "https://apps.rustore.ru/app/com.orvanta.survival",
                        "https://play.google.com/store/apps/dev?id=Orvanta%20Games",
                    }));
}

TEST_F(Links, StorePagesThatAreNotWebAddressesAreRefused) {
  // Replaces the start of the store address with another scheme. The check therefore has to apply
  // to the finished address, even though it is built from the build's own settings.
  engine::ServiceSettings::Of(world.rt).addresses.androidDetails = "market://details?id=";
  world.With([] {
    borvek::StoreView::RateGame();
    return 0;
  });
  world.Frames(2);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(world.rt.log().Contains("only http and https addresses are opened"));
}

TEST_F(Links, TheLinkOpenerTakesOnlyWebAddresses) {
  struct Case {
    const char* address;
    bool opens;
  };
  for (const Case& c : {Case{"https://orvanta.example/news", true}, Case{"http://orvanta.example", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"intent://x#Intent;end", false}, Case{"", false}, Case{"https://", false},
                        Case{" https://x", false}}) {
    opened.clear();
    world.With([&] {
      // The link is sent as a message by method name. The explicit std::string makes the argument
      // a string and not a pointer to characters.
      url->gameObject().SendMessage("Url", std::string(c.address));
      return 0;
    });
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
  }
}

// Without a store view in the scene nothing opens.
TEST(StoreViewWithout, NothingOpens) {
  test::ServiceWorld world;
  bool any = false;
  // A flag is enough here, since a single opened address would already fail the test.
  world.rt.application().SetUrlOpener([&](const std::string&) { any = true; });
  world.With([] {
    borvek::StoreView::RateGame();
    borvek::StoreView::MoreGame();
    return 0;
  });
  world.Frames(2);
  EXPECT_FALSE(any);
}

}  // namespace
