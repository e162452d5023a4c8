/*
 * Builds the one-line text of a chat room, with the quoted title first and members written before
 * the limit.
 */
#include "journal/handlers/chatroom/RecordingChatRoomPort.h"

#include <string>

std::string ChatRoomJournalText(const state::ChatRoom& room) {
  return "room " + std::to_string(room.roomId) + " " + journal::Quoted(room.title) +
         " type=" + std::to_string(room.type) + " " + std::to_string(room.members) + "/" + std::to_string(room.limit);
}
