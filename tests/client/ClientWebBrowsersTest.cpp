// The running client's in-game browsers over real page windows (WebKitGTK on
// an X server of the test program's own, pages of the local stand-in web
// service): five at most with the single one, each a page window of its own
// centred over the game window, sized and resized as asked, gone at the sweep
// after a queued close and in the frame when its page closes itself; and,
// where pages are not hosted, the desktop's browser, said once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeWebService.h"
#include "FieldMap.h"
#include "LocalServerRun.h"
#include "VirtualDisplay.h"
#include "client/browser/ClientWebBrowsers.h"
#include "client/ports/WindowSystemPort.h"
#include "platform/ScopedOverride.h"
#include "platform/input/Window.h"
#include "script/MsgStringTable.h"
#include "fakes/script/ScriptHostFakes.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using localrun::LocalServerRunEnv;

class RecordingChat : public ui::ChatOutput {
 public:
  void PrintChatLine(const char* text, uint32_t colour) override { lines.push_back({text, colour}); }
  // The number of lines printed before each time the chat window was raised.
  void RaiseChatWindow() override { raisedAt.push_back(lines.size()); }
  std::vector<std::pair<std::string, uint32_t>> lines;
  std::vector<size_t> raisedAt;
};

class RecordingOpener : public ui::PageOpener {
 public:
  bool OpenPage(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<std::string> opened;
};

class ClientWebBrowsersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> lines(1579);
    lines[1578] = "too many browsers";
    std::string table;
    for (const std::string& line : lines) table += line + "#\r\n";
    texts_.LoadText(table);
  }
  std::unique_ptr<ClientWebBrowsers> Browsers(platform::Window* window) {
    return std::make_unique<ClientWebBrowsers>(opener_, chat_, texts_, [window] { return window; },
                                               [] { return nullptr; });
  }

  RecordingChat chat_;
  RecordingOpener opener_;
  script::FakeLanguageServices home_;
  MsgStringTable texts_{home_};
};

TEST_F(ClientWebBrowsersTest, FiveRealPageWindowsAtMostPlacedSizedAndClosedAsTheBrowsersSay) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  LocalServerRunEnv hosted("TIRNAVEL_BROWSER", "hosted");
  testsupport::FakeWebService web;
  ASSERT_TRUE(web.Ready());
  web.SetAnswer("/page", {200, "<html><body>a page</body></html>", 0}, "text/html");
  web.SetAnswer("/closing", {200, "<html><body onload='window.close()'>bye</body></html>", 0}, "text/html");
  // The game window (on SDL's offscreen driver): its client area at 200, 100.
  std::unique_ptr<platform::Window> game = platform::Window::Create(
      {.titleUtf8 = "Tirnavel", .x = 200, .y = 100, .width = 800, .height = 600, .openGl = false},
      [](platform::Window&, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  ASSERT_NE(game, nullptr);
  const platform::Rect client = game->GetRect();
  std::unique_ptr<ClientWebBrowsers> browsers = Browsers(game.get());
  WebBrowserMap& map = browsers->Map();
  auto pumpUntil = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
      map.OnProcess(800, 600);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };

  CWebBrowser* single = map.GetSingleWebBrowser(400, 300);
  ASSERT_NE(single, nullptr);
  ASSERT_TRUE(single->IsHosted());
  std::vector<CWebBrowser*> made = {single};
  for (int i = 0; i < 4; ++i) made.push_back(map.CreateWebBrowser(320, 240));
  for (CWebBrowser* browser : made) {
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->IsHosted());
    ASSERT_TRUE(browser->Navigate(web.Address() + "/page"));
  }
  EXPECT_EQ(map.CreateWebBrowser(320, 240), nullptr);
  ASSERT_EQ(chat_.lines.size(), 1u);
  EXPECT_EQ(chat_.lines[0].first, "too many browsers");
  ASSERT_TRUE(pumpUntil([&] {
    for (CWebBrowser* browser : made)
      if (browser->Page()->CurrentAddress() != web.Address() + "/page") return false;
    return true;
  }));
  // Each stands centred over the game window, at the size asked for.
  int x = 0, y = 0;
  ASSERT_TRUE(pumpUntil([&] { return single->Page()->ScreenPlace(x, y) && x == client.left + 200; })) << x;
  EXPECT_EQ(y, client.top + 150);
  EXPECT_EQ(single->Page()->Width(), 400);
  EXPECT_EQ(single->Page()->Height(), 300);
  ASSERT_TRUE(made[1]->Page()->ScreenPlace(x, y));
  EXPECT_EQ(x, client.left + 400 - 160);
  EXPECT_EQ(y, client.top + 300 - 120);

  // A new size reaches the page; the address bar comes out of the page's height.
  single->Resize(500, 280);
  ASSERT_TRUE(pumpUntil([&] { return single->Page()->Width() == 500 && single->Page()->Height() == 280; }))
      << single->Page()->Width() << "x" << single->Page()->Height();
  single->ShowAddressBar(true);
  EXPECT_GT(single->Page()->AddressBarHeight(), 0);
  EXPECT_EQ(single->WantedHeight(), 280 - single->Page()->AddressBarHeight());
  ASSERT_TRUE(pumpUntil([&] { return single->Page()->Height() == single->WantedHeight(); }));

  // A queued close is done at the sweep, not before.
  const intptr_t queued = made[1]->Handle();
  map.QueueWebBrowserClose(queued);
  map.OnProcess(800, 600);
  EXPECT_EQ(map.Count(), 5u);
  map.Sweep();
  EXPECT_EQ(map.Count(), 4u);
  EXPECT_EQ(map.FindWebBrowser(queued), nullptr);
  // A page that closes itself (its first page: the window has no history)
  // takes its browser with it in the frame.
  CWebBrowser* closing = map.CreateWebBrowser(320, 240);
  ASSERT_NE(closing, nullptr);
  const intptr_t handle = closing->Handle();
  ASSERT_TRUE(closing->Navigate(web.Address() + "/closing"));
  EXPECT_EQ(map.Count(), 5u);
  ASSERT_TRUE(pumpUntil([&] { return map.FindWebBrowser(handle) == nullptr; }));
  EXPECT_EQ(map.Count(), 4u);
  map.DeleteAll();
  EXPECT_EQ(map.Count(), 0u);
  EXPECT_TRUE(opener_.opened.empty());
}

