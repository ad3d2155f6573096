// The skill orbs that circle the hero outside act 0 and hurt the enemies they touch: one orb per
// attached circle skill (cold, fire, lightning, poison), spread evenly round the hero. Rebuilt at
// each area start and skill change; gone at area end, at the hero's death and when the actor is
// pooled.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/ContactReceiver.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/combat/KvAttack.h"
#include "model/combat/KvAttackCalculator.h"
#include "model/rules/RuleService.h"
#include "model/skill/KvSkillService.h"

namespace kv {

class KvEventBus;
class KvHero;
struct RuleSkill;

class KvHeroCircleOrb : public GoItem, public engine::ContactReceiver {
public:
  float armLength = 2.5f;
  // Degrees per second.
  float speed = 120;
  float run = 0;
  KvHero* hero = nullptr;
  const RuleSkill* rule = nullptr;
  std::unique_ptr<KvAttackCalculator> calculator;
  float speedBoost = 1;

  void Boot(KvHero& hero, const RuleSkill& rule, float startAngle);
  // The attack of the orb's element; an empty one for a skill that is not a circle.
  KvAttack GetAttack() const;
  KvAttack GetMagicAttack(KvStatType type) const;
  // One step of the orbit by dt seconds.
  void Turn(float dt);

protected:
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class KvHeroCircle : public engine::Component, public WiredObject {
public:
  KvHeroCircleOrb *orbFire = nullptr, *orbCold = nullptr, *orbLightning = nullptr, *orbPoison = nullptr;
  engine::Transform* anchor = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvSkillService> skillService{this};
  KvHero* hero = nullptr;
  std::vector<KvHeroCircleOrb*> orbs;

  static bool IsCircle(KvSkillType type);
  void Boot(KvHero& hero);
  void Clear();
  void RefreshOrbs();
  void ClearOrbs();
  KvHeroCircleOrb* GetCircle(KvSkillType type);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  KvEventBus* bus_ = nullptr;
};

}  // namespace kv
