/*
 * Lists the chat bans logged for one player on the current server and turns a menu choice into a
 * request to the running mode. SetupRecord sets the player, and OnDraw has Lines rebuild the text
 * from the log on each paint, so no copy of the log is kept. The command button opens the shared
 * combo box, whose pick returns as ChooseListRow and ends in Choose.
 */
#include "ui/chatban/UIProhibitListWnd.h"

#include "resource/BitmapRes.h"
#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIProhibitListWnd::OnCreate(int, int) {
  MakeCloseButton("");
  // This button carries the same id as the visible one below, so both lead to OpenMenu.
  auto* hidden = NewChild<UINoneVisibleButton>();
  hidden->Create(120, 18);
  hidden->Move(350, 59);
  hidden->SetId(kCommand);
  AddChild(hidden);
  auto* command = NewChild<UIBitmapButton>();
  command->SetBitmapName(ui_art::Basic("txtbox_btn_a.bmp"), 0);
  command->SetBitmapName(ui_art::Basic("txtbox_btn_b.bmp"), 1);
  command->SetBitmapName(ui_art::Basic("txtbox_btn_c.bmp"), 2);
  command->Create(command->bitmapWidth, command->bitmapHeight);
  // Subtracting the bitmap width keeps the button's right edge at 270 whatever the art's size.
  command->Move(270 - command->bitmapWidth, 44);
  command->SetToolTip("Command");
  command->SetId(kCommand);
  AddChild(command);
}

// Repaints when the number of logged bans changes. The count covers the whole log, so a ban of
// another player causes a repaint too.
void UIProhibitListWnd::OnProcess() {
  const size_t count = facts_.Bans().size();
  if (count == shownCount_) return;
  shownCount_ = count;
  Invalidate();
}

std::vector<std::string> UIProhibitListWnd::Lines() const {
  std::vector<std::string> lines;
  const std::string server = facts_.ServerName();
  for (const state::ChatBanRecord& r : facts_.Bans()) {
    if (r.server != server || r.actorId != target_) continue;
    std::string line;
    // The header is made from the first matching ban, so a player without bans here gets no lines
    // at all.
    if (lines.empty()) {
      FormatString(line, "AID : %d        CharacterName : %s", int(r.actorId), r.target.c_str());
      lines.push_back(line);
      FormatString(line, "ServerName : %s", r.server.c_str());
      lines.push_back(line);
    }
    // Date and time are packed with the largest unit from bit 16 up, the middle one in bits 8 to
    // 15 and the smallest in the low byte: a time of 0x0E1E0F reads as 14, 30 and 15.
    FormatString(line, "ProhibitTime : %d분   LogTime : %d년 %d월 %d일   %d시 %d분 %d초", int(r.minutes),
                 int(r.date >> 16), int(r.date >> 8 & 0xFF), int(r.date & 0xFF), int(r.time >> 16),
                 int(r.time >> 8 & 0xFF), int(r.time & 0xFF));
    lines.push_back(line);
  }
  return lines;
}

void UIProhibitListWnd::OnDraw() {
  DrawTitleBar(true, MsgText(714));
  DrawBodyBack(17);
  if (const CBitmapRes* left = ui_art::Bitmap(*this, ui_art::Ui("sysboxs_ld.bmp")))
    DrawBitmap(0, height_ - left->GetHeight(), left, true);
  if (const CBitmapRes* right = ui_art::Bitmap(*this, ui_art::Ui("sysboxs_rd.bmp")))
    DrawBitmap(width_ - right->GetWidth(), height_ - right->GetHeight(), right, true);
  const std::vector<std::string> lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The two header lines stand at 25 and 41; the bans follow from 65 in steps of 18, so the
    // third ban is at 101.
    const int y = i == 0 ? 25 : i == 1 ? 41 : 65 + 18 * int(i - 2);
    DrawText(10, y, lines[i], int(lines[i].size()), 0, 12, 0, false, false);
  }
}

void UIProhibitListWnd::OpenMenu() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // The combo box is shared by id, so an open one is closed first and the new list starts without
  // its rows.
  if (m->GetWindow(WindowId::ComboBox)) m->DeleteWindow(WindowId::ComboBox);
  UIWindow* list = m->MakeWindow(WindowId::ComboBox);
  if (!list) return;
  // The order of these rows gives the numbers Choose tests: 0 gives a ban, 1 lifts it completely,
  // 2 shortens it.
  for (int text : {719, 720, 721}) list->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(text)));
  list->SendMsg(this, WindowMsg::SelectRow, 0);
  list->Resize(130, 48);
  list->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  list->Move(ax + 160, ay + 44);
}

// Acts only if the player has the matching right; otherwise the pick has no effect. Lifting
// completely sends kLiftAll at once, while the other two open a count window that is given the
// mode message to use.
void UIProhibitListWnd::Choose(int choice) {
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  if (!m || !context) return;
  if (choice == 0 && facts_.MayGiveBans()) {
    if (UICntWnd* count = OpenCountWindow(*m, kModeGive, 390)) count->SendMsg(nullptr, WindowMsg::CountFocus, 1);
  } else if (choice == 1 && facts_.MayLiftBans()) {
    context->mode.SendModeMsg(kModeLift, kLiftAll);
  } else if (choice == 2 && facts_.MayLiftBans()) {
    if (UICntWnd* count = OpenCountWindow(*m, kModeLift, 389)) count->SendMsg(nullptr, WindowMsg::CountFocus, 1);
  }
}

intptr_t UIProhibitListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::SetupRecord:
      target_ = int32_t(a1);
      Invalidate();
      return 0;
    case WindowMsg::ChooseListRow:
      Choose(int(a1));
      return 0;
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kCommand) {
        OpenMenu();
        return 0;
      }
      break;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterProhibitListWindow(WindowRegistry& registry, ui::ChatBanFacts* facts) {
  // Without facts the class is not registered. The pointer is captured, so the object has to
  // outlive the windows built from it.
  if (!facts) return;
  registry.RegisterClass("UIProhibitListWnd", [facts](int) -> UIWindow* { return new UIProhibitListWnd(*facts); });
}
