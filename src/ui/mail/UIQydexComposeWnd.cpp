/*
 * Lets the player write a mail, confirm its recipient and send it. CheckName asks the server about
 * the typed name; ShowRecipient then stores the confirmed character and swaps the input field for
 * a read-out. Send checks the fields in turn and hands the finished mail to the game mode. Item
 * links live in itemTags_, which exists only while needed and is matched to the body at each draw
 * and before sending. The window enters itself in the manager's mailCompose while it is open.
 */
#include "ui/mail/UIQydexComposeWnd.h"

#include <cstdio>

#include "shell/GameModeMsg.h"
#include "state/mail/OutgoingMail.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/mail/MailWindowKit.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

using namespace mail_ui;

constexpr uint32_t kInfoColour = 0x2828C6;  // 198, 40, 40 as drawn
constexpr int kTitleMin = 4, kTitleMax = 50;
// The jobs whose name is the text of message 3388.
constexpr int kHiddenJobs[] = {4046, 4225};

// The one-line fields: the recipient, the confirmed recipient and the title.
UIEditCtrl_Custom* Edit(UIFrameWnd& window, int x, int y, int width, int height, uint32_t maxChars) {
  auto* edit = window.NewChild<UIEditCtrl_Custom>();
  edit->Create(width, height);
  edit->Move(x, y);
  edit->maxLength = maxChars;
  edit->SetBackColor(255, 255, 255);
  edit->SetBorderColor(166, 166, 166);
  edit->SetTextColor(49, 49, 49, -1);
  window.AddChild(edit);
  return edit;
}

}  // namespace

UIQydexComposeWnd::~UIQydexComposeWnd() {
  itemTags_.reset();
  // The manager's pointer is cleared only if it still names this window, so the entry of another
  // compose window is not lost.
  if (UIWindowMgr* manager = Manager(); manager && manager->mailCompose == this) manager->mailCompose = nullptr;
}

void UIQydexComposeWnd::OnCreate(int width, int) {
  if (UIWindowMgr* manager = Manager()) manager->mailCompose = this;
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  recipient_ = Edit(*this, 8, 26, 150, 18, 50);
  // Lies exactly over the recipient field. Only one of the two is shown: this one starts hidden
  // and ShowRecipient swaps them.
  confirmedEdit_ = Edit(*this, 8, 26, 150, 18, 50);
  // Components above 255, as the window has always given them; the edit
  // draws them as 255.
  confirmedEdit_->SetBackColor(272, 272, 272);
  confirmedEdit_->SetTextColor(15, 51, 149, -1);
  confirmedEdit_->SetShow(false);
  check_ = NewChild<UIBasicButton>();
  check_->Create(60, 20);
  check_->SetText(60, MsgText(3545));
  check_->SetId(kCheckNameId);
  check_->Move(162, 25);
  AddChild(check_);
  title_ = Edit(*this, 6, 50, 155, 14, kTitleMax);
  // The preset is real text of 5 bytes, so it already meets the minimum of 4 in Send.
  title_->SetText("TITLE");
  body_ = NewChild<UIQydexEditCtrl3>();
  body_->Create(267, 192);
  body_->Move(15, 81);
  body_->maxLength = kBodyMax;
  body_->SetBackColor(189, 206, 247);
  body_->SetTextColor(49, 49, 49, -1);
  body_->SetId(kBodyId);
  AddChild(body_);
  auto* send = NewChild<UIBasicButton>();
  send->Create(70, 20);
  send->SetText(70, MsgText(3544));
  send->SetId(kSendId);
  send->Move(226, 309);
  AddChild(send);
  if (UIWindowMgr* manager = Manager()) manager->SetFocusEdit(body_);
}

