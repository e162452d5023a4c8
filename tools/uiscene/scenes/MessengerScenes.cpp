// The messenger on its two tabs (a led party with an on-line member, an
// off-line one and gauges; friends with on-line marks and a selected row)
// next to the friend options, and a whisper window over a field with a
// conversation, its friend tag and the partner's C-code.
#include <memory>
#include <string>

#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/whisper/UIWhisperWnd.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"
#include "fakes/ui/messenger/UIMessengerGroupWndFakes.h"
#include "fakes/ui/whisper/UIWhisperWndFakes.h"

namespace uiharness {

// Fixed client data and painted bitmaps stand in for the game here, and real messenger and whisper
// windows are driven by messages over them. In the two scene functions the art goes in first, then
// the windows are placed, sent their tab choices or chat lines, and drawn for two frames. Account
// 150002 links the data: the party, the friend list and the member gauge use it for the same
// person. The fakes behind the windows are static, so they are still there after a scene function
// has returned.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

const std::string kParty = kUi + "renewalparty\\";

// A square button face with a mark in the middle in the colour.
std::shared_ptr<CBitmapRes> Face(uint32_t mark, uint32_t ground) {
  return Art(24, 24, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 23 || y == 23) return 0xFF5A4A40;
    const int dx = x - 12, dy = y - 12;
    // A disc of radius 5 around (12, 12), so the mark covers columns 7 to 17 and stays clear of
    // the border.
    return dx * dx + dy * dy <= 25 ? mark : ground;
  });
}

std::shared_ptr<CBitmapRes> Dot(int size, uint32_t colour) {
  return Art(size, size, [=](int x, int y) -> uint32_t {
    // With an even size the centre pixel lies right of the true middle. For size 12, r is 6:
    // column 0 holds one pixel of the disc, column 11 (dx = 5) holds seven.
    const int r = size / 2, dx = x - r, dy = y - r;
    return dx * dx + dy * dy <= r * r ? colour : 0xFFFF00FF;
  });
}

// Gauges of the members in sight.
class SceneMessengerFacts : public ui::FakeMessengerFacts {
 public:
  Gauge PlayerGauge() override { return {3120, 4000, 210, 380}; }
  bool MemberGauge(uint32_t accountId, Gauge* out) override {
    // Other accounts get false and an untouched out, so of the party filled below only Mira has a
    // member gauge.
    if (accountId != 150002) return false;
    *out = {1800, 2600, 95, 300};
    return true;
  }
};

// A meadow under the whisper window, so that its translucent body shows.
class Meadow : public UIWindow {
 public:
  void OnDraw() override {
    ClearDC(0x2E7A3C);
    // Stripes two pixels high start at every ninth row and give the flat green something to show
    // through.
    for (int y = 0; y < height_; y += 9) FillRect(0, y, width_, 2, 0xFF3A8A48);
  }
};

}  // namespace

// The one account number also becomes the character id, so ids are unique as long as the accounts
// are. Friends leave out job and level and get 0 for both.
MemberInfo SceneMember(uint32_t account, const char* name, const char* map, int role, int offline, uint32_t colour,
                       uint16_t job = 0, uint16_t level = 0) {
  MemberInfo m;
  m.accountId = account;
  m.charId = account;
  m.charName = name;
  m.mapName = map;
  m.state = role;
  m.offline = offline;
  m.color = colour;
  m.job = job;
  m.level = level;
  return m;
}

// The party of the party scenes: Aster (the player) leads, Mira is on-line,
// Oren off-line.
void FillSceneParty(CClientState& state) {
  state.SetCharName("Aster");
  state.AddPartyMember(SceneMember(150001, "Aster", "sample.gat", 0, 0, 0xFF3050A0, 1, 42));
  state.AddPartyMember(SceneMember(150002, "Mira", "prontera.gat", 1, 0, 0xFF207040, 4020, 50));
  state.AddPartyMember(SceneMember(150004, "Oren", "geffen.gat", 1, 1, 0xFF804020, 4020, 38));
  state.Party().name = "Lanterns";
  state.Party().leader = true;
}

