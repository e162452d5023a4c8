/*
 * Runs drop-down choices from the list that shows the rows to the control that displays the
 * result. A list turns mouse moves, releases and messages into a selected row and reports it as
 * ChooseListRow to a target window or its parent. The control then updates its text or selection,
 * closes, and passes the message on to its own parent. Opening and closing goes through Command
 * with 268, the id of the drop-down button. UINewComboBoxCtrl keeps its rows as strings and fills
 * a floating window on opening; the other controls keep the list as a child and change their own
 * height to uncover it.
 */
#include "ui/controls/UIComboBox.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

using ui_art::kKeyColour;

namespace {

// Must stay above kBasic, which is built from it: objects at namespace scope in one file are
// initialised in order of declaration.
const std::string kUi = ui_art::kUiFolder;
const std::string kBasic = kUi + "basic_interface\\";

// The text a message carries as its argument ("" for none).
std::string TextArg(intptr_t text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

}  // namespace

// --- UIDropDownList ---

template <typename Base>
void UIDropDownList<Base>::ChoiceValues(intptr_t*, intptr_t*) {}

// Tells one receiver about the selection: the window whose id is in targetId or, with
// parentFallback, the parent when there is no such window. Returns false when there is nobody to
// tell.
template <typename Base>
bool UIDropDownList<Base>::ReportChoice(bool parentFallback) {
  intptr_t a1 = this->selected, a2 = 0;
  // The defaults are the row number and 0; UIComboBoxID replaces them with the row's id and data.
  ChoiceValues(&a1, &a2);
  UIWindowMgr* m = this->Manager();
  // The target is held as an id and looked up for each report, so a window closed in the meantime
  // is not reached through an old pointer.
  UIWindow* target = m ? m->GetWindow(targetId) : nullptr;
  if (!target && parentFallback) target = this->parent_;
  if (!target) return false;
  target->SendMsg(this, WindowMsg::ChooseListRow, a1, a2, 0, 0);
  return true;
}

// Closing may take this list away with its window, so callers do nothing to the list afterwards.
template <typename Base>
void UIDropDownList<Base>::CloseHost() {
  UIWindowMgr* m = this->Manager();
  if (!m) return;
  // The id list's host is window 260; closing only window 26 would leave it open.
  UIWindow* root = this->GetRootWindow();
  // The root is compared with what the manager holds under the id, not by type. A list embedded in
  // a control has some other root and so takes the else branch.
  if (root != this && root == m->GetWindow(UIComboBoxIDWnd::kWindowId)) m->DeleteWindow(UIComboBoxIDWnd::kWindowId);
  else m->DeleteWindow(UIComboBoxWnd::kWindowId);
}

// The highlight is the selection itself: it follows the mouse with no button held. Moves within
// one row cause no repaint.
template <typename Base>
void UIDropDownList<Base>::OnMouseMove(int x, int y) {
  const int row = this->HitRow(x, y);
  if (row != this->selected) {
    this->selected = row;
    this->Invalidate();
  }
}

// The row is read again from the release point, since no move need have come before it. The report
// goes out before the host is closed, while the list and its window still exist.
template <typename Base>
void UIDropDownList<Base>::OnLBtnUp(int x, int y) {
  this->selected = this->HitRow(x, y);
  ReportChoice(true);
  CloseHost();
}

// The text is copied into a string during the call, so a sender may pass the c_str() of a
// short-lived string. The third argument is dropped here; UIComboBoxID keeps it as row data.
template <typename Base>
void UIDropDownList<Base>::AddFromMessage(intptr_t text, intptr_t second, intptr_t) {
  this->AddItem(TextArg(text), int32_t(second));
}

// Cases that move the selection break out to the shared tail, which brings the scroll bar into
// line and repaints. The others return by themselves.
template <typename Base>
intptr_t UIDropDownList<Base>::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  const int n = this->RowCount();
  switch (message) {
    // Acts like a click but without the parent fallback: when no target window is found nothing is
    // reported, yet the host still closes.
    case WindowMsg::DefaultCommand: {
      ReportChoice(false);
      CloseHost();
      return 0;
    }
    case WindowMsg::LineUp:
      if (n == 0) return 0;
      // From no selection (-1), this and LineDown both land on row 0.
      this->selected = std::max(this->selected - 1, 0);
      if (this->selected < this->firstRow) this->firstRow = this->selected;
      break;
    case WindowMsg::LineDown:
      if (n == 0) return 0;
      this->selected = std::min(this->selected + 1, n - 1);
      // Scrolls just far enough to make the new row the last visible one. With 5 rows per page,
      // firstRow 5, extraRows 0 and row 10 selected, firstRow becomes 10 - 5 + 1 = 6.
      if (this->selected >= this->firstRow + this->RowsPerPage())
        this->firstRow = this->selected - this->RowsPerPage() + 1 + this->extraRows;
      break;
    case WindowMsg::SelectRow:
      // The limit of 0 is applied last, so an empty list (n - 1 is -1) gives 0, as does a negative
      // a1.
      this->selected = std::max(0, std::min(int(a1), n - 1));
      break;
    // This case does not call UpdateScrollBar, so a caller that fills the list follows up with
    // SelectRow or a resize, as UINewComboBoxCtrl does.
    case WindowMsg::AddRow:
      AddFromMessage(a1, a2, a3);
      this->Invalidate();
      return 0;
    case WindowMsg::SetTarget:
      targetId = int32_t(a1);
      return 0;
    default: return Base::SendMsg(sender, message, a1, a2, a3, a4);
  }
  UpdateScrollBar();
  this->Invalidate();
  return 0;
}

