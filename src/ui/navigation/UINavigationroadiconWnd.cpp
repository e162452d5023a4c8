/*
 * Lets the player pick one of eight icon sets by clicking a cell in a single background picture.
 * The cells are not controls: SetAt turns a click into a set number, and CellX and CellY turn the
 * number back into the place of the selection frame. The current set is read through one callback
 * at creation, and a choice is handed out through the other.
 */
#include "ui/navigation/UINavigationroadiconWnd.h"

#include <cstring>

#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

std::string Text(const UIWindow& window, int number, const char* own) {
  const char* table = window.MsgText(number);
  if (table && *table && std::strncmp(table, "NO MSG", 6) != 0) return table;
  return own;
}

}  // namespace

// Sets 1 to 4 form the upper row and 5 to 8 the lower, 36 pixels apart. Set 1 gives 36 - 170 + 144
// = 10 and set 5 gives 180 - 170 = 10, so both start at the same x.
int UINavigationroadiconWnd::CellX(int set) {
  if (set < 1 || set > 8) return 0;
  return set < 5 ? 36 * set - 170 + 144 : 36 * set - 170;
}

// Finds row and column separately; a point in a gap leaves one of them 0 and yields 0. The point
// (50, 70) lies in row 2, column 2, and gives 2 + 4 * 1 = 6. The ranges must follow CellX and
// CellY if the grid moves.
int UINavigationroadiconWnd::SetAt(int x, int y) {
  int row = 0, column = 0;
  if (y >= 25 && y <= 55) row = 1;
  if (y >= 63 && y <= 91) row = 2;
  if (x > 10 && x <= 41) column = 1;
  if (x >= 47 && x <= 77) column = 2;
  if (x >= 83 && x <= 113) column = 3;
  if (x >= 119 && x < 150) column = 4;
  return row && column ? column + 4 * (row - 1) : 0;
}

void UINavigationroadiconWnd::OnCreate(int width, int) {
  MakeCloseButton(Text(*this, 3045, "닫기").c_str(), width);
  frame_ = NewChild<UIStaticBitmap>();
  frame_->SetBitmap(ui_art::Ui("navigation_interface3\\img_roadIocn_bg_select.bmp"));
  // The bitmap is set first because the control's size is taken from it.
  frame_->Create(frame_->GetWidth(), frame_->GetHeight());
  const int set = sets_.current ? sets_.current() : 1;
  frame_->Move(CellX(set), CellY(set));
  AddChild(frame_);
}

void UINavigationroadiconWnd::OnDraw() {
  const int title = DrawTitleBar(false, Text(*this, 3203, "길안내 아이콘 설정"));
  DrawBitmap(0, title, ui_art::Bitmap(*this, ui_art::Ui("navigation_interface3\\bg_roadIocn_select.bmp"), false),
             false);
}

void UINavigationroadiconWnd::OnLBtnUp(int x, int y) {
  // A click between the cells changes neither the set nor the frame.
  if (const int set = SetAt(x, y)) {
    if (sets_.choose) sets_.choose(set);
    if (frame_) frame_->Move(CellX(set), CellY(set));
  }
  Invalidate();
  UIFrameWnd::OnLBtnUp(x, y);
}

intptr_t UINavigationroadiconWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command && a1 == kClose)
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

void RegisterRoadIconWindow(WindowRegistry& registry, NaviIconSets sets) {
  registry.RegisterClass("UINavigationroadiconWnd",
                         [sets](int) -> UIWindow* { return new UINavigationroadiconWnd(sets); });
}
