// The scene of factory-made frame windows: the window factory opens three
// windows by id at their table places, each drawn with the frame art (title
// bar, button bar, nine-piece system box) from art made here; one holds a
// scrolling window scrolled part way down, one a multi-line edit control with
// a wrapped text and a hard line break.
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIScrollWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "scenes/ItemArt.h"

namespace uiharness {

namespace {

using namespace item_art;


}  // namespace

// The colour chip and frame art (the chat scene uses them too).
void AddFrameArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  b[kUi + "colorchip.bmp"] = Art(32, 8, [](int x, int y) -> uint32_t {
    const int cx = x / 4, cy = y / 4;
    if (cx == 0 && cy == 0) return 0xFFF4EFE6;  // (2, 2) body
    if (cx == 1 && cy == 0) return 0xFF9CC0F0;  // (6, 2) selection
    if (cx == 3 && cy == 1) return 0xFF6E6A60;  // (14, 6) border
    if (cx == 5 && cy == 0) return 0xFF203040;  // (22, 2) label text
    return 0xFF808080;
  });
  // Title bar: a blue gradient with darker ends.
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
  auto bar = [](int width, bool left, bool right) {
    return Art(width, 21, [=](int x, int y) -> uint32_t {
      if (y == 0 || (left && x == 0) || (right && x == width - 1)) return 0xFF707070;
      return y < 10 ? 0xFFDCD8D0 : 0xFFC8C4BC;
    });
  };
  b[kBasic + "btnbar_left.bmp"] = bar(12, true, false);
  b[kBasic + "btnbar_mid.bmp"] = bar(10, false, false);
  b[kBasic + "btnbar_right.bmp"] = bar(12, false, true);
  auto close = [](bool on) {
    return Art(11, 11, [on](int x, int y) -> uint32_t {
      if (x == y || x == 10 - y) return on ? 0xFFFFFFFF : 0xFFE0E0E0;
      return on ? 0xFFC04040 : 0xFF804040;
    });
  };
  b[kBasic + "sys_close_off.bmp"] = close(false);
  b[kBasic + "sys_close_on.bmp"] = close(true);
  // The system box: 14-pixel pieces with a two-pixel rim.
  for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    const std::string p = piece;
    b[kUi + "sysbox_" + p + ".bmp"] = Art(14, 14, [p](int x, int y) -> uint32_t {
      const bool top = p[1] == 'u', bottom = p[1] == 'd', left = p[0] == 'l', right = p[0] == 'r';
      const bool rim = (top && y < 2) || (bottom && y > 11) || (left && p[1] != 'u' && p[1] != 'd' && x < 2) ||
                       (right && p[1] != 'u' && p[1] != 'd' && x > 11) || (left && x < 2) || (right && x > 11);
      if (rim) return 0xFF4A5A7A;
      return 0xFFE8E4DA;
    });
  }
}

namespace {

// A frame window drawn with the frame art.
class ArtFrame : public UIFrameWnd {
 public:
  explicit ArtFrame(std::string title) : title_(std::move(title)) {}
  void OnCreate(int width, int height) override {
    (void)height;
    MakeCloseButton("close", width);
  }
  void OnDraw() override {
    ClearDC(0x00FF00FF);
    DrawSysBox(0, 0, width_, height_);
    DrawTitleBar(false, title_);
    DrawButtonBar(0);
  }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    if (message == WindowMsg::SetupRecord) return 0;  // the layout record: the table place is kept here
    return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }

 private:
  std::string title_;
};

// A scrolling list of rows.
class RowList : public UIScrollWnd {
 public:
  RowList(int width, int height) : UIScrollWnd(width, height) {}
  void OnDraw() override { ClearDC(0x00FFFFFF); }
};

class Row : public UIWindow {
 public:
  explicit Row(std::string text, uint32_t back) : text_(std::move(text)), back_(back) {}
  void OnDraw() override {
    ClearDC(back_);
    DrawText(4, 2, text_, 0, 0, 12, 0x00202020, false, false);
  }

 private:
  std::string text_;
  uint32_t back_;
};

}  // namespace

// Three windows made by id: the item window (8) with a scrolling list, the
// status window (11) with a multi-line edit, and the quit window (48).
void AddListArt(HarnessResources& r);

void FrameArt(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddListArt(h.Resources());
  AddFrameArt(h.Resources());
  m.Registry().RegisterClass("UIItemWnd", [](int) { return new ArtFrame("Items"); });
  m.Registry().RegisterClass("UIStatusWnd", [](int) { return new ArtFrame("Notes"); });
  m.Registry().RegisterClass("UIQuitWnd", [](int) { return new ArtFrame("Quit"); });

  UIWindow* items = m.MakeWindow(8);  // 280 x 120 at 0, 120
  items->Resize(280, 160);
  auto* list = items->NewChild<RowList>(260, 100);
  list->Move(10, 22);
  items->AddChild(list);
  for (int i = 0; i < 9; ++i) {
    auto* row = list->NewChild<Row>("Row " + std::to_string(i + 1) + " of the list",
                                    i % 2 ? 0x00F0E8E0 : 0x00FFFFFF);
    row->Create(300, 18);  // wider than the view: both bars
    row->Move(0, i * 18);
    list->SetContents(row);
  }
  list->SendMsg(nullptr, WindowMsg::ScrollBy, 25);

  UIWindow* notes = m.MakeWindow(11);  // 280 x 141 at 185c, 300s
  auto* edit = notes->NewChild<UIEditCtrl3>();
  edit->Create(200, 70);
  edit->Move(10, 24);
  notes->AddChild(edit);
  m.SetFocusEdit(edit);
  CLanguage& language = h.Keyboard().language;
  language.InsertText("A multi-line edit wraps its text at the width\r\nand keeps hard breaks. Meet at ");
  // A map link shows as its label with a button over it on its own line.
  const std::string link = MakeNaviLinkText("prontera", 150, 80);
  edit->OnDraw();  // the edit takes the typed text first
  edit->SendMsg(nullptr, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(link.c_str()));
  m.MakeWindow(48);  // 280 x 120 at 185c, 300s
  UIWindow* quit = m.GetWindow(48);
  quit->Move(quit->GetX() + 150, quit->GetY() - 250);
  h.Frames(2);
}

}  // namespace uiharness
