// The chat window: its size steps, the input line's switch, the typed line's
// way out (chat command, plain line, whisper), the lines' way into the tabs,
// the tab limit, and the tab layout file read back through the scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "platform/FileSystem.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/hotkeys/UIHotKeys.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/chat/UISubChatHisWnd.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/ui/chat/ChatWindowPortsFakes.h"
#include "fakes/ui/hotkeys/UIHotKeysFakes.h"

namespace {

using uitest::ProbeWindow;
using uitest::ScopedItemKinds;
using uitest::UiTest;

script::SUB_CHAT_TAB ChatTabOf(const std::string& name, std::initializer_list<int> options) {
  script::SUB_CHAT_TAB tab;
  tab.name = name;
  for (int option : options) tab.options[option - 1] = 1;
  return tab;
}

class ChatWndFakeServices : public ui::FakeChatWindowServices {
 public:
  std::string CharName() override { return "Me"; }
  // "/sit" is the command 7 without a text; "/shout words" command 9 with its text after the word.
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    parsed.push_back(line);
    words[0] = line;
    if (line.rfind("/shout ", 0) == 0) return *code = 9, 7;
    if (line[0] == '/') return *code = 7, -1;
    return *code = 0, 0;
  }
  bool IsEmotionCommand(const std::string& line) override { return line == "/lv"; }
  script::SubChatTabList& DockedTabs() override { return docked; }
  script::SubChatTabList& SplitTabs() override { return split; }
  int32_t& DragLock() override { return lock; }
  bool ChangeChatMode() override { return changeChatMode; }
  bool RenewalLook() override { return renewal; }
  std::string ChatLogFolder() override { return logFolder; }
  int ServiceType() override { return serviceType; }
  bool SaveTabLayout(const std::string& text) override {
    saved.push_back(text);
    return true;
  }

  script::SubChatTabList docked, split;
  int32_t lock = 0;
  bool changeChatMode = true;
  bool renewal = false;
  std::string logFolder = "Chat";
  int serviceType = 0;
  std::vector<std::string> parsed, saved;
};

class ChatWndTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  // The windows go before the services they were made with.
  void TearDown() override { m.RemoveAllWindows(); }
  // Without split windows the split-off windows cannot be made while the
  // chat window is made.
  UINewChatWnd* Make(int height = 98, bool splitWindows = true) {
    RegisterChatWindow(m.Registry(), &services);
    auto splitMaker = m.Registry().constructors.subChatWindow;
    if (!splitWindows) m.Registry().constructors.subChatWindow = nullptr;
    wnd = new UINewChatWnd(services);
    m.Adopt(wnd);
    wnd->Create(UINewChatWnd::kDefaultWidth, height);
    wnd->Move(0, 400 - height);
    m.AddWindow(wnd);
    wnd->SetId(UINewChatWnd::kWindowId);
    m.RegisterWindowId(UINewChatWnd::kWindowId, wnd);
    m.SetNamedWindow(UINewChatWnd::kWindowId, wnd);
    m.Registry().constructors.subChatWindow = splitMaker;
    return wnd;
  }
  void Type(const std::string& text, const std::string& whisper = "") {
    m.chatInput = 1;
    wnd->WhisperEdit()->SetText(whisper);
    wnd->ChatEdit()->SetText(text);
    wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  }
  void Line(const char* text, uint32_t colour, int kind) {
    wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text), colour, kind, 0);
  }
  std::vector<std::string> Rows(int tab) {
    std::vector<std::string> rows;
    const UIChatHisBox* box = wnd->HistoryBoxes()[size_t(tab)];
    for (int i = 0; i < box->RowCount(); ++i) rows.push_back(box->RowText(i));
    return rows;
  }

  ChatWndFakeServices services;
  UINewChatWnd* wnd = nullptr;
};

TEST_F(ChatWndTest, CreationTakesItsStepFromTheHeightAndATabPerDockedRecord) {
  const struct {
    int height, step;
  } cases[] = {{24, 0}, {20, 0}, {60, 1}, {98, 1}, {132, 2}, {173, 2}, {174, 3}, {400, 4}};
  for (const auto& c : cases) {
    services.docked = {{0, ChatTabOf("A", {1})}, {1, ChatTabOf("B", {2})}};
    Make(c.height);
    EXPECT_EQ(wnd->SizeStep(), c.step) << c.height;
    EXPECT_EQ(wnd->HistoryBoxes().size(), 2u);
    EXPECT_EQ(wnd->Tabs()->GetTabCount(), 2);
    EXPECT_EQ(wnd->ChatEdit()->maxLength, 70u);
    m.RemoveWindow(wnd);
  }
  // No layout at all: one tab takes every kind of line.
  services.docked.clear();
  Make();
  ASSERT_EQ(services.docked.size(), 1u);
  for (uint8_t option : services.docked[0].options) EXPECT_EQ(option, 1);
}

