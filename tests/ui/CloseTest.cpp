// Closing windows by id (the side effects of each id), removing windows at a
// map change, the reopen list, showing single windows and the Enter key's
// default action.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "network/Connection.h"

namespace uitest {
namespace {

struct CloseCase {
  int id;
  std::vector<int> open;  // windows open before (the id itself when listed)
  bool result;
  std::vector<int> modeMessages;
  std::vector<uint16_t> packets;
  std::vector<int> closed;  // ids whose windows are gone after the next frame
  std::vector<int> stillOpen;
  int modeType = 1;
};

TEST(CloseTableTest, DeleteWindowSideEffects) {
  const CloseCase cases[] = {
      {1, {1, 26}, true, {}, {}, {1, 26}, {}},
      {12, {12, 234}, true, {}, {}, {12, 234}, {}},
      {234, {12, 234}, true, {}, {}, {234, 12}, {}},  // the pair closes together from either side
      {23, {23}, true, {291}, {}, {23}, {}},
      {24, {24}, true, {291}, {}, {24}, {}},
      {34, {34, 53, 68, 60}, true, {}, {}, {34, 53, 68}, {60}},
      {37, {37, 46}, true, {}, {}, {37, 46}, {}},
      {41, {41, 42, 175}, true, {}, {}, {41, 42}, {175}},
      {174, {174, 175}, true, {}, {}, {174, 175}, {}},
      {59, {60, 62, 26}, true, {}, {}, {60, 62, 26}, {}},
      {59, {}, false, {}, {}, {}, {}},
      {69, {34}, true, {}, {}, {34}, {}},
      {79, {79}, false, {}, {}, {79}, {}},
      {90, {90}, true, {146}, {}, {90}, {}},
      {187, {}, true, {}, {}, {}, {}},
      {207, {53}, true, {}, {}, {53}, {}},
      {255, {255}, true, {292}, {}, {255}, {}},
      {256, {256}, true, {}, {}, {256}, {}, 0},
      {263, {263, 262}, true, {}, {0x09E9}, {263, 262}, {}},
      {264, {264}, true, {}, {0x0A03}, {264}, {}},
      // A window's bare close packet goes out on every close of its id, open or not.
      {263, {262}, false, {}, {0x09E9}, {262}, {}},
      {264, {}, false, {}, {0x0A03}, {}, {}},
      {269, {269}, true, {}, {0x0A1D}, {269}, {}},
      {269, {}, false, {}, {0x0A1D}, {}, {}},
      // Outside the game only an open roulette sends its close packet.
      {269, {}, false, {}, {}, {}, {}, 0},
      {318, {}, false, {}, {0x084A}, {}, {}},
      {278, {278}, true, {0}, {}, {278}, {}},
      {305, {305, 26}, true, {}, {}, {305, 26}, {}},
      {318, {318}, true, {}, {0x084A}, {318}, {}},
      {335, {335}, true, {309}, {}, {335}, {}},
      {341, {341, 342}, true, {322}, {}, {341, 342}, {}},
      {342, {341, 342}, true, {322}, {}, {341, 342}, {}},
      // So does a shop's close message to the mode, whether or not the window was open.
      {25, {25}, true, {291}, {}, {25}, {}},
      {23, {}, false, {291}, {}, {}, {}},
      {24, {}, false, {291}, {}, {}, {}},
      {25, {23}, false, {291}, {}, {}, {23}},
      {255, {}, false, {292}, {}, {}, {}},
      {256, {256}, true, {292}, {}, {256}, {}},
      {256, {}, false, {292}, {}, {}, {}},
      {255, {}, false, {}, {}, {}, {}, 0},  // 292 only to the game mode
      {335, {}, false, {309}, {}, {}, {}},
      {335, {}, false, {309}, {}, {}, {}, 0},
      {335, {335}, true, {}, {}, {335}, {}, -1},  // 309 only to a running mode
      {335, {}, false, {}, {}, {}, {}, -1},
      {342, {}, false, {322}, {}, {}, {}},
      {342, {}, false, {322}, {}, {}, {}, 0},
      {341, {341}, true, {}, {}, {341}, {}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    SlotLog log;
    UiHarness h;
    UIWindowMgr& m = h.Mgr();
    h.Mode().modeType = c.modeType;
    for (int id : c.open) {
      m.Registry().Register(id, WindowRow{[&log](UIWindowMgr& mgr, int rowId) {
                                            return mgr.RunStandardRow(
                                                rowId, [&log, rowId] { return new ProbeWindow(std::to_string(rowId), &log); },
                                                10, 10, 0, 0, 1);
                                          }});
      ASSERT_NE(m.MakeWindow(id), nullptr);
    }
    EXPECT_EQ(m.DeleteWindow(c.id), c.result);
    std::vector<int> messages;
    for (const auto& message : h.Mode().messages) messages.push_back(message.message);
    EXPECT_EQ(messages, c.modeMessages);
    std::vector<uint16_t> packets;
    for (const auto& packet : h.Commands().packets) {
      ASSERT_GE(packet.size(), 2u);
      uint16_t id = uint16_t(packet[0] | packet[1] << 8);
      EXPECT_EQ(int(packet.size()), h.Commands().PacketLength(id));
      packets.push_back(id);
    }
    EXPECT_EQ(packets, c.packets);
    h.Frame();
    for (int id : c.closed) EXPECT_EQ(m.GetWindow(id), nullptr) << "window " << id << " stayed open";
    for (int id : c.stillOpen) EXPECT_NE(m.GetWindow(id), nullptr) << "window " << id << " was closed";
    for (int id : c.closed) {
      const std::string destroyed = std::to_string(id) + ".Destroyed";
      EXPECT_LE(std::count(log.begin(), log.end(), destroyed), 1) << destroyed;
    }
  }
}

using CloseTest = UiTest;

TEST_F(CloseTest, FlagsAndLayoutValuesClearedByClosing) {
  for (const char* name : {"ITEMWNDINFO.SHOW", "EQUIPWNDINFO.SHOW", "STATUSWNDINFO.SHOW", "MESSENGERGROUPWNDINFO.SHOW",
                           "SKILLLISTWNDINFO.SHOW", "MERCHANTITEMWNDINFO.SHOW", "QUESTWNDINFO.SHOW"})
    m.SetLayoutValue(name, 1);
  m.SetLayoutValue("SKILLLISTWND114.SHOW", 1);
  m.SetLayoutValue("SKILLLISTWND126.SHOW", 1);
  m.macroReporterFlag = 1;
  m.memorialDungeonOpen = 1;
  for (int id : {8, 10, 11, 34, 37, 40, 321, 46, 276, 285, 286, 114, 126, 137, 164}) m.DeleteWindow(id);
  for (const char* name : {"ITEMWNDINFO.SHOW", "EQUIPWNDINFO.SHOW", "STATUSWNDINFO.SHOW", "MESSENGERGROUPWNDINFO.SHOW",
                           "SKILLLISTWNDINFO.SHOW", "MERCHANTITEMWNDINFO.SHOW", "QUESTWNDINFO.SHOW",
                           "SKILLLISTWND114.SHOW", "SKILLLISTWND126.SHOW"})
    EXPECT_EQ(m.GetLayoutValue(name), 0) << name;
  EXPECT_EQ(m.memorialDungeonOpen, 0);
  EXPECT_EQ(m.macroReporterFlag, 0);
  EXPECT_EQ(m.chatShown, 1);
  m.DeleteWindow(1);
  EXPECT_EQ(m.chatShown, 0);
}

// Closing the messenger, by either id, ends a mini-party drag.
TEST_F(CloseTest, TheMessengerTakesTheDraggedMiniPartyWindowWithIt) {
  for (int id : {34, 69}) {
    SCOPED_TRACE("id " + std::to_string(id));
    auto* dragged = new ProbeWindow("dragged", &log);
    m.Adopt(dragged);
    dragged->Create(153, 40);
    m.SetDragMiniPartyWnd(dragged);
    Open(34);
    m.DeleteWindow(id);
    EXPECT_NE(std::find(m.DeleteList().begin(), m.DeleteList().end(), dragged), m.DeleteList().end());
    h.Frame();
  }
}

TEST_F(CloseTest, RecentListPlacesAndHooks) {
  ProbeWindow* a = Open(85);
  ProbeWindow* b = Open(140);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(m.RecentWindows(), (std::list<int>{140, 85}));
  // 85 closes but answers false: its id stays in the recent list.
  EXPECT_FALSE(m.DeleteWindow(85));
  EXPECT_EQ(m.RecentWindows(), (std::list<int>{140, 85}));
  std::vector<std::string> calls;
  m.SetCloseHooks(140, CloseHooks{[&](UIWindowMgr&) { calls.push_back("before"); },
                                  [&](UIWindowMgr&) { calls.push_back("after"); }});
  b->Move(33, 44);
  EXPECT_TRUE(m.DeleteWindow(140));
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(m.RecentWindows(), (std::list<int>{85}));
  ASSERT_NE(m.GetWndInfo(140), nullptr);
  EXPECT_EQ(m.GetWndInfo(140)->x, 33);
  EXPECT_EQ(m.GetWndInfo(140)->height, 50);
  // An id without a window: false, after erasing the id from the id map.
  EXPECT_FALSE(m.DeleteWindow(140));
  EXPECT_FALSE(m.CloseWindow(251));
  h.Frame();
}

TEST_F(CloseTest, AMapChangeKeepsTheChatFamilyWhispersAndTheMacroDetector) {
  uiharness::RegisterHarnessWindows(m);
  UIWindow* chat = m.MakeWindow(1);
  ASSERT_NE(chat, nullptr);
  m.Registry().constructors.subChatWindow = [this](UIWindowMgr&, int index) -> UIWindow* {
    return new ProbeWindow("sub" + std::to_string(index), &log);
  };
  UIWindow* sub = m.MakeSubChatWnd(2, -1, -1, 0, 0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetX(), 120);
  EXPECT_EQ(sub->GetY(), 140);
  m.SendMsg(WindowMgrMsg::OpenWhisper, "Ann");
  ProbeWindow* detector = Open(285);
  ProbeWindow* item = Open(8);
  ProbeWindow* posted = Open(140);
  m.PostDeleteWindow(sub);
  m.PostDeleteWindow(posted);
  m.RemoveWindowsOnMapChange();
  (void)item;
  EXPECT_EQ(m.Windows().size(), 4u);
  EXPECT_EQ(m.GetWindow(1), chat);
  EXPECT_EQ(m.GetWindow(285), detector);
  EXPECT_NE(m.FindWhisperWnd("Ann"), nullptr);
  EXPECT_EQ(m.GetWindow(8), nullptr);  // the id map is empty
  EXPECT_EQ(m.ChatSubWindows().size(), 1u);
  // The split-off window posted before stays posted; the others are gone.
  EXPECT_EQ(m.DeleteList(), (std::vector<UIWindow*>{sub}));
  h.Frame();
  EXPECT_EQ(m.Windows().size(), 3u);
  EXPECT_TRUE(m.ChatSubWindows().empty());
}

TEST_F(CloseTest, WithoutAChatWindowAMapChangeRemovesEverything) {
  Open(8);
  Open(10);
  m.RemoveWindowsOnMapChange();
  EXPECT_TRUE(m.Windows().empty());
}

TEST_F(CloseTest, ReopenListNeedsThreeWindowsAndHoldsOne301) {
  m.SetLayoutValue("ITEMWNDINFO.SHOW", 1);
  Open(8);
  Open(11);
  m.CollectReopenIds();
  EXPECT_TRUE(m.ReopenIds().empty());  // fewer than three windows: left as it was
  Open(37);
  m.SetLayoutValue("SKILLLISTWNDINFO.SHOW", 1);
  m.macroReporterFlag = 1;
  Open(286);
  m.CollectReopenIds();
  EXPECT_EQ(m.ReopenIds(), (std::vector<int>{8, 37, 286}));
}

// Windows already closed (posted for deletion) are not reopened, and each id
// is listed once: a map change that comes before the sweep must not list the
// closed copies of the messenger, or every change makes more of them.
TEST_F(CloseTest, ReopenListSkipsClosedWindowsAndListsAnIdOnce) {
  m.SetLayoutValue("ITEMWNDINFO.SHOW", 1);
  m.SetLayoutValue("MESSENGERGROUPWNDINFO.SHOW", 1);
  ProbeWindow* item = Open(8);
  ProbeWindow* messenger = Open(34);
  Open(11);
  ASSERT_TRUE(item && messenger);
  m.PostDeleteWindow(item);
  auto* copy = Open(new ProbeWindow("copy", &log), 10, 10);
  copy->SetId(34);
  m.CollectReopenIds();
  EXPECT_EQ(m.ReopenIds(), (std::vector<int>{34}));
  h.Frame();
}

TEST_F(CloseTest, SetWindowShowOfTheSixWindows) {
  Row(15);
  EXPECT_FALSE(m.SetWindowShow(15, true));  // shown, yet false
  ASSERT_NE(m.GetWindow(15), nullptr);
  EXPECT_TRUE(m.GetWindow(15)->IsShown());
  EXPECT_TRUE(m.SetWindowShow(46, false));  // missing and hidden: nothing made
  EXPECT_EQ(m.GetWindow(46), nullptr);
  EXPECT_TRUE(m.SetWindowShow(273, true));  // never made
  EXPECT_EQ(m.GetWindow(273), nullptr);
  Row(36);
  Row(159);
  EXPECT_TRUE(m.SetWindowShow(36, false));
  EXPECT_EQ(m.GetLayoutValue("SHORTCUTWNDINFO.SHOW"), 0);
  EXPECT_FALSE(m.GetWindow(36)->IsShown());
  EXPECT_FALSE(m.GetWindow(159)->IsShown());
  h.Replay().playing = true;
  EXPECT_FALSE(m.SetWindowShow(36, true));
  EXPECT_FALSE(m.SetWindowShow(1, true));
  EXPECT_FALSE(m.SetWindowShow(99, true));
}

TEST_F(CloseTest, DefaultActionGoesToTheFirstWindowOfItsOrder) {
  struct Case {
    std::vector<int> open;
    const char* expected;
    bool result;
  } cases[] = {
      {{17, 48}, "48.Msg0", true},   {{100, 16}, "100.Msg0", true}, {{260, 39}, "260.Msg19", true},
      {{53, 79}, "79.Msg0", true},   {{277}, "277.Msg0", true},
  };
  for (const Case& c : cases) {
    SlotLog caseLog;
    UiHarness harness;
    for (int id : c.open) {
      harness.Mgr().Registry().Register(id, WindowRow{[&caseLog](UIWindowMgr& mgr, int rowId) {
                                            return mgr.RunStandardRow(
                                                rowId,
                                                [&caseLog, rowId] { return new ProbeWindow(std::to_string(rowId), &caseLog); },
                                                10, 10, 0, 0, 1);
                                          }});
      harness.Mgr().MakeWindow(id);
    }
    EXPECT_EQ(harness.Mgr().RunDefaultAction(), c.result);
    ASSERT_FALSE(caseLog.empty());
    EXPECT_EQ(caseLog.back().substr(0, caseLog.back().find('(')), c.expected);
  }
  // Without any of them: the focused edit, else every window raised on click.
  ProbeWindow* frame = Top("frame", 0, 0, 100, 100);
  ProbeWindow* plain = Top("plain", 0, 0, 100, 100);
  frame->raisedOnClick = true;
  Take();
  EXPECT_FALSE(m.RunDefaultAction());
  EXPECT_EQ(Take(), (std::vector<std::string>{"frame.Msg0(0,0)"}));
  ProbeWindow* edit = Child(plain, "edit", 5, 5, 20, 10);
  edit->focusable = true;
  m.SetFocusEdit(edit);
  Take();
  EXPECT_TRUE(m.RunDefaultAction());
  EXPECT_EQ(Take().front(), "edit.Msg0(0,0)");
  h.Replay().playing = true;
  EXPECT_FALSE(m.RunDefaultAction());
}

TEST_F(CloseTest, BringToTopRules) {
  ProbeWindow* a = Open(12);
  ProbeWindow* comparison = Open(234);
  ProbeWindow* other = Open(8);
  // Raising 12 brings its comparison window 234 up first, just below it.
  m.BringToTop(a);
  EXPECT_EQ(m.Windows().back(), a);
  EXPECT_EQ(*std::prev(m.Windows().end(), 2), comparison);
  // While the world map is open only the navigation window comes up.
  ProbeWindow* map = Open(140);
  m.BringToTop(other);
  EXPECT_EQ(m.Windows().back(), map);
  ProbeWindow* navigation = Open(203);
  m.BringToTop(map);
  m.BringToTop(navigation);
  EXPECT_EQ(m.Windows().back(), navigation);
  m.DeleteWindow(140);
  h.Frame();
  // While the character-make window is open nothing comes up.
  ProbeWindow* make = Open(4);
  EXPECT_EQ(m.BringToTop(other), make);
  EXPECT_NE(m.Windows().back(), other);
  m.DeleteWindow(4);
  h.Frame();
  // With window 351 open raising sorts by window class instead.
  other->SetWindowClass(5);
  ProbeWindow* dialog = Open(351);
  dialog->SetWindowClass(0);
  m.BringToTop(other);
  EXPECT_EQ(m.Windows().front(), dialog);
  EXPECT_EQ(m.Windows().back(), other);
}

}  // namespace
}  // namespace uitest
