#include "platform/net/WebPost.h"

#include <gtest/gtest.h>

#include <chrono>

#include "FakeWebService.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/text/CodePage.h"

namespace {

using testsupport::FakeWebService;
using namespace std::chrono_literals;

// One service for the suite (starting python is slow on a busy machine);
// each test posts to paths of its own.
class WebPostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new FakeWebService; }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(web.Ready()) << "python3 and the stand-in web service are needed"; }
  static inline FakeWebService* service = nullptr;
  net::WebPostLibrary library;
  FakeWebService& web = *service;
};

const std::string kWorldUtf8 = "\xEB\xB0\x94\xEB\x9E\x8C";  // a world name in UTF-8

TEST_F(WebPostTest, PartsGoOutInOrderWithExactBytesAndTheTokenNeverInTheAddress) {
  const std::string token("\x01\x00\x02\xff" "abcdefghijkl", 16);  // a zero byte early on
  testsupport::TempDir dir;
  dir.WriteFile("emblem/pic.bmp", std::string("BM\0\x01", 4));
  web.SetAnswer("/emblem/upload", {200, R"({"Type":1,"version":7})"});
  net::WebAnswer answer = net::PostForm(web.Address() + "/emblem/upload",
                                        {{"AID", "2000001"},
                                         {"AuthToken", token},
                                         {"WorldName", kWorldUtf8},
                                         {"Img", dir.Join("emblem/pic.bmp"), true}});
  ASSERT_TRUE(answer.Ok()) << answer.result;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, R"({"Type":1,"version":7})");
  ASSERT_EQ(web.PostsTo("/emblem/upload").size(), 1u);
  const FakeWebService::Post post = web.PostsTo("/emblem/upload")[0];
  EXPECT_EQ(post.Names(), (std::vector<std::string>{"AID", "AuthToken", "WorldName", "Img"}));
  EXPECT_EQ(post.Field("AuthToken"), "\x01") << "a text part ends at its first zero byte";
  EXPECT_EQ(post.Field("WorldName"), kWorldUtf8);
  EXPECT_EQ(post.Field("Img"), std::string("BM\0\x01", 4));
  EXPECT_EQ(post.parts[3].filename, "pic.bmp");
  EXPECT_TRUE(post.query.empty());
  EXPECT_EQ(post.contentType.rfind("multipart/form-data", 0), 0u) << post.contentType;
  EXPECT_NE(post.contentType.find("boundary="), std::string::npos) << post.contentType;
  EXPECT_EQ(post.expect, "100-continue");
  EXPECT_EQ(post.connection, "keep-alive");
}

// A proxy the environment names is not used for this computer's services:
// the post (and its token) goes straight to the loopback address.
TEST_F(WebPostTest, APostToThisComputerPassesNoProxy) {
  web.SetAnswer("/direct", {200, "ok"});
  const testsupport::ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
  for (const char* variable : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
    SCOPED_TRACE(variable);
    const testsupport::ScopedEnv proxy(variable, "http://127.0.0.1:1");  // a proxy that answers nobody
    const net::WebAnswer answer = net::PostForm(web.Address() + "/direct", {{"AID", "1"}});
    ASSERT_TRUE(answer.Ok()) << answer.result;
    EXPECT_EQ(answer.body, "ok");
  }
}

TEST_F(WebPostTest, AnyHttpStatusIsATransferButTheFailuresAreNot) {
  web.SetAnswer("/gone", {404, "nope"});
  net::WebAnswer gone = net::PostForm(web.Address() + "/gone", {{"AID", "1"}});
  EXPECT_TRUE(gone.Ok());
  EXPECT_EQ(gone.status, 404);
  EXPECT_EQ(gone.body, "nope");

  web.SetAnswer("/big", {200, std::string(5000, 'x')});
  net::WebPostLimits small;
  small.maxBody = 4096;
  net::WebAnswer big = net::PostForm(web.Address() + "/big", {}, small);
  EXPECT_FALSE(big.Ok()) << "an answer past the cap fails the transfer";
  EXPECT_TRUE(big.body.empty());

  for (const std::string& url : {std::string(), std::string("file:///etc/passwd"), std::string("127.0.0.1:1/x"),
                                std::string("http://127.0.0.1:1/refused")})
    EXPECT_FALSE(net::PostForm(url, {{"AID", "1"}}).Ok()) << url;
}

TEST_F(WebPostTest, ASlowServiceFailsWithinTheTimeBudgetAndAnAbortEndsAPostAtOnce) {
  web.SetAnswer("/slow", {200, R"({"Type":1})", 4.0});
  auto began = std::chrono::steady_clock::now();
  net::WebAnswer slow = net::PostForm(web.Address() + "/slow", {{"AID", "1"}});
  EXPECT_FALSE(slow.Ok());
  EXPECT_TRUE(slow.body.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - began, 3500ms);

  std::atomic<bool> abort{true};
  net::WebPostLimits limits;
  limits.abort = &abort;
  began = std::chrono::steady_clock::now();
  EXPECT_FALSE(net::PostForm(web.Address() + "/slow", {{"AID", "1"}}, limits).Ok());
  EXPECT_LT(std::chrono::steady_clock::now() - began, 1500ms);
}

TEST(WebTexts, CodePageTextsRoundTripThroughUtf8UpToTheFirstZero) {
  const std::string korean = "\xB1\xBC\xB8\xB2";  // CP949 of a two-syllable name
  ASSERT_EQ(platform::GetActiveCodePage(), platform::kCodePageKorean);
  EXPECT_EQ(net::Utf8ToAnsi(net::AnsiToUtf8(korean)), korean);
  EXPECT_EQ(net::AnsiToUtf8(""), "");
  EXPECT_EQ(net::AnsiToUtf8(std::string("ab\0cd", 5)), "ab");
}

}  // namespace
