#include "mode/game/messages/manners/MannerMessages.h"

#include <algorithm>

#include "mode/game/ChatBanLogPort.h"
#include "mode/game/GameMode.h"
#include "requests/manners/MannerRequests.h"

namespace {

struct MannerMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// a1 account, a2 kind (its low byte), a3 minutes (sent within 0..30000);
// nothing on server type 3.
intptr_t OnMannerPoint(const GameMsg& m, MannerMsgContext& c) {
  if (c.facts.ServerType() == 3) return 0;
  c.mode.SendPacket(requests::RequestMannerPoint(static_cast<uint32_t>(m.a1), static_cast<uint8_t>(m.a2),
                                                 static_cast<uint16_t>(std::clamp<intptr_t>(m.a3, 0, 30000))));
  return 0;
}

// a1 minutes: the ban of the menu's target is lifted (151) or given (152),
// and the chat-ban log told.
intptr_t OnChatBan(const GameMsg& m, MannerMsgContext& c) {
  const bool give = m.id == GameModeMsg::SetChatBan;
  const uint32_t target = c.mode.menuTargetId;
  c.mode.SendMsg(GameModeMsg::MannerPoint, target, give ? 1 : 0, m.a1, 0);
  if (auto* log = dynamic_cast<ChatBanLogPort*>(&c.facts))
    log->RecordChatBan(target, give, static_cast<int32_t>(m.a1));
  else
    c.facts.LogChatBan(target, give);
  return 0;
}

}  // namespace

void RegisterMannerMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MannerMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("manners", c)
      .On<&OnMannerPoint>(GameModeMsg::MannerPoint)
      .On<&OnChatBan>(GameModeMsg::LiftChatBan, GameModeMsg::SetChatBan);
}
