// The chat tabs in the composed client: the saved tab layout (or the default
// one) read at start-up through the tab-walker script into the client state's
// docked and split-off lists with the lock, the chat window that the window
// manager makes from them with a split-off window per split-off record, the
// lock icon, the filter window writing a tab's kinds, the split-off window
// writing its place and dropping back onto the chat window, and the layout
// file the chat window writes when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "shell/ClientInfo.h"
#include "shell/Shell.h"
#include "script/ScriptHost.h"
#include "state/ClientState.h"
#include "ui/chat/UIBattleMsgOptionWnd.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/chat/UISubChatHisWnd.h"
#include "ui/controls/UITabControl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// The walker the client's data folder holds: each numbered table becomes a
// record and its option lines.
constexpr char kWalker[] = R"(
local n = 1
while _G["ChatSubWnd_" .. n] do
  local t = _G["ChatSubWnd_" .. n]
  local i = SetSubChatWndList(t.TabState, t.TabName, t.XPos, t.YPos, t.Width, t.Height)
  if i then
    for o = 1, 22 do SetSubChatWndOption(t.TabState, i, o, t["option" .. o] or 0) end
  end
  n = n + 1
end
)";

constexpr char kDefault[] = R"(
ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Everything", option1 = 1 }
)";

// Two docked tabs and a split-off one never placed; "2" is not the unlocked 1.
constexpr char kSaved[] = R"(
CanDragWnd = 2
ChatSubWnd_1 = { XPos = 7, YPos = 7, Width = 7, Height = 7, TabState = "On", TabName = "Chat",
                 option1 = 1, option2 = 1, option3 = 1 }
ChatSubWnd_2 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Party", option4 = 1 }
ChatSubWnd_3 = { XPos = -1, YPos = -1, Width = 0, Height = 0, TabState = "Off", TabName = "Guild", option5 = 1 }
)";

// Two docked tabs and two split-off ones, the tabs unlocked.
constexpr char kTwoAndTwo[] = R"(
CanDragWnd = 1
ChatSubWnd_1 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Chat", option1 = 1 }
ChatSubWnd_2 = { XPos = 0, YPos = 0, Width = 0, Height = 0, TabState = "On", TabName = "Party", option4 = 1 }
ChatSubWnd_3 = { XPos = -1, YPos = -1, Width = 0, Height = 0, TabState = "Off", TabName = "Guild", option5 = 1 }
ChatSubWnd_4 = { XPos = -1, YPos = -1, Width = 0, Height = 0, TabState = "Off", TabName = "Trade", option6 = 1 }
)";

