// The scene of the login window over its picture: the account-kind selector,
// the account typed, the grey password placeholder, the save check box with
// its label and the two captioned buttons, in the scene's Korean texts.
//
// The scene of the character creation window over its translucent backdrop:
// the two race buttons (the Doram race offered), the sex buttons, the hair
// styles with one chosen, the colour radio group with colour 4 checked; and
// below it a panel of the smaller controls: an amount field with commas, a
// minutes-and-seconds input, a captioned radio button and a picture menu
// with its hovered entry. All art is made here.
#include <array>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/MsgStringTable.h"
#include "ui/login/LoginRoadPorts.h"
#include "ui/controls/UIEditAmounts.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"

namespace uiharness {

namespace {

const std::string kMake = "유저인터페이스\\make_character_ver2\\";
const std::string kLogin = "유저인터페이스\\login_interface\\";
// The sample radio button's pictures (both looks).
constexpr int kRadioWidth = 90, kRadioHeight = 22;

std::shared_ptr<CBitmapRes> LoginArt(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  return std::make_shared<SyntheticBitmap>(width, height, pixel);
}

std::shared_ptr<CBitmapRes> LoginBlock(int width, int height, uint32_t fill, uint32_t rim) {
  return LoginArt(width, height, [=](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1 ? rim : fill;
  });
}

void AddMakeArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  b[kMake + "bg_makeBg.bmp"] = LoginArt(794, 422, [](int x, int y) -> uint32_t {
    if (x < 2 || y < 2 || x > 791 || y > 419) return 0xFF5A4A3A;
    if (y < 40) return 0xFFE8DCC8;
    if (x > 400 && x < 590 && y > 50 && y < 260) return 0xFFFAF6EE;  // preview stage
    return 0xFFF2EADC;
  });
  const std::pair<const char*, uint32_t> races[] = {{"img_human", 0xFFD8B890}, {"img_doram", 0xFFB8C8A0}};
  for (const auto& [stem, color] : races) {
    const uint32_t fill = color;
    b[kMake + stem + "_off.bmp"] = LoginBlock(370, 160, fill, 0xFF806040);
    b[kMake + stem + "_on.bmp"] = LoginArt(370, 160, [fill](int x, int y) -> uint32_t {
      return x < 3 || y < 3 || x > 366 || y > 156 ? 0xFFE08020 : fill;
    });
  }
  for (const char* sex : {"bt_male", "bt_female"}) {
    const uint32_t fill = std::string(sex) == "bt_male" ? 0xFF6080C0 : 0xFFC06080;
    b[kMake + sex + "_off.bmp"] = LoginBlock(58, 24, 0xFFD0D0D0, 0xFF606060);
    b[kMake + sex + "_over.bmp"] = LoginBlock(58, 24, 0xFFE0E0E0, 0xFF606060);
    b[kMake + sex + "_press.bmp"] = LoginBlock(58, 24, fill, 0xFF303030);
    b[kMake + sex + "_on.bmp"] = LoginBlock(58, 24, fill, 0xFF303030);
  }
  for (const char* look : {"_normal", "_over", "_press"}) {
    b[kMake + "bt_make" + look + ".bmp"] = LoginBlock(140, 30, 0xFFC8B89C, 0xFF605030);
    b[kMake + "bt_close" + look + ".bmp"] = LoginBlock(16, 16, 0xFFB06060, 0xFF402020);
    b[kMake + "bt_leftTurn" + look + ".bmp"] = LoginBlock(22, 22, 0xFF90A0B0, 0xFF304050);
    b[kMake + "bt_rightTurn" + look + ".bmp"] = LoginBlock(22, 22, 0xFF90A0B0, 0xFF304050);
  }
  b[kMake + "bt_hairStyle_normal.bmp"] = LoginBlock(36, 37, 0xFFFFFFFF, 0xFFB0A080);
  b[kMake + "bt_hairStyle_over.bmp"] = LoginBlock(36, 37, 0xFFFFF8E0, 0xFFD0A040);
  b[kMake + "bt_hairStyle_select.bmp"] = LoginBlock(36, 37, 0xFFFFE8B0, 0xFFE08020);
  for (const char* stem : {"img_hairStyle", "img_hairStyle_girl"})
    for (int i = 1; i <= 23; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "%s%02d.bmp", stem, i);
      const bool girl = std::string(stem) != "img_hairStyle";
      b[kMake + name] = LoginArt(36, 37, [i, girl](int x, int y) -> uint32_t {
        const int dx = x - 18, dy = y - 20;
        const bool hair = y < 14 + i % 5 || (girl && (x < 10 || x > 26) && y < 30);
        if (dx * dx + dy * dy > 150 && !(girl && hair && y > 12)) return 0xFFFF00FF;
        if (hair) return 0xFF000000u | uint32_t(0x40 + i * 6) << 16 | 0x3020u;
        return 0xFFF0C8A8;
      });
    }
  b[kMake + "img_hairStyle_none.bmp"] = LoginBlock(36, 37, 0xFFE0E0E0, 0xFFE0E0E0);
  const uint32_t colours[9] = {0xFF202020, 0xFFC08040, 0xFFE0C040, 0xFFC03030, 0xFF4060C0,
                               0xFF40A040, 0xFF8040A0, 0xFFE0E0E0, 0xFF806040};
  for (int i = 0; i < 9; ++i) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "color%02d", i + 1);
    const uint32_t c = colours[i];
    b[kMake + stem + "_off.bmp"] = LoginBlock(22, 18, c, 0xFF909090);
    b[kMake + stem + "_over.bmp"] = LoginBlock(22, 18, c, 0xFFFFFFFF);
    b[kMake + stem + "_on.bmp"] = LoginArt(22, 18, [c](int x, int y) -> uint32_t {
      return x < 2 || y < 2 || x > 19 || y > 15 ? 0xFFFF8000 : c;
    });
  }
  // The backdrop: a translucent dusk gradient drawn once.
  std::vector<uint32_t> backdrop(size_t(1028) * 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1028; ++x)
      backdrop[size_t(y) * 1028 + size_t(x)] =
          0xC0000000u | uint32_t(40 + y / 8) << 16 | uint32_t(50 + y / 10) << 8 | uint32_t(90 + x / 12);
  h.Screen().AddImage(kMake + "bg_back2.tga", 1028, 768, backdrop);
  // The picture menu.
  b["menu.bmp"] = LoginArt(120, 24, [](int x, int y) -> uint32_t {
    if (y == 0 || y == 23 || x % 40 == 0) return 0xFF505050;
    return 0xFFE8E8F0;
  });
  b["menu_1.bmp"] = LoginBlock(40, 24, 0xFFB0D0F0, 0xFF2060A0);
  b["radio_off.bmp"] = LoginBlock(kRadioWidth, kRadioHeight, 0xFFE0E0E0, 0xFF707070);
  b["radio_on.bmp"] = LoginBlock(kRadioWidth, kRadioHeight, 0xFFC0D8F0, 0xFF2060A0);
}

