// The NPC talk windows and the small system windows: the menu's rows and
// answers, the shared 300 ms click clock, the prompts, the warp choice and its
// restored state, the pop-up menu's typed entries, quit and restart, and the
// button panel.
#include <gtest/gtest.h>

#include "ui/manager/WindowId.h"

#include <algorithm>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/items/ItemLinks.h"
#include "script/MsgStringTable.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/npc/UISystemWnds.h"
#include "fakes/ui/npc/NpcWindowPortsFakes.h"

namespace uitest {
namespace {

class FakeNpcServices : public ui::FakeNpcTalkServices {
 public:
  std::string ItemName(int32_t itemId) override { return itemId == 501 ? "Red Potion" : "item " + std::to_string(itemId); }
  std::string MapDisplayName(const std::string& rsw) override { return "map " + rsw; }
  bool HasForbiddenWord(const std::string& text) override { return text.find("bad") != std::string::npos; }
  void EndTalk() override { ++endTalks; }
  uint32_t AccountId() override { return 2000001; }
  bool ShowBattleFieldIcon() override { return battleField; }
  int endTalks = 0;
  bool battleField = false;
};

// The services outlive the window manager's windows, which tell them when they go.
struct NpcServicesHolder {
  FakeNpcServices services;
};

class NpcWindowsTest : protected NpcServicesHolder, public UiTest {
 protected:
  NpcWindowsTest() {
    h.State().MsgStrings().Load(nullptr);
    h.Mode().modeType = 1;
    RegisterNpcTalkWindows(m.Registry(), &services);
    RegisterSystemWindows(m.Registry(), &services);
  }
  template <class W>
  W* Make(int id) {
    return dynamic_cast<W*>(m.MakeWindow(id));
  }
  // The mode messages since the last call, as "number a b".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& msg : h.Mode().messages)
      out.push_back(std::to_string(msg.message) + " " + std::to_string(msg.a) + " " + std::to_string(msg.b));
    h.Mode().messages.clear();
    return out;
  }
  void AddAnswers(UIChooseWnd* menu, std::initializer_list<std::string> answers) {
    for (const std::string& a : answers)
      menu->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(a.c_str()));
  }
};

// The menu as the server's answers arrive (empty ones never reach it): which
// rows show and the 1-based answer a row sends.
TEST_F(NpcWindowsTest, MenuRowsKeepTheAnswersTheyShow) {
  const std::string hidden = std::string("Shield") + h.State().MsgStrings().Text(666);
  const struct {
    const char* what;
    std::vector<std::string> answers;
    std::vector<std::string> rows;
    int row;
    int answer;
  } cases[] = {
      {"three answers", {"a", "b", "c"}, {"a", "b", "c"}, 2, 3},
      {"the middle one was empty", {"a", "c"}, {"a", "c"}, 1, 2},
      {"an unequipped item is hidden but counted", {"a", hidden, "c"}, {"a", "c"}, 1, 3},
      {"an item answer shows its name", {"^nItemID^501", "x"}, {"Red Potion", "x"}, 0, 1},
      {"item id 0 shows an empty row", {"^nItemID^0"}, {""}, 0, 1},
      {"ten digits are plain text", {"^nItemID^1234567890"}, {"^nItemID^1234567890"}, 0, 1},
  };
  for (const auto& c : cases) {
    m.DeleteWindow(17);
    h.Frames(1);
    auto* menu = Make<UIChooseWnd>(17);
    ASSERT_NE(menu, nullptr);
    for (const std::string& a : c.answers)
      menu->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(a.c_str()));
    menu->SendMsg(nullptr, WindowMsg::SetOwnerId, 110001);
    EXPECT_EQ(menu->List()->Rows(), c.rows) << c.what;
    menu->List()->selected = c.row;
    h.Clock().Advance(1000);
    Sent();
    menu->SendMsg(nullptr, WindowMsg::Command, 179);
    EXPECT_EQ(Sent(), std::vector<std::string>{"23 " + std::to_string(c.answer) + " 110001"}) << c.what;
    EXPECT_EQ(m.GetWindow(17), nullptr) << c.what;
  }
}

