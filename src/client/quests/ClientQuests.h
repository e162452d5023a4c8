#pragma once
// Quests in the running client: the quest book lives in the client state, a
// quest the map server adds is completed by the quest-info scripts on the
// main script bridge, and the quest windows, the tracker and the game mode's
// quest balloon show the changes. The NPC quest marks are the game mode's
// marks of the map; the minimap window (273) has buttons for the coloured ones.
#include <string>
#include <vector>

#include "client/map/ClientMapAccess.h"
#include "mode/handlers/quests/QuestPort.h"

class ClientMapHandlers;

class ClientQuests : public QuestPort {
 public:
  explicit ClientQuests(ClientMapAccess& access) : a_(access) {}
  state::QuestBook& Book() override;
  void LoadQuest(uint32_t quest, const state::QuestInfo& info) override;
  void RefreshQuestWindows() override;
  void RedrawQuestProgress() override;
  void ShowQuestBalloon(const std::vector<std::string>& lines) override;
  std::string MapDisplayName(std::string_view rswName) override;
  std::string TargetJobName(int job) override;
  bool SetQuestMark(const NpcQuestMarkIcon& mark) override;
  std::vector<NpcQuestMarkIcon> QuestMarks() override;
  void ShowQuestMarks(const std::vector<NpcQuestMarkIcon>& marks) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapter, installs it as its port and lists the port methods it leaves
// standing in.
void RegisterQuests(ClientMapHandlers& map);
