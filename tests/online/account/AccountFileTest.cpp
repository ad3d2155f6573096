#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/files/PersistenceUtil.h"
#include "model/history/WorldDoubles.h"
#include "online/account/AccountService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

class AccountFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = engine::testing::MakeTempDir("account");
    engine::Paths::SetPersistentDataPath(dir);
  }
  AccountService& Start() {
    BeanContainer::Reset(testing::GameRows({"AccountService", "KvArtifactRepository", "KvPlaySummaryRepository"}));
    EXPECT_TRUE(BeanContainer::Initialize().Result());
    return *BeanContainer::GetBean<AccountService>();
  }
  std::string File() { return PersistenceUtil::LoadTextFile(BeanContainer::GetBean<AccountService>()->path); }
  std::filesystem::path dir;
};

TEST_F(AccountFileTest, FirstStartWritesAFreshAccount) {
  Start();
  EXPECT_EQ(File(),
            R"({"oauthId":"","oauthType":0,"artifacts":[],"killCounts":{},"playSummary":[],"slots":""})");
}

// A met enemy is listed with no kills; each kill adds one; a kill of an enemy not met yet still counts.
TEST_F(AccountFileTest, EnemiesMetAndKilledAreCountedByCode) {
  AccountService& account = Start();
  account.FindEnemy(100);
  account.KillEnemy(100);
  account.FindEnemy(100);
  account.KillEnemy(205);
  account.KillEnemy(205);
  account.FindEnemy(300);
  EXPECT_EQ(account.account.GetKillCount(100), 1);
  EXPECT_EQ(account.account.GetKillCount(205), 2);
  EXPECT_EQ(account.account.GetKillCount(300), 0);
  EXPECT_EQ(account.account.GetKillCount(999), 0);
  account.SaveAccount();
  EXPECT_NE(File().find(R"("killCounts":{"100":1,"205":2,"300":0})"), std::string::npos) << File();
  EXPECT_EQ(Start().account.killCounts, (std::map<int, int>{{100, 1}, {205, 2}, {300, 0}}));
}

// Artifacts and summaries live in the tables; a second start reads them back and writes the same file.
TEST_F(AccountFileTest, TablesRoundTrip) {
  AccountService& account = Start();
  account.account.killCounts[200] = 3;
  auto artifact = std::make_shared<KvArtifactDAO>();
  artifact->code = 71;
  account.artifactRepository->Create(artifact);
  auto summary = std::make_shared<KvPlaySummaryDAO>();
  summary->pk = summary->no = 4;
  summary->killCount = 9;
  account.summaryRepository->Create(summary);
  account.SaveAccount();
  std::string saved = File();

  AccountService& again = Start();
  ASSERT_EQ(again.artifactRepository->Export().size(), 1u);
  EXPECT_EQ(again.artifactRepository->Export()[0]->code, 71);
  ASSERT_EQ(again.summaryRepository->Export().size(), 1u);
  EXPECT_EQ(again.summaryRepository->Export()[0]->killCount, 9);
  EXPECT_EQ(again.account.GetKillCount(200), 3);
  again.SaveAccount();
  EXPECT_EQ(File(), saved);
}

// A damaged account would lose the owned artifacts at the next save: it is kept aside instead.
TEST_F(AccountFileTest, UnreadableFileIsKeptAside) {
  for (const char* bad : {R"({"artifacts":[{"code":71},)", R"({"artifacts":"lots"})", R"({"killCounts":[7]})", "[1,2]"}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Development");
    std::ofstream(dir / "Development" / "account") << bad;
    kvtest::LogCapture errors;
    AccountService& account = Start();
    EXPECT_TRUE(errors.Contains("The account file cannot be read; kept aside as", engine::LogType::Error));
    EXPECT_EQ(PersistenceUtil::LoadTextFile((dir / "Development" / "account.corrupt").string()), bad);
    EXPECT_TRUE(account.artifactRepository->Export().empty());
    EXPECT_EQ(File().rfind(R"({"oauthId":"")", 0), 0u);
  }
}

// A key listed twice raised out of the load and stopped every start-up: the second record is dropped
// (logged), the rest of what the player owns is kept, and the next save writes each key once.
TEST_F(AccountFileTest, ARepeatedKeyDropsTheSecondRecordAndKeepsTheRest) {
  struct Case {
    const char* file;
    size_t artifacts, summaries;
    const char* saved;
    const char* dropped;
  };
  const Case cases[] = {
      {R"({"artifacts":[{"code":1},{"code":1}],"playSummary":[]})", 1, 0, R"("artifacts":[{"code":1}],"killCounts":{},"playSummary":[])",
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
    AccountService* account = nullptr;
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
TEST_F(AccountFileTest, NestingPastTheLimitIsKeptAsideWithTheReason) {
  std::filesystem::create_directories(dir / "Development");
  std::string deep = R"({"artifacts":[{"code":71}],"playSummary":[],"extra":)" + std::string(100000, '[') +
                     std::string(100000, ']') + "}";
  std::ofstream(dir / "Development" / "account") << deep;
  kvtest::LogCapture errors;
  AccountService& account = Start();
  EXPECT_TRUE(errors.Contains("nested deeper than 512 levels", engine::LogType::Error));
  EXPECT_TRUE(errors.Contains((dir / "Development" / "account").string(), engine::LogType::Error));
  EXPECT_EQ(PersistenceUtil::LoadTextFile((dir / "Development" / "account.corrupt").string()), deep);
  EXPECT_TRUE(account.artifactRepository->Export().empty());
  account.SaveAccount();  // where the game quitting overflowed the stack
  EXPECT_EQ(File().rfind(R"({"oauthId":"")", 0), 0u);
}

}  // namespace
}  // namespace kv
