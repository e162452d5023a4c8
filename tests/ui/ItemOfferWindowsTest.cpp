// The item-offer list windows: the repair choice goes back with its entry's
// bytes, every cancel and an empty list answer as the game mode expects,
// makers of some jobs skip the material window, and each window closes
// after OK with a row or cancel but stays without a row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/offers/UIItemOfferWnds.h"
#include "ui/replay/ReplayEvents.h"
#include "fakes/ui/offers/UIItemOfferWndsFakes.h"

namespace {

using uitest::UiTest;

class ItemOfferWindowsTest : public UiTest {
 protected:
  void SetUp() override { RegisterItemOfferWindows(m.Registry()); }
  void TearDown() override { m.RemoveAllWindows(); }
  UIItemOfferListWnd* Open(int id) { return dynamic_cast<UIItemOfferListWnd*>(m.MakeWindow(id)); }
};

TEST_F(ItemOfferWindowsTest, TheRepairChoiceCarriesItsEntry) {
  UIItemOfferListWnd* w = Open(107);
  ASSERT_NE(w, nullptr);
  std::vector<std::vector<uint8_t>> entries;
  for (int i = 0; i < 3; ++i) {
    // A 23-byte entry as the list packet sends it and the 0 the handler adds.
    std::vector<uint8_t> e(24, 0);
    e[0] = static_cast<uint8_t>(10 + i);
    e[2] = 0xB1, e[3] = 0x04;
    for (int b = 6; b < 23; ++b) e[size_t(b)] = static_cast<uint8_t>(b + i);
    entries.push_back(e);
    w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(entries.back().data()));
  }
  ASSERT_EQ(w->List()->RowCount(), 3);
  EXPECT_EQ(w->Indexes(), (std::vector<int32_t>{10, 11, 12}));
  w->List()->selected = 1;
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kOkId);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(GameModeMsg::RepairItem));
  std::vector<uint8_t> sent(24);
  std::memcpy(sent.data(), reinterpret_cast<const uint8_t*>(h.Mode().messages[0].a), 24);
  EXPECT_EQ(sent, entries[1]);
  h.Frame();
  EXPECT_EQ(m.GetWindow(107), nullptr);
}

// Each list writes its rows into its replay state and a played-back state
// fills a fresh window with the same rows; a block of another start tag is
// left alone.
TEST_F(ItemOfferWindowsTest, ReplayStatesCarryTheRows) {
  const struct {
    int window;
    uint16_t start, row;
  } cases[] = {{107, 22150, 22152}, {79, 22050, 22052}, {111, 22200, 22202}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    UIItemOfferListWnd* w = Open(c.window);
    ASSERT_NE(w, nullptr);
    std::vector<uint8_t> entry(24, 0);
    entry[0] = 7, entry[2] = 0xB1, entry[3] = 0x04;
    if (c.window == 107)
      w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(entry.data()));
    else
      w->SendMsg(nullptr, WindowMsg::AddRow, 1201, 7);
    const std::vector<uint8_t> state = w->GetReplayStateBytes();
    ASSERT_GE(state.size(), 12u);
    EXPECT_EQ(state[0] | state[1] << 8, c.start);
    EXPECT_EQ(state[6] | state[7] << 8, c.row);
    m.DeleteWindow(c.window);
    h.Frame();
    UIItemOfferListWnd* again = Open(c.window);
    ASSERT_NE(again, nullptr);
    std::vector<uint8_t> other = state;
    other[0] ^= 1;
    again->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(other.data()), intptr_t(other.size()));
    EXPECT_EQ(again->List()->RowCount(), 0);
    again->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
    EXPECT_EQ(again->ItemIds(), (std::vector<int32_t>{1201}));
    EXPECT_EQ(again->GetReplayStateBytes(), state);
    m.DeleteWindow(c.window);
    h.Frame();
  }
}

TEST_F(ItemOfferWindowsTest, CancelsAndEmptyListsAnswerAsCancels) {
  const struct {
    const char* what;
    int window;
    int control;
    bool rows;
    GameModeMsg message;
    intptr_t a;
  } cases[] = {
      {"repair cancel", 107, UIItemOfferListWnd::kCancelId, true, GameModeMsg::RepairItem, -1},
      {"repair, empty OK", 107, UIItemOfferListWnd::kOkId, false, GameModeMsg::RepairItem, -1},
      {"refine cancel", 111, UIItemOfferListWnd::kCancelId, true, GameModeMsg::RefineItem, -1},
      {"refine, empty OK", 111, UIItemOfferListWnd::kOkId, false, GameModeMsg::RefineItem, -1},
      {"refine OK", 111, UIItemOfferListWnd::kOkId, true, GameModeMsg::RefineItem, 42},
      {"make list cancel", 79, UIItemOfferListWnd::kCancelId, true, GameModeMsg::MakeItem, 0},
  };
  for (const auto& c : cases) {
    UIItemOfferListWnd* w = Open(c.window);
    ASSERT_NE(w, nullptr) << c.what;
    // A repair row comes as a pointer to its entry, the others as values.
    std::vector<uint8_t> entry(24, 0);
    entry[0] = 42;
    if (c.rows && c.window == 107)
      w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(entry.data()));
    else if (c.rows)
      w->SendMsg(nullptr, WindowMsg::AddRow, 1201, 42);
    h.Mode().messages.clear();
    w->SendMsg(nullptr, WindowMsg::Command, c.control);
    ASSERT_EQ(h.Mode().messages.size(), 1u) << c.what;
    EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(c.message)) << c.what;
    EXPECT_EQ(h.Mode().messages[0].a, c.a) << c.what;
    h.Frame();
    EXPECT_EQ(m.GetWindow(c.window), nullptr) << c.what;
  }
  // An empty make list sends nothing and closes.
  UIItemOfferListWnd* w = Open(79);
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kOkId);
  EXPECT_TRUE(h.Mode().messages.empty());
  h.Frame();
  EXPECT_EQ(m.GetWindow(79), nullptr);
}

