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

}  // namespace
}  // namespace kv
