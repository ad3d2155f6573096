/*
 * Rolls whether loot drops and what it is, then stores it. Both entry points clamp the level, draw
 * against the magic rate, build the item through NewNormalItem or NewMagicOrRare and hand it to
 * Finish, which may shift the level and writes the record. The builders only read the next free
 * number, so an item has to be stored before another is built, or both carry the same number.
 */
#include "model/ground/KvDropItemService.h"

#include <algorithm>

#include "foundation/scene/util/SceneObjectExtensions.h"

namespace kv {

KV_BEAN(KvDropItemService)

namespace {
constexpr int kDropRow = 1;
bool IsJewel(KvItemType t) { return t == KvItemType::Amulet || t == KvItemType::Ring; }
}  // namespace

// Level 0 becomes 1 and level 9 becomes 7.
int KvDropItemService::GetSafeLevel(int level) { return std::clamp(level, 1, kMaxSafeLevel); }

int KvDropItemService::GetItemLevel(const KvAreaKey& area, const KvIDropEnemy& enemy) const {
  // Hard worlds field enemies one level higher, so both modes yield the same item levels.
  int offset = enemy.worldMode() == KvGameMode::Hard ? 0 : 1;
  // A base level of 4 in act 2 makes a level 5 enemy in Normal, 5 - 2 + 1 = 4, and a level 6 enemy
  // in Hard, 6 - 2 + 0 = 4.
  return std::max(1, enemy.level() - area.act + offset);
}

float KvDropItemService::DropBonus() const { return heroService ? heroService->GetDropBonus(1) : 0.f; }

int KvDropItemService::ChooseCode(int level, const Filter& filter, bool withJewels) const {
  std::vector<int> candidates;
  for (const RuleItem& row : ruleService->items) {
    // Both ends count: a row from 2 to 4 fits levels 2, 3 and 4.
    if (row.dropLvFrom > level || level > row.dropLvTo) continue;
    if (!withJewels && IsJewel(row.type)) continue;
    // No filter lets every type pass, while an empty set would let none pass.
    if (filter && !filter->contains(row.type)) continue;
    candidates.push_back(row.code);
  }
  if (candidates.empty()) return 0;
  SceneObjectExtensions::Shuffle(candidates);
  return candidates.front();
}

KvDropItemService::Ptr KvDropItemService::NewNormalItem(const KvAreaKey& area, int level, int code, KvVec pos,
                                                        const Filter& filter) {
  // A drawn code is never a jewel's, but a code given by the caller is taken as it is.
  if (code == 0 && (code = ChooseCode(level, filter, false)) == 0) return nullptr;
  auto item = std::make_shared<KvDropItemDAO>();
  item->no = repository->GetMaxPk() + 1;
  item->area = area;
  item->pos = pos;
  item->category = KvItemCategory::Normal;
  item->code = code;
  item->dna = GetRandomDna();
  item->level = level;
  return item;
}

KvDropItemService::Ptr KvDropItemService::NewMagicOrRare(const KvAreaKey& area, int level, int code, KvVec pos,
                                                         const Filter& filter, bool rare) {
  if (code == 0 && (code = ChooseCode(level, filter, true)) == 0) return nullptr;
  // A code given by the caller needs a rule row here, as its type picks the affixes; a missing one
  // raises std::out_of_range.
  const RuleItem& rule = ruleService->items.at(code);
  auto item = std::make_shared<KvDropItemDAO>();
  item->no = repository->GetMaxPk() + 1;
  item->area = area;
  item->pos = pos;
  item->category = rare ? KvItemCategory::Rare : KvItemCategory::Magic;
  item->code = rule.code;
  item->dna = GetRandomDna();
  // The upper bound is left out, as in the 0 to 100 dna drawn with Range(0, 101): a rare item asks
  // for 3 or 4 affixes, a magic one for 1 or 2.
  item->magics = NewMagics(rule, rare ? random->Range(3, 5) : random->Range(1, 3));
  item->level = level;
  return item;
}

KvDropItemService::Ptr KvDropItemService::NewRareItem(const KvAreaKey& area, int level, int code, KvVec pos,
                                                      const Filter& filter) {
  return NewMagicOrRare(area, level, code, pos, filter, true);
}

KvDropItemService::Ptr KvDropItemService::NewMagicItem(const KvAreaKey& area, int level, int code, KvVec pos,
                                                       const Filter& filter) {
  return NewMagicOrRare(area, level, code, pos, filter, false);
}

std::vector<KvItemMagic> KvDropItemService::NewMagics(const RuleItem& itemRule, int count) {
  std::vector<const RuleItemMagic*> candidates;
  for (const RuleItemMagic& row : ruleService->itemMagics) {
    if (row.targets.contains(itemRule.type)) candidates.push_back(&row);
  }
  SceneObjectExtensions::Shuffle(candidates);
  std::vector<KvItemMagic> magics;
  std::set<KvStatType> given;
  for (const RuleItemMagic* row : candidates) {
    if (static_cast<int>(magics.size()) >= count) break;
    // Several rows may share a stat type; the first after the shuffle wins, so the result can be
    // shorter than count.
    if (!given.insert(row->statType).second) continue;
    magics.push_back({row->code, GetRandomDna()});
  }
  return magics;
}

KvDropItemService::Ptr KvDropItemService::Finish(Ptr item, int level) {
  if (!item) return nullptr;
  item->level = level;
  // From level 2 up, 20% lose a level and the second draw runs only for the other 80%, so 8% gain
  // one and 72% stay. Level 1 is never lowered. The shift follows the clamp, so a 7 can end as 8.
  if (level >= 2 && random->Succeed100(20)) {
    item->level -= 1;
  } else if (random->Succeed100(10)) {
    item->level += 1;
  }
  repository->Create(item);
  return item;
}

KvDropItemService::Ptr KvDropItemService::NewItemFromDeadEnemy(const KvAreaKey& area, const KvIDropEnemy& enemy,
                                                               KvVec pos, float rewardRate) {
  const RuleItemDrop& row = ruleService->itemDrops.at(kDropRow);
  float bonus = DropBonus();
  const RuleEnemy& rule = enemy.enemyRule();
  if (random->NextFloat(1) >= row.itemDropRate * rule.itemDropBoost * rewardRate) return nullptr;
  float r = random->NextFloat(1);
  int level = GetSafeLevel(GetItemLevel(area, enemy));
  Ptr item;
  // A magic rate of 0.2 with bonus 0.5 and boost 1 makes draws below 0.3 magic or rare.
  if (r < (bonus + 1) * row.magicRate * rule.magicItemDropBoost) {
    bool rare = random->NextFloat(1) < row.rareRate;
    item = NewMagicOrRare(area, level, 0, pos, std::nullopt, rare);
  } else {
    item = NewNormalItem(area, level, 0, pos, std::nullopt);
  }
  return Finish(item, level);
}

KvDropItemService::Ptr KvDropItemService::NewRewardItem(const KvAreaKey& area, int level, KvResourceType type,
                                                        int code, KvVec pos) {
  const RuleItemDrop& row = ruleService->itemDrops.at(kDropRow);
  float bonus = DropBonus();
  float r = random->NextFloat(1);
  int lvl = GetSafeLevel(level);
  Filter filter;
  int itemCode = 0;
  bool alwaysMagic = false;
  switch (type) {
    case KvResourceType::Item: itemCode = code; break;
    case KvResourceType::RandomWeapons: filter = std::set{KvItemType::Bow}; break;
    case KvResourceType::RandomArmors:
      filter = std::set{KvItemType::Armor, KvItemType::Shield, KvItemType::Boots, KvItemType::Gloves};
      break;
    case KvResourceType::RandomAccessories:
      filter = std::set{KvItemType::Amulet, KvItemType::Ring};
      // Normal draws leave jewels out, so this filter would give them no candidate; the magic path
      // has to serve it.
      alwaysMagic = true;
      break;
    default: break;
  }
  Ptr item;
  if (alwaysMagic || r < (bonus + 1) * row.magicRate) {
    bool rare = random->NextFloat(1) < row.rareRate;
    item = NewMagicOrRare(area, lvl, itemCode, pos, filter, rare);
  } else {
    item = NewNormalItem(area, lvl, itemCode, pos, filter);
  }
  return Finish(item, lvl);
}

void KvDropItemService::OnReadyDungeon() {
  for (const Ptr& dao : repository->ReadAll()) {
    if (dao->area.act != 0) repository->Delete(dao->no);
  }
}

}  // namespace kv
