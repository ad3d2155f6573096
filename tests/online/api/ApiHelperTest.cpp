/*
 * Drives kv::ApiHelper against a test TLS server and checks what it sends, which alerts it raises,
 * when it resends and what it logs. The fixture makes that server the app's configured API host
 * and gives the helper its certificate file, so requests pass both the host check and the
 * handshake. A test scripts a status and body per method and path, queues the player's alert
 * answers on the recording UI, then steps frames until the returned task completes. App settings
 * are static state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessRunner.h"
#include "engine/testing/LogCapture.h"
#include "online/api/ApiHelper.h"
#include "online/api/URL.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/time/TimeService.h"
#include "support/FrameFixture.h"
#include "online/support/RecordingUI.h"
#include "online/support/TlsServer.h"

namespace onlinetest {
namespace {

using kv::AlertBoxResult;
using kv::AlertBoxType;

class ApiHelperTest : public ::testing::Test {
protected:
  // State left by an earlier test is reset before version, host and UI are set. The server and ui
  // members already exist when this body runs, so their host and address can be used here.
  ApiHelperTest() : runner(kvtest::Frames(1.f / 60.f)) {
    kv::App::ResetForTests();
    kv::App::setVersion(kv::Version(1, 2, 3));
    kv::App::config().connections.apiServer = server.host();
    kv::App::setMainUI(&ui);
    api = std::make_unique<kv::ApiHelper>();
    api->caFile = server.caFile();
  }
  ~ApiHelperTest() override { kv::App::ResetForTests(); }

  // Asks for the waiting panel (the true argument) and steps frames until the task ends. It uses
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  kv::ApiRequest Get(const std::string& path) {
    auto task = api->Get(server.url(path), true);
    EXPECT_TRUE(RunUntilDone(runner, task));
    return task.Result();
  }

  engine::testing::HeadlessRunner runner;
  TlsServer server;
  RecordingUI ui;
  // Declared last so that it is destroyed first, while the server and the UI still exist.
  std::unique_ptr<kv::ApiHelper> api;
};

TEST_F(ApiHelperTest, SendsItsHeadersOverVerifiedTlsAndTakes304AsSuccess) {
  api->SetHeader("oauthId", std::string("user 7"));
  api->SetHeader("idToken", std::string("tok"));
  api->AddHeader("idToken", std::string("other"));  // Add keeps the first value
  // 304 with no body must count as a success and fire onSuccess just as the 200 does.
  server.Set("GET /account/7", {304, ""});
  server.Set("POST /account/save/7", {200, "ignored"});
  int successes = 0;
  api->onSuccess.Add(this, [&](const kv::ApiRequest&) { ++successes; });

  kv::ApiRequest got = Get("/account/7");
  EXPECT_TRUE(got.IsSuccess());
  // The false argument leaves the waiting panel out, which is why ui.shows stays at 1 after two
  // requests.
  auto post = api->Post(server.url("/account/save/7"), "", false);
  ASSERT_TRUE(RunUntilDone(runner, post));
  EXPECT_TRUE(post.Result().IsSuccess());
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(ui.alerts.empty());
  EXPECT_EQ(ui.shows, 1) << "only the Get asked for the waiting panel";
  EXPECT_EQ(ui.waiting(), 0);

  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("version"), "1.2.3");
  EXPECT_EQ(seen[0].Header("oauthId"), "user 7");
  EXPECT_EQ(seen[0].Header("idToken"), "tok");
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_TRUE(seen[1].body.empty());
  // The listener captures a local by reference, so it is taken off again under the key it was
  // added with.
  api->onSuccess.RemoveAll(this);
}

TEST_F(ApiHelperTest, AnUntrustedCertificateIsNoAnswer) {
  api->caFile.clear();  // the system's store does not know the test certificate
  // The server would answer 200, so a result without a response can come only from the refused
  // handshake. No alert answer is queued, and the single alert shows that nothing is resent in
  // that case.
  server.Set("GET /account/7", {200, "{}"});
  kv::ApiRequest got = Get("/account/7");
  EXPECT_FALSE(got.response.hasResponse);
  EXPECT_TRUE(server.requests().empty()) << "the handshake must fail before any request";
  ASSERT_EQ(ui.alerts.size(), 1u);
  EXPECT_EQ(ui.alerts[0].text, "error.code.500");
}

// Each failing status shows its alert and hands the failed request back; only the retry set resends.
TEST_F(ApiHelperTest, StatusesShowTheirAlerts) {
  struct Case {
    int status;
    std::string body;
    std::string alert;
    AlertBoxType type;
  };
  // A readable message in a 500 body becomes the alert text. An HTML or empty body falls back to
  // the text key, and 502 shares the key of 500.
  const Case cases[] = {
      {489, "", "intro.maintenance.break", AlertBoxType::Ok},
      {490, "", "intro.need.update", AlertBoxType::Update},
      {401, "", "error.code.401", AlertBoxType::Ok},
      {500, R"({"message":"Server is sad","timestamp":0})", "Server is sad", AlertBoxType::Retry},
      {500, "<html>oops</html>", "error.code.500", AlertBoxType::Retry},
      {502, "", "error.code.500", AlertBoxType::Retry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ui.alerts.clear();
    ui.switches.clear();
    ui.answers = {AlertBoxResult::Ok};  // Ok on a non-retry alert must not resend
    server.Set("GET /x", {c.status, c.body});
    // The server's request list grows over all cases, so each case counts the difference. The
    // first three send one request each, so the first 500 starts at 3 and ends at 5: the queued Ok
    // resends once, and the second alert finds no answer and stops.
    size_t before = server.requests().size();
    kv::ApiRequest got = Get("/x");
    EXPECT_FALSE(got.IsSuccess());
    EXPECT_EQ(got.response.status, c.status);
    const bool retry = c.type == AlertBoxType::Retry;
    ASSERT_EQ(ui.alerts.size(), retry ? 2u : 1u) << "a retried request fails again and asks again";
    EXPECT_EQ(ui.alerts[0].text, c.alert);
    EXPECT_EQ(ui.alerts[0].type, c.type);
    const size_t sent = server.requests().size() - before;
    EXPECT_EQ(sent, retry ? 2u : 1u);
    // The switch to the intro comes after the alert, so a few frames are stepped before counting
    // switches. The other statuses get the same time to show that they cause none.
    runner.Step(3);
    EXPECT_EQ(ui.switches.size(), c.status == 401 ? 1u : 0u) << "401 returns to the intro after its alert";
    EXPECT_EQ(ui.waiting(), 0);
  }
}

TEST_F(ApiHelperTest, RetryingThreeTimesSendsFourRequestsAndLogsEachWithoutSecrets) {
  api->SetHeader("oauthId", std::string("secret-user"));
  api->SetHeader("idToken", std::string("secret-token"));
  server.Set("GET /account/secret-user", {500, R"({"message":"body-secret","timestamp":5})"});
  // Three Ok answers resend and the Cancel ends it: one first request plus three retries make four
  // requests, four alerts and four showings of the panel.
  ui.answers = {AlertBoxResult::Ok, AlertBoxResult::Ok, AlertBoxResult::Ok, AlertBoxResult::Cancel};
  engine::testing::LogCapture log;
  kv::ApiRequest got = Get("/account/" + kv::URL::EncodePathSegment("secret-user"));
  EXPECT_FALSE(got.IsSuccess());
  EXPECT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(ui.alerts.size(), 4u);
  EXPECT_EQ(ui.shows, 4);
  EXPECT_EQ(ui.waiting(), 0);
  int starts = 0, dones = 0;
  for (const auto& m : log.messages) {
    // rfind with position 0 matches only at the start of the message. The id, the token and the
    // response body all contain "secret", so the one search below covers all three.
    if (m.rfind("START: Get /account/{id}", 0) == 0) ++starts;
    if (m.rfind("DONE: Get /account/{id}\n500\n", 0) == 0) ++dones;
    EXPECT_EQ(m.find("secret"), std::string::npos) << m;
  }
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(dones, 4);
  // The header block keeps the names of oauthId and idToken but leaves their values blank.
  EXPECT_TRUE(log.Contains("[REQ-HEADER]\nContent-Type:application/json\nversion:1.2.3\noauthId:\nidToken:\n",
                           engine::LogType::Error));

  // In Production the header block is left out while the DONE line stays. The captured lines are
  // cleared first, or those of the first half would satisfy or break the checks below.
  kv::App::setPhase(kv::Phase::Production);
  log.messages.clear();
  log.entries.clear();
  ui.answers = {AlertBoxResult::Cancel};
  Get("/account/secret-user");
  EXPECT_FALSE(log.Contains("[REQ-HEADER]", engine::LogType::Error));
  EXPECT_TRUE(log.Contains("DONE: Get /account/{id}", engine::LogType::Error));
}

TEST_F(ApiHelperTest, ATimeOutEndsInTheRetryAlert) {
  api->timeoutMilliseconds = 300;
  server.Set("GET /slow", {200, "{}"});
  // The reply is held back beyond the 300 ms limit, so the scripted 200 never reaches the helper
  // before it gives up.
  server.hold();
  kv::ApiRequest got = Get("/slow");
  server.release();
  EXPECT_FALSE(got.response.hasResponse);
  ASSERT_EQ(ui.alerts.size(), 1u);
  EXPECT_EQ(ui.alerts[0].text, "error.code.500");
  EXPECT_EQ(ui.alerts[0].type, AlertBoxType::Retry);
  EXPECT_EQ(ui.waiting(), 0);
}

TEST_F(ApiHelperTest, OnlyHttpsToAConfiguredHostIsSent) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  ui.answers = {};
  // The first address has the right host but the wrong scheme. The empty one is what kv::URL
  // returns for an invalid host, as checked below, so the helper has to refuse it too.
  for (const std::string& url : {std::string("http://") + server.host() + "/x", std::string("")}) {
    auto task = api->Get(url, false, [](const std::optional<std::string>&) {});
    ASSERT_TRUE(RunUntilDone(runner, task));
    EXPECT_FALSE(task.Result().response.hasResponse);
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(errors.Contains("Request refused: not an https address", engine::LogType::Error));

  struct Host {
    const char* host;
    bool valid;
  };
  // A valid host is a bare name or address with an optional port. A scheme, a path, a user part or
  // a malformed port makes it invalid.
  for (Host h : {Host{"api.example.org", true}, Host{"127.0.0.1:8443", true}, Host{"", false},
                 Host{"https://api.example.org", false}, Host{"a.org/x", false}, Host{"user@a.org", false},
                 Host{"a.org:", false}, Host{"a.org:99999x", false}}) {
    EXPECT_EQ(kv::URL::IsValidHost(h.host), h.valid) << h.host;
  }
  // Pasted into an address, this value would turn the API path into a query string, so the builder
  // returns an empty address instead.
  kv::App::config().connections.apiServer = "evil.org/steal?";
  EXPECT_EQ(kv::URL::instance().apiAccountLoad(), "");
  kv::App::config().connections.apiServer = "api.example.org";
  // The id is escaped to stay one path segment: each "/" becomes %2F, the space %20 and "?" %3F,
  // while the dots stay as they are.
  EXPECT_EQ(kv::URL::WithId(kv::URL::instance().apiAccountSave(), "../a b/?"),
            "https://api.example.org/account/save/..%2Fa%20b%2F%3F");
}

TEST_F(ApiHelperTest, TheLogShowsPathsWithTheIdAsAWholeSegment) {
  struct Case {
    const char* id;
    const char* url;
    const char* logged;
  };
  // Only whole segments equal to the id are replaced: "a" leaves "account" alone, but the id
  // "account" replaces both segments. "a b" matches its escaped form a%20b. Host, port, query and
  // fragment are dropped, an empty id replaces nothing, and an address without a path logs as "/".
  const Case cases[] = {
      {"a", "https://h/account/a", "/account/{id}"},
      {"a b", "https://h:1/account/save/a%20b?x=a%20b#a%20b", "/account/save/{id}"},
      {"account", "https://h/account/account", "/{id}/{id}"},
      {"", "https://h/account/7", "/account/7"},
      {"7", "https://h", "/"},
  };
  for (const Case& c : cases) {
    api->SetHeader("oauthId", std::string(c.id));
    EXPECT_EQ(api->LogPath(c.url), c.logged) << c.url;
  }
}

// A server error body with a timestamp corrects the server time offset; a timestamp of 0 does not.
TEST_F(ApiHelperTest, AnErrorResponseTimestampSetsTheServerTime) {
  // The container is static and is filled here with the TimeService alone. It is emptied again at
  // the end so that later tests do not find this bean.
  kv::BeanContainer::Reset({kv::BeanRowOf<kv::TimeService>(kv::BeanKind::Service)});
  auto start = kv::BeanContainer::Initialize();
  ASSERT_TRUE(RunUntilDone(runner, start));
  auto* time = kv::BeanContainer::GetBean<kv::TimeService>();
  auto task = api->ShowErrorMessage(500, std::string(R"({"message":"m","timestamp":0})"));
  ASSERT_TRUE(RunUntilDone(runner, task));
  EXPECT_EQ(time->serverTimeOffset, 0);
  // One hour ahead of the device, in milliseconds. The offset is taken a little later than this
  // reading, hence the tolerance of five seconds.
  const int64_t server = kv::TimeService::DeviceUnixTimeMilli() + 3'600'000;
  task = api->ShowErrorMessage(503, R"({"message":"m","timestamp":)" + std::to_string(server) + "}");
  ASSERT_TRUE(RunUntilDone(runner, task));
  EXPECT_NEAR(static_cast<double>(time->serverTimeOffset), 3'600'000.0, 5'000.0);
  EXPECT_EQ(ui.alerts.back().text, "m");
  kv::BeanContainer::Reset();
}

TEST_F(ApiHelperTest, NullHeadersAreRefusedAndSignOutHeadersGo) {
  engine::testing::LogCapture errors(engine::LogType::Error);
  api->SetHeader("idToken", std::nullopt);
  api->AddHeader("oauthId", std::nullopt);
  EXPECT_TRUE(errors.Contains("Can not set null header:idToken", engine::LogType::Error));
  EXPECT_EQ(api->FindHeader("idToken"), nullptr);
  // Content-Type and version are the two that remain; neither refused header left an empty entry
  // behind.
  EXPECT_EQ(api->headers.size(), 2u);
}

}  // namespace
}  // namespace onlinetest
