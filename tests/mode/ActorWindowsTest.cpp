// The windows over actors: made beneath the other windows in their sizes,
// filled through the actors' handle, given back once, and harmless once the
// window manager has closed them (also to a window made at the same address).
#include <gtest/gtest.h>

#include "mode/game/overlay/ActorWindows.h"
#include "platform/Clock.h"
#include "shell/Mouse.h"
#include "state/ClientState.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIGauges.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/core/WindowContext.h"
#include "fakes/state/FakeClientState.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace {

// The windows' services with no art, no text widths, a screen that draws
// nothing, no mode, no replay and no key down.
class NoArt : public ui::FakeUiResources {
 public:
  std::string GetUIPath(const std::string& name) override { return name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
};
class NoTextWidths : public ui::FakeTextServices {
 public:
  int TextWidth(std::string_view, int) override { return 0; }
};
class BlankScreen : public ui::FakeScreenRenderer {
 public:
  int Width() override { return 640; }
  int Height() override { return 480; }
  RenderPrimQuad* NewQuad() override { return nullptr; }
  void AddPrim(RenderPrim*, int) override {}
  bool RenderListToTexture(int, int, std::vector<RenderPrim*>&, CTexture*&) override { return false; }
  void UploadSurface(CDCBitmap&, CTexture*&) override {}
  void DrawSurface(CDCBitmap&, int, int, int, int, uint32_t) override {}
  void DrawTexture(CTexture*, int, int, int, int, uint32_t) override {}
  void DrawTextureStretched(CTexture*, int, int, int, int, uint32_t) override {}
  void DrawSolidRect(int, int, int, int, uint32_t) override {}
  CTexture* GetTexture(const std::string&) override { return nullptr; }
  CSurface* CreateWallpaperSurface(int, int) override { return nullptr; }
  void DestroySurface(CSurface*) override {}
};
class NoMode : public ui::FakeModeAccess {
 public:
  int CurrentModeType() override { return -1; }
  intptr_t SendModeMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
  void RunModeFrame() override {}
  void SetCursorAction(int) override {}
  bool ProgramClosing() override { return false; }
};
class NoReplay : public ui::FakeReplayStatus {
 public:
  bool IsPlayingBack() override { return false; }
  bool IsRecording() override { return false; }
};
class NoKeys : public ui::FakeKeyboard {
 public:
  bool IsKeyDown(uint32_t) override { return false; }
  void SetTextInput(bool) override {}
  void SetCompositionPlace(int, int, int, int) override {}
};

class ActorWindowsTest : public ::testing::Test {
 protected:
  NoArt resources_;
  NoTextWidths text_;
  FakeClientState state_;
  ui::FakeCommandSink commands_;
  ui::FakeChatOutput chat_;
  ui::FakeSoundPlayer sound_;
  platform::FakeClock clock_;
  BlankScreen screen_;
  NoMode mode_;
  NoReplay replay_;
  NoKeys keyboard_;
  ui::WindowContext context_{resources_, text_, state_, commands_, chat_, sound_, clock_,
                             screen_,  mode_,      replay_, keyboard_};
  UIWindowMgr windows_{context_};
  ActorWindowHost host_{windows_};

  // The manager deletes posted windows at its next input step.
  void Sweep() {
    CMouse mouse;
    mouse.x = mouse.y = -100;
    windows_.ProcessInput(mouse);
  }
};

TEST_F(ActorWindowsTest, KindsGetTheirWindowsAndSizes) {
  struct Row {
    ActorWindowKind kind;
    int width, height;
  };
  const Row rows[] = {{ActorWindowKind::ChatRoomTitle, 140, 34}, {ActorWindowKind::ShopTitle, 140, 34},
                      {ActorWindowKind::BuyShopTitle, 140, 34},  {ActorWindowKind::CastGauge, 62, 6},
                      {ActorWindowKind::MonsterGauge, 60, 5}};
  for (const Row& row : rows) {
    ActorWindow* window = host_.Make(row.kind);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Width(), row.width) << static_cast<int>(row.kind);
    EXPECT_EQ(window->Height(), row.height) << static_cast<int>(row.kind);
  }
  // The last one is at the bottom of the manager's windows.
  EXPECT_NE(dynamic_cast<UIMonsterGage*>(windows_.Windows().front()), nullptr);
}

