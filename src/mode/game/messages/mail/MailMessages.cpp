#include "mode/game/messages/mail/MailMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/mail/MailRequests.h"

namespace {

// The letter's compose window.
constexpr int kComposeWindow = 264;

// A name field holds 23 bytes and its 0 byte.
constexpr size_t kNameLimit = 24;

struct MailMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
  TextsPort* texts;
};

// a1 the letter: a forbidden word in its title or body stops it with a box;
// else the attachments go back to the inventory's view, the letter goes and
// the compose window closes.
intptr_t OnSendMail(const GameMsg& m, MailMsgContext& c) {
  const auto* mail = reinterpret_cast<const MailRecord*>(m.a1);
  if (!mail) return 0;
  std::string title = mail->title, body = mail->body;
  if (c.texts && (c.texts->FilterBadWords(title) || c.texts->FilterBadWords(body))) {
    c.mode.MessageBox(c.mode.MsgText(3028));
    return 0;
  }
  c.facts.ReturnMailAttachments();
  c.facts.ClearMailAttachments();
  c.mode.SendPacket(requests::RequestSendMail(mail->receiverName, c.facts.CharName(), mail->zeny, mail->title,
                                              mail->body, mail->receiverId));
  if (c.ui) c.ui->DeleteWindow(kComposeWindow);
  return 0;
}

// a1 the request's value.
intptr_t OnMailRequest0246(const GameMsg& m, MailMsgContext& c) {
  c.mode.SendPacket(requests::RequestMail0246(static_cast<uint16_t>(m.a1)));
  return 0;
}

intptr_t OnReturnMailAttachments(const GameMsg&, MailMsgContext& c) {
  c.mode.SendPacket(requests::RequestMailComposeClose());
  c.facts.ReturnMailAttachments();
  c.facts.ClearMailAttachments();
  return 0;
}

// a1 inventory index, a2 count.
intptr_t OnAttachMailItem(const GameMsg& m, MailMsgContext& c) {
  if (c.mode.IsItemWorkWndOpen()) return 0;
  c.mode.SendPacket(requests::RequestAttachMailItem(static_cast<uint16_t>(m.a1), static_cast<uint16_t>(m.a2)));
  return 0;
}

// a1 the recipient's name or null: a mail to be written; a name of 24 bytes
// or more is refused (531).
intptr_t OnMailToName(const GameMsg& m, MailMsgContext& c) {
  const std::string name = ArgText(m.a1);
  if (name.size() >= kNameLimit) {
    c.mode.MessageBox(c.mode.MsgText(531));
    return 0;
  }
  c.mode.SendPacket(requests::RequestWriteMailTo(name));
  return 0;
}

}  // namespace

void RegisterMailMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MailMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui, kit.game.texts});
  kit.router.Group("mail", c)
      .On<&OnSendMail>(GameModeMsg::SendMail)
      .On<&OnMailRequest0246>(GameModeMsg::MailRequest0246)
      .On<&OnReturnMailAttachments>(GameModeMsg::ReturnMailAttachments)
      .On<&OnAttachMailItem>(GameModeMsg::AttachMailItem)
      .On<&OnMailToName>(GameModeMsg::MailToName);
}
