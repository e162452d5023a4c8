// The edition's NPC dialog (351): its page rule (a button set ends a page),
// its answers (next, the chosen row, close of a menu or of a finished talk),
// the 300 ms click gate it shares with the classic NPC windows, the strip and
// panel layouts, and its replay state and play-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/UiHarness.h"
#include "platform/ByteWriter.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/controls/UITextViewer.h"
#include "ui/quests/UIQuestDialogWnd.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"
#include "fakes/ui/npc/NpcWindowPortsFakes.h"

namespace {

using uiharness::UiHarness;
using Dialog = UIDakkNew_DialogWnd;

struct Services {
  ui::FakeNpcTalkServices services;
};

class QuestDialogTest : protected Services, public ::testing::Test {
 protected:
  QuestDialogTest() {
    h.Mode().modeType = 1;
    RegisterQuestDialogWindow(h.Mgr().Registry(), &services);
    h.Clock().Advance(10000);
  }
  Dialog* Open() { return dynamic_cast<Dialog*>(h.Mgr().MakeWindow(Dialog::kWindowId)); }
  void Line(Dialog* d, const std::string& text, uint32_t npc) {
    d->SendMsg(nullptr, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(text.c_str()), npc);
  }
  void Menu(Dialog* d, uint32_t npc, std::initializer_list<std::string> rows) {
    d->SendMsg(nullptr, WindowMsg::SetDialogMode, 2);
    d->SendMsg(nullptr, WindowMsg::SetOwnerId, npc);
    d->SendMsg(nullptr, WindowMsg::Clear);
    for (const std::string& row : rows)
      d->SendMsg(nullptr, WindowMsg::AddChoice, reinterpret_cast<intptr_t>(row.c_str()));
    d->SendMsg(nullptr, WindowMsg::NextPage);
  }
  // The mode messages since the last call, as "number a b".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& msg : h.Mode().messages)
      out.push_back(std::to_string(msg.message) + " " + std::to_string(msg.a) + " " + std::to_string(msg.b));
    h.Mode().messages.clear();
    return out;
  }
  std::string Buttons(Dialog* d) {
    std::string out;
    for (int id : {Dialog::kNext, Dialog::kOk, Dialog::kClose})
      if (d->Button(id)->IsShown()) out += std::to_string(id) + " ";
    return out;
  }
  void Press(Dialog* d, int id) {
    h.Clock().Advance(1000);
    d->SendMsg(nullptr, WindowMsg::Command, id);
  }

  UiHarness h{1024, 768};
};

TEST_F(QuestDialogTest, AButtonSetEndsThePageAndTheNextLineStartsANewOne) {
  Dialog* d = Open();
  ASSERT_NE(d, nullptr);
  d->SendMsg(nullptr, WindowMsg::SetDialogMode, 0);
  Line(d, "Welcome.", 110001);
  Line(d, "Listen well.", 110001);
  EXPECT_EQ(d->Viewer()->lines, std::vector<std::string>{"Welcome.\nListen well."});
  EXPECT_EQ(Buttons(d), "");
  d->SendMsg(nullptr, WindowMsg::ShowNextButton);
  EXPECT_EQ(Buttons(d), "213 ");
  Line(d, "A new page.", 110001);
  EXPECT_EQ(d->Viewer()->lines, std::vector<std::string>{"A new page."});
  EXPECT_EQ(Buttons(d), "");
  EXPECT_TRUE(d->Viewer()->IsShown());
  EXPECT_FALSE(d->List()->IsShown());
}

// Next, OK on a chosen row, close of a menu and close of a finished talk:
// what goes to the game mode and the map server, and whether the window goes.
TEST_F(QuestDialogTest, AnswersGoOutAndCloseEndsTheTalk) {
  Dialog* d = Open();
  Line(d, "Hello", 110001);
  d->SendMsg(nullptr, WindowMsg::ShowNextButton);
  Press(d, Dialog::kNext);
  EXPECT_EQ(Sent(), std::vector<std::string>{"22 110001 0"});
  EXPECT_EQ(Buttons(d), "");

  // "a:b::c" arrives as three choices; OK on the third answers 3.
  Menu(d, 110002, {"a", "b", "c"});
  EXPECT_EQ(Buttons(d), "179 216 ");
  EXPECT_EQ(d->List()->GetSelected(), 0);
  d->SendMsg(nullptr, WindowMsg::LineDown);
  d->SendMsg(nullptr, WindowMsg::LineDown);
  Press(d, Dialog::kOk);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0xA8, 0x0B, 0xB2, 0xAD, 0x01, 0x00, 0x03}));
  EXPECT_EQ(Buttons(d), "");

  // Close with the menu shown cancels it (choice -1 becomes 0xFF) and closes.
  Menu(d, 110002, {"yes", "no"});
  Press(d, Dialog::kClose);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"23 -1 110002", "40 0 0"}));
  EXPECT_EQ(h.Mgr().GetWindow(Dialog::kWindowId), nullptr);

  // After the server's close, message 0 presses the only shown button.
  d = Open();
  Line(d, "Farewell", 110003);
  d->SendMsg(nullptr, WindowMsg::ShowCloseOnly);
  EXPECT_TRUE(d->ClosePending());
  h.Clock().Advance(1000);
  d->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"89 110003 0", "40 0 0"}));
  EXPECT_EQ(h.Mgr().GetWindow(Dialog::kWindowId), nullptr);
}

