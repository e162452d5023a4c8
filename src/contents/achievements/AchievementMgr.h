#pragma once
// The static description of every achievement (texts, points, rewards,
// conditions, icon) and the tabs of the achievement window that list them,
// read once from "system\Achievement_list.lub". The player's progress is kept
// by the client state; the counting operations take it as an argument.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/ContentScript.h"
#include "state/achievements/AchievementInfo.h"

class CFileMgr;

class CAchievementMgr {
 public:
  static constexpr const char* kFileName = "system\\Achievement_list.lub";
  static constexpr int32_t kSubTabFactor = 10;

  // Whether an achievement is completed (from the player's progress).
  using CompletedLookup = std::function<bool(int32_t id)>;

  CAchievementMgr() = default;
  virtual ~CAchievementMgr() = default;

  // Makes the manager and loads its file; null (after the loader's box) when
  // the file does not load.
  static std::unique_ptr<CAchievementMgr> LoadNew(CFileMgr* files);

  bool LoadScriptTable(CFileMgr* files);
  // The loading description: the file, the row functions bound to this manager.
  script::ContentTableFile Table();

  // The row operations behind the script functions: ok, or false and the reason.
  std::pair<bool, std::string> InsertInfo(int32_t id, std::string name, std::string description, std::string detail,
                                          int32_t points);
  std::pair<bool, std::string> InsertResource(int32_t id, std::string text, int32_t target, int32_t linkedId);
  enum class Reward { kItem, kTitle, kBuff };
  std::pair<bool, std::string> SetReward(int32_t id, Reward kind, int32_t value);
  std::pair<bool, std::string> SetUIType(int32_t id, int32_t displayType, std::string iconName);
  std::pair<bool, std::string> SetTab(int32_t id, int32_t tab, int32_t subTab);

  bool GetAchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) const;
  std::string GetName(int32_t id) const;
  std::string GetDescription(int32_t id) const;
  std::string GetDetail(int32_t id) const;
  std::string GetIconName(int32_t id) const;
  int32_t GetPoints(int32_t id) const;
  int32_t GetTitleReward(int32_t id) const;
  bool HasReward(int32_t id) const;
  // Clears out and copies the rows of the selection; an id listed without a
  // row gets an empty one, in out and in the table. False when the selection
  // lists an id twice (the copy stops there).
  bool GetTabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t subTab);
  int32_t CountAchievements(int32_t tab, int32_t subTab) const;
  int32_t CountCompleted(int32_t tab, int32_t subTab, const CompletedLookup& completed) const;
  bool FindTab(int32_t id, int32_t& tab, int32_t& subTab) const;

  size_t Count() const { return info_.size(); }

 private:
  // The lists of a selection (tab 0 with sub-tab -1 included), in order.
  std::vector<const std::vector<int32_t>*> Selection(int32_t tab, int32_t subTab) const;

  std::map<int32_t, ACHIEVEMENT_INFO> info_;
  std::map<int32_t, std::vector<int32_t>> tabs_;
};
