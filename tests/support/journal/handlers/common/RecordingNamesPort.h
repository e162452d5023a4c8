/*
 * Turns name updates into journal lines, most of them with the id first and the name quoted after
 * it. Nothing is remembered between calls, and TitleText is the one method here that puts a
 * question to the journal. Two methods treat an empty name specially, each in its own way.
 */
#pragma once
// NamesPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/common/NamesPort.h"

class RecordingNamesPort : public NamesPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetPlayerName(uint32_t charId, std::string_view name) override {
    RecordLine("player name", "name dictionary " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  void DeliverRequestedName(uint32_t charId, std::string_view name) override {
    // An empty name leaves no line at all, so the journal can't tell such a delivery from no call.
    if (!name.empty())
      RecordLine("requested name", "requested name " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  void SetFriendName(uint32_t charId, std::string_view name) override {
    // Here an empty name stands for removal: id 5 gives "friend 5 removed".
    RecordLine("friend name", name.empty() ? "friend " + std::to_string(charId) + " removed"
                                           : "friend " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  void SetNameCard(uint32_t accountId, const NameCardTexts& card) override {
    std::string line = "name card " + std::to_string(accountId);
    // Empty texts are written too, so a text's place in the line shows which one it is.
    for (const std::string& text : card.texts) line += " " + journal::Quoted(text);
    if (card.group != 0) line += " group=" + std::to_string(card.group);
    RecordLine("name card", line);
  }
  void SetClanName(uint32_t accountId, std::string_view clan) override {
    RecordLine("clan name", "clan name " + std::to_string(accountId) + " " + journal::Quoted(clan));
  }
  void SetCurrentTitle(int32_t titleNumber) override {
    RecordLine("current title", "current title " + std::to_string(titleNumber));
  }
  std::string TitleText(int32_t titleNumber) override { return Ask<std::string>("title text", titleNumber); }
  void NamePlayersPet(uint32_t accountId, std::string_view name) override {
    // The port doesn't check whether the account is the pet; the line states the condition
    // instead.
    RecordLine("pet name", "pet name if " + std::to_string(accountId) + " is the pet: " + journal::Quoted(name));
  }
};
