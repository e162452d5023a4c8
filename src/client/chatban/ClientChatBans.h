#pragma once
// The chat-ban list window in the running client: it reads the chat-ban log
// kept beside the client state; the client-info file's account lists say
// which commands the menu offers.
#include <memory>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/chatban/UIProhibitListWnd.h"

class WindowRegistry;
struct RunRecord;
struct ServicesRecord;

class ClientChatBanWindow : public ClientWindowFamilyFacts, public ui::ChatBanFacts {
 public:
  ClientChatBanWindow(RunRecord& run, ServicesRecord& services) : run_(run), services_(services) {}
  const std::vector<state::ChatBanRecord>& Bans() override;
  std::string ServerName() override;
  bool MayGiveBans() override;
  bool MayLiftBans() override;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatBanWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowRegistry& registry);
