// The scene of the list controls: a frame window with a scrolled list box
// (a selected row and a colour-coded row), an open drop-down combo with the
// highlight under the pointer, a row of tabs with a cut caption, a column of
// tabs and an underlined link button, from art made here.
#include <memory>
#include <string>
#include <utility>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIComboBox.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITextButton.h"
#include "scenes/ItemArt.h"

namespace uiharness {

namespace {

using namespace item_art;


class ListsFrame : public UIFrameWnd {
 public:
  void OnDraw() override {
    ClearDC(ui_art::ColorChip(*this, 14, 6));
    FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 2, 2));
    FillRect(1, 1, width_ - 2, 16, 0x00806040);
    DrawText(6, 3, "Lists", 0, 0, 12, 0x00FFFFFF, false, false);
  }
};

// An arrow of 13 x 13 pointing up (or down), on a light square with a frame.
// Lying on its side (horizontal bars), it points left (or right).
std::shared_ptr<CBitmapRes> Arrow(bool up, bool sideways = false) {
  return Art(13, 13, [up, sideways](int x, int y) -> uint32_t {
    if (sideways) std::swap(x, y);
    if (x == 0 || y == 0 || x == 12 || y == 12) return 0xFF707070;
    const int row = up ? y : 12 - y;
    if (row >= 4 && row <= 8 && std::abs(x - 6) <= row - 4) return 0xFF303030;
    return 0xFFE8E8E8;
  });
}

}  // namespace

// The scroll bar, list and button art (the frame-art scene uses it too).
void AddListArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  b[kUi + "colorchip.bmp"] = Art(32, 8, [](int x, int y) -> uint32_t {
    const int cx = x / 4, cy = y / 4;
    if (cx == 0 && cy == 0) return 0xFFF4EFE6;  // (2, 2) body
    if (cx == 1 && cy == 0) return 0xFF9CC0F0;  // (6, 2) selection
    if (cx == 1 && cy == 1) return 0xFF8A8478;  // (6, 6) list frame
    if (cx == 3 && cy == 1) return 0xFF6E6A60;  // (14, 6) border
    return 0xFF808080;
  });
  b[kUi + "scroll0up.bmp"] = Arrow(true);
  b[kUi + "scroll0down.bmp"] = Arrow(false);
  b[kUi + "scroll0mid.bmp"] = Art(13, 13, [](int x, int) -> uint32_t {
    return x == 0 || x == 12 ? 0xFF909090 : 0xFFD4D0C8;
  });
  auto thumb = [](int height, bool top, bool bottom) {
    return Art(13, height, [=](int x, int y) -> uint32_t {
      if (x == 0 || x == 12 || (top && y == 0) || (bottom && y == height - 1)) return 0xFF404850;
      return 0xFF8098B8;
    });
  };
  b[kUi + "scroll0bar_up.bmp"] = thumb(4, true, false);
  b[kUi + "scroll0bar_mid.bmp"] = thumb(4, false, false);
  b[kUi + "scroll0bar_down.bmp"] = thumb(4, false, true);
  // The horizontal bar: the same pieces on their side.
  b[kUi + "scroll1left.bmp"] = Arrow(true, true);
  b[kUi + "scroll1right.bmp"] = Arrow(false, true);
  b[kUi + "scroll1mid.bmp"] = Art(13, 13, [](int, int y) -> uint32_t {
    return y == 0 || y == 12 ? 0xFF909090 : 0xFFD4D0C8;
  });
  auto sideThumb = [](bool left, bool right) {
    return Art(4, 13, [=](int x, int y) -> uint32_t {
      if (y == 0 || y == 12 || (left && x == 0) || (right && x == 3)) return 0xFF404850;
      return 0xFF8098B8;
    });
  };
  b[kUi + "scroll1bar_left.bmp"] = sideThumb(true, false);
  b[kUi + "scroll1bar_mid.bmp"] = sideThumb(false, false);
  b[kUi + "scroll1bar_right.bmp"] = sideThumb(false, true);
  auto button = [](uint32_t fill) {
    return Art(16, 16, [fill](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 15 || y == 15) return 0xFF505050;
      if (y >= 6 && y <= 9 && std::abs(x - 8) <= 9 - y) return 0xFF202020;
      return fill;
    });
  };
  b[kBasic + "txtbox_btn_a.bmp"] = button(0xFFE0E0E0);
  b[kBasic + "txtbox_btn_b.bmp"] = button(0xFFF0E0B0);
  b[kBasic + "txtbox_btn_c.bmp"] = button(0xFFA0A0B0);
  auto corner = [](int cx, int cy) {
    return Art(3, 3, [cx, cy](int x, int y) -> uint32_t {
      return (x == cx && y == cy) ? 0xFFFF00FF : 0xFF8A8478;
    });
  };
  b[kBasic + "sysboxs_lu.bmp"] = corner(0, 0);
  b[kBasic + "sysboxs_ru.bmp"] = corner(2, 0);
  b[kBasic + "sysboxs_ld.bmp"] = corner(0, 2);
  b[kBasic + "sysboxs_rd.bmp"] = corner(2, 2);
}

