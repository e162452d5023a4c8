#include "client/notice/ClientNoticeBoxes.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"

std::string ClientAutoReply::Text() { return state_.Chat().autoMessage; }

void ClientAutoReply::SetText(const std::string& text) { state_.Chat().autoMessage = text; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterNoticeBoxFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientAutoReply>(*root.state_);
  RegisterNoticeBoxes(registry, facts.get());
  return facts;
}