// Derives the bar from the rows and, when there are more rows than fit, scrolls to keep the
// selection in view. With 10 rows, 4 per page, firstRow 0 and row 7 selected, first becomes 7 - 4
// + 1 = 4 and rows 4 to 7 show. Calling it after a free scroll can therefore pull the view back to
// the selection.
template <typename Base>
void UIDropDownList<Base>::UpdateScrollBar() {
  UIScrollBar* bar = this->VerticalBar();
  if (!bar) return;
  const int n = this->RowCount();
  const int pageRows = this->RowsPerPage();
  this->vScroll = n > pageRows ? 1 : 0;
  if (!this->vScroll) {
    bar->range = 0;
  } else {
    bar->range = n - pageRows + this->extraRows;
    int first = this->firstRow;
    if (this->selected < first) first = this->selected;
    if (this->selected >= first + pageRows) first = this->selected - pageRows + 1;
    // A selection of -1 has made first negative by now, hence the lower limit. The upper limit is
    // above 0 because this branch has n > pageRows.
    first = std::min(std::max(first, 0), n - pageRows);
    this->firstRow = first;
    bar->pos = first;
  }
  bar->total = n;
  bar->page = pageRows;
  bar->Invalidate();
}

// The view returns to the top, and the bar's position is reset with it so that the two agree.
template <typename Base>
void UIDropDownList<Base>::PlaceBarsAfterResize(int width, int) {
  this->firstRow = 0;
  UIScrollBar* bar = this->VerticalBar();
  if (!bar) return;
  bar->pos = 0;
  bar->Move(width - 13, 0);
  if (this->RowCount() > this->RowsPerPage()) bar->Invalidate();
}

// PlaceBarsAfterResize has to run second, because it moves bars that ResizeWithBars has just laid
// out. In its general form it also resets firstRow, so a caller that wants the selection in view
// calls UpdateScrollBar afterwards, as UIComboBoxWnd::Resize does.
template <typename Base>
void UIDropDownList<Base>::Resize(int width, int height) {
  // The list box's resize lays out both bars and updates them.
  this->ResizeWithBars(width, height);
  PlaceBarsAfterResize(width, height);
}

template <typename Base>
void UIDropDownList<Base>::OnDraw() {
  const int w = this->GetWidth(), h = this->GetHeight();
  // The whole area takes the frame colour and the next fill leaves one pixel of it showing on each
  // side.
  this->ClearDC(ui_art::ColorChip(*this, 6, 6));
  this->FillRect(1, 1, w - 2, h - 2, ui_art::ColorChip(*this, 2, 2));
  auto corner = [this](const char* name) { return ui_art::Bitmap(*this, kBasic + name); };
  const CBitmapRes* lu = corner("sysboxs_lu.bmp");
  const CBitmapRes* ld = corner("sysboxs_ld.bmp");
  const CBitmapRes* ru = corner("sysboxs_ru.bmp");
  const CBitmapRes* rd = corner("sysboxs_rd.bmp");
  this->DrawBitmap(0, 0, lu, false);
  // This corner and the two after it are placed by their own size, so they need a loaded bitmap;
  // the first one sits at 0, 0.
  if (ld) this->DrawBitmap(0, h - int(ld->GetHeight()), ld, false);
  if (ru) this->DrawBitmap(w - int(ru->GetWidth()), 0, ru, false);
  if (rd) this->DrawBitmap(w - int(rd->GetWidth()), h - int(rd->GetHeight()), rd, false);
  const int rh = this->rowHeight;
  // Whole rows that fit, less extraRows, but no more than remain below firstRow. At height 80 and
  // row height 16 with extraRows 1, 4 fit; with 10 rows and firstRow 8, 2 are drawn. A result of 0
  // or less draws none.
  const int shown = std::min(h / rh - this->extraRows, this->RowCount() - this->firstRow);
  const uint32_t selectionFill = ui_art::ColorChip(*this, 6, 2);
  for (int i = 0; i < shown; ++i) {
    const int row = this->firstRow + i;
    if (row == this->selected) this->FillRect(3, i * rh + 1, w - 6, rh - 2, selectionFill);
    this->DrawText(3 - this->hOffset, i * rh + 2, this->RowText(row), 0, 0, 12, RowTextColour(row), false, false);
  }
  // Painted after the rows, so it covers long text that has run into the strip at the right edge
  // where the scroll bar lies.
  if (this->RowCount() > this->RowsPerPage()) this->FillRect(w - 16, 0, 16, h, ui_art::ColorChip(*this, 2, 2));
  if (this->GetParent()) this->GetParent()->Invalidate();
}

