// The hero's skills in the painted village: enemy models placed by hand (bodies from the Factory's
// enemy templates bound to them, no actor and no behaviour), skill actions played through the hero's
// actor, and projectiles that only record how they were fired, swapped into the hero's real agency
// for the codes a test names.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/hero/HeroFixture.h"
#include "engine/core/Time.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyDAO.h"
#include "model/rules/RuleService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"

namespace skilltest {

// A projectile that keeps every firing and does nothing else.
class RecordingProjectile : public kv::KvProjectile {
public:
  struct Shot {
    int code;
    kv::KvUnit* owner;
    kv::KvAttack attack;
    engine::Vec3 from, to;
    double at;
  };
  static std::vector<Shot>& shots() {
    static std::vector<Shot> all;
    return all;
  }
  void Fire(kv::KvUnit* o, const kv::KvAttack& a, engine::Vec3 f, engine::Vec3 t) override {
    KvProjectile::Fire(o, a, f, t);
    shots().push_back({_code, o, a, f, t, engine::Time::time()});
  }
};

class SkillSceneTest : public herotest::HeroSceneTest {
protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    HeroSceneTest::SetUp();
    if (HasFatalFailure()) return;
    RecordingProjectile::shots().clear();
    holder = engine::GameObject::Create("SkillTestTemplates");
    holder->SetActive(false);
    savedStats = hero()->dao->stats.all;
    // Unarmed, the hero leaves the enemies to its skills.
    savedWeapon = hero()->weaponRule;
    hero()->weaponRule = nullptr;
  }
  void TearDown() override {
    // The bodies go first: they point at the enemies the test keeps.
    for (auto& body : bodies)
      if (engine::GameObject* go = body.Get()) engine::DestroyImmediate(go);
    if (kv::KvProjectileAgency* a = agency()) {
      for (auto& [code, prefab] : swapped) {
        if (prefab) a->projectiles[code] = prefab;
        else a->projectiles.erase(code);
      }
    }
    if (hero()) {
      hero()->dao->stats.all = savedStats;
      hero()->dao->stats.atkSpdBoost = 1;
      hero()->weaponRule = savedWeapon;
    }
    HeroSceneTest::TearDown();
  }

  kv::KvUnitFactory* units() { return presenter()->unitFactory(); }
  kv::KvProjectileAgency* agency() {
    return presenter() && units() ? units()->GetProjectileAgency(kv::KvUnitType::Hero) : nullptr;
  }
  kv::RuleService* rules() { return kv::BeanContainer::GetBean<kv::RuleService>(); }
  static std::vector<RecordingProjectile::Shot>& shots() { return RecordingProjectile::shots(); }

  // The hero agency hands out recording projectiles for these projectile codes until the test ends.
  void Record(std::initializer_list<int> codes) {
    for (int code : codes) {
      const std::string path = "SkillTest/Recording/" + std::to_string(code);
      if (!engine::Templates::Has(path)) {
        engine::Templates::Register(path, [code](engine::Transform* parent) {
          engine::GameObject* go = engine::GameObject::Create("Recording", parent);
          go->SetActive(false);
          go->AddComponent<RecordingProjectile>()->_code = code;
          return go;
        });
      }
      kv::GoTemplate* t = kv::GoTemplate::Make(path, &holder->transform());
      auto& map = agency()->projectiles;
      if (!swapped.count(code)) swapped[code] = map.count(code) ? map[code] : nullptr;
      map[code] = t->gameObject().GetComponent<kv::KvProjectile>();
    }
  }

  // A level-1 enemy of the first table code standing at `at`, with a large life, in the village's
  // table of enemies (no born event, so no presenter takes it) and a body of its own. The test keeps
  // it alive after the area lets it go.
  kv::KvEnemy* EnemyAt(kv::KvVec at, float life = 100000) {
    auto dao = std::make_shared<kv::KvEnemyDAO>();
    dao->no = ++lastEnemy;
    dao->code = rules()->enemies.entries().front().second.code;
    dao->area = world()->activeArea();
    dao->pos = at;
    auto enemy = std::make_shared<kv::KvEnemy>(dao);
    enemy->Boot(*world());
    dao->stats.totalLife = life;
    dao->stats.hpRate = 1;
    world()->area()->AddEnemy(enemy, false);
    kept.push_back(enemy);
    kv::KvUnitActorCore* body = units()->enemyFactory()->NewCore(dao->code, &presenter()->transform());
    EXPECT_NE(body, nullptr);
    if (body) {
      body->Boot(enemy.get());
      body->transform().setPosition({at.x, at.y, 0});
      bodies.push_back(body->gameObject().WeakSelf());
    }
    return enemy.get();
  }
  static float Lost(kv::KvEnemy* e) { return e->dao->stats.totalLife * (1 - e->dao->stats.hpRate); }

  // The hero's attack: one physical line, and optional extra lines.
  void HeroAttack(float minV, float maxV, std::vector<kv::KvStat> extra = {}) {
    auto& all = hero()->dao->stats.all;
    all.push_back(kv::KvStat(kv::KvStatType::PhysicalAttack, minV, maxV));
    all.insert(all.end(), extra.begin(), extra.end());
  }

  static kv::KvUnitActionPtr SkillAction(int code, int level, kv::KvUnit* target, kv::KvVec to) {
    auto a = std::make_shared<kv::KvUnitAction>();
    a->type = kv::KvUnitActionType::Skill1;
    a->skill = kv::KvSkillKey::Build(code, level);
    if (target) a->target = target->key();
    a->to = to;
    return a;
  }
  // Plays the action through the hero's actor, as the hero's skill logic does.
  void Cast(int code, int level, kv::KvUnit* target, kv::KvVec to) {
    actor()->PlayAction(SkillAction(code, level, target, to));
  }
  // A skill row of the test's own under a code the table leaves free.
  void AddRow(int code, kv::KvSkillType type, float v1, float v2) {
    kv::RuleSkill row;
    row.code = code;
    row.level = 1;
    row.type = type;
    row.v1 = v1;
    row.v2 = v2;
    rules()->skills.GetOrAdd(code, [](int c) { return kv::RuleSkillSet(c); }).AddSkill(row);
  }

  static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.999f); }
  void Wait(float seconds) { runner.Step(Frames(seconds)); }

  // The area's live hero projectiles of a code.
  std::vector<kv::KvProjectile*> Flying(int code) {
    std::vector<kv::KvProjectile*> out;
    engine::GameObject* bucket = presenter()->areaPresenter()->GetBucketFor(kv::KvUnitType::Hero);
    if (!bucket) return out;
    for (size_t i = 0; i < bucket->transform().childCount(); ++i) {
      auto* p = bucket->transform().GetChild(i)->gameObject().GetComponent<kv::KvProjectile>();
      if (p && !p->isInPool && p->gameObject().activeSelf() && p->code() == code) out.push_back(p);
    }
    return out;
  }

  engine::GameObject* holder = nullptr;
  std::map<int, kv::KvProjectile*> swapped;
  std::vector<kv::KvStat> savedStats;
  const kv::RuleItem* savedWeapon = nullptr;
  int lastEnemy = 9000;
  std::vector<std::shared_ptr<kv::KvEnemy>> kept;
  std::vector<engine::Weak<engine::GameObject>> bodies;
};

}  // namespace skilltest