TEST_F(QuestDialogTest, RefusedPressesDoNothing) {
  const struct {
    const char* what;
    bool setUp;  // the Next button is shown first
    int button;
    uint32_t waitMs;
  } cases[] = {
      {"hidden next", false, Dialog::kNext, 1000},
      {"close without a menu or a pending close", true, Dialog::kClose, 1000},
      {"a second press within 300 ms", true, Dialog::kNext, 299},
  };
  for (const auto& c : cases) {
    Dialog* d = Open();
    Line(d, "x", 7);
    if (c.setUp) d->SendMsg(nullptr, WindowMsg::ShowNextButton);
    services.clickClock = h.Clock().TickMs();
    h.Clock().Advance(c.waitMs);
    d->SendMsg(nullptr, WindowMsg::Command, c.button);
    EXPECT_TRUE(Sent().empty()) << c.what;
    EXPECT_TRUE(h.Commands().packets.empty()) << c.what;
    EXPECT_NE(h.Mgr().GetWindow(Dialog::kWindowId), nullptr) << c.what;
    h.Mgr().DeleteWindow(Dialog::kWindowId);
  }
  // OK without a selected row sends nothing.
  Dialog* d = Open();
  Menu(d, 5, {"only"});
  d->List()->selected = -1;
  Press(d, Dialog::kOk);
  EXPECT_TRUE(h.Commands().packets.empty());
}

TEST_F(QuestDialogTest, StripAndPanelLayouts) {
  Dialog* d = Open();
  d->SendMsg(nullptr, WindowMsg::SetDialogMode, 0);
  EXPECT_EQ(d->GetWidth(), 1024);
  EXPECT_EQ(d->GetY(), 768 - 242);
  EXPECT_EQ(d->Viewer()->GetX(), 44);
  EXPECT_EQ(d->Button(Dialog::kNext)->GetX(), 609);
  EXPECT_EQ(d->Button(Dialog::kClose)->GetX(), 531);
  EXPECT_EQ(d->Button(Dialog::kNext)->GetY(), 197);
  d->SendMsg(nullptr, WindowMsg::SetDialogMode, 1);
  EXPECT_EQ(d->GetWidth(), 696);
  EXPECT_EQ(d->GetHeight(), 250);
  EXPECT_EQ(d->GetX(), 164);
  EXPECT_EQ(d->GetY(), 200);
  EXPECT_EQ(d->Viewer()->GetX(), 30);
  EXPECT_EQ(d->Viewer()->GetY(), 47);
  EXPECT_EQ(d->Button(Dialog::kNext)->GetX(), 312);
  EXPECT_EQ(d->Button(Dialog::kClose)->GetY(), 206);
}

std::vector<uint8_t> Record(uint16_t tag, const std::string& bytes) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(bytes.size()));
  w.Bytes(bytes.data(), bytes.size());
  return out;
}

TEST_F(QuestDialogTest, ReplayStateRoundTripsAndStopsAtARecordPastTheEnd) {
  Dialog* d = Open();
  Menu(d, 110002, {"left", "right"});
  std::vector<uint8_t> state = d->GetReplayStateBytes();
  h.Mgr().DeleteWindow(Dialog::kWindowId);

  Dialog* back = Open();
  back->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(back->NpcId(), 110002u);
  EXPECT_EQ(back->Mode(), 2);
  EXPECT_EQ(back->List()->Rows(), (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(Buttons(back), "179 216 ");
  EXPECT_TRUE(back->PageShown());

  // A line record claiming more bytes than remain ends the walk before it;
  // a block without the start tag changes nothing.
  std::string npc("\x07\x00\x00\x00", 4);
  std::vector<uint8_t> cut = Record(22800, "");
  for (const auto& r : {Record(22802, npc), Record(22803, "kept")}) cut.insert(cut.end(), r.begin(), r.end());
  std::vector<uint8_t> overlong = Record(22803, "lost");
  overlong[2] = 0xFF;  // length 255 with four bytes left
  cut.insert(cut.end(), overlong.begin(), overlong.end());
  back->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(cut.data()), intptr_t(cut.size()));
  EXPECT_EQ(back->NpcId(), 7u);
  EXPECT_EQ(back->Viewer()->lines, std::vector<std::string>{"kept"});

  std::vector<uint8_t> foreign = Record(22500, "");
  const auto line = Record(22803, "x");
  foreign.insert(foreign.end(), line.begin(), line.end());
  back->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(foreign.data()),
                intptr_t(foreign.size()));
  EXPECT_EQ(back->Viewer()->lines, std::vector<std::string>{"kept"});
  // A start record cut inside its length changes nothing either.
  const std::vector<uint8_t> stub = {0x10, 0x59, 0x00, 0x00};
  back->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(stub.data()), intptr_t(stub.size()));
  EXPECT_EQ(back->Viewer()->lines, std::vector<std::string>{"kept"});
}

// The quest help page: its lines in order with the blank ones between the
// topics, opened once at (100, 100), closed by its close button.
TEST(QuestHelpWindow, HoldsItsLinesAndClosesByItsButton) {
  UiHarness h{1024, 768};
  RegisterQuestHelpWindow(h.Mgr().Registry());
  auto* help = dynamic_cast<UIRenewQuestHelpWnd*>(h.Mgr().MakeWindow(355));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetX(), 100);
  EXPECT_EQ(help->GetY(), 100);
  EXPECT_EQ(help->GetWidth(), 310);
  ASSERT_EQ(help->Viewer()->RowCount(), 19);
  for (int row : {4, 10, 12, 14}) EXPECT_EQ(help->Viewer()->RowText(row), " ") << row;
  EXPECT_EQ(help->Viewer()->RowText(0), help->MsgText(3924));
  EXPECT_EQ(help->Viewer()->RowText(18), help->MsgText(3938));
  EXPECT_EQ(h.Mgr().MakeWindow(355), nullptr);  // already open
  help->SendMsg(nullptr, WindowMsg::Command, UIRenewQuestHelpWnd::kClose);
  EXPECT_EQ(h.Mgr().GetWindow(355), nullptr);
}

}  // namespace
