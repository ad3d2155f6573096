// The hero's weapon attacks: the bow's volley by the attached bow skills, and the sword's melee hits on
// the clip's events, on a dungeon floor with an enemy's body beside the hero.
#include <gtest/gtest.h>

#include "behaviour/hero/attack/KvWpAttackArrow.h"
#include "behaviour/hero/attack/KvWpAttackFactory.h"
#include "behaviour/hero/attack/KvWpAttackSword.h"
#include "model/enemy/KvEnemy.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "behaviour/hero/HeroFixture.h"

namespace herotest {
namespace {

using kv::KvSkillType;
using kv::KvUnitActionType;

class HeroWeaponTest : public HeroSceneTest {
protected:
  void Attach(std::initializer_list<std::pair<int, int>> skills) {
    // The old skills are dropped first, so each call sets the whole list and an empty one takes
    // them all off.
    hero()->dao->attachedSkills.clear();
    for (auto [code, level] : skills) hero()->dao->attachedSkills[code] = kv::KvSkillKey::Build(code, level);
  }
  // A floor's first enemy, its body one unit right of the hero, inside the hero's radar.
  kv::KvEnemy* EnemyBeside() {
    // Returns null as soon as one step fails, so callers must check the result before they use it.
    const kv::KvAreaKey floor{1, 1};
    world()->ChangeArea({floor, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == floor && !heroPresenter()->movingArea; }, 300))
      return nullptr;
    runner.Step(10);
    if (world()->area()->enemies.empty()) return nullptr;
    kv::KvEnemy* enemy = world()->area()->enemies.begin()->second.get();
    kv::KvUnitActorCore* body = presenter()->unitFactory()->enemyFactory()->NewCore(enemy->code(), &presenter()->transform());
    if (!body) return nullptr;
    body->Boot(enemy);
    const kv::KvVec at = hero()->pos().Add({1, 0});
    // The enemy's data and its body are moved to the same point: the model reads the one, the
    // radar finds the other.
    enemy->dao->pos = at;
    body->transform().setPosition({at.x, at.y, 0});
    if (!runner.RunUntil([&] { return actor()->unitRadar()->IsInRadar(*enemy); }, 30)) return nullptr;
    return enemy;
  }
};

TEST_F(HeroWeaponTest, TheVolleyTakesItsShapeFromTheBowSkills) {
  // The bow gets no action, as the test asks only for the shape of the volley and never shoots.
  kv::KvWpAttackArrow bow(*hero(), nullptr);
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, int>> skills;
    int arrows, volleys, ricochet;
    bool piercing;
    float boostCut;
  };
  // Arrows and ricochets grow by one a level, while the repeater adds one volley at level 1 and
  // two at level 3. The cuts in attack boost multiply: multi-arrow and repeater at level 1 each
  // leave 0.7, together 0.49.
  const Case cases[] = {
      {"no bow skill", {}, 1, 1, 1, false, 1},
      {"multi-arrow 2: two more arrows", {{2, 2}}, 3, 1, 1, false, 0.75f},
      {"repeater 3: two more volleys", {{1, 3}}, 1, 3, 1, false, 0.8f},
      {"ricochet 3: three more bounces", {{3, 3}}, 1, 1, 4, false, 1},
      {"piercing", {{5, 1}}, 1, 1, 1, true, 1},
      {"all of them", {{1, 1}, {2, 1}, {3, 1}, {5, 2}}, 2, 2, 2, true, 0.7f * 0.7f},
  };
  const float plainBoost = 1 + hero()->stats()->GetAvgSum(kv::KvStatType::UnitAttackBoost);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Attach(c.skills);
    const kv::KvAttack attack = bow.VolleyAttack();
    EXPECT_EQ(bow.ArrowCount(), c.arrows);
    EXPECT_EQ(bow.VolleyCount(), c.volleys);
    EXPECT_EQ(attack.ricochet, c.ricochet);
    EXPECT_EQ(attack.piercing, c.piercing);
    // The cut applies to the whole factor, the 1 included. With a boost of 0.2 and a cut to 0.75
    // the result is 1.2 * 0.75 = 0.9.
    EXPECT_NEAR(attack.attackBoost, plainBoost * c.boostCut, 1e-5f);
    EXPECT_EQ(attack.attackRate, 1);
    EXPECT_EQ(attack.attacks.size(), hero()->stats()->GetAllAttacks().size());
  }
  Attach({});
}

TEST_F(HeroWeaponTest, TheFactoryMakesTheAttackOfTheWeaponType) {
  auto action = Action(KvUnitActionType::Attack1);
  for (auto [type, made] : {std::pair{kv::KvItemType::Bow, true}, std::pair{kv::KvItemType::Sword, true},
                            std::pair{kv::KvItemType::Staff, false}, std::pair{kv::KvItemType::None, false}}) {
    action->weaponType = type;
    // A staff or no weapon gives null, which whoever asks the factory has to expect.
    EXPECT_EQ(kv::KvWpAttackFactory::NewAttack(*hero(), action, nullptr) != nullptr, made) << kv::EnumName(type);
  }
}

TEST_F(HeroWeaponTest, EveryEventOfTheSwordsClipIsOneHit) {
  kv::KvEnemy* enemy = EnemyBeside();
  ASSERT_NE(enemy, nullptr);
  int hits = 0;
  world()->eventBus().onAttack.Add(this, [&](kv::KvDamageSet* set) {
    // Damage to other units is left out of the count. The check for an empty set comes first,
    // since back() on an empty vector is undefined.
    if (!set->damages.empty() && set->damages.back().to == enemy->key()) ++hits;
  });
  auto action = Action(KvUnitActionType::Attack1);
  action->target = enemy->key();
  action->weaponType = kv::KvItemType::Sword;
  // The sword is made directly and its events are fed by hand, so no clip has to play.
  kv::KvWpAttackSword sword(*hero(), action);
  const float before = enemy->hpRate();
  sword.OnAnimEvent("fire");
  // The second event has another name than the first and must still hit: the count of 2 shows that
  // the name does not matter.
  sword.OnAnimEvent("swing");
  EXPECT_LT(enemy->hpRate(), before);
  // The handler holds references to locals of this test, so it is taken off the bus before they
  // go.
  world()->eventBus().onAttack.RemoveAll(this);
  EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace herotest