// The template's members are defined in this .cpp, so other source files can link against these
// three bases; a new base needs its own line here. Members of Base are reached through this->
// because its type depends on the template parameter.
template class UIDropDownList<UIListBox>;
template class UIDropDownList<UIListBoxEx>;
template class UIDropDownList<UIListBoxID>;

// --- UIComboBoxEx, UIComboBoxID ---

void UIComboBoxEx::AddFromMessage(intptr_t text, intptr_t second, intptr_t) {
  AddItem(TextArg(text), int32_t(second));
}

// The index is taken before AddItem, while the row count still equals the number the new row will
// get. Data of 0 is not stored, since RowData gives 0 for a row without an entry.
void UIComboBoxID::AddRow(const std::string& text, int32_t id, int32_t data) {
  const int32_t index = RowCount();
  AddItem(text, id);
  if (data != 0) data_[index] = data;
}

// Uses find instead of [] so that asking about a row adds no entry. Rows out of range, such as -1,
// also give 0.
int32_t UIComboBoxID::RowData(int row) const {
  auto it = data_.find(row);
  return it == data_.end() ? 0 : it->second;
}

// The data is keyed by row number, so it has to go with the rows. Otherwise a new row added with
// data 0 would take over the old value stored under its number.
void UIComboBoxID::ClearItems() {
  UIDropDownList<UIListBoxID>::ClearItems();
  data_.clear();
}

void UIComboBoxID::AddFromMessage(intptr_t text, intptr_t second, intptr_t third) {
  AddRow(TextArg(text), int32_t(second), int32_t(third));
}

// Receivers of this list's ChooseListRow get a row id in a1, where the other lists send a row
// number.
void UIComboBoxID::ChoiceValues(intptr_t* a1, intptr_t* a2) {
  // A selection that names no row reports id 0 and data 0.
  *a1 = RowId(selected);
  *a2 = RowData(selected);
}

// --- UIComboBoxEx2 ---

void UIComboBoxEx2::OnCreate(int width, int height) {
  // Both bars are 7 pixels thick, and the horizontal one is made 7 shorter than the list so that
  // they do not overlap in the corner.
  auto* vertical = NewChild<UIScrollBar_Navi>();
  vertical->CreateEx(width - 7, 0, height, 1, 7, 7);
  AddChild(vertical);
  vBar_ = vertical;
  auto* horizontal = NewChild<UIScrollBar>();
  horizontal->CreateEx(0, height - 7, width - 7, 0, 7, 7);
  AddChild(horizontal);
  hBar_ = horizontal;
}

// Unlike the general version, this leaves firstRow and the bar's position as they are. When the
// rows fit, the vertical bar takes the full height and sits one pixel further right.
void UIComboBoxEx2::PlaceBarsAfterResize(int width, int height) {
  if (hBar_) hBar_->Move(0, height - 7);
  if (!vBar_) return;
  vBar_->Move(width - 7, 0);
  if (RowCount() > RowsPerPage()) {
    vBar_->Invalidate();
  } else {
    vBar_->Resize(7, height);
    vBar_->Move(width - 6, 0);
  }
}

