#pragma once
// Chat rooms as the map-server handlers reach them: the sign over a host's
// head, the chat-room window (28) with its room, members and roles, the
// settings the player chose when asking for a room, and the player's pending
// request.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/chatroom/ChatRoomRecord.h"

class ChatRoomPort {
 public:
  virtual ~ChatRoomPort() = default;

  // Whether an actor of the id (the player's own included) is in the world.
  virtual bool HasActor(uint32_t id) = 0;
  // The room's sign over its host; taken away again.
  virtual void ShowSign(uint32_t owner, const state::ChatRoom& room) = 0;
  virtual void RemoveSign(uint32_t owner) = 0;

  // The chat-room window (made when missing) shows a room (its message 34).
  virtual void ShowRoom(const state::ChatRoom& room) = 0;
  // The room the open chat-room window holds (an empty room, id 0, when none).
  virtual state::ChatRoom WindowRoom() = 0;
  // The window's member list: emptied (43), a member added (44), taken away
  // (45), a member's role changed (46).
  virtual void ClearMembers() = 0;
  virtual void AddMember(std::string_view name, int32_t role) = 0;
  virtual void RemoveMember(std::string_view name) = 0;
  virtual void SetRole(std::string_view name, int32_t role) = 0;

  // The settings the player chose when asking for a room, and the room kept
  // as the player's current one.
  virtual state::ChatRoom ChosenSettings() = 0;
  virtual void KeepSettings(const state::ChatRoom& room) = 0;
  // The player's own make or join request was answered.
  virtual void ClearRequest() = 0;
  // The player's character name.
  virtual std::string CharName() = 0;
};