TEST_F(ChatWndTest, SizeStepsCycleAndClampKeepingTheBottomEdge) {
  Make(24);
  ASSERT_EQ(wnd->SizeStep(), 0);
  std::vector<int> grown;
  for (int i = 0; i < 6; ++i) {
    wnd->SendMsg(nullptr, WindowMsg::GroupValue, 0);
    grown.push_back(wnd->SizeStep());
    EXPECT_EQ(wnd->GetY() + wnd->GetHeight(), 400);
  }
  EXPECT_EQ(grown, (std::vector<int>{1, 4, 7, 10, 13, 0}));
  std::vector<int> shrunk;
  wnd->SetSizeStep(13);
  for (int i = 0; i < 7; ++i) {
    wnd->SendMsg(nullptr, WindowMsg::GroupValue, 1);
    shrunk.push_back(wnd->SizeStep());
  }
  EXPECT_EQ(shrunk, (std::vector<int>{10, 7, 4, 1, 0, 15, 13}));

  const struct {
    int asked, step, height;
  } clamps[] = {{-1, 15, 24 + 16 + 18 * 14}, {16, 0, 24}, {1, 1, 96}, {15, 15, 292}};
  for (const auto& c : clamps) {
    wnd->SetSizeStep(c.asked);
    EXPECT_EQ(wnd->SizeStep(), c.step) << c.asked;
    EXPECT_EQ(wnd->GetHeight(), c.height) << c.asked;
  }
  // The current tab's box fills the history area; at step 0 every box is off the window.
  wnd->SetSizeStep(4);
  const UIChatHisBox* box = wnd->HistoryBoxes()[0];
  EXPECT_EQ(box->GetX(), 5);
  EXPECT_EQ(box->GetY(), 18);
  EXPECT_EQ(box->GetHeight(), wnd->GetHeight() - 44);
  wnd->SetSizeStep(0);
  EXPECT_LT(box->GetX(), 0);
  // A grip drag picks the step from the height; the step survives the tab frame's off and on.
  wnd->SendMsg(nullptr, WindowMsg::Resize, 2, 0, 72 + 14 * 5);
  EXPECT_EQ(wnd->SizeStep(), 6);
  wnd->SendMsg(nullptr, WindowMsg::Resize, 2, 0, 60);
  EXPECT_EQ(wnd->SizeStep(), 0);
  wnd->SetSizeStep(7);
  wnd->SetTabFrame(false);
  EXPECT_EQ(wnd->SizeStep(), 0);
  wnd->SendMsg(nullptr, WindowMsg::GroupValue, 0);
  EXPECT_EQ(wnd->SizeStep(), 0) << "no stepping while the tab frame is off";
  wnd->SetTabFrame(true);
  EXPECT_EQ(wnd->SizeStep(), 7);
}

// A size change while the window is dragged changes nothing but closes an
// open drop-down list first.
TEST_F(ChatWndTest, ASizeChangeWhileDraggedOnlyClosesTheOpenList) {
  Make(24);
  wnd->SetSizeStep(4);
  RegisterComboBoxWindows(m.Registry());
  ASSERT_NE(m.MakeWindow(WindowId::ComboBox), nullptr);
  m.SetCapture(wnd);
  wnd->SetSizeStep(7);
  EXPECT_EQ(wnd->SizeStep(), 4);
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::ComboBox), nullptr);
  m.SetCapture(nullptr);
}

TEST_F(ChatWndTest, EnterTogglesTheInputLineOnlyWithTheChatModeSwitch) {
  Make();
  ASSERT_EQ(m.chatInputEnabled, 1);
  EXPECT_EQ(m.chatInput, 0);
  EXPECT_LT(wnd->ChatEdit()->GetX(), 0) << "the input line is away while chat input is off";
  wnd->ToggleChatInput();
  EXPECT_EQ(m.chatInput, 1);
  EXPECT_EQ(m.GetFocusEdit(), wnd->ChatEdit());
  EXPECT_EQ(m.LastClickedRoot(), wnd);
  EXPECT_GT(wnd->ChatEdit()->GetX(), 0);
  wnd->ChatEdit()->SetText("half a line");
  wnd->ToggleChatInput();
  EXPECT_EQ(m.chatInput, 1) << "a line being typed keeps the input open";
  wnd->ChatEdit()->SetText("");
  wnd->ToggleChatInput();
  EXPECT_EQ(m.chatInput, 0);
  EXPECT_EQ(m.LastClickedRoot(), nullptr);
  m.RemoveWindow(wnd);

  // With the switch off the input line is open from the start and stays open.
  services.changeChatMode = false;
  m.chatInput = 0;
  Make();
  EXPECT_EQ(m.chatInputEnabled, 0);
  EXPECT_EQ(m.chatInput, 1);
  wnd->ToggleChatInput();
  EXPECT_EQ(m.chatInput, 1);
}

// F10 as the key scripts bind it: the chat window's show toggle.
class ChatWndF10Facts : public FakeHotKeyFacts {
 public:
  script::CLuaBridge* Scripts() override { return &lua; }
  script::CLuaBridge lua;
};

// A chat window stuck to its tab frame only steps its size, and after the
// largest step falls back to the bare input line while staying shown; a free
// one (tab frame off) is hidden and brought back. During a replay played
// back the key acts only with the playback's chat option.
TEST_F(ChatWndTest, F10StepsAStuckWindowAndHidesAFreeOne) {
  ChatWndF10Facts facts;
  facts.lua.Open();
  std::string error;
  ASSERT_TRUE(facts.lua.RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                 "  if key == 121 and modifier == 0 then return 119 end\n  return -1\nend\n",
                                 "keys", &error))
      << error;
  UIHotKeys keys(facts);
  const struct Case {
    const char* what;
    bool tabFrame;
    int step;           // before the key (tab frame on only)
    bool playing;       // a replay is played back
    uint8_t chatOption; // the playback's option 6
    bool handled;
    int stepAfter;
    bool shown;
    int chatShown;      // the saved shown value
  } cases[] = {
      {"stuck, step 10", true, 10, false, 0, true, 13, true, 1},
      {"stuck, largest step wraps to the input line", true, 13, false, 0, true, 0, true, 1},
      {"stuck, input line only grows again", true, 0, false, 0, true, 1, true, 1},
      {"free", false, 0, false, 0, true, 0, false, 0},
      {"stuck, playback with the chat option", true, 4, true, 1, true, 7, true, 1},
      {"free, playback with the chat option", false, 0, true, 1, true, 0, false, 0},
      {"stuck, playback without the chat option", true, 13, true, 0, false, 13, true, 1},
      {"free, playback without the chat option", false, 0, true, 0, false, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Replay().playing = false;
    m.chatShown = 1;
    Make();
    if (c.tabFrame) {
      wnd->SetSizeStep(c.step);
    } else {
      wnd->SetTabFrame(false);
    }
    h.Replay().playing = c.playing;
    h.Replay().options[6] = c.chatOption;
    m.TranslateKey(121, 0);
    EXPECT_EQ(keys.RunHotKey(m, 4, 121, 0), c.handled);
    EXPECT_EQ(wnd->SizeStep(), c.stepAfter);
    EXPECT_EQ(wnd->IsShown(), c.shown);
    EXPECT_EQ(m.chatShown, c.chatShown);
    EXPECT_EQ(m.GetLayoutValue("CHATWNDSTICKON"), c.tabFrame ? 1 : 0);
    // The next press brings a hidden window back.
    m.TranslateKey(121, 0);
    keys.RunHotKey(m, 4, 121, 0);
    if (!c.shown) {
      EXPECT_TRUE(wnd->IsShown());
      EXPECT_EQ(m.chatShown, 1);
    }
    m.RemoveWindow(wnd);
  }
  h.Replay().playing = false;
}