void UIComboBoxEx2::OnDraw() {
  const int w = width_, h = height_;
  ClearDC(0xC59582);
  FillRect(1, 1, w - 2, h - 2, 0xFCF4F0);
  const int shown = std::min(h / rowHeight - extraRows, RowCount() - firstRow);
  for (int i = 0; i < shown; ++i) {
    const int row = firstRow + i;
    if (row == selected) FillRect(3, i * 18 + 1, w - 6, 16, 0xF8D5C4);
    const std::string& text = RowText(row);
    // Centred text starts at half the width less half the text width: 100 wide with 40 of text
    // gives 50 - 20 = 30. The horizontal scroll offset applies to left-aligned text only.
    const int x = alignment == 1 ? int(w * 0.5 - GetTextWidth(text, 0, 0, 12, false, false) * 0.5) : 3 - hOffset;
    DrawText(x, i * rowHeight + 2, text, 0, 0, 12, RowColour(row), false, false);
  }
  if (parent_) parent_->Invalidate();
}

// --- UIItemStoreComboBox ---

void UIItemStoreComboBox::OnCreate(int width, int height) {
  UIComboBoxEx::OnCreate(width, height);
  // Set after the base's OnCreate so that this value stands. OnDraw steps its text by a literal
  // 15, so the two must change together. A list 45 high then has room for 3 rows.
  rowHeight = 15;
}

// Reports straight to the parent and closes nothing: the list is a child of its control, which
// hides it in its own Toggle.
void UIItemStoreComboBox::OnLBtnUp(int x, int y) {
  selected = HitRow(x, y);
  if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, selected, 0, 0, 0);
}

void UIItemStoreComboBox::OnDraw() {
  ClearDC(kKeyColour);
  const int shown = std::min(height_ / rowHeight - extraRows, RowCount() - firstRow);
  // The highlight is a picture chosen by the selected row, not a fill: row 2 in pink gives
  // combobox_pink2.bmp. It is left out when the selection is scrolled out of view or is -1.
  if (selected >= firstRow && selected < firstRow + shown) {
    char name[64];
    std::snprintf(name, sizeof name, pink ? "combobox_pink%d.bmp" : "combobox_blue%d.bmp", selected);
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + name), false);
  }
  for (int i = 0; i < shown; ++i)
    DrawText(3 - hOffset, i * 15 + 2, RowText(firstRow + i), 0, 0, 12, RowColour(firstRow + i), false, false);
}

