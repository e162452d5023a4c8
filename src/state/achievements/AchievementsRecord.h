#pragma once
// The player's achievements as the map server reports them: the summary
// (points, grade, grade gauge), one progress record per achievement, the
// achievements tracked on screen (at most three, with ready-made objective
// lines) and the titles owned. The static descriptions come from the
// achievement table, handed in by the caller.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace state {

constexpr int kAchievementObjectives = 10;
constexpr size_t kMaxTrackedAchievements = 3;

// One achievement as the packets carry it.
struct AchievementEntry {
  int32_t id = 0;
  uint8_t completed = 0;
  int32_t values[kAchievementObjectives] = {};
  int32_t completedTime = 0;
  uint8_t rewardReceived = 0;
};

struct ACHIEVEMENT_PROGRESS {
  uint8_t present = 0;
  uint8_t completed = 0;
  int32_t values[kAchievementObjectives] = {};
  int32_t completedTime = 0;
  uint8_t rewardReceived = 0;
  uint16_t year = 0, month = 0, day = 0;
};

// What the tracked lines need of an achievement's description.
struct AchievementObjective {
  std::string text;
  int32_t target = 0;
};
struct AchievementDescription {
  std::string title;
  int32_t kind = 0;  // 0: done once, 1: counted up to a target
  std::vector<AchievementObjective> objectives;
};
using DescribeAchievement = std::function<AchievementDescription(int32_t id)>;

struct TrackedLine {
  std::string text;
  bool done = false;
};
struct TRACKED_ACHIEVEMENT {
  uint8_t expanded = 0;
  uint8_t completed = 0;
  int32_t id = 0;
  std::string title;
  std::vector<TrackedLine> lines;
};

// The local calendar date of a time (0 or less: time 0).
void SplitLocalDate(int64_t time, uint16_t& year, uint16_t& month, uint16_t& day);

// One objective line of a tracked achievement.
TrackedLine MakeTrackedLine(int32_t kind, const AchievementObjective& objective, int32_t value);

class AchievementsRecord {
 public:
  int32_t points = 0;
  int16_t level = 0;
  int32_t gaugeValue = 0;
  int32_t gaugeMax = 0;
  int32_t currentTitle = 0;

  void SetAchievementProgress(const AchievementEntry& entry);
  ACHIEVEMENT_PROGRESS GetAchievementState(int32_t id) const;
  bool IsCompleted(int32_t id) const { return GetAchievementState(id).completed == 1; }
  // Writes only the ids it finds; the caller sets them first.
  void GetLatestAchievements(int32_t& second, int32_t& latest) const;
  const std::map<int32_t, ACHIEVEMENT_PROGRESS>& Progress() const { return progress_; }

  enum class Toggle { kTracked, kEmptied, kFull };
  // Starts or stops tracking; kTracked while entries remain, kEmptied when the
  // last one went, kFull when a fourth was refused (nothing changes).
  Toggle ToggleTrackedAchievement(int32_t id, const DescribeAchievement& describe);
  void RefreshTrackedAchievement(int32_t id, const DescribeAchievement& describe);
  bool IsTracked(int32_t id) const;
  // Flips the shown lines of a tracked entry; false when none has the id.
  bool ToggleExpanded(int32_t id);
  const std::vector<TRACKED_ACHIEVEMENT>& Tracked() const { return tracked_; }

  // Adds a title when new and keeps the list sorted by text; false when owned.
  bool AddTitle(int32_t title, const std::function<std::string(int32_t)>& titleText);
  void AddNewTitle(int32_t title);
  const std::vector<int32_t>& OwnedTitles() const { return owned_; }
  const std::vector<int32_t>& NewTitles() const { return new_; }

  // Map entry of a new character: everything back to the start.
  void Clear() { *this = AchievementsRecord(); }

 private:
  void FillLines(TRACKED_ACHIEVEMENT& entry, const ACHIEVEMENT_PROGRESS& progress,
                 const AchievementDescription& description, bool rebuildCount);

  std::map<int32_t, ACHIEVEMENT_PROGRESS> progress_;
  std::vector<TRACKED_ACHIEVEMENT> tracked_;
  std::vector<int32_t> owned_;
  std::vector<int32_t> new_;
};

}  // namespace state
