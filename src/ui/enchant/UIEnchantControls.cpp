/*
 * Draws and runs the parts from which an enchant window is put together: a scrolling item list
 * with its own scroll bar, an item box, a labelled button and a group of tabs. The controls hold
 * their own view state and report choices to their parent through SendMsg, leaving the decision to
 * it. In the list, top_, fullRows_ and drawnRows_ tie scrolling, hit testing and drawing together,
 * so OnDraw and GetRowAt must keep using the same row placement. Tabs do not select themselves;
 * the group does that and then informs its own parent.
 */
#include "ui/enchant/UIEnchantControls.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace enchant_ui {
std::string Art(const std::string& name) { return ui_art::Ui("enchantUI\\" + name); }
}  // namespace enchant_ui

using namespace enchant_ui;

namespace {

constexpr int kFace = 0;

void DrawIcon(UIWindow& window, int x, int y, const ITEM_INSTANCE& item, bool big, bool grey) {
  const ui::WindowContext* context = window.Context();
  if (!context) return;
  std::string path;
  if (big) {
    std::string icon;
    context->state.GetItemBmpPath(item.itemIdText, icon, true);
    // The big picture sits in the collection folder under the icon's name.
    const size_t slash = icon.find_last_of('\\');
    // Only the file name after the last backslash is kept, so an icon path such as a\\b.bmp
    // becomes collection\\b.bmp. A path without a backslash is used whole.
    path = ui_art::Ui("collection\\" + (slash == std::string::npos ? icon : icon.substr(slash + 1)));
  } else {
    context->state.GetItemBmpPath(item.itemIdText, path, true);
  }
  const CBitmapRes* bitmap = ui_art::Bitmap(window, path, false);
  if (grey) window.DrawBitmapTinted(1, x, y, bitmap, true, false);
  else window.DrawBitmap(x, y, bitmap, true);
}

std::string DisplayName(const UIWindow& window, const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(window.ItemKinds(), name);
  return name;
}

void ShowDetails(UIWindow& from, const ITEM_INSTANCE& item) {
  ShowItemDescription(from, item);
}

void Balloon(UIWindow& from, int x, int y, const ITEM_INSTANCE& item) {
  const ui::WindowContext* context = from.Context();
  if (!context) return;
  int ax = 0, ay = 0;
  from.GetAbsolutePos(&ax, &ay);
  // The balloon takes screen-wide coordinates, so the window's absolute position is added. For a
  // window at (100, 200) and a pointer at (10, 20) it appears at (115, 215).
  context->mode.ShowBalloonText(DisplayName(from, item), ax + x + 5, ay + y - 5, -1, false, false);
}

}  // namespace

// --- the item list ---

void UIEnchant_ScrollBar::OnDraw() {
  if (!ClearForDraw(kKeyColour)) return;
  if (parent_) parent_->Invalidate();
  if (orientation != 1) return;
  const CBitmapRes* up = Art(enchant_ui::Art("scroll_arrow_up.bmp"));
  const CBitmapRes* down = Art(enchant_ui::Art("scroll_arrow_dowm.bmp"));
  const CBitmapRes* track = Art(enchant_ui::Art("scroll_bg.bmp"));
  const CBitmapRes* thumb = Art(enchant_ui::Art("scroll_btn.bmp"));
  // A picture that did not load counts as height 0, which keeps the sums below usable.
  const auto heightOf = [](const CBitmapRes* b) { return b ? int(b->GetHeight()) : 0; };
  const int upHeight = heightOf(up), downHeight = heightOf(down), tile = heightOf(track);
  DrawBitmap(0, 0, up, true);
  const int bottom = height_ - downHeight;
  // A tile height of 0 would keep the loop from advancing.
  if (tile > 0) {
    int y = upHeight;
    for (; y + tile <= bottom; y += tile) DrawBitmap(0, y, track, true);
    // Fills the rest with one more tile aligned to the lower arrow, overlapping the one before.
    // With bottom 187, tiles of 50 and a start at 13, the loop draws at 13, 63 and 113, and this
    // one goes to 137.
    if (y < bottom) DrawBitmap(0, bottom - tile, track, true);
  }
  DrawBitmap(0, bottom, down, true);
  const int visible = page, span = total - visible;
  const int travel = height_ - heightOf(thumb) - downHeight - upHeight;
  // Scales the position to the free track. With 20 rows, a page of 5 and 150 pixels of travel,
  // position 5 gives 150 * 5 / 15 = 50. When everything fits, span is not positive and the thumb
  // stays at the top instead of dividing by zero.
  const double at = span > 0 ? double(travel) * pos / span : 0.0;
  DrawBitmap(0, upHeight + int(at), thumb, true);
}

