/*
 * Builds HTTP answers by hand and checks how RestResult and the WWWExtensions helpers judge them,
 * with no request being sent. The status and the error text are the inputs; the success flag, the
 * response code and the optional text are the results.
 */
#include <gtest/gtest.h>

#include "foundation/util/WebResults.h"

namespace {

engine::HttpResponse Answer(long status, std::string body = "{}") {
  engine::HttpResponse r;
  r.hasResponse = true;
  r.status = status;
  r.body = std::move(body);
  return r;
}

TEST(WebResultsTest, ResultBoxAndRequestTestDisagreeOnlyOnNotModified) {
  struct Case {
    long status;
    bool box, request;
  };
  // 199, 200, 299 and 300 sit on both sides of the success range, so a bound that is off by one
  // fails here.
  for (Case c : {Case{200, true, true}, Case{299, true, true}, Case{304, false, true}, Case{199, false, false},
                 Case{300, false, false}, Case{401, false, false}, Case{489, false, false}, Case{490, false, false}}) {
    kv::RestResult<int> box;
    box.SetResult(Answer(c.status));
    EXPECT_EQ(box.success, c.box) << c.status;
    EXPECT_EQ(box.responseCode, c.status);
    EXPECT_EQ(kv::WWWExtensions::IsSuccess(Answer(c.status)), c.request) << c.status;
  }
}

TEST(WebResultsTest, NoResponseIsAFailureWithoutText) {
  engine::HttpResponse none;
  none.error = "Couldn't connect to server";
  kv::RestResult<std::string> box;
  box.SetResult(none);
  EXPECT_FALSE(box.success);
  EXPECT_EQ(box.responseCode, 0);
  EXPECT_FALSE(kv::WWWExtensions::IsSuccess(none));
  // Empty optional, not an empty string.
  EXPECT_FALSE(kv::WWWExtensions::GetResponseText(none));
  EXPECT_EQ(kv::WWWExtensions::GetResponseText(Answer(200, "hello")).value(), "hello");
}

}  // namespace
