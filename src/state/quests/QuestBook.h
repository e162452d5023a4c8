#pragma once
// The player's quests as the renewed quest windows show them: the ongoing
// quests the map server reports (state, deadline, up to three hunting
// targets), completed with the texts of the quest-info scripts, and the
// recommended quests the scripts alone define. The packet handlers write it;
// the quest window (321), its detail window (322) and the tracker (204) read it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/QuestScriptFunctions.h"

namespace state {

// A target id that stands for any monster matching the target's conditions.
inline constexpr int32_t kConditionTarget = 31999;

// The part every quest record has, ongoing or recommended.
struct QuestHeader {
  int32_t state = 1;  // ongoing: the server's active flag; recommended: 0 once marked active
  std::string title, iconName, kindText, summary, extraText;
  std::string npcSpriteName;   // the NPC portrait (empty: none)
  std::string naviTargetText;  // where the portrait leads (empty: nowhere)
  int32_t naviX = 0, naviY = 0;
};

struct QuestTarget {
  int64_t key = 0;  // the server's identifier of the target
  uint32_t conditions = 0;
  int32_t mobId = kConditionTarget;
  int16_t minLevel = -1, maxLevel = -1;
  int16_t current = 0, goal = 0;
  std::string name;  // at most kNameBytes
};

struct QuestReward {
  int32_t itemId = 0, count = 0;
};

struct QuestInfo : QuestHeader {
  static constexpr size_t kMaxTargets = 3;
  static constexpr size_t kNameBytes = 50;

  uint8_t simpleView = 1;  // 1: shown in the tracker
  std::vector<std::string> descriptionLines;
  // The deadline in local time; a year below 1971 means none.
  int16_t endYear = 0, endMonth = 0, endDay = 0, endHour = 0, endMinute = 0;
  int8_t huntCount = 0;
  std::array<QuestTarget, kMaxTargets> targets;
  std::string expRewardText, jobExpRewardText;
  std::vector<QuestReward> rewards;
  int64_t number3 = 0;

  bool HasDeadline() const { return endYear >= 1971; }
  // Sets the deadline from seconds since 1970 (0 or below counts as 0; hour
  // and minute stay 0 when it is 0).
  void SetEnd(int64_t seconds);
};

struct RecommendedQuest : QuestHeader {
  std::string imageName;
  std::array<std::vector<std::string>, 3> descriptionLines;
};

// The request that (de)activates a quest.
std::vector<uint8_t> QuestActiveRequest(uint32_t quest, bool active);

// The kind shown for a quest's icon file ("ico_ep..." -> "EPISODE QUEST", ...).
std::string QuestKindFromIconName(std::string_view iconName);

// The text of a condition target: its element, size and race texts (message
// numbers through msg), then its level bounds.
std::string MakeConditionText(uint32_t conditions, int minLevel, int maxLevel,
                              const std::function<std::string(int)>& msg);

// A target's objective text: the condition text for a condition target, its
// name otherwise.
std::string TargetText(const QuestTarget& target, const std::function<std::string(int)>& msg);

// The quest scripts add description lines, rewards and recommended quests
// straight into the book.
class QuestBook : public script::QuestScriptSink {
 public:
  using Ongoing = std::map<uint32_t, QuestInfo>;
  using Recommended = std::map<uint32_t, RecommendedQuest>;

  const Ongoing& ongoing() const { return ongoing_; }
  const Recommended& recommended() const { return recommended_; }

  // The record of a quest; an empty record when the quest is unknown.
  const QuestInfo& Info(uint32_t quest) const;
  const QuestInfo* Find(uint32_t quest) const;
  QuestInfo* Find(uint32_t quest);
  RecommendedQuest* FindRecommended(uint32_t id);
  // Writes the state of a known quest; false, changing nothing, for an unknown one.
  bool SetActive(uint32_t quest, int active);
  bool SetSimpleView(uint32_t quest, bool shown);
  // Replaces (or adds) a quest's record by a copy.
  void Store(uint32_t quest, const QuestInfo& info) { ongoing_[quest] = info; }
  // Removes a quest; false when it was not there.
  bool Remove(uint32_t quest) { return ongoing_.erase(quest) != 0; }
  void ClearOngoing() { ongoing_.clear(); }
  // A recommended quest's record, made with defaults when missing.
  RecommendedQuest& RecommendedEntry(uint32_t id) { return recommended_[id]; }

  // The saved list of the quests hidden from the tracker (a script defining
  // OngoingSimpleViewList), CR LF line ends.
  std::string SimpleViewListText() const;

  // script::QuestScriptSink
  void AddOngoingDescription(uint32_t quest, const std::string& line) override {
    ongoing_[quest].descriptionLines.push_back(line);
  }
  void AddOngoingReward(uint32_t quest, int32_t itemId, int32_t count) override {
    ongoing_[quest].rewards.push_back({itemId, count});
  }
  void InsertRecommended(const script::RecommendedQuestRow& row) override;
  void AddRecommendedLine(uint32_t id, int32_t list, const std::string& line) override;
  void SetRecommendedActive(uint32_t id) override;

 private:
  Ongoing ongoing_;
  Recommended recommended_;
};

}  // namespace state
