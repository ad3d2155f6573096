// Sign-in through the platform runner and the sign-in kit, and the backup and import dialogues on top.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/BeanRegistry.h"
#include "foundation/files/PersistenceUtil.h"
#include "online/account/AccountService.h"
#include "online/auth/KvuAuthPresenter.h"
#include "online/auth/OAuthService.h"
#include "online/support/RecordingUI.h"
#include "online/support/SignInDoubles.h"
#include "online/support/TlsServer.h"
#include "support/FrameFixture.h"

namespace onlinetest {
namespace {

using kv::AlertBoxResult;
using kv::OAuthType;

// Cuts the game's bean table down to the repositories and the four services used here, in table
// order, so the container starts without the rest of the game.
std::vector<kv::BeanRow> Rows() {
  std::vector<kv::BeanRow> rows;
  for (const kv::BeanRow& row : kv::GameBeanTable()) {
    if (row.kind == kv::BeanKind::Repository || row.name == "AccountService" || row.name == "NativeService" ||
        row.name == "OAuthService" || row.name == "WorldSaveService") {
      rows.push_back(row);
    }
  }
  return rows;
}

// Runs the real account and sign-in services from the bean container over a temporary save folder
// and a test server. Without UseFakes the desktop runner answers sign-in requests; after it, the
// scripted phone and the fake kit do.
class SignInTest : public ::testing::Test {
protected:
  SignInTest() : runner(kvtest::Frames(1.f / 60.f)) {
    kv::App::ResetForTests();
    // The save folder and the API host are set before the beans start, so that start-up already
    // works with the test's own folder and server.
    dir = engine::testing::MakeTempDir("signin");
    engine::Paths::SetPersistentDataPath(dir);
    kv::App::config().connections.apiServer = server.host();
    kv::App::setMainUI(&ui);
    kv::BeanContainer::Reset(Rows());
    auto start = kv::BeanContainer::Initialize();
    EXPECT_TRUE(RunUntilDone(runner, start) && start.Result());
    accounts = kv::BeanContainer::GetBean<kv::AccountService>();
    oauth = kv::BeanContainer::GetBean<kv::OAuthService>();
    native = kv::BeanContainer::GetBean<kv::NativeService>();
    oauth->api().caFile = server.caFile();
  }
  // The presenter's object goes first, while the beans it works with still exist; then the
  // container and the app state are reset.
  ~SignInTest() override {
    if (go) engine::DestroyImmediate(go);
    kv::BeanContainer::Reset();
    kv::App::ResetForTests();
  }
  // The phone shares the token string rather than a fixed answer, so changing *token later changes
  // what the next sign-in receives.
  void UseFakes() {
    oauth->signInKit = kit;
    ScriptPhone(*native, token);
  }
  std::optional<kv::SignInUser> SignIn(OAuthType type, const std::string& answer) {
    *token = answer;
    auto task = oauth->ReqOAuth(type);
    EXPECT_TRUE(RunUntilDone(runner, task));
    return task.Result();
  }
  // The game object owns the returned component and the destructor destroys the object. Call it
  // once per test, since a second call would overwrite go and leave the first object behind.
  kv::KvuAuthPresenter* Presenter() {
    kv::App::setReady(true);
    go = engine::GameObject::Create("Auth");
    return go->AddComponent<kv::KvuAuthPresenter>();
  }
  template <class T>
  bool Run(const engine::Task<T>& t) {
    return RunUntilDone(runner, t);
  }
  // The folder name is that of the Development phase, so this reads the right file only while a
  // test keeps the default phase.
  std::string AccountFile() const { return kv::PersistenceUtil::LoadTextFile((dir / "Development" / "account").string()); }

