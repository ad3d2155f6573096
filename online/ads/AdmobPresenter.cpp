/*
 * Turns the ad kit's callbacks into coroutines that load and show full-screen ads. A load or show
 * makes its own Flags object, which the callbacks set and WaitDone polls. A loaded ad stays in its
 * member until it fails to load or is closed, and closing also starts the next load. Callbacks
 * hold shared or weak pointers, and changes to the ad members go through RunOnMain and check
 * alive_ first, because the presenter may be gone by then.
 */
#include "online/ads/AdmobPresenter.h"

#include "engine/core/Scheduler.h"
#include "foundation/core/Log.h"
#include "foundation/strings/StringBundleService.h"
#include "online/analytics/AnalyticsService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

namespace {
constexpr float kPollSeconds = 0.1f;

// The kit may call back on any thread; the ad fields and the next load belong to the main thread.
void RunOnMain(std::function<void()> fn) {
  // On the main thread fn has finished when this returns; from another thread it runs later, so
  // callers must not count on its effects yet.
  if (engine::Scheduler::Main().IsMainThread()) fn();
  else engine::Scheduler::Main().Post(std::move(fn));
}
}  // namespace

AdmobPresenter::AdmobPresenter(Environment env, std::shared_ptr<IAdKit> kit, AnalyticsService* analytics)
    : env_(std::move(env)), kit_(std::move(kit)), analytics_(analytics) {
  if (!kit_) return;
  std::weak_ptr<bool> alive = alive_;
  // A shared copy, so the start callback can set the flag without touching the presenter.
  auto ready = ready_;
  std::vector<std::string> devices = env_.testDevices.value_or(std::vector<std::string>{});
  std::shared_ptr<IAdKit> k = kit_;
  kit_->Start([this, alive, ready, devices, k] {
    // Test devices are set before the ready flag, since the loads refuse to run until that flag is
    // true and so cannot get ahead of them.
    k->SetTestDevices(devices);
    *ready = true;
    // The loads run on the main thread, whatever thread the kit started on.
    RunOnMain([this, alive] {
      if (alive.expired()) return;
      LoadInterstitial();
      LoadReward();
    });
  });
}

void AdmobPresenter::LogEvent(const char* key) {
  if (analytics_) analytics_->LogEvent(key);
}

engine::Task<void> AdmobPresenter::WaitDone(std::shared_ptr<Flags> flags) {
  while (!flags->isDone) co_await engine::DelaySeconds(kPollSeconds, true);
}

engine::Task<bool> AdmobPresenter::LoadInterstitial() {
  // Before the kit has started, or without ad settings for the platform, the answer is false at
  // once and no ad object is made.
  if (!*ready_ || !env_.admobAndroid) co_return false;
  if (interstitial_) co_return true;
  auto flags = std::make_shared<Flags>();
  std::shared_ptr<IAdObject> ad = kit_->NewInterstitial(env_.admobAndroid->interstitialUnitId.value_or(""));
  // Stored before Load: a failure reported from inside Load must find the ad in the member to be
  // able to clear it.
  interstitial_ = ad;
  std::weak_ptr<bool> alive = alive_;
  // The callbacks are stored in the ad itself; a shared pointer in them would keep the ad alive
  // for good.
  std::weak_ptr<IAdObject> weakAd = ad;
  ad->onLoaded = [flags] { flags->isDone = true; };
  ad->onFailedToLoad = [this, flags, alive, weakAd](const AdError& e) {
    log::error("OnAdFailedToLoad: ", e.message);
    RunOnMain([this, alive, weakAd] {
      // The comparison keeps a late failure of an old ad from dropping a newer one.
      if (!alive.expired() && interstitial_ == weakAd.lock()) interstitial_.reset();
    });
    // Set before isDone, because the waiting coroutine reads failed as soon as it sees isDone.
    flags->failed = true;
    flags->isDone = true;
  };
  ad->onClosed = [this, alive, weakAd] {
    RunOnMain([this, alive, weakAd] {
      if (alive.expired()) return;
      // Cleared first, or LoadInterstitial would find an ad still held and return without loading
      // another.
      if (interstitial_ == weakAd.lock()) interstitial_.reset();
      LoadInterstitial();
    });
  };
  ad->Load();
  co_await WaitDone(flags);
  co_return !flags->failed;
}

