/*
 * Feeds the chat-ban window from the log in the client contents and from the run's login and
 * client information. Both permissions are worked out afresh on each call from the current
 * character's account id.
 */
#include "client/chatban/ClientChatBans.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"

const std::vector<state::ChatBanRecord>& ClientChatBanWindow::Bans() {
  // The function returns a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<state::ChatBanRecord> kNone;
  ClientContents* contents = ContentsOf(*services_.state_);
  return contents ? contents->ChatBans().Records() : kNone;
}

std::string ClientChatBanWindow::ServerName() { return run_.loginRun_.serverName; }

bool ClientChatBanWindow::MayGiveBans() {
  return IsYellowAID(run_.clientInfo_, int32_t(services_.state_->Character().accountId));
}

bool ClientChatBanWindow::MayLiftBans() {
  return IsAdminAID(run_.clientInfo_, int32_t(services_.state_->Character().accountId));
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterChatBanWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                     WindowRegistry& registry) {
  auto facts = std::make_unique<ClientChatBanWindow>(run, services);
  // The registry holds a raw pointer; the returned object owns the facts and must outlive its use.
  RegisterProhibitListWindow(registry, facts.get());
  return facts;
}
