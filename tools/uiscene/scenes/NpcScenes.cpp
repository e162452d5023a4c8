// The scenes of the NPC talk windows and the small system windows: a say
// window with two lines and its "next" button over a menu with a chosen row,
// the number and text prompts and the warp choice; the pop-up menu with a
// separator and a hovered row, the quit and restart windows and the button
// panel, from art made here.
#include <functional>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "mode/game/ActorMenu.h"
#include "script/MsgStringTable.h"
#include "state/queries/StateLookups.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/npc/NpcWindowPorts.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/npc/UISystemWnds.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/npc/NpcWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;


// A framed button with a mark: a bar (OK), a cross (cancel), an arrow (next)
// or a square (close), lighter when hovered.
std::shared_ptr<CBitmapRes> Button(int width, uint32_t fill, uint32_t mark, int kind) {
  return Art(width, 20, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == 19) return 0xFF505050;
    const int cx = x - width / 2, cy = y - 10;
    bool on = false;
    if (kind == 0) on = std::abs(cx) <= 6 && std::abs(cy) <= 1;
    if (kind == 1) on = std::abs(cx) <= 5 && (cx == cy || cx == -cy);
    if (kind == 2) on = cx >= -4 && cx <= 4 && std::abs(cy) <= (4 - cx) / 2 + 1 && cx >= std::abs(cy) * 2 - 4;
    if (kind == 3) on = std::abs(cx) <= 4 && std::abs(cy) <= 4 && (std::abs(cx) == 4 || std::abs(cy) == 4);
    return on ? mark : fill;
  });
}

void AddNpcArt(HarnessResources& r) {
  AddFrameArt(r);
  auto& b = r.bitmaps;
  const struct {
    const char* stem;
    int width;
    uint32_t fill, mark;
    int kind;
  } buttons[] = {{"btn_ok", 42, 0xFFD8E8D0, 0xFF206020, 0},
                 {"btn_cancel", 42, 0xFFE8D8D0, 0xFF802020, 1},
                 {"btn_next", 42, 0xFFD0DCF0, 0xFF203880, 2},
                 {"btn_close", 42, 0xFFE0E0E0, 0xFF404040, 3}};
  for (const auto& s : buttons)
    for (const char* look : {"", "_a", "_b"}) {
      const uint32_t fill = *look == 0 ? s.fill : s.fill - 0x00101010;
      b[kUi + s.stem + look + ".bmp"] = Button(s.width, fill, s.mark, s.kind);
    }
  // The message-box back and the large picture buttons of quit and restart.
  b[kUi + "win_msgbox.bmp"] = Art(280, 120, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 279 || y == 119) return 0xFF4A5A7A;
    return y < 17 ? 0xFF8098C0 : 0xFFF4EFE6;
  });
  const uint32_t esc[] = {0xFFB8D0B0, 0xFFE0C8A0, 0xFFE8B0B0, 0xFFB0C8E8};
  for (int n = 1; n <= 4; ++n)
    for (const char* look : {"a", "b", "c"}) {
      const uint32_t fill = *look == 'a' ? esc[n - 1] : esc[n - 1] - 0x00181818;
      b[kUi + "esc_0" + std::to_string(n) + look + ".bmp"] = Art(222, 20, [fill, n](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 221 || y == 19) return 0xFF404040;
        // A row of n dots names the button.
        for (int d = 0; d < n; ++d)
          if (std::abs(x - (12 + 8 * d)) <= 2 && std::abs(y - 10) <= 2) return 0xFF303030;
        return fill;
      });
    }
  // The pop-up menu's corners.
  for (const char* corner : {"lu", "ld", "ru", "rd"})
    b[kBasic + "sysboxs_" + corner + ".bmp"] = Art(4, 4, [corner](int x, int y) -> uint32_t {
      const bool left = corner[0] == 'l', up = corner[1] == 'u';
      const int dx = left ? 3 - x : x, dy = up ? 3 - y : y;
      return dx + dy > 4 ? 0xFFFF00FF : 0xFF6E6A60;
    });
  // The panel's buttons: a coloured tile with an initial-like bar per kind.
  const struct {
    const char* stem;
    const char* looks[3];
    uint32_t colour;
  } panel[] = {{"basic_interface\\info", {"1", "2", "3"}, 0xFF5080C0},
               {"basic_interface\\skill", {"1", "2", "3"}, 0xFF50A060},
               {"basic_interface\\item", {"1", "2", "3"}, 0xFFC08040},
               {"basic_interface\\map", {"1", "2", "3"}, 0xFF40A0A0},
               {"basic_interface\\party", {"1", "2", "3"}, 0xFFA050A0},
               {"basic_interface\\guild", {"1", "2", "3"}, 0xFF806040},
               {"basic_interface\\quest", {"1", "2", "3"}, 0xFFC0C040},
               {"basic_interface\\option", {"1", "2", "3"}, 0xFF707070},
               {"basic_interface\\booking", {"1", "2", "3"}, 0xFF60A0E0},
               {"replay_interface\\rec", {"1", "2", "3"}, 0xFFD04040},
               {"basic_interface\\btn_battle_field", {"1", "2", "3"}, 0xFF904040},
               {"navigation_interface\\btn_Navigation", {"_a", "_b", "_c"}, 0xFF40C080},
               {"basic_interface\\btn_bank", {"_a", "_b", "_c"}, 0xFFE0B040},
               {"basic_interface\\btn_status", {"_a", "_b", "_c"}, 0xFF4060A0},
               {"basic_interface\\qydexsystem\\renewal\\mail", {"_1", "_2", "_3"}, 0xFFE08060},
               {"Qy_menu_icon\\achievement", {"_1", "_2", "_3"}, 0xFFE0D060}};
  for (const auto& p : panel)
    for (const char* look : p.looks)
      b[kUi + p.stem + look + ".bmp"] = Art(26, 24, [c = p.colour](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 25 || y == 23) return 0xFF202020;
        if (x > 8 && x < 17 && y > 7 && y < 16) return 0xFFFFFFFF;
        return c;
      });
}

