// Window events written into replays: the exact bytes of each sub-type, the
// conditions under which they are written, the window-state blocks, and the
// readers over cut and foreign bytes.
#include "UiFixture.h"
#include "ui/manager/ReplayItemDrop.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/notice/UIWarpWnds.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/status/StatusWindows.h"
#include "ui/status/UIStatusWnd.h"
#include "fakes/ui/npc/NpcWindowPortsFakes.h"
#include "fakes/ui/status/StatusWindowPortsFakes.h"

namespace uitest {
namespace {

using Bytes = std::vector<uint8_t>;
namespace re = replay_events;

// Builds expected bytes from (value, width) pairs, lowest byte first. The cast to uint64_t
// sign-extends negatives, so {-4, 4} gives FC FF FF FF.
Bytes Le(std::initializer_list<std::pair<int64_t, int>> fields) {
  Bytes out;
  for (auto [value, width] : fields)
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(uint64_t(value) >> (8 * i)));
  return out;
}

TEST(ReplayEventBytes, FixedEventsComeOutByteExactAndReadBack) {
  // The third field is the length of the whole event, header included: three 2-byte fields plus
  // five 4-byte ones make 6 + 20 = 26.
  EXPECT_EQ(re::ControlEvent(41, 179, 2, 3, -4),
            Le({{0x08AE, 2}, {900, 2}, {26, 2}, {41, 4}, {179, 4}, {2, 4}, {3, 4}, {-4, 4}}));
  EXPECT_EQ(re::WindowOpenEvent(315), Le({{0x08AE, 2}, {909, 2}, {10, 2}, {315, 4}}));
  EXPECT_EQ(re::WindowCloseEvent(321), Le({{0x08AE, 2}, {914, 2}, {10, 2}, {321, 4}}));
  EXPECT_EQ(re::Event913(7, 1, 2, 3, 4, 99),
            Le({{0x08AE, 2}, {913, 2}, {30, 2}, {7, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {99, 4}}));
  for (const Bytes& event : {re::ControlEvent(41, 179, 2, 3, -4), re::Event913(7, 1, 2, 3, 4, 99)}) {
    auto parsed = re::ParseWindowEvent(event);
    ASSERT_TRUE(parsed);
    // The window id starts at offset 6, straight after the six header bytes. Both ids used here
    // fit in its low byte, so event[6] is enough to tell the two events apart.
    EXPECT_EQ(parsed->windowId, event[6] == 41 ? 41 : 7);
  }
  auto e913 = re::ParseWindowEvent(re::Event913(7, 1, 2, 3, 4, 99));
  // The window id 7 is kept apart in windowId, so values begins with the field after it.
  EXPECT_EQ(e913->values, (std::vector<int32_t>{1, 2, 3, 4, 99}));
}

TEST(ReplayEventBytes, ItemEventCutsAndPadsItsTexts) {
  re::HeldObject held;
  held.values = {1, 2, 3, 4, 5, 6, 7, 8};
  held.kind = 9;
  held.texts = {std::string(120, 'x'), "ten bytes!", ""};
  held.moreValues = {10, 11, 12, 13, 14};
  held.moreByte = 15;
  held.pairs = {{100, 1}, {200, 2}};
  const Bytes event = re::ItemEvent(22, 5, 6, held);
  // The fixed fields before the texts take 6 + 4 + 8 + 32 + 1 = 51 bytes, three texts of 100 bytes
  // reach 351, and five more values and one byte reach 372. The pair count and two 5-byte pairs
  // end at 386, which leaves 15 bytes, as much as three more pairs would take.
  ASSERT_EQ(event.size(), 401u);
  // The 120 characters are cut to the 100-byte field with no terminating zero, so a reader has to
  // stop at the field's width as well as at a zero.
  EXPECT_EQ(Bytes(event.begin() + 51, event.begin() + 151), Bytes(100, 'x'));
  EXPECT_EQ(event[161], 0);
  // The second text starts at 151 and has ten characters, so 161 to 250 must be zero padding;
  // leftover memory there would make equal drops differ in their bytes.
  EXPECT_EQ(Bytes(event.begin() + 161, event.begin() + 251), Bytes(90, 0));
  EXPECT_EQ(event[371], 15);
  // The pairs are preceded by a 4-byte count, and each takes a 4-byte first part and a single byte
  // for the second.
  EXPECT_EQ(Bytes(event.begin() + 372, event.begin() + 386), Le({{2, 4}, {100, 4}, {1, 1}, {200, 4}, {2, 1}}));
  auto parsed = re::ParseWindowEvent(event);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->held.texts[0], std::string(100, 'x'));
  EXPECT_EQ(parsed->held.texts[1], "ten bytes!");
  EXPECT_EQ(parsed->held.pairs, held.pairs);
  EXPECT_EQ(parsed->held.moreValues, held.moreValues);
}

TEST(ReplayEventBytes, ReadersRefuseCutAndForeignBytes) {
  const Bytes events[] = {re::ControlEvent(1, 2, 3, 4, 5), re::ItemEvent(1, 2, 3, {}),
                          re::EditTextsEvent(4, {"ab", "", "cde"}), re::WindowOpenEvent(3),
                          re::ShopTitleEvent(41, 1, "title")};
  for (const Bytes& event : events) {
    ASSERT_TRUE(re::ParseWindowEvent(event));
    // Each proper prefix must be refused, from no bytes at all up to one byte short, which covers
    // cuts inside the header as well as inside a text.
    for (size_t n = 0; n < event.size(); ++n)
      EXPECT_FALSE(re::ParseWindowEvent(std::span(event).first(n))) << "cut at " << n;
  }
  Bytes wrongLength = re::ControlEvent(1, 2, 3, 4, 5);
  // Offset 4 is the low byte of the length field. The event still has its 26 bytes but now claims
  // 22, so the reader has to compare the claim with what the event needs.
  wrongLength[4] = 22;
  EXPECT_FALSE(re::ParseWindowEvent(wrongLength));
  Bytes lyingCount = re::EditTextsEvent(4, {"ab"});
  // The count follows the six header bytes and the 4-byte window id, and only one text is really
  // present.
  lyingCount[10] = 0xFF;  // claims 255 texts
  EXPECT_FALSE(re::ParseWindowEvent(lyingCount));
}

class ReplayRecordTest : public UiTest {
 protected:
  // The order of these calls matters: the recorded texts follow the order in which the edits were
  // added.
  UIEditCtrl* AddEdit(UIWindow* parent) {
    auto* edit = parent->NewChild<UIEditCtrl>();
    edit->Create(80, 18);
    parent->AddChild(edit);
    return edit;
  }
};

TEST_F(ReplayRecordTest, EditTextsOfAWindowWithThreeEditControls) {
  UIWindow* window = Open(4);  // a window whose edit texts are recorded
  UIEditCtrl* edits[3] = {AddEdit(window), AddEdit(window), AddEdit(window)};
  edits[0]->SetText("first");
  edits[2]->SetText("xyz");
  window->RecordReplayEditTexts();
  EXPECT_TRUE(h.Replay().events.empty()) << "only while recording";
  h.Replay().recording = true;
  window->RecordReplayEditTexts();
  ASSERT_EQ(h.Replay().events.size(), 1u);
  const Bytes& event = h.Replay().events[0].first;
  EXPECT_FALSE(h.Replay().events[0].second) << "no time stamp";
  EXPECT_EQ(event, [] {
    // The length is 14 bytes for header, window id and count, 12 for three text lengths, and 5 + 3
    // for the characters, 34 in all.
    Bytes b = Le({{0x08AE, 2}, {902, 2}, {14 + 12 + 5 + 3, 2}, {4, 4}, {3, 4}, {5, 4}});
    for (char c : std::string("first")) b.push_back(uint8_t(c));
    // The untouched middle edit still gets a zero length. Without it "xyz" would be played back
    // into the second control instead of the third.
    Bytes rest = Le({{0, 4}, {3, 4}});
    b.insert(b.end(), rest.begin(), rest.end());
    for (char c : std::string("xyz")) b.push_back(uint8_t(c));
    return b;
  }());
  // Played back onto the same window.
  edits[0]->SetText("");
  edits[2]->SetText("");
  // Playback takes the bytes from the text count on, so the ten bytes of header and window id are
  // skipped.
  window->ApplyEditTexts(event.data() + 10, event.size() - 10);
  EXPECT_STREQ(edits[0]->GetText(), "first");
  EXPECT_STREQ(edits[2]->GetText(), "xyz");
}

// A held object dropped on a window that records item events (the
// inventory, 8) is kept as event 901; other windows are left out.
TEST_F(ReplayRecordTest, ADropOnAnItemWindowIsRecorded) {
  re::HeldObject held;
  held.values = {1, 7, 3, 0, 2, -1, 4, 0};
  held.texts = {"apple.spr", "512", ""};
  re::RecordItemDrop(m, 8, 3, 4, held);
  EXPECT_TRUE(h.Replay().events.empty()) << "only while recording";
  h.Replay().recording = true;
  // The same drop goes to window 1 first, so the single event expected below can only come from
  // window 8.
  re::RecordItemDrop(m, 1, 3, 4, held);
  re::RecordItemDrop(m, 8, 3, 4, held);
  ASSERT_EQ(h.Replay().events.size(), 1u);
  EXPECT_EQ(h.Replay().events[0].first, re::ItemEvent(8, 3, 4, held));
  EXPECT_TRUE(h.Replay().events[0].second) << "time stamped";
}

TEST_F(ReplayRecordTest, OpenAndCloseEventsNeedTheirOptions) {
  h.Replay().recording = true;
  m.RecordWindowOpen(20);
  EXPECT_TRUE(h.Replay().events.empty());
  for (int option : {0, 2, 8}) h.Replay().options[option] = 1;
  m.RecordWindowOpen(20);
  Open(315);
  // Window 40 is opened and closed with the same options as 315 but must leave no event, so the
  // options alone do not decide what is written.
  Open(40);
  m.DeleteWindow(315);
  m.DeleteWindow(40);
  ASSERT_EQ(h.Replay().events.size(), 2u);
  EXPECT_EQ(h.Replay().events[0].first, re::WindowOpenEvent(20));
  EXPECT_EQ(h.Replay().events[1].first, re::WindowCloseEvent(315));
  EXPECT_TRUE(h.Replay().events[1].second);
  // Recording is still switched on here; playing has to win, or a replay would write its own
  // events again.
  h.Replay().playing = true;
  m.RecordReplayEvent913(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(h.Replay().events.size(), 2u);
}

TEST_F(ReplayRecordTest, WindowStateBlocksAndTheirReaders) {
  for (int id : {16, 17, 179, 1}) Open(id);  // 1 has no state flag
  const Bytes block = m.WriteReplayWindowStates();
  // Each record is a 2-byte tag and a 4-byte payload length. Between the start tag 20000 and the
  // end tag 20001, a window's tag is 20100 plus its id, so 179 gives 20279.
  EXPECT_EQ(block, Le({{20000, 2}, {0, 4}, {20116, 2}, {0, 4}, {20117, 2}, {0, 4}, {20279, 2}, {0, 4}, {20001, 2},
                      {0, 4}}));
  EXPECT_EQ(m.ReadReplayWindowStates(block), long(block.size()));

  m.SetLayoutValue("M_ISDRAGALL", 1);
  Bytes settings = m.WriteReplaySettings();
  EXPECT_EQ(settings, Le({{25000, 2}, {0, 4}, {25010, 2}, {4, 4}, {1, 4}, {25001, 2}, {0, 4}}));
  // Cleared so that the 1 checked below can only come from reading the block.
  m.SetLayoutValue("M_ISDRAGALL", 0);
  settings.insert(settings.end(), {1, 2, 3});  // bytes of the next block
  // The reader stops after the end record and returns the bytes used, 6 + 10 + 6 = 22, so that the
  // caller can go on with the next block.
  EXPECT_EQ(m.ReadReplaySettings(settings), 22);
  EXPECT_EQ(m.GetLayoutValue("M_ISDRAGALL"), 1);

  const Bytes empty = m.WriteReplayEmptyBlock();
  EXPECT_EQ(m.SkipReplayEmptyBlock(empty), 12);
  EXPECT_EQ(m.SkipReplayEmptyBlock({}), -1);
  EXPECT_EQ(m.SkipReplayEmptyBlock(settings), -1) << "wrong start tag";
  // Cut anywhere: never read past the bytes, nothing applied from a cut record.
  m.SetLayoutValue("M_ISDRAGALL", 0);
  // The lengths must rise: the value is cleared once before the loop and stays set from n = 16,
  // where the 6-byte start record and the 10-byte setting record are complete, even though the end
  // record is still missing.
  for (size_t n = 1; n < 22; ++n) {
    const long taken = m.ReadReplaySettings(std::span(settings).first(n));
    EXPECT_TRUE(taken == -1 || taken == long(n)) << n;
    EXPECT_EQ(m.GetLayoutValue("M_ISDRAGALL"), n >= 16 ? 1 : 0) << "applied only from the whole record, cut at " << n;
  }
}

// The press of a window's own button goes into a recording only where the
// dialog records it: the status window writes nothing for its buttons, the
// NPC dialogs and the warp list write one control event each.
struct CommandRecordServices {
  ui::FakeStatusWindowData status;
  ui::FakeNpcTalkServices npc;
};

// The services are the first base so that they are built before the fixture and destroyed after
// it; the window classes registered below are given pointers to them.
class CommandRecordTest : protected CommandRecordServices, public UiTest {
 protected:
  CommandRecordTest() {
    h.State().MsgStrings().Load(nullptr);
    RegisterStatusWindowClasses(m.Registry(), &status);
    RegisterNpcTalkWindows(m.Registry(), &npc);
    RegisterWarpWindows(m.Registry());
    // The buttons take their size from their looks.
    const std::string ui = "유저인터페이스\\";
    for (const char* stem : {"btn_ok", "btn_cancel", "btn_close"})
      for (const char* look : {"", "_a", "_b"}) Art(ui + stem + look + ".bmp", 42, 20);
    for (const char* name : {"sys_close_off", "sys_close_on", "sys_mini_off", "sys_mini_on"})
      Art(ui + "basic_interface\\" + name + ".bmp", 11, 11);
  }
  void Art(const std::string& path, int w, int h2) {
    h.Resources().bitmaps[path] =
        std::make_shared<uiharness::SyntheticBitmap>(w, h2, [](int, int) { return 0xFFD0D0D0u; });
  }
  // The child of a freshly made window with the control id.
  UIWindow* Control(int window, int control) {
    // Starts each case without the windows of the one before, so a button returned by an earlier
    // call should not be used again.
    m.RemoveAllWindows();
    UIWindow* w = m.MakeWindow(window);
    if (!w) return nullptr;
    // Searches direct children only. A window that was not made and a control that was not found
    // both give null, so callers check before pressing.
    for (UIWindow* child : w->GetChildren())
      if (child->GetId() == control) return child;
    return nullptr;
  }
};

TEST_F(CommandRecordTest, TheStatusWindowsButtonsWriteNoControlEvent) {
  for (int control : {UIStatusWnd::kMinimise, UIStatusWnd::kClose}) {
    SCOPED_TRACE(control);
    UIWindow* button = Control(WindowId::Status, control);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(RecordedPresses(button).empty());
  }
}

TEST_F(CommandRecordTest, TheRecordingDialogsWriteOneControlEventForAPress) {
  const struct {
    const char* what;
    int window, control;
  } cases[] = {
      {"warp destination choice, cancel", WindowId::ChooseWarp, 180},
      {"NPC choice, cancel", WindowId::Choose, 180},
      {"NPC number input, OK", WindowId::NpcEditDialog, 179},
      {"warp list, close", WindowId::ShowWarp, UIShowWarpWnd::kClose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UIWindow* button = Control(c.window, c.control);
    ASSERT_NE(button, nullptr);
    const std::vector<re::WindowEvent> presses = RecordedPresses(button);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].windowId, c.window);
    ASSERT_FALSE(presses[0].values.empty());
    // The first value after the window id is the pressed control's id.
    EXPECT_EQ(presses[0].values[0], c.control);
  }
}

}  // namespace
}  // namespace uitest
