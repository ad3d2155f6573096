/*
 * Owns the life of an item from creation to deletion and derives its combat numbers on demand.
 * Both ways of creating an item end in Store, which saves first and announces second; every single
 * deletion goes through DeleteItem. Stats are not saved: they are worked out from the item's code,
 * level and rolls against the rule tables, base line first, then affixes, then the attack boost,
 * and that order matters because each step reads the one before.
 */
#include "model/item/KvItemService.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "foundation/core/Log.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/context/KvWorldBus.h"
#include "model/rules/RuleService.h"

namespace kv {

KV_BEAN(KvItemService)

namespace {
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 8;
}  // namespace

KvItemService::Ptr KvItemService::AddItem(KvItemCategory category, int code, int level, int dna) {
  auto item = std::make_shared<KvItemDAO>();
  // One above the highest number in use, not a count: with items 3 and 7 the next is 8.
  // RemoveOverflow relies on this when it takes low numbers for old items.
  item->no = repository->GetMaxPk() + 1;
  item->code = code;
  item->dna = dna;
  item->level = level;
  item->category = category;
  if (category == KvItemCategory::Rare) {
    AddRandomMagics(*item, engine::Random::Range(2, 7));
  } else if (category == KvItemCategory::Magic) {
    AddRandomMagics(*item, engine::Random::Range(1, 3));
  }
  return Store(std::move(item));
}

KvItemService::Ptr KvItemService::AddPickedUp(KvItemCategory category, int code, int level, int dna,
                                              std::vector<KvItemMagic> magics) {
  auto item = std::make_shared<KvItemDAO>();
  item->no = repository->GetMaxPk() + 1;
  item->code = code;
  item->dna = dna;
  item->level = level;
  item->category = category;
  item->magics = std::move(magics);
  return Store(std::move(item));
}

KvItemService::Ptr KvItemService::Store(Ptr item) {
  // The item is in the table before onItemNew fires, so a listener can already look it up by
  // number. Without a world the item is still kept and only the event is missing.
  repository->Create(item);
  if (KvEventBus* bus = CurrentWorldBus(worldService.get())) {
    bus->onItemNew.Fire(item.get());
  } else {
    log::error("No world to announce item ", item->no);
  }
  return item;
}

void KvItemService::DeleteItem(int no) {
  // This pointer keeps the record alive after the table drops it, so listeners of onItemDeleted
  // can still read the item.
  Ptr item = repository->Read(no);
  if (!item) return;
  repository->Delete(no);
  if (KvEventBus* bus = CurrentWorldBus(worldService.get())) {
    bus->onItemDeleted.Fire(item.get());
  } else {
    log::error("No world to announce the deletion of item ", no);
  }
}

KvItemService::Ptr KvItemService::GetItem(int no) const { return repository->Read(no); }

std::vector<KvItemService::Ptr> KvItemService::GetAll() const { return repository->ReadAll(); }

std::vector<KvItemService::Ptr> KvItemService::GetItems(KvItemType type) const {
  std::vector<Ptr> out;
  for (const Ptr& item : repository->ReadAll()) {
    const RuleItem* rule = ruleService->items.Find(item->code);
    // Items whose code has no rule row are left out without a log line.
    if (rule && rule->type == type) out.push_back(item);
  }
  return out;
}

void KvItemService::RemoveOverflow(int size, const std::set<int>& equipped) {
  std::vector<Ptr> all = repository->ReadAll();
  // A shortcut on the full count, equipped items included; the real limit is applied to the
  // unequipped ones below.
  if (static_cast<int>(all.size()) < size) return;
  std::stable_sort(all.begin(), all.end(), [](const Ptr& a, const Ptr& b) { return a->no < b->no; });
  std::vector<int> unequipped;
  for (const Ptr& item : all) {
    if (!equipped.contains(item->no)) unequipped.push_back(item->no);
  }
  // With size 2, items 1 to 5 and item 1 equipped, four are unequipped, the excess is 2, and items
  // 2 and 3 go. A negative excess deletes nothing.
  int excess = static_cast<int>(unequipped.size()) - size;
  for (int i = 0; i < excess; ++i) DeleteItem(unequipped[static_cast<size_t>(i)]);
}

float KvItemService::Quality(int dna) { return std::clamp(static_cast<float>(dna) / 100.0f, 0.0f, 1.0f); }

// Has three outcomes: false for a missing rule row, true with a stat for weapons and armour
// pieces, and true with out empty for other types such as rings and amulets. Callers must check
// out as well as the result.
bool KvItemService::BaseStat(const KvItemDAO& item, std::optional<KvStat>& out) const {
  out.reset();
  const RuleItem* rule = ruleService->items.Find(item.code);
  if (!rule) {
    log::error("No item rule for ", item.code);
    return false;
  }
  int level = std::clamp(item.level, kMinLevel, kMaxLevel);
  const RuleItemLevel* levelRule = ruleService->itemLevels.Find(level);
  if (!levelRule) {
    log::error("No item level rule for ", level);
    return false;
  }
  float factor = 1 + levelRule->boost;
  float d = Quality(item.dna);
  if (IsArmors(rule->type)) {
    // The roll picks a point between v1 and v2, then the level boost scales it: v1 10, v2 20, dna
    // 50 and boost 0.5 give 1.5 * (10 + 10 * 0.5) = 22.5.
    float v = factor * (rule->v1 + (rule->v2 - rule->v1) * d);
    out = KvStat(KvStatType::Defense, v, v);
  } else if (IsWeapons(rule->type)) {
    float minV = factor * (rule->v1 + (rule->v2 - rule->v1) * d);
    float maxV = factor * (rule->v3 + (rule->v4 - rule->v3) * d);
    // A rule row with no upper range gives a fixed value, so the maximum never falls to 0 below a
    // positive minimum.
    if (maxV == 0) maxV = minV;
    out = KvStat(KvStatType::PhysicalAttack, minV, maxV);
  }
  return true;
}

std::optional<KvStat> KvItemService::GetBaseStat(const KvItemDAO& item) const {
  std::optional<KvStat> base;
  BaseStat(item, base);
  return base;
}

// Only the affix's own roll counts here; the item's level and quality play no part.
std::optional<KvStat> KvItemService::GetMagicStat(const KvItemMagic& magic) const {
  const RuleItemMagic* rule = ruleService->itemMagics.Find(magic.code);
  if (!rule) {
    log::error("No item magic rule for ", magic.code);
    return std::nullopt;
  }
  float d = Quality(magic.dna);
  float minV = rule->v1 + (rule->v2 - rule->v1) * d;
  float maxV = rule->v3 + (rule->v4 - rule->v3) * d;
  if (maxV == 0) maxV = minV;
  return KvStat(rule->statType, minV, maxV, KvStatMagicType::Magic, rule->cc);
}

// Expects out to be empty, because the boost step takes the first element for the base line. On
// false, out keeps the lines added so far.
bool KvItemService::BuildStats(const KvItemDAO& item, std::vector<KvStat>& out) const {
  std::optional<KvStat> base;
  if (!BaseStat(item, base)) return false;
  if (base) out.push_back(*base);

  for (const KvItemMagic& magic : item.magics) {
    std::optional<KvStat> line = GetMagicStat(magic);
    if (!line) return false;
    if (IsMagicAttack(line->type)) {
      if (!base) {
        log::error("can not attack magic stat to the no-base-stated item");
        // The affix is dropped but the build goes on, unlike a missing rule row, which ends it.
        continue;
      }
      // Elemental affixes scale with the weapon's own range, before any attack boost.
      line->minV *= base->minV;
      // A base of 10 to 20 with an affix of 0.5 to 0.5 becomes a line of 5 to 10.
      line->maxV *= base->maxV;
    }
    out.push_back(*line);
  }

  float boost = 1;
  for (const KvStat& s : out) {
    // Boosts add up before they are applied: 0.2 and 0.1 make 1.3, which turns a base of 10 to 20
    // into 13 to 26.
    if (s.type == KvStatType::ItemAttackBoost) boost += s.minV;
  }
  if (boost > 1 && base && base->type == KvStatType::PhysicalAttack) {
    // Changes the line in the list, not the local base copy.
    KvStat& b = out.front();
    b.minV *= boost;
    b.maxV *= boost;
    if (b.magic == KvStatMagicType::None) b.magic = KvStatMagicType::MagicBoosted;
  }
  return true;
}

std::vector<KvStat> KvItemService::CalculateStats(const KvItemDAO& item) const {
  std::vector<KvStat> out;
  // The result is ignored on purpose of the return type: a missing affix row yields a shorter list
  // whose base line has not had its attack boost.
  BuildStats(item, out);
  return out;
}

// Meant for an item without affixes, since those already present are not compared with the new
// ones.
void KvItemService::AddRandomMagics(KvItemDAO& item, int count) {
  const RuleItem* rule = ruleService->items.Find(item.code);
  if (!rule) {
    log::error("No item rule for ", item.code);
    return;
  }
  std::vector<const RuleItemMagic*> candidates;
  for (const RuleItemMagic& magic : ruleService->itemMagics) {
    if (CanBeAttached(magic, *rule)) candidates.push_back(&magic);
  }
  SceneObjectExtensions::Shuffle(candidates);
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const RuleItemMagic* chosen = candidates.front();
    // The upper bound is exclusive, so the roll is 0 to 99.
    item.magics.push_back({chosen->code, engine::Random::Range(0, 100)});
    KvStatType stat = chosen->statType;
    // Removes the chosen row along with its rivals of the same stat type, so the loop always
    // advances. Three candidates of which two share a type yield at most two affixes, even for a
    // count of 3.
    std::erase_if(candidates, [stat](const RuleItemMagic* m) { return m->statType == stat; });
  }
}

