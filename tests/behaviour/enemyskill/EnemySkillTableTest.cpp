// The skill factory over its codes and the enemy table, and the skills' small rules, on enemy models
// without a world or a body.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "behaviour/enemy/attack/KvEmProjectileAttack.h"
#include "behaviour/enemy/skill/KvEmSkillFactory.h"
#include "behaviour/enemy/skill/KvEmSkills.h"
#include "model/enemy/KvEnemy.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleService.h"
#include "model/rules/RuleUnitRows.h"
#include "support/LogCapture.h"

namespace {

using kv::KvVecInt;

// The factory tests need an enemy with nothing set but its code, so each call builds a fresh data
// object and model.
std::shared_ptr<kv::KvEnemy> EnemyOf(int code) {
  auto dao = std::make_shared<kv::KvEnemyDAO>();
  dao->code = code;
  return std::make_shared<kv::KvEnemy>(dao);
}

// The order counts as well as the content, since the first test compares the whole vector with
// Codes().
const std::vector<int> kCodes = {11, 12, 13, 21, 22, 26, 27, 31, 32, 33, 36, 37, 41, 42, 43, 44, 501, 502};

TEST(EnemySkillTable, EveryCodeMakesItsOwnClassAndAnUnknownOneIsReportedOncePerEnemy) {
  EXPECT_EQ(kv::KvEmSkillFactory::Codes(), kCodes);
  auto e = EnemyOf(135);
  std::set<std::string> classes;
  for (int code : kCodes) {
    SCOPED_TRACE(code);
    // A fresh capture for each code ties a stray message to the code that caused it.
    kvtest::LogCapture log;
    auto skill = kv::KvEmSkillFactory::NewSkill(*e, code, nullptr);
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(log.messages.empty());
    // typeid on the dereferenced pointer gives the object's own class, so two codes that shared
    // one would leave the set smaller than the code list.
    classes.insert(typeid(*skill).name());
    // The plain shots are the enemy's projectile attack.
    const bool shot = dynamic_cast<kv::KvEmProjectileAttack*>(skill.get()) != nullptr;
    // Comparing two booleans checks both directions: a listed code must be a projectile attack and
    // an unlisted one must not be.
    EXPECT_EQ(shot, std::set<int>({11, 13, 21, 27, 31, 32}).count(code) > 0);
  }
  EXPECT_EQ(classes.size(), kCodes.size()) << "one class per code";

  // The factory remembers what it has reported across enemies, so without this reset the expected
  // counts would depend on which tests ran before.
  kv::KvEmSkillFactory::ForgetReports();
  // The rows run in order and build on each other: 135/99 logs once and is then silent, while
  // 135/0 and 400/99 log again because one half of the pair is new.
  struct Case {
    int enemy, skill;
    size_t logged;
  };
  // The enemy's code is named, once per enemy and skill: an enemy kind booted again stays quiet.
  const Case cases[] = {{135, 99, 1}, {135, 99, 0}, {135, 0, 1}, {400, 99, 1}, {400, 14, 1}, {400, 14, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enemy) + "/" + std::to_string(c.skill));
    // The repeated pair gets a new enemy object, which shows that the memory goes by code and not
    // by instance.
    auto enemy = EnemyOf(c.enemy);
    kvtest::LogCapture log;
    EXPECT_EQ(kv::KvEmSkillFactory::NewSkill(*enemy, c.skill, nullptr), nullptr);
    // This has to stop the test on a mismatch, because front() below needs at least one message.
    ASSERT_EQ(log.messages.size(), c.logged);
    if (c.logged) {
      EXPECT_EQ(log.messages.front(), "No Skill for: " + std::to_string(c.enemy));
    }
  }
}

