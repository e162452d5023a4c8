#include "mode/game/messages/mail/MailMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/requests/mail/MailRequests.h"

namespace {

// A name field holds 23 bytes and its 0 byte.
constexpr size_t kNameLimit = 24;

struct MailMsgContext {
  CGameMode& mode;
};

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
  auto& c = kit.store.Make(MailMsgContext{kit.mode});
  kit.router.Group("mail", c).On<&OnMailToName>(GameModeMsg::MailToName);
}
