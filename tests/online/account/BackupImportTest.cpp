// Backup and import of the account against an HTTPS server of the test's own: the round trip of the
// account and the save, and answers that must change nothing locally.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/BeanRegistry.h"
#include "foundation/files/PersistenceUtil.h"
#include "model/material/KvMaterialRepository.h"
#include "online/account/AccountService.h"
#include "online/auth/OAuthService.h"
#include "online/support/RecordingUI.h"
#include "online/support/SignInDoubles.h"
#include "online/support/TlsServer.h"
#include "support/FrameFixture.h"

namespace onlinetest {
namespace {

// Keeps the table's own row order and takes every repository plus four named services, so the
// account runs on the real beans without the rest of the game.
std::vector<kv::BeanRow> AccountRows() {
  std::vector<kv::BeanRow> rows;
  for (const kv::BeanRow& row : kv::GameBeanTable()) {
    if (row.kind == kv::BeanKind::Repository || row.name == "AccountService" || row.name == "NativeService" ||
        row.name == "OAuthService" || row.name == "WorldSaveService") {
      rows.push_back(row);
    }
  }
  return rows;
}

class BackupImportTest : public ::testing::Test {
protected:
  // The data path and the server's host are set before Initialize, because the start itself
  // already writes the account file under dir. The fixture's members exist by the time this body
  // runs, so handing out &ui, the kit and the token is fine here.
  BackupImportTest() : runner(kvtest::Frames(1.f / 60.f)) {
    kv::App::ResetForTests();
    dir = engine::testing::MakeTempDir("backup");
    engine::Paths::SetPersistentDataPath(dir);
    kv::App::config().connections.apiServer = server.host();
    kv::App::setMainUI(&ui);
    kv::BeanContainer::Reset(AccountRows());
    auto start = kv::BeanContainer::Initialize();
    // Result() is read only when the run has finished the task; && skips it otherwise.
    EXPECT_TRUE(RunUntilDone(runner, start) && start.Result());
    accounts = kv::BeanContainer::GetBean<kv::AccountService>();
    oauth = kv::BeanContainer::GetBean<kv::OAuthService>();
    oauth->signInKit = kit;
    oauth->api().caFile = server.caFile();
    // The phone script shares this string with SignIn, which rewrites it later to choose who signs
    // in.
    ScriptPhone(*kv::BeanContainer::GetBean<kv::NativeService>(), token);
    chest = kv::BeanContainer::GetBean<kv::KvChestMaterialRepository>();
  }
  // The body runs before the members are destroyed, so the beans go while the UI and the server
  // they were given still exist. The raw bean pointers below must not be used after this Reset.
  ~BackupImportTest() override {
    kv::BeanContainer::Reset();
    kv::App::ResetForTests();
  }

  // Puts the name into the shared token before asking, so "ann" signs in with "google-ann". True
  // needs both a finished task and a value in its result.
  bool SignIn(const std::string& name) {
    *token = "google-" + name;
    auto task = oauth->ReqOAuth(kv::OAuthType::Google);
    return RunUntilDone(runner, task) && task.Result().has_value();
  }
  // Gives false for a task that ends in false and also for one the runner could not finish.
  bool Await(engine::Task<bool> task) { return RunUntilDone(runner, task) && task.Result(); }
  // Reads the disk, not the beans: changes made to the account in memory show up here only after
  // something has saved them.
  std::string AccountFile() const { return kv::PersistenceUtil::LoadTextFile((dir / "Development" / "account").string()); }
  std::string SaveFile() const { return kv::PersistenceUtil::LoadTextFile((dir / "Development" / "slots").string()); }
  void OwnArtifact(int code) {
    auto a = std::make_shared<kv::KvArtifactDAO>();
    a->code = code;
    accounts->artifactRepository->CreateOrUpdate(a);
  }
  // A code with no stack counts as 0, so a chest that was cleared and one that never held the
  // material look alike.
  int ChestAmount(int code) const {
    for (auto& m : chest->Export()) {
      if (m->code == code) return m->amount;
    }
    return 0;
  }
  // Signs in as "ann", binds the account, owns artifact 71 and 5 of material 3, and backs up.
  std::string BackUpAnn() {
    EXPECT_TRUE(SignIn("ann"));
    // The account is bound by hand: BackUp refuses when the signed-in user and this id differ.
    accounts->account.oauthId = "ann";
    accounts->account.oauthType = kv::OAuthType::Google;
    OwnArtifact(71);
    chest->Create(std::make_shared<kv::KvMaterialDAO>(kv::KvMaterialDAO::Build(3, 5)));
    server.Set("POST /account/save/ann", {200, ""});
    EXPECT_TRUE(Await(accounts->BackUp()));
    auto posted = server.requests();
    // The last request is the upload. With none the result is an empty string, since back() on an
    // empty vector is undefined.
    return posted.empty() ? std::string() : posted.back().body;
  }

