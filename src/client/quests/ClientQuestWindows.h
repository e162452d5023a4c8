#pragma once
// What the quest windows read of the running client: the client state's
// quest book, message and item tables, the saved list of quests hidden from
// the tracker, and the map-server link for (de)activation requests.
#include <memory>
#include <string>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/quests/QuestWindowPorts.h"

class CClientState;
class WindowRegistry;
struct ServicesRecord;

class ClientQuestWindows : public ui::QuestData, public ClientWindowFamilyFacts {
 public:
  explicit ClientQuestWindows(CClientState& state) : state_(state) {}
  const state::QuestBook* Book() override;
  std::string Msg(int number) override;
  void SendQuestActive(uint32_t quest, bool active) override;
  // Writes the tracker flag and saves "SaveData\OngoingSimpleViewList.lua".
  void SetSimpleView(uint32_t quest, bool shown) override;
  std::string ItemName(int32_t itemId) override;
  std::string ItemResourceName(int32_t itemId) override;

 private:
  CClientState& state_;
};

// The quest windows' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterQuestWindowFamily(ServicesRecord& services, WindowRegistry& registry);
