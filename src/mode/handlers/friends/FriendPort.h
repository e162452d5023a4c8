#pragma once
// The friend list as the map-server handlers reach it: the client state's
// friend entries, whether the name dictionary knows a friend's name, the
// messenger that shows them and the chat lines of an answer to a friend
// request.
#include <cstdint>
#include <string_view>

class FriendPort {
 public:
  virtual ~FriendPort() = default;

  virtual void ClearFriends() = 0;
  // Adds the friend, or updates the entry of the same name; an off-line one
  // shows without the on-line mark until a state packet tells otherwise.
  virtual void AddFriend(uint32_t accountId, uint32_t charId, std::string_view name, bool offline) = 0;
  // True when the name dictionary holds a name for the character id.
  virtual bool KnowsName(uint32_t charId) = 0;
  // An empty name removes the entry.
  virtual void SetFriendName(uint32_t charId, std::string_view name) = 0;
  // True when the entry's on-line state changed.
  virtual bool SetFriendState(uint32_t accountId, uint32_t charId, uint8_t state) = 0;
  // True when an entry of the character id was removed.
  virtual bool RemoveFriend(uint32_t charId) = 0;
  virtual void RefreshFriendWindow() = 0;
  // The answer to a friend request: the chat window comes up, then the line
  // of the message (formatted with the name where it takes one), if any.
  virtual void FriendAnswerLine(int message, std::string_view name, uint32_t colour) = 0;
};
