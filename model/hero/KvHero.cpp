/*
 * Runs the hero: picks a target, attacks or mines at a set cadence, and takes and deals damage.
 * OnTick drives CoreTick, where the attack core goes before the mine core; both only ask the actor
 * to play actions, and OnActionStart and NotifyAttackFired report back to move the cadence on.
 * Direct hits and damage over time meet in DamageReport, which drinks potions, gives skills their
 * chance and then declares death. Boot has to come first, since without a world OnTick returns at
 * once.
 */
#include "model/hero/KvHero.h"

#include <cmath>

#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/enemy/KvEnemy.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

// Both pointers are unowned, so they have to be dropped before the unit goes or they would dangle.
void KvHeroCore::Forget(KvUnit* unit) {
  if (nearest == unit) nearest = nullptr;
  if (lastTarget == unit) lastTarget = nullptr;
}

// Scans at most once per kSearchInterval, unless OnRadarChange resets nextCheck. A living
// lastTarget stops the scan and leaves nearest as it was.
void KvHeroAttackCore::Search(float now) {
  if (now < nextCheck) return;
  nextCheck = now + KvHero::kSearchInterval;
  if (lastTarget && !lastTarget->IsDead()) return;
  lastTarget = nullptr;
  KvIUnitRadar* radar = me->radar();
  nearest = radar ? radar->GetNearestEnemy(*me) : nullptr;
}

float KvHeroAttackCore::UpdateCool() {
  if (!me->weaponRule) {
    // Having no weapon still gives a cadence, so AttackStep can play an attack with weapon code 0.
    lastCool = 1;
    return lastCool;
  }
  float c = KvUtil::ValueFor(me->weaponRule->attackSpeed);
  float boost = me->dao->stats.atkSpdBoost;
  // Guards the division below. IsReady takes the 0 as not ready, and lastCool keeps its earlier
  // value.
  if (boost <= KvUtil::epsilon) return 0;
  lastCool = c / boost;
  return lastCool;
}

bool KvHeroAttackCore::IsReady(float now) {
  if (me->state() != KvUnitState::Idle) return false;
  float cool = UpdateCool();
  // The epsilon absorbs rounding, so a shot due right now is not put off to a later tick.
  return cool > KvUtil::epsilon && now - lastAttack >= cool - KvUtil::epsilon;
}

void KvHeroAttackCore::AttackStep(float now) {
  if (!IsReady(now)) return;
  KvIUnitRadar* radar = me->radar();
  // Replaces even a living lastTarget, so each shot goes to whoever is nearest at that moment.
  // With nobody in the zone it becomes null and nothing is played.
  lastTarget = radar ? radar->GetNearestEnemy(*me) : nullptr;
  if (!lastTarget) return;
  auto action = std::make_shared<KvUnitAction>();
  action->type = KvUnitActionType::Attack1;
  action->weapon = me->weaponRule ? me->weaponRule->code : 0;
  action->weaponType = me->weaponRule ? me->weaponRule->type : KvItemType::None;
  action->target = lastTarget->key();
  // lastAttack stays as it is here; OnFired moves it once the shot is reported.
  me->PlayAction(action);
}

void KvHeroAttackCore::OnFired(float now, float deltaTime) {
  // A late shot restarts the rhythm; an on-time one keeps it exactly.
  if (now - lastAttack > lastCool + deltaTime) {
    lastAttack = now;
  } else {
    // With lastAttack 10, cool 0.5 and a frame of 0.02, a shot at 10.51 is on time and sets 10.5,
    // so the small delay does not add up. A shot at 10.6 is late and sets 10.6.
    lastAttack += lastCool;
  }
}

// Follows the attack search but looks for resources, and radar changes do not hasten it.
void KvHeroMineCore::Search(float now) {
  if (now < nextCheck) return;
  nextCheck = now + KvHero::kSearchInterval;
  if (lastTarget && !lastTarget->IsDead()) return;
  lastTarget = nullptr;
  KvIUnitRadar* radar = me->radar();
  nearest = radar ? radar->GetNearestResource(*me) : nullptr;
}

