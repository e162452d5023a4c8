// The chat-room group: rooms other players host, and the room the player is in.
#include "mode/handlers/chatroom/ChatRoomHandlers.h"

#include <string>

#include "mode/handlers/chatroom/ChatRoomPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"
#include "state/chatroom/ChatRoomRecord.h"
#include "ui/core/UICtrlText.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ChatRoomContext;

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kOlive = 0x808000, kMaroon = 0x000080;
constexpr int kOwnerRole = 0, kMemberRole = 1;

void Notice(Ctx& c, int msg, uint32_t colour) {
  c.windows.RaiseChat();
  ChatLine(c.windows, c.texts.Msg(msg), colour);
}

void RoomLine(Ctx& c, int msg, const std::string& name, uint32_t colour) {
  c.windows.ChatRoomLine(FormatMessage(c.texts.Msg(msg), {std::string_view(name)}), colour);
}

void CloseRoomWindows(Ctx& c) {
  c.windows.DeleteWindow(WindowId::ChatRoom);
  c.windows.DeleteWindow(WindowId::ChatRoomChange);
}

// 0x00D6: the answer to the player's own room.
void OnCreateResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.record.requestPending = false;
  c.rooms.ClearRequest();
  switch (result) {
    case 0: {
      Notice(c, 64, kCyan);
      state::ChatRoom room = c.rooms.ChosenSettings();
      room.members = 1;
      c.rooms.KeepSettings(room);
      c.rooms.ShowRoom(room);
      c.rooms.ClearMembers();
      c.rooms.AddMember(c.rooms.CharName(), kOwnerRole);
      return;
    }
    case 1: return Notice(c, 65, kRed);
    case 2: return Notice(c, 66, kRed);
    default: return;
  }
}

// The shared body of 0x00D7 and 0x00DF: owner, room id, limit, count, kind
// and the title (to the end of the packet, cut to 60 bytes).
bool ReadRoom(PacketReader& in, uint32_t* owner, state::ChatRoom* room) {
  *owner = in.U32();
  room->roomId = static_cast<int32_t>(in.U32());
  room->limit = in.I16();
  room->members = in.I16();
  room->type = in.U8();
  const std::string_view rest = in.FixedText(in.Remaining());
  room->title = std::string(rest.substr(0, ui::CutAtCharBoundary(rest, state::ChatRoomRecord::kTitleBytes)));
  return in.Ok();
}

// 0x00D7: a room's sign over its host.
void OnRoomTitle(PacketReader& in, Ctx& c) {
  uint32_t owner = 0;
  state::ChatRoom room;
  if (!ReadRoom(in, &owner, &room)) return;
  c.record.owners[static_cast<uint32_t>(room.roomId)] = owner;
  if (!c.rooms.HasActor(owner)) return;
  c.record.hosted[owner] = room;
  c.rooms.ShowSign(owner, room);
}

// 0x00DF: the settings of the room the player is in changed.
void OnRoomSettings(PacketReader& in, Ctx& c) {
  uint32_t owner = 0;
  state::ChatRoom room;
  if (!ReadRoom(in, &owner, &room)) return;
  c.record.owners[static_cast<uint32_t>(room.roomId)] = owner;
  c.rooms.ShowRoom(room);
}

// 0x00D8: a room closed.
void OnRoomGone(PacketReader& in, Ctx& c) {
  const uint32_t roomId = in.U32();
  if (!in.Ok()) return;
  const uint32_t owner = c.record.OwnerOf(roomId);
  if (owner != 0 && c.rooms.HasActor(owner)) {
    c.record.hosted.erase(owner);
    c.rooms.RemoveSign(owner);
  }
  if (c.windows.HasWindow(WindowId::ChatRoom) && c.rooms.WindowRoom().roomId == static_cast<int32_t>(roomId))
    CloseRoomWindows(c);
}

// 0x00DA: the player could not enter a room.
void OnEnterFailed(PacketReader& in, Ctx& c) {
  const uint8_t reason = in.U8();
  if (!in.Ok()) return;
  c.record.requestPending = false;
  c.rooms.ClearRequest();
  static constexpr int kByReason[] = {67, 7, 68, -1, 55, 432, 433, 434};
  if (reason < std::size(kByReason) && kByReason[reason] >= 0) Notice(c, kByReason[reason], kRed);
}

// 0x00DB: the members of the room the player just entered.
void OnRoomMembers(PacketReader& in, Ctx& c) {
  const uint32_t roomId = in.U32();
  if (!in.Ok()) return;
  c.record.requestPending = false;
  c.rooms.ClearRequest();
  const uint32_t owner = c.record.OwnerOf(roomId);
  if (owner == 0 || !c.rooms.HasActor(owner)) return;
  const state::ChatRoom* hosted = c.record.HostedBy(owner);
  const bool matches = hosted && hosted->roomId == static_cast<int32_t>(roomId);
  state::ChatRoom room = matches ? *hosted : state::ChatRoom{};
  c.record.hosted.erase(owner);
  c.rooms.RemoveSign(owner);
  if (!matches) return;
  // Whole entries only: a trailing piece is not a member.
  struct Member {
    std::string name;
    int32_t role;
  };
  std::vector<Member> members;
  while (in.Remaining() >= 28) {
    const int32_t role = in.I32();
    members.push_back({std::string(in.FixedText(24)), role});
  }
  room.members = static_cast<int32_t>(members.size());
  c.rooms.ClearMembers();
  c.rooms.ShowRoom(room);
  for (const Member& m : members) c.rooms.AddMember(m.name, m.role);
  c.rooms.KeepSettings(room);
}

// 0x00DC: someone entered the room.
void OnMemberJoined(PacketReader& in, Ctx& c) {
  const int16_t count = in.I16();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  state::ChatRoom room = c.rooms.WindowRoom();
  room.members = count;
  c.rooms.ShowRoom(room);
  c.rooms.AddMember(name, kMemberRole);
  RoomLine(c, 179, name, kOlive);
}

// 0x00DD: someone left (kind 0) or was put out (kind 1).
void OnMemberLeft(PacketReader& in, Ctx& c) {
  const int16_t count = in.I16();
  const std::string name(in.FixedText(24));
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
  if (name == c.rooms.CharName()) return CloseRoomWindows(c);
  state::ChatRoom room = c.rooms.WindowRoom();
  room.members = count;
  c.rooms.ShowRoom(room);
  c.rooms.RemoveMember(name);
  if (kind <= 1) RoomLine(c, kind == 0 ? 180 : 181, name, kMaroon);
}

// 0x00E1: a member's role changed (0 the host, 1 a member).
void OnRole(PacketReader& in, Ctx& c) {
  const int32_t role = static_cast<int32_t>(in.U32());
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  c.rooms.SetRole(name, role);
}

}  // namespace

void RegisterChatRooms(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ChatRoomContext{p.Get<ChatRoomPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(),
                                           kit.store.Shared<state::ChatRoomRecord>()});
  kit.router.Group("chat rooms", c)
      .On<&OnCreateResult>(0x00D6)
      .On<&OnRoomTitle>(0x00D7)
      .On<&OnRoomSettings>(0x00DF)
      .On<&OnRoomGone>(0x00D8)
      .On<&OnEnterFailed>(0x00DA)
      .On<&OnRoomMembers>(0x00DB)
      .On<&OnMemberJoined>(0x00DC)
      .On<&OnMemberLeft>(0x00DD)
      .On<&OnRole>(0x00E1);
}
