#pragma once
// The requests other players put to the player, as the map-server handlers
// reach them: each opens its box with the request (the guild invitation 70,
// the alliance 72, the proposal 104, the adoption 105, the friend request 109, the star place
// 119). The proposal and adoption ids are kept for the game mode's answer.
#include <cstdint>
#include <string_view>

class SocialRequestPort {
 public:
  virtual ~SocialRequestPort() = default;

  virtual void ShowGuildInvitation(uint32_t guildId, std::string_view guildName) = 0;
  // Another guild's master asks for an alliance (the name is filtered).
  virtual void ShowAllianceRequest(uint32_t accountId, std::string_view guildName) = 0;
  virtual void ShowProposal(uint32_t firstId, uint32_t secondId, std::string_view name) = 0;
  virtual void ShowAdoption(uint32_t firstId, uint32_t secondId, std::string_view name) = 0;
  virtual void ShowFriendRequest(uint32_t firstId, uint32_t secondId, std::string_view name) = 0;
  // The place number, sign-extended (0xFF is -1).
  virtual void ShowStarPlace(int8_t place) = 0;
  // The two ids of the last proposal or adoption (0 before any): the answer carries them.
  virtual uint32_t ProposerId(int n) = 0;
  // The player refuses requests (the chat command's switch), or the account
  // may take no friends.
  virtual bool RefusingFriends() = 0;
  // The answer the game mode sends for a friend request (1 accept, 0 refuse).
  virtual void AnswerFriend(uint32_t firstId, uint32_t secondId, int answer) = 0;
};