float KvHeroMineCore::UpdateCool() const {
  float boost = me->dao->stats.atkSpdBoost;
  if (boost <= KvUtil::epsilon) return 0;
  // The equipped weapon plays no part: mining starts from the Faster speed, and only the boost
  // alters it.
  return KvUtil::ValueFor(KvAttackSpeed::Faster) / boost;
}

bool KvHeroMineCore::IsReady(float now) const {
  if (me->state() != KvUnitState::Idle) return false;
  float cool = UpdateCool();
  return cool > 0 && cool <= now - lastAttack;
}

void KvHeroMineCore::SwingStep(float now) {
  // Only StartMining sets lastTarget, so no swing begins before that call.
  if (!lastTarget || !IsReady(now)) return;
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->range = KvHero::kMiningRange;
  walk->target = lastTarget->key();
  walk->to = lastTarget->gatePos();
  auto swing = std::make_shared<KvUnitAction>();
  swing->type = KvUnitActionType::Pickaxe;
  swing->target = lastTarget->key();
  me->PlayActions({walk, swing});
  // Counted from the order, so the pair is not ordered again on the next core tick; OnActionStart
  // moves it to the real start of the swing.
  lastAttack = now;
}

// self_ is a shared cell holding this hero's address. It goes with the hero, after which weak
// copies no longer lock.
KvHero::KvHero(std::shared_ptr<KvHeroDAO> dao_) : dao(std::move(dao_)), self_(std::make_shared<KvHero*>(this)) {
  if (BeanContainer::ready()) BeanContainer::LazyDI(this);
}

// The bus and the radar may go before or after the hero, so the destructor touches neither: every
// handler holds the hero weakly and does nothing once it is gone.
KvHero::~KvHero() = default;

namespace {
template <class... Args, class F>
std::function<void(Args...)> Weakly(const std::shared_ptr<KvHero*>& self, F f) {
  // The lock holds the cell, not the hero, so it proves the hero alive at the start of the call
  // but does not keep it alive.
  return [weak = std::weak_ptr<KvHero*>(self), f](Args... args) {
    if (auto me = weak.lock()) f(**me, args...);
  };
}
}  // namespace

float KvHero::timestamp() const { return ws_ ? ws_->time().timestamp() : 0; }

void KvHero::Boot(KvISharedRes& ws) {
  ws_ = &ws;
  rule = ruleService ? ruleService->heroStats.Find(dao->code) : nullptr;
  modeRule = ruleService ? ruleService->heroModeStats.Find(ws.mode()) : nullptr;
  if (!rule || !modeRule) log::error("No hero rule for code ", dao->code);
  // Set directly, not through SetState, so the actor hears of no change.
  state_ = IsDead() ? KvUnitState::Death : KvUnitState::Idle;
  silent = false;
  attached.clear();
  KvEventBus& bus = ws.eventBus();
  // Booting again on the same bus would otherwise run every handler twice.
  bus.RemoveAll(this);
  bus.onItemEquip.Add(this, Weakly<KvItemDAO*>(self_, [](KvHero& h, KvItemDAO*) { h.RefreshWeapon(); }));
  bus.onAreaStart.Add(this, Weakly<KvAreaKey, KvAreaKey, KvUnit*>(self_, [](KvHero& h, KvAreaKey from, KvAreaKey to,
                                                                             KvUnit* gate) {
                        h.OnAreaStart(from, to, gate);
                      }));
  bus.onSkillEquip.Add(this, Weakly<KvSkillKey>(self_, [](KvHero& h, KvSkillKey key) { h.EquipSkill(key); }));
  // An enemy whose actor went back to its pool leaves the radar without an exit, and its model goes
  // soon after: nothing here may keep it.
  bus.onEnemyActorReturn.Add(this, Weakly<KvEnemy*>(self_, [](KvHero& h, KvEnemy* enemy) {
                               KvUnit* unit = enemy;
                               h.attackCore.Forget(unit);
                               h.mineCore.Forget(unit);
                               if (h.target == unit) h.SetTarget(nullptr);
                             }));
  RefreshWeapon();
  for (const auto& [code, key] : dao->attachedSkills) EquipSkill(key);
}

