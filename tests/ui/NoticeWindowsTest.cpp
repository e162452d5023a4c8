// The notices of play: the item notice's width rule and five-second life, its
// charset marks left undrawn in a language that marks its texts, and the
// one-button notices opening their windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiFixture.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "ui/notice/UINoticeWnds.h"

namespace {

using uitest::UiTest;

// Drives real notice windows through a window manager and checks the text, width, lifetime and
// button effects they report. Each test makes its notice by window id, feeds it by message and
// then reads it back. Time moves only when a test advances the harness clock, and expiry is looked
// at after an explicit OnProcess call. Making a notice that is already open yields the same
// object, which the lifetime test relies on.
class NoticeWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterNoticeWindows(m.Registry());
  }
  // Strings travel as addresses cast to integers, so both must outlive the SendMsg call. Returns
  // null, with nothing sent, if the window is not made or has another type.
  UINotifyItemObtainWnd* Obtain(int32_t count, const std::string& name) {
    auto* w = dynamic_cast<UINotifyItemObtainWnd*>(m.MakeWindow(WindowId::NotifyItemObtain));
    if (w)
      w->SendMsg(nullptr, WindowMsg::ShopMode, 0, count, reinterpret_cast<intptr_t>(&id),
                 reinterpret_cast<intptr_t>(&name));
    return w;
  }
  // A member, so its address stays valid across calls and a test can change it before calling
  // Obtain.
  std::string id = "501";
};

// The cases fit text + 54, plus 28 unless that sum is a multiple of 28: 2 gives 56 and stays, 3
// gives 57 and becomes 85.
TEST_F(NoticeWindowsTest, ItemNoticeWidthAddsOneStepUnlessAlreadyAMultiple) {
  struct Case {
    int text, width;
  } cases[] = {{2, 56}, {3, 85}, {0, 82}, {30, 84}, {31, 113}};
  for (const Case& c : cases) EXPECT_EQ(UINotifyItemObtainWnd::WidthFor(c.text), c.width) << c.text;
}

// A name too wide for the notice is drawn character by character; a charset
// mark in it is drawn only where the language does not mark its texts.
TEST_F(NoticeWindowsTest, ItemNoticeSkipsCharsetMarksWhenItWrapsInAMarkingLanguage) {
  h.State().m_itemTables.Items()[1201].identifiedName = "|01Sword of the very long and winding northern road";
  ITEM_INSTANCE sword;
  sword.SetItemId(1201);
  sword.identified = 1;
  sword.count = 1;
  id = "1201";
  for (bool marking : {false, true}) {
    SCOPED_TRACE(marking ? "marking language" : "plain language");
    ClientInfoSettings info;
    info.multiCharset = marking;
    h.Keyboard().language.SetClientInfo(&info);
    auto* w = Obtain(1, "Sword");
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&sword));
    h.KeepTexts();
    w->Invalidate();
    h.Frame();
    std::string drawn;
    // The far-off start value makes the first text count as a row.
    int rows = 0, lastY = -1000;
    for (const auto& t : h.ShownTexts())
      if (t.window == w) {
        drawn += t.drawn.text;
        if (std::abs(t.drawn.y - lastY) > 1) ++rows;  // the "..." sits a pixel higher
        lastY = t.drawn.y;
      }
    EXPECT_EQ(rows, 2) << drawn;  // wrapped onto the second line
    EXPECT_EQ(drawn.find('|') != std::string::npos, !marking) << drawn;
    // The name follows the mark directly, so this catches a skip that swallows too much.
    EXPECT_NE(drawn.find("Sword"), std::string::npos) << drawn;
    // Without this the next pass would get the same notice back instead of a new one.
    m.RemoveAllWindows();
    // Undone before info leaves scope at the end of the pass.
    h.Keyboard().language.SetClientInfo(nullptr);
  }
}

TEST_F(NoticeWindowsTest, ItemNoticeLastsFiveSecondsFromTheLatestPickUpAndFollowsItsText) {
  auto* w = Obtain(3, "Apple");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->AcceptsMouse());
  EXPECT_EQ(w->IconId(), "501");
  EXPECT_NE(w->Text().find("Apple"), std::string::npos);
  EXPECT_NE(w->Text().find('3'), std::string::npos);
  const int shortWidth = w->GetWidth();

  h.Clock().Advance(4000);
  w->OnProcess();
  ASSERT_EQ(m.GetWindow(WindowId::NotifyItemObtain), w);
  // A second pick-up reuses the notice, restarts the period and widens it.
  ASSERT_EQ(Obtain(12, "A much longer item name than before"), w);
  EXPECT_GT(w->GetWidth(), shortWidth);
  // Now 8000 ms after the first pick-up but 4000 after the second, so survival proves the restart.
  h.Clock().Advance(4000);
  w->OnProcess();
  ASSERT_EQ(m.GetWindow(WindowId::NotifyItemObtain), w);
  h.Clock().Advance(1001);
  w->OnProcess();
  // Looked up by id, since w may no longer be a live window here.
  EXPECT_EQ(m.GetWindow(WindowId::NotifyItemObtain), nullptr);
}

TEST_F(NoticeWindowsTest, ZenyNoticeHasNoIconAndCommaGroupedAmount) {
  auto* w = dynamic_cast<UINotifyItemObtainWnd*>(m.MakeWindow(WindowId::NotifyItemObtain));
  ASSERT_NE(w, nullptr);
  // The 1 selects the money form; an id is passed as well, yet no icon may result.
  w->SendMsg(nullptr, WindowMsg::ShopMode, 1, 1234567, reinterpret_cast<intptr_t>(&id));
  EXPECT_TRUE(w->Zeny());
  EXPECT_TRUE(w->IconId().empty());
  EXPECT_NE(w->Text().find("1,234,567"), std::string::npos);
}

TEST_F(NoticeWindowsTest, ButtonOpensTheRelatedWindowAndOtherButtonsDoNot) {
  struct Case {
    int notice, target;
  } cases[] = {{WindowId::NotifyLevelUp, WindowId::Status},
               {WindowId::NotifyJobLevelUp, WindowId::NewSkillList},
               {WindowId::NotifyQuest, WindowId::RenewQuest}};
  for (const Case& c : cases) {
    Row(c.target);
    UIWindow* notice = m.MakeWindow(c.notice);
    ASSERT_NE(notice, nullptr) << c.notice;
    // The foreign button id goes first, while the target window is still absent.
    notice->SendMsg(nullptr, WindowMsg::Command, 188);
    EXPECT_EQ(m.GetWindow(c.target), nullptr) << c.notice;
    notice->SendMsg(nullptr, WindowMsg::Command, UINotifyLevelUpWnd::kButton);
    EXPECT_NE(m.GetWindow(c.target), nullptr) << c.notice;
  }
}

}  // namespace
