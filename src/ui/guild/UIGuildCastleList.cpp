/*
 * Takes a guild castle from a row of a list to a request to the game mode. A right-click on a row
 * makes the list send its page OpenCastleMenu; the page hands that to GuildCastleParts, which
 * opens the menu for the selected row's castle. The menu then either asks for the castle's values
 * or opens a message box whose OK button sends the move. The castle id is copied at each step, so
 * the box does not depend on what the menu or list holds later.
 */
#include "ui/guild/UIGuildCastleList.h"

#include <algorithm>

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/VendingRules.h"

namespace {

constexpr uint32_t kRed = 255;

}  // namespace

// ---- the list ----

void UIListBoxAgit::SetCastles(const std::vector<int32_t>& castles, ui::GuildExtraData* data) {
  ClearItems();
  castleIds_.clear();
  for (int32_t castle : castles) {
    const std::string name = data ? data->CastleName(castle) : std::string();
    // Skipping here keeps castleIds_ in step with the rows: castles 1, 2 and 3 with no name for 2
    // give row 0 castle 1 and row 1 castle 3.
    if (name.empty()) continue;
    AddItem(name);
    castleIds_.push_back(castle);
  }
}

int32_t UIListBoxAgit::CastleAt(int row) const {
  return row >= 0 && static_cast<size_t>(row) < castleIds_.size() ? castleIds_[static_cast<size_t>(row)] : 0;
}

void UIListBoxAgit::OnLBtnDown(int x, int y) {
  if (!parent_) return;
  UIListBox::OnLBtnDown(x, y);
  parent_->SendMsg(this, WindowMsg::CloseCastleMenu);
}

void UIListBoxAgit::OnRBtnDown(int x, int y) {
  if (!parent_) return;
  // The row under the pointer is selected; below the last row none is.
  UIListBox::OnLBtnDown(x, y);
  if (selected == -1) {
    parent_->SendMsg(this, WindowMsg::CloseCastleMenu);
    return;
  }
  // Snaps to the top of the clicked row, in the parent's coordinates: with rows of 13, y = 30
  // gives 26, so the menu opens 28 below the list's top and 3 inside its right edge.
  parent_->SendMsg(this, WindowMsg::OpenCastleMenu, x_ + width_ - 3, y_ + (y - y % rowHeight) + 2);
}

// ---- the menu ----

void UIListBoxAgitMenu::OnCreate(int width, int height) {
  UIListBox::OnCreate(width, height);
  // The order must match Entry, since the hovered row's index is sent as the command.
  AddItem(MsgText(3629));
  AddItem(MsgText(3630));
}

void UIListBoxAgitMenu::OnDraw() {
  FillRect(0, 0, width_, height_, ui_art::ColorChip(*this, 6, 6));
  FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 2, 2));
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Basic("sysboxs_lu.bmp")), true);
  DrawBitmap(0, height_ - 2, ui_art::Bitmap(*this, ui_art::Basic("sysboxs_ld.bmp")), true);
  DrawBitmap(width_ - 2, 0, ui_art::Bitmap(*this, ui_art::Basic("sysboxs_ru.bmp")), true);
  DrawBitmap(width_ - 2, height_ - 2, ui_art::Bitmap(*this, ui_art::Basic("sysboxs_rd.bmp")), true);
  for (int row = 0; row < 2 && row < RowCount(); ++row) {
    if (row == hovered_) FillRect(3, rowHeight * row + 1, width_ - 6, rowHeight - 2, ui_art::ColorChip(*this, 6, 2));
    DrawText(3, rowHeight * row + 1, RowText(row), -1, 0, 12, 0, false, false);
  }
}

void UIListBoxAgitMenu::OnMouseHover(int x, int y) {
  const bool inside = x >= 0 && y >= 0 && x < width_ && y < height_;
  // Pixels below the second row still count as row 1; -1 means the pointer is outside.
  const int row = inside ? std::min(std::max(y / rowHeight, 0), 1) : -1;
  if (row == hovered_) return;
  hovered_ = row;
  Invalidate();
}

void UIListBoxAgitMenu::OnLBtnDown(int x, int y) {
  UIListBox::OnLBtnDown(x, y);
  // The command goes first because Close sets castleId_ to 0, and both entries read it. It carries
  // the hovered row, not the selected one; -1 matches no entry.
  SendMsg(this, WindowMsg::MenuCommand, hovered_);
  if (parent_) parent_->SendMsg(this, WindowMsg::CloseCastleMenu);
}

void UIListBoxAgitMenu::OpenFor(int x, int y, int32_t castleId) {
  Move(x, y);
  SetShow(true);
  castleId_ = castleId;
}

void UIListBoxAgitMenu::Close() {
  SetShow(false);
  castleId_ = 0;
}

