// The login road's prompts (the PIN keypad, the rename window, the
// unified-server choice with its balloon) and the small game panels (the
// command list, the emotion list, the chat macros and the slot machine).
#include <cstring>
#include <memory>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/commands/UICommandListWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/emotions/UIEmotionWnds.h"
#include "ui/login/UIChangeNameWnd.h"
#include "ui/login/UISelCharForUServerWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/pin/UISecondPasswordWnd.h"
#include "ui/slot/UICollectionSystemWnd.h"
#include "ui/tips/UITipOfTheDayWnd.h"
#include "ui/tips/UITipboxWnd.h"
#include "fakes/ui/emotions/UIEmotionWndsFakes.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"
#include "fakes/ui/login/UIChangeNameWndFakes.h"

namespace uiharness {

// Declared at namespace scope, ahead of the unnamed namespace, so that calls bind to the external
// definition. Inside the unnamed namespace this would declare a different function, local to this
// unit.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Digits of a 3 x 5 pixel font, one row of three bits each.
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Scales the 3 x 5 font by 8, so a digit covers x 14-37 and y 6-45 of the key. The top row of
// digit 1 is 2 (binary 010), which lights only the middle column, x 22-29. A negative digit gives
// a plain framed key.
std::shared_ptr<CBitmapRes> DigitKey(int digit, uint32_t face) {
  return Art(52, 52, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 51 || y == 51) return 0xFF404858;
    const int gx = (x - 14) / 8, gy = (y - 6) / 8;
    // The order of the tests matters: digit and gy are range-checked before they index kDigits.
    // The x >= 14 and y >= 6 tests are needed because integer division rounds toward zero: x = 13
    // also gives gx = 0 and would widen the stroke.
    if (digit >= 0 && x >= 14 && gx < 3 && y >= 6 && gy < 5 && (kDigits[digit][gy] >> (2 - gx) & 1)) return 0xFF203050;
    return face;
  });
}

// Builds a file image in memory, low byte first whatever the host's byte order. Each call returns
// the object itself, so fields can be chained in file order.
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& U8(uint8_t v) { return data.push_back(v), *this; }
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  // Goes through uint32_t so that the shift works on the plain bit pattern: -20 is written as EC
  // FF FF FF.
  Bytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  // Copies the float's bits instead of converting its value, so 1.0f is written as 0x3F800000.
  Bytes& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return I32(int32_t(bits));
  }
};

// The machine: three reels (sprite images 0-2: cherry red, bell gold, seven
// blue) turning frame by frame in both actions.
std::shared_ptr<CActRes> MachineAction() {
  Bytes b;
  // The loader finds fields by position alone, so the order and width of every write here are part
  // of the format; one field too many or too few shifts all that follow.
  b.U8('A').U8('C').U16(0x200).U16(2);
  for (int i = 0; i < 10; ++i) b.U8(0);
  for (int action = 0; action < 2; ++action) {
    b.I32(8);
    for (int f = 0; f < 8; ++f) {
      for (int i = 0; i < 8; ++i) b.I32(0);
      b.I32(3);
      // The reels stand 46 apart, at x -66, -20 and 26. The image is (f + reel) % 3, so frame 2
      // shows images 2, 0 and 1: each reel moves on by one per frame, and the three never show the
      // same image at once.
      for (int reel = 0; reel < 3; ++reel)
        b.I32(-66 + reel * 46).I32(-20).I32((f + reel) % 3).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
      b.I32(-1);
    }
  }
  auto act = std::make_shared<CActRes>();
  act->LoadFromMemory("collection_slotmachine.act", b.data.data(), b.data.size());
  return act;
}