// The messenger's and the party windows' art.
void AddMessengerArt(UiHarness& h) {
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  AddCrossCheckBoxArt(b);
  const uint32_t marks[11] = {0xFF2060C0, 0xFF20A060, 0xFF808080, 0xFFC08020, 0xFFC03030, 0xFF8040C0,
                              0xFF40A0C0, 0xFF30A030, 0xFFB05030, 0xFF3070D0, 0xFF909020};
  for (int i = 0; i < 11; ++i) {
    // The zero is part of the stem, not padding: i = 0 gives mesbtn_01 and i = 9 gives mesbtn_010.
    // The windows find the art by name, so keep this form.
    const std::string stem = kBasic + "mesbtn_0" + std::to_string(i + 1);
    b[stem + ".bmp"] = Face(marks[i], 0xFFEDE4D8);
    b[stem + "_a.bmp"] = Face(marks[i], 0xFFFFF6E8);
    b[stem + "_b.bmp"] = Face(marks[i], 0xFFD8CCBC);
    b[stem + "_disable.bmp"] = Face(0xFFB8B0A8, 0xFFE0DCD8);
  }
  for (const char* look : {"", "_a", "_b"})
    b[kBasic + "mesbtn_partymaster_01" + look + ".bmp"] = Face(0xFFD0A020, 0xFFEDE4D8);
  b[kBasic + "mesbtn_left.bmp"] = Block(7, 26, 0xFFCFC2B0, 0xFF9A8A78);
  // The middle piece passes one colour twice, so it shows no edge line when repeated between the
  // two ends.
  b[kBasic + "mesbtn_mid.bmp"] = Block(7, 26, 0xFFCFC2B0, 0xFFCFC2B0);
  b[kBasic + "mesbtn_right.bmp"] = Block(7, 26, 0xFFCFC2B0, 0xFF9A8A78);
  b[kBasic + "grp_online.bmp"] = Dot(12, 0xFF30B040);
  // Three crowns side by side, one in every 7 columns. The tips are at x = 3, 10 and 17 from y =
  // 1, widen to three pixels at y = 3 and join in a solid band from y = 6.
  b[kParty + "ico_partyCrown.bmp"] = Art(21, 10, [](int x, int y) -> uint32_t {
    return y >= 6 || (x % 7 == 3 && y >= 1) || (x % 7 >= 2 && x % 7 <= 4 && y >= 3) ? 0xFFE0B020 : 0xFFFF00FF;
  });
  b[kParty + "icon_party_me.bmp"] = Dot(10, 0xFF3070E0);
  b[kParty + "icon_party_on.bmp"] = Dot(10, 0xFF30B040);
  b[kParty + "icon_party_off.bmp"] = Dot(10, 0xFF909090);
  b[kParty + "bg_partymember.bmp"] = Block(56, 16, 0xFF605040, 0xFF403020);
  // These are the jobs the scene members have: 1 for Aster, 4020 for Mira and Oren, 0 for the
  // friends. A member with another job needs an icon added here.
  for (int job : {0, 1, 4020})
    b[kUi + "UIRenewal\\JobIcon\\mini2\\icon_job_" + std::to_string(job) + ".bmp"] =
        Icon(job == 1 ? 0xFFC05030 : job == 4020 ? 0xFF3080C0 : 0xFF909090);
  b[kUi + "btn_resize.bmp"] = Block(16, 16, 0xFFB0A898, 0xFF706860);
}

void MessengerScene(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  FillSceneParty(state);
  AddMessengerArt(h);
  UIWindowMgr& m = h.Mgr();
  state.AddFriend(SceneMember(150002, "Mira", "", 0, 0, 0xFF207040));
  state.AddFriend(SceneMember(150005, "Sam", "", 0, 1, 0xFF404040));
  state.AddFriend(SceneMember(150006, "Tomo", "", 0, 0, 0xFF603080));

  static SceneMessengerFacts facts;
  static FakeFriendOptions options;
  auto* party = Place(m, new UIMessengerGroupWnd(facts), 10, 10, 273, 326);
  party->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 2);
  // The tab is chosen before the row, because the two tabs are hit with different row steps: 34
  // pixels here, 23 for the friends. This y is 56, five pixels into the second step below the top
  // 17.
  party->HitTestRow(20, 17 + 34 + 5);
  auto* friends = Place(m, new UIMessengerGroupWnd(facts), 295, 10, 273, 326);
  friends->SendMsg(nullptr, WindowMsg::Command, UIMessengerGroupWnd::kTabRadio, 1);
  // y = 17 + 46 + 5 = 68, five pixels into the third step.
  friends->HitTestRow(20, 17 + 23 * 2 + 5);
  options.Set(2, 0);
  Place(m, new UIFriendOptionWnd(options), 295, 345, 213, 90);
  h.Frame();
  h.Frame();
}

void WhisperScene(UiHarness& h) {
  h.BuiltInMessages();
  AddMessengerArt(h);
  UIWindowMgr& m = h.Mgr();
  // Placed before the whisper window so that it lies beneath it.
  Place(m, new Meadow(), 0, 0, m.ScreenWidth(), m.ScreenHeight());
  static ui::FakeChatLineServices lines;
  static FakeClipboardPort clipboard;
  // The registry must know the whisper window and its two services before OpenWhisper asks for
  // one. It is given plain pointers, hence the static objects.
  RegisterWhisperWindow(m.Registry(), &lines, &clipboard);
  m.whisperPlace = WndInfo{20, 20, 344, 152};
  m.OpenWhisper("Mira", "Friend", "C0150002");
  UIWindow* whisper = m.FindWhisperWnd("Mira");
  // 30720 is 0x7800, with only the middle byte set, so it is green whichever end holds red. The
  // text travels as a pointer in the message; string literals stay valid for the whole run.
  for (auto [line, code] : {std::pair{"Mira : Psst, over here!", 0x222222u}, std::pair{"Aster : on my way", 30720u},
                            std::pair{"Mira : 분수대 옆에서 기다릴게요", 0x222222u}})
    whisper->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(line), code);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
