// Page windows on WebKitGTK, on an X server of the test's own against the
// local stand-in web service: a page loads and is placed and sized as asked,
// the address bar takes its height from the page, the game's own addresses
// are stopped before they load, a page's close reaches the owner; and what a
// page may not do is refused: addresses that are no web pages (local files
// among them, typed, linked, redirected to or framed) and downloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "FakeWebService.h"
#include "VirtualDisplay.h"
#include "platform/web/WebView.h"

namespace {

using testsupport::FakeWebService;

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    if (!display_.Ready()) GTEST_SKIP() << display_.Why();
    ASSERT_TRUE(web_.Ready());
    std::string why;
    host_ = platform::WebViewHost::Start(parent_, &why);
    ASSERT_NE(host_, nullptr) << why;
  }
  // Pumps GTK until the condition holds (bounded).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
      host_->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void Page(const std::string& path, const std::string& html) {
    web_.SetAnswer(path, {200, html, 0}, "text/html; charset=utf-8");
  }
  std::unique_ptr<platform::WebView> Loaded(const std::string& path) {
    std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
    if (!view) return nullptr;
    view->Show(true);
    if (!view->Load(web_.Address() + path)) return nullptr;
    if (!PumpUntil([&] { return view->CurrentAddress() == web_.Address() + path && !view->IsLoading(); }))
      return nullptr;
    return view;
  }
  bool Requested(const std::string& path) const {
    for (const FakeWebService::Post& post : web_.Posts())
      if (post.path == path) return true;
    return false;
  }

  testsupport::VirtualDisplay& display_ = testsupport::VirtualDisplay::Shared();
  FakeWebService web_;
  platform::WebViewParent parent_{{100, 80, 900, 680}, 0};
  std::unique_ptr<platform::WebViewHost> host_;
};

TEST_F(WebViewTest, APageIsPlacedAndSizedAndTheGamesOwnAddressesAreStoppedBeforeTheyLoad) {
  Page("/hello", "<html><body>hello</body></html>");
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsShown());
  view->Place(150, 120);
  view->Show(true);
  ASSERT_TRUE(view->Load(web_.Address() + "/hello"));
  ASSERT_TRUE(PumpUntil([&] { return view->CurrentAddress() == web_.Address() + "/hello" && !view->IsLoading(); }));
  EXPECT_TRUE(view->IsShown());
  ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().left == 150 && view->WindowRect().top == 120; }))
      << view->WindowRect().left << "," << view->WindowRect().top;
  EXPECT_EQ(view->PageWidth(), 400);
  EXPECT_EQ(view->PageHeight(), 300);

  // A new size; the address bar adds its height to the window, not the page.
  view->SetPageSize(500, 250);
  ASSERT_TRUE(PumpUntil([&] { return view->PageWidth() == 500 && view->PageHeight() == 250; }))
      << view->PageWidth() << "x" << view->PageHeight();
  EXPECT_EQ(view->AddressBarHeight(), 0);
  view->ShowAddressBar(true);
  const int bar = view->AddressBarHeight();
  EXPECT_GT(bar, 4);
  ASSERT_TRUE(PumpUntil([&] { return view->WindowRect().Height() == 250 + bar && view->PageHeight() == 250; }))
      << view->WindowRect().Height() << " " << view->PageHeight();
  view->SetAddressText("https://example.org/typed");
  EXPECT_EQ(view->AddressText(), "https://example.org/typed");
  EXPECT_FALSE(view->TakeUserResize());

  // A page that goes on to the game's own address: stopped, it becomes the
  // current address and the service never sees it.
  view->SetAnswerFilter([](const std::string& to) { return to.find(":3000/success") != std::string::npos; });
  const std::string answer = "http://127.0.0.1:3000/success?who=1";
  Page("/redirect", "<html><head><meta http-equiv='refresh' content='0; url=" + answer + "'></head></html>");
  ASSERT_TRUE(view->Load(web_.Address() + "/redirect"));
  ASSERT_TRUE(PumpUntil([&] { return view->CurrentAddress() == answer; })) << view->CurrentAddress();
  // A page's own close reaches the owner, once.
  Page("/closing", "<html><body onload='window.close()'>bye</body></html>");
  std::unique_ptr<platform::WebView> closing = Loaded("/closing");
  ASSERT_NE(closing, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return closing->TakeCloseRequest(); }));
  EXPECT_FALSE(closing->TakeCloseRequest());
  EXPECT_TRUE(view->Refused().empty());
}

TEST_F(WebViewTest, LocalFilesOtherSchemesAndDownloadsAreRefused) {
  std::unique_ptr<platform::WebView> view = host_->MakeView("pages", 400, 300);
  ASSERT_NE(view, nullptr);
  view->Show(true);
  // Asked for directly.
  for (const char* address : {"file:///etc/hostname", "javascript:alert(1)", "data:text/html,hi", "ftp://example.org/",
                              "http://example.org/\nx", ""})
    EXPECT_FALSE(view->Load(address)) << address;
  EXPECT_TRUE(view->CurrentAddress().empty());

  // A page that frames a local file and an address of another scheme, and
  // then sends the window on to a local file: WebKit keeps a web page from
  // local files by itself, the rest is refused before it loads. The page's
  // own timer, which a loaded file would have ended, goes on to "/done".
  Page("/to-file",
       "<html><body><iframe src='file:///etc/hostname'></iframe><iframe src='ftp://example.org/x'></iframe>"
       "<script>onload = function() { location.href = 'file:///etc/hostname';"
       " setTimeout(function() { location.href = '/done'; }, 300); };</script></body></html>");
  Page("/done", "<html><body>done</body></html>");
  std::unique_ptr<platform::WebView> sent = Loaded("/to-file");
  ASSERT_NE(sent, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return sent->CurrentAddress() == web_.Address() + "/done"; })) << sent->CurrentAddress();
  EXPECT_NE(std::find(sent->Refused().begin(), sent->Refused().end(), "ftp://example.org/x"), sent->Refused().end());

  // Something no page shows: no download is made.
  web_.SetAnswer("/setup.exe", {200, std::string(4096, 'x'), 0}, "application/octet-stream");
  ASSERT_TRUE(view->Load(web_.Address() + "/setup.exe"));
  ASSERT_TRUE(PumpUntil([&] { return !view->Refused().empty() && !view->IsLoading(); }));
  EXPECT_EQ(view->Refused().back(), web_.Address() + "/setup.exe");
  EXPECT_TRUE(Requested("/setup.exe"));
  EXPECT_NE(view->CurrentAddress(), web_.Address() + "/setup.exe");
}

}  // namespace
