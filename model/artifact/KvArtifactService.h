// Grants, lists and draws the account's artifacts, turns equipped ones into stat lines and tells the
// slot count per category. Announces onNewArtifact on the current world's bus.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/artifact/KvArtifactDAO.h"
#include "model/combat/KvStat.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvEventBus;
class KvPlayerDAO;

class KvArtifactService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvArtifactService)

public:
  using Ptr = std::shared_ptr<KvArtifactDAO>;
  static constexpr int kBaseSlots = 3;
  static constexpr int kMoreSlots = 5;

  AutoWired<KvArtifactRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  std::vector<Ptr> GetArtifacts() const;
  Ptr GetArtifact(int code) const;
  // Null for code 0; an owned code is logged and its record returned.
  Ptr NewArtifact(int code);
  void Delete(int code);
  bool IsFull() const;
  std::vector<KvStat> GetStat(int code) const;
  std::vector<KvStat> GetAllStats(const std::vector<int>& codes) const;
  int GetSlotCount(KvArtifactCategory category) const;
  bool IsAdditionalSlotUnlocked() const;
  // 0 when every artifact is owned.
  int GetRandomArtifactCode() const;

  void OnReadyDungeon() override {}
  void OnStartArea(KvAreaKey) override {}

private:
  KvEventBus* eventBus() const;
  KvPlayerDAO* player() const;
};

}  // namespace kv
