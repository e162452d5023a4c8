/*
 * Shows the mailboxes' open mail and turns its buttons into requests for the game mode. OnCreate
 * copies the mail's sender, title and zeny into members, so drawing needs no lookup; the attached
 * items come separately, with a Rebuild message. Requests do not use those copies: they take
 * openMailId and currentKind from the shared mailboxes at the moment of the press. A take button
 * greys itself after its request, and EnableButton or DropButton messages later free it or take it
 * away.
 */
#include "ui/mail/UIQydexContentsWnd.h"

#include <algorithm>
#include <cstdio>

#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/core/ControlArt.h"
#include "ui/mail/MailWindowKit.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using namespace mail_ui;

// Slot k starts at 26 + 34 * k, and its icon is drawn 4 pixels further right: slot 2 is at 94, its
// icon at 98. ItemIndexAt and the balloon repeat these figures as plain numbers, so they must move
// together.
constexpr int kSlotX = 26, kSlotPitch = 34, kSlotY = 319;

}  // namespace

// Looked up at each use, not kept, because a mail can leave its list while the window is open.
// Null when there are no mailboxes or the mail is gone, so callers test it.
const state::MailInfo* UIQydexContentsWnd::Mail() {
  state::MailBoxes* boxes = data_.Boxes();
  return boxes ? boxes->Find(boxes->currentKind, boxes->openMailId) : nullptr;
}

UIBasicButton* UIQydexContentsWnd::Basic(int id, int message, int width, int x, int y) {
  auto* button = NewChild<UIBasicButton>();
  button->Create(width, 20);
  button->SetText(width, MsgText(message));
  button->SetId(id);
  button->Move(x, y);
  AddChild(button);
  buttons_.push_back(button);
  return button;
}

UIBitmapButton* UIQydexContentsWnd::Receive(int id, int y) {
  UIBitmapButton* button = StemButton(*this, id, "btn_receive", 252, y);
  buttons_.push_back(button);
  return button;
}

// Null when the mail never got that button, for example the zeny button of a mail without zeny.
// The close button is not in the list either.
UIButton* UIQydexContentsWnd::Control(int id) const {
  for (UIButton* button : buttons_)
    if (button->GetId() == id) return button;
  return nullptr;
}

// Runs once from OnCreate and needs body_ to exist already.
void UIQydexContentsWnd::Build(const state::MailInfo& mail, int kind) {
  const ShownMail shown = Shown(*this, kind, mail);
  sender_ = shown.sender;
  title_ = shown.title;
  noReply_ = shown.noReply;
  const std::string body = ShownBody(*this, kind, mail);
  // Map links become their buttons; item links are read by the text itself.
  if (UIEditCtrl::TextHasNaviLink(body))
    body_->SendMsg(this, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(body.c_str()));
  else
    body_->SetText(body);
  body_->SetItemLinkColor(0xD630A9);
  // What the contents brought decides, not the list's flags.
  if (mail.itemCount > 0) Receive(kReceiveItemsId, 312);
  if (mail.zeny > 0) {
    zeny_ = mail.zeny;
    Receive(kReceiveZenyId, 345);
  }
  // Only general mails (kind 0) without the no-answer flag get these buttons. With trusted 0 such
  // a mail has both return and reply, with another value reply alone; a notice (kind 1) has
  // neither.
  const bool answerable = kind == 0 && !(mail.flags & state::kMailNoAnswer);
  if (answerable && mail.trusted == 0) Basic(kReturnId, 3548, 70, 224, 29);
  if (answerable) Basic(kReplyId, 3543, 70, 224, 376)->disabled = noReply_ ? 1 : 0;
}

void UIQydexContentsWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  body_ = NewChild<UIQydexEditCtrl3>();
  body_->Create(267, 192);
  body_->Move(15, 81);
  body_->maxLength = 1000;
  body_->SetBackColor(189, 206, 247);
  body_->SetTextColor(49, 49, 49, -1);
  body_->SetId(kBodyId);
  body_->disabled = 1;  // read only
  AddChild(body_);
  if (const state::MailInfo* mail = Mail()) Build(*mail, data_.Boxes()->currentKind);
  Basic(kDeleteId, 3542, 50, 6, 376);
}