TEST_F(ItemOfferWindowsTest, SomeMakersSkipTheMaterials) {
  for (int32_t job : {4054, 4252}) {
    h.State().Character().job = job;
    UIItemOfferListWnd* w = Open(79);
    w->SendMsg(nullptr, WindowMsg::AddRow, 998);
    w->List()->selected = 0;
    h.Mode().messages.clear();
    w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kOkId);
    ASSERT_EQ(h.Mode().messages.size(), 1u) << job;
    EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(GameModeMsg::MakeItem));
    EXPECT_EQ(h.Mode().messages[0].a, 998);
    h.Frame();
  }
}

TEST_F(ItemOfferWindowsTest, OkWithoutARowKeepsTheWindow) {
  UIItemOfferListWnd* w = Open(111);
  w->SendMsg(nullptr, WindowMsg::AddRow, 1201, 42);
  w->List()->selected = -1;
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kOkId);
  h.Frame();
  EXPECT_TRUE(h.Mode().messages.empty());
  EXPECT_EQ(m.GetWindow(111), w);
}

// A mouse click on OK or cancel goes into a replay being recorded once, with
// the row chosen at the time, so that a played-back OK chooses that row.
TEST_F(ItemOfferWindowsTest, AClickedButtonIsRecordedOnceWithTheChosenRow) {
  const struct {
    const char* what;
    int control;
    GameModeMsg message;
    intptr_t a;
  } cases[] = {
      {"OK", UIItemOfferListWnd::kOkId, GameModeMsg::RefineItem, 42},
      {"cancel", UIItemOfferListWnd::kCancelId, GameModeMsg::RefineItem, -1},
  };
  // The buttons take their size from their looks.
  for (const char* stem : {"btn_ok", "btn_cancel"})
    for (const char* look : {"", "_a", "_b"})
      h.Resources().bitmaps[std::string("유저인터페이스\\") + stem + look + ".bmp"] =
          std::make_shared<uiharness::SyntheticBitmap>(42, 20, [](int, int) { return 0xFFD0D0D0u; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UIItemOfferListWnd* w = Open(111);
    ASSERT_NE(w, nullptr);
    for (int32_t index : {40, 41, 42}) w->SendMsg(nullptr, WindowMsg::AddRow, 1201, index);
    w->List()->selected = 2;
    UIWindow* button = nullptr;
    for (UIWindow* child : w->GetChildren()) {
      if (child != w->List() && child->GetId() == c.control) button = child;
    }
    ASSERT_NE(button, nullptr);
    std::vector<std::vector<int32_t>> presses;
    for (const replay_events::WindowEvent& press : RecordedPresses(button)) presses.push_back(press.values);
    EXPECT_EQ(presses, (std::vector<std::vector<int32_t>>{{c.control, 0, 0, 2}}));
    ASSERT_EQ(h.Mode().messages.size(), 1u);
    EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(c.message));
    EXPECT_EQ(h.Mode().messages[0].a, c.a);
    EXPECT_EQ(m.GetWindow(111), nullptr);
  }
}

// The make process: forge materials only, one elemental stone, one piece a
// slot taken out of the inventory list; OK sends the materials, cancel puts
// every piece back and refreshes once; the targets 994 to 1000 have no slots.
class FakeOfferData : public FakeOfferWindowData {
 public:
  bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index) override {
    if (!object) return false;
    *kind = 1;
    *index = static_cast<int32_t>(object);
    return true;
  }
  void TakePiece(int32_t index) override { taken.push_back(index); }
  void PutPiece(const ITEM_INSTANCE& item, bool refresh) override { put.emplace_back(item.index, refresh); }
  std::vector<std::string> MaterialLines(int32_t itemId) override {
    asked.push_back(itemId);
    return lines;
  }
  std::vector<std::string> lines;
  std::vector<int32_t> asked;
  std::vector<int32_t> taken;
  std::vector<std::pair<int32_t, bool>> put;
};

class MakeProcessTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterItemOfferWindows(m.Registry(), &data);
    for (const auto& [index, id] : std::vector<std::pair<int, int32_t>>{{2, 994}, {3, 995}, {4, 1000}, {5, 512}}) {
      ITEM_INSTANCE item;
      item.index = index;
      item.SetItemId(id);
      item.identified = 1;
      item.count = 5;
      h.State().Items().inventory.Append(item);
    }
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIMakeTargetProcessWnd* Open(int32_t target) {
    auto* w = dynamic_cast<UIMakeTargetProcessWnd*>(m.MakeWindow(UIMakeTargetProcessWnd::kWindowId));
    if (w) w->SendMsg(nullptr, WindowMsg::ShowProcess, target);
    return w;
  }
  FakeOfferData data;
};

TEST_F(MakeProcessTest, MaterialsGoInAndBack) {
  UIMakeTargetProcessWnd* w = Open(1001);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->HasSlots());
  for (intptr_t index : {5, 2, 3, 4}) w->OnDropObject(10, 10, index);
  // Not a forge material; the second elemental stone refused.
  EXPECT_EQ(w->Slot(0).index, 2);
  EXPECT_EQ(w->Slot(1).index, 4);
  EXPECT_EQ(w->Slot(2).index, 0);
  EXPECT_EQ(data.taken, (std::vector<int32_t>{2, 4}));
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kCancelId);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].a, 0);
  EXPECT_EQ(data.put, (std::vector<std::pair<int32_t, bool>>{{2, false}, {4, false}}));
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIMakeTargetProcessWnd::kWindowId), nullptr);
}

// The process window's replay state carries its target.
TEST_F(MakeProcessTest, TheReplayStateCarriesTheTarget) {
  UIMakeTargetProcessWnd* w = Open(1001);
  ASSERT_NE(w, nullptr);
  const std::vector<uint8_t> state = w->GetReplayStateBytes();
  // struct.pack('<HI HII HI', 22000, 0, 22002, 4, 1001, 22001, 0)
  EXPECT_EQ(state, (std::vector<uint8_t>{0xF0, 0x55, 0, 0, 0, 0, 0xF2, 0x55, 4, 0, 0, 0, 0xE9, 0x03, 0, 0,
                                         0xF1, 0x55, 0, 0, 0, 0}));
  w->SendMsg(nullptr, WindowMsg::ShowProcess, 0);
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(w->Target(), 1001);
}

TEST_F(MakeProcessTest, OkSendsTheTargetAndSomeTargetsTakeNothing) {
  UIMakeTargetProcessWnd* w = Open(997);
  EXPECT_FALSE(w->HasSlots());
  w->OnDropObject(10, 10, 4);
  EXPECT_EQ(w->Slot(0).index, 0) << "no slots for 994 to 1000";
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemOfferListWnd::kOkId);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(GameModeMsg::MakeItem));
  EXPECT_EQ(h.Mode().messages[0].a, 997);
}

// The metal-process lines of the target are drawn under the heading, one
// per 20 pixels from y 42; rows without a line stay as the body drew them.
TEST_F(MakeProcessTest, TheTargetsMaterialLinesAreDrawnOnePerTwentyPixels) {
  UIMakeTargetProcessWnd* w = Open(1001);
  ASSERT_NE(w, nullptr);
  auto band = [&](int top) {
    std::vector<uint32_t> pixels;
    const uint32_t* p = w->GetSurface()->GetPixels();
    for (int y = top; y < top + 14; ++y)
      for (int x = UIMakeTargetProcessWnd::kLinesX; x < 120; ++x)
        pixels.push_back(p[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF);
    return pixels;
  };
  w->OnDraw();
  const std::vector<uint32_t> empty42 = band(42), empty62 = band(62), empty82 = band(82);
  data.lines = {"Iron Ore 1", "Coal 2"};
  w->OnDraw();
  EXPECT_NE(band(42), empty42);
  EXPECT_NE(band(62), empty62);
  EXPECT_EQ(band(82), empty82);
  EXPECT_EQ(data.asked, (std::vector<int32_t>{1001, 1001}));
}

// Enter presses OK: the process window sends its target and closes, the
// result window closes.
TEST_F(MakeProcessTest, EnterPressesOkInTheProcessAndTheResult) {
  UIMakeTargetProcessWnd* w = Open(997);
  ASSERT_NE(w, nullptr);
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, static_cast<int>(GameModeMsg::MakeItem));
  EXPECT_EQ(h.Mode().messages[0].a, 997);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIMakeTargetProcessWnd::kWindowId), nullptr);

  UIWindow* result = m.MakeWindow(UIMakeTargetResultWnd::kWindowId);
  ASSERT_NE(result, nullptr);
  result->SendMsg(nullptr, WindowMsg::DefaultCommand);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIMakeTargetResultWnd::kWindowId), nullptr);
}

}  // namespace
