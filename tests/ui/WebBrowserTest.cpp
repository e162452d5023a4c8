// The in-game browsers over hosted pages (played by the test): the browser
// map's limit, the single browser, queued closes, the user's close and a
// page's new window, the wanted size with the address bar, the sign-in
// watch's three ends; and, without hosted pages, the desktop's browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeWebPages.h"
#include "TagFixtures.h"
#include "ui/media/WebBrowser.h"
#include "fakes/script/ScriptHostFakes.h"

namespace {

using uitest::FakePageState;

class FakeOpener : public ui::PageOpener {
 public:
  bool OpenPage(const std::string& address) override {
    opened.push_back(address);
    return answer;
  }
  std::vector<std::string> opened;
  bool answer = true;
};

class FakeChat : public ui::ChatOutput {
 public:
  void PrintChatLine(const char* text, uint32_t colour) override { lines.push_back({text, colour}); }
  // The number of lines printed before each time the chat window was raised.
  void RaiseChatWindow() override { raisedAt.push_back(lines.size()); }
  std::vector<std::pair<std::string, uint32_t>> lines;
  std::vector<size_t> raisedAt;
};

class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pages.screenWidth = 800;
    pages.screenHeight = 600;
  }
  FakeOpener opener;
  FakeChat chat;
  uitest::FakeWebPages pages;
  uitest::FakeSignIn signIn;
  script::FakeLanguageServices home;
  MsgStringTable texts{home};
  uitest::ScopedMessages messages{texts, {{1578, "too many browsers"}, {3233, "left the sign-in"}}};
  WebBrowserMap browsers{opener, &pages, chat, texts, &signIn};
};

TEST_F(WebBrowserTest, FiveBrowsersAtMostWithTheSingleOneCountedAndClosesAtTheSweep) {
  CWebBrowser* single = browsers.GetSingleWebBrowser(800, 600);
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->IsHosted());
  EXPECT_EQ(browsers.GetSingleWebBrowser(100, 100), single);
  std::vector<CWebBrowser*> made;
  for (int i = 0; i < 4; ++i) made.push_back(browsers.CreateWebBrowser(300, 200));
  for (CWebBrowser* b : made) ASSERT_NE(b, nullptr);
  ASSERT_EQ(pages.pages.size(), 5u);
  EXPECT_EQ(pages.pages[1]->placement, ui::WebPages::Placement::Centred);
  EXPECT_EQ(browsers.Count(), 5u);
  EXPECT_EQ(browsers.CreateWebBrowser(300, 200), nullptr);
  ASSERT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(chat.lines[0], std::make_pair(std::string("too many browsers"), 0x0000FFu));
  EXPECT_EQ(chat.raisedAt, std::vector<size_t>{0}) << "the chat window comes up before its line";
  // A page asking for a new window is swallowed at the limit.
  pages.pages[1]->newWindows.push_back("https://example.org/a");
  browsers.OnProcess(1024, 768);
  EXPECT_EQ(browsers.Count(), 5u);
  EXPECT_EQ(chat.lines.size(), 2u);
  EXPECT_EQ(chat.raisedAt, (std::vector<size_t>{0, 1}));

  // A queued close happens at the sweep (once for a handle queued twice);
  // the page window goes with its browser.
  browsers.QueueWebBrowserClose(made[0]->Handle());
  browsers.QueueWebBrowserClose(made[0]->Handle());
  EXPECT_EQ(browsers.Count(), 5u);
  EXPECT_TRUE(pages.pages[1]->alive);
  browsers.Sweep();
  EXPECT_EQ(browsers.Count(), 4u);
  EXPECT_FALSE(pages.pages[1]->alive);
  EXPECT_EQ(browsers.FindWebBrowser(made[1]->Handle()), made[1]);
  // The user's close of a page window deletes its browser in the frame.
  made[1]->Navigate("https://example.org/b");
  const intptr_t closedByTheUser = made[1]->Handle();
  pages.pages[2]->closeRequested = true;
  browsers.OnProcess(1024, 768);
  EXPECT_EQ(browsers.FindWebBrowser(closedByTheUser), nullptr);
  EXPECT_FALSE(pages.pages[2]->alive);
  browsers.DeleteWebBrowser(single->Handle());
  EXPECT_EQ(browsers.Single(), nullptr);
  browsers.DeleteWebBrowser(12345);  // unknown: nothing
  EXPECT_EQ(browsers.Count(), 2u);

  // Now a page's new window opens at the game window's top left, 70 percent
  // of the renderer, with the address.
  pages.pages[3]->newWindows.push_back("https://example.org/c");
  browsers.OnProcess(1024, 768);
  ASSERT_EQ(browsers.Count(), 3u);
  const FakePageState& popup = *pages.pages.back();
  EXPECT_EQ(popup.placement, ui::WebPages::Placement::AtOrigin);
  EXPECT_EQ(popup.madeWidth, 716);
  EXPECT_EQ(popup.madeHeight, 537);
  EXPECT_EQ(popup.navigated, std::vector<std::string>{"https://example.org/c"});
  EXPECT_TRUE(popup.shown);
  EXPECT_TRUE(opener.opened.empty());
  // Every browser goes when the windows are removed.
  browsers.DeleteAll();
  EXPECT_EQ(browsers.Count(), 0u);
  EXPECT_FALSE(pages.pages.back()->alive);
}