// Showing the chat window keeps its place among the windows; the chat key
// (command 119) that brings it back raises it too.
TEST_F(ChatWndTest, ShowingKeepsTheOrderAndTheChatKeyRaises) {
  ChatWndF10Facts facts;
  facts.lua.Open();
  std::string error;
  ASSERT_TRUE(facts.lua.RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                 "  if key == 121 and modifier == 0 then return 119 end\n  return -1\nend\n",
                                 "keys", &error))
      << error;
  UIHotKeys keys(facts);
  Make();
  ProbeWindow* other = Top("other", 10, 10, 100, 50);
  ASSERT_EQ(m.Windows().back(), other);
  wnd->SetShow(false);
  wnd->SetShow(true);
  EXPECT_TRUE(wnd->IsShown());
  EXPECT_EQ(m.Windows().back(), other) << "a bare show does not raise";
  wnd->SetTabFrame(false);  // a free chat window: the chat key hides it
  auto f10 = [&] {
    m.TranslateKey(121, 0);
    return keys.RunHotKey(m, 4, 121, 0);
  };
  ASSERT_TRUE(f10());
  ASSERT_FALSE(wnd->IsShown());
  f10();
  EXPECT_TRUE(wnd->IsShown());
  EXPECT_EQ(m.Windows().back(), wnd) << "the chat key raises";
}

TEST_F(ChatWndTest, TheLockIconUnlocksTheTopButtons) {
  Make();
  wnd->SetSizeStep(4);
  const int lockX = UINewChatWnd::kDefaultWidth - 20;
  ASSERT_EQ(services.lock, 0);
  int shown = 0;
  for (const UIWindow* child : wnd->GetChildren())
    if (child->GetY() == 4) ++shown;
  EXPECT_EQ(shown, 1) << "locked: only the option button";
  wnd->OnLBtnDown(lockX + 4, 6);
  EXPECT_EQ(services.lock, 1);
  shown = 0;
  for (const UIWindow* child : wnd->GetChildren())
    if (child->GetY() == 4) ++shown;
  EXPECT_EQ(shown, 4) << "unlocked: all four top buttons";
  // At step 0 the strip does nothing.
  wnd->SetSizeStep(0);
  wnd->OnLBtnDown(lockX + 4, 6);
  EXPECT_EQ(services.lock, 1);
}

TEST_F(ChatWndTest, TheLookOptionLaysTheInputLineOutAgain) {
  Make();
  wnd->ToggleChatInput();
  EXPECT_EQ(wnd->ChatEdit()->GetX(), 110);
  EXPECT_EQ(wnd->WhisperEdit()->GetX(), 6);
  services.renewal = true;
  wnd->SendMsg(nullptr, WindowMsg::ArtChanged);
  EXPECT_EQ(wnd->ChatEdit()->GetX(), 129);
  EXPECT_EQ(wnd->WhisperEdit()->GetX(), 27);
  EXPECT_EQ(wnd->ChatEdit()->GetWidth(), 445);
}

TEST_F(ChatWndTest, TheTypedLineLeavesAsCommandPlainLineOrWhisper) {
  Make();
  struct Case {
    const char* text;
    const char* whisper;
    std::vector<intptr_t> messages;
    intptr_t code;          // of message 42
    const char* lastText;   // the manager's last chat text afterwards
  };
  const Case cases[] = {
      {"hello", "", {42}, 0, "hello"},
      {"/sit", "", {42}, 7, ""},
      {"/shout over here", "", {42}, 9, "over here"},
      {"psst", "Bob", {11}, 0, "psst"},
      {"/sit", "Bob", {42}, 7, ""},
      {"/lv", "", {}, 0, ""},
      {"", "", {}, 0, ""},
      {"see <ITEML>000001</ITEML>", "", {}, 0, ""},
  };
  for (const Case& c : cases) {
    h.Mode().messages.clear();
    m.ClearLastChatText();
    Type(c.text, c.whisper);
    EXPECT_EQ(ModeMessageNumbers(), c.messages) << c.text;
    if (!c.messages.empty() && c.messages[0] == 42) {
      EXPECT_EQ(h.Mode().messages[0].a, c.code) << c.text;
    }
    if (!c.messages.empty() && c.messages[0] == 11) {
      EXPECT_STREQ(reinterpret_cast<const char*>(h.Mode().messages[0].a), "Bob");
    }
    EXPECT_EQ(m.GetLastChatText(), c.lastText) << c.text;
    EXPECT_STREQ(wnd->ChatEdit()->GetText(), "") << c.text;
  }
  EXPECT_EQ(m.RecentChatLines().back().text, h.State().MsgStrings().Text(3042)) << "a typed link tag is refused";
  // With the switch on and the input line off nothing is sent.
  h.Mode().messages.clear();
  wnd->ChatEdit()->SetText("hello");
  m.chatInput = 0;
  wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_TRUE(h.Mode().messages.empty());
}

// A refused line is said in red in the history and nothing else changes: a
// history collapsed to the input line stays collapsed.
TEST_F(ChatWndTest, ARefusedLineLeavesACollapsedHistoryCollapsed) {
  Make();
  const struct {
    const char* text;
    int service;
    int message;
    uint32_t colour;
  } cases[] = {{"see <ITEML>000001</ITEML>", 0, 3042, 0x0000FFu},
               {"\xC7\xD1\xB1\xDB", 1, 190, 0x0000FFu}};
  for (const auto& c : cases) {
    services.serviceType = c.service;
    wnd->SetSizeStep(0);
    Type(c.text);
    EXPECT_EQ(wnd->SizeStep(), 0) << c.message;
    ASSERT_FALSE(m.RecentChatLines().empty()) << c.message;
    EXPECT_EQ(m.RecentChatLines().back().text, h.State().MsgStrings().Text(c.message)) << c.message;
    EXPECT_EQ(m.RecentChatLines().back().colour, c.colour) << c.message;
  }
}

