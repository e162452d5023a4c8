/*
 * Carries chat-room changes from the handlers to the actors' signs, the room window and the game
 * mode's kept settings. Signs and window updates travel as messages whose arguments hold addresses
 * of the caller's data or of locals. A missing actor, window or game mode turns a change into a
 * no-op and a read into a default room.
 */
#include "client/chatroom/ClientChatRooms.h"

#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/chat/UIChatRoomWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"

namespace {

// The room's type travels as the window's publicFlag; WindowRoom maps the same five fields back,
// so a change to one needs the other.
ui::ChatRoomInfo ToWindow(const state::ChatRoom& room) {
  ui::ChatRoomInfo info;
  info.title = room.title;
  info.publicFlag = room.type;
  info.memberCount = room.members;
  info.memberLimit = room.limit;
  info.roomId = room.roomId;
  return info;
}

}  // namespace

bool ClientChatRooms::HasActor(uint32_t id) { return a_.Actor(id) != nullptr; }

// The message carries the address of the caller's room, which is promised to live just for this
// call.
void ClientChatRooms::ShowSign(uint32_t owner, const state::ChatRoom& room) {
  CGameActor* actor = a_.Actor(owner);
  if (!actor) return;
  actor->SendMsg(nullptr, ActorMsg::ChatRoomTitle, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
}

void ClientChatRooms::RemoveSign(uint32_t owner) {
  if (CGameActor* actor = a_.Actor(owner)) actor->SendMsg(nullptr, ActorMsg::RemoveChatRoomTitle, 0, 0, 0, 0);
}

UIWindow* ClientChatRooms::RoomWindow() { return a_.windows.MakeWindow(WindowId::ChatRoom); }

void ClientChatRooms::ShowRoom(const state::ChatRoom& room) {
  // This local ends with the function, so its address in the message is good just while SendMsg
  // runs.
  const ui::ChatRoomInfo info = ToWindow(room);
  if (UIWindow* window = RoomWindow())
    window->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&info));
}

state::ChatRoom ClientChatRooms::WindowRoom() {
  state::ChatRoom room;
  // Uses GetWindow instead of RoomWindow, so asking for the room does not create a window.
  auto* window = dynamic_cast<UIChatRoomWnd*>(a_.windows.GetWindow(WindowId::ChatRoom));
  if (!window) return room;
  const ui::ChatRoomInfo& info = window->Room();
  room.title = info.title;
  room.type = info.publicFlag;
  room.members = info.memberCount;
  room.limit = info.memberLimit;
  room.roomId = info.roomId;
  return room;
}

void ClientChatRooms::ClearMembers() {
  if (UIWindow* window = RoomWindow()) window->SendMsg(nullptr, WindowMsg::RoomCleared);
}

void ClientChatRooms::AddMember(std::string_view name, int32_t role) {
  // A string_view need not end in a null character, but the message passes a bare C string; the
  // copy supplies the terminator and lives until SendMsg returns.
  const std::string copy(name);
  if (UIWindow* window = RoomWindow())
    window->SendMsg(nullptr, WindowMsg::RoomMemberAdded, reinterpret_cast<intptr_t>(copy.c_str()), role);
}

void ClientChatRooms::RemoveMember(std::string_view name) {
  const std::string copy(name);
  if (UIWindow* window = RoomWindow())
    window->SendMsg(nullptr, WindowMsg::RoomMemberLeft, reinterpret_cast<intptr_t>(copy.c_str()));
}

void ClientChatRooms::SetRole(std::string_view name, int32_t role) {
  const std::string copy(name);
  if (UIWindow* window = RoomWindow())
    window->SendMsg(nullptr, WindowMsg::RoomMemberRole, reinterpret_cast<intptr_t>(copy.c_str()), role);
}

// Reads the four numbers in the order KeepSettings writes them: type, members, limit, room id. A
// room of type 1 with 3 members, limit 20 and id 7 is kept as {1, 3, 20, 7}. The two methods must
// change together.
state::ChatRoom ClientChatRooms::ChosenSettings() {
  state::ChatRoom room;
  CGameMode* game = a_.Game();
  if (!game) return room;
  room.title = game->chatRoomTitle;
  room.type = game->chatRoomSettings[0];
  room.members = game->chatRoomSettings[1];
  room.limit = game->chatRoomSettings[2];
  room.roomId = game->chatRoomSettings[3];
  return room;
}

void ClientChatRooms::KeepSettings(const state::ChatRoom& room) {
  CGameMode* game = a_.Game();
  if (!game) return;
  game->chatRoomTitle = room.title;
  game->chatRoomSettings = {room.type, room.members, room.limit, room.roomId};
}

// Resets just the pending join mark; the kept title and settings stay as they are.
void ClientChatRooms::ClearRequest() {
  if (CGameMode* game = a_.Game()) game->chatRoomJoinPending = 0;
}

std::string ClientChatRooms::CharName() { return a_.state.GetCharName(); }

void RegisterChatRooms(ClientMapHandlers& map) { map.Add<ClientChatRooms, ChatRoomPort>(); }