  engine::testing::HeadlessRunner runner;
  TlsServer server;
  RecordingUI ui;
  std::filesystem::path dir;
  // Shared with the service, so a test can still read the kit's counters after handing it over.
  std::shared_ptr<FakeSignInKit> kit = std::make_shared<FakeSignInKit>();
  std::shared_ptr<std::string> token = std::make_shared<std::string>();
  // Borrowed from the container and valid until the destructor resets it.
  kv::AccountService* accounts = nullptr;
  kv::OAuthService* oauth = nullptr;
  kv::NativeService* native = nullptr;
  engine::GameObject* go = nullptr;
};

TEST_F(SignInTest, OnTheDesktopSignInIsUnavailableWithoutHanging) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  // The two providers fail differently: Google logs the error and leaves the alert to the caller,
  // while Apple raises its own alert.
  EXPECT_EQ(SignIn(OAuthType::Google, ""), std::nullopt);
  EXPECT_TRUE(errors.Contains(kv::NativeDesktop::kUnavailable, engine::LogType::Error));
  EXPECT_TRUE(ui.alerts.empty()) << "the caller shows its own failure";
  EXPECT_EQ(SignIn(OAuthType::Apple, ""), std::nullopt);
  ASSERT_EQ(ui.alerts.size(), 1u);
  EXPECT_EQ(ui.alerts[0].text, "error.unknown");
  EXPECT_EQ(ui.waiting(), 0);
  EXPECT_EQ(oauth->current(), nullptr);
}

TEST_F(SignInTest, OutcomesOfASignIn) {
  UseFakes();
  struct Case {
    OAuthType type;
    std::string answer;
    const char* alert;  // null: none
    const char* user;   // null: no sign-in
  };
  // The fake accepts tokens of the form "google-" plus a user name. An empty name fails the
  // sign-up, a token of another form is an invalid credential, and type None ends without an
  // alert.
  const Case cases[] = {
      {OAuthType::Google, "", nullptr, nullptr},  // the player cancelled on the phone
      {OAuthType::Google, "google-ann", nullptr, "ann"},
      {OAuthType::Google, "google-", "title.failed.signup", nullptr},
      {OAuthType::Google, "forged", "auth.email.error.InvalidCredential", nullptr},
      {OAuthType::Apple, "google-ann", "error.unknown", nullptr},
      {OAuthType::None, "google-ann", nullptr, nullptr},
      {OAuthType::Google, "google-bob", nullptr, "bob"},
  };
  // Empty until the second row signs ann in, so the first row must leave nobody signed in. Ann
  // then has to survive the four failures that follow, until bob replaces her.
  std::string lastUser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ui.alerts.clear();
    auto user = SignIn(c.type, c.answer);
    EXPECT_EQ(user.has_value(), c.user != nullptr);
    if (c.user) lastUser = c.user;
    ASSERT_EQ(ui.alerts.size(), c.alert ? 1u : 0u);
    if (c.alert) {
      EXPECT_EQ(ui.alerts[0].text, c.alert);
    }
    EXPECT_EQ(ui.waiting(), 0) << "every panel shown is hidden once";
    // A failure keeps the previous sign-in and its headers.
    if (lastUser.empty()) {
      EXPECT_EQ(oauth->current(), nullptr);
    } else {
      ASSERT_NE(oauth->current(), nullptr);
      EXPECT_EQ(oauth->current()->oauthId, lastUser);
      EXPECT_EQ(*oauth->api().FindHeader("oauthId"), lastUser);
      // Only the start of the token is compared; whatever the kit appends to it does not matter.
      EXPECT_EQ(oauth->api().FindHeader("idToken")->rfind("id-token-of-" + lastUser, 0), 0u);
    }
  }
  oauth->Clear();
  EXPECT_EQ(oauth->current(), nullptr);
  EXPECT_EQ(oauth->api().FindHeader("oauthId"), nullptr);
  EXPECT_EQ(oauth->api().FindHeader("idToken"), nullptr);
}

TEST_F(SignInTest, TheAnswerComesThroughTheNativeRelayOrTheWaitTimesOut) {
  oauth->signInKit = kit;
  auto runnerOwned = std::make_unique<kv::NativeDesktop>();
  kv::NativeDesktop* phone = runnerOwned.get();
  // With a login call that does nothing, the wait can end only through a message to the native
  // container or through the timeout.
  phone->googleLoginCall = [](kv::NativeDesktop&) {};  // the phone answers later, or never
  phone->answerTimeout = 1.f;
  native->runner = std::move(runnerOwned);

  auto task = oauth->ReqOAuth(OAuthType::Google);
  runner.Step(5);
  // Five frames without an answer must leave the task waiting; only then does the message below
  // prove that it was the relay that ended it.
  ASSERT_FALSE(task.IsCompleted());
  ASSERT_NE(native->container(), nullptr);
  native->container()->OnNative(R"({"key":"GoogleLogin","value":"google-cat","code":1})");
  ASSERT_TRUE(Run(task));
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(task.Result()->userId, "cat");

  engine::testing::LogCapture errors(engine::LogType::Error);
  engine::Time::setTimeScale(0.001f);  // a paused game must not stretch the wait
  auto late = oauth->ReqOAuth(OAuthType::Google);
  // At 60 frames a second the one-second limit takes about 60 frames, well within 120. In scaled
  // time 120 frames would amount to just 0.002 s, so the wait must run on unscaled time.
  const bool ended = runner.RunUntil([&] { return late.IsCompleted(); }, 120);
  // The time scale is global, so it is restored before an assertion can leave the test.
  engine::Time::setTimeScale(1);
  ASSERT_TRUE(ended) << "a second of frames ends the wait";
  EXPECT_EQ(late.Result(), std::nullopt);
  EXPECT_TRUE(errors.Contains("no answer from the platform", engine::LogType::Error));
  EXPECT_EQ(ui.waiting(), 0);
  EXPECT_EQ(oauth->current()->oauthId, "cat");
}

