#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/files/PersistenceUtil.h"
#include "model/history/WorldDoubles.h"
#include "model/save/KvLocalAccount.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

class LocalAccountTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = engine::testing::MakeTempDir("account");
    engine::Paths::SetPersistentDataPath(dir);
  }
  KvLocalAccount& Start() {
    BeanContainer::Reset(testing::GameRows({"KvLocalAccount", "KvArtifactRepository", "KvPlaySummaryRepository"}));
    EXPECT_TRUE(BeanContainer::Initialize().Result());
    return *BeanContainer::GetBean<KvLocalAccount>();
  }
  std::string File() { return PersistenceUtil::LoadTextFile(BeanContainer::GetBean<KvLocalAccount>()->path); }
  std::filesystem::path dir;
};

TEST_F(LocalAccountTest, FirstStartWritesAFreshAccount) {
  Start();
  EXPECT_EQ(File(),
            R"({"oauthId":"","oauthType":0,"artifacts":[],"killCounts":{},"playSummary":[],"slots":""})");
}

// A seen enemy is listed with no kills; each kill adds one; counts that are not an object are left
// as they were read.
TEST_F(LocalAccountTest, EnemiesSeenAndKilledAreCountedByCode) {
  KvLocalAccount& account = Start();
  account.FindEnemy(100);
  account.KillEnemy(100);
  account.FindEnemy(100);
  account.KillEnemy(205);
  account.KillEnemy(205);
  EXPECT_EQ(account.account["killCounts"], Json::parse(R"({"100":1,"205":2})"));
  account.SaveAccount();
  EXPECT_EQ(Start().account["killCounts"], Json::parse(R"({"100":1,"205":2})"));

  KvLocalAccount& odd = *BeanContainer::GetBean<KvLocalAccount>();
  odd.account["killCounts"] = Json::array({7});
  kvtest::LogCapture log;
  odd.FindEnemy(100);
  odd.KillEnemy(100);
  EXPECT_EQ(odd.account["killCounts"], Json::array({7}));
  EXPECT_EQ(log.messages.size(), 2u);
}

// Artifacts and summaries live in the tables; a second start reads them back, and members this
// store does not own survive.
TEST_F(LocalAccountTest, TablesRoundTripAndForeignMembersAreKept) {
  KvLocalAccount& account = Start();
  account.account["killCounts"]["200"] = 3;
  auto artifact = std::make_shared<KvArtifactDAO>();
  artifact->code = 71;
  account.artifactRepository->Create(artifact);
  auto summary = std::make_shared<KvPlaySummaryDAO>();
  summary->pk = summary->no = 4;
  summary->killCount = 9;
  account.summaryRepository->Create(summary);
  account.SaveAccount();
  std::string saved = File();

  KvLocalAccount& again = Start();
  ASSERT_EQ(again.artifactRepository->Export().size(), 1u);
  EXPECT_EQ(again.artifactRepository->Export()[0]->code, 71);
  ASSERT_EQ(again.summaryRepository->Export().size(), 1u);
  EXPECT_EQ(again.summaryRepository->Export()[0]->killCount, 9);
  EXPECT_EQ(again.account["killCounts"]["200"], 3);
  again.SaveAccount();
  EXPECT_EQ(File(), saved);
}

// A damaged account would lose the owned artifacts at the next save: it is kept aside instead.
TEST_F(LocalAccountTest, UnreadableFileIsKeptAside) {
  for (const char* bad : {R"({"artifacts":[{"code":71},)", R"({"artifacts":"lots"})"}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Development");
    std::ofstream(dir / "Development" / "account") << bad;
    kvtest::LogCapture errors;
    KvLocalAccount& account = Start();
    EXPECT_TRUE(errors.Contains("The account file cannot be read; kept aside as", engine::LogType::Error));
    EXPECT_EQ(PersistenceUtil::LoadTextFile((dir / "Development" / "account.corrupt").string()), bad);
    EXPECT_TRUE(account.artifactRepository->Export().empty());
    EXPECT_EQ(File().rfind(R"({"oauthId":"")", 0), 0u);
  }
}

// A key listed twice raised out of the load and stopped every start-up: the second record is dropped
// (logged), the rest of what the player owns is kept, and the next save writes each key once.
TEST_F(LocalAccountTest, ARepeatedKeyDropsTheSecondRecordAndKeepsTheRest) {
  struct Case {
    const char* file;
    size_t artifacts, summaries;
    const char* saved;
    const char* dropped;
  };
  const Case cases[] = {
      {R"({"artifacts":[{"code":1},{"code":1}],"playSummary":[]})", 1, 0, R"("artifacts":[{"code":1}],"playSummary":[])",
       "{\"code\":1},"},
      {R"({"artifacts":[{"code":3}],"playSummary":[{"pk":2,"killCount":5},{"pk":2,"killCount":9},{"pk":4}]})", 1, 2,
       R"("killCount":5)", R"("killCount":9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Development");
    std::ofstream(dir / "Development" / "account") << c.file;
    kvtest::LogCapture errors;
    KvLocalAccount* account = nullptr;
    ASSERT_NO_THROW(account = &Start());
    EXPECT_TRUE(errors.Contains("a second record with the key", engine::LogType::Error));
    EXPECT_EQ(account->artifactRepository->Export().size(), c.artifacts);
    EXPECT_EQ(account->summaryRepository->Export().size(), c.summaries);
    EXPECT_FALSE(std::filesystem::exists(dir / "Development" / "account.corrupt"));
    account->SaveAccount();
    EXPECT_NE(File().find(c.saved), std::string::npos) << File();
    EXPECT_EQ(File().find(c.dropped), std::string::npos) << File();
  }
}

// Nesting 100,000 deep overflowed the stack when the account was written back at quit.
TEST_F(LocalAccountTest, NestingPastTheLimitIsKeptAsideWithTheReason) {
  std::filesystem::create_directories(dir / "Development");
  std::string deep = R"({"artifacts":[{"code":71}],"playSummary":[],"extra":)" + std::string(100000, '[') +
                     std::string(100000, ']') + "}";
  std::ofstream(dir / "Development" / "account") << deep;
  kvtest::LogCapture errors;
  KvLocalAccount& account = Start();
  EXPECT_TRUE(errors.Contains("nested deeper than 512 levels", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains((dir / "Development" / "account").string(), engine::LogType::Error));
  EXPECT_EQ(PersistenceUtil::LoadTextFile((dir / "Development" / "account.corrupt").string()), deep);
  EXPECT_TRUE(account.artifactRepository->Export().empty());
  account.SaveAccount();  // where the game quitting overflowed the stack
  EXPECT_EQ(File().rfind(R"({"oauthId":"")", 0), 0u);
}

}  // namespace
}  // namespace kv