void UIEnchant_List::OnCreate(int width, int height) {
  bar_ = NewChild<UIEnchant_ScrollBar>();
  bar_->CreateEx(width - kScrollBarWidth, 0, height, 1, 13, kScrollBarWidth);
  bar_->SetShow(false);
  AddChild(bar_);
  // fullRows_ counts the rows that fit completely, drawnRows_ adds one for a cut-off row. A height
  // of 100 with rows of 30 gives 3 and 4.
  fullRows_ = rowHeight_ > 0 ? height / rowHeight_ : 0;
  drawnRows_ = fullRows_ + (rowHeight_ > 0 && height % rowHeight_ != 0 ? 1 : 0);
  UpdateScrollBar();
}

// Gives the vertical shift that sets the last row flush with the lower edge once the list is
// scrolled to its end. With a height of 100 and four drawn rows of 30 it is -20. It is 0 at other
// positions and when the rows fill the height exactly.
int UIEnchant_List::EndOffset() const {
  const int count = static_cast<int>(rows_.size());
  if (count > fullRows_ && top_ == count - fullRows_) return height_ - drawnRows_ * rowHeight_;
  return 0;
}

bool UIEnchant_List::GetRowAt(int y, int* row) const {
  // The rows as OnDraw places them: at the end of a list that does not fit,
  // the drawing starts one row earlier at the (negative) offset.
  const int offset = EndOffset();
  // With ten rows of 30 in a height of 100 and top_ at 7, the offset is -20. A click at y = 5
  // gives v = 25 and q = 0, and the extra row taken off makes it row 6, which OnDraw places from
  // -20 to 10.
  const int v = y - offset;
  int q = v / rowHeight_;
  // Division rounds towards zero, so a y above the control, such as -5, needs this step to reach
  // the row before instead of row top_.
  if (v < 0 && v % rowHeight_ != 0) q -= 1;
  *row = top_ + q - (offset < 0 ? 1 : 0);
  return *row >= 0 && *row < static_cast<int>(rows_.size());
}

void UIEnchant_List::SelectRow(int n) {
  if (n < 0 || n >= static_cast<int>(rows_.size())) return;
  selected_ = n;
  // The parent gets a pointer into rows_, valid only until rows are added or cleared. Disabled
  // rows are reported too, so the parent has to look at the enabled flag.
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, kRowId, reinterpret_cast<intptr_t>(&rows_[size_t(n)]));
  Invalidate();
}

void UIEnchant_List::UpdateScrollBar() {
  const int count = static_cast<int>(rows_.size());
  if (count > fullRows_) {
    // Limits top_ so that the last page stays full: ten rows with three visible allow 0 to 7.
    // EndOffset compares top_ with that same upper limit.
    top_ = std::clamp(top_, 0, count - fullRows_);
    if (bar_) {
      bar_->SetShow(true);
      bar_->SetRange(count - fullRows_, fullRows_, count);
      bar_->SetPos(top_);
      bar_->Invalidate();
    }
  } else {
    top_ = 0;
    if (bar_) bar_->SetShow(false);
  }
  Invalidate();
  if (parent_) parent_->Invalidate();
}

void UIEnchant_List::AddRow(const ITEM_INSTANCE& item, bool enabled) {
  rows_.push_back({item, static_cast<uint8_t>(enabled ? 1 : 0)});
  UpdateScrollBar();
}

void UIEnchant_List::ClearRows() {
  rows_.clear();
  // The old selection would point at a row that no longer exists.
  selected_ = -1;
  UpdateScrollBar();
}