void KvHero::RefreshWeapon() {
  // Cleared first, so each early way out leaves the hero without a weapon rule instead of with the
  // old one.
  weaponRule = nullptr;
  auto it = dao->equips.find(KvEquipSlotType::Weapon);
  if (it == dao->equips.end() || !itemService || !ruleService) return;
  if (auto item = itemService->Get(it->second)) weaponRule = ruleService->items.Find(item->code);
}

void KvHero::EquipSkill(const KvSkillKey& key) {
  if (!ruleService) return;
  const RuleSkill* skill = nullptr;
  // Caught here so that one key without a row does not keep Boot from equipping the rest.
  try {
    skill = &ruleService->GetSkill(key);
  } catch (const std::out_of_range&) {
    log::error("No skill rule for ", key.code, " level ", key.level);
    return;
  }
  auto handler = KvHeroSkillFactory::NewSkill(*skill);
  if (!handler) return;
  // Replacing restarts the cool (and a bonus life's single use).
  handler->OnBoot(*this);
  // Keyed by code without the level, so a new level takes the old one's place.
  skillHandlers[skill->code] = std::move(handler);
}

void KvHero::SetActor(KvIHeroActor* a) {
  // Leaves the old radar before taking the new actor, or both would report to the hero. The old
  // radar must still exist at this point.
  if (subscribedRadar_) {
    subscribedRadar_->onUnitEnter.RemoveAll(this);
    subscribedRadar_->onUnitExit.RemoveAll(this);
    subscribedRadar_ = nullptr;
  }
  actor = a;
  if (KvIUnitRadar* r = radar()) {
    r->onUnitEnter.Add(this, Weakly<KvUnit*>(self_, [](KvHero& h, KvUnit* u) { h.OnRadarChange(u); }));
    r->onUnitExit.Add(this, Weakly<KvUnit*>(self_, [](KvHero& h, KvUnit* u) {
                        h.OnRadarChange(u);
                        h.attackCore.Forget(u);
                        h.mineCore.Forget(u);
                        // Through SetTarget, so the actor's marker lets go of it too.
                        if (h.target == u) h.SetTarget(nullptr);
                      }));
    subscribedRadar_ = r;
  }
}

// Lets the next core tick search at once, though a living lastTarget still stops the scan.
void KvHero::OnRadarChange(KvUnit*) { attackCore.nextCheck = 0; }

engine::Vec3 KvHero::camFocusPos() const {
  return {dao->pos.x + camFocusOffset.x, dao->pos.y + camFocusOffset.y, camFocusOffset.z};
}

engine::Vec3 KvHero::talkBoxPos() const {
  if (actor && actor->core()) return actor->core()->balloonAnchorPosition();
  return {dao->pos.x, dao->pos.y, 0};
}

void KvHero::WalkTo(KvVec to) {
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = to;
  KvVec d = to.Subtract(dao->pos);
  // A step of no length cannot be normalized, so the direction becomes zero.
  direction_ = d.Len2() <= KvUtil::epsilon ? KvVec::zero : d.Normalize();
  PlayAction(walk);
  // Ends mining; otherwise SwingStep would send the hero back to the resource.
  mineCore.lastTarget = nullptr;
}

void KvHero::SetState(KvUnitState s) {
  if (s == state_) return;
  // While hit points are gone only Death is accepted, so a revival has to heal before it changes
  // the state.
  if (IsDead() && s != KvUnitState::Death) return;
  KvUnitState from = state_;
  state_ = s;
  if (actor) actor->OnChangeState(from, s);
}

