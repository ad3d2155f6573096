// Creates the hero record, gathers its stat lines from every source into its stat block, equips
// items and skills, turns experience into levels and skill points, and resets the run-bound progress
// when a dungeon run begins.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/artifact/KvArtifactService.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/hero/KvHeroDAO.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/item/KvItemService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/skill/KvSkillService.h"

namespace kv {

class KvEventBus;
class KvISharedRes;

class KvHeroService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvHeroService)

public:
  using Ptr = std::shared_ptr<KvHeroDAO>;
  static constexpr int kHeroNo = 1;
  static constexpr int kStartWeaponCode = 151;
  static constexpr int kStartWeaponDna = 50;

  AutoWired<KvHeroRepository> repository{this};
  AutoWired<KvItemService> itemService{this};
  AutoWired<KvSkillService> skillService{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};
  AutoWired<KvPlayerService> playerService{this};
  AutoWired<KvArtifactService> artifactService{this};
  AutoWired<std::vector<KvIBuildingStatSource*>> buildingService{this};
  AutoWired<std::vector<KvIAreaStatSource*>> areaService{this};

  // Each world's onItemNew is followed once the world is booted: the world service calls this.
  void OnWorldBoot(KvISharedRes& world);

  Ptr GetHero(int code) const { return repository->Read(code); }
  Ptr NewHero(int code);
  std::vector<KvStat> GetBaseHeroStats(int code, int level) const;
  void RefreshHeroStat();
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey key) override;
  void EquipItem(KvEquipSlotType slot, const KvItemDAO& item);
  void OnNewItem(KvItemDAO* item);
  void EquipSkill(int code);
  void ReadyNewSkill();
  void AddExp(int code, int exp);
  int CalculateLevel(int exp) const;
  float GetDropBonus(int code) const;
  void WakeUp();

private:
  KvISharedRes* world() const;
  KvEventBus* eventBus() const;
};

}  // namespace kv
