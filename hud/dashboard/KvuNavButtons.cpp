/*
 * Keeps the bar buttons in step with the world: each Boot subscribes Refresh to the events that
 * can change its button and then runs it once for the present state. Refresh reads the player,
 * hero or chest afresh and shows or hides the button, its alert icon, text or gauge. A hidden
 * button keeps its handlers on the bus, so a later event can show it again. Most Refresh methods
 * leave the button as it was while there is no player or hero.
 */
#include "hud/dashboard/KvuNavButtons.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/dashboard/KvuGauge.h"
#include "model/building/KvBuildingService.h"
#include "model/world/World.h"

namespace kv {

namespace {
// Refresh runs on many events, so SetActive is called only when the state really changes.
void SetShown(engine::Component& c, bool on) {
  if (c.gameObject().activeSelf() != on) c.gameObject().SetActive(on);
}
void SetShown(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void KvuBuildButton::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  bus.onMaterialUpdate.Add(this, [this] { Refresh(); });
  bus.onBuildingBorn.Add(this, [this](KvBuilding*) { Refresh(); });
  bus.onUnlock.Add(this, [this](int) { Refresh(); });
  Refresh();
}

void KvuBuildButton::Refresh() {
  KvPlayerDAO* player = world ? world->player() : nullptr;
  if (!player) return;
  // The whole button depends on unlock code 1; the loop below decides only the alert icon.
  SetShown(*this, player->IsUnlocked(1));
  bool alert = false;
  if (ruleService && materialService && buildingService) {
    // The alert needs a single building that is unlocked, affordable and below its limit, so the
    // search stops at the first. With maxBuild 2 and two already standing, a rule is passed over
    // even if its recipe could be paid.
    for (const RuleBuilding& rule : ruleService->buildings) {
      if (!player->IsUnlocked(rule.code) || !materialService->HasEnough(rule.recipe)) continue;
      if (static_cast<int>(buildingService->GetBuildingsByCode(rule.code).size()) >= rule.maxBuild) continue;
      alert = true;
      break;
    }
  }
  SetShown(alertIcon, alert);
}

void KvuDeckButton::Boot(World& w) {
  BindWorld(w).onMaterialUpdate.Add(this, [this] { Refresh(); });
  Refresh();
}

// Shown only while the chest holds at least one deck material; a missing service or stack hides
// it.
void KvuDeckButton::Refresh() {
  auto stack = materialService ? materialService->GetAtChest(kDeckMaterial) : nullptr;
  SetShown(*this, stack && stack->amount > 0);
}

void KvuUnlockButton::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onUnlockPointUpdate.Add(this, [this] { Refresh(); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  bus.onActionHistory.Add(this, [this](KvActionHistoryType) { Refresh(); });
  Refresh();
}

void KvuUnlockButton::Refresh() {
  KvPlayerDAO* player = world ? world->player() : nullptr;
  if (!player) return;
  SetShown(*this, historyService && historyService->HasActionHistory(KvActionHistoryType::GuideBook2));
  const size_t rows = ruleService ? ruleService->unlocks.size() : 0;
  // Points alone raise no alert once everything is unlocked: 5 of 12 rows with 1 point left
  // alerts, 12 of 12 does not. Without the rules the row count is 0 and the alert stays off.
  SetShown(alertIcon, player->unlockedSet.size() < rows && player->remainUnlockPoint > 0);
}

void KvuHeroButton::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  // These topics carry no arguments, so one loop can subscribe the same handler to all three.
  for (EventBusTopic<>* topic : {&bus.onHeroExpUp, &bus.onHeroLevelUp, &bus.onHeroUpdated})
    topic->Add(this, [this] { Refresh(); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) {
    RefreshVisibility();
    Refresh();
  });
  RefreshVisibility();
  Refresh();
}

void KvuHeroButton::RefreshVisibility() {
  if (world) SetShown(*this, !world->activeArea().IsGym());
}

// Experience is counted as a running total, so the level's own threshold is subtracted. With
// thresholds 100 and 300, exp 250 gives 0.75, which Stepped turns into 10/16. At the top level the
// result is a plain 0, below the 3/16 of an empty stepped gauge. A missing row, or a next
// threshold that is not higher, gives that 3/16 and avoids dividing by zero.
float KvuHeroButton::ExpValue(const RuleService& rules, int level, int exp) {
  if (level >= rules.maxHeroLevel) return 0;
  const RuleHeroLevel* at = rules.heroLevels.Find(level);
  const RuleHeroLevel* next = rules.heroLevels.Find(level + 1);
  if (!at || !next || next->exp <= at->exp) return KvuGauge::Stepped(0);
  return KvuGauge::Stepped(static_cast<float>(exp - at->exp) / static_cast<float>(next->exp - at->exp));
}

void KvuHeroButton::Refresh() {
  KvHero* hero = world ? world->hero() : nullptr;
  if (!hero) return;
  if (expGauge && ruleService) expGauge->SetValueWithoutNotify(ExpValue(*ruleService, hero->dao->level, hero->dao->exp));
  SetShown(alertIcon, hero->dao->hasNewItem);
}

void KvuSkillButton::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  for (EventBusTopic<>* topic : {&bus.onHeroExpUp, &bus.onHeroLevelUp, &bus.onHeroUpdated})
    topic->Add(this, [this] { Refresh(); });
  bus.onSkillEquip.Add(this, [this](const KvSkillKey&) { Refresh(); });
  Refresh();
}

void KvuSkillButton::Refresh() {
  KvHero* hero = world ? world->hero() : nullptr;
  if (!hero) return;
  // Called before newSkills and remainSkill are read, so whatever it changes there counts in this
  // same refresh.
  if (heroService) heroService->ReadyNewSkill();
  const bool shown = !hero->dao->newSkills.empty() && !world->activeArea().IsGym();
  SetShown(*this, shown);
  if (shown && remainText)
    remainText->setText(hero->dao->remainSkill >= 2 ? std::to_string(hero->dao->remainSkill) : std::string());
}

void KvuBagInfo::Boot(World& w) {
  KvEventBus& bus = BindWorld(w);
  bus.onMaterialUpdate.Add(this, [this] { Refresh(); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { Refresh(); });
  Refresh();
}

// Adds up the amounts of all bag stacks, not their number. With size 20, a sum of 10 gives 7/16 on
// the gauge; 20 or more shows "F" and stops at 12/16, as Stepped clamps the rate. A size of 0 or
// less shows no "F" and the empty 3/16.
void KvuBagInfo::Refresh() {
  KvPlayerDAO* player = world ? world->player() : nullptr;
  if (!player || !materialService) return;
  int sum = 0;
  for (const auto& stack : materialService->GetBagAll())
    if (stack) sum += stack->amount;
  const int size = player->bagSize;
  if (amountText) amountText->setText(size > 0 && sum >= size ? "F" : "");
  if (expGauge)
    expGauge->SetValueWithoutNotify(KvuGauge::Stepped(size > 0 ? static_cast<float>(sum) / static_cast<float>(size) : 0.f));
}

}  // namespace kv