TEST_F(ChatWndTest, TheRecipientListIsTheWhisperEditsNames) {
  Make();
  wnd->SendMsg(nullptr, WindowMsg::Command, 220);
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_EQ(m.RecentChatLines().back().text, h.State().MsgStrings().Text(192));
  EXPECT_EQ(m.RecentChatLines().back().colour, 0x0000FFu);
  // A name picked elsewhere becomes the whisper target.
  m.SelectChatListText("Bob");
  EXPECT_STREQ(wnd->WhisperEdit()->GetText(), "Bob");
  EXPECT_EQ(wnd->WhisperEdit()->Names(), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(m.GetFocusEdit(), wnd->ChatEdit());
  // The send group colours the chat edit's text.
  wnd->SendMsg(nullptr, WindowMsg::Command, 233);
  wnd->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(wnd->SendGroup(), 2);
}

TEST_F(ChatWndTest, LinesGoToTheTabsThatShowTheirKind) {
  services.docked = {{0, ChatTabOf("All", {1, 2})}, {1, ChatTabOf("Party", {4})}};
  Make();
  wnd->SetSizeStep(4);
  Line("Mira : hi", 0xFFFFFF, 1);
  Line("Kim : to the party", 0xC8FFC8, 3);
  Line("The server restarts soon", 0x00FFFF, 22);
  Line("You cannot do that", 0x0000FF, 0);
  Line("Rolled dice", 0xFFFFFF, 17);
  EXPECT_EQ(Rows(0), (std::vector<std::string>{"Mira : hi", "The server restarts soon", "You cannot do that"}));
  EXPECT_EQ(Rows(1), (std::vector<std::string>{"Kim : to the party", "The server restarts soon", "You cannot do that"}));
  EXPECT_STREQ(wnd->HistoryBoxes()[0]->GetRowName(0), "Mira");
  // The player's own name is not kept as a speaker.
  Line("Me : mine", 0xFFFFFF, 1);
  EXPECT_EQ(wnd->HistoryBoxes()[0]->GetRowName(3), nullptr);
  // A line too long for one piece is cut into pieces of at most 94 bytes.
  Line(std::string(200, 'x').c_str(), 0xFFFFFF, 0);
  EXPECT_GE(Rows(0).size(), 7u);
  for (const std::string& row : Rows(0)) EXPECT_LE(row.size(), 94u);
  // Links aside, the display text of a line is the line.
  EXPECT_EQ(wnd->DecodeLinkText("plain words : 100%"), "plain words : 100%");
}

// A short display text (mail titles, names in lists) shows item links as the
// chat window shows them.
TEST_F(ChatWndTest, ShortDisplayTextsShowItemLinksByName) {
  ScopedItemKinds kinds{h.State().m_itemTables};
  kinds.Add(501, "Red Potion", 0);
  const std::string title = "a <ITEML>00000085&00'00)00)00)00)00</ITEML>";
  ProbeWindow* list = Top("list", 0, 0, 200, 20);
  EXPECT_EQ(list->MakeShortDisplayText(400, title, 0, 12, false), title) << "no chat window yet";
  Make();
  EXPECT_EQ(list->MakeShortDisplayText(400, title, 0, 12, false), "a <Red Potion>");
}

// A text viewer shows item links as the chat window shows them, and lays the
// link buttons after the shown label, not after the link's code.
TEST_F(ChatWndTest, TextViewersShowItemLinksByName) {
  ScopedItemKinds kinds{h.State().m_itemTables};
  kinds.Add(501, "Red Potion", 0);
  const std::string text = "a <ITEML>00000085&00'00)00)00)00)00</ITEML> <URL>x<INFO>http://h</INFO></URL>";
  ProbeWindow* frame = Top("frame", 0, 0, 300, 200);
  auto* viewer = frame->NewChild<UITextViewer>();
  viewer->CreateList(0, 0, 280, 72, 0);
  frame->AddChild(viewer);
  auto add = [&] {
    viewer->ClearItems();
    viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
  };
  add();
  std::string rows;
  for (int r = 0; r < viewer->RowCount(); ++r) rows += viewer->RowText(r);
  EXPECT_NE(rows.find("<ITEML>"), std::string::npos) << "no chat window yet: " << rows;
  Make();
  add();
  ASSERT_EQ(viewer->RowCount(), 1);
  EXPECT_EQ(viewer->RowText(0), "a <Red Potion> x");
  ASSERT_EQ(viewer->LinkButtons().size(), 1u);
  EXPECT_EQ(viewer->LinkButtons()[0]->GetId(), 432);
  EXPECT_EQ(viewer->LinkButtons()[0]->GetX(), viewer->GetTextWidth("a <Red Potion> ", 0, 0, 12, false, false) + 2);
}

// A replay played back without its chat option (byte 6) leaves the window
// alone: every message answers 1 and changes nothing.
TEST_F(ChatWndTest, APlaybackWithoutItsChatOptionLeavesTheWindowAlone) {
  services.docked = {{0, ChatTabOf("All", {1, 2})}};
  Make();
  wnd->SetSizeStep(4);
  h.Replay().playing = true;
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("Mira : hi"), 0xFFFFFF, 1, 0), 1);
  EXPECT_EQ(wnd->SendMsg(nullptr, WindowMsg::ChatText, 1), 1);
  Type("/sit");
  EXPECT_TRUE(Rows(0).empty());
  EXPECT_EQ(wnd->SizeStep(), 4);
  EXPECT_TRUE(services.parsed.empty());
  h.Replay().options[6] = 1;
  Line("Mira : hi", 0xFFFFFF, 1);
  EXPECT_EQ(Rows(0), std::vector<std::string>{"Mira : hi"});
}