void UIQydexComposeWnd::OnDraw() {
  ClearDC(0xFFF4F4F4);
  // If the background picture cannot be drawn, a plain frame marks the window's edge instead.
  if (!DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_qydex_read2.bmp")), true)) DrawBox(0, 0, width_, height_, 0x808080);
  DrawText(17, 3, MsgText(3544), 0, 0, 12, 0x000000, false, false);
  // confirmed_ is set only by ShowRecipient, so the balloon with level, job and code appears once
  // a recipient is confirmed.
  if (!confirmed_.empty()) {
    DrawBitmap(161, 21, ui_art::Bitmap(*this, Art("bg_id_balloon.bmp")), true);
    DrawText(172, 25, level_, 0, 0, 11, kInfoColour, false, false);
    DrawText(172, 37, job_, 0, 0, 11, kInfoColour, false, false);
    DrawText(172, 49, code_, 0, 0, 11, kInfoColour, false, false);
  }
  // 16 bytes hold any 32-bit int, which needs at most 11 characters and the terminator.
  char length[16];
  std::snprintf(length, sizeof length, "%d", body_ ? body_->GetTextLength() : 0);
  DrawTextRightAligned(258, 276, length, -1, 0, 10, 0xD66E44, false);
  DrawText(261, 276, "/ 1000", 0, 0, 10, 0xD66E44, false, false);
  SyncItemTags();
}

// A snapshot of the body editor's place, text and focus. Without a body the default view is
// returned, and a null text becomes an empty one.
ItemTagEditorView UIQydexComposeWnd::TagEditor() {
  ItemTagEditorView view;
  if (!body_) return view;
  view.id = body_->GetId();
  view.x = body_->GetX();
  view.y = body_->GetY();
  view.width = body_->GetWidth();
  view.height = body_->GetHeight();
  view.lineHeight = body_->LineHeight();
  view.firstVisibleLine = body_->FirstVisibleLine();
  view.text = body_->GetText() ? body_->GetText() : "";
  view.maxLength = body_->maxLength;
  view.focused = body_->HasFocus();
  return view;
}

// Brings the item tags in line with the edited body. The lines and the text must be set before
// BuildSendText, which works from them. When no tag is left in the text itemTags_ is released, so
// callers have to test it again afterwards.
void UIQydexComposeWnd::SyncItemTags() {
  if (!itemTags_ || !body_) return;
  itemTags_->lines = body_->Lines();
  itemTags_->SetTagText(body_->GetText() ? body_->GetText() : "", body_->GetWidth());
  itemTags_->BuildSendText();
  if (itemTags_->seenTagCount == 0) itemTags_.reset();
}

void UIQydexComposeWnd::SetRecipient(const std::string& name) {
  if (recipient_) recipient_->SetText(name);
}

// Takes over the confirmed character and locks the recipient: the input field and the check button
// are hidden and the read-only-looking field shows the name. Jobs 4046 and 4225 show message 3388
// in place of their own name.
void UIQydexComposeWnd::ShowRecipient(int32_t charId, int job, int level, const std::string& name) {
  receiverId_ = charId;
  confirmed_ = name;
  level_ = "Lv" + std::to_string(level);
  bool hidden = false;
  for (int hiddenJob : kHiddenJobs) hidden = hidden || hiddenJob == job;
  job_ = hidden ? MsgText(3388) : data_.JobName(job);
  code_ = data_.CharacterCode(charId);
  if (recipient_) recipient_->SetShow(false);
  if (check_) {
    check_->SetShow(false);
    check_->SetEnable(false);
  }
  if (confirmedEdit_) {
    confirmedEdit_->SetText(name);
    confirmedEdit_->SetShow(true);
  }
  Invalidate();
}

// Appends an item's tag to the body and keeps the item for it. Returns false, with the body
// unchanged, if there is no body or the tag cannot be added.
bool UIQydexComposeWnd::AddItemLink(const ITEM_INSTANCE& item) {
  if (!body_) return false;
  if (!itemTags_) itemTags_.reset(NewChild<UIItemTagOnMail>());
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  if (!itemTags_->CanAddItemTag(name, body_->GetWidth())) return false;
  // The tag object gets the current body first, because AppendItemTag returns the whole new text,
  // which then replaces the body.
  itemTags_->SetTagText(body_->GetText() ? body_->GetText() : "", body_->GetWidth());
  body_->SetText(itemTags_->AppendItemTag(name));
  body_->MoveCaretToEnd();
  itemTags_->AddItemLink(item, kItemLinkColour);
  Invalidate();
  return true;
}

std::string UIQydexComposeWnd::SendText() {
  std::string body = body_ && body_->GetText() ? body_->GetText() : "";
  // With a map link in the body the editor gives its lines as last drawn in
  // send form: the link's code where the text shows its label.
  if (body_ && !body_->NaviButtons().empty()) body = body_->TakeSendText();
  if (!itemTags_) return body;
  // The sync may release itemTags_, hence the second test below. If tags remain and their text is
  // not empty, that text replaces the one taken so far.
  SyncItemTags();
  return itemTags_ && !itemTags_->tags.empty() && !itemTags_->sendText.empty() ? itemTags_->sendText : body;
}

void UIQydexComposeWnd::CheckName() {
  const std::string name = recipient_ ? recipient_->GetText() : "";
  if (name.empty()) return Line(*this, 2595);
  // The limit itself is refused too: the longest accepted name has kNameMax - 1 bytes. A name that
  // is too long prints two lines, the second depending on whether it holds a link tag.
  if (name.size() >= kNameMax) {
    Line(*this, 2599);
    return Line(*this, UIWindow::ContainsLinkTag(name) ? 2812 : 2595);
  }
  if (UIWindow::ContainsLinkTag(name)) return Line(*this, 2812);
  SendNameCheck(*this, name, data_.KnownName(name));
}

// Stops at the first failed check with its chat line, so the order decides which message the
// player sees. Sizes count bytes, not characters: a title of 3 bytes is refused and one of 4
// passes.
void UIQydexComposeWnd::Send() {
  const std::string typed = recipient_ ? recipient_->GetText() : "";
  const std::string title = title_ ? title_->GetText() : "";
  const std::string body = body_ ? body_->GetText() : "";
  if (typed.empty() && confirmed_.empty()) return Line(*this, 2595);
  if (title.size() < kTitleMin || title.size() > kTitleMax) return Line(*this, 2596);
  if (body.size() > kBodyMax) return Line(*this, 2628);
  // Both values come from ShowRecipient, so a name that was typed but not confirmed stops here.
  if (code_.empty() && receiverId_ == 0) return Line(*this, 2611);
  // The test reads the body as it stands in the editor, before SendText builds the form to send. A
  // match empties the body and nothing is sent.
  if (UIEditCtrl::TextHasItemLink(body)) {
    body_->SetText("");
    if (const ui::WindowContext* context = Context()) context->chat.PrintChatLine(MsgText(3042), 0x0000FF);
    return;
  }
  state::OutgoingMail mail;
  mail.receiverId = static_cast<uint32_t>(receiverId_);
  mail.receiverName = confirmedEdit_ && confirmedEdit_->GetText() ? confirmedEdit_->GetText() : confirmed_;
  mail.title = title;
  mail.body = SendText();
  // The message carries the address of a local variable, so the mail is valid only during this
  // call and the handler must copy what it keeps.
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::SendMail, reinterpret_cast<intptr_t>(&mail));
}

// The three buttons are handled here and answered with 0; every other message or command goes to
// the frame.
intptr_t UIQydexComposeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::Command) {
    switch (a1) {
      case kCloseId:
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      case kCheckNameId: CheckName(); return 0;
      case kSendId: Send(); return 0;
      default: break;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
