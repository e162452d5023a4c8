// The scene of the basic controls: a frame window with buttons in their
// looks, check boxes, radio buttons, a tab strip, a label and edit controls
// (one focused, with a caret, one masked), painted in the colour chip's
// colours from art made here.
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIStatics.h"

namespace uiharness {

namespace {

// Starts each art key in this file. It ends in a single backslash, so file names and subfolders
// can be appended directly.
const std::string kUi = "유저인터페이스\\";

// A frame window painted like the frame art does: the border and body
// colours of the colour chip, a title bar and its title.
class SceneFrame : public UIFrameWnd {
 public:
  explicit SceneFrame(std::string title) : title_(std::move(title)) {}
  void OnDraw() override {
    // The whole window is painted in the border colour and the body is then laid over it one pixel
    // in, which leaves a rim 1 pixel wide: at 280 by 200 the body is 278 by 198. The title bar
    // must come after the body or it would be covered.
    ClearDC(ui_art::ColorChip(*this, 14, 6));
    FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 2, 2));
    FillRect(1, 1, width_ - 2, 16, 0x00806040);
    DrawText(6, 3, title_, 0, 0, 12, 0x00FFFFFF, false, false);
  }

 private:
  std::string title_;
};

// Despite the name the picture needn't be one colour: the function is asked for a colour by pixel
// position.
std::shared_ptr<CBitmapRes> Solid(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  return std::make_shared<SyntheticBitmap>(width, height, pixel);
}

// The art of the controls, 0xAARRGGBB pixels.
void AddControlArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  b[kUi + "colorchip.bmp"] = Solid(32, 8, [](int x, int y) -> uint32_t {
    const int cx = x / 4, cy = y / 4;
    if (cx == 0 && cy == 0) return 0xFFF4EFE6;  // (2, 2) body
    if (cx == 1 && cy == 0) return 0xFF9CC0F0;  // (6, 2) selection
    if (cx == 3 && cy == 1) return 0xFF6E6A60;  // (14, 6) border
    return 0xFF808080;
  });
  // One button look: the name stem of its three pieces and the colours of its upper and lower
  // half.
  struct Set {
    const char* name;
    uint32_t top, bottom;
  };
  for (const Set& s : {Set{"btn_out", 0xFFF8F8F8, 0xFFC8C8C8}, Set{"btn_over", 0xFFFFF4D8, 0xFFE0C890},
                       Set{"btn_press", 0xFF9090A0, 0xFF606070}, Set{"btn_disable", 0xFFD8D8D8, 0xFFD0D0D0}}) {
    const std::string base = kUi + "basic_interface\\" + s.name;
    // Only the outer pieces get a side rim. The middle piece has none, so it can be repeated
    // between the two ends to any width without showing seams.
    auto shade = [s](int x, int y, int width, bool left, bool right) -> uint32_t {
      if ((left && x == 0) || (right && x == width - 1) || y == 0 || y == 19) return 0xFF505050;
      return y < 10 ? s.top : s.bottom;
    };
    b[base + "_left.bmp"] = Solid(6, 20, [shade](int x, int y) { return shade(x, y, 6, true, false); });
    b[base + "_mid.bmp"] = Solid(6, 20, [shade](int x, int y) { return shade(x, y, 6, false, false); });
    b[base + "_right.bmp"] = Solid(6, 20, [shade](int x, int y) { return shade(x, y, 6, false, true); });
  }
  auto box = [](bool on) {
    return Solid(13, 13, [on](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 12 || y == 12) return 0xFF404040;
      // The mark is 7 by 7, from 3 to 9 both ways, and leaves a white ring 2 pixels wide inside
      // the rim.
      if (on && x >= 3 && x <= 9 && y >= 3 && y <= 9) return 0xFF2060C0;
      return 0xFFFFFFFF;
    });
  };
  b[kUi + "checkbox_1.bmp"] = box(true);
  b[kUi + "checkbox_0.bmp"] = box(false);
  auto radio = [](bool on) {
    return Solid(12, 12, [on](int x, int y) -> uint32_t {
      // The centre is pixel (5, 5), so the circle takes up 11 of the 12 pixels: at x = 11 or y =
      // 11 the distance is at least 36 and the pixel is magenta. The middle of an edge, such as
      // (5, 0), has 25 and lies on the dark ring.
      const int d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
      if (d > 30) return 0xFFFF00FF;
      if (d > 20) return 0xFF404040;
      return on && d < 8 ? 0xFF2060C0 : 0xFFFFFFFF;
    });
  };
  b[kUi + "radiobtn_on.bmp"] = radio(true);
  b[kUi + "radiobtn_off.bmp"] = radio(false);
  // One picture of the whole strip for each selected tab, numbered from 1 in its name. With tab =
  // 1 it is tab_itm_02.bmp: row 30 is the dividing line and rows 31 to 59 are light, while the
  // other two tabs stay dark.
  for (int tab = 0; tab < 3; ++tab) {
    char name[32];
    std::snprintf(name, sizeof name, "tab_itm_%02d.bmp", tab + 1);
    b[kUi + "basic_interface\\" + name] = Solid(20, 90, [tab](int x, int y) -> uint32_t {
      const int at = y / 30;
      if (y % 30 == 0 || x == 0) return 0xFF505050;
      return at == tab ? 0xFFF4EFE6 : 0xFFA8A090;
    });
  }
}