TEST_F(ChatWndTest, TabsAddUpToTenAndTheLastDockedTabStays) {
  services.docked = {{0, ChatTabOf("A", {1})}};
  Make();
  wnd->SetSizeStep(4);
  wnd->SendMsg(nullptr, WindowMsg::Command, 197);
  EXPECT_EQ(services.docked.size(), 1u) << "the last docked tab is not deleted";
  wnd->SendMsg(nullptr, WindowMsg::Command, 369);
  ASSERT_EQ(services.docked.size(), 2u);
  EXPECT_EQ(services.docked[1].name, "NewTab_2");
  EXPECT_EQ(wnd->CurrentTab(), 1);
  EXPECT_EQ(wnd->HistoryBoxes().size(), 2u);
  wnd->SendMsg(nullptr, WindowMsg::Command, 197);
  EXPECT_EQ(services.docked.size(), 1u);
  EXPECT_EQ(wnd->CurrentTab(), 0);
  EXPECT_EQ(wnd->HistoryBoxes().size(), 1u);
  // A tab renamed in the strip renames its record.
  wnd->SendMsg(wnd->Tabs(), WindowMsg::ChatHistoryResized, reinterpret_cast<intptr_t>("Trade"), 0, 0);
  EXPECT_EQ(services.docked[0].name, "Trade");
  // Docked and split-off together hold at most ten.
  for (int i = 0; i < 9; ++i) services.split[i] = ChatTabOf("S" + std::to_string(i), {});
  wnd->SendMsg(nullptr, WindowMsg::Command, 369);
  EXPECT_EQ(services.docked.size(), 1u);
  EXPECT_EQ(services.split.size(), 9u);
  EXPECT_EQ(wnd->HistoryBoxes().size(), 1u);
}

TEST_F(ChatWndTest, ATabSplitsOffIntoItsOwnWindowAndDocksBack) {
  m.SetScreenSize(800, 600);
  services.docked = {{0, ChatTabOf("All", {1, 2})}, {1, ChatTabOf("Trade", {2})}};
  Make();
  wnd->SetSizeStep(4);
  Line("Mira : selling", 0xFFFFFF, 1);
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  wnd->SendMsg(nullptr, WindowMsg::Command, 353);
  EXPECT_EQ(services.docked.size(), 2u) << "locked: the tab stays";
  services.lock = 1;
  wnd->SendMsg(nullptr, WindowMsg::Command, 353);
  ASSERT_EQ(services.docked.size(), 1u);
  ASSERT_EQ(services.split.size(), 1u);
  EXPECT_EQ(services.split[0].name, "Trade");
  EXPECT_EQ(wnd->HistoryBoxes().size(), 1u);
  EXPECT_EQ(wnd->CurrentTab(), 0);
  ASSERT_EQ(m.ChatSubWindows().size(), 1u);
  auto* sub = dynamic_cast<UISubChatHisWnd*>(m.ChatSubWindows().at(0));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->Caption(), "Trade");
  EXPECT_EQ(sub->History()->StoredLines(), (std::vector<std::string>{"Mira : selling"}));
  // The window keeps its record's place and size.
  EXPECT_EQ(std::vector<int32_t>(std::begin(services.split[0].values), std::end(services.split[0].values)),
            (std::vector<int32_t>{100, 100, 300, 95}));
  // New lines of its kinds reach it.
  Line("Kim : buying", 0xFFFFFF, 1);
  Line("Kim : to the party", 0xFFFFFF, 3);
  // An announcement (kind 22) reaches every tab whatever its flags.
  Line("The server restarts soon", 0x00FFFF, 22);
  EXPECT_EQ(sub->History()->StoredLines(),
            (std::vector<std::string>{"Mira : selling", "Kim : buying", "The server restarts soon"}));
  // Dropped with its lower left corner on the chat window it docks back.
  sub->Move(wnd->GetX() + 20, wnd->GetY() + wnd->GetHeight() - 95 - 5);
  sub->OnLBtnUp(0, 0);
  ASSERT_EQ(services.docked.size(), 2u);
  EXPECT_TRUE(services.split.empty());
  EXPECT_TRUE(m.ChatSubWindows().empty());
  EXPECT_EQ(wnd->CurrentTab(), 1);
  EXPECT_EQ(wnd->HistoryBoxes()[1]->StoredLines(),
            (std::vector<std::string>{"Mira : selling", "Kim : buying", "The server restarts soon"}));
}

// A split-off record whose window could not be made keeps its number: a tab
// split off later opens the window of its own record, not the kept one's.
TEST_F(ChatWndTest, ATabSplitOffBesideAWindowlessRecordOpensItsOwnWindow) {
  m.SetScreenSize(800, 600);
  services.lock = 1;
  services.docked = {{0, ChatTabOf("All", {1, 2})}, {1, ChatTabOf("Trade", {2})}};
  services.split = {{0, ChatTabOf("Kept", {})}};
  Make(98, false);
  EXPECT_TRUE(m.ChatSubWindows().empty());
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  wnd->SendMsg(nullptr, WindowMsg::Command, 353);
  ASSERT_EQ(services.split.size(), 2u);
  EXPECT_EQ(services.split[1].name, "Trade");
  ASSERT_EQ(m.ChatSubWindows().size(), 1u);
  ASSERT_TRUE(m.ChatSubWindows().count(1));
  auto* sub = dynamic_cast<UISubChatHisWnd*>(m.ChatSubWindows().at(1));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->Caption(), "Trade");
}