TEST_F(NpcWindowsTest, AnEmptyMenuCancelsTheTalk) {
  auto* menu = Make<UIChooseWnd>(17);
  menu->SendMsg(nullptr, WindowMsg::SetOwnerId, 9);
  menu->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter: OK
  EXPECT_EQ(Sent(), std::vector<std::string>{"40 0 0"});
  // The game mode's end of the talk asks the menu for its cancel: 255 goes out.
  menu->SendMsg(nullptr, WindowMsg::CancelChoice);
  EXPECT_EQ(Sent(), std::vector<std::string>{"23 -1 9"});
  int32_t id = 0;
  EXPECT_TRUE(ReadItemAnswer("^nItemID^123456789", &id));
  EXPECT_EQ(id, 123456789);
  EXPECT_FALSE(ReadItemAnswer("^nItemID^1234567890", &id));
  EXPECT_FALSE(ReadItemAnswer("^nItemID^", &id));
}

TEST_F(NpcWindowsTest, TheClickClockTakesOnePressIn300Ms) {
  auto* say = Make<UISayDialogWnd>(16);
  ASSERT_NE(say, nullptr);
  say->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>("Hello"), 110001);
  say->SendMsg(nullptr, WindowMsg::ShowNextButton);
  ASSERT_EQ(say->Buttons().size(), 1u);
  h.Clock().Advance(1000);
  say->SendMsg(nullptr, WindowMsg::Command, UISayDialogWnd::kButtonId);
  h.Clock().Advance(100);
  say->SendMsg(nullptr, WindowMsg::ShowNextButton);
  say->SendMsg(nullptr, WindowMsg::Command, UISayDialogWnd::kButtonId);
  EXPECT_EQ(Sent(), std::vector<std::string>{"22 110001 213"});
  // The press took the button away and the next text starts a new page.
  EXPECT_TRUE(say->PageBreak());
  say->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>("Page two"), 110001);
  EXPECT_EQ(say->Viewer()->lines, std::vector<std::string>{"Page two"});
  say->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>("more"), 110001);
  EXPECT_EQ(say->Viewer()->lines, std::vector<std::string>{"Page two\nmore"});
  // The menu's OK shares the clock with the say window's button.
  h.Clock().Advance(300);
  say->SendMsg(nullptr, WindowMsg::Command, UISayDialogWnd::kButtonId);
  auto* menu = Make<UIChooseWnd>(17);
  AddAnswers(menu, {"x"});
  menu->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(Sent(), std::vector<std::string>{"22 110001 213"});
  // Enter on "close" sends at once, without the clock.
  say->SendMsg(nullptr, WindowMsg::ShowCloseOnly);
  say->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Sent(), std::vector<std::string>{"89 110001 196"});
  // Enter with no button does nothing.
  say->SendMsg(nullptr, WindowMsg::ShowCloseButton);
  say->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_TRUE(Sent().empty());
  // The say window going clears the talk flag.
  m.DeleteWindow(16);
  h.Frames(1);
  EXPECT_EQ(services.endTalks, 1);
}

