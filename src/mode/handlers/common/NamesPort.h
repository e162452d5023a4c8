#pragma once
// Where a character name the server sent goes besides the guild record: the
// name dictionary, the chat window that asked for it, the friend list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The texts of an actor's name card: name, party, guild, position, a text
// shown before the name and the title on a line above it; the group number
// (an NPC's group icon, a player's title number).
struct NameCardTexts {
  std::array<std::string, 6> texts;
  int32_t group = 0;
};

class NamesPort {
 public:
  virtual ~NamesPort() = default;
  virtual void SetPlayerName(uint32_t charId, std::string_view name) = 0;
  // The chat window that asked for the name gets it (an empty name is not delivered).
  virtual void DeliverRequestedName(uint32_t charId, std::string_view name) = 0;
  // An empty name removes the friend.
  virtual void SetFriendName(uint32_t charId, std::string_view name) = 0;
  // Replaces every text of the actor's name card (made when it has none).
  virtual void SetNameCard(uint32_t accountId, const NameCardTexts& card) = 0;
  // The clan text of an actor's name card (made when it has none).
  virtual void SetClanName(uint32_t accountId, std::string_view clan) = 0;
  // The player's own title number (the card of the player's account).
  virtual void SetCurrentTitle(int32_t titleNumber) = 0;
  // The text of a title number (empty for an unknown one).
  virtual std::string TitleText(int32_t titleNumber) = 0;
  // The name goes to the player's pet (and its open window) when the account
  // id is the pet's.
  virtual void NamePlayersPet(uint32_t accountId, std::string_view name) = 0;
};
