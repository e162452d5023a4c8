#pragma once
// Chat rooms as the map-server handlers reach them: the sign over a host's
// head, the chat-room window (28) with its room, members and roles, the
// settings the player chose when asking for a room, and the player's pending
// request.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"
#include "state/chatroom/ChatRoomRecord.h"

// The journal's text of a room: "room 7 "title" type=1 2/20".
std::string ChatRoomJournalText(const state::ChatRoom& room);
namespace state {
inline void AppendJournal(std::string& line, const ChatRoom& room) { line += ChatRoomJournalText(room); }
}  // namespace state

class ChatRoomPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // Whether an actor of the id (the player's own included) is in the world.
  virtual bool HasActor(uint32_t id) { return Ask<bool>("actor", id); }
  // The room's sign over its host; taken away again.
  virtual void ShowSign(uint32_t owner, const state::ChatRoom& room) {
    RecordLine("room sign", "room sign over " + std::to_string(owner) + ": " + ChatRoomJournalText(room));
  }
  virtual void RemoveSign(uint32_t owner) {
    RecordLine("room sign removed", "room sign over " + std::to_string(owner) + " removed");
  }

  // The chat-room window (made when missing) shows a room (its message 34).
  virtual void ShowRoom(const state::ChatRoom& room) { Record("chat room window", room); }
  // The room the open chat-room window holds (an empty room, id 0, when none).
  virtual state::ChatRoom WindowRoom() { return Ask<state::ChatRoom>("chat room window room"); }
  // The window's member list: emptied (43), a member added (44), taken away
  // (45), a member's role changed (46).
  virtual void ClearMembers() { Record("chat room members cleared"); }
  virtual void AddMember(std::string_view name, int32_t role) { Record("chat room member", name, role); }
  virtual void RemoveMember(std::string_view name) { Record("chat room member gone", name); }
  virtual void SetRole(std::string_view name, int32_t role) { Record("chat room role", name, role); }

  // The settings the player chose when asking for a room, and the room kept
  // as the player's current one.
  virtual state::ChatRoom ChosenSettings() { return Ask<state::ChatRoom>("chosen chat room settings"); }
  virtual void KeepSettings(const state::ChatRoom& room) { Record("chat room settings kept", room); }
  // The player's own make or join request was answered.
  virtual void ClearRequest() { Record("chat room request cleared"); }
  // The player's character name.
  virtual std::string CharName() { return Ask<std::string>("character name"); }
};
