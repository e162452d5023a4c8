// The party's small windows: three mini party windows docked on an 800 x 600
// screen (the player's own, a member dragged onto a held cell so that the
// two swapped, an off-line member), and the party settings of a led party,
// the party-forming window, the invitation and a join request.
#include <cstdlib>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/party/UIMiniPartyWnd.h"
#include "ui/party/UIPartySettingWnd.h"
#include "ui/party/UIRequestJoinPartyWnd.h"
#include "fakes/ui/messenger/UIMessengerGroupWndFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);
void AddMessengerArt(UiHarness& h);
void FillSceneParty(CClientState& state);

namespace {

using namespace item_art;

// A field under the mini windows, so that their translucent frames show.
class Field : public UIWindow {
 public:
  void OnDraw() override {
    ClearDC(0x3C6E8A);
    for (int y = 0; y < height_; y += 12) FillRect(0, y, width_, 3, 0xFF4A7E98);
  }
};

void AddPartyArt(UiHarness& h) {
  AddMessengerArt(h);
  auto& b = h.Resources().bitmaps;
  AddAnswerBoxArt(b);
  // Radio buttons as diamonds, filled when chosen.
  for (const bool on : {true, false})
    b[kUi + (on ? "radiobtn_on.bmp" : "radiobtn_off.bmp")] = Art(11, 11, [on](int x, int y) -> uint32_t {
      const int d = std::abs(x - 5) + std::abs(y - 5);
      return d > 5 ? 0xFFFF00FF : d == 5 ? 0xFF404040 : on && d <= 2 ? 0xFF2060C0 : 0xFFFFFFFF;
    });
  // The mini frame: a dark, half-clear plate with a lighter rim.
  b[kUi + "renewalparty\\img_partymini_bg.tga"] = Art(151, 38, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 150 || y == 37) return 0x90C8B8A8;
    return 0x58201810;
  });
  for (int job : {0, 1, 4020, 7})
    b[kUi + "UIRenewal\\JobIcon\\mini\\icon_job_" + std::to_string(job) + ".bmp"] =
        Icon(job == 1 ? 0xFFC05030 : job == 4020 ? 0xFF3080C0 : job == 7 ? 0xFF50A050 : 0xFF909090);
  b[kUi + "UIRenewal\\uiadventureragency\\bg_agency_admit.bmp"] = Art(220, 160, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 219 || y == 159) return 0xFF806858;
    return y < 17 ? 0xFFC8B8A8 : 0xFFF4EEE6;
  });
  b[kUi + "uiadventureragency\\btn_block_on.bmp"] = Block(20, 20, 0xFFC03030, 0xFF603030);
  b[kUi + "uiadventureragency\\btn_block_off.bmp"] = Block(20, 20, 0xFFF0F0F0, 0xFF606060);
}

// The docking entries kept in the scene's client state.
class SceneMiniFacts : public ui::FakeMessengerFacts {
 public:
  explicit SceneMiniFacts(CClientState& state) : state_(state) {}
  Gauge PlayerGauge() override { return {3120, 4000, 210, 380}; }
  bool MemberGauge(uint32_t accountId, Gauge* out) override {
    if (accountId != 150002) return false;
    *out = {900, 2600, 0, 0};
    return true;
  }
  void SetMiniPartySlot(uint32_t accountId, int32_t slot) override { state_.SetMiniPartySlot(int32_t(accountId), slot); }

 private:
  CClientState& state_;
};

}  // namespace

void MiniPartyScene(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  FillSceneParty(state);
  AddPartyArt(h);
  UIWindowMgr& m = h.Mgr();
  Place(m, new Field(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  party::InstallMiniPartyDock(m);
  static std::unique_ptr<SceneMiniFacts> facts;
  facts = std::make_unique<SceneMiniFacts>(state);
  state.AddMiniPartyEntry(150001, 1);
  state.AddMiniPartyEntry(150002, 2);
  state.AddMiniPartyEntry(150004, 9);
  party::RebuildMiniPartyWindows(m, *facts);
  // Oren's window dragged onto Mira's cell: the two swap.
  UIWindow* oren = m.FindMiniPartyWndById(150004);
  const int x = oren->GetX() + 60, y = oren->GetY() + 20;
  h.MoveTo(x, y);
  h.PressLeft();
  h.Frame();
  h.MoveTo(x - 80, y + 20);
  h.Frame();
  h.MoveTo(x - 150, y + 45);
  h.Frame();
  h.ReleaseLeft();
  h.Frame();
  h.Frame();
}

void PartySettingsScene(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  FillSceneParty(state);
  state.Party().options = {true, false};
  AddPartyArt(h);
  UIWindowMgr& m = h.Mgr();
  auto* settings = Place(m, new UIPartySettingWnd(), 10, 10, 130, 245);
  settings->SendMsg(settings, WindowMsg::Command, UIPartySettingWnd::kRadio);  // nothing picked: unchanged
  Place(m, new UIPartySettingWnd(), 150, 10, 130, 220);
  Place(m, new UIPartyInvitationToWnd(), 290, 10, 150, 100);
  auto* request = Place(m, new UIRequestJoinPartyWnd(), 290, 120, 220, 160);
  static state::JoinRequestQueue queue;
  state::JoinRequest tomo;
  tomo.name = "Tomo";
  tomo.requesterA = tomo.requesterB = 150006;
  tomo.job = 7;
  tomo.level = 42;
  UIRequestJoinPartyWnd::Show show{&tomo, &queue};
  request->SendMsg(nullptr, WindowMsg::ShowRequest, reinterpret_cast<intptr_t>(&show));
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
