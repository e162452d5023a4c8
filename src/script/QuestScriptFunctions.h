#pragma once
// The C functions the quest-info scripts call on the main script bridge to
// fill the quest book: the ongoing quests' description lines and reward items,
// and the recommended quests with their lines and active marks. What they
// store goes to a sink the caller gives (it must outlive the bridge's state).
#include <cstdint>
#include <string>

namespace script {

class CLuaBridge;

struct RecommendedQuestRow {
  uint32_t id = 0;
  std::string title, iconName, summary, imageName, npcSpriteName, naviTargetText;
  int32_t naviX = 0, naviY = 0;
};

class QuestScriptSink {
 public:
  virtual ~QuestScriptSink() = default;
  virtual void AddOngoingDescription(uint32_t quest, const std::string& line) = 0;
  virtual void AddOngoingReward(uint32_t quest, int32_t itemId, int32_t count) = 0;
  virtual void InsertRecommended(const RecommendedQuestRow& row) = 0;
  virtual void AddRecommendedLine(uint32_t id, int32_t list, const std::string& line) = 0;
  virtual void SetRecommendedActive(uint32_t id) = 0;
};

// Registers AddOngoingDescription, AddOngoingRewardInfo,
// InsertRecommededQuestInfo, AddRecommendedQuestInfo and
// SetRecommendedQuestActive as globals of the bridge's open state. A call
// whose arguments are missing or of the wrong type stores nothing; texts are
// unescaped (\r, \n and \" become their characters).
void RegisterQuestFunctions(CLuaBridge& bridge, QuestScriptSink& sink);

}  // namespace script