void UIListBoxAgitMenu::MoveToCastle() {
  UIWindowMgr* m = Manager();
  if (data_ && data_->OnSiegeMap()) {
    if (m) m->ChatLine(MsgText(3633), kRed);
    return;
  }
  const int32_t castle = castleId_ & 0xFFFF;
  const std::string name = data_ ? data_->CastleName(castle) : std::string();
  // A null port gives an empty name, so past this line data_ is known to be set for the cost
  // calls.
  if (name.empty() || !m) return;
  const int64_t normal = data_->CastleMoveCost(castle, false);
  const int64_t siege = data_->CastleMoveCost(castle, true);
  auto* box = NewChild<UIAgitMessageBox>(castle,
                                         ui::vending::FillText(MsgText(3631), {std::string_view(name), normal, siege}));
  box->Create(UIAgitMessageBox::kWidth, UIAgitMessageBox::kHeight);
  // The box is handed to the window manager and centred on the screen, not on the page: at 1024 by
  // 768 it lands at (357, 319).
  if (const ui::WindowContext* context = Context())
    box->Move((context->screen.Width() - UIAgitMessageBox::kWidth) / 2,
              (context->screen.Height() - UIAgitMessageBox::kHeight) / 2);
  m->AddWindow(box);
}

intptr_t UIListBoxAgitMenu::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message != WindowMsg::MenuCommand) return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
  if (a1 == kMove) {
    MoveToCastle();
  } else if (a1 == kValues) {
    if (const ui::WindowContext* context = Context())
      context->mode.SendModeMsg(GameModeMsg::RequestCastleInfo, castleId_ & 0xFFFF);
  }
  return 0;
}

// ---- the confirmation ----

void UIAgitMessageBox::OnCreate(int width, int height) {
  auto* viewer = NewChild<UITextViewer>();
  viewer->Create(width - 20, height - 55);
  viewer->Move(10, 22);
  viewer->background = ui_art::ColorChip(*this, 2, 2) | 0xFF000000u;
  AddChild(viewer);
  viewer->AddText(text_, width / 6, false, false);
  UIBitmapButton* ok = AddStemButton(*this, kOk, "btn_ok");
  UIBitmapButton* cancel = AddStemButton(*this, kCancel, "btn_cancel");
  // Both are placed from the right edge with gaps of 5: at width 310 and buttons 40 wide, OK
  // starts at 220 and Cancel at 265.
  ok->Move(width - 2 * (ok->GetWidth() + 5), height - 24);
  cancel->Move(width - (cancel->GetWidth() + 5), height - 24);
}

void UIAgitMessageBox::OnDraw() {
  DrawTitleBar(false, MsgText(3640));
  DrawBodyBack(17);
  DrawButtonBar(2);
}

intptr_t UIAgitMessageBox::HandleMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // Other messages end here with 0 and do not reach the base class's handler.
  if (message != WindowMsg::Command || (a1 != kOk && a1 != kCancel)) return 0;
  RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
  if (a1 == kOk)
    if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::MoveToCastle, castleId_);
  if (UIWindowMgr* m = Manager()) m->PostDeleteWindow(this);
  return 0;
}

// ---- on the information page ----

namespace ui::guild {

void GuildCastleParts::Create(UIWindow& page, int listX, GuildExtraData* data) {
  list = page.NewChild<UIListBoxAgit>();
  // OnRBtnDown takes y modulo the row height, so it must not be 0.
  list->rowHeight = UIListBoxAgit::kRowHeight;
  // Clear where no row is: the managed land's text under it stays readable.
  list->transparent = 1;
  list->Create(UIListBoxAgit::kWidth, UIListBoxAgit::kHeight);
  list->Move(listX, 129);
  list->SetId(UIListBoxAgit::kControlId);
  page.AddChild(list);
  menu = page.NewChild<UIListBoxAgitMenu>(data);
  menu->Create(UIListBoxAgitMenu::kWidth, UIListBoxAgitMenu::kHeight);
  menu->SetId(UIListBoxAgitMenu::kControlId);
  menu->SetShow(false);
  page.AddChild(menu);
}

void GuildCastleParts::Update(const std::vector<int32_t>& castles, GuildExtraData* data) {
  if (list) list->SetCastles(castles, data);
}

bool GuildCastleParts::OnMessage(UIWindow& page, WindowMsg message, intptr_t a1, intptr_t a2) {
  if (message == WindowMsg::OpenCastleMenu) {
    // The list selects the clicked row before it sends this message, so the selection names the
    // castle the menu is for.
    if (menu && list) menu->OpenFor(int(a1), int(a2), list->CastleAt(list->GetSelected()));
    page.Invalidate();
    return true;
  }
  if (message == WindowMsg::CloseCastleMenu) {
    CloseMenu(page);
    return true;
  }
  return false;
}

void GuildCastleParts::CloseMenu(UIWindow& page) {
  // The list asks for a close on a plain left click too, so with the menu already hidden this
  // returns without redrawing the page.
  if (!menu || !menu->IsShown()) return;
  menu->Close();
  page.Invalidate();
}

}  // namespace ui::guild