TEST_F(ChatWndTest, SplitOffWindowsOpenFromTheirRecordsAndRenumberWhenOneGoes) {
  m.SetScreenSize(800, 600);
  services.lock = 1;
  services.docked = {{0, ChatTabOf("All", {1})}};
  services.split = {{0, ChatTabOf("A", {})}, {1, ChatTabOf("B", {})}};
  services.split[0].values[0] = services.split[0].values[1] = -1;
  services.split[1].values[0] = 40, services.split[1].values[1] = 50;
  services.split[1].values[2] = 312, services.split[1].values[3] = 106;
  Make();
  ASSERT_EQ(m.ChatSubWindows().size(), 2u);
  UIWindow* first = m.ChatSubWindows().at(0);
  UIWindow* second = m.ChatSubWindows().at(1);
  EXPECT_EQ(first->GetX(), 100);
  EXPECT_EQ(first->GetY(), 100);
  EXPECT_EQ(first->GetWidth(), 300);
  EXPECT_EQ(first->GetHeight(), 95);
  EXPECT_EQ(second->GetX(), 40);
  EXPECT_EQ(second->GetWidth(), 312);
  // A resize snaps to steps of 32 from 280 x 74.
  second->SendMsg(nullptr, WindowMsg::Resize, 7, 350, 140);
  EXPECT_EQ(second->GetWidth(), 344);
  EXPECT_EQ(second->GetHeight(), 138);
  EXPECT_EQ(services.split[1].values[2], 344);
  // Deleting the first renumbers the second.
  first->SendMsg(nullptr, WindowMsg::Command, 197);
  ASSERT_EQ(services.split.size(), 1u);
  EXPECT_EQ(services.split[0].name, "B");
  ASSERT_EQ(m.ChatSubWindows().size(), 1u);
  EXPECT_EQ(m.ChatSubWindows().at(0), second);
  EXPECT_EQ(dynamic_cast<UISubChatHisWnd*>(second)->Index(), 0);
}

// A split-off window's own resize (its saved size given back) moves the grip
// and the delete button, which goes just right of the caption, and leaves the
// option and dock-back buttons where they were; the corner grip's resize
// (message 14) then lays the buttons out along the new width.
TEST_F(ChatWndTest, AResizedSplitOffWindowMovesOnlyItsDeleteButtonAndTheGripLaysThemOut) {
  m.SetScreenSize(800, 600);
  services.lock = 1;
  for (const bool renewal : {false, true}) {
    SCOPED_TRACE(renewal ? "renewal look" : "basic look");
    services.renewal = renewal;
    services.docked = {{0, ChatTabOf("All", {1})}};
    services.split = {{0, ChatTabOf("ab", {})}};
    services.split[0].values[0] = 40, services.split[0].values[1] = 50;
    services.split[0].values[2] = 280, services.split[0].values[3] = 74;
    Make();
    ASSERT_EQ(m.ChatSubWindows().size(), 1u);
    auto* sub = dynamic_cast<UISubChatHisWnd*>(m.ChatSubWindows().at(0));
    ASSERT_NE(sub, nullptr);
    auto button = [sub](int id) -> UIWindow* {
      for (UIWindow* c : sub->GetChildren())
        if (c->GetId() == id) return c;
      return nullptr;
    };
    UIWindow *option = button(188), *dock = button(352), *remove = button(197);
    ASSERT_TRUE(option && dock && remove);
    const int optionX = option->GetX(), optionY = option->GetY(), dockX = dock->GetX(), dockY = dock->GetY();
    sub->Resize(312, 106);
    EXPECT_EQ(remove->GetX(), sub->CaptionWidth() + 26);
    EXPECT_EQ(remove->GetY(), 5);
    EXPECT_EQ(option->GetX(), optionX);
    EXPECT_EQ(option->GetY(), optionY);
    EXPECT_EQ(dock->GetX(), dockX);
    EXPECT_EQ(dock->GetY(), dockY);

    sub->SendMsg(nullptr, WindowMsg::Resize, 7, 376, 138);
    ASSERT_EQ(sub->GetWidth(), 376);
    const int w = sub->GetWidth();
    if (renewal) {
      EXPECT_EQ(option->GetX(), w - 51);
      EXPECT_EQ(dock->GetX(), w - 35);
      EXPECT_EQ(remove->GetX(), w - 19);
      EXPECT_EQ(remove->GetY(), 0);
    } else {
      EXPECT_EQ(remove->GetX(), w - 2 - remove->GetWidth());
      EXPECT_EQ(dock->GetX(), remove->GetX() - 2 - dock->GetWidth());
      EXPECT_EQ(option->GetX(), dock->GetX() - 2 - option->GetWidth());
      EXPECT_EQ(remove->GetY(), 4);
    }
    m.RemoveAllWindows();
  }
}

TEST_F(ChatWndTest, ASplitOffTabIsRenamedInItsCaption) {
  m.SetScreenSize(800, 600);
  services.lock = 1;
  services.docked = {{0, ChatTabOf("All", {1})}};
  services.split = {{0, ChatTabOf("x", {})}};
  Make();
  auto* sub = dynamic_cast<UISubChatHisWnd*>(m.ChatSubWindows().at(0));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->CaptionWidth(), 25) << "a short caption still gets 25 pixels";
  sub->OnLBtnDblClk(5, 5);
  ASSERT_EQ(sub->RenameEdit()->GetX(), 5);
  sub->RenameEdit()->SetText("Market");
  sub->SendMsg(sub->RenameEdit(), WindowMsg::DefaultCommand);
  EXPECT_EQ(services.split[0].name, "Market");
  EXPECT_EQ(sub->Caption(), "Market");
  EXPECT_LT(sub->RenameEdit()->GetX(), 0);
  // Locked, a double click renames nothing.
  services.lock = 0;
  sub->OnLBtnDblClk(5, 5);
  EXPECT_LT(sub->RenameEdit()->GetX(), 0);
}

TEST_F(ChatWndTest, TheMiniWindowTogglesItsTwoFlags) {
  Make();
  m.SetLayoutValue("ONSTSUBCHAT", 0);
  m.SetLayoutValue("ONBTSUBCHAT", 0);
  UIWindow* mini = m.MakeWindow(133);
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(mini->GetWidth(), 64);
  mini->OnLBtnDown(32, 5);
  EXPECT_EQ(m.GetLayoutValue("ONSTSUBCHAT"), 1);
  EXPECT_EQ(m.GetLayoutValue("ONBTSUBCHAT"), 0);
  mini->OnLBtnDown(33, 5);
  EXPECT_EQ(m.GetLayoutValue("ONBTSUBCHAT"), 1);
  // It follows the chat window's lower right corner.
  wnd->Move(10, 300);
  mini->SendMsg(nullptr, WindowMsg::Command, 192, 700, 400);
  EXPECT_EQ(mini->GetX(), 700);
  EXPECT_EQ(mini->GetY(), 368);
  // The legacy split-off window is made hidden and adds no record.
  UIWindow* legacy = m.MakeWindow(130);
  ASSERT_NE(legacy, nullptr);
  EXPECT_FALSE(legacy->IsShown());
  EXPECT_EQ(legacy->GetWidth(), 300);
  EXPECT_TRUE(services.split.empty());
}