TEST_F(NpcWindowsTest, ButtonsLineUpFromTheRightAndGoAway) {
  h.Resources().bitmaps["유저인터페이스\\btn_next.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(40, 20, [](int, int) { return 0xFF808080u; });
  h.Resources().bitmaps["유저인터페이스\\btn_ok.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(30, 20, [](int, int) { return 0xFF808080u; });
  auto* say = Make<UISayDialogWnd>(16);
  say->SendMsg(nullptr, WindowMsg::AddButton, 213, reinterpret_cast<intptr_t>("btn_next"));
  say->SendMsg(nullptr, WindowMsg::AddButton, 300, reinterpret_cast<intptr_t>("btn_ok"));
  ASSERT_EQ(say->Buttons().size(), 2u);
  EXPECT_EQ(say->Buttons()[0]->GetX(), 280 - 4 - 40);
  EXPECT_EQ(say->Buttons()[1]->GetX(), 280 - 4 - 44 - 30);
  EXPECT_EQ(say->Buttons()[1]->GetY(), 180 - 24);
  say->SendMsg(nullptr, WindowMsg::RemoveButton, 213);
  EXPECT_EQ(say->Buttons().size(), 1u);
}

// Each line the NPC says is one more line of the talk, laid out again from
// its top: a talk taller than the viewer shows its beginning (the player
// scrolls down to read on), a view the player scrolled goes back to the top
// with the next line, and a new page (after the player's press) starts at the
// top as well. (The window used to scroll to the newest line by itself; it now
// leaves the reading to the player.)
TEST_F(NpcWindowsTest, TheSayWindowAppendsLinesWithoutScrolling) {
  const std::string tall(900, 'w');  // wraps to more lines than the viewer holds
  const struct {
    const char* name;
    std::vector<std::string> lines;
    bool pageBreak;       // the player pressed "next" before the last line
    bool scrolledBefore;  // the player scrolled down before the last line
    bool taller;          // the talk is taller than the viewer
  } cases[] = {
      {"short talk", {"[Guide]", "Hello"}, false, false, false},
      {"eleven lines", std::vector<std::string>(11, "a line of the talk"), false, false, true},
      {"tall last line", {"[Guide]", "Hello", tall}, false, false, true},
      {"scrolled, then one more line", std::vector<std::string>(12, "a line of the talk"), false, true, true},
      {"new page", {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "last"}, true,
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.DeleteWindow(16);
    h.Frames(1);
    auto* say = Make<UISayDialogWnd>(16);
    ASSERT_NE(say, nullptr);
    UITagTextViewer* viewer = say->Viewer();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      if (i + 1 == c.lines.size()) {
        if (c.pageBreak) {
          say->SendMsg(nullptr, WindowMsg::ShowNextButton);
          h.Clock().Advance(1000);
          say->SendMsg(nullptr, WindowMsg::Command, UISayDialogWnd::kButtonId);
        }
        if (c.scrolledBefore) {
          viewer->SendMsg(nullptr, WindowMsg::ScrollBy, 30);
          ASSERT_EQ(viewer->ScrollPos(), 30);
        }
      }
      say->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(c.lines[i].c_str()), 7);
    }
    EXPECT_EQ(viewer->GetContentHeight() > viewer->GetHeight(), c.taller);
    EXPECT_EQ(viewer->ScrollPos(), 0);
  }
}

TEST_F(NpcWindowsTest, NumberPromptReadsLeadingDigits) {
  h.Mode().modeType = 1;
  const struct {
    const char* typed;
    std::vector<std::string> sent;
  } cases[] = {{"12ab", {"99 7 12"}}, {"ab", {"99 7 0"}}, {"", {}}, {"-5", {"99 7 -5"}}, {"99999999999", {"99 7 2147483647"}}};
  for (const auto& c : cases) {
    auto* prompt = Make<UINpcEditDialogWnd>(56);
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->Field()->GetText(), "0");
    prompt->SendMsg(nullptr, WindowMsg::SetOwnerId, 7);
    prompt->Field()->SetText(c.typed);
    prompt->SendMsg(nullptr, WindowMsg::DefaultCommand);
    EXPECT_EQ(Sent(), c.sent) << c.typed;
    m.DeleteWindow(56);
    h.Frames(1);
  }
}

TEST_F(NpcWindowsTest, TextPromptCutsAtALineFeedAndRefusesBadWords) {
  auto* prompt = Make<UINpcTextEditDialogWnd>(100);
  ASSERT_NE(prompt, nullptr);
  prompt->SendMsg(nullptr, WindowMsg::SetOwnerId, 110001);
  // A forbidden word: a red line, nothing sent, the window stays.
  prompt->Field()->SetText("a bad word");
  prompt->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_TRUE(Sent().empty());
  ASSERT_FALSE(h.Chat().lines.empty());
  EXPECT_EQ(h.Chat().lines.back().second, 0x0000FFu);
  EXPECT_NE(m.GetWindow(100), nullptr);
  // A typed link tag: emptied, nothing sent.
  prompt->Field()->SetText("<ITEML>x</ITEML>");
  prompt->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_TRUE(Sent().empty());
  EXPECT_STREQ(prompt->Field()->GetText(), "");
  // A line feed cuts the text there; the field shows the cut text.
  prompt->Field()->SetText("first\nsecond");
  std::string sentText;
  h.Mode().forward = [&](int message, intptr_t, intptr_t b, intptr_t, intptr_t) -> intptr_t {
    if (message == 164 && b) sentText = reinterpret_cast<const char*>(b);
    return 0;
  };
  prompt->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(sentText, "first");
  EXPECT_EQ(m.GetWindow(100), nullptr);
}