namespace {

// The drop-down button of a combo (three looks, id 268), made a child of the
// combo at its right edge: at the top, or with its lower edge on `bottom` when
// that is above 0.
UIBitmapButton* AddDropButton(UIWindow& combo, int width, int bottom, const std::string& out,
                              const std::string& over, const std::string& press) {
  auto* button = combo.NewChild<UIBitmapButton>();
  button->SetBitmapName(out, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(press, 2);
  // The size fields are filled by loading the looks, so they are read after the three
  // SetBitmapName calls and before Create.
  const int bw = button->bitmapWidth, bh = button->bitmapHeight;
  button->Create(bw, bh);
  // With bottom 60 and art 20 high, the top of the button is at 40.
  button->Move(width - bw, bottom > 0 ? bottom - bh : 0);
  // The id comes back as a1 of the Command message when the button is released inside, and the
  // controls' SendMsg toggles on it.
  button->SetId(268);
  combo.AddChild(button);
  return button;
}

// The combo's shadowed label left of its drop-down button, made a child of the combo.
UIStaticText* AddComboLabel(UIWindow& combo, int width, int height, const char* text, int x, int y) {
  auto* label = combo.NewChild<UIStaticText>();
  label->Create(width, height);
  label->SetText(text, false);
  label->Move(x, y);
  label->shadow = 1;
  combo.AddChild(label);
  return label;
}

}  // namespace

// --- UIComboBoxDefWnd ---

void UIComboBoxDefWnd::BuildParts(int width, const std::string& look0, const std::string& look1,
                                  const std::string& look2) {
  // The button comes first because its art sets the measures of the rest: the list starts at its
  // lower edge and the label takes the width left of it. The list thus hangs below the closed
  // control until Toggle makes the control taller.
  button_ = AddDropButton(*this, width, 0, look0, look1, look2);
  const int bw = button_->bitmapWidth, bh = button_->bitmapHeight;
  list_ = NewChild<UIComboBoxEx>();
  list_->CreateList(0, bh, width, listHeight, 0);
  AddChild(list_);
  label_ = AddComboLabel(*this, width - bw, bh, "(NO SELECT)", 2, 3);
}

void UIComboBoxDefWnd::OnCreate(int width, int) {
  BuildParts(width, kBasic + "txtbox_btn_a.bmp", kBasic + "txtbox_btn_b.bmp", kBasic + "txtbox_btn_c.bmp");
}

void UIComboBoxDefWnd::OnDraw() {
  if (plainFill) {
    ClearDC(FillColour());
  } else {
    ClearDC(FrameColour());
    FillRect(1, 1, width_ - 2, height_ - 2, FillColour());
  }
}

// A click elsewhere on the control takes the same path as one on the button.
void UIComboBoxDefWnd::OnLBtnUp(int, int) { SendMsg(this, WindowMsg::Command, 268); }

// Opening adds listHeight to the height and closing takes it off: 20 with a listHeight of 60
// becomes 80, then 20 again. listHeight must therefore not change while the list is open. The
// parent gets Rebuild last, when the new size is already in place for its layout.
void UIComboBoxDefWnd::Toggle() {
  const bool wasOpen = open_ != 0;
  open_ = wasOpen ? 0 : 1;
  Resize(width_, wasOpen ? height_ - listHeight : height_ + listHeight);
  if (parent_) parent_->Invalidate();
  Invalidate();
  if (list_) list_->Invalidate();
  GetRootWindow()->Invalidate();
  if (parent_) parent_->SendMsg(nullptr, WindowMsg::Rebuild);
}

void UIComboBoxDefWnd::ShowRowText(int row) {
  if (label_ && list_) label_->SetText(list_->RowText(row), false);
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message == WindowMsg::Command && a1 == 268) {
    Toggle();
    return 0;
  }
  if (message == WindowMsg::ChooseListRow) {
    UIWindowMgr* m = Manager();
    const int parentId = parent_ ? parent_->GetId() : kNoWindowId;
    // A choice counts only while the manager's behaviour flag 3 is set for the parent's id and the
    // row is not negative. Otherwise the message is swallowed and the list stays open.
    if (m && m->GetBehaviorFlag(3, parentId) && a1 >= 0) {
      ShowRowText(int(a1));
      // Command toggles, so this relies on the list being open when a choice arrives. The parent
      // is told afterwards and finds the control closed, with its new text.
      SendMsg(this, WindowMsg::Command, 268);
      if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, a1);
    }
    return 0;
  }
  // Here a1 is a row number, not a text pointer. The label changes, but the list's selection does
  // not and the parent is not told.
  if (message == WindowMsg::SetText) {
    if (a1 >= 0) {
      ShowRowText(int(a1));
      Invalidate();
    }
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIComboBoxDefWnd::AddItem(const std::string& text, int32_t value) {
  if (list_) list_->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()), value, 0);
}

// Pass the number of an existing row: SelectRow clamps it for the list, but the label looks up the
// number as given. The parent is not told of the change.
void UIComboBoxDefWnd::SetCurSel(int row) {
  if (!list_) return;
  list_->SendMsg(this, WindowMsg::SelectRow, row);
  ShowRowText(row);
}

std::string UIComboBoxDefWnd::GetText() const { return label_ ? label_->Text() : std::string(); }

// Only the rows go; the label keeps its last text.
void UIComboBoxDefWnd::ClearItems() {
  if (list_) list_->ClearItems();
}

// --- UIComboBoxDef2Wnd ---

void UIComboBoxDef2Wnd::OnCreate(int width, int) {
  const std::string folder = kUi + (artSet == 1 ? "login_interface\\" : "UIadventurerAgency\\");
  button_ = AddDropButton(*this, width, 0, folder + "btn_dropdown_out.bmp", folder + "btn_dropdown_over.bmp",
                          folder + "btn_dropdown_press.bmp");
  const int bw = button_->bitmapWidth, bh = button_->bitmapHeight;
  auto* list = NewChild<UIComboBoxEx2>();
  list->alignment = centre;
  list->CreateList(0, bh, width, listHeight + 2, 0);
  AddChild(list);
  list_ = list;
  // An empty centred label starts at the middle, x 50 for a width of 100. OnDraw moves it left
  // once it has text.
  label_ = AddComboLabel(*this, width - bw, bh - 6, "", centre == 1 ? int(width * 0.5) : 2, labelOffset + 3);
}

void UIComboBoxDef2Wnd::OnDraw() {
  ClearDC(kKeyColour);
  if (centre != 1 || !label_) return;
  const int x = int(width_ * 0.5 - GetTextWidth(label_->Text(), 0, 0, 12, false, false) * 0.5);
  // Moving the label asks for a repaint, so it is done only when the place has changed; otherwise
  // each draw would request another.
  if (x != lastLabelX) {
    lastLabelX = x;
    label_->Move(x, labelOffset + 3);
    label_->Invalidate();
  }
}

