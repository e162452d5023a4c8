/*
 * Stands in for the chat room port in journal tests. Calls that change the room window, its member
 * list or a sign become journal lines, while calls that need a value put a question to the
 * journal. The class keeps no room itself, so ChosenSettings and WindowRoom answer from their own
 * questions and not from what KeepSettings or ShowRoom was given.
 */
#pragma once
// ChatRoomPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/chatroom/ChatRoomPort.h"

// The journal's text of a room: "room 7 "title" type=1 2/20".
std::string ChatRoomJournalText(const state::ChatRoom& room);
namespace state {
// Sits in namespace state beside ChatRoom so that argument-dependent lookup finds it for an
// unqualified call that passes a room, wherever that call is written.
inline void AppendJournal(std::string& line, const ChatRoom& room) { line += ChatRoomJournalText(room); }
}  // namespace state

class RecordingChatRoomPort : public ChatRoomPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool HasActor(uint32_t id) override { return Ask<bool>("actor", id); }
  void ShowSign(uint32_t owner, const state::ChatRoom& room) override {
    // The sign's owner has to be in the text, so the line is put together by hand.
    RecordLine("room sign", "room sign over " + std::to_string(owner) + ": " + ChatRoomJournalText(room));
  }
  void RemoveSign(uint32_t owner) override {
    RecordLine("room sign removed", "room sign over " + std::to_string(owner) + " removed");
  }
  void ShowRoom(const state::ChatRoom& room) override { Record("chat room window", room); }
  state::ChatRoom WindowRoom() override { return Ask<state::ChatRoom>("chat room window room"); }
  void ClearMembers() override { Record("chat room members cleared"); }
  void AddMember(std::string_view name, int32_t role) override { Record("chat room member", name, role); }
  void RemoveMember(std::string_view name) override { Record("chat room member gone", name); }
  void SetRole(std::string_view name, int32_t role) override { Record("chat room role", name, role); }
  state::ChatRoom ChosenSettings() override { return Ask<state::ChatRoom>("chosen chat room settings"); }
  void KeepSettings(const state::ChatRoom& room) override { Record("chat room settings kept", room); }
  void ClearRequest() override { Record("chat room request cleared"); }
  std::string CharName() override { return Ask<std::string>("character name"); }
};