// Shift + click in an item window puts a link into the focused prompt; the
// answer carries the link's send form, unless the player no longer carries
// the item or a map link comes with it.
TEST_F(NpcWindowsTest, TextPromptTakesItemLinksAndSendsTheirCodes) {
  ScopedItemKinds kinds{h.State().m_itemTables};
  kinds.Add(501, "Red Potion", 0);
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.index = 4, potion.count = 3, potion.identified = 1;
  std::string sentText;
  h.Mode().forward = [&](int message, intptr_t, intptr_t b, intptr_t c, intptr_t) -> intptr_t {
    if (message == 164) sentText = reinterpret_cast<const char*>(c ? c : b);
    return 0;
  };
  for (const bool carried : {false, true}) {
    if (carried) h.State().Items().inventory.Append(potion);
    auto* prompt = Make<UINpcTextEditDialogWnd>(100);
    ASSERT_NE(prompt, nullptr);
    prompt->Field()->SetText("give ");
    ASSERT_EQ(item_links::InsertIntoFocusedLine(m, potion), item_links::LinkResult::kInserted);
    EXPECT_STREQ(prompt->Field()->GetText(), "give <Red Potion>");
    h.Frames(1);
    sentText.clear();
    h.Chat().lines.clear();
    prompt->SendMsg(nullptr, WindowMsg::Command, 179);
    if (!carried) {
      EXPECT_TRUE(sentText.empty());
      EXPECT_STREQ(prompt->Field()->GetText(), "");
      ASSERT_FALSE(h.Chat().lines.empty());
      EXPECT_EQ(h.Chat().lines.back().first, h.State().MsgStrings().Text(3725));
      m.DeleteWindow(100);
      h.Frames(1);
      continue;
    }
    EXPECT_EQ(sentText.rfind("give <ITEML>", 0), 0u) << sentText;
    EXPECT_NE(sentText.find("</ITEML>"), std::string::npos) << sentText;
    EXPECT_EQ(m.GetWindow(100), nullptr);
  }
  h.Frames(1);
  EXPECT_EQ(m.npcTextDialog, nullptr);
  // No prompt: the line is not there.
  EXPECT_EQ(item_links::InsertIntoFocusedLine(m, potion), item_links::LinkResult::kNoLine);
}

TEST_F(NpcWindowsTest, WarpChoiceSendsTheRawNameAndRestoresCancelOnce) {
  auto* warp = Make<UIChooseWarpWnd>(39);
  ASSERT_NE(warp, nullptr);
  warp->SendMsg(nullptr, WindowMsg::SetSkillId, 27);
  for (const char* name : {"prontera.gat", "Random", "cancel"})
    warp->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(name));
  EXPECT_EQ(warp->List()->Rows(), (std::vector<std::string>{"map prontera.rsw", h.State().MsgStrings().Text(212),
                                                             h.State().MsgStrings().Text(218)}));
  const std::vector<uint8_t> state = warp->GetReplayStateBytes();
  // A restored window shows its rows once, "cancel" included.
  m.DeleteWindow(39);
  h.Frames(1);
  auto* restored = Make<UIChooseWarpWnd>(39);
  restored->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()),
                    intptr_t(state.size()));
  EXPECT_EQ(restored->Destinations(), (std::vector<std::string>{"prontera.gat", "Random", "cancel"}));
  // A state cut inside a block keeps the whole blocks before it.
  m.DeleteWindow(39);
  h.Frames(1);
  auto* cut = Make<UIChooseWarpWnd>(39);
  cut->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()),
               intptr_t(state.size() - 9));
  EXPECT_EQ(cut->Destinations(), (std::vector<std::string>{"prontera.gat", "Random", "cancel"}));
  cut->SendMsg(nullptr, WindowMsg::SetSkillId, 27);
  cut->List()->selected = 1;
  Sent();
  std::string chosen;
  int32_t skill = 0;
  h.Mode().forward = [&](int message, intptr_t a, intptr_t b, intptr_t, intptr_t) -> intptr_t {
    if (message == 74 && a) chosen = reinterpret_cast<const char*>(a), skill = int32_t(b);
    return 0;
  };
  cut->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(chosen, "Random");
  EXPECT_EQ(skill, 27);
  // Cancel sends "cancel" for the same skill.
  auto* again = Make<UIChooseWarpWnd>(39);
  again->SendMsg(nullptr, WindowMsg::SetSkillId, 27);
  again->SendMsg(nullptr, WindowMsg::Command, 180);
  EXPECT_EQ(chosen, "cancel");
}

