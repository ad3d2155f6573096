// Grants a reward by the handler registered for its kind; kinds without a handler are logged and
// grant nothing.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/artifact/KvArtifactService.h"
#include "model/context/KvIWorldSource.h"
#include "model/material/KvMaterialService.h"
#include "model/quest/KvReward.h"

namespace kv {

class KvEventBus;

class KvRewardService : public Bean {
  KV_BEAN_CLASS(KvRewardService)

public:
  using Handler = std::function<void(const KvReward&)>;

  AutoWired<KvArtifactService> artifactService{this};
  AutoWired<KvMaterialService> materialService{this};
  // The world holder (WorldService), for the current world's event bus.
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};

  std::map<KvRewardType, Handler> rewardHandlers;

  // Registers the Material and Artifact handlers.
  engine::Task<bool> Initialize();
  // Fires onRewardReceived after granting when eventFire; an unhandled kind fires nothing.
  void ReceiveReward(KvReward& reward, bool eventFire);

  // None when no world runs.
  KvEventBus* eventBus() const;
};

}  // namespace kv
