// The real start-up headless with the online services on their desktop kits: ads, analytics and
// sign-in run their whole flows to the alerts the player sees, and nothing hangs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanRegistry.h"
#include "online/ads/AdsService.h"
#include "online/analytics/AnalyticsService.h"
#include "online/auth/KvuAuthPresenter.h"
#include "online/auth/NativeService.h"
#include "online/image/ImageLoaderService.h"
#include "ui/shell/ShellFixture.h"

namespace onlinetest {
namespace {

class OnlineSceneTest : public shelltest::ShellTest {
protected:
  OnlineSceneTest() {
    engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("online-scene"));
    static const std::set<std::string> wanted = {
        "GoPooler",         "ImageLoaderService", "SettingService",     "SoundService", "StringBundleService",
        "TimeService",      "AccountService",     "AdsService",         "AnalyticsService", "EnvironmentService",
        "NativeService",    "OAuthService",       "WorldSaveService",   "App"};
    std::vector<kv::BeanRow> rows;
    for (const kv::BeanRow& row : kv::GameBeanTable()) {
      if (wanted.count(row.name) || row.kind == kv::BeanKind::Repository) rows.push_back(row);
    }
    kv::BeanContainer::Reset(rows);
  }
  template <class T>
  bool Finish(const engine::Task<T>& task, int frames = 600) {
    return runner.RunUntil([&] { return task.IsCompleted(); }, frames);
  }
};

TEST_F(OnlineSceneTest, AdsAnalyticsAndSignInRunOnTheDesktopKits) {
  engine::SceneManager::LoadSceneNow("Intro");
  ASSERT_TRUE(RunUntilScene("World"));
  ASSERT_NE(engine::GameObject::Find(kv::NativeService::kContainerName), nullptr) << "the relay object is there";
  EXPECT_TRUE(kv::BeanContainer::GetBean<kv::ImageLoaderService>()->isReady);

  // An interstitial fails quietly: no callback, no alert.
  auto* ads = kv::BeanContainer::GetBean<kv::AdsService>();
  int callbacks = 0;
  auto count = [&] { ++callbacks; };
  auto interstitial = ads->ShowInterstitial(count, count);
  ASSERT_TRUE(Finish(interstitial));
  EXPECT_FALSE(interstitial.Result());
  runner.Step(10);
  EXPECT_EQ(Alert(), nullptr);

  // A rewarded ad tells the player it could not be had; closing the alert ends it without a reward.
  auto reward = ads->ShowReward(count, count);
  ASSERT_TRUE(RunUntilAlert());
  EXPECT_EQ(AlertText(), "Could not load an ad.");
  if (const char* keep = std::getenv("KEEP_SHOTS")) {
    runner.Step(30);
    runner.SavePng(std::string(keep) + "/ads-failed.png");
  }
  Press("Ok");
  ASSERT_TRUE(Finish(reward));
  EXPECT_FALSE(reward.Result());
  EXPECT_EQ(callbacks, 0);

  // A backup asks for a sign-in, which this device does not have: the failure alert, then the end.
  engine::GameObject* go = engine::GameObject::Create("Auth");
  auto* auth = go->AddComponent<kv::KvuAuthPresenter>();
  auto backup = auth->Backup();
  ASSERT_TRUE(runner.RunUntil([&] { return Alert() != nullptr || backup.IsCompleted(); }, 600));
  EXPECT_EQ(AlertText(), "Backup failed.");
  if (const char* keep = std::getenv("KEEP_SHOTS")) {
    runner.Step(30);
    runner.SavePng(std::string(keep) + "/backup-failed.png");
  }
  Press("Ok");
  ASSERT_TRUE(Finish(backup));

  auto* analytics = kv::BeanContainer::GetBean<kv::AnalyticsService>();
  auto kit = std::dynamic_pointer_cast<kv::DesktopAnalyticsKit>(analytics->kit);
  ASSERT_NE(kit, nullptr);
  std::vector<std::string> keys;
  for (auto& e : kit->events()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"login", "ads_i_start", "ads_i_failed", "ads_r_start", "ads_r_failed"}));
}

}  // namespace
}  // namespace onlinetest