TEST_F(NpcWindowsTest, PopUpMenuKeepsTypedEntries) {
  auto* menu = Make<UIMenuWnd>(18);
  ASSERT_NE(menu, nullptr);
  menu->SendMsg(nullptr, WindowMsg::Clear);
  menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("A"));
  menu->SendMsg(nullptr, WindowMsg::AddSeparator);
  menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("B"));
  menu->SendMsg(nullptr, WindowMsg::FitMenu);
  EXPECT_EQ(menu->GetHeight(), 35);
  EXPECT_EQ(menu->ItemNumberOf(menu->EntryAt(5, 30)), 1);
  EXPECT_EQ(menu->ItemNumberOf(menu->EntryAt(5, 16)), -1);  // the separator
  menu->OnLBtnUp(5, 16);
  EXPECT_TRUE(Sent().empty());
  menu->OnLBtnUp(5, 30);
  EXPECT_EQ(Sent(), std::vector<std::string>{"24 1 0"});
  h.Frames(1);
  // Two equal texts in a row stay two items, each in its own row.
  menu = Make<UIMenuWnd>(18);
  menu->SendMsg(nullptr, WindowMsg::Clear);
  for (int i = 0; i < 2; ++i) menu->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("Same"));
  menu->SendMsg(nullptr, WindowMsg::FitMenu);
  EXPECT_EQ(menu->GetHeight(), 28);
  EXPECT_EQ(menu->ItemNumberOf(menu->EntryAt(5, 20)), 1);
  EXPECT_EQ(menu->ItemNumberOf(menu->EntryAt(5, 3)), 0);
  // Near the right edge it opens to the left of the point.
  menu->Move(635, 10);
  EXPECT_EQ(menu->GetX(), 635 - menu->GetWidth() - 2);
}

TEST_F(NpcWindowsTest, QuitAndRestartAnswerEnter) {
  Make<UIQuitWnd>(48)->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Sent(), std::vector<std::string>{"88 0 0"});
  EXPECT_EQ(m.GetWindow(48), nullptr);
  Make<UIRestartWnd>(19)->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Sent(), std::vector<std::string>{"25 1 0"});
  h.Frames(1);
  Make<UIRestartWnd>(19)->SendMsg(nullptr, WindowMsg::Command, 215);
  EXPECT_EQ(Sent(), std::vector<std::string>{"25 0 0"});
  h.Frames(1);
  Make<UIQuitWnd>(48)->SendMsg(nullptr, WindowMsg::Command, 999);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(m.GetWindow(48), nullptr);
}

TEST_F(NpcWindowsTest, ButtonPanelLaysOutAndSendsTheBankRequest) {
  for (const char* name : {"basic_interface\\btn_status_a.bmp", "basic_interface\\info1.bmp", "basic_interface\\quest1.bmp",
                           "basic_interface\\btn_battle_field1.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\") + name] =
        std::make_shared<uiharness::SyntheticBitmap>(30, 20, [](int, int) { return 0xFF808080u; });
  auto* panel = new UIButtonsOfBasicWnd(services);
  m.Adopt(panel);
  panel->Create(50, 10);
  m.AddWindow(panel);
  // Narrower than two buttons: each button on its own row.
  EXPECT_EQ(panel->ButtonOf(187)->GetY(), 0);
  EXPECT_EQ(panel->ButtonOf(190)->GetY(), 20);
  EXPECT_GE(panel->GetHeight(), 40);
  // Without the battle-field option the quest button takes its place.
  EXPECT_FALSE(panel->ButtonOf(371)->IsShown());
  const int questY = panel->ButtonOf(356)->GetY();
  services.battleField = true;
  panel->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_TRUE(panel->ButtonOf(371)->IsShown());
  EXPECT_EQ(panel->ButtonOf(371)->GetY(), questY);
  panel->SendMsg(nullptr, WindowMsg::Command, 456);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0xAB, 0x09, 0x81, 0x84, 0x1E, 0x00}));
}

