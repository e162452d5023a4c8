// The scene of the information windows: the bank window with a balance, a
// step-built amount and a refusal notice; the replay playback bar; the replay
// recording bar on its options page; and a frame holding a tree view (one node
// expanded, one selected) over an extended text viewer with a red span and a
// link element, from art made here.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/MsgStringTable.h"
#include "ui/core/ControlArt.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/info/UIBankWnd.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/replay/UIReplayWnds.h"
#include "ui/text/UIString.h"
#include "ui/controls/UITreeView.h"
#include "ui/manager/UIWindowMgr.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"

namespace uiharness {

namespace {

using namespace item_art;

// Sets up two still pictures of windows from made-up data and made-up art. Small classes derived
// from the fakes answer the windows' questions with constants, and AddInfoArt fills the bitmap
// table by file name. Each scene function adds the art first, then builds its windows over static
// data objects and passes each through Adopt, Create, Move and AddWindow. InfoWindows also sends
// messages that bring its windows into the wanted state, and these have to come before the two
// frames that draw the result.
const std::string kReplay = kUi + "replay_interface\\";

void AddInfoArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  // The chip sheet is 8 columns by 2 rows of 4-pixel cells. Cell (5, 0), for example, covers x 20
  // to 23 and y 0 to 3.
  b[kUi + "colorchip.bmp"] = Art(32, 8, [](int x, int y) -> uint32_t {
    const int cx = x / 4, cy = y / 4;
    if (cx == 0 && cy == 0) return 0xFFF4EFE6;
    if (cx == 5 && cy == 0) return 0xFF203040;
    return 0xFF808080;
  });
  // Draws one piece of the title bar. The flags put the dark edge on the outer ends alone, so
  // left, middle and right pieces meet without a line between them. The green channel grows by 6 a
  // row from 0x60 and reaches 0xBA on row 15, so it stays inside its byte; row 16 is the dark
  // bottom line.
  auto title = [](int width, bool left, bool right) {
    return Art(width, 17, [=](int x, int y) -> uint32_t {
      if (y == 16 || (left && x == 0) || (right && x == width - 1)) return 0xFF203050;
      const uint32_t shade = 0x60 + uint32_t(y) * 6;
      return 0xFF000000 | (0x30u << 16) | (shade << 8) | 0xC0u;
    });
  };
  b[kBasic + "titlebar_left.bmp"] = title(20, true, false);
  b[kBasic + "titlebar_mid.bmp"] = title(13, false, false);
  b[kBasic + "titlebar_right.bmp"] = title(20, false, true);
  b[kBasic + "sys_close_off.bmp"] = Block(11, 11, 0xFF804040, 0xFFE0E0E0);
  b[kBasic + "sys_close_on.bmp"] = Block(11, 11, 0xFFC04040, 0xFFFFFFFF);
  // No rim on the top row, since the 17-pixel title bar sits above: 17 + 136 gives the 153 the
  // bank window is created with.
  b[kUi + "bank\\bg_bank.bmp"] = Art(280, 136, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 279 || y == 135) return 0xFF6E6A60;
    return y > 110 ? 0xFFDCD8D0 : 0xFFF4EFE6;
  });
  for (const char* stem : {"deposit", "withdraw"}) {
    // The stem becomes a std::string so that == compares the letters and not two pointers.
    const uint32_t fill = std::string(stem) == "deposit" ? 0xFF70A070 : 0xFFA07070;
    for (const char* look : {"_out", "_over", "_press"})
      b[kUi + "bank\\btn_" + stem + look + ".bmp"] = Block(60, 20, fill, 0xFF303030);
  }
  for (const char* stem : {"upper", "buttom"})
    for (const char* look : {"_out", "_over", "_press"}) b[kUi + "bank\\btn_" + stem + look + ".bmp"] = Block(10, 10, 0xFFB0B0C0, 0xFF303030);
  for (const char* stem : {"10mil", "100mil", "1000mil", "max"})
    for (const char* look : {"_out", "_over", "_press"}) b[kUi + "bank\\btn_" + stem + look + ".bmp"] = Block(44, 16, 0xFFE0D8B0, 0xFF605830);
  b[kReplay + "replay_base.bmp"] = Art(197, 138, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 196 || y == 137) return 0xFF404860;
    return y < 20 ? 0xFF5A6A90 : 0xFFE6E8F0;
  });
  const std::pair<const char*, uint32_t> replayButtons[] = {
      {"replay_start_", 0xFF50A050}, {"replay_pause_", 0xFFA0A050}, {"replay_stop_", 0xFFA05050},
      {"replay_end_", 0xFF606060},   {"replay_speedadd_", 0xFF5070B0}, {"replay_speedmin_", 0xFF7090C0},
      {"btn_start_", 0xFF50A050},    {"btn_stop_", 0xFFA05050},    {"btn_save_", 0xFF5070B0},
      {"btn_setup_", 0xFF807050},    {"btn_close_", 0xFF606060}};
  // Eleven names with two looks each make 22 bitmaps; both looks share one picture.
  for (auto [name, fill] : replayButtons)
    for (const char* look : {"a", "b"}) b[kReplay + name + look + ".bmp"] = Block(22, 20, fill, 0xFF202020);
  // Frames 1 to 4 are a red disc and frame 5 a blue one, on the magenta key colour. The lambda
  // takes i by value, so each bitmap keeps its own number however late its pixels are asked for.
  for (int i = 1; i <= 5; ++i)
    b[kReplay + "replay_recrun_" + std::to_string(i) + ".bmp"] = Art(22, 22, [i](int x, int y) -> uint32_t {
      const int dx = x - 11, dy = y - 11;
      if (dx * dx + dy * dy > 81) return 0xFFFF00FF;
      return i == 5 ? 0xFF4060C0 : 0xFFD02020;
    });
  AddCrossCheckBoxArt(b);
  // A plus sign: row 4 and column 4, cut to pixels 2 to 6 so that it stays clear of the rim. The
  // next bitmap keeps just the row, which makes a minus.
  b[kBasic + "battle_option_b.bmp"] = Art(9, 9, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 8 || y == 8) return 0xFF606060;
    return (y == 4 || x == 4) && x > 1 && x < 7 && y > 1 && y < 7 ? 0xFF202020 : 0xFFFFFFFF;
  });
  b[kBasic + "wnd_mini_b.bmp"] = Art(9, 9, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 8 || y == 8) return 0xFF606060;
    return y == 4 && x > 1 && x < 7 ? 0xFF202020 : 0xFFFFFFFF;
  });
}