TEST_F(ActorWindowsTest, HandlesFillTheirWindows) {
  ActorWindow* balloon = host_.Make(ActorWindowKind::ChatBalloon);
  auto* ui = dynamic_cast<UITransBalloonText*>(windows_.Windows().front());
  ASSERT_NE(ui, nullptr);
  // Lines of at most 35 bytes, in the given colour and font.
  balloon->SetText(std::string(50, 'a'), 2, true, 0x00FF00);
  EXPECT_EQ(ui->Lines().size(), 2u);
  EXPECT_EQ(ui->textColour, 0x00FF00u);
  EXPECT_EQ(ui->fontKind, 2);
  balloon->Move(30, 40);
  EXPECT_EQ(ui->GetX(), 30);

  ActorWindow* gauge = host_.Make(ActorWindowKind::MonsterGauge);
  auto* hp = dynamic_cast<UIMonsterGage*>(windows_.Windows().front());
  ASSERT_NE(hp, nullptr);
  EXPECT_FALSE(gauge->HasHp());
  gauge->SetHp(30, 120);
  EXPECT_TRUE(gauge->HasHp());
  EXPECT_EQ(gauge->MaxHp(), 120);
  EXPECT_EQ(hp->hp, 30);
  gauge->SetText("ignored", 0, false, 0);  // not a balloon: nothing

  ActorWindow* cast = host_.Make(ActorWindowKind::CastGauge);
  auto* bar = dynamic_cast<UIRechargeGage*>(windows_.Windows().front());
  ASSERT_NE(bar, nullptr);
  cast->SetProgress(250, 1000);
  EXPECT_EQ(bar->value, 250);
  EXPECT_EQ(bar->maximum, 1000);

  ActorWindow* shop = host_.Make(ActorWindowKind::ShopTitle);
  auto* title = dynamic_cast<UIMerchantShopTitle*>(windows_.Windows().front());
  ASSERT_NE(title, nullptr);
  shop->SetOwnerId(4711);
  EXPECT_EQ(title->MerchantId(), 4711u);
  shop->Show(false);
  EXPECT_FALSE(title->IsShown());
}

// The companions' gauges follow the client state's values as they change
// (the fourth own unit's those the host is given).
TEST_F(ActorWindowsTest, CompanionGaugesReadTheirValuesFromTheClientState) {
  ActorWindowHost host{windows_, &state_};
  int64_t own[4] = {};
  host.SetOwnUnitValues([&own](int which) { return own[which]; });
  state::CompanionsRecord& c = state_.Companions();
  struct Row {
    int kind, height;
    std::vector<int64_t> bars;  // current, maximum of each bar in turn
  };
  auto gauge = [&](int kind, uint32_t id) {
    ActorWindow* window = host.Make(ActorWindowKind::CompanionGauge);
    window->SetCompanion(kind, id);
    return dynamic_cast<UIPlayerGage*>(windows_.Windows().front());
  };
  UIPlayerGage* homun = gauge(8, 0);
  UIPlayerGage* merc = gauge(9, 0);
  UIPlayerGage* summon = gauge(13, 77);
  UIPlayerGage* fourth = gauge(10, 0);
  ASSERT_TRUE(homun && merc && summon && fourth);
  own[0] = 70, own[1] = 100, own[2] = 8, own[3] = 30;
  c.homun.hp = 40, c.homun.maxHp = 90, c.homun.sp = 5, c.homun.maxSp = 20, c.homun.hunger = 55;
  c.merc.counters[0] = 300, c.merc.counters[1] = 400, c.merc.counters[2] = 10, c.merc.counters[3] = 60;
  EXPECT_EQ(summon->sources[0](), -1);  // not known yet
  c.summonedUnitValues[77] = {12, 80};
  for (const Row& row : {Row{8, 13, {40, 90, 5, 20, 55, 100}}, Row{9, 9, {300, 400, 10, 60}}, Row{13, 5, {12, 80}},
                         Row{10, 9, {70, 100, 8, 30}}}) {
    UIPlayerGage* g = row.kind == 8 ? homun : row.kind == 9 ? merc : row.kind == 10 ? fourth : summon;
    EXPECT_EQ(g->GetHeight(), row.height) << row.kind;
    for (size_t i = 0; i < row.bars.size(); ++i) {
      ASSERT_TRUE(g->sources[i]) << row.kind << " " << i;
      EXPECT_EQ(g->sources[i](), row.bars[i]) << row.kind << " " << i;
    }
  }
  c.homun.hp = 1;
  EXPECT_EQ(homun->sources[0](), 1);
  own[0] = 2;
  EXPECT_EQ(fourth->sources[0](), 2);
}

