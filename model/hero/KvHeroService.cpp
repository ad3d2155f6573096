/*
 * Carries the hero through a dungeon run: readying a run clears the record, a dungeon area hands
 * out a weapon if nothing is equipped, and experience raises the level, which grants points that
 * open skill offers. EquipItem and EquipSkill change the record, have RefreshHeroStat rebuild the
 * stat block and only then fire their event, so listeners see the new stats. When there is no
 * event bus, the record still changes and the events are skipped.
 */
#include "model/hero/KvHeroService.h"

#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvWorldBus.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

KV_BEAN(KvHeroService)

KvISharedRes* KvHeroService::world() const {
  for (KvIWorldSource* source : worldService) {
    if (!source) continue;
    if (KvISharedRes* w = source->sharedWorld()) return w;
  }
  return nullptr;
}

KvEventBus* KvHeroService::eventBus() const { return CurrentWorldBus(worldService.get()); }

void KvHeroService::OnWorldBoot(KvISharedRes& w) {
  // Removing first keeps a world that is booted twice from calling OnNewItem twice per item.
  w.eventBus().onItemNew.Remove(this, &KvHeroService::OnNewItem);
  w.eventBus().onItemNew.Add(this, &KvHeroService::OnNewItem);
}

KvHeroService::Ptr KvHeroService::NewHero(int code) {
  auto hero = std::make_shared<KvHeroDAO>();
  hero->no = code;
  hero->code = code;
  hero->level = 1;
  hero->exp = 0;
  // Stored first, since RefreshHeroStat reads the hero back through the repository.
  repository->CreateOrUpdate(hero);
  RefreshHeroStat();
  return hero;
}

std::vector<KvStat> KvHeroService::GetBaseHeroStats(int code, int level) const {
  KvISharedRes* w = world();
  KvGameMode mode = w ? w->mode() : KvGameMode::Normal;
  const RuleHeroModeStat* modeRow = ruleService->heroModeStats.Find(mode);
  const RuleHeroStatLvUp* lvUp = ruleService->heroStatLvUps.Find(code);
  if (!modeRow || !lvUp) {
    log::error("No hero life rule for code ", code);
    return {};
  }
  // Level 1 adds nothing: with a mode life of 100 and 10 per level, level 3 gives 100 + 10 * 2 =
  // 120.
  float life = modeRow->life + static_cast<float>(lvUp->life) * static_cast<float>(level - 1);
  return {KvStat(KvStatType::Life, life, life)};
}

void KvHeroService::RefreshHeroStat() {
  Ptr hero = GetHero(kHeroNo);
  if (!hero) {
    log::error("No hero record");
    return;
  }
  // The lines are gathered anew on each call, so bonuses of items or skills no longer held drop
  // out without being subtracted.
  std::vector<KvStat> lines = GetBaseHeroStats(kHeroNo, hero->level);
  auto append = [&lines](std::vector<KvStat> more) {
    for (KvStat& s : more) lines.push_back(std::move(s));
  };
  for (const auto& [slot, itemNo] : hero->equips) {
    // A missing record or rule skips that item only.
    if (auto item = itemService->Get(itemNo)) append(itemService->CalculateStats(*item));
  }
  for (KvIBuildingStatSource* b : buildingService) append(b->GetUnitStats(KvUnitType::Hero));
  KvISharedRes* w = world();
  if (w && w->player()) append(artifactService->GetAllStats(w->player()->artifacts));
  // A null world casts to null, so the area's lines are simply left out then.
  if (auto* view = dynamic_cast<KvICurrentAreaView*>(w)) {
    if (auto key = view->currentAreaKey()) {
      for (KvIAreaStatSource* a : areaService) append(a->GetAreaStats(*key));
    }
  }
  for (const auto& [code, key] : hero->attachedSkills) append(skillService->CalculateStats(key));
  hero->stats.Refresh(lines);
  if (KvEventBus* bus = eventBus()) bus->onHeroStatUpdated.Fire();
}

void KvHeroService::OnReadyDungeon() {
  Ptr hero = GetHero(kHeroNo);
  if (!hero) return;
  hero->ClearDungeon();
  RefreshHeroStat();
  // Must come after ClearDungeon, which zeroes remainSkill, and after the refresh, since the bonus
  // is read from the rebuilt stats.
  hero->remainSkill = KvUtil::Round(hero->stats.GetAvgSum(KvStatType::BonusSkill));
}