TEST_F(ClientWebBrowsersTest, WithoutHostingThePagesOpenInTheDesktopsBrowserAndThatIsSaidOnce) {
  LocalServerRunEnv desktop("TIRNAVEL_BROWSER", "desktop");
  std::unique_ptr<ClientWebBrowsers> browsers = Browsers(nullptr);
  WebBrowserMap& map = browsers->Map();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    CWebBrowser* browser = map.CreateWebBrowser(320, 240);
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->IsHosted());
    EXPECT_TRUE(browser->Navigate("https://example.org/" + std::to_string(i)));
  }
  EXPECT_EQ(opener_.opened, (std::vector<std::string>{"https://example.org/0", "https://example.org/1"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "web pages open in the desktop browser (TIRNAVEL_BROWSER=desktop)\n");
}

}  // namespace

namespace {

// In the composed client the refusal of a sixth browser goes through the
// window manager's chat: the hidden chat window comes up, then says message
// 1578.
class ClientWebBrowserRefusalTest : public roottest::FieldClientTest {};

TEST_F(ClientWebBrowserRefusalTest, ARefusedSixthBrowserShowsTheChatWindowWithItsLine) {
  roottest::LoadMessageTexts(client, {{1578, "too many browsers"}});
  UIWindowMgr& windows = client.WindowManager();
  UIWindow* chatWindow = windows.MakeWindow(WindowId::Chat);
  ASSERT_NE(chatWindow, nullptr);
  chatWindow->SetShow(false);
  WindowManagerChat chat(client.Environment().windows);
  RecordingOpener opener;
  WebBrowserMap map(opener, nullptr, chat, client.State().MsgStrings());
  for (int i = 0; i < 5; ++i) ASSERT_NE(map.CreateWebBrowser(320, 240), nullptr);
  ASSERT_TRUE(windows.RecentChatLines().empty() || windows.RecentChatLines().back().text != "too many browsers");
  EXPECT_EQ(map.CreateWebBrowser(320, 240), nullptr);
  EXPECT_TRUE(chatWindow->IsShown());
  ASSERT_FALSE(windows.RecentChatLines().empty());
  EXPECT_EQ(windows.RecentChatLines().back().text, "too many browsers");
  EXPECT_EQ(windows.RecentChatLines().back().colour, 0x0000FFu);
}

}  // namespace