intptr_t UIEnchant_List::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown || message == WindowMsg::ScrollBy) {
    const int before = top_;
    top_ += message == WindowMsg::ScrollUp ? -1 : message == WindowMsg::ScrollDown ? 1 : static_cast<int>(a1);
    if (top_ != before) UpdateScrollBar();
    // Returns the distance really scrolled after clamping. A ScrollBy of 5 from row 5, when 7 is
    // the limit, returns 2.
    return top_ - before;
  }
  switch (message) {
    case WindowMsg::Rebuild:
      // Fetches each item again by its inventory index, while order, enabled flags and selection
      // stay as they were.
      if (const ui::WindowContext* context = Context())
        for (ENCHANT_LIST_ROW& row : rows_) row.item = context->state.Items().inventory.Get(row.item.index);
      Invalidate();
      break;
    case WindowMsg::AddRow:
      // a1 carries a pointer to the item and a2 the enabled flag; a null item adds nothing.
      if (a1) AddRow(*reinterpret_cast<const ITEM_INSTANCE*>(a1), a2 != 0);
      break;
    case WindowMsg::Clear:
      ClearRows();
      break;
    default: break;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIEnchant_List::OnLBtnUp(int, int y) {
  int row = 0;
  // A read-only list only loses selection by click; details, balloons and scrolling still work.
  if (!readOnly_ && GetRowAt(y, &row)) SelectRow(row);
}

void UIEnchant_List::OnRBtnUp(int, int y) {
  int row = 0;
  if (GetRowAt(y, &row)) ShowDetails(*this, rows_[size_t(row)].item);
}

void UIEnchant_List::OnMouseHover(int x, int y) {
  int row = 0;
  if (!GetRowAt(y, &row)) return;
  Balloon(*this, x, y, rows_[size_t(row)].item);
  // The balloon is shown on every hover call, but the list is redrawn only when the row changes.
  if (row != hover_) {
    hover_ = row;
    Invalidate();
  }
}

void UIEnchant_List::OnMouseLeave() {
  hover_ = -1;
  Invalidate();
}

// Goes through SendMsg so that the wheel gets the same clamping as the scroll bar, one row per
// call.
void UIEnchant_List::OnWheel(int delta) { SendMsg(this, delta < 0 ? WindowMsg::ScrollDown : WindowMsg::ScrollUp); }

void UIEnchant_List::DrawRow(int y, const ENCHANT_LIST_ROW& row, bool selected, bool hovered) {
  const char* back = selected ? "btn_enc_item_press.bmp" : hovered ? "btn_enc_item_over.bmp" : "btn_enc_item.bmp";
  DrawBitmap(3, y, ui_art::Bitmap(*this, Art(back)), true);
  DrawIcon(*this, 5, y + 3, row.item, false, row.enabled == 0);
  // Room for the scroll bar is kept even while it is hidden, so names are not cut differently when
  // it appears.
  const std::string name = MakeShortDisplayText(width_ - kScrollBarWidth - 52, DisplayName(*this, row.item), kFace, 12, false);
  DrawText(31, y + 9, name, -1, kFace, 12, row.enabled ? 0xC89682 : 0xAAAAAA, false, false);
}

void UIEnchant_List::OnDraw() {
  ClearDC(kKeyColour);
  const int offset = EndOffset();
  // A shifted list starts one row early, partly above the upper edge. In the example of GetRowAt,
  // row 6 is drawn at -20 and row 9 at 70, ending exactly at 100.
  const int shift = offset < 0 ? 1 : 0;
  const int count = static_cast<int>(rows_.size());
  for (int i = 0; i < drawnRows_; ++i) {
    const int row = top_ + i - shift;
    if (row < 0 || row >= count) continue;
    const int y = offset + i * rowHeight_;
    DrawRow(y, rows_[size_t(row)], row == selected_, row == hover_);
  }
}

void UIEnchant_TargetList::DrawRow(int y, const ENCHANT_LIST_ROW& row, bool selected, bool hovered) {
  const char* back = selected ? "bg_enc_gear_press.bmp" : hovered ? "bg_enc_gear_over.bmp" : "bg_enc_gear.bmp";
  DrawBitmap(4, y, ui_art::Bitmap(*this, Art(back)), true);
  // Icon, grade mark and name move by one pixel on a selected row, which gives it a pressed look.
  const int d = selected ? 1 : 0;
  DrawIcon(*this, 10 + d, y + 13 + d, row.item, false, false);
  if (row.item.grade > 0) {
    char name[64];
    std::snprintf(name, sizeof name, "grade_enchant\\grade_icon%d.bmp", row.item.grade);
    DrawBitmap(170 + d, y + 7 + d, ui_art::Bitmap(*this, ui_art::Ui(name)), true);
  }
  const std::string text = MakeShortDisplayText(width_ - kScrollBarWidth - 52, DisplayName(*this, row.item), kFace, 12, false);
  if (selected) {
    // The white copy goes first, one pixel up and left, so that the grey text drawn over it keeps
    // a light edge.
    DrawText(42, y + 23, text, -1, kFace, 12, 0xFFFFFF, false, false);
    DrawText(43, y + 24, text, -1, kFace, 12, 0x959595, false, false);
  } else {
    DrawText(42, y + 23, text, -1, kFace, 12, 0x959595, false, false);
  }
}

// --- the item box ---

void UIEnchant_Item::OnDraw() {
  ClearDC(kKeyColour);
  if (item_.GetItemId() > 0) DrawIcon(*this, 0, 0, item_, big_ != 0, false);
}

void UIEnchant_Item::OnMouseHover(int x, int y) {
  if (item_.GetItemId() > 0) Balloon(*this, x, y, item_);
}

void UIEnchant_Item::OnLBtnUp(int, int) {
  // An empty box reports clicks as well. Locking stops only this report, not the balloon or the
  // details.
  if (!locked_ && parent_) parent_->SendMsg(this, WindowMsg::Command, kItemBoxId);
}

void UIEnchant_Item::OnRBtnDown(int, int) {
  if (item_.GetItemId() > 0) ShowDetails(*this, item_);
}

// --- the enchant button ---

void UIEnchant_Button::OnDraw() {
  static constexpr int kLabels[] = {3838, 3839, 3840, 3841};
  // key_ is clamped so that it cannot index outside the labels, and a missing message becomes an
  // empty label.
  const std::string label = MsgText(kLabels[std::clamp(key_, 0, 3)]) ? MsgText(kLabels[std::clamp(key_, 0, 3)]) : "";
  const int textY = (height_ - 20) / 2;
  if (disabled) {
    DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("btn_enc_dis.bmp")), true);
    DrawTextOutlinedCentered(0, textY, label, width_, -1, 0x646464, 0x965532, kFace, 20, true);
    return;
  }
  static constexpr const char* kLooks[] = {"btn_enc.bmp", "btn_enc_over.bmp", "btn_enc_press.bmp"};
  // The order of kLooks must follow the values of state_: 0 normal, 1 pointed at, 2 pressed.
  const int look = std::clamp(static_cast<int>(state_), 0, 2);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art(kLooks[look])), true);
  const int d = look == 2 ? 1 : 0;
  DrawTextOutlinedCentered(d, textY + d, label, width_, -1, 0xF0F0F0, 0x965532, kFace, 20, true);
}