// The Doram race is offered; characters are not drawn (the harness has no
// layer files).
class SceneLoginFacts : public ui::FakeLoginRoadFacts {
 public:
  bool DoramRaceEnabled() override { return true; }
};

class ControlsPanel : public PanelWindow {
 public:
  ControlsPanel() : PanelWindow("Amount, time, radio and menu", 0x00F0ECE4) {}
};

void AddLoginArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  const char* looks[3] = {"_normal", "_over", "_press"};
  for (int look = 0; look < 3; ++look) {
    const uint32_t lift = uint32_t(look == 1 ? 0x101010 : 0);
    b[kLogin + "bt_close" + looks[look] + ".bmp"] = LoginBlock(70, 20, 0xFFE4DCCC + lift, 0xFF8C8070);
    b[kLogin + "bt_join" + looks[look] + ".bmp"] = LoginBlock(70, 20, 0xFFE4DCCC + lift, 0xFF8C8070);
    // The start button: a green block with a right-pointing mark.
    b[kLogin + "bt_start" + looks[look] + ".bmp"] = LoginArt(96, 48, [lift](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 95 || y == 47) return 0xFF3C6E3C;
      if (x >= 40 && x <= 56 && std::abs(y - 24) <= (56 - x) / 2) return 0xFFFFFFFF;
      return 0xFF5AA05A + lift;
    });
    b[kLogin + "bt_close2" + looks[look] + ".bmp"] = LoginArt(16, 16, [](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 15 || y == 15) return 0xFF604040;
      return x == y || x == 15 - y ? 0xFF602020 : 0xFFD0A0A0;
    });
  }
  b[kLogin + "checkbox_on.bmp"] = LoginArt(12, 12, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 11 || y == 11) return 0xFF606060;
    return x >= 3 && x <= 8 && y >= 3 && y <= 8 ? 0xFF3060C0 : 0xFFFFFFFF;
  });
  b[kLogin + "checkbox_off.bmp"] = LoginBlock(12, 12, 0xFFFFFFFF, 0xFF606060);
  for (const char* look : {"out", "over", "press"})
    b[kLogin + "btn_dropdown_" + look + ".bmp"] = LoginArt(16, 22, [](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 15 || y == 21) return 0xFF606060;
      return y >= 9 && y <= 13 && std::abs(x - 8) <= 13 - y ? 0xFF303030 : 0xFFE8E8E8;
    });
  // The picture behind the window, drawn five times over itself.
  std::vector<uint32_t> panel(size_t(301) * 132);
  for (int y = 0; y < 132; ++y)
    for (int x = 0; x < 301; ++x) {
      const bool rim = x < 2 || y < 2 || x > 298 || y > 129;
      panel[size_t(y) * 301 + size_t(x)] = rim ? 0x80504030u : (y < 34 ? 0x50C8B898u : 0x50F4EEE0u);
    }
  h.Screen().AddImage(kLogin + "bg_login.tga", 301, 132, panel);
}

}  // namespace