TEST(EnemySkillTable, EverySkillIsUsedByAnEnemyAndEveryNamedSkillHasARowAndAClass) {
  kv::RuleService rules;
  const auto enemies = rules.LoadLocalRule<kv::RuleEnemy>("Enemy");
  const auto skills = rules.LoadLocalRule<kv::RuleEnemySkill>("EnemySkill");
  ASSERT_TRUE(enemies && skills);
  std::set<int> rows;
  for (const kv::RuleEnemySkill& s : *skills) rows.insert(s.code);
  std::map<int, std::vector<std::pair<int, int>>> users;  // skill -> (enemy, slot)
  for (const kv::RuleEnemy& e : *enemies) {
    const int slots[] = {e.s1, e.s2, e.s3, e.s4};
    for (int i = 0; i < 4; ++i) {
      // A slot of 0 holds no skill, so it needs neither a row nor a class.
      if (slots[i] == 0) continue;
      SCOPED_TRACE("enemy " + std::to_string(e.code) + " slot " + std::to_string(i + 1));
      EXPECT_TRUE(rows.count(slots[i])) << "no EnemySkill row for " << slots[i];
      EXPECT_TRUE(kv::KvEmSkillFactory::HasSkill(slots[i])) << slots[i];
      // Slots are stored counting from 1, so s3 is recorded as 3, which the slot checks below rely
      // on.
      users[slots[i]].push_back({e.code, i + 1});
    }
  }
  // This has to come before the lookups with users[33] and users[44], because operator[] adds an
  // empty entry that count() would then find.
  for (int code : kCodes) EXPECT_TRUE(users.count(code)) << "skill " << code << " is used by no enemy";
  // 33 and 44 summon only from their own slot's state.
  for (auto [enemy, slot] : users[33]) EXPECT_EQ(slot, 3) << enemy;
  for (auto [enemy, slot] : users[44]) EXPECT_EQ(slot, 4) << enemy;
  // A summoner that calls its own kind with the same skill would multiply without end.
  for (const kv::RuleEnemy& e : *enemies)
    for (int s : {e.s1, e.s2, e.s3, e.s4}) {
      if (s == 33) {
        EXPECT_NE(e.code, 635);
      }
      if (s == 26) {
        EXPECT_TRUE(e.code != 335 && e.code != 420);
      }
      if (s == 44) {
        EXPECT_TRUE(e.code != 835 && e.code != 840);
      }
    }
}

