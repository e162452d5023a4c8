// Small windows of play: the memorial dungeon window of a dungeon ready to
// enter (the leader's destroy button, a wrapped deadline), the mileage panel,
// the warp list with a random place, a map and "cancel", the note window with
// its wrapped text, and the account-limited sale tool after a look-up.
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "state/memorial/MemorialRecord.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/memorial/UIMemorialDunWnd.h"
#include "ui/notice/UIAccountLimitedToolWnd.h"
#include "ui/notice/UIMileageWnd.h"
#include "ui/notice/UINoteWnd.h"
#include "ui/notice/UIWarpWnds.h"
#include "fakes/ui/notice/UIMileageWndFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneMemorial : public ui::MemorialFacts {
 public:
  const state::MemorialRecord& Dungeon() override { return record; }
  bool PartyLeader() override { return true; }
  void SetShown(bool) override {}
  state::MemorialRecord record;
};

}  // namespace

void SmallWindowsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "mileage_bg1.bmp"] = Art(150, 70, [](int x, int y) -> uint32_t {
    return (x + y) % 16 < 8 ? 0xFF2C4A6E : 0xFF35587F;
  });
  for (const char* stem : {"btn_close", "btn_search", "btn_AddItem", "btn_deleteItem"})
    for (const char* look : {"", "_a", "_b", "_c"}) b[kUi + stem + look + ".bmp"] = Block(42, 20, 0xFFE8E0C8, 0xFF404040);

  static SceneMemorial memorial;
  memorial.record = {};
  memorial.record.name = "Sealed Shrine";
  memorial.record.state = state::MemorialRecord::kReady;
  memorial.record.enterLimitTime = 1797000000u;
  Place(m, new UIMemorialDunWnd(memorial), 10, 10, 200, 150);

  static FakeMileageRecordPort mileageRecord;
  auto* mileage = Place(m, new UIMileageWnd(mileageRecord), 220, 10, 150, 70);
  mileage->SetCountdown(42, 754);

  auto* warp = Place(m, new UIShowWarpWnd(), 220, 90, 280, 120);
  for (const char* name : {"Random", "prt_fild08.gat", "cancel"})
    warp->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(name));

  auto* note = Place(m, new UINoteWnd(), 10, 220, 358, 275);
  note->SendMsg(nullptr, WindowMsg::SetupRecord, 3221);

  auto* tool = Place(m, new UIAccountLimitedToolWnd(), 380, 220, 390, 350);
  tool->EditAt(UIAccountLimitedToolWnd::kName)->SetText("Red_Potion");
  tool->SendMsg(nullptr, WindowMsg::Answer, 0, 501);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