void KvHeroService::OnStartArea(KvAreaKey key) {
  if (!key.IsDungeon()) return;
  Ptr hero = GetHero(kHeroNo);
  // Any equipped item stops the gift, so later areas of the run add no second weapon.
  if (!hero || !hero->equips.empty()) return;
  auto weapon = itemService->AddItem(KvItemCategory::Normal, kStartWeaponCode, 1, kStartWeaponDna);
  if (weapon) EquipItem(KvEquipSlotType::Weapon, *weapon);
}

void KvHeroService::EquipItem(KvEquipSlotType slot, const KvItemDAO& item) {
  Ptr hero = GetHero(kHeroNo);
  if (!hero) return;
  // Without this check, equipping an item again in its own slot would delete it below as the old
  // one.
  if (hero->IsEquipped(item)) {
    log::error("Already equipped");
    return;
  }
  auto old = hero->equips.find(slot);
  if (old != hero->equips.end()) itemService->DeleteItem(old->second);
  hero->Equip(slot, item.no);
  RefreshHeroStat();
  auto stored = itemService->Get(item.no);
  if (KvEventBus* bus = eventBus()) bus->onItemEquip.Fire(stored ? stored.get() : const_cast<KvItemDAO*>(&item));
}

void KvHeroService::OnNewItem(KvItemDAO* item) {
  Ptr hero = GetHero(kHeroNo);
  if (!hero || !item) return;
  const RuleItem* rule = ruleService->items.Find(item->code);
  if (!rule || rule->type != KvItemType::Pickaxe) return;
  if (hero->equips.contains(KvEquipSlotType::Pickaxe)) return;
  hero->Equip(KvEquipSlotType::Pickaxe, item->no);
  if (KvEventBus* bus = eventBus()) bus->onItemEquip.Fire(item);
}

void KvHeroService::EquipSkill(int code) {
  Ptr hero = GetHero(kHeroNo);
  if (!hero) return;
  if (std::find(hero->newSkills.begin(), hero->newSkills.end(), code) == hero->newSkills.end()) {
    log::error("this skill is not in the skill candidates");
    return;
  }
  hero->remainSkill -= 1;
  hero->EquipSkill(code);
  RefreshHeroStat();
  // The pick emptied the offer, so a remaining point can open the next one at once.
  ReadyNewSkill();
  if (KvEventBus* bus = eventBus()) bus->onSkillEquip.Fire(hero->attachedSkills[code]);
}

void KvHeroService::ReadyNewSkill() {
  Ptr hero = GetHero(kHeroNo);
  if (!hero) return;
  const RuleHeroStat* stat = ruleService->heroStats.Find(1);
  int maxSkills = stat ? stat->maxSkillCount : 0;
  // An open offer is kept, so repeated calls do not draw again. Levels count toward the limit: two
  // skills at levels 2 and 1 use 3 of it.
  if (hero->newSkills.empty() && hero->remainSkill > 0 && hero->GetSkillCount() < maxSkills) {
    hero->newSkills = skillService->NewSkillCandidates(hero->attachedSkills);
  }
}

void KvHeroService::AddExp(int code, int exp) {
  Ptr hero = GetHero(code);
  if (!hero) return;
  hero->exp += exp;
  int level = CalculateLevel(hero->exp);
  bool changed = level != hero->level;
  hero->level = level;
  KvEventBus* bus = eventBus();
  if (bus) bus->onHeroExpUp.Fire();
  if (changed) {
    // One point per change, however many levels the kill gave.
    hero->remainSkill += 1;
    ReadyNewSkill();
    if (bus) bus->onHeroLevelUp.Fire();
  }
}

int KvHeroService::CalculateLevel(int exp) const {
  // Relies on rows sorted by rising exp; reaching a row's exp exactly is enough for its level.
  // With level 2 at 10 and level 3 at 30, exp 10 passes the first row, stops at the second and
  // returns 3 - 1 = 2.
  for (const RuleHeroLevel& row : ruleService->heroLevels) {
    if (row.exp > exp) return row.level - 1;
  }
  return ruleService->maxHeroLevel;
}

float KvHeroService::GetDropBonus(int code) const {
  Ptr hero = GetHero(code);
  return hero ? hero->stats.GetAvgSum(KvStatType::DropBonus) : 0;
}

void KvHeroService::WakeUp() {
  if (Ptr hero = GetHero(kHeroNo)) hero->stats.RecoverAll();
}

}  // namespace kv
