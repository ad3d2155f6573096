// Ads and analytics on the desktop kits, and on a scripted kit for the paths a phone takes.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessRunner.h"
#include "online/ads/AdmobPresenter.h"
#include "online/analytics/AnalyticsService.h"
#include "online/support/RecordingUI.h"
#include "online/support/TlsServer.h"
#include "support/FrameFixture.h"

namespace onlinetest {
namespace {

using Event = kv::DesktopAnalyticsKit::Event;

// A phone's ad kit as the test scripts it: loads succeed unless told, shows end as told.
struct ScriptedAd : kv::IAdObject {
  // Close and Reward each raise a single callback: a Reward show reports the earned reward with no
  // onClosed after it, and the presenter must finish on that alone. Nothing raises none.
  enum class End { Close, FailToShow, Reward, Nothing } end = End::Close;
  bool failLoad = false;
  int shows = 0;
  // Answers inside the call, so the callbacks have to be set before Load, and a presenter can be
  // ready as soon as it is built, with no frame run.
  void Load() override {
    if (failLoad) onFailedToLoad(kv::AdError{"no fill"});
    else onLoaded();
  }
  // Reads end at the moment of showing, so a test can change how an ad that is already loaded will
  // finish.
  void Show() override {
    ++shows;
    if (end == End::Close) onClosed();
    if (end == End::FailToShow) onFailedToShow(kv::AdError{"broken"});
    if (end == End::Reward) onRewardEarned();
  }
};

struct ScriptedKit : kv::IAdKit {
  // Each ad in the order it was made, of both kinds. Tests reach into it by index or with back()
  // to script the ad that will be shown next.
  std::vector<std::shared_ptr<ScriptedAd>> made;
  ScriptedAd::End nextEnd = ScriptedAd::End::Close;
  bool failLoads = false;
  std::vector<std::string> devices;
  void Start(std::function<void()> onStarted) override { onStarted(); }
  void SetTestDevices(const std::vector<std::string>& ids) override { devices = ids; }
  // Copies nextEnd and failLoads into the new ad. Changing them later affects only ads made
  // afterwards; an existing one is changed through made.
  std::shared_ptr<kv::IAdObject> Make() {
    auto ad = std::make_shared<ScriptedAd>();
    ad->end = nextEnd;
    ad->failLoad = failLoads;
    made.push_back(ad);
    return ad;
  }
  std::shared_ptr<kv::IAdObject> NewInterstitial(const std::string&) override { return Make(); }
  std::shared_ptr<kv::IAdObject> NewRewarded(const std::string&) override { return Make(); }
};

class AdsTest : public ::testing::Test {
protected:
  // The kit is set before PostInitialize, which logs the "login" event that heads each list of
  // keys. The ad ids in env are only used once a test builds its presenter, so a test can still
  // alter them.
  AdsTest() : runner(kvtest::Frames(1.f / 60.f)) {
    kv::App::ResetForTests();
    kv::App::setMainUI(&ui);
    analytics.kit = events;
    analytics.PostInitialize();
    env.admobAndroid = kv::EnvAdMob{std::nullopt, std::string("i"), std::string("r")};
    env.testDevices = std::vector<std::string>{"dev-1"};
  }
  ~AdsTest() override { kv::App::ResetForTests(); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (auto& e : events->events()) out.push_back(e.key);
    return out;
  }
  // False covers both a show that reports failure and one that does not finish.
  bool Run(engine::Task<bool> t) { return RunUntilDone(runner, t) && t.Result(); }

  engine::testing::HeadlessRunner runner;
  RecordingUI ui;
  std::shared_ptr<kv::DesktopAnalyticsKit> events = std::make_shared<kv::DesktopAnalyticsKit>();
  kv::AnalyticsService analytics;
  kv::Environment env;
};

TEST_F(AdsTest, DesktopAdsFailCleanlyAndAnalyticsKeepsEveryEvent) {
  kv::AdmobPresenter ads(env, std::make_shared<kv::DesktopAdKit>(), &analytics);
  int plays = 0, closes = 0;
  auto onPlay = [&] { ++plays; };
  auto onClose = [&] { ++closes; };
  EXPECT_FALSE(Run(ads.ShowInterstitial(onPlay, onClose)));
  EXPECT_FALSE(Run(ads.ShowReward(onPlay, onClose)));
  // An ad that never loaded is never announced, so neither callback runs: the game has nothing to
  // pause and nothing to resume.
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"login", "ads_i_start", "ads_i_failed", "ads_r_start", "ads_r_failed"}));
  ASSERT_EQ(ui.alerts.size(), 1u) << "only the rewarded ad tells the player";
  EXPECT_EQ(ui.alerts[0].text, "ads.loading.failed");
  EXPECT_FALSE(ads.ready());

  analytics.LogEvent("Area", "3", "Gate");
  EXPECT_EQ(events->events().back(), (Event{"Area", "3", "Gate"}));
}