void KvHero::SetPosition(KvVec p) {
  dao->pos = p;
  if (actor) actor->OnSetPosition(p);
}

void KvHero::SetFaceSide(KvUnitFaceSide side) {
  if (actor) actor->SetFaceSide(side);
}

void KvHero::LookAt(KvVec to) {
  if (actor) actor->LookAt(to);
}

void KvHero::PlayAction(KvUnitActionPtr action) {
  if (actor) actor->PlayAction(std::move(action));
}

void KvHero::PlayActions(std::vector<KvUnitActionPtr> actions) {
  if (actor) actor->PlayActions(std::move(actions));
}

void KvHero::Kill() {
  dao->stats.Kill();
  if (actor) actor->OnDead();
}

std::string KvHero::GetName() const { return sbService ? sbService->Get("hero.name") : "hero.name"; }

void KvHero::OnActionStart(const KvUnitAction& action) {
  if (action.type == KvUnitActionType::Pickaxe) mineCore.lastAttack = timestamp();
}

void KvHero::StartMining() {
  if (target && target->type() == KvUnitType::Resource) {
    // Keeps a resource already being mined, else takes the one the last search found.
    mineCore.lastTarget = mineCore.lastTarget ? mineCore.lastTarget : mineCore.nearest;
  }
}

void KvHero::SetTarget(KvUnit* unit) {
  // CoreTick calls this on nearly every pass; stopping here means the actor, the unit and the bus
  // hear of real changes only.
  if (unit == target) return;
  target = unit;
  if (actor) actor->OnSetTarget(unit);
  if (unit) unit->OnTarget(this);
  if (ws_) ws_->eventBus().onHeroTarget.Fire(unit);
}

void KvHero::ClearTarget() {
  attackCore.nearest = attackCore.lastTarget = nullptr;
  attackCore.lastAttack = 0;
  attackCore.nextCheck = 0;
  mineCore.nearest = mineCore.lastTarget = nullptr;
  mineCore.lastAttack = 0;
  mineCore.nextCheck = kSearchInterval;
  SetTarget(nullptr);
}

void KvHero::NotifyAttackFired(const KvUnitAction& action) {
  if (action.type != KvUnitActionType::Attack1 || !ws_) return;
  attackCore.OnFired(ws_->time().timestamp(), ws_->time().deltaTime);
}

float KvHero::HasBonusLifeRate() const {
  auto it = skillHandlers.find(kBonusLifeSkill);
  if (it == skillHandlers.end()) return 0;
  auto* bonus = dynamic_cast<const KvHsBonusLife*>(it->second.get());
  // A bonus life already used counts as 0.
  return bonus && !bonus->fired ? bonus->HealRate() : 0;
}

void KvHero::AddCc(const KvCc& cc) {
  // Only effects the stats accept are queued; OnTick passes them to the actor later.
  if (dao->stats.AddCc(cc)) attached.push_back(cc);
}

static std::optional<KvAreaKey> CurrentArea(KvISharedRes* ws) {
  // A null world casts to null, so without a world there is simply no area.
  auto* view = dynamic_cast<KvICurrentAreaView*>(ws);
  return view ? view->currentAreaKey() : std::nullopt;
}

bool KvHero::InGym() const {
  auto key = CurrentArea(ws_);
  return key && key->IsGym();
}

bool KvHero::InShelter() const {
  auto key = CurrentArea(ws_);
  return key && key->IsShelter();
}

bool KvHero::BossInArea() const {
  auto* view = dynamic_cast<KvICurrentAreaView*>(ws_);
  return view && view->HasBossEnemy();
}

