#include "mode/game/messages/chatroom/ChatRoomMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "requests/chatroom/ChatRoomRequests.h"
#include "platform/Clock.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/manager/WindowId.h"
#include "shell/ReplayState.h"

namespace {

// A room's settings packet must stay below this length.
constexpr size_t kPacketLimit = 2048;

// The mode keeps the room's settings and the join request's mark.
struct ChatRoomMsgContext {
  CGameMode& mode;
  GamePlay& play;
};

// The settings go out (made or changed) and, while a replay is recorded, into it.
void SendRoomSettings(ChatRoomMsgContext& c, bool change, const ui::ChatRoomInfo& room) {
  if (room.title.size() + 15 >= kPacketLimit) return;
  const auto limit = static_cast<uint16_t>(room.memberLimit);
  const auto isPublic = static_cast<uint8_t>(room.publicFlag);
  c.mode.SendPacket(change ? requests::RequestChangeChatRoom(limit, isPublic, room.password, room.title)
                           : requests::RequestMakeChatRoom(limit, isPublic, room.password, room.title));
  if (c.play.ReplayState() == replay::kRecording) c.play.RecordChatRoomEvent(room);
}

// a1 the room's settings record; a change only from inside the room.
intptr_t OnRoomSettings(const GameMsg& m, ChatRoomMsgContext& c) {
  const auto* room = reinterpret_cast<const ui::ChatRoomInfo*>(m.a1);
  const bool change = m.id == GameModeMsg::ChangeChatRoom;
  if (!room || (change && !c.mode.HasWindow(WindowId::ChatRoom))) return 0;
  c.mode.chatRoomTitle = room->title;
  c.mode.chatRoomPassword = room->password;
  c.mode.chatRoomSettings = {room->publicFlag, room->memberCount, room->memberLimit, room->roomId};
  SendRoomSettings(c, change, *room);
  return 0;
}

// a1 room id, a2 password or null: one join at a time, a mark older than a
// second forgotten; none from inside a room.
intptr_t OnJoinChatRoom(const GameMsg& m, ChatRoomMsgContext& c) {
  CGameMode& mode = c.mode;
  if (mode.HasWindow(WindowId::ChatRoom)) return 0;
  const uint32_t now = platform::GetTickMs();
  if (mode.chatRoomJoinPending && now - mode.chatRoomJoinTime >= 1000) mode.chatRoomJoinPending = 0;
  if (mode.chatRoomJoinPending) return 0;
  mode.chatRoomJoinPending = 1;
  mode.chatRoomJoinTime = now;
  mode.SendPacket(requests::RequestJoinChatRoom(ArgU32(m.a1), ArgText(m.a2)));
  return 0;
}

// a1 the member's name, a2 the role.
intptr_t OnSetChatRoomRole(const GameMsg& m, ChatRoomMsgContext& c) {
  c.mode.SendPacket(requests::RequestSetChatRoomRole(ArgU32(m.a2), ArgText(m.a1)));
  return 0;
}

// a1 the member's name.
intptr_t OnExpelFromChatRoom(const GameMsg& m, ChatRoomMsgContext& c) {
  c.mode.SendPacket(requests::RequestExpelFromChatRoom(ArgText(m.a1)));
  return 0;
}

intptr_t OnLeaveChatRoom(const GameMsg&, ChatRoomMsgContext& c) {
  if (c.mode.HasWindow(WindowId::ChatRoom)) c.mode.SendPacket(requests::RequestLeaveChatRoom());
  return 0;
}

}  // namespace

void RegisterChatRoomMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ChatRoomMsgContext{kit.mode, kit.mode.Play()});
  kit.router.Group("chatroom", c)
      .On<&OnRoomSettings>(GameModeMsg::MakeChatRoom, GameModeMsg::ChangeChatRoom)
      .On<&OnJoinChatRoom>(GameModeMsg::JoinChatRoom)
      .On<&OnSetChatRoomRole>(GameModeMsg::SetChatRoomRole)
      .On<&OnExpelFromChatRoom>(GameModeMsg::ExpelFromChatRoom)
      .On<&OnLeaveChatRoom>(GameModeMsg::LeaveChatRoom);
}
