/*
 * Gives the mail windows their shared drawing, text and request helpers. Shown and ShownBody both
 * ask FromTheGame whether to expand message tags, so a mail's title, sender and body are treated
 * alike. The request helpers build a packet and pass it to one local Send, which uses the window's
 * context and does nothing without one.
 */
#include "ui/mail/MailWindowKit.h"

#include <algorithm>
#include <cstring>

#include "requests/mail/MailRequests.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIWindow.h"
#include "ui/core/WindowContext.h"
#include "ui/text/TagMgr.h"

UIScrollBar* UIQydexEditCtrl3::MakeScrollBar(int width, int height) {
  // The bar sits inside the editor: a width of 267 puts it at x 262.
  auto* bar = NewChild<UIQydexScrollBar>();
  bar->Create(width - ScrollBarInset(), 0, 1, height);
  return bar;
}

void UIQydexScrollBar::OnDraw() {
  if (!ClearForDraw(ui_art::kKeyColour) || orientation != 1) return;
  FillRect(0, 0, 5, height_, 0xFFFFFF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, mail_ui::Art("scrollbar_arrow_upper.bmp")), true);
  const int length = GetThumbLength();
  // The thumb starts at least 5 pixels down, so it does not cover the upper arrow.
  FillRect(0, std::max(GetThumbPos() + 5, 5), 5, length > height_ - 10 ? 1 : length, 0xE9E9E9);
  DrawBitmap(0, height_ - 5, ui_art::Bitmap(*this, mail_ui::Art("scrollbar_arrow_down.bmp")), true);
}

namespace mail_ui {

std::string Art(const std::string& name) { return ui_art::Basic("qydexsystem\\renewal\\" + name); }

UIBitmapButton* StemButton(UIWindow& window, int id, const std::string& stem, int x, int y) {
  const std::string base = Art(stem);
  UIBitmapButton* button = AddLookButton(window, id, {base + "_out.bmp", base + "_over.bmp", base + "_press.bmp"});
  button->Move(x, y);
  return button;
}

// Any one of the three signs is enough. Expanding tags in other mails would let a player's text
// pass for a game message.
bool FromTheGame(int kind, const state::MailInfo& mail) {
  return kind != 0 || (mail.flags & state::kMailNoAnswer) || mail.sender.find(kTagMsgEnd) != std::string::npos;
}

ShownMail Shown(const UIWindow& window, int kind, const state::MailInfo& mail) {
  ShownMail shown;
  // The no-reply tag is taken off before the origin is looked at, so it is hidden in players'
  // mails too, where other tags stay as written.
  auto [noReply, title] = CTagMgr::RemoveNrTag(mail.title);
  shown.noReply = noReply;
  if (FromTheGame(kind, mail)) {
    shown.sender = CTagMgr::ExpandMsgTags(mail.sender, window.MsgStrings());
    shown.title = CTagMgr::ExpandMsgTags(title, window.MsgStrings());
  } else {
    shown.sender = mail.sender;
    shown.title = std::move(title);
  }
  return shown;
}

// Takes the mail as received, not the result of Shown, because the origin is judged by the raw
// sender and flags.
std::string ShownBody(const UIWindow& window, int kind, const state::MailInfo& mail) {
  return FromTheGame(kind, mail) ? CTagMgr::ExpandMsgTags(mail.body, window.MsgStrings()) : mail.body;
}

namespace {

void Send(UIWindow& window, const requests::Packet& packet) {
  if (const ui::WindowContext* context = window.Context()) context->commands.Send(packet.data(), packet.size());
}

}  // namespace

void SendTakeItems(UIWindow& window, int64_t mailId, int kind) {
  Send(window, requests::RequestMailTakeItems(mailId, static_cast<uint8_t>(kind)));
}

void SendTakeZeny(UIWindow& window, int64_t mailId, int kind) {
  Send(window, requests::RequestMailTakeZeny(mailId, static_cast<uint8_t>(kind)));
}

void SendReturn(UIWindow& window, int64_t mailId) {
  Send(window, requests::RequestMailReturn(static_cast<uint32_t>(mailId)));
}

void SendOpenBoxes(UIWindow& window, const state::MailBoxes& boxes) {
  // The request takes box 2 before box 1. SendRefreshBoxes uses the same order, and the two must
  // stay alike.
  Send(window, requests::RequestMailBoxOpen(boxes.LastId(0), boxes.LastId(2), boxes.LastId(1)));
}

void SendRefreshBoxes(UIWindow& window, const state::MailBoxes& boxes) {
  Send(window, requests::RequestMailBoxRefresh(boxes.LastId(0), boxes.LastId(2), boxes.LastId(1)));
}

void SendNameCheck(UIWindow& window, const std::string& name, bool known) {
  Send(window, requests::RequestMailNameCheck(name, known));
}

// Looks the text up by message number and prints it in the chat; without a context nothing is
// printed.
void Line(UIWindow& window, int message) {
  if (const ui::WindowContext* context = window.Context())
    context->chat.PrintChatLine(window.MsgText(message), kLineColour);
}

}  // namespace mail_ui