TEST_F(ActorWindowsTest, GivingBackAndClosedWindows) {
  ActorWindow* first = host_.Make(ActorWindowKind::ChatBalloon);
  ActorWindow* second = host_.Make(ActorWindowKind::CastGauge);
  ASSERT_EQ(host_.Count(), 2u);
  const size_t before = windows_.Windows().size();
  host_.Delete(first);
  EXPECT_EQ(host_.Count(), 1u);
  host_.Delete(first);  // a second time, or a handle of another host: ignored
  EXPECT_EQ(host_.Count(), 1u);
  Sweep();
  EXPECT_EQ(windows_.Windows().size(), before - 1);
  // The manager closes the gauge itself: the handle does nothing and answers 0.
  windows_.RemoveWindow(windows_.Windows().front());
  second->Move(5, 5);
  second->SetProgress(1, 2);
  EXPECT_EQ(second->Width(), 0);
  host_.Delete(second);
  EXPECT_EQ(host_.Count(), 0u);

  // A window made after the manager closed a handle's window often takes its
  // memory: the handle leaves it alone.
  ActorWindow* gauge = host_.Make(ActorWindowKind::MonsterGauge);
  windows_.RemoveWindow(windows_.Windows().front());
  auto* later = new UIMonsterGage();
  later->Create(30, 3);
  windows_.AddWindowAtBottom(later);
  gauge->SetHp(5, 10);
  gauge->Move(7, 7);
  EXPECT_EQ(gauge->Width(), 0);
  EXPECT_EQ(later->hpMax, 0);
  EXPECT_EQ(later->GetX(), 0);
}

}  // namespace

TEST_F(ActorWindowsTest, TheRoomSignCarriesTheRoomItEnters) {
  ActorWindow* sign = host_.Make(ActorWindowKind::ChatRoomTitle);
  auto* title = dynamic_cast<UIChatRoomTitle*>(windows_.Windows().front());
  ASSERT_NE(title, nullptr);
  // The title alone: no counts, no room to enter.
  sign->SetText("Meet", 0, false, 0);
  EXPECT_EQ(title->Room().type, 3);
  state::ChatRoom room;
  room.title = "Meet";
  room.type = 1;
  room.members = 2;
  room.limit = 20;
  room.roomId = 7;
  sign->SetRoom(room, 0);
  EXPECT_EQ(title->Room().roomId, 7);
  EXPECT_EQ(title->Room().type, 1);
  EXPECT_EQ(title->Room().members, 2);
  // Another kind of window ignores a room.
  ActorWindow* shop = host_.Make(ActorWindowKind::ShopTitle);
  shop->SetRoom(room, 0);
}
