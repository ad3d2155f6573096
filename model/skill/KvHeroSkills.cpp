/*
 * Turns skill rules into handlers that act on the hero from its ticks and its death. The factory
 * picks the handler by rule type, and OnBoot must then supply the hero, since the handlers do
 * nothing while it is null. Casting handlers count down a remaining time, whereas the ghost
 * handler compares timestamps; casts share one helper that targets the radar's nearest enemy.
 */
#include "model/skill/KvHeroSkills.h"

#include "foundation/math/KvTime.h"
#include "model/hero/KvHero.h"

namespace kv {

namespace {
// Plays a Skill1 action of the rule's skill at the radar's nearest enemy; false when none is near.
bool CastAtNearest(KvHero& hero, const RuleSkill& rule) {
  KvIUnitRadar* radar = hero.radar();
  KvUnit* enemy = radar ? radar->GetNearestEnemy(hero) : nullptr;
  if (!enemy) return false;
  auto action = std::make_shared<KvUnitAction>();
  action->type = KvUnitActionType::Skill1;
  action->skill = KvSkillKey::Build(rule.code, rule.level);
  action->target = enemy->key();
  action->to = enemy->pos();
  hero.PlayAction(action);
  return true;
}

// The time is passed separately because the ghost skill stretches the rule's duration. Without a
// cc in the rule, only remain is set.
KvCc SkillCc(const RuleSkill& rule, float remain) {
  KvCc cc;
  if (rule.cc) {
    cc.type = rule.cc->type;
    cc.effect = rule.cc->effect;
    cc.v1 = rule.cc->v1;
    cc.v2 = rule.cc->v2;
  }
  cc.remain = remain;
  return cc;
}
}  // namespace

// The first wait is the full rule.cool; GetCoolTime applies from the first cast on.
void KvHsDefault::OnBoot(KvHero& h) {
  hero = &h;
  remain = rule.cool;
}

bool KvHsDefault::CanReduceRemainTime() const {
  KvIUnitRadar* radar = hero ? hero->radar() : nullptr;
  return radar && radar->enemyCount() > 0;
}

void KvHsDefault::OnTick(const KvTime& time) {
  if (!hero) return;
  // The cool pauses while no enemy is near; it casts on the tick it runs out.
  if (remain > 0 && CanReduceRemainTime()) remain -= time.deltaTime;
  if (remain > 0) return;
  if (hero->IsDead()) return;
  // Without a target remain stays at or below zero, so the next tick tries again. Overshoot is
  // dropped: after a cast at -0.15 the full cool time starts anew.
  if (CastAtNearest(*hero, rule)) remain = GetCoolTime();
}

// A cool of 10 with a summed stat of 0.3 gives 7.
float KvHsCR::GetCoolTime() const {
  float reduction = hero ? hero->dao->stats.GetAvgSum(crType) : 0;
  return (1 - reduction) * rule.cool;
}

void KvHsGhost::OnBoot(KvHero& h) {
  hero = &h;
  nextFire = h.timestamp() + rule.cool;
}

// A dead hero does not use up the firing; it happens on the first tick alive after nextFire. A
// duration of 2 with GhostDR 0.5 lasts 3.
void KvHsGhost::OnTick(const KvTime& time) {
  if (!hero || time.timestamp() < nextFire || hero->IsDead()) return;
  nextFire = time.timestamp() + rule.cool;
  float duration = rule.cc ? rule.cc->duration : 0;
  hero->AddCc(SkillCc(rule, duration * (1 + hero->dao->stats.GetAvgSum(KvStatType::GhostDR))));
}

float KvHsBonusLife::HealRate() const {
  return (hero ? hero->dao->stats.GetAvgSum(KvStatType::BonusLifeLB) : 0) + rule.v1;
}

// With v1 0.3, a stat of 0.1 and total life 200, it heals 80.
void KvHsBonusLife::OnDead() {
  if (fired || !hero) return;
  hero->Heal(hero->dao->stats.totalLife * HealRate());
  hero->AddCc(SkillCc(rule, rule.cc ? rule.cc->duration : 0));
  KvIUnitRadar* radar = hero->radar();
  if (radar && radar->enemyCount() > 0) CastAtNearest(*hero, rule);
  fired = true;
}

// Callers must expect null, as types not listed here get no handler.
std::unique_ptr<KvIHsHandler> KvHeroSkillFactory::NewSkill(const RuleSkill& rule) {
  switch (rule.type) {
    case KvSkillType::Meteor:
      return std::make_unique<KvHsCR>(rule, KvStatType::MeteorCR);
    case KvSkillType::MagicBomb:
      return std::make_unique<KvHsDefault>(rule);
    case KvSkillType::LightningStrike:
      return std::make_unique<KvHsCR>(rule, KvStatType::LightningStrikeCR);
    case KvSkillType::LightningShield:
      return std::make_unique<KvHsCR>(rule, KvStatType::LightningShieldCR);
    case KvSkillType::IcePillar:
      return std::make_unique<KvHsCR>(rule, KvStatType::IcePillarCR);
    case KvSkillType::Ghost:
      return std::make_unique<KvHsGhost>(rule);
    case KvSkillType::BonusLife:
      return std::make_unique<KvHsBonusLife>(rule);
    default:
      return nullptr;
  }
}

}  // namespace kv