TEST_F(SignInTest, FirstBackupBindsTheAccountAndAnotherUserIsRefused) {
  UseFakes();
  *token = "google-ann";
  server.Set("POST /account/save/ann", {200, ""});
  kv::KvuAuthPresenter* auth = Presenter();
  ui.answers = {AlertBoxResult::Yes};
  ASSERT_TRUE(Run(auth->Backup()));
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"export.alert"}));
  EXPECT_EQ(ui.toasts, (std::vector<std::string>{"backup.success"}));
  auto posted = server.requests();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].path, "/account/save/ann");
  // The search covers only the first two fields, so the rest of the saved account may vary. It
  // shows that the backup stored ann and the Google type on disk.
  EXPECT_NE(AccountFile().find(R"({"oauthId":"ann","oauthType":1,)"), std::string::npos) << AccountFile();

  // A second backup in the same run does not sign in again.
  ui.alerts.clear();
  // No at the export question stops the flow before any upload; reaching that question without a
  // new sign-in is what counts here.
  ui.answers = {AlertBoxResult::No};
  ASSERT_TRUE(Run(auth->Backup()));
  EXPECT_EQ(kit->signIns, 1);
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"export.alert"}));

  // Signed in as somebody else: refused, nothing uploaded.
  ASSERT_TRUE(SignIn(OAuthType::Google, "google-bob"));
  *token = "google-bob";
  ui.alerts.clear();
  // The saved account is bound to ann while bob is signed in. The mismatch is found before the
  // export question, so that alert does not appear and the server still has one request.
  ASSERT_TRUE(Run(auth->Backup()));
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"backup.failed.missmatching"}));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(SignInTest, FlowsEndInTheirFailureAlerts) {
  kv::KvuAuthPresenter* auth = Presenter();
  // A second flow while one runs is dropped: the shared sign-in flag would mix them up.
  {
    engine::testing::LogCapture errors(engine::LogType::Error);
    // The task is not stepped yet, so this flow is still running when Import is called. Import
    // must complete at once instead of queueing behind it.
    auto first = auth->Backup();
    auto second = auth->Import();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(errors.Contains("already running", engine::LogType::Error));
    ASSERT_TRUE(Run(first));
    EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"backup.failed"}));
    ui.alerts.clear();
  }
  // The desktop: no sign-in, so both flows fail after it.
  ASSERT_TRUE(Run(auth->Backup()));
  ASSERT_TRUE(Run(auth->Import()));
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"backup.failed", "import.failed"}));

  // Nothing stored on the server for this user.
  UseFakes();
  *token = "google-ann";
  // The request itself succeeds, but a body of null holds no account. The import therefore fails
  // after the player's Yes, and the local account file must stay as it was.
  server.Set("GET /account/ann", {200, "null"});
  const std::string before = AccountFile();
  ui.alerts.clear();
  ui.answers = {AlertBoxResult::Yes};
  ASSERT_TRUE(Run(auth->Import()));
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"import.alert", "import.failed"}));
  EXPECT_EQ(AccountFile(), before);

  // An account bound to Apple: the Apple sign-in fails, then the backup does.
  oauth->Clear();
  // Backup signs in with the provider the account is bound to. The earlier sign-in was cleared
  // first, as it would otherwise be used again.
  accounts->account.oauthType = OAuthType::Apple;
  accounts->account.oauthId = "apple-user";
  ui.alerts.clear();
  ASSERT_TRUE(Run(auth->Backup()));
  EXPECT_EQ(ui.AlertTexts(), (std::vector<std::string>{"error.unknown", "backup.failed"}));
  EXPECT_EQ(ui.waiting(), 0);
}

}  // namespace
}  // namespace onlinetest
