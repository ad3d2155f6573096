// Creates the player record and changes it: pickaxe upgrades paid from the chest, waypoints, paid and
// free unlocks, player levels from the kill count and artifacts equipped into their category's slots.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/artifact/KvArtifactService.h"
#include "model/context/KvIWorldSource.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerRepository.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvEventBus;

class KvPlayerService : public Bean {
  KV_BEAN_CLASS(KvPlayerService)

public:
  using Ptr = std::shared_ptr<KvPlayerDAO>;
  static constexpr int kPlayerNo = 1;

  AutoWired<KvPlayerRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};
  AutoWired<KvMaterialService> materialService{this};
  AutoWired<KvArtifactService> artifactService{this};

  Ptr GetPlayer() const { return repository->Read(kPlayerNo); }
  // worldNo: the number of the world it belongs to; later worlds start with unlocks 4 and 18.
  Ptr NewPlayer(int worldNo);
  void Delete(int code) { repository->Delete(code); }
  bool ReqPickaxeLevelUp();
  void AddWaypoint(const KvAreaKey& key);
  void PaidUnlock(const RuleUnlock& rule);
  void FreeUnlock(int no);
  void RefreshPlayerExp();
  int GetRemainSlot(KvArtifactCategory category) const;
  void EquipArtifact(int code);
  void DetachArtifact(int code);

private:
  KvEventBus* eventBus() const;
};

}  // namespace kv