// --- the tabs ---

void UIEnchant_Tab::OnDraw() {
  ClearDC(kKeyColour);
  if (selected_) DrawTextCentered(0, 5, text_, width_, kFace, 12, 0x965532, false);
  else DrawTextCentered(0, 6, text_, width_, kFace, 12, 0xA0A0A0, false);
}

void UIEnchant_Tab::OnLBtnUp(int, int) {
  // Only asks for the change. The group answers with SelectEntry or UnselectEntry, and that sets
  // selected_.
  if (parent_) parent_->SendMsg(this, WindowMsg::TabChanged, id_);
}

intptr_t UIEnchant_Tab::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  if (message == WindowMsg::UnselectEntry || message == WindowMsg::SelectEntry) {
    selected_ = message == WindowMsg::SelectEntry ? 1 : 0;
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIEnchant_Group::OnDraw() {
  if (selected_ < 0 || selected_ > 3) {
    ClearDC(kKeyColour);
    return;
  }
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_enc_menu" + std::to_string(selected_) + ".bmp")), true);
}

void UIEnchant_Group::SelectTab(int key) {
  for (UIEnchant_Tab* tab : tabs_)
    if (tab->GetId() == key) {
      // Uses the tab as sender, so the choice takes the same path as a click, including the lock.
      // A key that no tab has does nothing.
      SendMsg(tab, WindowMsg::TabChanged, key);
      return;
    }
}

intptr_t UIEnchant_Group::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  // While the group is locked, a tab change goes to the base class and neither the tabs nor the
  // parent hear of it from here.
  if (message != WindowMsg::TabChanged || locked_) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  for (UIEnchant_Tab* tab : tabs_) {
    if (tab == sender) selected_ = tab->GetId();
    tab->SendMsg(this, tab == sender ? WindowMsg::SelectEntry : WindowMsg::UnselectEntry);
  }
  // Sent after the loop, so the parent gets the new key when the tabs already agree with it.
  // Choosing the selected tab again reports it again.
  if (parent_) parent_->SendMsg(this, WindowMsg::TabChanged, selected_);
  Invalidate();
  return 0;
}
