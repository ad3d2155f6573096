/*
 * Runs an enemy from its rules: Boot builds stats and one attack core per usable slot, SetActor
 * adds the presentation and the AI, and OnTick drives both AI and crowd control. An attack takes
 * two steps: FireAttack starts an action once its core is ready, and NotifyAttackFired later
 * restarts the cool time. Crowd control accepted during a hit waits in attached until the next
 * OnTick announces it to the actor. Hit, CcHit and Kill each set the Death state before calling
 * OnDead. Boot has to come before SetActor, since the AI is chosen by the rule.
 */
#include "model/enemy/KvEnemy.h"

#include <set>

#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvTime.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/context/KvWorldTickHelper.h"
#include "model/unit/KvUnitUtil.h"

namespace kv {

namespace {
// One maker shared by all enemies. It is read in SetActor, so setting it later does not change an
// enemy that already has its actor.
KvEnemyAIMaker& AIMaker() {
  static KvEnemyAIMaker maker;
  return maker;
}
constexpr KvUnitActionType kSkillSlots[] = {KvUnitActionType::Skill1, KvUnitActionType::Skill2,
                                            KvUnitActionType::Skill3, KvUnitActionType::Skill4};
}  // namespace

// With a cool time of 2 and made at time 10, the basic attack counts from 8 and is ready at 10,
// while a skill counts from 10 and is ready at 12, both at attack-speed factor 1.
KvEnemyAttackCore::KvEnemyAttackCore(KvEnemy& enemy, float baseCool, KvUnitActionType type)
    : me(&enemy), baseCoolTime(baseCool), actionType(type) {
  lastAttack = enemy.ws() ? enemy.ws()->time().timestamp() : 0;
  isSkill = KvUnitUtil::IsSkill(KvUnitUtil::GetAttackState(type));
  // The basic attack is ready at once; skills first wait a full cool time.
  if (!isSkill) lastAttack -= baseCoolTime;
}

float KvEnemyAttackCore::UpdateCool() {
  float boost = me->dao->stats.atkSpdBoost;
  // Zero means "cannot attack", not "no waiting": IsReadyToAttack refuses it. This also avoids
  // dividing by zero when crowd control has taken the attack speed down to nothing.
  if (boost <= KvUtil::epsilon) return 0;
  lastCool = baseCoolTime / boost;
  return lastCool;
}

bool KvEnemyAttackCore::IsReadyToAttack(const KvTime& time) {
  KvUnitState s = me->state();
  if (s != KvUnitState::Idle && s != KvUnitState::Walk) return false;
  float cool = UpdateCool();
  // A slot whose base cool time is 0 is refused here too, so it does not fire.
  if (cool <= KvUtil::epsilon) return false;
  return time.timestamp() - lastAttack >= cool - KvUtil::epsilon;
}

// Only starts the action. The cool time is not restarted here, so the core stays ready by the
// clock until OnAttackFired; the Idle or Walk check is what holds it back once the action changes
// the state.
bool KvEnemyAttackCore::FireAttack() {
  if (me->IsDead() || !me->ws() || !IsReadyToAttack(me->ws()->time())) return false;
  auto action = std::make_shared<KvUnitAction>();
  action->type = actionType;
  action->irrevocable = true;
  // The world has one hero, number 1.
  action->target = KvUnitKey(KvUnitType::Hero, 1);
  me->PlayAction(action);
  return true;
}

void KvEnemyAttackCore::OnAttackFired() {
  if (!me->ws()) return;
  const KvTime& time = me->ws()->time();
  float now = time.timestamp();
  // On time: keep the exact cadence; late: count from now.
  if (now - lastAttack > lastCool + time.deltaTime) {
    lastAttack = now;
  } else {
    lastAttack += lastCool;
  }
}

KvEnemy::KvEnemy(std::shared_ptr<KvEnemyDAO> record)
    : KvRecordUnit(std::move(record)), self_(std::make_shared<KvEnemy*>(this)) {
  Wire();
}

KvEnemy::~KvEnemy() = default;

void KvEnemy::SetAIMaker(KvEnemyAIMaker maker) { AIMaker() = std::move(maker); }

void KvEnemy::Boot(KvISharedRes& ws) {
  // Set before the cores are made, because their constructor reads the world's clock.
  ws_ = &ws;
  rule = ruleService ? ruleService->enemies.Find(dao->code) : nullptr;
  if (!rule) log::error("No enemy rule for ", dao->code);
  state_ = KvUnitState::Idle;
  attackCores.clear();
  skills.clear();
  float basicCool = rule ? KvUtil::ValueFor(rule->attackSpeed) : 1;
  attackCores.emplace(KvUnitActionType::Attack1, KvEnemyAttackCore(*this, basicCool, KvUnitActionType::Attack1));
  if (rule) {
    const int codes[] = {rule->s1, rule->s2, rule->s3, rule->s4};
    for (int i = 0; i < 4; ++i) {
      // Code 0 is an empty slot. Skipped slots leave a gap and later ones keep their number, so s3
      // is always Skill3.
      if (codes[i] == 0) continue;
      const RuleEnemySkill* skill = ruleService->enemySkills.Find(codes[i]);
      if (!skill) {
        // Once per code; the enemy fights with the slots it has.
        static std::set<int> reported;
        if (reported.insert(codes[i]).second) log::error("No enemy skill rule for ", codes[i]);
        continue;
      }
      attackCores.emplace(kSkillSlots[i], KvEnemyAttackCore(*this, skill->coolTime, kSkillSlots[i]));
      skills[kSkillSlots[i]] = skill;
    }
  }
  attached.clear();
  RefreshStat();
  invincible = false;
}

void KvEnemy::RefreshStat() {
  // A rule was found through ruleService, so past this check the service can be used without
  // testing it.
  if (!rule) return;
  const RuleEnemyLevel* lv = ruleService->enemyLevels.Find(dao->level);
  RuleEnemyLevel none;
  if (!lv) {
    log::error("No enemy level rule for ", dao->level);
    lv = &none;
  }
  // Minimum and maximum are equal, so these lines do not vary. A life of 200 with a level boost of
  // 0.5 gives a Life line of 300.
  auto line = [](KvStatType type, float v, std::shared_ptr<const RuleCc> cc = nullptr) {
    return KvStat(type, v, v, KvStatMagicType::None, std::move(cc));
  };
  std::vector<KvStat> lines;
  lines.push_back(line(KvStatType::Life, static_cast<float>(rule->life) * (1 + lv->lifeBoost)));
  lines.push_back(line(rule->attackType, static_cast<float>(rule->attack) * (1 + lv->attackBoost), rule->cc));
  lines.push_back(line(KvStatType::Defense, static_cast<float>(rule->defense) * (1 + lv->defenseBoost)));
  if (rule->physicalResist > 0) lines.push_back(line(KvStatType::PhysicalResist, rule->physicalResist));
  if (rule->magicResist > 0) lines.push_back(line(KvStatType::MagicResist, rule->magicResist));
  if (const RuleEnemyStatSet* set = ruleService->enemyStats.Find(dao->code)) {
    for (const RuleEnemyStat& s : set->stats) lines.push_back(KvStat(s.statType, s.v1, s.v2));
  }
  dao->stats.Refresh(lines);
  // A NeverCancel line, whatever its value, makes the enemy immune to Hurt, so hits do not put it
  // in the Hurt state.
  if (!dao->stats.GetAll(KvStatType::NeverCancel).empty()) dao->stats.ccImmuneSet.insert(KvCcType::Hurt);
}

void KvEnemy::SetActor(KvIEnemyActor* a) {
  actor = a;
  ai.reset();
  if (rule && AIMaker()) ai = AIMaker()(rule->ai);
  // The actor is already stored, so the AI can use it while booting.
  if (ai) ai->Boot(*this);
}

void KvEnemy::RemoveActor() {
  actor = nullptr;
  ai.reset();
}

engine::Vec3 KvEnemy::camFocusPos() const { return {dao->pos.x, dao->pos.y + radius() * 0.5f, 0}; }

void KvEnemy::WalkTo(KvVec) { log::error("not implemented yet"); }

KvUnitFaceSide KvEnemy::GetFaceSide() const { return actor ? actor->GetFaceSide() : KvUnitFaceSide::None; }

void KvEnemy::OnTick(const KvTime& time) {
  if (IsDead() || !ws_ || ws_->isScriptPlaying()) return;
  if (state_ != KvUnitState::Birth && ai) ai->OnTick(time);
  dao->stats.OnTick(time);
  // Runs before the removals, so an entry that is added and runs out within one tick is announced
  // first and removed second.
  if (!attached.empty()) OnCcAttached();
  if (actor && !dao->stats.removed.empty()) OnCcRemoved();
  if (!dao->stats.dotDamages.empty()) CcHit(dao->stats.dotDamages);
}

void KvEnemy::AddCc(const KvCc& cc) {
  // An entry refused for immunity is not queued, so the actor does not hear of it.
  if (dao->stats.AddCc(cc)) attached.push_back(cc);
}

void KvEnemy::OnCcAttached() {
  float hurtTime = 0;
  for (const KvCc& cc : attached) {
    if (actor) actor->OnCcAttached(cc);
    if (cc.type == KvCcType::Hurt) hurtTime = cc.remain;
  }
  attached.clear();
  if (dao->stats.HasCc(KvCcType::Hurt)) {
    SetState(KvUnitState::Hurt);
    if (KvWorldTickHelper* ticks = ws_ ? ws_->tickHelper() : nullptr) {
      // The call may come after the enemy is destroyed. The weak pointer then fails to lock and
      // nothing happens, where a captured this would dangle.
      std::weak_ptr<KvEnemy*> weak = self_;
      ticks->RunAfter(hurtTime + kHurtReleaseMargin, [weak] {
        if (auto me = weak.lock()) (*me)->SafeReleaseHurt();
      });
    }
  }
}

void KvEnemy::SafeReleaseHurt() {
  // The state is checked because the enemy may have died or already recovered by the time the
  // delayed call runs; Death must not turn back into Idle.
  if (state_ == KvUnitState::Hurt) SetState(KvUnitState::Idle);
}

void KvEnemy::OnCcRemoved() {
  if (actor) actor->OnCcRemoved(dao->stats.removed);
  // With overlapping Hurt entries the state lasts until the last one has left. The state check
  // also keeps Death in place when OnDead calls this.
  if (!dao->stats.HasCc(KvCcType::Hurt) && state_ == KvUnitState::Hurt) SetState(KvUnitState::Idle);
}

// Returns the change in life, so 0 or a negative number when nothing else heals the enemy: 30
// damage on 100 life returns -30, on 20 life -20. Invincible enemies still show the hit but lose
// no life and fire no event.
float KvEnemy::Hit(KvDamageSet& damageSet) {
  if (IsDead()) return 0;
  if (invincible) {
    if (actor) actor->OnHit(damageSet);
    return 0;
  }
  float before = dao->stats.hp();
  for (const KvDamage& d : damageSet.damages) {
    dao->stats.ReduceHp(d.amount);
    if (d.cc) AddCc(*d.cc);
  }
  if (ws_) ws_->eventBus().onAttack.Fire(&damageSet);
  if (actor) actor->OnHit(damageSet);
  // Checked once after all lines are applied, so a hit with several lethal lines runs OnDead once.
  if (IsDead()) {
    SetState(KvUnitState::Death);
    OnDead();
  }
  // An empty set ends here, which the front() below relies on.
  if (damageSet.damages.empty()) return 0;
  if (damageSet.damages.front().from.type != KvUnitType::Enemy) SetFoundHero(true);
  return dao->stats.hp() - before;
}

// Unlike Hit, this fires no onAttack event and does not alert the enemy to the hero. Damage that
// falls due while invincible is lost, not postponed.
void KvEnemy::CcHit(const std::vector<KvDamage>& damages) {
  if (IsDead() || invincible) return;
  for (const KvDamage& d : damages) dao->stats.ReduceHp(d.amount);
  if (actor) {
    KvDamageSet set;
    set.damages = damages;
    actor->OnHit(set);
  }
  if (IsDead()) {
    SetState(KvUnitState::Death);
    OnDead();
  }
}

void KvEnemy::Kill() {
  dao->stats.Kill();
  SetState(KvUnitState::Death);
  OnDead();
}

void KvEnemy::OnDead() {
  if (rule && rule->body == KvEnemyBodyType::Incorruptible) {
    // A body left lying shows no effects.
    dao->stats.RemoveAllCc();
    // Called directly because OnTick returns early for a dead enemy and would not pass the
    // removals on to the actor.
    OnCcRemoved();
  }
  if (actor) actor->OnDead();
}

void KvEnemy::SetFoundHero(bool notify) {
  foundHero = true;
  if (!notify || !actor) return;
  KvIUnitRadar* radar = actor->radar();
  if (!radar) return;
  // One step only: the alerted neighbours do not pass it on.
  for (KvUnit* unit : radar->enemyUnits()) {
    KvEnemy* other = KvUnitUtil::ToEnemy(unit);
    // Enemies already alerted are skipped, and the distance must be strictly below kAlarmGap.
    if (!other || other == this || other->foundHero) continue;
    if (KvUnitUtil::GetDistance(*this, *other) < kAlarmGap) other->SetFoundHero(false);
  }
}

bool KvEnemy::FireAttack(KvUnitActionType type) {
  auto it = attackCores.find(type);
  return it != attackCores.end() && it->second.FireAttack();
}

KvAttackRange KvEnemy::GetAttackRange(KvUnitActionType type) const {
  if (type == KvUnitActionType::Attack1) return rule ? rule->attackRange : KvAttackRange::None;
  auto it = skills.find(type);
  return it == skills.end() ? KvAttackRange::None : it->second->attackRange;
}

void KvEnemy::NotifyAttackFired(const KvUnitAction& action) {
  auto it = attackCores.find(action.type);
  if (it != attackCores.end()) it->second.OnAttackFired();
}

void KvEnemy::OnActionStart(const KvUnitAction& action) {
  // Each core is told of every action, not just the one in its own slot.
  for (auto& [type, core] : attackCores) core.OnActionStart(action);
}

void KvEnemy::OnActionDone(const KvUnitAction& action) {
  for (auto& [type, core] : attackCores) core.OnActionDone(action);
}

}  // namespace kv
