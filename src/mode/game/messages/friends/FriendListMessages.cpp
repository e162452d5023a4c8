/*
 * Sends the request to remove a friend, named by account and character id together. The handler
 * changes no local list and asks for no confirmation; it returns 0 whatever the send gives.
 */
#include "mode/game/messages/friends/FriendListMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/friends/FriendListRequests.h"

namespace {

struct FriendListContext {
  CGameMode& mode;
};

// a1 the friend's account id, a2 its character id.
intptr_t OnDeleteFriend(const GameMsg& m, FriendListContext& c) {
  c.mode.SendPacket(requests::RequestDeleteFriend(gamemsg::U32(m.a1), gamemsg::U32(m.a2)));
  return 0;
}

}  // namespace

void RegisterFriendListMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(FriendListContext{kit.mode});
  kit.router.Group("friend list", c).On<&OnDeleteFriend>(GameModeMsg::DeleteFriend);
}