// --- UIComboBox_BmpWnd ---

void UIComboBox_BmpWnd::CreateWithArt(int width, int height, const std::string& prefix,
                                      const std::string& background) {
  UIWindow::Resize(width, height);
  backgroundArt = background;
  BuildParts(width, prefix + "_out.bmp", prefix + "_over.bmp", prefix + "_press.bmp");
}

void UIComboBox_BmpWnd::OnDraw() {
  ClearDC(FillColour());
  DrawBitmap(0, 0, ui_art::Bitmap(*this, backgroundArt), false);
}

// --- UIItemStoreComboBoxWnd ---

void UIItemStoreComboBoxWnd::OnCreate(int width, int height) {
  // Passing the height as `bottom` puts the button on the control's lower edge.
  button_ = AddDropButton(*this, width, height, kBasic + "combo_btn_a.bmp",
                          kBasic + (pinkArt ? "combo_btn_pink_b.bmp" : "combo_btn_b.bmp"),
                          kBasic + (pinkArt ? "combo_btn_pink_c.bmp" : "combo_btn_c.bmp"));
  const int bw = button_->bitmapWidth, bh = button_->bitmapHeight;
  auto* list = NewChild<UIItemStoreComboBox>();
  list->pink = pinkArt;
  // The list lies at the top of the control, over the closed field, so it has to be hidden until
  // Toggle opens it.
  list->CreateList(0, 0, 62, 45, 0);
  list->SetShow(false);
  AddChild(list);
  list_ = list;
  label_ = AddComboLabel(*this, width - bw, bh, "(NO SELECT)", 2, 3);
}

// Opens upwards: the control grows by listHeight and moves up by the same amount, so its lower
// edge stays put. With y 200, height 20 and listHeight 45 it goes to y 155 and height 65, ending
// at 220 both times. The x place in the parent is fixed at 214.
void UIItemStoreComboBoxWnd::Toggle() {
  const int bw = button_ ? button_->GetWidth() : 0, bh = button_ ? button_->GetHeight() : 0;
  open_ = open_ ? 0 : 1;
  if (open_) {
    if (list_) list_->SetShow(true);
    Resize(width_, listHeight + height_);
    Move(214, y_ - listHeight);
    // Children are placed from the control's top, which has moved up, so the button and label go
    // down to stay with the field. This comes after Resize because it uses the new height.
    if (button_) button_->Move(width_ - bw, height_ - bh);
    if (label_) label_->Move(2, listHeight + 3);
  } else {
    if (list_) list_->SetShow(false);
    Resize(width_, height_ - listHeight);
    Move(214, y_ + listHeight);
    if (button_) button_->Move(width_ - bw, 0);
    if (label_) label_->Move(2, 3);
  }
  if (parent_) parent_->Invalidate();
  if (list_) list_->Invalidate();
  Invalidate();
}

intptr_t UIItemStoreComboBoxWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  // Handled here before the base sees it, so this control accepts a choice without the base's
  // behaviour flag check.
  if (message == WindowMsg::ChooseListRow) {
    if (a1 >= 0) {
      ShowRowText(int(a1));
      SendMsg(this, WindowMsg::Command, 268);
      if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, a1);
    }
    return 0;
  }
  return UIComboBoxDefWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIItemStoreComboBoxWnd::OnDraw() {
  ClearDC(kKeyColour);
  const CBitmapRes* back = ui_art::Bitmap(*this, kBasic + "bg_setting.bmp");
  // Anchored to the lower edge so that the field's picture stays in place when the control grows
  // upwards.
  if (back) DrawBitmap(0, height_ - int(back->GetHeight()), back, false);
}

// --- UIComboBoxV2Wnd ---

void UIComboBoxV2Wnd::CreateWithArt(int width, int height, const std::string& prefix) {
  button_ = NewChild<UIBitmapButton>();
  const char* looks[] = {"normal", "mouseon", "pressed", "disabled"};
  // The order of the names is the look number, with 3 for disabled. They follow the prefix
  // directly, so it must carry its own separator.
  for (int i = 0; i < 4; ++i) button_->SetBitmapName(prefix + looks[i] + ".bmp", i);
  const int bw = button_->bitmapWidth, bh = button_->bitmapHeight;
  button_->Create(bw, bh);
  button_->Move(width - bw, 0);
  button_->SetId(268);
  AddChild(button_);
  list_ = NewChild<UIComboBoxEx>();
  list_->CreateList(0, bh, width, 20, 0);
  AddChild(list_);
  Create(width, height);
}