void Lists(UiHarness& h) {
  UIWindowMgr& m = h.Mgr();
  AddListArt(h.Resources());
  auto* frame = new ListsFrame();
  m.Adopt(frame);
  frame->Create(300, 220);
  frame->Move(10, 10);
  m.AddWindow(frame);

  // A list of twelve rows, six a page, scrolled by two, row 4 selected.
  auto* list = frame->NewChild<UIListBox>();
  list->CreateList(10, 26, 140, 96, 0);
  frame->AddChild(list);
  const char* rows[] = {"Prontera", "Geffen", "Payon", "Morocc", "Alberta", "^C02020Izlude",
                        "Aldebaran", "Comodo", "Juno", "Lutie", "Umbala", "Amatsu"};
  for (const char* row : rows) list->AddItem(row);
  list->SendMsg(nullptr, WindowMsg::ScrollBy, 2);
  list->SendMsg(nullptr, WindowMsg::SelectRow, 4);

  // An open drop-down combo; the pointer rests on its second row.
  auto* combo = frame->NewChild<UIComboBoxDefWnd>();
  combo->listHeight = 52;
  combo->Create(120, 16);
  combo->Move(165, 26);
  frame->AddChild(combo);
  for (const char* text : {"Normal", "Fast", "Faster"}) combo->AddItem(text, 0);
  combo->SetCurSel(0);
  combo->SendMsg(nullptr, WindowMsg::Command, 268);
  h.MoveTo(frame->GetX() + 165 + 40, frame->GetY() + 26 + 16 + 16 + 6);

  // A row of tabs (the last caption cut to the room) and a column of tabs.
  auto* tabs = frame->NewChild<UITabControl>();
  tabs->Create(1, 18, 10, 1, false, false, 0, 0xE6E0D6, 0, 0, 0, 0x606060);
  tabs->Move(1, 135);
  frame->AddChild(tabs);
  tabs->AddTab("Items", "");
  tabs->AddTab("Skills", "");
  tabs->AddTab("Equipment and costumes", "");
  tabs->SelectTab(1);
  auto* column = frame->NewChild<UITabControl>();
  column->Create(0, 18, 8, 1, false, false, 0, 0xE6E0D6, 0, 0, 0, 0x606060);
  column->Move(262, 165);
  frame->AddChild(column);
  column->AddTab("A", "");
  column->AddTab("B", "");
  column->SelectTab(1);

  // A link word.
  auto* link = frame->NewChild<UITextButton>();
  link->SetText("Open the map", 0xC06000, 0, 12, false, true);
  link->FitToCaption();
  link->Move(10, 170);
  frame->AddChild(link);

  h.Frame();
  h.Frame();
}

}  // namespace uiharness
