// Items lying on the ground, and the generator that decides whether a kill or a reward drops one and
// rolls its category, level, quality and affixes. Every draw comes from `random` unless noted.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvRandom.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/ground/KvDropRepository.h"
#include "model/ground/KvIDropContracts.h"
#include "model/hero/KvHeroService.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvDropItemService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvDropItemService)

public:
  using Ptr = std::shared_ptr<KvDropItemDAO>;
  using Filter = std::optional<std::set<KvItemType>>;
  static constexpr int kMaxSafeLevel = 7;

  AutoWired<KvDropItemRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};
  AutoWired<KvHeroService> heroService{this};

  // The shared loot generator; tests may point it elsewhere.
  KvRandom* random = &KvRandom::instance();

  // Stored when made; none when the roll gives no drop or no item fits.
  Ptr NewItemFromDeadEnemy(const KvAreaKey& area, const KvIDropEnemy& enemy, KvVec pos, float rewardRate);
  Ptr NewRewardItem(const KvAreaKey& area, int level, KvResourceType type, int code, KvVec pos);
  // Made, not stored; code 0 chooses one among the items of the level (and filter).
  Ptr NewNormalItem(const KvAreaKey& area, int level, int code, KvVec pos, const Filter& filter);
  Ptr NewRareItem(const KvAreaKey& area, int level, int code, KvVec pos, const Filter& filter);
  Ptr NewMagicItem(const KvAreaKey& area, int level, int code, KvVec pos, const Filter& filter);
  // At most count affixes, never two of one stat type.
  std::vector<KvItemMagic> NewMagics(const RuleItem& itemRule, int count);

  int GetItemLevel(const KvAreaKey& area, const KvIDropEnemy& enemy) const;
  static int GetSafeLevel(int level);
  int GetRandomDna() { return random->Range(0, 101); }

  std::vector<Ptr> GetDropItems(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  void Delete(int no) { repository->Delete(no); }
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}

private:
  // Candidates shuffled with the engine's global source; 0 when none.
  int ChooseCode(int level, const Filter& filter, bool withJewels) const;
  Ptr NewMagicOrRare(const KvAreaKey& area, int level, int code, KvVec pos, const Filter& filter, bool rare);
  Ptr Finish(Ptr item, int level);
  float DropBonus() const;
};

}  // namespace kv
