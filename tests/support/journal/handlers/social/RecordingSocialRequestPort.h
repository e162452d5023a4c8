/*
 * Journals the requests other players send, such as invitations, proposals and friend requests,
 * along with the reply to a friend request. Showing a request does not answer it: the reply line
 * comes from a separate AnswerFriend call. ProposerId and RefusingFriends are looked up in the
 * facts, not worked out from requests shown earlier.
 */
#pragma once
// SocialRequestPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/social/SocialRequestPort.h"

class RecordingSocialRequestPort : public SocialRequestPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ShowGuildInvitation(uint32_t guildId, std::string_view guildName) override {
    Record("guild invitation", guildId, guildName);
  }
  void ShowAllianceRequest(uint32_t accountId, std::string_view guildName) override {
    Record("alliance request", accountId, guildName);
  }
  void ShowProposal(uint32_t firstId, uint32_t secondId, std::string_view name) override {
    Record("proposal", firstId, secondId, name);
  }
  void ShowAdoption(uint32_t firstId, uint32_t secondId, std::string_view name) override {
    Record("adoption", firstId, secondId, name);
  }
  void ShowFriendRequest(uint32_t firstId, uint32_t secondId, std::string_view name) override {
    Record("friend request", firstId, secondId, name);
  }
  void ShowStarPlace(int8_t place) override { Record("star place", place); }
  // The number is part of the question, so each n can have its own id.
  uint32_t ProposerId(int n) override { return Ask<uint32_t>("proposer id", n); }
  bool RefusingFriends() override { return Ask<bool>("refusing friends"); }
  // Takes the two ids in the same order as ShowFriendRequest, so a reply line can be matched to
  // its request.
  void AnswerFriend(uint32_t firstId, uint32_t secondId, int answer) override {
    Record("answer friend", firstId, secondId, answer);
  }
};