void KvHero::OnTick(const KvTime& time) {
  // Death or a running script halts everything below, cooldowns and damage over time included.
  if (IsDead() || !ws_ || ws_->isScriptPlaying()) return;
  if (actor) {
    CoreTick(time.timestamp());
    for (auto& [code, handler] : skillHandlers) handler->OnTick(time);
  }
  KvStats& stats = dao->stats;
  // Has to precede the steps below, which read the removed effects and the dot damages.
  stats.OnTick(time);
  if (!attached.empty()) {
    if (actor) {
      for (const KvCc& cc : attached) actor->OnCcAttached(cc);
    }
    attached.clear();
    if (stats.HasCc(KvCcType::Hurt)) SetState(KvUnitState::Hurt);
  }
  if (actor && !stats.removed.empty()) {
    actor->OnCcRemoved(stats.removed);
    // Waits until no Hurt effect is left, so one ending while another still runs does not free the
    // hero.
    if (!stats.HasCc(KvCcType::Hurt) && state_ == KvUnitState::Hurt) SetState(KvUnitState::Idle);
  }
  if (!stats.dotDamages.empty()) DotHit(stats.dotDamages);
  // Cleared last, so the rule for repeated hits covers all hits between two ticks.
  hitOnThisFrame.clear();
}

void KvHero::CoreTick(float now) {
  if (now < nextCoreTick) return;
  if (!KvUtil::IsAttackState(state_)) {
    if (weaponRule) attackCore.Search(now);
    if (state_ == KvUnitState::Idle) attackCore.AttackStep(now);
  }
  // An enemy goes before any resource: mining is searched and swung only when the attack core has
  // no target.
  if (KvUnit* t = attackCore.target()) {
    SetTarget(t);
  } else {
    mineCore.Search(now);
    mineCore.SwingStep(now);
    // During a boss fight nothing else may take the hero's aim.
    if (!BossInArea()) {
      KvIUnitRadar* r = radar();
      SetTarget(r ? r->GetNearest(*this, kFallbackTargetMask) : nullptr);
    }
  }
  nextCoreTick = now + kCoreTick;
}

void KvHero::OnAreaStart(KvAreaKey, KvAreaKey to, KvUnit*) {
  if (!to.IsShelter()) return;
  skillHandlers.clear();
  // Read before RecoverAll, after which the hero no longer counts as dead.
  bool wasDead = IsDead();
  dao->stats.RecoverAll();
  ReportRemovedCc();
  if (wasDead) {
    BringBack();
    if (ws_) ws_->eventBus().onHeroBack.Fire();
  }
  SetState(KvUnitState::Idle);
}

void KvHero::ReportRemovedCc() {
  if (actor && !dao->stats.removed.empty()) actor->OnCcRemoved(dao->stats.removed);
}

void KvHero::BringBack() {
  log::error("BringBack()");
  // Has to come before SetState, which refuses Idle while the hero is dead.
  dao->stats.RecoverAll();
  SetState(KvUnitState::Idle);
  if (actor) actor->OnBack();
}

float KvHero::Hit(KvDamageSet& damageSet) {
  if (damageSet.delay > 0) {
    KvWorldTickHelper* ticks = ws_ ? ws_->tickHelper() : nullptr;
    // Without a tick helper a delayed hit is dropped.
    if (!ticks) return 0;
    std::weak_ptr<KvHero*> weak = self_;
    // The set is copied, since the caller's may be gone when the delay ends; mutable lets FireHit
    // scale the copy.
    ticks->RunAfter(damageSet.delay, [weak, set = damageSet]() mutable {
      if (auto me = weak.lock()) (*me)->FireHit(set);
    });
    // The damage is not known yet, so an attacker stealing life by this result gains nothing from
    // a delayed hit.
    return 0;
  }
  float before = dao->stats.hp();
  FireHit(damageSet);
  // Negative for a loss: from 100 to 80 gives -20. Potions drunk during the report are part of it.
  return dao->stats.hp() - before;
}