TEST_F(WebBrowserTest, TheWantedSizeLeavesTheScreenAPixelAndTheAddressBarItsHeight) {
  CWebBrowser* browser = browsers.CreateWebBrowser(800, 600);
  ASSERT_NE(browser, nullptr);
  FakePageState& page = *pages.pages[0];
  // The screen's own size counts one pixel less.
  EXPECT_EQ(browser->WantedWidth(), 799);
  EXPECT_EQ(browser->WantedHeight(), 599);
  EXPECT_EQ(page.width, 799);
  browser->Resize(640, 480);
  EXPECT_EQ(page.width, 640);
  EXPECT_EQ(page.height, 480);
  // The bar takes its height from the page, in the same window.
  browser->ShowAddressBar(true);
  EXPECT_TRUE(page.addressBar);
  EXPECT_EQ(browser->WantedHeight(), 480 - 26);
  EXPECT_EQ(page.height, 480 - 26);
  browser->ShowAddressBar(false);
  EXPECT_EQ(page.height, 480);
  // A page that lost its size gets it back in the frame (once shown).
  ASSERT_TRUE(browser->Navigate("https://example.org/page"));
  EXPECT_EQ(page.addressText, "https://example.org/page");
  page.width = 100;
  browsers.OnProcess(1024, 768);
  EXPECT_EQ(page.width, 640);
  EXPECT_GT(pages.pumps, 0);
  // An address that is no web page loads nothing.
  EXPECT_FALSE(browser->Navigate("file:///etc/passwd"));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(WebBrowserTest, TheSignInEndsAtItsAnswerOrWhenItsPagesAreLeft) {
  struct Case {
    const char* reached;
    std::vector<bool> ends;
    int failedBoxes;
    bool leftLine;
  };
  const Case cases[] = {
      {"", {}, 0, false},  // still loading: nothing
      {"https://auth.example.org/oauth/authenticate?oauth_token=1", {}, 0, false},
      {"http://svc.example.org:3000/success", {true}, 0, false},
      {"http://svc.example.org:3000/fail?why=denied", {false}, 1, false},
      {"https://elsewhere.example.org/", {}, 0, true},
      // Another service's answer is no answer of this sign-in.
      {"http://other.example.org:3000/success", {}, 0, true},
  };
  for (const Case& c : cases) {
    signIn.ends.clear();
    signIn.failedBoxes = 0;
    chat.lines.clear();
    CWebBrowser* browser = browsers.GetSingleWebBrowser(620, 600);
    ASSERT_NE(browser, nullptr);
    FakePageState& page = *pages.pages.back();
    ASSERT_TRUE(browser->Navigate("http://svc.example.org:3000/twitter/user-auth?AID=1&AuthToken=t"));
    EXPECT_EQ(browser->SignInPrefix(), "http://svc.example.org");
    // The answers are the page's to stop, not to load.
    ASSERT_TRUE(page.isAnswer);
    EXPECT_TRUE(page.isAnswer("http://svc.example.org:3000/success"));
    EXPECT_TRUE(page.isAnswer("http://svc.example.org:3000/fail"));
    EXPECT_FALSE(page.isAnswer("http://svc.example.org:3000/twitter/user-auth"));
    page.current = c.reached;
    browsers.OnProcess(1024, 768);
    EXPECT_EQ(signIn.ends, c.ends) << c.reached;
    EXPECT_EQ(signIn.failedBoxes, c.failedBoxes) << c.reached;
    EXPECT_EQ(!chat.lines.empty() && chat.lines[0].first == "left the sign-in", c.leftLine) << c.reached;
    const bool ended = !c.ends.empty() || c.leftLine;
    EXPECT_EQ(browser->CloseQueued(), ended) << c.reached;
    browsers.Sweep();
    EXPECT_EQ(browsers.Single() == nullptr, ended) << c.reached;
    EXPECT_EQ(page.alive, !ended) << c.reached;
    browsers.DeleteAll();
  }
  // An address without ":3000" (or shorter than 5 bytes) watches nothing.
  CWebBrowser* browser = browsers.GetSingleWebBrowser(620, 600);
  ASSERT_TRUE(browser->Navigate("https://example.org/page"));
  EXPECT_TRUE(browser->SignInPrefix().empty());
  EXPECT_FALSE(pages.pages.back()->isAnswer);
  pages.pages.back()->current = "https://example.org/elsewhere";
  browsers.OnProcess(1024, 768);
  EXPECT_FALSE(browser->CloseQueued());
  browser->Navigate(":300");
  EXPECT_TRUE(browser->SignInPrefix().empty());
  EXPECT_FALSE(browser->Navigate(""));
}

TEST_F(WebBrowserTest, WithoutHostedPagesThePagesOpenInTheDesktopsBrowserAndASignInIsRefused) {
  pages.hosting = false;
  CWebBrowser* browser = browsers.CreateWebBrowser(800, 600);
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsHosted());
  EXPECT_TRUE(browser->Navigate("https://example.org/page"));
  EXPECT_TRUE(browser->IsShown());
  // A sign-in keeps its prefix but cannot run outside the game.
  EXPECT_FALSE(browser->Navigate("https://auth.example.org:3000/oauth/authenticate"));
  EXPECT_EQ(browser->SignInPrefix(), "https://auth.example.org");
  ASSERT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(chat.lines[0].first, CWebBrowser::kSignInNotAvailable);
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/page"});
  // The opener's refusal is the navigation's failure.
  opener.answer = false;
  EXPECT_FALSE(browser->Navigate("file:///etc/passwd"));
}

}  // namespace
