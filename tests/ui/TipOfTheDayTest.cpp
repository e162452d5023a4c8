// The tip of the day (window 38): a random first tip, next and back wrapping
// at both ends, the heading line before the tip's lines, and the start-up box
// that writes the stored flag at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "3dlib/text/DC.h"
#include "TagFixtures.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/tips/UITipOfTheDayWnd.h"

namespace uitest {
namespace {

// The tests drive window 38 through messages over an in-memory list of tips and read the outcome
// back from its index, the viewer's rows, the settings store and the surface pixels. The fixture
// registers the window with a pointer to its facts, so a test that needs other tips changes them
// before MakeWindow. The fixed Rand makes the first tip predictable.
class TestTipFacts : public ui::TipFacts {
 public:
  const std::vector<std::vector<std::string>>& TipsOfTheDay() override { return tips; }
  bool ShowAtStartup() override { return show; }
  void SetShowAtStartup(bool value) override { show = value; }
  int Rand() override { return 32767; }
  std::vector<std::vector<std::string>> tips{{"first"}, {"second", "two lines"}, {"third"}};
  bool show = true;
};

class TipOfTheDayTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterTipOfTheDayWindow(m.Registry(), &facts);
    store = std::make_unique<platform::SettingsStore>(dir.Join("settings.json"));
    h.State().SetSettings(store.get());
  }
  // The harness state holds a plain pointer, and the store, a member of this class, is destroyed
  // before the inherited harness, so the pointer is cleared here first.
  void TearDown() override { h.State().SetSettings(nullptr); }
  int32_t Stored() {
    CRegistryKey key(*store);
    int32_t v = -1;
    // A key or value that cannot be read gives -1, which neither flag state (0 or 1) can be
    // mistaken for.
    if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey()) || !key.QueryValue("SHOWTIPSATSTARTUP", REG_DWORD, &v, 4))
      return -1;
    return v;
  }
  // Declared before the store so that it is destroyed after it: the directory outlives the store
  // that has its file there.
  testsupport::TempDir dir;
  std::unique_ptr<platform::SettingsStore> store;
  TestTipFacts facts;
};

TEST_F(TipOfTheDayTest, StepsWrapAtBothEnds) {
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Index(), 32767 % 3);  // 1
  // The steps act on one window, so each index builds on the one before: from 1, 213 goes to 2 and
  // wraps to 0, 241 wraps to 2 and goes to 1, and Enter ends at 0. Control 0 selects the Enter
  // message.
  const struct {
    int control, index;
  } steps[] = {{213, 2}, {213, 0}, {241, 2}, {241, 1}, {0, 0}};
  for (const auto& s : steps) {
    if (s.control)
      w->SendMsg(nullptr, WindowMsg::Command, s.control);
    else
      w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter steps back
    EXPECT_EQ(w->Index(), s.index) << s.control;
  }
}

TEST_F(TipOfTheDayTest, TheStartBoxWritesTheStoredFlagAtOnce) {
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 208, 0);
  EXPECT_FALSE(facts.show);
  EXPECT_EQ(Stored(), 0);
  w->SendMsg(nullptr, WindowMsg::Command, 208, 1);
  EXPECT_TRUE(facts.show);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(TipOfTheDayTest, AnEmptyListLeavesTheButtonsWithoutEffect) {
  // Rand still returns 32767, so index 0 shows that the draw is neither used as it is nor divided
  // by a count of zero.
  facts.tips.clear();
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  w->SendMsg(nullptr, WindowMsg::Command, 241);
  EXPECT_EQ(w->Index(), 0);
}

// A tip shows under the heading line, each of its lines wrapped at 38
// characters.
TEST_F(TipOfTheDayTest, ATipShowsUnderItsHeadingWrappedAt38Characters) {
  ScopedMessages messages{h.State().MsgStrings(), {{175, "Did you know?"}}};
  // The 50 letters give rows of 38 and 12, which with the heading and "short" make the four rows.
  facts.tips = {{std::string(50, 'a'), "short"}};
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Viewer(), nullptr);
  ASSERT_EQ(w->Viewer()->RowCount(), 4);
  EXPECT_EQ(w->Viewer()->RowText(0), "Did you know?");
  EXPECT_EQ(w->Viewer()->RowText(1), std::string(38, 'a'));
  EXPECT_EQ(w->Viewer()->RowText(2), std::string(12, 'a'));
  EXPECT_EQ(w->Viewer()->RowText(3), "short");
}

// The item-window edges: the left one at x 0, the right one flush with the
// right edge whatever its width (here 9 pixels, its last column red).
TEST_F(TipOfTheDayTest, TheRightEdgeArtEndsAtTheWindowsRightEdge) {
  const std::string art = "유저인터페이스\\basic_interface\\";
  h.Resources().bitmaps[art + "itemwin_left.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(7, 8, [](int, int) { return 0xFF0000FFu; });
  // Only column 8 is red, so red at width - 1 with green at width - 2 puts the art's start at
  // width - 9. Placed for a width of 7, it would show green column 6 at the edge.
  h.Resources().bitmaps[art + "itemwin_right.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      9, 8, [](int x, int) { return x == 8 ? 0xFFFF0000u : 0xFF00FF00u; });
  auto* w = dynamic_cast<UITipOfTheDayWnd*>(m.MakeWindow(38));
  ASSERT_NE(w, nullptr);
  w->OnDraw();
  const auto pixel = [w](int x, int y) {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  const int width = w->GetWidth();
  // The art is 8 pixels high and these rows are 43 apart, so a single unstretched copy could not
  // colour both.
  for (const int y : {17, 60}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(pixel(0, y), 0x0000FFu);
    EXPECT_EQ(pixel(width - 1, y), 0xFF0000u);
    EXPECT_EQ(pixel(width - 2, y), 0x00FF00u);
  }
}

}  // namespace
}  // namespace uitest