TEST(ChatWndLayoutFile, WritesDockedAndSplitOffTablesInOrder) {
  script::SubChatTabList docked = {{0, ChatTabOf("Chat", {1, 2, 3})}};
  docked[0].values[0] = 55;  // a docked tab's place is never written
  script::SubChatTabList split = {{0, ChatTabOf("Trade", {22})}};
  split[0].values[0] = 10, split[0].values[1] = 20, split[0].values[2] = 300, split[0].values[3] = 95;
  const std::string text = UINewChatWnd::WriteTabLayout(docked, split, 2);
  std::string expected = "CanDragWnd = 0\r\n\r\nChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n"
                         "\tHeight = 0,\r\n\tTabState = \"On\",\r\n\tTabName = \"Chat\",\r\n";
  for (int i = 1; i <= 22; ++i) expected += "\toption" + std::to_string(i) + " = " + (i <= 3 ? "1" : "0") + ",\r\n";
  expected += "}\r\n\r\nChatSubWnd_2 = {\r\n\tXPos = 10,\r\n\tYPos = 20,\r\n\tWidth = 300,\r\n\tHeight = 95,\r\n"
              "\tTabState = \"Off\",\r\n\tTabName = \"Trade\",\r\n";
  for (int i = 1; i <= 22; ++i) expected += "\toption" + std::to_string(i) + " = " + (i == 22 ? "1" : "0") + ",\r\n";
  expected += "}\r\n\r\n";
  EXPECT_EQ(text, expected);
}

// The lists the script functions fill while the layout file is read back.
class ChatWndLayoutGame : public script::FakeGameServices {
 public:
  script::SubChatTabList* ChatTabList(int which) override { return which == 0 ? &docked : &split; }
  script::SubChatTabList docked, split;
};

TEST(ChatWndLayoutFile, ReadsBackThroughTheScriptsWhateverTheNames) {
  script::SubChatTabList docked = {{0, ChatTabOf("Chat", {1, 2, 3})},
                                   {1, ChatTabOf("odd ]] \"name\" \\ with\nline", {5, 21})}};
  script::SubChatTabList split = {{0, ChatTabOf("Trade\"]]", {22})}};
  split[0].values[0] = -5, split[0].values[1] = 20, split[0].values[2] = 300, split[0].values[3] = 95;
  const std::string text = UINewChatWnd::WriteTabLayout(docked, split, 1);

  ChatWndLayoutGame game;
  script::CLuaBridge lua(nullptr, &game);
  lua.Open();
  std::string error;
  ASSERT_TRUE(lua.RunChunk(text, "ChatWndInfo_U", &error)) << error;
  // What the layout walker script does with the numbered tables.
  const char* walker =
      "local n = 1\n"
      "while _G['ChatSubWnd_' .. n] do\n"
      "  local t = _G['ChatSubWnd_' .. n]\n"
      "  local i = SetSubChatWndList(t.TabState, t.TabName, t.XPos, t.YPos, t.Width, t.Height)\n"
      "  for o = 1, 22 do SetSubChatWndOption(t.TabState, i, o, t['option' .. o]) end\n"
      "  n = n + 1\n"
      "end\n";
  ASSERT_TRUE(lua.RunChunk(walker, "ChatWndInfo_F", &error)) << error;
  EXPECT_EQ(lua.GetGlobalNumber("CanDragWnd"), 1);
  lua.Close();

  ASSERT_EQ(game.docked.size(), 2u);
  ASSERT_EQ(game.split.size(), 1u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(game.docked[i].name, docked[i].name);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(game.docked[i].options), std::end(game.docked[i].options)),
              std::vector<uint8_t>(std::begin(docked[i].options), std::end(docked[i].options)));
  }
  EXPECT_EQ(game.split[0].name, "Trade\"]]");
  EXPECT_EQ(game.split[0].options[21], 1);
  EXPECT_EQ(std::vector<int32_t>(std::begin(game.split[0].values), std::end(game.split[0].values)),
            (std::vector<int32_t>{-5, 20, 300, 95}));
}

TEST_F(ChatWndTest, DestroyingTheWindowSavesTheTabLayout) {
  services.docked = {{0, ChatTabOf("Chat", {1})}};
  services.lock = 1;
  Make();
  m.RemoveWindow(wnd);
  ASSERT_EQ(services.saved.size(), 1u);
  EXPECT_EQ(services.saved[0], UINewChatWnd::WriteTabLayout(services.docked, services.split, 1));
}

}  // namespace

namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST_F(ChatWndTest, TabLogsStayInTheChatFolderAndNeverReplaceALog) {
  testsupport::TempDir dir;
  services.logFolder = dir.Path() + "/Chat";
  // Typed tab names that try to climb out or name a path; an empty name is skipped.
  services.docked = {{0, ChatTabOf("..\\x", {1, 2})}, {1, ChatTabOf("a/b", {1, 2})}, {2, ChatTabOf("", {1, 2})}};
  Make();
  Line("Mira : hi", 0xFFFFFF, 1);
  EXPECT_EQ(wnd->SaveAllChatLogs(), 2);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(dir.Path()).generic_string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Chat/Chat___x.txt", "Chat/Chat_a_b.txt"}));
  // The log holds the tab's rows (the report of the log saved before it among them).
  const std::string first = FileText(dir.Path() + "/Chat/Chat_a_b.txt");
  EXPECT_EQ(first.rfind("Mira : hi\r\n", 0), 0u);
  EXPECT_EQ(m.RecentChatLines().back().colour, 0x00FF00u);

  // The second save takes the next number; the first log is untouched.
  Line("Kim : again", 0xFFFFFF, 1);
  m.SendMsg(WindowMgrMsg::SaveChatLogs);  // the manager's save request reaches the chat window
  EXPECT_EQ(FileText(dir.Path() + "/Chat/Chat_a_b.txt"), first);
  const std::string second = FileText(dir.Path() + "/Chat/Chat_a_b_001.txt");
  EXPECT_EQ(second.rfind("Mira : hi\r\n", 0), 0u);
  EXPECT_NE(second.find("Kim : again\r\n"), std::string::npos);
  EXPECT_NE(m.RecentChatLines().back().text.find("Chat_a_b_001.txt is Saved."), std::string::npos);
}

