// The one ad source: keeps one interstitial and one rewarded ad loaded ahead, shows them, waits for
// them to end (polling the kit's flags every 0.1 s of real time, so a paused game still waits) and
// logs an analytics event for every attempt.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "online/env/Environment.h"
#include "online/kits/AdKit.h"

namespace kv {

class AnalyticsService;

class IAdsPresenter {
public:
  virtual ~IAdsPresenter() = default;
  virtual void ShowBanner() = 0;
  virtual engine::Task<bool> ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) = 0;
  virtual engine::Task<bool> ShowReward(std::function<void()> onPlay, std::function<void()> onClose) = 0;
  virtual std::string GetLastRewardedError() = 0;
};

class AdmobPresenter : public IAdsPresenter {
public:
  AdmobPresenter(Environment env, std::shared_ptr<IAdKit> kit, AnalyticsService* analytics);

  void ShowBanner() override {}
  // True once the ad has ended; false when none could be loaded or it failed to show.
  engine::Task<bool> ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) override;
  // True only when the reward was earned.
  engine::Task<bool> ShowReward(std::function<void()> onPlay, std::function<void()> onClose) override;
  std::string GetLastRewardedError() override { return *lastError_; }

  engine::Task<bool> LoadInterstitial();
  engine::Task<bool> LoadReward();

  bool ready() const { return *ready_; }
  bool hasInterstitial() const { return interstitial_ != nullptr; }
  bool hasRewarded() const { return rewardedAd_ != nullptr; }

private:
  struct Flags {
    std::atomic<bool> isDone{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> rewarded{false};
  };
  // The kit's callbacks can outlive a call: they hold the flags, never the presenter's frame.
  static engine::Task<void> WaitDone(std::shared_ptr<Flags> flags);
  void LogEvent(const char* key);

  Environment env_;
  std::shared_ptr<IAdKit> kit_;
  AnalyticsService* analytics_;
  std::shared_ptr<IAdObject> interstitial_, rewardedAd_;
  std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::string> lastError_ = std::make_shared<std::string>();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kv
