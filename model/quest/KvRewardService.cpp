/*
 * Rewards are dispatched through a map from kind to handler, which Initialize fills. Until it has
 * run, every reward is logged as unhandled. A new kind needs only another entry there.
 */
#include "model/quest/KvRewardService.h"

#include "foundation/core/Log.h"
#include "model/context/KvWorldBus.h"

namespace kv {

KV_BEAN(KvRewardService)

engine::Task<bool> KvRewardService::Initialize() {
  rewardHandlers.clear();
  rewardHandlers[KvRewardType::Material] = [this](const KvReward& r) {
    materialService->AddToChest(r.code, r.amount, true);
  };
  // An artifact is granted once per reward; the amount is not used.
  rewardHandlers[KvRewardType::Artifact] = [this](const KvReward& r) {
    // Code 0 stands for "a random one", which the script resolves before granting.
    if (r.code != 0) artifactService->NewArtifact(r.code);
  };
  co_return true;
}

KvEventBus* KvRewardService::eventBus() const { return CurrentWorldBus(worldService.get()); }

void KvRewardService::ReceiveReward(KvReward& reward, bool eventFire) {
  auto it = rewardHandlers.find(reward.type);
  if (it == rewardHandlers.end()) {
    log::error("No reward handler for ", EnumName(reward.type));
    return;
  }
  it->second(reward);
  if (!eventFire) return;
  // Fired after the handler, so listeners find the reward already granted. They receive the
  // caller's own object, not a copy.
  if (KvEventBus* bus = eventBus()) bus->onRewardReceived.Fire(&reward);
}

}  // namespace kv