void UIQydexContentsWnd::OnDraw() {
  ClearDC(0xFFF4F4F4);
  if (!DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_qydex_read.bmp")), true)) DrawBox(0, 0, width_, height_, 0x808080);
  DrawText(17, 3, MsgText(2727), 0, 0, 12, 0x000000, false, false);
  DrawText(8, 29, sender_, 0, 0, 12, 0x95330F, true, false);
  DrawText(9, 52, title_, 0, 0, 12, 0x313131, false, false);
  DrawBitmap(19, 342, ui_art::Bitmap(*this, Art("icon_reze.bmp")), true);
  if (zeny_ > 0) {
    char digits[32];
    const std::string amount = std::string(FormatInt64Comma(zeny_, digits, sizeof digits)) + " Reze";
    DrawText(50, 350, amount, 0, 0, 11, 0x737373, true, false);
  }
  // All five slots are drawn, the unused ones with the empty art, so two items leave slots 2 to 4
  // empty.
  for (size_t k = 0; k < kItemSlots; ++k) {
    const int x = kSlotX + kSlotPitch * int(k);
    const bool filled = k < items_.size();
    DrawBitmap(x, kSlotY, ui_art::Bitmap(*this, Art(filled ? "shadow_item_on.bmp" : "shadow_item_off.bmp")), true);
    if (!filled) continue;
    DrawItemIconWithCount(x + 4, kSlotY - 10, items_[k], items_[k].identified != 0, false);
    if (items_[k].grade > 0) {
      char grade[64];
      std::snprintf(grade, sizeof grade, "grade_enchant\\grade_icon%d.bmp", int(items_[k].grade));
      DrawBitmap(x + 4, kSlotY + 2, ui_art::Bitmap(*this, ui_art::Ui(grade)), true);
    }
  }
}

void UIQydexContentsWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

// The bounds are exclusive and follow the 24 pixel icons, not the slots. At y 320, x 70 lies
// between 64 and 88 and gives 1, while x 60 falls in the gap between two icons and gives -1.
int UIQydexContentsWnd::ItemIndexAt(int x, int y) const {
  if (x < 30 || x > 190 || y < 309 || y > 333) return -1;
  for (size_t k = 0; k < items_.size() && k < kItemSlots; ++k)
    if (30 + 34 * int(k) < x && x < 54 + 34 * int(k)) return int(k);
  return -1;
}

// An attached item's description window opens on a right press.
void UIQydexContentsWnd::OnRBtnDown(int x, int y) {
  const int k = ItemIndexAt(x, y);
  UIWindowMgr* m = Manager();
  if (k < 0 || !m || items_[size_t(k)].GetItemId() == 0) return;
  // A copy, so that the description does not depend on items_, which Rebuild empties and refills.
  const ITEM_INSTANCE item = items_[size_t(k)];
  ShowItemDescription(*m, this, item);
}

// The balloon over an attached item names it (with its option count) in its name colour.
void UIQydexContentsWnd::OnMouseHover(int x, int y) {
  const int k = ItemIndexAt(x, y);
  const ui::WindowContext* context = Context();
  if (k < 0 || !context || items_[size_t(k)].GetItemId() == 0) return;
  const ITEM_INSTANCE& item = items_[size_t(k)];
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  // The option count is named only for an identified item that has options; otherwise the bare
  // name is shown.
  const std::string text = item.identified != 0 && item.optionCount > 0
                               ? FormatDataText(MsgText(2600), "sd", name.c_str(), item.optionCount)
                               : name;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + 30 + 34 * k, ay + 290, int32_t(item.GetNameColor(ItemKinds())), false,
                                false);
}

// Zeroing openMailId makes Mail() find nothing from here on. The inbox is told to redraw before
// this window goes, and the delete stays last because nothing after it may use the window.
void UIQydexContentsWnd::Close() {
  if (state::MailBoxes* boxes = data_.Boxes()) boxes->openMailId = 0;
  if (UIWindowMgr* manager = Manager()) {
    if (UIWindow* inbox = manager->GetWindow(WindowId::QydexInbox)) inbox->SendMsg(this, WindowMsg::Refresh);
    manager->DeleteWindow(kWindowId);
  }
}

void UIQydexContentsWnd::Delete() {
  const state::MailInfo* mail = Mail();
  state::MailBoxes* boxes = data_.Boxes();
  if (!mail || !boxes) return;
  // A mail that still holds items or zeny is not deleted: the player gets a line instead, and no
  // question is asked.
  if (mail->HasAttachments()) return Line(*this, 2612);
  UIWindowMgr* manager = Manager();
  if (!manager || manager->AskYesNo(MsgText(356)) != kAnswerYes) return;
  // Must come before Close, which zeroes the openMailId sent here.
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::DeleteMail, static_cast<intptr_t>(boxes->openMailId), boxes->currentKind);
  Close();
}

intptr_t UIQydexContentsWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  state::MailBoxes* boxes = data_.Boxes();
  const ui::WindowContext* context = Context();
  switch (message) {
    case WindowMsg::Command: {
      UIButton* button = Control(static_cast<int>(a1));
      switch (a1) {
        case kCloseId: Close(); return 0;
        case kReceiveItemsId:
        case kReceiveZenyId:
          if (!boxes || data_.ItemWorkOpen()) return 0;
          // Nothing is asked for when there is nothing to take. items_ is empty until the first
          // Rebuild, so an early press on the item button ends here too.
          if (a1 == kReceiveItemsId ? items_.empty() : zeny_ <= 0) return 0;
          if (a1 == kReceiveItemsId)
            SendTakeItems(*this, boxes->openMailId, boxes->currentKind);
          else
            SendTakeZeny(*this, boxes->openMailId, boxes->currentKind);
          // Keeps a second press from sending the same request again; EnableButton sets it back to
          // 0.
          if (button) button->disabled = 1;
          Invalidate();
          return 0;
        case kDeleteId: Delete(); return 0;
        case kReplyId:
          if (!noReply_ && context)
            if (const state::MailInfo* mail = Mail())
              context->mode.SendModeMsg(GameModeMsg::MailToName, reinterpret_cast<intptr_t>(mail->sender.c_str()));
          return 0;
        case kReturnId:
          if (boxes) SendReturn(*this, boxes->openMailId);
          return 0;
        default: break;
      }
      break;
    }
    case WindowMsg::Rebuild:
      // The items are the used attachment slots, in slot order.
      items_.clear();
      // Unused slots are skipped, so items_ closes up: with slots 0 and 2 used, the item of slot 2
      // gets index 1. An index is therefore a place on screen, not an attachment slot.
      for (size_t k = 0; k < kItemSlots; ++k)
        if (ITEM_INSTANCE item = data_.MailAttachment(int(k)); item.count > 0) items_.push_back(item);
      Invalidate();
      return 0;
    case WindowMsg::EnableButton:
      if (UIButton* button = Control(static_cast<int>(a1))) button->disabled = 0;
      Invalidate();
      return 0;
    // With zeny_ at 0 the amount is no longer drawn and another take is refused. The item list is
    // left alone; only Rebuild changes it.
    case WindowMsg::DropButton:
      if (UIButton* button = Control(static_cast<int>(a1))) {
        button->SetEnable(false);
        if (a1 == kReceiveZenyId) zeny_ = 0;
      }
      Invalidate();
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
