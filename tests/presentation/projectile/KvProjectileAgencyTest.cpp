/*
 * Checks how an agency turns a code into a projectile: the exact code first, then code 0, and
 * otherwise null with an error in the log. The helper builds the templates under an inactive
 * object and activates it last, so the indexing finds the whole set.
 */
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "ProjectileFixture.h"

namespace prjtest {
namespace {

class AgencyTest : public ProjectileTest {
protected:
  kv::KvProjectileAgency* Agency(std::vector<int> codes) {
    GameObject* go = GameObject::Create("Agency", &stage->transform());
    go->SetActive(false);
    for (int code : codes) {
      // The running number keeps the template names distinct even when two share a code.
      kv::GoTemplate* t = Template("p" + std::to_string(made_++), [code](GameObject* root) {
        root->AddComponent<kv::KvProjectileLine>()->_code = code;
      });
      t->transform().SetParent(&go->transform(), false);
    }
    auto* agency = go->AddComponent<kv::KvProjectileAgency>();
    go->SetActive(true);
    return agency;
  }
  // Counts error entries containing the text, so warnings with the same words do not matter.
  static int Errors(const engine::testing::LogCapture& log, const std::string& needle) {
    int n = 0;
    for (auto& e : log.entries) n += e.type == engine::LogType::Error && e.message.find(needle) != std::string::npos;
    return n;
  }
  int made_ = 0;
};

TEST_F(AgencyTest, FallsBackToCodeZeroAndLogsWithoutIt) {
  kv::KvProjectileAgency* both = Agency({0, 7});
  engine::testing::LogCapture log;
  kv::KvProjectile* p = both->Get(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->code(), 0);
  EXPECT_EQ(both->Get(7)->code(), 7);
  EXPECT_EQ(Errors(log, "No projectile for code:"), 0);
}

TEST_F(AgencyTest, MissingFallbackLogsTheCode) {
  kv::KvProjectileAgency* only7 = Agency({7});
  engine::testing::LogCapture log;
  EXPECT_EQ(only7->Get(5), nullptr);
  EXPECT_EQ(Errors(log, "No projectile for code:5"), 1);
}

TEST_F(AgencyTest, SkillCodesLiveAtTenThousandUp) {
  kv::KvProjectileAgency* agency = Agency({1, 10012});
  // GetSkill adds 10000 to its argument: 12 finds the template with code 10012.
  EXPECT_EQ(agency->GetSkill(12)->code(), 10012);
}

TEST_F(AgencyTest, TwoTemplatesWithOneCodeStopTheIndexing) {
  // The capture starts before the agency is built, because the duplicate is logged during the
  // indexing.
  engine::testing::LogCapture log;
  kv::KvProjectileAgency* agency = Agency({3, 3, 4});
  EXPECT_EQ(Errors(log, "Two projectile templates for code:3"), 1);
  // Code 4 comes after the second 3, so the indexing stopped before reaching it.
  EXPECT_EQ(agency->projectiles.count(4), 0u);
}

}  // namespace
}  // namespace prjtest