class SceneNpcServices : public ui::FakeNpcTalkServices {
 public:
  std::string ItemName(int32_t itemId) override { return itemId == 501 ? "Red Potion" : "Item"; }
  std::string MapDisplayName(const std::string& rsw) override {
    if (rsw == "prontera.rsw") return "Prontera";
    if (rsw == "geffen.rsw") return "Geffen";
    return rsw;
  }
  bool ShowBattleFieldIcon() override { return true; }
};

SceneNpcServices& Services() {
  static SceneNpcServices services;
  return services;
}

void Prepare(UiHarness& h) {
  h.SceneMessages({{212, "임의의 위치"}, {213, "워프 할 위치를 선택하세요."}, {218, "취소"}, {666, "-[장착안됨]"}});
  AddNpcArt(h.Resources());
  RegisterNpcTalkWindows(h.Mgr().Registry(), &Services());
  RegisterSystemWindows(h.Mgr().Registry(), &Services());
}

void Text(UIWindow* w, WindowMsg message, const char* text) {
  w->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(text));
}

}  // namespace

void NpcTalkWindows(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  UIWindow* say = m.MakeWindow(16);
  say->Move(10, 10);
  Text(say, WindowMsg::AddDialogText, "[Guide]");
  Text(say, WindowMsg::AddDialogText,
       "Hello, traveller! Welcome to the sample world. ^0000FFBlue words^000000 stand out.");
  Text(say, WindowMsg::AddDialogText, h.Say("안녕하세요, 여행자님!", "Good day to you, traveller!"));
  say->SendMsg(nullptr, WindowMsg::ShowNextButton);
  UIWindow* menu = m.MakeWindow(17);
  menu->Move(10, 200);
  for (const char* answer : {"Tell me more", "^nItemID^501", "Goodbye"}) Text(menu, WindowMsg::AddChoice, answer);
  static_cast<UIChooseWnd*>(menu)->List()->selected = 1;
  UIWindow* number = m.MakeWindow(56);
  number->Move(292, 10);
  auto* text = static_cast<UINpcTextEditDialogWnd*>(m.MakeWindow(100));
  text->Move(292, 70);
  text->Field()->SetText("a few words");
  UIWindow* warp = m.MakeWindow(39);
  warp->Move(292, 200);
  warp->SendMsg(nullptr, WindowMsg::SetSkillId, 27);
  for (const char* name : {"prontera.gat", "geffen.gat", "Random", "cancel"}) Text(warp, WindowMsg::AddChoice, name);
  h.Frames(3);
}

