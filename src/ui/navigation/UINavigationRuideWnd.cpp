/*
 * Lists the rows that a callback supplies and asks for them anew on each refresh. OnCreate builds
 * the list control and fills it at once; later Refresh messages and Commands lead back to Refill.
 * The window keeps no copy of the rows outside the list control.
 */
#include "ui/navigation/UINavigationRuideWnd.h"

#include <cstring>

#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/navigation/UIListBox_NaviSearch.h"

namespace {

// Gives the caller's own text when the table entry is null, empty or starts with "NO MSG".
std::string Text(const UIWindow& window, int number, const char* own) {
  const char* table = window.MsgText(number);
  if (table && *table && std::strncmp(table, "NO MSG", 6) != 0) return table;
  return own;
}

}  // namespace

void UINavigationRuideWnd::OnCreate(int width, int) {
  MakeCloseButton(Text(*this, 3045, "닫기").c_str(), width);
  list_ = NewChild<UIListBox_NaviSearch>();
  list_->Create(width - 4, 293);
  list_->b0 = list_->b1 = list_->b2 = 255;
  list_->SetId(kList);
  list_->Move(2, 20);
  AddChild(list_);
  Refill();
}

// Replaces all rows and drops the selection, since an old index could point at a different row in
// the new list. Without a callback the list just ends up empty.
void UINavigationRuideWnd::Refill() {
  if (!list_) return;
  list_->ClearItems();
  if (rows_)
    for (const NaviRouteListRow& row : rows_()) list_->AddRow(row.kind, row.text);
  list_->selected = -1;
  Invalidate();
}

void UINavigationRuideWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xCCCCCC);
  DrawTitleBar(false, Text(*this, 3204, "길 안내 정보 UI"));
  DrawBodyBack(17);
  DrawButtonBar(0);
}

intptr_t UINavigationRuideWnd::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message == WindowMsg::Command) {
    if (a1 == kClose)
      if (UIWindowMgr* m = Manager()) {
        // Returns at once, so that no member is touched after the window has been handed over for
        // deletion.
        m->DeleteWindow(kWindowId);
        return 0;
      }
    // A pressed row arrives here as well, so its highlight is gone again after the refill.
    Refill();
  } else if (message == WindowMsg::Refresh) {
    Refill();
  }
  return 0;
}

void RegisterRouteListWindow(WindowRegistry& registry, NaviRouteRows rows) {
  registry.RegisterClass("UINavigationRuideWnd", [rows](int) -> UIWindow* { return new UINavigationRuideWnd(rows); });
}
