// The guild window's frame: which tabs the guild's mask opens, the shared
// layout record (checked against the screen, kept across closing), the tab
// strip's clicks and the one-time mask request.
#include "GuildFixture.h"

#include <string>

#include "state/guild/GuildRecord.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowLayouts.h"

namespace {

using guildtest::GuildTest;
using namespace ui::guild;

TEST(GuildFrameRules, TheMaskOpensTabsByTheirBits) {
  const struct {
    int32_t mask;
    const char* allowed;  // tabs 0..6
  } cases[] = {
      {-1, "1111110"},  // not known yet: every bit is set
      {0, "1001000"},   // the information and skill tabs are always open
      {0x01, "1101000"},
      {0x02, "1011000"},
      {0x10, "1001100"},
      {0x80, "1001010"},
      {0x04 | 0x08 | 0x20 | 0x40, "1001000"},  // other bits open nothing
  };
  for (const auto& c : cases) {
    std::string got;
    for (int tab = 0; tab <= 6; ++tab) got += TabAllowed(tab, c.mask) ? '1' : '0';
    EXPECT_EQ(got, c.allowed) << c.mask;
  }
  EXPECT_FALSE(TabAllowed(-1, -1));
  EXPECT_FALSE(TabAllowed(7, -1));
}

TEST(GuildFrameRules, NamesAreCutAtTheNamelessMarker) {
  EXPECT_EQ(CutNamelessMarker("무명<NAMELESS>"), "무명");
  EXPECT_EQ(CutNamelessMarker("Ash"), "Ash");
  EXPECT_EQ(CutNamelessMarker("<NAMELESS>"), "");
  EXPECT_EQ(CutNamelessMarker("a<NAMELESS>b<NAMELESS>"), "a");
}

TEST_F(GuildTest, AStoredLayoutIsKeptOnlyWhenItFitsTheScreen) {
  const struct {
    int x, y, w, h, tab;
    bool kept;
  } cases[] = {
      {240, 163, 400, 317, 6, true},  // the lower right corner of 640 x 480
      {0, 0, 400, 317, 0, true},
      {241, 0, 400, 317, 0, false},
      {0, 164, 400, 317, 0, false},
      {-1, 0, 400, 317, 0, false},
      {0, -1, 400, 317, 0, false},
      {0, 0, 401, 317, 0, false},
      {0, 0, 400, 316, 0, false},
      {0, 0, 400, 317, 7, false},
      {0, 0, 400, 317, -1, false},  // taken unsigned
  };
  LayoutRecord record(m, "GUILDWNDINFO");
  for (const auto& c : cases) {
    record.SetRect(c.x, c.y, c.w, c.h);
    record.Set("CURTAB", c.tab);
    ValidateGuildLayout(record, 640, 480);
    const WndInfo r = record.Rect();
    const bool kept = r.x == c.x && r.y == c.y && r.width == c.w && r.height == c.h && record.Get("CURTAB") == c.tab;
    EXPECT_EQ(kept, c.kept) << c.x << "," << c.y << " " << c.w << "x" << c.h << " tab " << c.tab;
    if (!c.kept) {
      EXPECT_EQ(r.x, 0);
      EXPECT_EQ(r.y, 34);
      EXPECT_EQ(r.width, 400);
      EXPECT_EQ(r.height, 317);
      EXPECT_EQ(record.Get("CURTAB"), 0);
    }
  }
}

TEST_F(GuildTest, OpeningTheGuildWindowShowsTheStoredTabAndAsksForTheMaskOnce) {
  UIGuildWnd* frame = OpenGuild();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->TabIndex(), 0);
  EXPECT_EQ(m.GetWindow(WindowId::GuildInfoManage), frame);
  EXPECT_EQ(frame->GetX(), 0);
  EXPECT_EQ(frame->GetY(), 34);
  EXPECT_EQ(frame->GetWidth(), 400);
  EXPECT_EQ(frame->GetHeight(), 317);
  for (int tab = 0; tab < kTabCount; ++tab) {
    ASSERT_NE(frame->TabLabel(tab), nullptr);
    EXPECT_EQ(frame->TabLabel(tab)->GetX(), 3 + 66 * tab);
  }
  EXPECT_EQ(ModeMessageCount(105), 1);
  // A known mask asks nothing.
  CloseGuild();
  data.guild.tabMask = 0xFF;
  ClearModeMessages();
  ASSERT_NE(OpenGuild(), nullptr);
  EXPECT_EQ(ModeMessageCount(105), 0);
}

TEST_F(GuildTest, TheStripSwitchesToAllowedTabsAtTheSamePlace) {
  RegisterProbeTabs();
  data.guild.tabMask = 0x01;  // members only among the guarded tabs
  UIGuildWnd* frame = OpenGuild();
  ASSERT_NE(frame, nullptr);
  frame->Move(100, 60);
  const struct {
    int x;          // in the strip, window coordinates
    int openAfter;  // the tab shown after the click
  } clicks[] = {
      {10, 0},          // the open tab: nothing
      {66 * 2 + 5, 0},  // positions: not in the mask
      {66 * 1 + 5, 1},  // members
      {66 * 3 + 5, 3},  // skills: always
      {397, 3},         // past the sixth tab
      {66 * 5 + 5, 3},  // notice: not in the mask
      {66 * 0 + 5, 0},
  };
  for (const auto& c : clicks) {
    UIGuildWnd* open = OpenFrame();
    ASSERT_NE(open, nullptr);
    open->OnLBtnDown(c.x, 30);
    h.Frame();
    UIGuildWnd* now = OpenFrame();
    ASSERT_NE(now, nullptr) << c.x;
    EXPECT_EQ(now->TabIndex(), c.openAfter) << c.x;
    EXPECT_EQ(now->GetX(), 100) << c.x;
    EXPECT_EQ(now->GetY(), 60) << c.x;
    EXPECT_EQ(OpenGuildWindowCount(), 1) << c.x;
  }
}

TEST_F(GuildTest, ClosingKeepsTheTabAndPlaceForTheNextOpening) {
  RegisterProbeTabs();
  UIGuildWnd* frame = OpenGuild();
  ASSERT_NE(frame, nullptr);
  frame->SendMsg(nullptr, WindowMsg::SwitchTab, 4);
  h.Frame();
  ASSERT_NE(OpenFrame(), nullptr);
  OpenFrame()->Move(30, 40);
  OpenFrame()->SendMsg(nullptr, WindowMsg::Command, kCloseId);
  h.Frame();
  EXPECT_EQ(OpenFrame(), nullptr);
  UIGuildWnd* again = OpenGuild();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->TabIndex(), 4);
  EXPECT_EQ(again->GetX(), 30);
  EXPECT_EQ(again->GetY(), 40);
  // The overall page made by its id is the tab the next opening shows.
  CloseGuild();
  ASSERT_NE(m.MakeWindow(WindowId::GuildTotalInfo), nullptr);
  CloseGuild();
  ASSERT_NE(OpenGuild(), nullptr);
  EXPECT_EQ(OpenFrame()->TabIndex(), 6);
  // Tab 6 is never reached through the strip message.
  OpenFrame()->SendMsg(nullptr, WindowMsg::SwitchTab, 0);
  h.Frame();
  OpenFrame()->SendMsg(nullptr, WindowMsg::SwitchTab, 6);
  h.Frame();
  EXPECT_EQ(OpenFrame()->TabIndex(), 0);
}

}  // namespace
