#include "client/chatban/ClientChatBans.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"

const std::vector<state::ChatBanRecord>& ClientChatBanWindow::Bans() {
  ClientContents* contents = ContentsOf(*root_.services.state_);
  return contents ? contents->ChatBans().Records() : none_;
}

bool ClientChatBanWindow::MayGiveBans() {
  return IsYellowAID(root_.run.clientInfo_, int32_t(root_.services.state_->Character().accountId));
}

bool ClientChatBanWindow::MayLiftBans() {
  return IsAdminAID(root_.run.clientInfo_, int32_t(root_.services.state_->Character().accountId));
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatBanWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientChatBanWindow>(root);
  RegisterProhibitListWindow(registry, facts.get());
  return facts;
}