void UIComboBoxV2Wnd::AddItem(const std::string& text, int32_t value) {
  if (!list_) return;
  list_->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()), value);
  const int n = list_->RowCount();
  // The list is kept as tall as its rows at 16 pixels each, so 3 rows give 48. Opening the control
  // adds this height.
  list_->Resize(list_->GetWidth(), n > 0 ? 16 * n : 16);
}

std::string UIComboBoxV2Wnd::GetSelText() const {
  // The selection can outlast its row, since ClearItems leaves it unchanged; the range check then
  // gives an empty text.
  if (!list_ || selection < 0 || selection >= list_->RowCount()) return std::string();
  return list_->RowText(selection);
}

void UIComboBoxV2Wnd::ClearItems() {
  if (!list_) return;
  list_->ClearItems();
  list_->Resize(list_->GetWidth(), 20);
  list_->SendMsg(this, WindowMsg::SelectRow, -1);
}

void UIComboBoxV2Wnd::OnLBtnUp(int, int) { SendMsg(this, WindowMsg::Command, 268); }

// Changes the selection without opening the list; a negative delta goes to the next row. The
// parent is told even when the clamp left the selection where it was, and an empty list gives 0.
void UIComboBoxV2Wnd::OnWheel(int delta) {
  const int n = list_ ? list_->RowCount() : 0;
  selection += delta < 0 ? 1 : -1;
  selection = std::max(0, std::min(selection, n - 1));
  if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, selection);
  Invalidate();
}

intptr_t UIComboBoxV2Wnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::Command && a1 == 268) {
    int height = button_ ? button_->GetHeight() : 0;
    // The height itself tells open from closed. With a button 20 high and a list of 48, a control
    // 20 high becomes 68; at 68 the test fails and it returns to 20.
    if (height >= height_ && list_) height += list_->GetHeight();
    Resize(width_, height);
    if (parent_) parent_->Invalidate();
    return 0;
  }
  if (message == WindowMsg::ChooseListRow) {
    UIWindowMgr* m = Manager();
    if (m && m->GetBehaviorFlag(3, parent_ ? parent_->GetId() : kNoWindowId)) {
      SendMsg(this, WindowMsg::Command, 268);
      // Set before the parent is told, so that GetSelText already gives the new row if the parent
      // asks. A negative row is accepted and shows as empty text.
      selection = int32_t(a1);
      if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, a1);
      Invalidate();
    }
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIComboBoxV2Wnd::OnDraw() {
  ClearDC(kKeyColour);
  if (!backgroundArt.empty()) DrawBitmap(0, 0, ui_art::Bitmap(*this, backgroundArt), false);
  DrawText(2, 3, GetSelText(), 0, 0, 12, 0, false, false);
}

// --- UINewComboBoxCtrl ---

void UINewComboBoxCtrl::OnCreate(int width, int) {
  button_ = AddDropButton(*this, width, 0, kBasic + "txtbox_btn_a.bmp", kBasic + "txtbox_btn_b.bmp",
                          kBasic + "txtbox_btn_c.bmp");
  const int bw = button_->bitmapWidth, bh = button_->bitmapHeight;
  label_ = AddComboLabel(*this, width - bw, bh, "(No Select)", 2, 3);
}

void UINewComboBoxCtrl::OnDraw() {
  // Packs red into the lowest byte, then green, then blue: 255, 128, 0 gives 0x0080FF. The masks
  // keep a value outside 0 to 255 from spilling into its neighbours.
  ClearDC(uint32_t(fillRed & 0xFF) | uint32_t(fillGreen & 0xFF) << 8 | uint32_t(fillBlue & 0xFF) << 16);
  if (!noFrame)
    DrawBox(0, 0, width_, height_,
            uint32_t(frameRed & 0xFF) | uint32_t(frameGreen & 0xFF) << 8 | uint32_t(frameBlue & 0xFF) << 16);
}

void UINewComboBoxCtrl::OnLBtnDblClk(int, int) {
  if (parent_) parent_->SendMsg(this, WindowMsg::ComboChosen, selection);
}

void UINewComboBoxCtrl::SetItemText(int i, const std::string& text) {
  if (i < 0 || size_t(i) >= items_.size()) return;
  items_[size_t(i)] = text;
  if (label_) label_->SetText(text, false);
  Invalidate();
  if (parent_) parent_->Invalidate();
  GetRootWindow()->Invalidate();
}

