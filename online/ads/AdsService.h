// The facade the game calls for full-screen ads; one ad source behind it, picked at random.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/ads/KvIAdsService.h"
#include "foundation/core/BeanContainer.h"
#include "online/ads/AdmobPresenter.h"
#include "online/analytics/AnalyticsService.h"
#include "online/env/EnvironmentService.h"

namespace kv {

class AdsService : public Bean, public KvIAdsService {
  KV_BEAN_CLASS(AdsService)

public:
  AutoWired<EnvironmentService> envService{this};
  AutoWired<AnalyticsService> analyticsService{this};
  // The desktop kit unless replaced before the services start (tests).
  std::shared_ptr<IAdKit> kit = std::make_shared<DesktopAdKit>();
  std::vector<std::unique_ptr<IAdsPresenter>> presenters;

  void PostInitialize();
  IAdsPresenter* GetPresenter();
  engine::Task<bool> ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) override;
  // With the waiting panel; true only when the reward was earned.
  engine::Task<bool> ShowReward(std::function<void()> onPlay, std::function<void()> onClose);
  void ShowBanner();
};

}  // namespace kv