class ClientChatTabsTest : public roottest::OnFieldMapTest {
 protected:
  void WriteLayoutScripts(const char* saved) {
    const std::string folder = "data/LuaFiles514/Lua Files/ChatWndInfo/";
    dir_.WriteFile(folder + "ChatWndInfo_F.lua", kWalker);
    dir_.WriteFile(folder + "ChatWndInfo.lua", kDefault);
    if (saved) dir_.WriteFile("SaveData/ChatWndInfo_U.lua", saved);
  }
  std::string SavedLayout() {
    std::ifstream in(std::filesystem::path(dir_.Path()) / "SaveData" / "ChatWndInfo_U.lua", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string Table(int n, const std::string& head, const std::string& options) {
    return "ChatSubWnd_" + std::to_string(n) + " = {\r\n" + head + options + "}\r\n\r\n";
  }
  // The 22 option lines with the set ones given.
  static std::string Options(std::initializer_list<int> set) {
    std::string text;
    for (int i = 1; i <= 22; ++i) {
      bool on = false;
      for (int s : set) on = on || s == i;
      text += "\toption" + std::to_string(i) + " = " + (on ? "1" : "0") + ",\r\n";
    }
    return text;
  }
  script::SubChatTabList& Docked() { return client.State().Chat().tabLists; }
  script::SubChatTabList& Split() { return client.State().Chat().tabOptions; }
  // The chat window of a field map entered with two docked and two split-off
  // tabs (null when it is not made).
  UINewChatWnd* ChatWithTwoAndTwo() {
    WriteLayoutScripts(kTwoAndTwo);
    client.State().LoadLuaDataFiles();
    client.WindowManager().SetScreenSize(800, 600);
    EnterField();
    return dynamic_cast<UINewChatWnd*>(client.WindowManager().MakeWindow(WindowId::Chat));
  }
  UIBattleMsgOptionWnd* Filter() {
    return dynamic_cast<UIBattleMsgOptionWnd*>(client.WindowManager().GetWindow(WindowId::BattleMsgOption));
  }
};

}  // namespace

TEST_F(ClientChatTabsTest, WithoutASavedLayoutTheDefaultTabsLoad) {
  struct Case {
    const char* saved;  // null: no saved file
    const char* firstTab;
    int lock;
  };
  const Case cases[] = {
      {nullptr, "Everything", 0},
      {"CanDragWnd = 1\n", "Everything", 1},  // a saved file without tables
      {kSaved, "Chat", 0},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(std::filesystem::path(dir_.Path()) / "SaveData" / "ChatWndInfo_U.lua");
    WriteLayoutScripts(c.saved);
    Docked().clear();
    Split().clear();
    client.State().LoadLuaDataFiles();
    ASSERT_FALSE(Docked().empty()) << c.firstTab;
    EXPECT_EQ(Docked()[0].name, c.firstTab);
    EXPECT_EQ(Docked()[0].options[0], 1) << c.firstTab;
    EXPECT_EQ(client.State().Chat().windowState, c.lock) << c.firstTab;
  }
  ASSERT_EQ(Docked().size(), 2u);
  EXPECT_EQ(Docked()[1].name, "Party");
  EXPECT_EQ(Docked()[1].options[3], 1);
  ASSERT_EQ(Split().size(), 1u);
  EXPECT_EQ(Split()[0].name, "Guild");
}

TEST_F(ClientChatTabsTest, TheSavedTabsMakeTheChatWindowAndItsSplitOffWindowAndGoBackIntoTheFile) {
  WriteLayoutScripts(kSaved);
  client.State().LoadLuaDataFiles();
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);  // the map entry makes the chat window
  EnterField();
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->HistoryBoxes().size(), 2u);
  if (chat->SizeStep() == 0) chat->SendMsg(nullptr, WindowMsg::Command, 207);  // the size button
  ASSERT_GT(chat->SizeStep(), 0);

  // The split-off record was never placed: its window opens at the first
  // place and size, and the window writes them into the record.
  ASSERT_EQ(windows.ChatSubWindows().count(0), 1u);
  auto* guild = dynamic_cast<UISubChatHisWnd*>(windows.ChatSubWindows().at(0));
  ASSERT_NE(guild, nullptr);
  EXPECT_EQ(guild->Caption(), "Guild");
  EXPECT_EQ(guild->GetX(), 100);
  EXPECT_EQ(guild->GetY(), 100);
  EXPECT_EQ(guild->GetWidth(), 300);
  EXPECT_EQ(guild->GetHeight(), 95);
  guild->Move(150, 160);
  EXPECT_EQ(Split()[0].values[0], 150);
  EXPECT_EQ(Split()[0].values[1], 160);
  EXPECT_EQ(Split()[0].values[2], 300);
  EXPECT_EQ(Split()[0].values[3], 95);

  // Locked, a drop onto the chat window leaves the tab split off; the lock
  // icon unlocks the chat window and the split-off windows together.
  auto dropOnChat = [&] {
    guild->Move(chat->GetX() + 20, chat->GetY() + chat->GetHeight() - guild->GetHeight() - 5);
    guild->OnLBtnUp(10, 10);
  };
  const int x = guild->GetX(), y = guild->GetY();
  dropOnChat();
  EXPECT_EQ(Split().size(), 1u);
  EXPECT_EQ(Docked().size(), 2u);
  guild->Move(x, y);
  chat->OnLBtnDown(chat->GetWidth() - 16, 8);  // the lock icon
  EXPECT_EQ(client.State().Chat().windowState, 1);

  // The filter window of the current tab writes the tab's kinds.
  chat->SendMsg(nullptr, WindowMsg::Command, 188);
  auto* filter = dynamic_cast<UIBattleMsgOptionWnd*>(windows.GetWindow(WindowId::BattleMsgOption));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->BoundTab(), 0);
  EXPECT_EQ(filter->BoundList(), 1);
  filter->OnLBtnDown(30, 20);  // the first row: the first kind
  EXPECT_EQ(Docked()[0].options[0], 0);

  // The chat window writes the layout when it goes: docked tabs without a
  // place, split-off ones with theirs.
  windows.RemoveAllWindows();
  const std::string expected =
      "CanDragWnd = 1\r\n\r\n" +
      Table(1,
            "\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n"
            "\tTabName = \"Chat\",\r\n",
            Options({2, 3})) +
      Table(2,
            "\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n"
            "\tTabName = \"Party\",\r\n",
            Options({4})) +
      Table(3,
            "\tXPos = 150,\r\n\tYPos = 160,\r\n\tWidth = 300,\r\n\tHeight = 95,\r\n\tTabState = \"Off\",\r\n"
            "\tTabName = \"Guild\",\r\n",
            Options({5}));
  EXPECT_EQ(SavedLayout(), expected);

  // Made again, the chat window opens the split-off window where it was;
  // unlocked, a drop with its lower left corner on the chat window docks it.
  chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(windows.ChatSubWindows().count(0), 1u);
  guild = dynamic_cast<UISubChatHisWnd*>(windows.ChatSubWindows().at(0));
  ASSERT_NE(guild, nullptr);
  EXPECT_EQ(guild->GetX(), 150);
  EXPECT_EQ(guild->GetY(), 160);
  dropOnChat();
  EXPECT_TRUE(Split().empty());
  ASSERT_EQ(Docked().size(), 3u);
  EXPECT_EQ(Docked()[2].name, "Guild");
  EXPECT_EQ(Docked()[2].options[4], 1);
  EXPECT_TRUE(windows.ChatSubWindows().empty());
  EXPECT_EQ(chat->HistoryBoxes().size(), 3u);
  windows.RemoveAllWindows();
}