intptr_t UINewComboBoxCtrl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  UIWindowMgr* m = Manager();
  if (message == WindowMsg::Command && a1 == 268) {
    open_ = open_ ? 0 : 1;
    if (!m) return 0;
    // The floating window is found by one fixed id, so one that is already there, whichever
    // control opened it, is removed before a new one is made.
    if (m->GetWindow(UIComboBoxWnd::kWindowId)) m->DeleteWindow(UIComboBoxWnd::kWindowId);
    if (!open_) return 0;
    auto* host = dynamic_cast<UIComboBoxWnd*>(m->MakeWindow(UIComboBoxWnd::kWindowId));
    if (!host) return 0;
    for (const std::string& item : items_)
      host->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(item.c_str()));
    // The rows go in first, since SelectRow clamps to the row count. Resize follows and scrolls to
    // the selection through UpdateScrollBar; 5 items make the window 80 high.
    host->SendMsg(this, WindowMsg::SelectRow, selection);
    host->Resize(width_, 16 * int(items_.size()));
    // Without an owner the window would have nowhere to pass the choice back to.
    host->SetOwner(this);
    // The control's lower left corner, turned into an absolute position, becomes the top left of
    // the window.
    int x = 0, y = height_;
    GetAbsolutePos(&x, &y);
    host->Move(x, y);
    return 0;
  }
  if (message == WindowMsg::ChooseListRow) {
    // Cleared even for a negative row, because the list closes its window after reporting in
    // either case.
    open_ = 0;
    if (a1 >= 0) {
      if (size_t(a1) < items_.size() && label_) label_->SetText(items_[size_t(a1)], false);
      selection = int32_t(a1);
      if (parent_) parent_->SendMsg(this, WindowMsg::ChooseListRow, a1);
      Invalidate();
      if (parent_) parent_->Invalidate();
      GetRootWindow()->Invalidate();
    }
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- the floating combo windows ---

void UIComboBoxWnd::OnCreate(int width, int height) {
  list_ = MakeList();
  list_->CreateList(0, 0, width, height, 1);
  AddChild(list_);
}

// The list's Resize sets the view back to the top, so UpdateScrollBar has to follow it to bring
// the selection into view. Before OnCreate there is no list and only the window changes size.
void UIComboBoxWnd::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (!list_) return;
  list_->Resize(width, height);
  list_->UpdateScrollBar();
  list_->Invalidate();
}

void UIComboBoxWnd::OnDraw() { ClearDC(kKeyColour); }

// Keeps a serial instead of a pointer, because the control may be gone before a choice is made;
// Owner looks it up at each use. A null control leaves the earlier owner in place.
void UIComboBoxWnd::SetOwner(UIWindow* control) {
  if (control) ownerSerial_ = control->GetSerial();
}

UIWindow* UIComboBoxWnd::Owner() const {
  UIWindowMgr* m = Manager();
  return m && ownerSerial_ ? m->FindWindowBySerial(ownerSerial_) : nullptr;
}

// A choice from the list arrives here as its parent and goes on to the owner with its values
// unchanged. Other messages go to the list, so a caller can send AddRow or SelectRow to the window
// as if it were the list.
intptr_t UIComboBoxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::ChooseListRow) {
    if (UIWindow* owner = Owner()) return owner->SendMsg(this, WindowMsg::ChooseListRow, a1, a2, a3, a4);
  }
  if (message == WindowMsg::ComboStyle) styleFlag_ = a1 != 0 ? 1 : 0;
  return list_ ? list_->SendMsg(sender, message, a1, a2, a3, a4) : 0;
}

void RegisterComboBoxWindows(WindowRegistry& registry) {
  // The constructor function is captured by value because the row is used long after this function
  // has returned.
  auto row = [](auto construct) {
    return WindowRow{[construct](UIWindowMgr& manager, int id) {
                       const int w = manager.Context().screen.Width();
                       const int h = manager.Context().screen.Height();
                       // The place is worked out when the window is made, from the screen size at
                       // that time: 640 x 480 gives 200, 300 and 1024 x 768 gives 392, 480. The 16
                       // x 16 size holds until the opener resizes the window.
                       return manager.RunStandardRow(id, construct, 16, 16, 200 + (w - 640) / 2, 300 * h / 480, 1);
                     },
                     true};
  };
  registry.Register(UIComboBoxWnd::kWindowId, row([]() -> UIWindow* { return new UIComboBoxWnd(); }));
  registry.Register(UIComboBoxIDWnd::kWindowId, row([]() -> UIWindow* { return new UIComboBoxIDWnd(); }));
}
