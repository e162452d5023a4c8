#pragma once
// Chat rooms as the game keeps them while on a map: which account hosts each
// room id, the room each visible host carries (the sign over its head), and
// whether the player's own request (make or join) still waits for an answer.
#include <cstdint>
#include <map>
#include <string>

namespace state {

// One room: its title (at most 60 bytes), a second text (unused), its kind
// (0 private, 1 public), the member count and limit, and its id.
struct ChatRoom {
  std::string title, second;
  int32_t type = 0;
  int32_t members = 0;
  int32_t limit = 0;
  int32_t roomId = 0;
};

struct ChatRoomRecord {
  static constexpr size_t kTitleBytes = 60;

  std::map<uint32_t, uint32_t> owners;  // room id -> the host's account id
  std::map<uint32_t, ChatRoom> hosted;  // host's account id -> its room
  bool requestPending = false;

  // The host of a room id; 0 for a room never seen.
  uint32_t OwnerOf(uint32_t roomId) const {
    auto it = owners.find(roomId);
    return it == owners.end() ? 0 : it->second;
  }
  // The room a host carries (null when it carries none).
  const ChatRoom* HostedBy(uint32_t owner) const {
    auto it = hosted.find(owner);
    return it == hosted.end() ? nullptr : &it->second;
  }
};

}  // namespace state
