#include "mode/game/messages/mail/MailListMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/mail/MailListRequests.h"

namespace {

using gamemsg::I32;

// The client state's slot of the last value of message 195.
constexpr int kMail0A04Slot = 195;

struct MailListContext {
  CGameMode& mode;
  GamePlay& play;
};

// a1 the mail's whole id (ids of 2^31 and above do not fit 32 bits), a2 the
// list's kind.
intptr_t OnOpenMail(const GameMsg& m, MailListContext& c) {
  c.mode.SendPacket(requests::RequestOpenMail(static_cast<uint8_t>(I32(m.a2)), static_cast<int64_t>(m.a1)));
  return 0;
}

intptr_t OnDeleteMail(const GameMsg& m, MailListContext& c) {
  c.mode.SendPacket(requests::RequestDeleteMail(static_cast<uint8_t>(I32(m.a2)), static_cast<int64_t>(m.a1)));
  return 0;
}

// a1, a2: refused while an item-work window is open; the client state keeps a2.
intptr_t OnMail0A04(const GameMsg& m, MailListContext& c) {
  if (c.mode.IsItemWorkWndOpen()) return 0;
  const auto second = static_cast<uint16_t>(I32(m.a2));
  c.mode.SendPacket(requests::RequestMail0A04(static_cast<uint16_t>(I32(m.a1)), second));
  c.play.SetLastRequestValue(kMail0A04Slot, second);
  return 0;
}

}  // namespace

void RegisterMailListMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MailListContext{kit.mode, kit.mode.Play()});
  kit.router.Group("mail lists", c)
      .On<&OnOpenMail>(GameModeMsg::OpenMail)
      .On<&OnDeleteMail>(GameModeMsg::DeleteMail)
      .On<&OnMail0A04>(GameModeMsg::MailRequest0A04);
}