// Writes three uncompressed 40 x 40 images of one palette index per pixel, then the 256-colour
// palette. The image order must stay as it is, because MachineAction refers to the images by the
// numbers 0 to 2.
std::shared_ptr<CSprRes> MachineSprite() {
  Bytes b;
  b.U8('S').U8('P').U16(0x101).U16(3);
  for (int image = 0; image < 3; ++image) {
    b.U16(40).U16(40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Doubled coordinates put the centre between pixels 19 and 20, so the disc is symmetric in
        // an image of even width. The limit of 500 is in doubled units too, a radius of about 11
        // pixels.
        const int dx = x * 2 - 39, dy = y * 2 - 39;
        const bool mark = dx * dx + dy * dy < 500;
        // The rim, two pixels wide, takes index 4 and wins over the other cases; the disc takes 1
        // + image, so image 2 uses entry 3, the blue; the rest is index 5.
        b.U8(x < 2 || y < 2 || x > 37 || y > 37 ? 4 : mark ? uint8_t(1 + image) : 5);
      }
  }
  const uint8_t palette[6][3] = {{255, 0, 255}, {220, 30, 40}, {230, 180, 30}, {40, 80, 220}, {60, 40, 30}, {250, 246, 230}};
  // The palette must have all 256 entries of four bytes, so the entries from 6 up repeat the
  // magenta of entry 0.
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = i < 6 ? palette[i] : palette[0];
    b.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto spr = std::make_shared<CSprRes>();
  spr->LoadFromMemory("collection_slotmachine.spr", b.data.data(), b.data.size());
  return spr;
}

class ScenePin : public ui::PinFacts {
 public:
  // A constant, so the keypad is built from the same seed on each run; LoginPromptsScene passes
  // this same value to BuildKeypad.
  uint32_t Seed() override { return 0x12345678; }
  uint32_t AccountId() override { return 2000001; }
  int32_t Mode() override { return 3; }
  bool NewPin() override { return false; }
};

class SceneRename : public ui::FakeRenameFacts {
 public:
  bool IsCleanName(const std::string&) override { return true; }
  // Drops the new name, so nothing done in the rename window leaves a trace in the scene.
  void SetPendingRename(uint32_t, const std::string&) override {}
};

class SceneChoice : public ui::CharacterChoiceFacts {
 public:
  // Keep equal to the number of records LoginPromptsScene builds; its handler answers 0 for an
  // index beyond them.
  int CharacterCount() override { return 13; }
};

class SceneRoad : public ui::FakeLoginRoadFacts {
 public:
  // Covers just the two jobs the scene's records use: 4 in the odd slots and 1 in the even ones.
  std::string JobName(int32_t job, int32_t) override { return job == 4 ? "Acolyte" : "Swordman"; }
};

class SceneCommands : public ui::CommandListFacts {
 public:
  // Tab 1 gives a short list of two commands, and every other tab number gives the same ten.
  std::vector<ui::CommandListEntry> Entries(int tab) override {
    if (tab == 1) return {{"/sit", 22, -1}, {"/stand", 21, -1}};
    return {{"/bgm", 1, 1}, {"/sound", 2, 0}, {"/effect", 3, 1}, {"/snap", 4, 0}, {"/camera", 5, 1},
            {"/fog", 6, 0}, {"/miss", 7, 1},  {"/tip", 42, 1},   {"/window", 8, 0}, {"/lightmap", 9, 1}};
  }
  std::string HelpText(const std::string&, int32_t) override { return {}; }
};

class SceneEmotions : public ui::FakeEmotionFacts {
 public:
  int EmotionCount() override { return 34; }
  int EmotionAction(int index) override { return index; }
  std::string EmotionMsg(int index) override { return "/e" + std::to_string(index); }
  void RequestEmotion(int) override {}
  // n must be 0 to 9, as it indexes the table unchecked. The empty entries leave five of the ten
  // macros blank.
  std::string Macro(int n) override {
    static const char* const kMacros[10] = {"/!", "/?", "/기쁨", "/하트", "Hello everyone!", "", "", "", "", "/bye"};
    return kMacros[n];
  }
  void SetMacro(int, const std::string&) override {}
};

// Fills a 175-byte character record at fixed offsets. It starts zeroed, which ends the name and
// clears the upper bytes of wider numbers. The name has 24 bytes, 108 to 131; a longer one would
// be overwritten by the six values from 132 on (5, 12, 19, 26, 33, 40). Job, level and slot are
// cut to one byte, so keep them below 256.
std::array<uint8_t, 175> Character(uint32_t id, int slot, const char* name, int job, int level) {
  std::array<uint8_t, 175> r{};
  std::memcpy(r.data(), &id, 4);
  r[84] = uint8_t(job);
  r[92] = uint8_t(level);
  std::memcpy(r.data() + 108, name, std::strlen(name));
  for (int i = 0; i < 6; ++i) r[size_t(132 + i)] = uint8_t(5 + 7 * i);
  // Low byte first: 200 + 1 * 256 = 456.
  r[50] = 200, r[51] = 1;  // HP 456
  r[66] = 90;              // SP 90
  r[138] = uint8_t(slot);
  return r;
}

}  // namespace

void LoginPromptsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  for (int d = 0; d < 10; ++d) {
    const std::string stem = kBasic + std::to_string(d);
    b[stem + "-a.bmp"] = DigitKey(d, 0xFFE8ECF4);
    b[stem + "-b.bmp"] = DigitKey(d, 0xFFF8F0C8);
    b[stem + "-c.bmp"] = DigitKey(d, 0xFFC8D0E0);
  }
  // The digit -1 skips the font lookup, so the reset key is a blank face in all three looks.
  for (const char* look : {"-a", "-b", "-c"}) b[kBasic + "reset" + look + ".bmp"] = DigitKey(-1, 0xFFD0B0B0);
  for (const char* stem : {"btn_big_ok", "btn_big_change", "btn_big_unused", "btn_big_next", "btn_big_cancel"})
    for (const char* look : {"", "_a", "_b", "_c"}) b[kUi + stem + look + ".bmp"] = Block(100, 24, 0xFFE8E0C8, 0xFF404040);
  b[kBasic + "2ndpassword_bg.bmp"] = Art(540, 330, [](int x, int y) -> uint32_t {
    return x > 200 && x < 400 && y > 55 && y < 305 ? 0xFFDCE2EC : 0xFFF4F4F4;
  });
  for (const char* stem : {"btn_ok", "btn_cancel"})
    for (const char* look : {"", "_a", "_b"}) b[kUi + stem + look + ".bmp"] = Block(42, 20, 0xFFE8E0C8, 0xFF404040);
  b[kUi + "login_interface\\change_name.bmp"] = Art(184, 105, [](int x, int y) -> uint32_t {
    return y < 17 ? 0xFF5A6E96 : (x + y) % 24 < 12 ? 0xFFF0F0F4 : 0xFFEAEAF0;
  });
  b[kUi + "login_interface\\name-edit.bmp"] = Block(110, 18, 0xFFFFFFFF, 0xFF8090A0);
  b[kUi + "login_interface\\selCharForIntergration2.bmp"] = Art(783, 400, [](int x, int y) -> uint32_t {
    if (y < 20) return 0xFF5A6E96;
    // Nine columns by two rows of 76 x 140 cells, at steps of 81 and 149. The x >= 27 and y >= 80
    // tests below keep the margins out: x = 26 would also give column 0, and its remainder of -1
    // would pass the width test.
    const int col = (x - 27) / 81, row = (y - 80) / 149;
    return x >= 27 && col < 9 && y >= 80 && row < 2 && (x - 27) % 81 < 76 && (y - 80) % 149 < 140 ? 0xFFE6EAF2
                                                                                                  : 0xFFF8F8F8;
  });
  AddCrossCheckBoxArt(b);

  // Static, like the other facts objects and records here, because the windows receive their
  // addresses; a local would leave them dangling once this function returns.
  static ScenePin pin;
  auto* keypad = Place(m, new UISecondPasswordInputWnd(&pin, false), 10, 10, 540, 365);
  keypad->BuildKeypad(pin.Seed());
  keypad->SetEditMode(0);
  keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kChange);
  // The commands replay a PIN change in order: change, four digits, next, then only two digits, so
  // the picture shows an entry still under way.
  for (int d : {1, 2, 3, 4}) keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kFirstDigit + d);
  keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kNext);
  for (int d : {5, 6}) keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kFirstDigit + d);

  static SceneRename rename;
  static std::array<uint8_t, 175> renamed = Character(150001, 0, "Aldebaran", 1, 80);
  auto* name = Place(m, new UIChangeNameWnd(&rename), 570, 10, 184, 105);
  name->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(renamed.data()));

  static std::vector<std::array<uint8_t, 175>> characters;
  // The vector is static, so a second run of the scene would otherwise append another thirteen
  // records.
  characters.clear();
  const char* const kNames[13] = {"Aldebaran", "Brisa", "Caelum", "Dara", "Elric", "Fenna", "Gorm",
                                  "Hild", "Ione", "Jarl", "Kestra", "Lior", "Mira"};
  // Slot 3, for example, gets id 150004, job 4 and level 53.
  for (int s = 0; s < 13; ++s) characters.push_back(Character(150001 + s, s, kNames[s], s % 2 ? 4 : 1, 50 + s));
  // Answers message 8 with a pointer to record a, and anything else with 0. It is installed after
  // the last push_back, since growing the vector would move the records and invalidate pointers
  // already handed out.
  h.Mode().forward = [](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    if (message != 8 || a < 0 || a >= int(characters.size())) return 0;
    return reinterpret_cast<intptr_t>(characters[size_t(a)].data());
  };
  static SceneChoice choice;
  static SceneRoad road;
  auto* chooser = Place(m, new UISelCharForUServerWnd(&choice, &road), 10, 390, 783, 400);
  for (int s : {0, 2, 3, 9}) chooser->Box(s)->SetCheck(1);
  h.Frame();
  // The point (219, 150) lies in the third cell of the top row: (219 - 27) / 81 = 2 and (150 - 80)
  // / 149 = 0. The frame after it draws the hovered state.
  chooser->OnMouseMove(27 + 81 * 2 + 30, 150);
  h.Frame();
}

void SmallPanelsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "grp_online.bmp"] = Art(14, 12, [](int x, int y) -> uint32_t {
    return (x - 6) * (x - 6) + (y - 6) * (y - 6) < 25 ? 0xFF30B040 : 0xFFFF00FF;
  });
  b[kBasic + "grp_offline.bmp"] = Art(14, 12, [](int x, int y) -> uint32_t {
    return (x - 6) * (x - 6) + (y - 6) * (y - 6) < 25 ? 0xFFA0A0A0 : 0xFFFF00FF;
  });
  for (const char* look : {"", "_a", "_b"}) b[kUi + std::string("btn_view") + look + ".bmp"] = Block(42, 20, 0xFFE8E0C8, 0xFF404040);
  // The emotion files get the slot machine's art as well. Replace action and sprite together,
  // because the action's image numbers refer to that sprite.
  h.Resources().actions["이팩트\\emotion.act"] = MachineAction();
  h.Resources().sprites["이팩트\\emotion.spr"] = MachineSprite();
  h.Resources().actions["collection_slotmachine.act"] = MachineAction();
  h.Resources().sprites["collection_slotmachine.spr"] = MachineSprite();

  static SceneCommands commands;
  auto* list = Place(m, new UICommandListWnd(&commands), 10, 10, 250, 200);
  // y = 62 is 5 pixels into the third row, counting rows of 20 from 17.
  list->OnMouseHover(30, 17 + 20 * 2 + 5);

  static SceneEmotions emotions;
  auto* emotes = Place(m, new UIEmotionListWnd(&emotions), 270, 10, 246, 330);
  emotes->OnMouseMove(11 + 47 + 5, 28 + 5);
  auto* macros = Place(m, new UIEmotionWnd(&emotions), 10, 350, 375, 260);
  (void)macros;

  auto* machine = Place(m, new CUICollectionSystemWnd(), 530, 10, 196, 256);
  machine->SendMsg(nullptr, WindowMsg::SetModeMessage, 0, 5001);
  h.Frames(3);
  // Both pointer positions are given again right before the last frame, so that frame is drawn
  // with the hover whatever the three before it did.
  list->OnMouseHover(30, 17 + 20 * 2 + 5);
  emotes->OnMouseMove(11 + 47 + 5, 28 + 5);
  h.Frame();
}

}  // namespace uiharness

