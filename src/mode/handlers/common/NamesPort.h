#pragma once
// Where a character name the server sent goes besides the guild record: the
// name dictionary, the chat window that asked for it, the friend list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

// The texts of an actor's name card: name, party, guild, position, a fifth
// text and the title, and the title's number.
struct NameCardTexts {
  std::array<std::string, 6> texts;
  int32_t titleNumber = 0;
};

class NamesPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetPlayerName(uint32_t charId, std::string_view name) {
    RecordLine("player name", "name dictionary " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  // The chat window that asked for the name gets it (an empty name is not delivered).
  virtual void DeliverRequestedName(uint32_t charId, std::string_view name) {
    if (!name.empty())
      RecordLine("requested name", "requested name " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  // An empty name removes the friend.
  virtual void SetFriendName(uint32_t charId, std::string_view name) {
    RecordLine("friend name", name.empty() ? "friend " + std::to_string(charId) + " removed"
                                           : "friend " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  // Replaces every text of the actor's name card (made when it has none).
  virtual void SetNameCard(uint32_t accountId, const NameCardTexts& card) {
    std::string line = "name card " + std::to_string(accountId);
    for (const std::string& text : card.texts) line += " " + journal::Quoted(text);
    RecordLine("name card", line + " title=" + std::to_string(card.titleNumber));
  }
  // The clan text of an actor's name card (made when it has none).
  virtual void SetClanName(uint32_t accountId, std::string_view clan) {
    RecordLine("clan name", "clan name " + std::to_string(accountId) + " " + journal::Quoted(clan));
  }
  // The player's own title number (the card of the player's account).
  virtual void SetCurrentTitle(int32_t titleNumber) {
    RecordLine("current title", "current title " + std::to_string(titleNumber));
  }
  // The text of a title number (empty for an unknown one).
  virtual std::string TitleText(int32_t titleNumber) { return Ask<std::string>("title text", titleNumber); }
  // The name goes to the player's pet (and its open window) when the account
  // id is the pet's.
  virtual void NamePlayersPet(uint32_t accountId, std::string_view name) {
    RecordLine("pet name", "pet name if " + std::to_string(accountId) + " is the pet: " + journal::Quoted(name));
  }
};