// Works like LoadInterstitial, but also keeps the failure text for the alert in ShowReward.
engine::Task<bool> AdmobPresenter::LoadReward() {
  if (!*ready_ || !env_.admobAndroid) co_return false;
  if (rewardedAd_) co_return true;
  auto flags = std::make_shared<Flags>();
  std::shared_ptr<IAdObject> ad = kit_->NewRewarded(env_.admobAndroid->rewardUnitId.value_or(""));
  rewardedAd_ = ad;
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<IAdObject> weakAd = ad;
  auto lastError = lastError_;
  ad->onLoaded = [flags] { flags->isDone = true; };
  ad->onFailedToLoad = [this, flags, alive, weakAd, lastError](const AdError& e) {
    log::error("OnAdFailedToLoad: ", e.message);
    // The text is written on the main thread, where ShowReward reads it; lastError is shared, so
    // the write is valid even after the presenter has gone.
    RunOnMain([this, alive, weakAd, lastError, message = e.message] {
      *lastError = message.empty() ? "FailedToLoad" : message;
      if (!alive.expired() && rewardedAd_ == weakAd.lock()) rewardedAd_.reset();
    });
    flags->failed = true;
    flags->isDone = true;
  };
  ad->onClosed = [this, alive, weakAd] {
    RunOnMain([this, alive, weakAd] {
      if (alive.expired()) return;
      if (rewardedAd_ == weakAd.lock()) rewardedAd_.reset();
      LoadReward();
    });
  };
  ad->Load();
  co_await WaitDone(flags);
  co_return !flags->failed;
}

engine::Task<bool> AdmobPresenter::ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) {
  LogEvent("ads_i_start");
  bool loaded = co_await LoadInterstitial();
  // This copy keeps the ad alive through the show, although closing it resets the member.
  std::shared_ptr<IAdObject> ad = interstitial_;
  // Neither onPlay nor onClose has run at this point, so the caller has nothing to restore.
  if (!loaded || !ad) {
    LogEvent("ads_i_failed");
    co_return false;
  }
  auto flags = std::make_shared<Flags>();
  ad->onFailedToShow = [flags](const AdError& e) {
    log::error("OnAdFailedToShow: ", e.message);
    flags->failed = true;
    flags->isDone = true;
  };
  // The loader's handler is wrapped, not replaced: it clears the closed ad and loads the next one.
  std::function<void()> reload = ad->onClosed;
  ad->onClosed = [flags, reload] {
    flags->isDone = true;
    if (reload) reload();
  };
  if (onPlay) onPlay();
  ad->Show();
  co_await WaitDone(flags);
  // onPlay ran, so onClose runs too: the caller restores what it paused.
  if (onClose) onClose();
  co_return !flags->failed;
}

engine::Task<bool> AdmobPresenter::ShowReward(std::function<void()> onPlay, std::function<void()> onClose) {
  LogEvent("ads_r_start");
  bool loaded = co_await LoadReward();
  std::shared_ptr<IAdObject> ad = rewardedAd_;
  if (!loaded || !ad) {
    LogEvent("ads_r_failed");
    if (UIPresenter* ui = App::mainUI()) {
      auto* sb = BeanContainer::GetBean<StringBundleService>();
      // Without the string service the bare key is shown.
      std::string text = sb ? sb->Get("ads.loading.failed") : std::string("ads.loading.failed");
      // The kit's reason on a line of its own; none before the kit ever answered.
      if (!lastError_->empty()) text += "\n" + *lastError_;
      co_await ui->ShowAlertAsync(text, AlertBoxType::Ok);
    }
    co_return false;
  }
  auto flags = std::make_shared<Flags>();
  auto lastError = lastError_;
  // Captured by itself, so the reward callback need not go through the presenter.
  AnalyticsService* analytics = analytics_;
  std::function<void()> reload = ad->onClosed;
  // Closing ends the wait but leaves rewarded as it is, so an ad closed early gives false.
  ad->onClosed = [flags, reload] {
    flags->isDone = true;
    if (reload) reload();
  };
  ad->onFailedToShow = [flags, lastError](const AdError& e) {
    log::error("OnAdFailedToShow: ", e.message);
    RunOnMain([lastError, message = e.message] { *lastError = message.empty() ? "FailedToShow" : message; });
    flags->isDone = true;
  };
  ad->onRewardEarned = [flags, analytics] {
    // Set before isDone, since the result is read once the wait ends. Earning the reward ends the
    // wait without waiting for the close.
    flags->rewarded = true;
    flags->isDone = true;
    if (analytics) analytics->LogEvent("ads_r_complete");
  };
  if (onPlay) onPlay();
  ad->Show();
  co_await WaitDone(flags);
  if (onClose) onClose();
  co_return flags->rewarded.load();
}

}  // namespace kv