  engine::testing::HeadlessRunner runner;
  TlsServer server;
  RecordingUI ui;
  std::filesystem::path dir;
  std::shared_ptr<FakeSignInKit> kit = std::make_shared<FakeSignInKit>();
  std::shared_ptr<std::string> token = std::make_shared<std::string>();
  kv::AccountService* accounts = nullptr;
  kv::OAuthService* oauth = nullptr;
  kv::KvChestMaterialRepository* chest = nullptr;
};

TEST_F(BackupImportTest, FirstStartWritesTheAccountFileShape) {
  // Nothing is called first: the start in the constructor wrote this file. The slots text is empty
  // because no world save has been made yet.
  EXPECT_EQ(AccountFile(), R"({"oauthId":"","oauthType":0,"artifacts":[],"killCounts":{},"playSummary":[],"slots":""})");
}

TEST_F(BackupImportTest, BackupThenImportRoundTripsTheAccountAndTheSave) {
  std::string uploaded = BackUpAnn();
  auto requests = server.requests();
  // One request for the whole of BackUpAnn: signing in goes through the kit and sends nothing to
  // this server.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/account/save/ann");
  EXPECT_EQ(requests[0].Header("oauthId"), "ann");
  EXPECT_EQ(requests[0].Header("idToken"), "id-token-of-ann-1");
  // Compared as text, so the body sent and the file on disk have to agree byte for byte.
  EXPECT_EQ(uploaded, AccountFile());
  kv::Account sent;
  std::string error;
  ASSERT_TRUE(kv::FromJsonText(uploaded, sent, error)) << error;
  EXPECT_EQ(sent.slots, SaveFile()) << "the account carries the save written in the same step";
  ASSERT_TRUE(sent.artifacts && sent.artifacts->size() == 1);

  // The device loses everything; the import brings it back.
  accounts->artifactRepository->Clear();
  chest->Clear();
  accounts->account.killCounts.clear();
  // The server answers with exactly the text it was sent, which is why the file can be compared
  // with it again after the import.
  server.Set("GET /account/ann", {200, uploaded});
  int imports = 0;
  accounts->onImport.Add(this, [&] { ++imports; });
  ASSERT_TRUE(Await(accounts->Import()));
  EXPECT_EQ(imports, 1);
  ASSERT_EQ(accounts->artifactRepository->Export().size(), 1u);
  EXPECT_EQ(accounts->artifactRepository->Export()[0]->code, 71);
  EXPECT_EQ(ChestAmount(3), 5);
  EXPECT_EQ(accounts->account.oauthId, "ann");
  EXPECT_EQ(AccountFile(), uploaded);
  EXPECT_EQ(ui.waiting(), 0);
  // The handler holds a reference to the local counter, so it is removed before that counter goes
  // out of scope.
  accounts->onImport.RemoveAll(this);
}

// Answers that must leave both files and every table as they were.
TEST_F(BackupImportTest, BadImportAnswersChangeNothing) {
  BackUpAnn();
  // Taken after the backup, when both files exist and hold artifact 71 and 5 of material 3; each
  // case below is compared with this state.
  const std::string account = AccountFile(), save = SaveFile();
  struct Case {
    int status;
    std::string body;
    const char* why;
    const char* alert;  // the request's own alert, or null
  };
  // The answers fail at different depths. The last one with status 200 is a well-formed account
  // whose artifact list is empty and whose slots cannot be read: had the account been applied
  // before the save was checked, the artifact table would drop from 1 record to 0. Only the failed
  // request raises an alert; an unusable body with status 200 makes Import return false quietly.
  const Case cases[] = {
      {200, "null", "nothing stored", nullptr},
      {200, "", "empty body", nullptr},
      {200, "{\"oauthId\":\"ann\",\"artifacts\":[{\"code\":", "truncated", nullptr},
      {200, "<html>hello</html>", "garbage", nullptr},
      {200, R"({"oauthId":"ann","artifacts":"many"})", "a list that is not one", nullptr},
      {200, R"({"oauthId":"ann","artifacts":[],"slots":"not a save"})", "a save that cannot be read", nullptr},
      {500, "<html>down</html>", "server error", "error.code.500"},
  };
  int imports = 0;
  accounts->onImport.Add(this, [&] { ++imports; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Cleared for each case, so the count below belongs to this answer alone.
    ui.alerts.clear();
    server.Set("GET /account/ann", {c.status, c.body});
    EXPECT_FALSE(Await(accounts->Import()));
    EXPECT_EQ(AccountFile(), account);
    EXPECT_EQ(SaveFile(), save);
    ASSERT_EQ(accounts->artifactRepository->Export().size(), 1u);
    EXPECT_EQ(ChestAmount(3), 5);
    EXPECT_EQ(ui.alerts.size(), c.alert ? 1u : 0u);
    if (c.alert) {
      EXPECT_EQ(ui.alerts[0].text, c.alert);
    }
  }
  // Counted across all the cases: a refused import must not tell its listeners that anything
  // changed.
  EXPECT_EQ(imports, 0);
  accounts->onImport.RemoveAll(this);
}

TEST_F(BackupImportTest, BackupRefusesAnotherUserAndNobody) {
  EXPECT_FALSE(Await(accounts->BackUp())) << "nobody signed in";
  ASSERT_TRUE(SignIn("bob"));
  // Bob is signed in while the account belongs to ann. The id is set in memory only, so the file
  // read next does not hold it, and a BackUp that saved before refusing would show as a
  // difference.
  accounts->account.oauthId = "ann";
  const std::string before = AccountFile();
  EXPECT_FALSE(Await(accounts->BackUp()));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(AccountFile(), before);
  // A backup that goes through writes the world save as well, so its absence shows the refusal
  // came before any writing.
  EXPECT_FALSE(std::filesystem::exists(dir / "Development" / "slots"));
}

}  // namespace
}  // namespace onlinetest
