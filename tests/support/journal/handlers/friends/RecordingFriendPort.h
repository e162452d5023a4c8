/*
 * Records changes to the friend list and asks the journal what the list would have answered. It
 * holds no list, so adding a friend doesn't by itself make a later question about that friend come
 * out true.
 */
#pragma once
// FriendPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/friends/FriendPort.h"

class RecordingFriendPort : public FriendPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ClearFriends() override { Record("friends cleared"); }
  void AddFriend(uint32_t accountId, uint32_t charId, std::string_view name, bool offline) override {
    // The state is added as a word after the fields, so on-line friends are marked as well as
    // off-line ones.
    RecordLine("friend", journal::Line("friend", accountId, charId, name) + (offline ? " off-line" : " on-line"));
  }
  bool KnowsName(uint32_t charId) override { return Ask<bool>("name known", charId); }
  void SetFriendName(uint32_t charId, std::string_view name) override { Record("friend renamed", charId, name); }
  bool SetFriendState(uint32_t accountId, uint32_t charId, uint8_t state) override {
    // Written before the question and whatever its answer, so the line shows the attempt and not
    // that the state changed. RemoveFriend works the same way.
    Record("friend state", accountId, charId, state);
    return Ask<bool>("friend state changed", accountId, charId);
  }
  bool RemoveFriend(uint32_t charId) override {
    Record("friend removed", charId);
    return Ask<bool>("friend was listed", charId);
  }
  void RefreshFriendWindow() override { Record("friend window refreshed"); }
  void FriendAnswerLine(int message, std::string_view name, uint32_t colour) override {
    Record("friend answer", message, name, colour);
  }
};