// A split-off tab's log is written under its own name even when that name is
// empty (only docked tabs without a name are skipped).
TEST_F(ChatWndTest, ASplitOffTabWithoutANameStillGetsItsLog) {
  testsupport::TempDir dir;
  m.SetScreenSize(800, 600);
  services.lock = 1;
  services.logFolder = dir.Path() + "/Chat";
  services.docked = {{0, ChatTabOf("All", {1})}};
  services.split = {{0, ChatTabOf("", {})}};
  services.split[0].values[0] = -1;
  services.split[0].values[1] = -1;
  Make();
  ASSERT_EQ(m.ChatSubWindows().size(), 1u);
  EXPECT_EQ(wnd->SaveAllChatLogs(), 2);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/Chat/Chat_All.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/Chat/Chat_.txt"));
}

// A log that cannot be written (every numbered name taken, or no folder to
// write in) is not saved and says nothing in the chat; the logs that can be
// written still are, each told.
TEST_F(ChatWndTest, ALogThatCannotBeWrittenIsLeftUnsaidAndTheOthersAreStillSaved) {
  testsupport::TempDir dir;
  services.logFolder = dir.Path() + "/Chat";
  services.docked = {{0, ChatTabOf("full", {1})}};
  Make();
  std::filesystem::create_directories(dir.Path() + "/Chat");
  std::ofstream(dir.Path() + "/Chat/Chat_full.txt") << "old";
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/Chat/Chat_full_%03d.txt", n);
    std::ofstream(dir.Path() + name) << "old";
  }
  const size_t before = m.RecentChatLines().size();
  EXPECT_EQ(wnd->SaveAllChatLogs(), 0);
  EXPECT_EQ(m.RecentChatLines().size(), before);
  EXPECT_EQ(FileText(dir.Path() + "/Chat/Chat_full.txt"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/Chat/Chat_full_1000.txt"));
  // Beside a tab that can be written, only that one is saved and told.
  services.docked = {{0, ChatTabOf("full", {1})}, {1, ChatTabOf("Trade", {1})}};
  m.RemoveAllWindows();
  Make();
  const size_t told = m.RecentChatLines().size();
  EXPECT_EQ(wnd->SaveAllChatLogs(), 1);
  ASSERT_EQ(m.RecentChatLines().size(), told + 1);
  EXPECT_NE(m.RecentChatLines().back().text.find("Chat_Trade.txt is Saved."), std::string::npos);
  // A folder that cannot be made: nothing saved, nothing said.
  services.logFolder = dir.Path() + "/Chat/Chat_full.txt/inside";
  const size_t quiet = m.RecentChatLines().size();
  EXPECT_EQ(wnd->SaveAllChatLogs(), 0);
  EXPECT_EQ(m.RecentChatLines().size(), quiet);
}

TEST_F(ChatWndTest, LongSpeakersAndLinesAreCutAtWholeCharacters) {
  // "가" is two bytes in the code page: 13 of them are 26 bytes.
  std::string korean;
  for (int i = 0; i < 13; ++i) korean += "\xB0\xA1";
  EXPECT_EQ(CutAtCharBoundary(korean, 24, 949).size(), 24u);
  EXPECT_EQ(CutAtCharBoundary("a" + korean, 24, 949), "a" + korean.substr(0, 22));
  EXPECT_EQ(CutAtCharBoundary("short", 24, 949), "short");

  services.docked = {{0, ChatTabOf("All", {1, 2, 3})}};
  Make();
  wnd->SetSizeStep(4);
  const std::string speaker = "x" + korean;
  wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("hello"), 0xFFFFFF, 2,
               reinterpret_cast<intptr_t>(speaker.c_str()));
  ASSERT_NE(wnd->HistoryBoxes()[0]->GetRowName(0), nullptr);
  EXPECT_EQ(std::string(wnd->HistoryBoxes()[0]->GetRowName(0)), "x" + korean.substr(0, 22));
  // One edition drops such a line instead.
  services.serviceType = 10;
  wnd->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>("dropped"), 0xFFFFFF, 2,
               reinterpret_cast<intptr_t>(speaker.c_str()));
  EXPECT_EQ(Rows(0).size(), 1u);

  // A typed line over 361 bytes is cut before a split character.
  services.serviceType = 0;
  std::string typed = "a";
  for (int i = 0; i < 200; ++i) typed += "\xB0\xA1";
  wnd->ChatEdit()->maxLength = 1000;
  Type(typed);
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(m.GetLastChatText(), typed.substr(0, 361));
  typed = "aa" + typed.substr(1);
  Type(typed);
  EXPECT_EQ(m.GetLastChatText(), typed.substr(0, 360));
}

// A save killed half-way left its hidden staging file in the log folder: the
// chat window of the next start clears it, and leaves alone the one of a save
// this live process is making and every log.
TEST_F(ChatWndTest, TheNextStartClearsTheStagingFileOfAKilledSave) {
  testsupport::TempDir dir;
  services.logFolder = dir.Path() + "/Chat";
  services.docked = {{0, ChatTabOf("tab", {1})}};
  const pid_t killed = ::fork();
  if (killed == 0) ::_exit(0);
  ASSERT_GT(killed, 0);
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  const std::string left = "Chat/.Chat_tab." + std::to_string(killed) + ".part";
  const std::string live = "Chat/.Chat_tab." + std::to_string(::getpid()) + ".part";
  dir.WriteFile(left, std::string("Mira : h"));
  dir.WriteFile(live, std::string("Mira : h"));
  dir.WriteFile("Chat/Chat_tab.txt", std::string("old"));
  Make();
  EXPECT_FALSE(std::filesystem::exists(dir.Join(left)));
  EXPECT_TRUE(std::filesystem::exists(dir.Join(live)));
  EXPECT_EQ(FileText(dir.Join("Chat/Chat_tab.txt")), "old");
}
