// Enemy rule rows and a booted enemy over the hero test world.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "model/hero/KvHero.h"
#include "model/hero/HeroFixture.h"
#include "model/hero/ModelDoubles.h"

namespace kv::testing {

// Enemy 10: life 100, attack 10 every 1 s (rating Normal), skill 5 every 6 s. Enemy 11: a lying body.
class EnemyServices : public HeroServices {
public:
  KvEnemyRepository enemyRepo;
  KvEnemyService enemyService;
  QueuedTickHelper ticks{world.clock};
  KvWorldTickHelper* realTicks = nullptr;

  EnemyServices() {
    RuleEnemy e;
    e.code = 10;
    e.life = 100;
    e.attackType = KvStatType::PhysicalAttack;
    e.attack = 10;
    e.attackSpeed = KvAttackSpeed::Normal;
    e.attackRange = KvAttackRange::Short;
    e.radius = 0.5f;
    e.defense = 2;
    e.exp = 30;
    e.s1 = 5;
    rules.enemies.Add(10, e);
    RuleEnemy body = e;
    body.code = 11;
    body.s1 = 0;
    body.body = KvEnemyBodyType::Incorruptible;
    body.physicalResist = 0.2f;
    rules.enemies.Add(11, body);
    RuleEnemySkill skill;
    skill.code = 5;
    skill.coolTime = 6;
    skill.attackRange = KvAttackRange::Long;
    rules.enemySkills.Add(5, skill);
    for (int level = 1; level <= 3; ++level) {
      RuleEnemyLevel l;
      l.level = level;
      l.lifeBoost = 0.5f * static_cast<float>(level - 1);
      l.attackBoost = 0.1f * static_cast<float>(level - 1);
      rules.enemyLevels.Add(level, l);
    }
    enemyService.repository.Set(&enemyRepo);
    enemyService.worldService.Set({&source});
    enemyService.ruleService.Set(&rules);
    world.tickHelperOverride = &ticks;
  }

  std::unique_ptr<KvEnemy> MakeEnemy(int code = 10, int level = 1, KvVec pos = {}) {
    auto dao = enemyService.NewEnemy(KvAreaKey(1, 1), code, level, 1, pos, false);
    auto enemy = std::make_unique<KvEnemy>(dao);
    enemy->ruleService.Set(&rules);
    enemy->Boot(world);
    return enemy;
  }

  // The hero record made by the service, with a booted model over it (no actor yet).
  std::unique_ptr<KvHero> MakeHero() {
    auto dao = heroRepo.Read(1) ? heroRepo.Read(1) : heroes.NewHero(1);
    auto hero = std::make_unique<KvHero>(dao);
    hero->ruleService.Set(&rules);
    hero->itemService.Set(&items);
    hero->playerService.Set(&players);
    hero->Boot(world);
    world.heroModel = hero.get();
    return hero;
  }

  // A hit of these amounts from one unit, each line carrying cc when given.
  static KvDamageSet From(KvUnitKey from, std::vector<float> amounts, std::optional<KvCc> cc = std::nullopt) {
    KvDamageSet set;
    for (float a : amounts) {
      KvDamage d;
      d.from = from;
      d.amount = a;
      d.cc = cc;
      set.damages.push_back(d);
    }
    return set;
  }
  static KvCc Cc(KvCcType type, float remain, float v1 = 0) {
    KvCc cc;
    cc.type = type;
    cc.remain = remain;
    cc.v1 = v1;
    return cc;
  }

  // One world tick of dt seconds: clock, then delayed calls due.
  void Advance(float dt) {
    world.clock.deltaTime = dt;
    world.clock.OnTick(dt);
    ticks.RunDue();
  }
};

}  // namespace kv::testing
