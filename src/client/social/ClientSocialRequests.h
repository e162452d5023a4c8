#pragma once
// The requests of other players in the running client: each opens its box
// (guild invitation 70, proposal 104, adoption 105, friend request 109, star
// place 119); the proposal and adoption ids are kept for the game mode's
// answer. The refuse switch of the chat commands refuses
// friend requests at once.
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "client/windows/ClientWindowFamilies.h"
#include "mode/handlers/social/SocialRequestPort.h"
#include "shell/WindowMsg.h"

class ClientMapHandlers;
class WindowRegistry;

class ClientSocialRequests : public SocialRequestPort {
 public:
  explicit ClientSocialRequests(ClientMapAccess& access) : a_(access) {}
  void ShowGuildInvitation(uint32_t guildId, std::string_view guildName) override;
  void ShowAllianceRequest(uint32_t accountId, std::string_view guildName) override;
  void ShowProposal(uint32_t firstId, uint32_t secondId, std::string_view name) override;
  void ShowAdoption(uint32_t firstId, uint32_t secondId, std::string_view name) override;
  void ShowFriendRequest(uint32_t firstId, uint32_t secondId, std::string_view name) override;
  void ShowStarPlace(int8_t place) override;
  bool RefusingFriends() override;
  void AnswerFriend(uint32_t firstId, uint32_t secondId, int answer) override;
  uint32_t ProposerId(int n) override;

 private:
  // Makes the box of the id (or takes the open one) and hands it the request.
  void Ask(int windowId, WindowMsg message, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0);
  // The request's pair of ids goes into the client state's character record.
  void KeepPair(uint32_t firstId, uint32_t secondId);
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterSocialRequests(ClientMapHandlers& map);
// The request boxes the composed client makes by class name (a window family row).
std::unique_ptr<ClientWindowFamilyFacts> RegisterSocialWindowFamily(WindowRegistry& registry);
