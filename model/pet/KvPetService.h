// Creates and finds pet records (one per pet code, never deleted), builds their stats from the pet's
// rule row and the village buildings, and resets their run-bound level when a dungeon run begins.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/combat/KvStat.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/pet/KvPetRepository.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvPetService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvPetService)

public:
  using Ptr = std::shared_ptr<KvPetDAO>;
  static constexpr float kBaseLife = 100;

  AutoWired<KvPetRepository> repository{this};
  // The building service, through the stat contract it implements.
  AutoWired<std::vector<KvIBuildingStatSource*>> buildingService{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // Numbered by its code. A code that already has a record keeps it: that record is returned.
  Ptr NewPet(int code, KvVec pos);
  Ptr Get(int code) const { return repository->Read(code); }
  // Life and the row's attack as physical attack, with the row's crowd control.
  std::vector<KvStat> GetBasePetStats(int code) const;
  void RefreshPetStat(int code);
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
