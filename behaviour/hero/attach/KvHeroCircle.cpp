/*
 * Runs the orbs round the hero and turns their contacts into hits. KvHeroCircle listens to the
 * event bus and rebuilds its whole list of pooled orbs on a change instead of patching it. Each
 * orb gets its hero, skill rule and start angle from Boot, moves itself every frame and builds a
 * fresh attack for each enemy it touches. The pooler lends the orbs, so they go back to it before
 * the list is emptied.
 */
#include "behaviour/hero/attach/KvHeroCircle.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/events/KvEventBus.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

}  // namespace

// ---- one orb ----

void KvHeroCircleOrb::Boot(KvHero& h, const RuleSkill& r, float startAngle) {
  hero = &h;
  rule = &r;
  run = startAngle;
  calculator = std::make_unique<KvAttackCalculator>(h);
  // Read once per boot, so a change of CircleSpeed shows only after the next rebuild, while Turn
  // reads atkSpdBoost anew at every step.
  speedBoost = 1 + h.stats()->GetAvgSum(KvStatType::CircleSpeed);
  // A step of no time puts the orb at its start angle at once, before its first Update.
  Turn(0);
}

void KvHeroCircleOrb::Turn(float dt) {
  const float boost = hero ? hero->stats()->atkSpdBoost : 1;
  // At 350 degrees, a step of 0.1 s at speed 120 with both boosts at 1 gives 362, which wraps to
  // 2.
  run = std::fmod(run + dt * speed * speedBoost * boost, 360.f);
  // fmod keeps the sign of its input, so a backward turn is lifted into the range from 0 up to
  // 360.
  if (run < 0) run += 360;
  const float a = run * kDegToRad;
  transform().setLocalPosition({armLength * std::cos(a), armLength * std::sin(a), 0});
}

void KvHeroCircleOrb::Update() {
  if (hero) Turn(engine::Time::deltaTime());
}

void KvHeroCircleOrb::OnTriggerEnter2D(engine::Collider2D& other) {
  // A contact before Boot has no hero or calculator to work with and is ignored.
  if (!hero || !calculator) return;
  KvUnit* unit = UnitOfCollider(other);
  if (!unit || unit->type() != KvUnitType::Enemy) return;
  const engine::Vec3 at = transform().position();
  KvDamageSet damages = calculator->MakeDamages(GetAttack(), unit, {at.x, at.y});
  hero->Attack(*unit, damages);
}

KvAttack KvHeroCircleOrb::GetAttack() const {
  if (!rule) return {};
  switch (rule->type) {
    case KvSkillType::ColdCircle: return GetMagicAttack(KvStatType::ColdAttack);
    case KvSkillType::FireCircle: return GetMagicAttack(KvStatType::FireAttack);
    case KvSkillType::LightningCircle: return GetMagicAttack(KvStatType::LightningAttack);
    case KvSkillType::PoisonCircle: return GetMagicAttack(KvStatType::PoisonAttack);
    default: return {};
  }
}

KvAttack KvHeroCircleOrb::GetMagicAttack(KvStatType type) const {
  KvAttack attack;
  if (!hero || !rule) return attack;
  KvStats& s = *hero->stats();
  const float avg = s.GetAvgSum(type);
  // The element's average shifts both ends of the physical range: physical 10 to 20 with an
  // average of 5 makes 15 to 25, dealt as the element's type.
  attack.attacks.emplace_back(type, s.GetMinSum(KvStatType::PhysicalAttack) + avg,
                              s.GetMaxSum(KvStatType::PhysicalAttack) + avg, KvStatMagicType::None, rule->cc);
  attack.cool = 1;
  attack.attackRate = 1;
  attack.power = 1;
  attack.ricochet = 1;
  attack.piercing = false;
  attack.attackBoost = s.atkSpdBoost * rule->v1;
  attack.shake = KvCamShake::None;
  return attack;
}

// ---- the circle ----

void KvHeroCircle::Awake() { BeanContainer::LazyDI(this); }

bool KvHeroCircle::IsCircle(KvSkillType type) {
  return type == KvSkillType::ColdCircle || type == KvSkillType::FireCircle || type == KvSkillType::LightningCircle ||
         type == KvSkillType::PoisonCircle;
}

void KvHeroCircle::Boot(KvHero& h) {
  // Booting again first gives up the old listeners and orbs, so neither is doubled.
  Clear();
  hero = &h;
  if (h.ws()) {
    bus_ = &h.ws()->eventBus();
    bus_->onAreaStart.Add(this, [this](KvAreaKey, KvAreaKey, KvUnit*) { RefreshOrbs(); });
    bus_->onSkillEquip.Add(this, [this](KvSkillKey) { RefreshOrbs(); });
    bus_->onAreaEnd.Add(this, [this](KvAreaKey, KvAreaKey) { ClearOrbs(); });
    bus_->onHeroDead.Add(this, [this] { ClearOrbs(); });
  }
  // Builds the orbs now as well, without waiting for the next event.
  RefreshOrbs();
}

void KvHeroCircle::Clear() {
  if (bus_) bus_->RemoveAll(this);
  bus_ = nullptr;
  ClearOrbs();
}

void KvHeroCircle::OnDestroy() {
  // The listeners capture this object, so they have to be gone before it is.
  if (bus_) bus_->RemoveAll(this);
  bus_ = nullptr;
}

KvHeroCircleOrb* KvHeroCircle::GetCircle(KvSkillType type) {
  KvHeroCircleOrb* templ = type == KvSkillType::ColdCircle        ? orbCold
                           : type == KvSkillType::FireCircle      ? orbFire
                           : type == KvSkillType::LightningCircle ? orbLightning
                           : type == KvSkillType::PoisonCircle    ? orbPoison
                                                                  : nullptr;
  if (!templ || !goPooler) return nullptr;
  return goPooler->Get<KvHeroCircleOrb>(static_cast<GoItem*>(templ), anchor ? anchor : &transform());
}

void KvHeroCircle::RefreshOrbs() {
  ClearOrbs();
  KvISharedRes* ws = hero ? hero->ws() : nullptr;
  KvArea* area = ws ? ws->area() : nullptr;
  // With no area, or in act 0, the method ends after the clearing above, so the hero is left
  // without orbs.
  if (!hero || !ruleService || !area || area->key().act == 0) return;
  std::vector<const RuleSkill*> circles;
  for (const auto& [code, key] : hero->dao->attachedSkills) {
    // A skill without a rule is logged and passed over, and the remaining skills still get their
    // orbs.
    try {
      const RuleSkill& rule = ruleService->GetSkill(key);
      if (IsCircle(rule.type)) circles.push_back(&rule);
    } catch (const std::out_of_range&) {
      log::error("no skill rule for ", key.code, " level ", key.level);
    }
  }
  // A second pass, because the spacing needs the final number of circles: three stand at 0, 120
  // and 240 degrees. If one orb can't be had, its place stays empty and the others keep their
  // angles.
  for (size_t k = 0; k < circles.size(); ++k) {
    KvHeroCircleOrb* orb = GetCircle(circles[k]->type);
    if (!orb) continue;
    orbs.push_back(orb);
    orb->Boot(*hero, *circles[k], static_cast<float>(k) * 360.f / static_cast<float>(circles.size()));
  }
}

void KvHeroCircle::ClearOrbs() {
  // The pooler needs the filled list, so the return comes before the clear.
  if (goPooler) goPooler->Return(orbs, true);
  orbs.clear();
}

}  // namespace kv
