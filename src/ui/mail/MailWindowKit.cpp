#include "ui/mail/MailWindowKit.h"

#include <cstring>

#include "platform/ByteWriter.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIWindow.h"
#include "ui/core/WindowContext.h"
#include "ui/text/TagMgr.h"

namespace mail_ui {

std::string Art(const std::string& name) { return ui_art::Basic("qydexsystem\\renewal\\" + name); }

UIBitmapButton* StemButton(UIWindow& window, int id, const std::string& stem, int x, int y) {
  const std::string base = Art(stem);
  UIBitmapButton* button = AddLookButton(window, id, {base + "_out.bmp", base + "_over.bmp", base + "_press.bmp"});
  button->Move(x, y);
  return button;
}

bool FromTheGame(int kind, const state::MailInfo& mail) {
  return kind != 0 || (mail.flags & state::kMailNoAnswer) || mail.sender.find(kTagMsgEnd) != std::string::npos;
}

ShownMail Shown(const UIWindow& window, int kind, const state::MailInfo& mail) {
  ShownMail shown;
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

std::string ShownBody(const UIWindow& window, int kind, const state::MailInfo& mail) {
  return FromTheGame(kind, mail) ? CTagMgr::ExpandMsgTags(mail.body, window.MsgStrings()) : mail.body;
}

namespace {

void Send(UIWindow& window, const std::vector<uint8_t>& packet) {
  if (const ui::WindowContext* context = window.Context()) context->commands.Send(packet.data(), packet.size());
}

}  // namespace

void SendTake(UIWindow& window, uint16_t id, int64_t mailId, int kind) {
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  out.I64(mailId);
  out.U8(static_cast<uint8_t>(kind));
  Send(window, packet);
}

void SendReturn(UIWindow& window, int64_t mailId) {
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(0x0B98);
  out.U32(static_cast<uint32_t>(mailId));
  Send(window, packet);
}

void SendListRequest(UIWindow& window, uint16_t id, const state::MailBoxes& boxes) {
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  for (int kind : {0, 2, 1}) out.I64(boxes.LastId(kind));
  Send(window, packet);
}

void SendNameCheck(UIWindow& window, const std::string& name, bool known) {
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(0x0B97);
  out.FixedText(name.substr(0, 23), 24);
  out.U8(known ? 1 : 0);
  Send(window, packet);
}

void Line(UIWindow& window, int message) {
  if (const ui::WindowContext* context = window.Context())
    context->chat.PrintChatLine(window.MsgText(message), kLineColour);
}

}  // namespace mail_ui
