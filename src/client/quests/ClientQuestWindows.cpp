#include "client/quests/ClientQuestWindows.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "ui/quests/UIQuestDisplay.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"

const state::QuestBook* ClientQuestWindows::Book() { return &state_.Quests().book; }

std::string ClientQuestWindows::Msg(int number) { return state_.MsgStrings().Text(number); }

void ClientQuestWindows::SendQuestActive(uint32_t quest, bool active) {
  auto request = state::QuestActiveRequest(quest, active);
  state_.Services().Network().Send(request.data(), request.size());
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterQuestWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto facts = std::make_unique<ClientQuestWindows>(*root.state_);
  RegisterQuestDisplay(registry, facts.get());
  RegisterQuestHelpWindow(registry);
  return facts;
}