class SceneBank : public ui::FakeBankAccount {
 public:
  uint32_t AccountId() override { return 2000001; }
  int32_t Money() override { return 1234567; }
  int64_t BankBalance() override { return 98765432; }
};

class SceneReplay : public ui::FakeReplayControl {
 public:
  // 754000 ms is 12 min 34 s, a little under half of the 25 min 30 s total, so the position falls
  // inside the recording.
  uint32_t PlayTimeMs() override { return 754000; }
  // The same length as TotalTimeMs in packed form: 25 minutes in bits 16 to 23 and 30 seconds in
  // bits 24 to 31. Change both together or the two answers disagree.
  uint32_t TotalTime() override { return 0u | 25u << 16 | 30u << 24; }
  uint32_t TotalTimeMs() override { return (25u * 60u + 30u) * 1000u; }
  int SpeedIndex() override { return 4; }
  std::string LocationText() override { return "Location: prontera ( 150 , 182 )"; }
  // The array parameter is really a pointer, so the size is not checked: the caller must supply
  // room for ten bytes.
  void GetOptionBytes(uint8_t out[10]) override {
    const uint8_t bytes[10] = {1, 1, 1, 0, 0, 1, 1, 0, 0, 0};
    for (int i = 0; i < 10; ++i) out[i] = bytes[i];
  }
  bool UserNameFlag() override { return true; }
};

class PlainFrame : public UIFrameWnd {
 public:
  // Painted back to front: the clear would wipe whatever came before it, and the title needs its
  // strip underneath. The strip ends at row 16, above the children, which start at y 20.
  void OnDraw() override {
    ClearDC(0xFFF4EFE6);
    DrawBox(0, 0, width_, height_, 0xFF6E6A60);
    FillRect(1, 1, width_ - 2, 16, 0xFF406080);
    DrawText(6, 3, "Tree and text", 0, 0, 12, 0xFFFFFF, false, false);
  }
};

}  // namespace

