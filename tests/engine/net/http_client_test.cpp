/*
 * Sends real HTTP requests to a small server run on a thread of the test's own, and checks
 * replies, failures and the thread on which an answer arrives. The fixture starts the server
 * before a test and stops it afterwards. Blocking calls return the response directly, while the
 * task version needs the runner to step before it completes.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

// A server on the loopback address, on a port of its own, stopped with the fixture.
class HttpClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.Get("/account/7", [](const httplib::Request& req, httplib::Response& res) {
      // Sends the request's header back, so the test can see that it went out.
      res.set_header("X-Echo-Version", req.get_header_value("version"));
      res.set_content(R"({"id":7})", "application/json");
    });
    server.Post("/account/save/7", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.body, "application/json");
    });
    server.Get("/maintenance", [](const httplib::Request&, httplib::Response& res) {
      res.status = 489;
      res.set_content(R"({"message":"down","timestamp":1})", "application/json");
    });
    // Binding before the thread starts makes the port known to Url and lets the system choose a
    // free one.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  void TearDown() override {
    // Listening blocks the server thread, so it has to be stopped before the join, which would
    // otherwise wait for ever.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_F(HttpClientTest, SendsHeadersAndBodiesAndReadsStatus) {
  HttpRequest get{"GET", Url("/account/7"), {{"Content-Type", "application/json"}, {"version", "3"}}};
  auto r = HttpClient::SendBlocking(get);
  ASSERT_TRUE(r.hasResponse) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"id":7})");
  // The name is asked for in lower case: header names don't depend on case.
  EXPECT_EQ(r.Header("x-echo-version"), "3");

  HttpRequest post{"POST", Url("/account/save/7"), {{"Content-Type", "application/json"}}, R"({"save":"x"})"};
  auto p = HttpClient::SendBlocking(post);
  EXPECT_EQ(p.status, 201);
  EXPECT_EQ(p.body, R"({"save":"x"})");

  auto m = HttpClient::SendBlocking({"GET", Url("/maintenance")});
  EXPECT_TRUE(m.hasResponse);
  // An error status is still a response; hasResponse is false when none came.
  EXPECT_EQ(m.status, 489);
}

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadThroughATask) {
  engine::testing::HeadlessRunner runner;
  auto task = HttpClient::Send({"GET", Url("/account/7")});
  std::thread::id resumedOn;
  task.Then([&](const Task<HttpResponse>&) { resumedOn = std::this_thread::get_id(); });
  // Headless frames take no time of their own: bound the wait by the wall clock instead.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    runner.Step();
    std::this_thread::yield();
  }
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().status, 200);
  // The continuation must run on the thread that steps the runner, not on one doing the network
  // work.
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, NoResponseCasesSayWhy) {
  struct Case {
    HttpRequest request;
    const char* why;
  };
  std::vector<Case> cases = {
      {{"GET", "http://127.0.0.1:1/none", {}, {}, 2}, "refused port"},
      {{"GET", "file:///etc/passwd"}, "scheme other than http(s)"},
      {{"GET", Url("/account/7"), {{"version", "1\r\nX-Injected: yes"}}}, "header with a line break"},
  };
  // These requests end without a response, so the reason has to be in the error text and the body
  // stays empty.
  for (auto& c : cases) {
    auto r = HttpClient::SendBlocking(c.request);
    EXPECT_FALSE(r.hasResponse) << c.why;
    EXPECT_FALSE(r.error.empty()) << c.why;
    EXPECT_TRUE(r.body.empty()) << c.why;
  }
}

}  // namespace