void SystemWindows(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  UIWindow* quit = m.MakeWindow(48);
  quit->Move(10, 10);
  UIWindow* restart = m.MakeWindow(19);
  restart->Move(10, 150);
  auto* panel = new UIButtonsOfBasicWnd(Services());
  m.Adopt(panel);
  panel->Create(8 * 26, 10);
  panel->Move(310, 10);
  m.AddWindow(panel);
  auto* popup = static_cast<UIMenuWnd*>(m.MakeWindow(18));
  popup->SendMsg(nullptr, WindowMsg::Clear);
  for (const char* item : {"Whisper", "Add friend"}) Text(popup, WindowMsg::AddRow, item);
  popup->SendMsg(nullptr, WindowMsg::AddSeparator);
  for (const char* item : {"Same", "Same", h.Say("파티 초대", "Invite to party")}) Text(popup, WindowMsg::AddRow, item);
  popup->SendMsg(nullptr, WindowMsg::FitMenu);
  popup->Move(330, 120);
  popup->OnMouseMove(10, 20);
  h.Frames(3);
}

// The Guide's talk grown taller than the say window, shown from its top and
// scrolled down with the bar's down arrow (five presses) and once with the
// wheel over the text.
void NpcTalkScrolled(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  auto* say = static_cast<UISayDialogWnd*>(m.MakeWindow(16));
  say->Move(10, 10);
  for (const char* line : {"[Guide]", "Hello, traveller! I can show you how talking works here.", "[Guide]",
                           "What would you like to try?", "[Guide]", "You chose answer 2. Now give me a number.",
                           "42, a fine number. And now a word or two."})
    Text(say, WindowMsg::AddDialogText, line);
  h.Frames(2);
  UITagTextViewer* viewer = say->Viewer();
  int x = 0, y = 0;
  viewer->GetAbsolutePos(&x, &y);
  for (int press = 0; press < 5; ++press) h.Click(x + viewer->GetWidth() - 6, y + viewer->GetHeight() - 6);
  h.MoveTo(x + 40, y + viewer->GetHeight() / 2);
  h.Wheel(-120);
  h.Frames(3);
}

// A right click on Mira as the sample world's player makes it: the lines the
// game mode gives another player of the player's own guild, with her C-Code
// at the end, under the mouse on the second row.
void PlayerMenu(UiHarness& h) {
  Prepare(h);
  UIWindowMgr& m = h.Mgr();
  MenuFacts facts;
  facts.myGuildId = facts.targetGuildId = 7;  // the Lanterns
  facts.serverName = "Sample world";
  facts.cCode = MakeCCodeText(150002);
  std::vector<std::string> texts;
  for (int message : kPlayerMenuTexts) texts.push_back(m.MsgText(message));
  auto* popup = static_cast<UIMenuWnd*>(m.MakeWindow(18));
  popup->SendMsg(nullptr, WindowMsg::Clear);
  for (const ActorMenuLine& line : PlayerMenuLines(facts, 150002, "Mira", 0, true, texts)) {
    if (line.command == 0) popup->SendMsg(nullptr, WindowMsg::AddSeparator);
    else Text(popup, WindowMsg::AddRow, line.text.c_str());
  }
  popup->SendMsg(nullptr, WindowMsg::FitMenu);
  popup->Move(10, 10);
  popup->OnMouseMove(10, 24);
  h.Frames(3);
}

}  // namespace uiharness