TEST(EnemySkillTable, CellSummonsLookAtTwoRowsBelowAndTakeTheFirstFreeCellsOfTheShuffle) {
  const KvVecInt c{10, 20};
  const auto narrow = kv::KvEmCellSummonSkill::Candidates(c, 2);
  const auto wide = kv::KvEmCellSummonSkill::Candidates(c, 4);
  // A reach of 2 spans x 8 to 12, five cells in each of two rows, and a reach of 4 spans x 6 to
  // 14, nine cells in each.
  ASSERT_EQ(narrow.size(), 10u);
  ASSERT_EQ(wide.size(), 18u);
  // Cells run left to right, the nearer row first: index 4 ends row 18 at x 12 and index 5 starts
  // row 17 at x 8.
  EXPECT_EQ(narrow.front(), (KvVecInt{8, 18}));
  EXPECT_EQ(narrow[4], (KvVecInt{12, 18}));
  EXPECT_EQ(narrow[5], (KvVecInt{8, 17}));
  EXPECT_EQ(wide.back(), (KvVecInt{14, 17}));
  for (const auto* list : {&narrow, &wide})
    for (KvVecInt cell : *list) EXPECT_TRUE(cell.y == 18 || cell.y == 17) << "never the enemy's own row or above";

  struct Case {
    const char* what;
    std::set<std::pair<int, int>> free;
    int max;
    std::vector<KvVecInt> picked;
  };
  // A fixed order takes the place of the shuffle, so the picks can be foretold. With max 2 and
  // (9,18) blocked, Pick takes (8,18), passes over (9,18), takes (10,17) and stops before (11,17).
  const std::vector<KvVecInt> order = {{8, 18}, {9, 18}, {10, 17}, {11, 17}};
  const Case cases[] = {
      {"all walls", {}, 1, {}},
      {"the first free one for skill 22", {{9, 18}, {11, 17}}, 1, {{9, 18}}},
      {"two for skill 36", {{8, 18}, {10, 17}, {11, 17}}, 2, {{8, 18}, {10, 17}}},
      {"one when only one is free", {{11, 17}}, 2, {{11, 17}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto free = [&](KvVecInt cell) { return k.free.count({cell.x, cell.y}) > 0; };
    EXPECT_EQ(kv::KvEmCellSummonSkill::Pick(order, free, k.max), k.picked);
  }
}

TEST(EnemySkillTable, TheVolleysFourShotsCarryTheirOwnElements) {
  struct Case {
    const char* key;
    int index;
    kv::KvStatType type;
    kv::KvCcType cc;
    float fireRate, duration, v1;
  };
  const Case cases[] = {
      {"fire1", 1, kv::KvStatType::None, kv::KvCcType::None, 0, 0, 0},
      {"fire2", 2, kv::KvStatType::ColdAttack, kv::KvCcType::Slow, 0.8f, 1.5f, 0.3f},
      {"fire3", 3, kv::KvStatType::LightningAttack, kv::KvCcType::Hurt, 0.8f, 0.5f, 0},
      {"fire4", 4, kv::KvStatType::PoisonAttack, kv::KvCcType::DotDamage, 0.8f, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(kv::KvEmSkill37::IndexOf(c.key), c.index);
    const auto extra = kv::KvEmSkill37::ExtraFor(c.index);
    if (c.type == kv::KvStatType::None) {
      EXPECT_TRUE(extra.empty());
      // The first shot carries no extra, so reading extra[0] below would run past the end of an
      // empty list.
      continue;
    }
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].type, c.type);
    // Equal bounds leave the amount no spread.
    EXPECT_FLOAT_EQ(extra[0].minV, 1);
    EXPECT_FLOAT_EQ(extra[0].maxV, 1);
    ASSERT_NE(extra[0].cc, nullptr);
    EXPECT_EQ(extra[0].cc->type, c.cc);
    EXPECT_FLOAT_EQ(extra[0].cc->fireRate, c.fireRate);
    EXPECT_FLOAT_EQ(extra[0].cc->duration, c.duration);
    EXPECT_FLOAT_EQ(extra[0].cc->v1, c.v1);
  }
  EXPECT_EQ(kv::KvEmSkill37::ExtraFor(4)[0].cc->effect, kv::KvCcEffectType::Poison);
  // An index of 0 means the key is no shot. "fire12" must not pass for shot 1, nor "fire" for a
  // shot without a number.
  for (const char* other : {"fire", "fire0", "fire5", "fire12", "guide", ""}) EXPECT_EQ(kv::KvEmSkill37::IndexOf(other), 0) << other;
}

TEST(EnemySkillTable, TheSlamLeapRisesToThreeAtHalfWayAndLandsAtZero) {
  EXPECT_FLOAT_EQ(kv::KvEmSkill12::LiftAt(0), 0);
  EXPECT_FLOAT_EQ(kv::KvEmSkill12::LiftAt(0.5f), 3);
  // The end is compared with a tolerance because rounding may leave a tiny remainder, and
  // EXPECT_FLOAT_EQ allows almost none around zero.
  EXPECT_NEAR(kv::KvEmSkill12::LiftAt(1), 0, 1e-5f);
  // Fast off the ground, slow at the top, fast down again.
  EXPECT_GT(kv::KvEmSkill12::LiftAt(0.25f), 1.5f);
  // A straight climb to 3 and back would give exactly 1.5 at the quarter points, so more than that
  // demands a rounded arc.
  EXPECT_GT(kv::KvEmSkill12::LiftAt(0.75f), 1.5f);
  EXPECT_LT(kv::KvEmSkill12::LiftAt(0.97f), 0.5f);
}

}  // namespace