// Makes a control through its parent and links it in last, when size, place and id are set. The
// result is a plain pointer for further setup; callers here don't delete it.
template <typename T>
T* Put(UIWindow* parent, int x, int y, int width, int height, int id) {
  T* control = parent->NewChild<T>();
  control->Create(width, height);
  control->Move(x, y);
  control->SetId(id);
  parent->AddChild(control);
  return control;
}

}  // namespace

// A frame window holding the basic controls; the focused edit control shows
// its caret.
void Controls(UiHarness& h) {
  // Ids run from 100 without gaps or repeats: 105 and 106 are the radio buttons, 107 the tab strip
  // and 108 to 110 the buttons. A control put in between needs an id outside that run.
  UIWindowMgr& m = h.Mgr();
  AddControlArt(h.Resources());
  auto* frame = new SceneFrame("Controls");
  m.Adopt(frame);
  frame->Create(280, 200);
  frame->Move(20, 20);
  m.AddWindow(frame);

  auto* name = Put<UIStaticText>(frame, 12, 30, 40, 14, 100);
  name->SetText("Name", false);
  auto* edit = Put<UIEditCtrl>(frame, 52, 27, 150, 18, 101);
  edit->plainBackground = 0;
  edit->SetText("Hello");
  auto* secret = Put<UIEditCtrl>(frame, 52, 50, 150, 18, 102);
  // The mask character is set before the text, so the text is never held unmasked in the control.
  secret->passwordChar = '*';
  secret->plainBackground = 0;
  secret->SetText("secret");

  auto* check = Put<UICheckBox>(frame, 12, 78, 13, 13, 103);
  check->SetBitmapsAndText(kUi + "checkbox_1.bmp", kUi + "checkbox_0.bmp", "Show names");
  // Just the first box is checked, so the scene shows both pictures.
  check->SetCheckQuiet(1);
  auto* check2 = Put<UICheckBox>(frame, 12, 96, 13, 13, 104);
  check2->SetBitmapsAndText(kUi + "checkbox_1.bmp", kUi + "checkbox_0.bmp", "Snap windows");

  for (int i = 0; i < 2; ++i) {
    auto* radio = Put<UIRadioBtn>(frame, 12 + 90 * i, 118, 80, 12, 105 + i);
    radio->SetText(i == 0 ? "Party" : "Guild");
    // Each button gets its own state, 1 for the first and 0 for the second.
    radio->SendMsg(frame, WindowMsg::Select, i == 0 ? 1 : 0);
  }

  auto* tabs = Put<UITab>(frame, 250, 24, 20, 90, 107);
  tabs->SendMsg(frame, WindowMsg::Select, 1);

  const char* captions[] = {"OK", "Cancel", "Apply"};
  for (int i = 0; i < 3; ++i) {
    // Buttons 60 wide at a step of 70 stand at x = 12, 82 and 152, with 10 pixels between them.
    // The first keeps its default look; the other two are given looks 1 and 2.
    auto* button = Put<UIBasicButton>(frame, 12 + 70 * i, 168, 60, 20, 108 + i);
    button->SetText(60, captions[i]);
    if (i == 1) button->SetLook(1);
    if (i == 2) button->SetLook(2);
  }

  h.Frame();
  // Focus has to be set before the characters are sent, since they go to the keyboard's language
  // input and not to a named control.
  m.SetFocusEdit(edit);
  edit->MoveCaretToEnd();
  // Typed as input instead of set as text, so the field ends up with "Hello, Tirnavel" and the
  // caret behind it. The cast keeps a byte above 127 from turning negative where char is signed.
  for (char c : std::string(", Tirnavel")) h.Keyboard().language.OnChar(uint8_t(c), 0);
  // Moves on to the next whole second, so the caret phase doesn't depend on the time used so far:
  // 12345 becomes 13000, and an exact 13000 becomes 14000. The clock never goes back.
  h.Clock().Set((h.Clock().TickMs() / 1000 + 1) * 1000);  // the caret's shown half
  // With a step of zero the last frame is drawn at that very second.
  h.frameMs = 0;
  h.Frame();
}

}  // namespace uiharness