bool KvItemService::CanBeAttached(const RuleItemMagic& magic, const RuleItem& item) {
  return magic.targets.contains(item.type);
}

const std::vector<KvEquipSlotType>* KvItemService::GetTargetSlots(KvItemType type) {
  using S = KvEquipSlotType;
  // Static, so the returned pointers stay valid after the call.
  static const std::vector<S> weapon{S::Weapon}, armor{S::Armor}, helmet{S::Helmet}, shield{S::Shield},
      gloves{S::Gloves}, boots{S::Boots}, amulet{S::Amulet}, ring{S::Ring1, S::Ring2};
  switch (type) {
    case KvItemType::Bow:
    case KvItemType::Staff:
    case KvItemType::Sword:
    case KvItemType::Axe:
      return &weapon;
    case KvItemType::Armor:
      return &armor;
    case KvItemType::Helmet:
      return &helmet;
    case KvItemType::Shield:
      return &shield;
    case KvItemType::Gloves:
      return &gloves;
    case KvItemType::Boots:
      return &boots;
    case KvItemType::Amulet:
      return &amulet;
    case KvItemType::Ring:
      return &ring;
    default:
      return nullptr;
  }
}

bool KvItemService::IsWeapons(KvItemType type) {
  return type == KvItemType::Bow || type == KvItemType::Staff || type == KvItemType::Sword || type == KvItemType::Axe;
}

bool KvItemService::IsArmors(KvItemType type) {
  return type == KvItemType::Armor || type == KvItemType::Helmet || type == KvItemType::Shield ||
         type == KvItemType::Gloves || type == KvItemType::Boots;
}

bool KvItemService::IsMagicAttack(KvStatType type) {
  return type == KvStatType::FireAttack || type == KvStatType::ColdAttack || type == KvStatType::LightningAttack ||
         type == KvStatType::PoisonAttack;
}

// Empties the whole table, equipped items included, without going through DeleteItem and its
// event.
void KvItemService::OnReadyDungeon() { repository->Clear(); }

}  // namespace kv