// The two legacy split-off windows have no record: their caption area is the
// width the client's language gives captions.
TEST_F(ClientChatTabsTest, ARecordlessSplitOffWindowTakesItsLanguagesCaptionWidth) {
  EnterField();
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    int language, width;
  } cases[] = {{0, 71}, {1, 110}, {7, 110}, {11, 110}, {18, 90}, {12, 71}};
  for (const auto& c : cases) {
    client.ClientInfo().languageType = c.language;
    windows.MakeWindow(WindowId::SubChatHistory);
    auto* legacy = dynamic_cast<UISubChatHisWnd*>(windows.GetWindow(WindowId::SubChatHistory));
    ASSERT_NE(legacy, nullptr) << c.language;
    EXPECT_EQ(legacy->CaptionWidth(), c.width) << c.language;
    EXPECT_EQ(legacy->Caption(), "") << c.language;
    EXPECT_FALSE(legacy->IsShown()) << c.language;
    windows.DeleteWindow(WindowId::SubChatHistory);
    windows.ProcessInput(client.GetShell().modeContext.mouse);
  }
}

// The filter window never goes on writing a record another tab took over: it
// closes with the tab it shows, docked or split-off, and follows a split-off
// tab to its new number.
TEST_F(ClientChatTabsTest, TheFilterWindowKeepsToItsTabThroughDeletions) {
  UIWindowMgr& windows = client.WindowManager();
  UINewChatWnd* chat = ChatWithTwoAndTwo();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(windows.ChatSubWindows().size(), 2u);
  const std::string suffix = client.State().MsgStrings().Text(1777);
  auto filter = [&] { return Filter(); };

  // The option button opens the window on the current tab.
  chat->SendMsg(nullptr, WindowMsg::Command, 188);
  ASSERT_NE(filter(), nullptr);
  EXPECT_EQ(filter()->BoundTab(), 0);
  EXPECT_EQ(filter()->BoundList(), 1);
  EXPECT_EQ(filter()->Caption(), "Chat" + suffix);

  // The shown docked tab deleted: the window closes with it.
  chat->SendMsg(nullptr, WindowMsg::Command, 197);
  ASSERT_EQ(Docked().size(), 1u);
  EXPECT_EQ(filter(), nullptr);

  // Bound to the second split-off tab, the first one deleted: the window
  // follows its tab to number 0, and a click writes that tab's record.
  windows.ChatSubWindows().at(1)->SendMsg(nullptr, WindowMsg::Command, 188);
  ASSERT_NE(filter(), nullptr);
  EXPECT_EQ(filter()->BoundTab(), 1);
  EXPECT_EQ(filter()->BoundList(), 0);
  windows.ChatSubWindows().at(0)->SendMsg(nullptr, WindowMsg::Command, 197);
  ASSERT_EQ(Split().size(), 1u);
  EXPECT_EQ(Split()[0].name, "Trade");
  ASSERT_NE(filter(), nullptr);
  EXPECT_EQ(filter()->BoundTab(), 0);
  EXPECT_EQ(filter()->Caption(), "Trade" + suffix);
  filter()->OnLBtnDown(30, 20);  // the first row: the first kind
  EXPECT_EQ(Split()[0].options[0], 1);

  // The split-off tab it shows deleted: the window closes with it.
  windows.ChatSubWindows().at(0)->SendMsg(nullptr, WindowMsg::Command, 197);
  EXPECT_TRUE(Split().empty());
  EXPECT_EQ(filter(), nullptr);
  windows.RemoveAllWindows();
}