TEST_F(AdsTest, WithoutAndroidIdsEveryShowFailsAtOnce) {
  // Removed before the presenter is built, because building it is what loads the first ads.
  env.admobAndroid.reset();
  auto kit = std::make_shared<ScriptedKit>();
  kv::AdmobPresenter ads(env, kit, &analytics);
  EXPECT_FALSE(Run(ads.ShowInterstitial({}, {})));
  EXPECT_FALSE(Run(ads.ShowReward({}, {})));
  // The kit was never asked for an ad, neither ahead of time nor by the two shows, yet the
  // rewarded one still alerts the player.
  EXPECT_TRUE(kit->made.empty());
  EXPECT_EQ(ui.alerts.size(), 1u);
}

TEST_F(AdsTest, ShowsEndAsTheKitSays) {
  auto kit = std::make_shared<ScriptedKit>();
  kv::AdmobPresenter ads(env, kit, &analytics);
  EXPECT_EQ(kit->devices, (std::vector<std::string>{"dev-1"}));
  ASSERT_TRUE(ads.ready());
  EXPECT_EQ(kit->made.size(), 2u) << "one of each kind is loaded ahead";

  // A closed interstitial: true, both callbacks, and the next one loads at once.
  int plays = 0, closes = 0;
  EXPECT_TRUE(Run(ads.ShowInterstitial([&] { ++plays; }, [&] { ++closes; })));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(closes, 1);
  // made[0] was shown and made[2] has replaced it; made[1] is the rewarded ad, still waiting.
  EXPECT_EQ(kit->made.size(), 3u);
  EXPECT_TRUE(ads.hasInterstitial());

  // One that fails to show reports false and still closes what onPlay opened.
  kit->made.back()->end = ScriptedAd::End::FailToShow;
  EXPECT_FALSE(Run(ads.ShowInterstitial([&] { ++plays; }, [&] { ++closes; })));
  EXPECT_EQ(closes, 2);

  // A rewarded ad closed early grants nothing; an earned reward grants and logs its completion.
  kit->made[1]->end = ScriptedAd::End::Close;
  EXPECT_FALSE(Run(ads.ShowReward({}, [&] { ++closes; })));
  EXPECT_EQ(closes, 3);
  ASSERT_TRUE(ads.hasRewarded());
  // Showing made[1] used it up and loaded another rewarded ad, which is now the newest.
  kit->made.back()->end = ScriptedAd::End::Reward;
  EXPECT_TRUE(Run(ads.ShowReward({}, {})));
  EXPECT_EQ(Keys().back(), "ads_r_complete");

  // A failed rewarded show keeps its reason for the player.
  kit->made.back()->end = ScriptedAd::End::FailToShow;
  // Set on the kit too, so an ad made from here on would fail in the same way.
  kit->nextEnd = ScriptedAd::End::FailToShow;
  EXPECT_FALSE(Run(ads.ShowReward({}, {})));
  EXPECT_EQ(ads.GetLastRewardedError(), "broken");
  // A show that breaks leaves its reason to be asked for and raises no alert, unlike an ad that
  // could not be loaded.
  EXPECT_TRUE(ui.alerts.empty());
}

TEST_F(AdsTest, AFailedLoadIsReportedAndTheNextShowLoadsAgain) {
  auto kit = std::make_shared<ScriptedKit>();
  // Set before the presenter is built, so the ads it loads ahead fail already.
  kit->failLoads = true;
  kv::AdmobPresenter ads(env, kit, &analytics);
  EXPECT_FALSE(ads.hasInterstitial());
  EXPECT_FALSE(Run(ads.ShowReward({}, {})));
  EXPECT_EQ(ads.GetLastRewardedError(), "no fill");
  ASSERT_EQ(ui.alerts.size(), 1u);
  // The kit's reason follows the message key on a second line; the desktop kit's failure above
  // shows the key alone.
  EXPECT_EQ(ui.alerts[0].text, "ads.loading.failed\nno fill");
  kit->failLoads = false;
  // The earlier ads keep their copied failLoad, so this success can only come from a newly made
  // one.
  EXPECT_TRUE(Run(ads.ShowInterstitial({}, {})));
}

}  // namespace
}  // namespace onlinetest