// The panel's own surface never reaches the screen: each shown button's look
// is laid there at its place, modulated by the panel colour (white at alpha
// 0x90); the hidden battle-field button is not.
TEST_F(NpcWindowsTest, ButtonPanelLaysItsButtonsOnTheScreenInThePanelColour) {
  for (const char* name : {"basic_interface\\btn_status_a.bmp", "basic_interface\\info1.bmp",
                           "basic_interface\\btn_battle_field1.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\") + name] =
        std::make_shared<uiharness::SyntheticBitmap>(30, 20, [](int, int) { return 0xFF808080u; });
  auto* panel = new UIButtonsOfBasicWnd(services);
  m.Adopt(panel);
  panel->Create(50, 10);
  m.AddWindow(panel);
  panel->Move(100, 50);
  h.Frame();
  const std::string list = h.DrawList();
  EXPECT_NE(list.find("surface 100,50 30x20 colour=90FFFFFF surface\n"), std::string::npos) << list;  // status
  EXPECT_NE(list.find("surface 100,70 30x20 colour=90FFFFFF surface\n"), std::string::npos) << list;  // info
  EXPECT_EQ(list.find("surface 100,50 50x"), std::string::npos) << list;
  size_t drawn = 0;
  for (size_t at = list.find("surface "); at != std::string::npos; at = list.find("surface ", at + 1)) {
    ++drawn;
    EXPECT_NE(list.substr(at, list.find('\n', at) - at).find("colour=90FFFFFF"), std::string::npos) << list;
  }
  EXPECT_EQ(drawn, size_t(std::count_if(panel->Buttons().begin(), panel->Buttons().end(),
                                        [](UIBitmapButton* b) { return b->IsShown() && b->GetSurface(); })));
  EXPECT_FALSE(panel->ButtonOf(UIButtonsOfBasicWnd::kBattleFieldCommand)->IsShown());
}

// While a replay plays back, the panel takes the map and the quests with the
// replay's window option, and the five main windows only with their own
// option byte as well; every other command is dropped.
TEST_F(NpcWindowsTest, ButtonPanelDuringPlaybackFollowsTheReplaysOptions) {
  auto* panel = new UIButtonsOfBasicWnd(services);
  m.Adopt(panel);
  panel->Create(50, 10);
  m.AddWindow(panel);
  // Plain frames stand for the windows the buttons open.
  for (const char* name : {"UIQyMapWnd", "UIRenewQuestWnd", "UIItemWnd", "UIEquipWnd", "UINewSkillListWnd",
                           "UIStatusWnd", "UIEscOptionWnd"})
    m.Registry().RegisterClass(name, [](int) -> UIWindow* { return new UIFrameWnd(); });
  uiharness::HarnessReplay& replay = h.Replay();
  replay.playing = true;
  struct Case {
    int command, window;
    std::vector<int> options;  // the option bytes set
    bool opens;
  } cases[] = {
      {214, WindowId::WorldMap, {}, false},
      {214, WindowId::WorldMap, {0}, true},
      {356, WindowId::RenewQuest, {0}, true},
      {189, WindowId::Item, {0}, false},
      {189, WindowId::Item, {2}, false},
      {189, WindowId::Item, {0, 2}, true},
      {190, WindowId::Equipment, {0, 1}, true},
      {191, WindowId::NewSkillList, {0, 3}, true},
      {187, WindowId::Status, {0, 8}, true},
      {187, WindowId::Status, {0, 1, 2, 3, 5}, false},
      {188, WindowId::EscOption, {0, 1, 2, 3, 5, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " with " << c.options.size() << " options");
    std::fill(std::begin(replay.options), std::end(replay.options), uint8_t(0));
    for (int option : c.options) replay.options[option] = 1;
    m.DeleteWindow(c.window);
    panel->SendMsg(nullptr, WindowMsg::Command, c.command);
    EXPECT_EQ(m.GetWindow(c.window) != nullptr, c.opens);
  }
  replay.playing = false;
}

}  // namespace
}  // namespace uitest
