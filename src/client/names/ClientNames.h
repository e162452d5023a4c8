#pragma once
// Where a character name the server sent goes in the client: the player-name
// dictionary, the chat window that waited for it, the friend list.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/common/NamesPort.h"

class ClientMapHandlers;

class ClientNames : public NamesPort {
 public:
  explicit ClientNames(ClientMapAccess& access) : a_(access) {}
  void SetPlayerName(uint32_t charId, std::string_view name) override;
  void DeliverRequestedName(uint32_t charId, std::string_view name) override;
  void SetFriendName(uint32_t charId, std::string_view name) override;
  void SetNameCard(uint32_t accountId, const NameCardTexts& card) override;
  void SetClanName(uint32_t accountId, std::string_view clan) override;
  void NamePlayersPet(uint32_t accountId, std::string_view name) override;
  void SetCurrentTitle(int32_t titleNumber) override;
  std::string TitleText(int32_t titleNumber) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterNames(ClientMapHandlers& map);