void KvHero::FireHit(KvDamageSet& damageSet) {
  KvStats& stats = dao->stats;
  if (IsDead() || stats.HasCc(KvCcType::Ghost)) return;
  float scaler = modeRule ? modeRule->damageScaler : 1;
  // Scales the caller's set in place, so the actor is later shown the scaled amounts.
  for (KvDamage& d : damageSet.damages) d.amount *= scaler;
  for (KvDamage& d : damageSet.damages) {
    // A second hit by the same attacker within one tick counts a tenth.
    float amount = hitOnThisFrame.contains(d.from) ? d.amount * kRepeatHitFactor : d.amount;
    stats.ReduceHp(amount);
    if (d.cc && stats.AddCc(*d.cc)) attached.push_back(*d.cc);
  }
  // Done before the report, so a deadly hit in the gym does not reach the death steps.
  if (InGym() && IsDead()) stats.AddHp(1);
  // Marked only after the loop, so several damages of one attacker within a single set all count
  // in full.
  for (const KvDamage& d : damageSet.damages) hitOnThisFrame.insert(d.from);
  DamageReport(damageSet);
}

// Taken by value because the amounts are scaled, which leaves the list in the stats untouched.
void KvHero::DotHit(std::vector<KvDamage> damages) {
  if (IsDead()) return;
  KvStats& stats = dao->stats;
  float scaler = modeRule ? modeRule->damageScaler : 1;
  for (KvDamage& d : damages) {
    d.amount *= scaler;
    stats.ReduceHp(d.amount);
  }
  if (InGym() && IsDead()) stats.AddHp(1);
  // Damage over time never kills the hero.
  if (IsDead()) stats.AddHp(kDotFloorHp);
  KvDamageSet set;
  set.damages = std::move(damages);
  DamageReport(set);
}

void KvHero::DamageReport(KvDamageSet& damageSet) {
  // In a shelter nothing is shown, no potion is drunk and no death is declared.
  if (InShelter()) return;
  if (actor) actor->OnHit(damageSet);
  DrinkPotionWhenLessHp();
  if (!IsDead()) return;
  // A skill may heal the hero here, which is why death is checked again right after.
  for (auto& [code, handler] : skillHandlers) handler->OnDead();
  if (!IsDead()) return;
  SetState(KvUnitState::Death);
  if (actor) actor->OnDead();
  if (ws_) ws_->eventBus().onHeroDead.Fire();
}

void KvHero::DrinkPotionWhenLessHp() {
  if (hpRate() >= kPotionThreshold || !ws_) return;
  KvPlayerDAO* player = ws_->player();
  if (!player || !player->battleBook) return;
  auto& potions = player->battleBook->potions;
  // A dead hero drinks nothing, so potions can prevent death but not undo it.
  while (!IsDead() && hpRate() < kPotionThreshold && !potions.empty()) {
    // Copied before the pop, as the event below gets a pointer to it; listeners may use that
    // pointer only during the call.
    KvPotion potion = potions.back();
    potions.pop_back();
    // A potion of 30 on a total life of 200 asks for 60.
    Heal(dao->stats.totalLife * static_cast<float>(potion.hpRate) / 100.0f);
    ws_->eventBus().onPotionDrink.Fire(&potion);
  }
}

void KvHero::Attack(KvUnit& other, KvDamageSet& damageSet) {
  KvStats& stats = dao->stats;
  float b = stats.GetAvgSum(KvStatType::AttackBoostLessHp);
  if (b > 0) {
    // A boost of 0.2 turns 50 into 60 before the target applies its own rules.
    for (KvDamage& d : damageSet.damages) d.amount *= 1 + b;
  }
  float h = other.Hit(damageSet);
  float s = stats.GetAvgSum(KvStatType::LifeStolenPerHit);
  // A target without total life would turn the heal into not-a-number.
  if (s > 0 && !IsDead() && other.totalLife() > 0) {
    // With s at 0.1, a hit of -20 on a target of 200 and an own total of 500, the heal is 0.1 *
    // 0.1 * 500 = 5; fabs drops the sign of the loss.
    Heal(std::fabs(s * (h / static_cast<float>(other.totalLife()) * stats.totalLife)));
  }
}

}  // namespace kv
