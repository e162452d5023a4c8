/*
 * Serves the quest windows from the client state and carries their changes back: activation goes
 * out as a network request, while the simple view flag is set in the quest book and the resulting
 * list saved to disk. Three of the four registrations share one facts object by raw pointer, so
 * the caller must keep the returned owner alive while those windows can use it.
 */
#include "client/quests/ClientQuestWindows.h"

#include "client/ClientObjects.h"
#include "platform/FileSystem.h"
#include "ui/text/ItemNames.h"
#include "state/ClientState.h"
#include "ui/quests/UIQuestDisplay.h"
#include "ui/quests/UIRenewDetailQuestInfoWnd.h"
#include "ui/quests/UIRenewQuestHelpWnd.h"
#include "ui/quests/UIRenewQuestWnd.h"

const state::QuestBook* ClientQuestWindows::Book() { return &state_.Quests().book; }

std::string ClientQuestWindows::Msg(int number) { return state_.MsgStrings().Text(number); }

void ClientQuestWindows::SendQuestActive(uint32_t quest, bool active) {
  auto request = state::QuestActiveRequest(quest, active);
  state_.Services().Network().Send(request.data(), request.size());
}

void ClientQuestWindows::SetSimpleView(uint32_t quest, bool shown) {
  state::QuestBook& book = state_.Quests().book;
  if (!book.SetSimpleView(quest, shown)) return;
  const std::string text = book.SimpleViewListText();
  platform::WriteFileAtomic("SaveData\\OngoingSimpleViewList.lua", text.data(), text.size());
}

std::string ClientQuestWindows::ItemName(int32_t itemId) {
  return ui::ItemTableNames(state_.m_itemTables).DescName(itemId);
}

std::string ClientQuestWindows::ItemResourceName(int32_t itemId) {
  const char* resource = state_.m_itemTables.Desc(itemId).identifiedResource;
  // A null resource becomes an empty string, since a std::string must not be built from a null
  // pointer.
  return resource ? resource : std::string();
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterQuestWindowFamily(ServicesRecord& services, WindowRegistry& registry) {
  // The client state is dereferenced here, so it must exist before this registration runs.
  auto facts = std::make_unique<ClientQuestWindows>(*services.state_);
  RegisterQuestDisplay(registry, facts.get());
  RegisterQuestHelpWindow(registry);
  RegisterRenewQuestWindow(registry, facts.get());
  RegisterQuestDetailWindow(registry, facts.get());
  return facts;
}