// The options button of the tab the filter window shows closes it, on the
// chat window and on a split-off window alike; the next press opens it again.
// Selecting a tab, renaming it or clicking a split-off window only moves the
// window to that tab, and another tab's options button moves it too.
TEST_F(ClientChatTabsTest, TheOptionsButtonOfTheTabShownClosesTheFilterWindow) {
  UIWindowMgr& windows = client.WindowManager();
  UINewChatWnd* chat = ChatWithTwoAndTwo();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(windows.ChatSubWindows().size(), 2u);
  const std::string suffix = client.State().MsgStrings().Text(1777);
  auto filter = [&] { return Filter(); };
  auto split = [&](int k) { return windows.ChatSubWindows().at(k); };
  const std::string renamed = "Friends";
  const struct {
    const char* what;
    std::function<void()> act;
    const char* shown;  // null: the window is closed
    int list;
  } steps[] = {
      {"the chat window's options", [&] { chat->SendMsg(nullptr, WindowMsg::Command, 188); }, "Chat", 1},
      {"the second tab selected", [&] { chat->SendMsg(chat->Tabs(), WindowMsg::TabChanged, 1); }, "Party", 1},
      {"the tab shown renamed",
       [&] {
         chat->SendMsg(chat->Tabs(), WindowMsg::ChatHistoryResized, reinterpret_cast<intptr_t>(renamed.c_str()), 1);
       },
       "Friends", 1},
      {"the chat window's options again", [&] { chat->SendMsg(nullptr, WindowMsg::Command, 188); }, nullptr, 0},
      {"and once more", [&] { chat->SendMsg(nullptr, WindowMsg::Command, 188); }, "Friends", 1},
      {"the first split-off window's options", [&] { split(0)->SendMsg(nullptr, WindowMsg::Command, 188); },
       "Guild", 0},
      {"the second split-off window clicked",
       [&] {
         split(1)->OnLBtnDown(5, 5);
         windows.ReleaseCapture();
       },
       "Trade", 0},
      {"its options", [&] { split(1)->SendMsg(nullptr, WindowMsg::Command, 188); }, nullptr, 0},
      {"its options again", [&] { split(1)->SendMsg(nullptr, WindowMsg::Command, 188); }, "Trade", 0},
      {"the chat window's options after it", [&] { chat->SendMsg(nullptr, WindowMsg::Command, 188); }, "Friends", 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    if (!step.shown) {
      EXPECT_EQ(filter(), nullptr);
      continue;
    }
    ASSERT_NE(filter(), nullptr);
    EXPECT_EQ(filter()->Caption(), step.shown + suffix);
    EXPECT_EQ(filter()->BoundList(), step.list);
  }
  windows.RemoveAllWindows();
}