void InfoWindows(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddInfoArt(h.Resources());
  // The ports answer fixed values and hold no state.
  static SceneBank bankData;
  // Static, so that the data is still there for windows that stay with the manager after this
  // function returns.
  static SceneReplay replayData;

  auto* bankWnd = new UIBank_NewWnd(bankData);
  m.Adopt(bankWnd);
  bankWnd->Create(280, 153);
  bankWnd->Move(10, 10);
  m.AddWindow(bankWnd);
  // The letter is what gets the amount refused, so this text must be in the field before command
  // 457 is sent.
  bankWnd->AmountField()->SetText("12a");
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 457);  // refused: the notice shows in red
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 386);  // + 1,000,000
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 387);  // + 100,000

  auto* bar = new UIReplayControlWnd(replayData);
  m.Adopt(bar);
  bar->Create(197, 138);
  bar->Move(310, 10);
  m.AddWindow(bar);
  bar->SendMsg(nullptr, WindowMsg::ReplayPlayPause);  // playing: the pause button shows

  // Shares replayData with the playback bar, so both show one recording.
  auto* rec = new UIReplayRECControlWnd(replayData, 0);
  m.Adopt(rec);
  rec->Create(194, 34);
  rec->Move(312, 160);
  m.AddWindow(rec);
  // Switches the bar to its options page.
  rec->SendMsg(nullptr, WindowMsg::Command, 418);

  auto* frame = new PlainFrame();
  m.Adopt(frame);
  frame->Create(290, 215);
  // The places leave gaps: the bank window ends at y 163, and this frame starts at 175 and ends at
  // x 300, left of the replay bars.
  frame->Move(10, 175);
  m.AddWindow(frame);
  auto* tree = frame->NewChild<UITreeView>();
  tree->Create(130, 190);
  tree->Move(6, 20);
  frame->AddChild(tree);
  // Adds a node under a parent, or at the top level for nullptr. The parent is set before AddNode,
  // so the tree can read it while placing the node. The returned pointer serves as parent for
  // later calls, so parents are added before their children.
  const auto add = [tree](TreeNode* parent, intptr_t id, const char* name) {
    auto* node = new TreeNode(id, 0, name);
    node->parent = parent;
    return tree->AddNode(node, false);
  };
  TreeNode* towns = add(nullptr, 1, "Towns");
  add(towns, 11, "Prontera");
  TreeNode* geffen = add(towns, 12, "Geffen");
  add(towns, 13, "A very long town name");
  TreeNode* fields = add(nullptr, 2, "Fields");
  add(fields, 21, "Plains");
  add(nullptr, 3, "Dungeons");
  // Gives the picture three kinds of top node: Towns open, Fields closed over one child, and
  // Dungeons with no children. Towns must be open for the selected Geffen row to show.
  towns->expanded = 1;
  tree->SendMsg(geffen->caption, WindowMsg::NodeSelected, reinterpret_cast<intptr_t>(geffen), 0, 0);

  auto* viewer = frame->NewChild<UITextViewEX>();
  // The tree ends at x 136 and the viewer runs from 142 to 284, which keeps both inside the
  // 290-wide frame.
  viewer->CreateList(142, 20, 142, 190, 0);
  frame->AddChild(viewer);
  // The message carries a bare pointer; a string literal lives for the whole run, so it cannot
  // dangle. The text tries a colour change and its return to black, a forced line break, a link,
  // and a word too wide for a line. The doubled backslash puts a single one in the closing tag.
  viewer->SendMsg(nullptr, WindowMsg::AddText,
                  reinterpret_cast<intptr_t>("Words flow into lines. ^FF0000Red words^000000 stay red.\nA new line "
                                             "with a <link=\"mob\">Poring<\\end> link and "
                                             "AnOverWideWordThatStandsAlone end."));

  h.Frame();
  h.Frame();
  // Comes after both frames, so that the message table is still filled while the windows draw.
  h.State().MsgStrings().Reset();
}

namespace {

class SceneCompanions : public ui::FakeCompanionData {
 public:
  ui::PetView Pet() override {
    ui::PetView pet;
    pet.name = "Poring";
    pet.classId = 1002;
    pet.intimacy = 600;
    return pet;
  }
  ui::CompanionView Homunculus() override {
    ui::CompanionView unit;
    unit.name = "Lif";
    unit.classId = 6001;
    unit.level = 12;
    // The four pairs give different ratios, 75, 25, 70 and 45 percent, so a bar fed from the wrong
    // pair is easy to spot.
    unit.first[0] = 300, unit.first[1] = 400;
    unit.second[0] = 20, unit.second[1] = 80;
    unit.experience[0] = 700, unit.experience[1] = 1000;
    unit.hunger[0] = 45, unit.hunger[1] = 100;
    return unit;
  }
  // The mercenary window therefore shows the same name, level and numbers as the homunculus
  // window.
  ui::CompanionView Mercenary() override { return Homunculus(); }
};

}  // namespace

void CompanionWindows(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddInfoArt(h.Resources());
  static SceneCompanions data;
  static ui::FakePetEvolution evolution;
  UIWindow* windows[] = {new UIPetInfoWnd(data, evolution), new UIHomunInfoWnd(data), new UIMerInfoWnd(data)};
  const int sizes[][2] = {{280, 140}, {280, 208}, {280, 180}};
  const int places[][2] = {{10, 10}, {300, 10}, {10, 220}};
  // The index ties the three arrays together: a new window needs its size and place at the same
  // position, and the bound of 3 raised.
  for (int i = 0; i < 3; ++i) {
    m.Adopt(windows[i]);
    windows[i]->Create(sizes[i][0], sizes[i][1]);
    windows[i]->Move(places[i][0], places[i][1]);
    m.AddWindow(windows[i]);
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