void LoginWindow(UiHarness& h) {
  h.SceneMessages({{3250, "일반 계정"}, {3411, "아이디 저장"}, {3414, "회원가입"}, {3431, "동영상"}});
  UIWindowMgr& m = h.Mgr();
  AddLoginArt(h);
  static SceneLoginFacts facts;
  RegisterLoginWindows(m.Registry(), &facts);
  UIWindow* login = m.MakeWindow(UILoginWnd::kWindowId);
  h.Frame();
  for (char c : std::string("tirnavel")) h.Keyboard().language.OnChar(uint8_t(c), 0);
  h.Frame();
  // The save check box, clicked.
  if (login) h.Click(login->GetX() + 56 + 6, login->GetY() + 85 + 6);
  h.MoveTo(0, 0);
  h.Frames(2);
  h.State().MsgStrings().Reset();
}

void AddFrameArt(HarnessResources& r);

// The server choice after the login: three servers, the second row picked,
// the exit button in its place.
void ServerChoice(UiHarness& h) {
  h.SceneMessages({{2082, "서버 선택"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  static SceneLoginFacts facts;
  RegisterLoginWindows(m.Registry(), &facts);
  if (UIWindow* servers = m.MakeWindow(UISelectServerWnd::kWindowId)) {
    servers->SendMsg(nullptr, WindowMsg::SetModeMessage, 10003, reinterpret_cast<intptr_t>("NUMSERVER"));
    for (const char* name : {"Sample world", "Second world", "Third world"})
      servers->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name));
    servers->SendMsg(nullptr, WindowMsg::SelectRow);
    servers->SendMsg(nullptr, WindowMsg::PlaceExit);
  }
  h.Frames(2);
  h.State().MsgStrings().Reset();
}

// The character choice of the sample world's account: its two characters on
// the first page, the first one selected with its details beside the grid.
void CharacterChoice(UiHarness& h) {
  struct Character {
    uint32_t id;
    const char* name;
    int16_t level;
    uint8_t slot, sex;
  };
  static const Character kCharacters[] = {{150001, "Aster", 42, 0, 1}, {150003, "Lumi", 7, 1, 0}};
  static std::array<std::array<uint8_t, 175>, 2> records{};
  auto put = [](std::array<uint8_t, 175>& r, size_t at, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) r[at + i] = uint8_t(value >> (8 * i));
  };
  for (size_t i = 0; i < records.size(); ++i) {
    std::array<uint8_t, 175>& r = records[i];
    r.fill(0);
    const Character& c = kCharacters[i];
    put(r, 0, c.id, 4);
    put(r, 50, 40u + 10u * uint64_t(c.level), 8);  // hit points
    put(r, 66, 10u + 2u * uint64_t(c.level), 8);   // spell points
    put(r, 92, uint32_t(c.level), 2);
    std::memcpy(&r[108], c.name, std::strlen(c.name));
    for (size_t s = 0; s < 6; ++s) r[132 + s] = uint8_t(5 + s);
    r[138] = c.slot;
    std::memcpy(&r[142], "sample.gat", 10);
    r[174] = c.sex;
  }
  class Facts : public SceneLoginFacts {
   public:
    ui::CharacterSlotCounts SlotCounts() override { return {9, 0, 0, 9, 9}; }
    int HighestSlot() override { return 1; }
    std::string JobName(int32_t job, int32_t) override { return job == 0 ? "Novice" : std::to_string(job); }
  };
  static Facts facts;
  h.Mode().forward = [](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    return message == 8 && a >= 0 && a < 2 ? reinterpret_cast<intptr_t>(records[size_t(a)].data()) : 0;
  };
  RegisterLoginWindows(h.Mgr().Registry(), &facts);
  h.Mgr().MakeWindow(UINewSelectCharWnd::kWindowId);
  h.Frames(2);
}