namespace uiharness {

namespace {

// Holds one fixed tip. Page stays 0 and the setters do nothing, so the first of the three pages is
// the one shown, whatever the window asks for.
class SceneTipBox : public ui::TipBoxFacts {
 public:
  SceneTipBox() {
    tip.title = "Hunting with a party: share the experience#party exp";
    tip.pages = {"Invite friends with /invite.\nShared experience needs members within ten levels of each other.\n"
                 "The party window shows who is near.",
                 "second page", "third page"};
    tip.imageKind = 0;
    // The file name must match the tip_party.bmp art that TipsScene registers.
    tip.imagePath = "유저인터페이스\\tipbox\\tip_party.bmp";
    tip.imageCell = 5;
    tip.imageScalePercent = 100;
    tip.marks = {{6, 0, 40, 240, 200, 120, 8}, {3, 1, 150, 60, 150, 60, 0}};
  }
  void PickRandomTip() override {}
  void SelectTip(int32_t) override {}
  ui::TipView Current() override { return tip; }
  int Page() override { return 0; }
  void SetPage(int) override {}
  std::vector<std::pair<int32_t, std::string>> Search(const std::string&) override { return {}; }
  bool ShowAtStartup() override { return true; }
  void SetShowAtStartup(bool) override {}
  ui::TipView tip;
};

class SceneTips : public ui::TipFacts {
 public:
  const std::vector<std::vector<std::string>>& TipsOfTheDay() override { return tips; }
  bool ShowAtStartup() override { return true; }
  void SetShowAtStartup(bool) override {}
  // With a single tip in the list, 0 is the only valid index.
  int Rand() override { return 0; }
  std::vector<std::vector<std::string>> tips{
      {"Alt+number keys send your chat macros; edit them in the macro window (Alt+M)."}};
};

}  // namespace

void TipsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  const std::string tipArt = kUi + "tipbox\\";
  b[tipArt + "TipboxBG.bmp"] = Art(480, 320, [](int x, int) -> uint32_t { return x < 241 ? 0xFFDDE6F0 : 0xFFF6F6F6; });
  b[tipArt + "tip_party.bmp"] = Art(238, 300, [](int x, int y) -> uint32_t {
    // (119, 150) is the middle of the 238 x 300 picture. The disc of radius 70 is tested first, so
    // it covers the ground, which starts at y = 201.
    const int dx = x - 119, dy = y - 150;
    return dx * dx + dy * dy < 70 * 70 ? 0xFF8FC46A : (y > 200 ? 0xFF6E9A4C : 0xFFAFD3F2);
  });
  b[tipArt + "btnbar_bottom.bmp"] = Art(480, 28, [](int, int y) -> uint32_t { return y == 0 ? 0xFFB0B8C8 : 0xFFE4E8EE; });
  b[tipArt + "ico_effect6.bmp"] = Art(6, 6, [](int, int) -> uint32_t { return 0xFFE04040; });
  b[tipArt + "ico_effect3.bmp"] = Art(16, 16, [](int x, int y) -> uint32_t {
    return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? 0xFFF0C020 : 0xFFFF00FF;
  });
  for (const char* name : {"bt_arrowL_on.bmp", "bt_arrowR_on.bmp"}) b[tipArt + name] = Block(14, 14, 0xFF5A6E96, 0xFF303850);
  for (const char* name : {"bt_arrowL_off.bmp", "bt_arrowR_off.bmp"}) b[tipArt + name] = Block(14, 14, 0xFFC0C0C0, 0xFF808080);
  for (const char* name : {"btn_close_normal.bmp", "btn_close_over.bmp", "btn_close_press.bmp"})
    b[tipArt + name] = Block(58, 20, 0xFFE8E0C8, 0xFF404040);
  for (const char* name : {"btn_searchbar_normal.bmp", "btn_searchbar_over.bmp", "btn_searchbar_press.bmp"})
    b[tipArt + name] = Block(20, 17, 0xFF5A6E96, 0xFF303850);
  // The chained assignment puts one picture under two names, the tip box's own and the general
  // check box's; the next line does the same for the unchecked look.
  b[tipArt + "checkBox_check.bmp"] = b[kUi + "checkbox_1.bmp"] = Block(12, 12, 0xFF2050A0, 0xFF404040);
  b[tipArt + "checkBox.bmp"] = b[kUi + "checkbox_0.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF404040);
  for (const char* stem : {"btn_back", "btn_next", "btn_close"})
    for (const char* look : {"", "_a", "_b"}) b[kUi + stem + look + ".bmp"] = Block(42, 20, 0xFFE8E0C8, 0xFF404040);

  static SceneTipBox box;
  Place(m, new UITipboxWnd(&box), 10, 10, 480, 365);
  static SceneTips tips;
  Place(m, new UITipOfTheDayWnd(&tips), 500, 10, 280, 180);
  h.Frames(40);
}

}  // namespace uiharness
