#pragma once
// Chat rooms in the running client: the signs over their hosts (the actors'
// room titles), the chat-room window (28) and its member list, and the
// running game mode's copy of the player's room settings.
#include <string>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/chatroom/ChatRoomPort.h"

class ClientMapHandlers;
class UIWindow;

class ClientChatRooms : public ChatRoomPort {
 public:
  explicit ClientChatRooms(ClientMapAccess& access) : a_(access) {}
  bool HasActor(uint32_t id) override;
  void ShowSign(uint32_t owner, const state::ChatRoom& room) override;
  void RemoveSign(uint32_t owner) override;
  void ShowRoom(const state::ChatRoom& room) override;
  state::ChatRoom WindowRoom() override;
  void ClearMembers() override;
  void AddMember(std::string_view name, int32_t role) override;
  void RemoveMember(std::string_view name) override;
  void SetRole(std::string_view name, int32_t role) override;
  state::ChatRoom ChosenSettings() override;
  void KeepSettings(const state::ChatRoom& room) override;
  void ClearRequest() override;
  std::string CharName() override;

 private:
  // The chat-room window, made when missing.
  UIWindow* RoomWindow();
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterChatRooms(ClientMapHandlers& map);
