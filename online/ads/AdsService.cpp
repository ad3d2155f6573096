/*
 * Forwards ad requests to a presenter chosen per call and puts the waiting panel around rewarded
 * ads. PostInitialize has to run first: while the list is empty, showing an ad returns false
 * without calling onPlay or onClose, and the banner call does nothing.
 */
#include "online/ads/AdsService.h"

#include "engine/core/Random.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

KV_BEAN(AdsService)

void AdsService::PostInitialize() {
  // A repeated start replaces the presenter instead of adding a second one.
  presenters.clear();
  presenters.push_back(std::make_unique<AdmobPresenter>(envService ? envService->env : Environment{}, kit,
                                                        analyticsService.get()));
}

IAdsPresenter* AdsService::GetPresenter() {
  if (presenters.empty()) return nullptr;
  if (presenters.size() == 1) return presenters[0].get();
  return presenters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(presenters.size())))].get();
}

engine::Task<bool> AdsService::ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) {
  IAdsPresenter* p = GetPresenter();
  if (!p) co_return false;
  bool shown = co_await p->ShowInterstitial(std::move(onPlay), std::move(onClose));
  co_return shown;
}

engine::Task<bool> AdsService::ShowReward(std::function<void()> onPlay, std::function<void()> onClose) {
  IAdsPresenter* p = GetPresenter();
  if (!p) co_return false;
  UIPresenter* ui = App::mainUI();
  if (ui) ui->ShowWaitingPanel();
  bool rewarded = co_await p->ShowReward(std::move(onPlay), std::move(onClose));
  // The scene may have changed during the ad; ui is compared before use, because the old pointer
  // may no longer be valid.
  if (ui && App::mainUI() == ui) ui->HideWaitingPanel();
  co_return rewarded;
}

void AdsService::ShowBanner() {
  if (!presenters.empty()) presenters[0]->ShowBanner();
}

}  // namespace kv
