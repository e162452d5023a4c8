#pragma once
// The requests other players put to the player, as the map-server handlers
// reach them: each opens its box with the request (the guild invitation 70,
// the alliance 72, the proposal 104, the adoption 105, the friend request 109, the star place
// 119). The proposal and adoption ids are kept for the game mode's answer.
#include <cstdint>
#include <string_view>

#include "mode/router/PortCalls.h"

class SocialRequestPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  virtual void ShowGuildInvitation(uint32_t guildId, std::string_view guildName) {
    Record("guild invitation", guildId, guildName);
  }
  // Another guild's master asks for an alliance (the name is filtered).
  virtual void ShowAllianceRequest(uint32_t accountId, std::string_view guildName) {
    Record("alliance request", accountId, guildName);
  }
  virtual void ShowProposal(uint32_t firstId, uint32_t secondId, std::string_view name) {
    Record("proposal", firstId, secondId, name);
  }
  virtual void ShowAdoption(uint32_t firstId, uint32_t secondId, std::string_view name) {
    Record("adoption", firstId, secondId, name);
  }
  virtual void ShowFriendRequest(uint32_t firstId, uint32_t secondId, std::string_view name) {
    Record("friend request", firstId, secondId, name);
  }
  // The place number, sign-extended (0xFF is -1).
  virtual void ShowStarPlace(int8_t place) { Record("star place", place); }
  // The two ids of the last proposal or adoption (0 before any): the answer carries them.
  virtual uint32_t ProposerId(int n) { return Ask<uint32_t>("proposer id", n); }
  // The player refuses requests (the chat command's switch), or the account
  // may take no friends.
  virtual bool RefusingFriends() { return Ask<bool>("refusing friends"); }
  // The answer the game mode sends for a friend request (1 accept, 0 refuse).
  virtual void AnswerFriend(uint32_t firstId, uint32_t secondId, int answer) {
    Record("answer friend", firstId, secondId, answer);
  }
};
