#include "mode/game/messages/friends/FriendMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/friends/FriendRequests.h"
#include "ui/manager/WindowId.h"

namespace {

struct FriendMsgContext {
  CGameMode& mode;
  WindowsPort* ui;
};

// a1, a2 the request's ids, a3 the answer: an acceptance opens the messenger
// group window on its friends' tab first.
intptr_t OnAnswerFriend(const GameMsg& m, FriendMsgContext& c) {
  if (ArgI32(m.a3) != 0 && c.ui) {
    c.ui->MakeWindow(WindowId::MessengerGroup);
    c.ui->SendWindowMsg(WindowId::MessengerGroup, WindowMsg::Command, 210, 1);
  }
  c.mode.SendPacket(requests::RequestAnswerFriend(ArgU32(m.a1), ArgU32(m.a2), ArgU32(m.a3)));
  return 0;
}

// a1 the name, which the chat shows as "[ name ]".
intptr_t OnCheckCharacterName(const GameMsg& m, FriendMsgContext& c) {
  const std::string name = ArgText(m.a1);
  c.mode.SendPacket(requests::RequestCheckCharacterName(name));
  c.mode.ChatLine(FormatMessage("[ %s ]", {std::string_view(name)}), 0x6EFA9B);
  return 0;
}

intptr_t OnFriendRequest0212(const GameMsg& m, FriendMsgContext& c) {
  c.mode.SendPacket(requests::RequestByName0212(ArgText(m.a1)));
  return 0;
}

}  // namespace

void RegisterFriendMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(FriendMsgContext{kit.mode, kit.game.ui});
  kit.router.Group("friends", c)
      .On<&OnAnswerFriend>(GameModeMsg::AnswerFriend)
      .On<&OnCheckCharacterName>(GameModeMsg::CheckCharacterName)
      .On<&OnFriendRequest0212>(GameModeMsg::FriendRequest0212);
}
