// The attendance window's banners in the composed client: each state message
// runs the banner script on the client state's script bridge, whose
// add_checkAttendance_banner calls fill the window's list (anew each time);
// outside that run the calls add nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/attendance/UICheckAttendanceWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientAttendanceBannerTest : public roottest::FieldClientTest {};

TEST_F(ClientAttendanceBannerTest, TheBannerScriptFillsTheWindowOnEachStateMessage) {
  // The test client loads no data scripts: a script layer of the test's own.
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge =
        std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
    client.State().m_luaBridge->Open();
  }
  script::CLuaBridge* bridge = client.State().m_luaBridge.get();
  std::string error;
  ASSERT_TRUE(bridge->RunChunk(R"(
    function set_checkAttendance_banner()
      add_checkAttendance_banner("event_a.bmp", "https://example.org/event", 0, 7)
      add_checkAttendance_banner("event_b.bmp", "", 346, 2)
    end)",
                               "banners", &error))
      << error;
  // Without the window the script's calls land nowhere.
  EXPECT_TRUE(bridge->Call("set_checkAttendance_banner", ""));

  auto* window = dynamic_cast<UICheckAttendanceWnd*>(client.WindowManager().MakeWindow(WindowId::CheckAttendance));
  ASSERT_NE(window, nullptr);
  for (int round = 0; round < 2; ++round) {
    window->SendMsg(nullptr, WindowMsg::SetupRecord, 10);
    ASSERT_EQ(window->Banners().size(), 2u) << round;
    EXPECT_EQ(window->Banners()[0].image, "event_a.bmp");
    EXPECT_EQ(window->Banners()[0].link, "https://example.org/event");
    EXPECT_EQ(window->Banners()[0].parameter, 7);
    EXPECT_EQ(window->Banners()[1].windowId, 346);
  }
}

TEST_F(ClientAttendanceBannerTest, NoBannerScriptLeavesNoBanners) {
  auto* window = dynamic_cast<UICheckAttendanceWnd*>(client.WindowManager().MakeWindow(WindowId::CheckAttendance));
  ASSERT_NE(window, nullptr);
  window->SendMsg(nullptr, WindowMsg::SetupRecord, 10);
  EXPECT_TRUE(window->Banners().empty());
}

// The server's attendance packets reach the window: the link packet (kind 7)
// opens it with the state, a granted claim moves it on to the day claimed,
// and a refused one is said in the chat and closes it. Kind 8 of the same
// packet opens the grade window.
TEST_F(ClientAttendanceBannerTest, TheServersPacketsOpenMoveOnAndCloseTheWindow) {
  roottest::LoadMessageTexts(client, {{3472, "(no attendance today)"}});
  UIWindowMgr& windows = client.WindowManager();
  // struct.pack('<HBI', 0x0AE2, 7, 30): three days attended.
  Deliver({0xE2, 0x0A, 7, 30, 0, 0, 0});
  auto* window = dynamic_cast<UICheckAttendanceWnd*>(windows.GetWindow(WindowId::CheckAttendance));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Attended(), 3);
  // struct.pack('<HII', 0x0AF0, 0, 4)
  Deliver({0xF0, 0x0A, 0, 0, 0, 0, 4, 0, 0, 0});
  EXPECT_EQ(window->Attended(), 4);
  // struct.pack('<HII', 0x0AF0, 1, 0)
  Deliver({0xF0, 0x0A, 1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(windows.GetWindow(WindowId::CheckAttendance), nullptr);
  ASSERT_FALSE(windows.RecentChatLines().empty());
  EXPECT_EQ(windows.RecentChatLines().back().text, "(no attendance today)");
  EXPECT_EQ(windows.RecentChatLines().back().colour, 255u);
  Deliver({0xE2, 0x0A, 8, 0, 0, 0, 0});
  EXPECT_NE(windows.GetWindow(WindowId::GradeEnchant), nullptr);
}

}  // namespace