void LoginControls(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddMakeArt(h);
  static SceneLoginFacts facts;
  RegisterLoginWindows(m.Registry(), &facts);
  auto* make = dynamic_cast<UINewMakeCharWnd*>(m.MakeWindow(278));
  if (make) {
    make->SendMsg(make->StyleButton(5), WindowMsg::Command, 519);
    make->SendMsg(make->ColourButton(4), WindowMsg::Command, 210, 490);
    make->NameField()->SetText("Tirnavel");
  }

  auto* panel = new ControlsPanel;
  m.Adopt(panel);
  panel->Create(520, 96);
  panel->Move(150, 470);
  auto* amount = panel->NewChild<UIEditCtrl_Currency>();
  amount->Create(120, 18);
  amount->Move(10, 28);
  amount->SetText("1234567");
  panel->AddChild(amount);
  auto* time = panel->NewChild<UIShowAndEditTimeCtrl>();
  time->Create(72, 18);
  time->Move(150, 28);
  panel->AddChild(time);
  time->SetMinutes(12);
  time->SetSeconds(75);
  time->SendMsg(time->SecondsField(), WindowMsg::Command, 179);
  auto* radio = panel->NewChild<UIBmpRadioBtn>();
  // As large as its pictures from the start: over a game folder without
  // them the button keeps the size it has in the client (and its caption).
  radio->Create(kRadioWidth, kRadioHeight);
  radio->SetBitmap("radio_off.bmp", 0);
  radio->SetBitmap("radio_on.bmp", 2);
  radio->Move(250, 26);
  radio->SetCaption("Checked");
  radio->SendMsg(nullptr, WindowMsg::Select, 1);
  panel->AddChild(radio);
  auto* menu = panel->NewChild<UIImgMenu>();
  menu->Create(120, 24, true, 3, "menu");
  menu->Move(360, 24);
  panel->AddChild(menu);
  menu->OnMouseHover(50, 10);
  m.AddWindow(panel);

  h.Frames(3);
  amount->OnProcess();
  h.Frames(2);
  h.State().MsgStrings().Reset();
}

}  // namespace uiharness
