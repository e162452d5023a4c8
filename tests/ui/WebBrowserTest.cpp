// In-game browsers without a hosted page: the browser map's limit, the single
// browser, queued closes, new-window requests, the sign-in address and the
// wanted size, with pages handed to the desktop's browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TagFixtures.h"
#include "ui/media/WebBrowser.h"

namespace {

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
  std::vector<std::pair<std::string, uint32_t>> lines;
};

class WebBrowserTest : public ::testing::Test {
 protected:
  FakeOpener opener;
  FakeChat chat;
  script::LanguageServices home;
  MsgStringTable texts{home};
  uitest::ScopedMessages messages{texts, {{1578, "too many browsers"}}};
  WebBrowserMap browsers{opener, chat, texts};
};

TEST_F(WebBrowserTest, FiveBrowsersAtMostWithTheSingleOneCounted) {
  CWebBrowser* single = browsers.GetSingleWebBrowser(800, 600, 800, 600);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(browsers.GetSingleWebBrowser(100, 100, 800, 600), single);
  std::vector<CWebBrowser*> made;
  for (int i = 0; i < 4; ++i) made.push_back(browsers.CreateWebBrowser(300, 200, 800, 600));
  for (CWebBrowser* b : made) ASSERT_NE(b, nullptr);
  EXPECT_EQ(browsers.Count(), 5u);
  EXPECT_EQ(browsers.CreateWebBrowser(300, 200, 800, 600), nullptr);
  ASSERT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(chat.lines[0], std::make_pair(std::string("too many browsers"), 0x0000FFu));
  // A page asking for a new window is swallowed at the limit.
  EXPECT_FALSE(browsers.OpenNewWindow("https://example.org/a", 800, 600));
  EXPECT_TRUE(opener.opened.empty());

  // Closing queued by a browser happens at the sweep; deleting the single
  // browser clears it.
  browsers.QueueWebBrowserClose(made[0]->Handle());
  browsers.QueueWebBrowserClose(made[0]->Handle());
  EXPECT_EQ(browsers.Count(), 5u);
  browsers.Sweep();
  EXPECT_EQ(browsers.Count(), 4u);
  EXPECT_EQ(browsers.FindWebBrowser(made[1]->Handle()), made[1]);
  browsers.DeleteWebBrowser(single->Handle());
  EXPECT_EQ(browsers.Single(), nullptr);
  browsers.DeleteWebBrowser(12345);  // unknown: nothing
  EXPECT_EQ(browsers.Count(), 3u);

  // Now a new window opens at 70 percent of the screen with the address.
  ASSERT_TRUE(browsers.OpenNewWindow("https://example.org/a", 800, 600));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/a"});
}

TEST_F(WebBrowserTest, NavigationKeepsTheSignInPrefixAndRefusesTheSignInFlow) {
  CWebBrowser* browser = browsers.CreateWebBrowser(800, 600, 800, 600);
  ASSERT_NE(browser, nullptr);
  // The screen's own size counts one pixel less.
  EXPECT_EQ(browser->WantedWidth(), 799);
  EXPECT_EQ(browser->WantedHeight(), 599);
  browser->Resize(640, 480);
  EXPECT_EQ(browser->WantedWidth(), 640);

  EXPECT_TRUE(browser->Navigate("https://example.org/page"));
  EXPECT_TRUE(browser->SignInPrefix().empty());
  EXPECT_TRUE(browser->IsShown());

  // A sign-in address keeps its prefix but cannot run outside the game window.
  EXPECT_FALSE(browser->Navigate("https://auth.example.org:3000/oauth/authenticate"));
  EXPECT_EQ(browser->SignInPrefix(), "https://auth.example.org");
  EXPECT_EQ(chat.lines.size(), 1u);
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/page"});

  // An address of fewer than 5 bytes never sets the prefix; an empty one fails.
  EXPECT_TRUE(browser->Navigate(":300"));
  EXPECT_TRUE(browser->SignInPrefix().empty());
  EXPECT_FALSE(browser->Navigate(""));
  // The opener's refusal is the navigation's failure.
  opener.answer = false;
  EXPECT_FALSE(browser->Navigate("file:///etc/passwd"));
}

}  // namespace
