#pragma once
// The friend list in the running client: the client state's friend entries,
// the name dictionary, the messenger, and the chat lines of the answers to a
// friend request.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/friends/FriendPort.h"

class ClientMapHandlers;

class ClientFriends : public FriendPort {
 public:
  explicit ClientFriends(ClientMapAccess& access) : a_(access) {}
  void ClearFriends() override;
  void AddFriend(uint32_t accountId, uint32_t charId, std::string_view name, bool offline) override;
  bool KnowsName(uint32_t charId) override;
  void SetFriendName(uint32_t charId, std::string_view name) override;
  bool SetFriendState(uint32_t accountId, uint32_t charId, uint8_t state) override;
  bool RemoveFriend(uint32_t charId) override;
  void RefreshFriendWindow() override;
  void FriendAnswerLine(int message, std::string_view name, uint32_t colour) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterFriends(ClientMapHandlers& map);
