#pragma once
// The chat-ban list window in the running client: it reads the chat-ban log
// kept beside the client state; the client-info file's account lists say
// which commands the menu offers.
#include <memory>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/chatban/UIProhibitListWnd.h"

class ClientObjects;
class WindowRegistry;

class ClientChatBanWindow : public ClientWindowFamilyFacts, public ui::ChatBanFacts {
 public:
  explicit ClientChatBanWindow(ClientObjects& root) : root_(root) {}
  const std::vector<state::ChatBanRecord>& Bans() override;
  bool MayGiveBans() override;
  bool MayLiftBans() override;

 private:
  ClientObjects& root_;
  std::vector<state::ChatBanRecord> none_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatBanWindowFamily(ClientObjects& root, WindowRegistry& registry);
