/*
 * Holds achievement progress by id and keeps tracked entries whose objective lines are prepared as
 * finished text. SetAchievementProgress changes only the stored progress, so tracked lines keep
 * their old text until RefreshTrackedAchievement is called for that id afterwards. Tracking and
 * refreshing get the description through the caller's callback and pass it to FillLines, which
 * formats lines with MakeTrackedLine. Owned and new titles are separate lists; adding to one
 * leaves the other alone.
 */
#include "state/achievements/AchievementsRecord.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace state {

void SplitLocalDate(int64_t time, uint16_t& year, uint16_t& month, uint16_t& day) {
  // Negative times are raised to 0, so a record with completedTime 0 gets the local date of the
  // epoch; zeros come out only when localtime_r fails.
  const time_t t = static_cast<time_t>(time > 0 ? time : 0);
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    year = month = day = 0;
    return;
  }
  year = static_cast<uint16_t>(local.tm_year + 1900);
  month = static_cast<uint16_t>(local.tm_mon + 1);
  day = static_cast<uint16_t>(local.tm_mday);
}

// Cuts the text at 40 bytes, not counting the leading "- " and the "...". With kind 1 the count
// takes its share first: 38 bytes of text and "(3/10)" make 44, so the text is cut to 34 and the
// count stays whole. Another kind gives an empty line that is not done.
TrackedLine MakeTrackedLine(int32_t kind, const AchievementObjective& objective, int32_t value) {
  constexpr size_t kWidth = 40;
  const std::string& text = objective.text;
  TrackedLine line;
  if (kind == 0) {
    line.text = text.size() <= kWidth ? "- " + text : "- " + text.substr(0, kWidth) + "...";
    line.done = value > 0;
  } else if (kind == 1) {
    char count[32];
    std::snprintf(count, sizeof count, "(%d/%d)", value, objective.target);
    const std::string p = count;
    if (text.size() + p.size() <= kWidth)
      line.text = "- " + text + " " + p;
    else
      line.text = "- " + text.substr(0, p.size() < kWidth ? kWidth - p.size() : 0) + "..." + p;
    line.done = value == objective.target;
  }
  return line;
}

void AchievementsRecord::SetAchievementProgress(const AchievementEntry& entry) {
  ACHIEVEMENT_PROGRESS& p = progress_[entry.id];
  p.present = 1;
  p.completed = entry.completed;
  std::copy(std::begin(entry.values), std::end(entry.values), p.values);
  p.completedTime = entry.completedTime;
  p.rewardReceived = entry.rewardReceived;
  SplitLocalDate(entry.completedTime, p.year, p.month, p.day);
}

ACHIEVEMENT_PROGRESS AchievementsRecord::GetAchievementState(int32_t id) const {
  auto found = progress_.find(id);
  return found == progress_.end() ? ACHIEVEMENT_PROGRESS{} : found->second;
}

void AchievementsRecord::GetLatestAchievements(int32_t& second, int32_t& latest) const {
  // Both start below 0 so that a completed record with time 0 still counts. Times 10, 30, 20 in id
  // order give latest 30 and second 20: 30 pushes 10 down, then 20 replaces it. On equal times the
  // lower id stays latest.
  int64_t latestTime = -1, secondTime = -1;
  for (const auto& [id, p] : progress_) {
    if (!p.completed) continue;
    if (p.completedTime > latestTime) {
      second = latest;  // the caller's value while no latest was found
      secondTime = latestTime;
      latest = id;
      latestTime = p.completedTime;
    } else if (p.completedTime > secondTime) {
      second = id;
      secondTime = p.completedTime;
    }
  }
}

bool AchievementsRecord::IsTracked(int32_t id) const {
  return std::any_of(tracked_.begin(), tracked_.end(), [id](const auto& e) { return e.id == id; });
}

void AchievementsRecord::FillLines(TRACKED_ACHIEVEMENT& entry, const ACHIEVEMENT_PROGRESS& progress,
                                   const AchievementDescription& description, bool rebuildCount) {
  entry.completed = progress.completed;
  // Only a new entry takes its line count from the description; a refresh keeps the count it has
  // and blanks lines beyond the described objectives.
  if (rebuildCount) entry.lines.resize(description.objectives.size());
  for (size_t i = 0; i < entry.lines.size(); ++i) {
    if (i >= description.objectives.size()) {
      entry.lines[i] = TrackedLine{};
      continue;
    }
    // Objectives past the ten values a record holds read as 0.
    const int32_t value = i < kAchievementObjectives ? progress.values[i] : 0;
    entry.lines[i] = MakeTrackedLine(description.kind, description.objectives[i], value);
  }
}

AchievementsRecord::Toggle AchievementsRecord::ToggleTrackedAchievement(int32_t id,
                                                                        const DescribeAchievement& describe) {
  auto found = std::find_if(tracked_.begin(), tracked_.end(), [id](const auto& e) { return e.id == id; });
  if (found != tracked_.end()) {
    tracked_.erase(found);
    return tracked_.empty() ? Toggle::kEmptied : Toggle::kTracked;
  }
  if (tracked_.size() >= kMaxTrackedAchievements) return Toggle::kFull;
  // Tracking an id without progress creates its record and marks it present, so it then appears in
  // Progress().
  ACHIEVEMENT_PROGRESS& progress = progress_[id];
  progress.present = 1;
  const AchievementDescription description = describe ? describe(id) : AchievementDescription{};
  TRACKED_ACHIEVEMENT entry;
  entry.id = id;
  entry.title = description.title;
  FillLines(entry, progress, description, true);
  tracked_.push_back(std::move(entry));
  return Toggle::kTracked;
}

void AchievementsRecord::RefreshTrackedAchievement(int32_t id, const DescribeAchievement& describe) {
  for (TRACKED_ACHIEVEMENT& entry : tracked_) {
    if (entry.id != id) continue;
    const AchievementDescription description = describe ? describe(id) : AchievementDescription{};
    FillLines(entry, GetAchievementState(id), description, false);
  }
}

bool AchievementsRecord::ToggleExpanded(int32_t id) {
  for (TRACKED_ACHIEVEMENT& entry : tracked_) {
    if (entry.id != id) continue;
    entry.expanded = entry.expanded ? 0 : 1;
    return true;
  }
  return false;
}

bool AchievementsRecord::AddTitle(int32_t title, const std::function<std::string(int32_t)>& titleText) {
  if (std::find(owned_.begin(), owned_.end(), title) != owned_.end()) return false;
  owned_.push_back(title);
  // The text is fetched again for each comparison, so titleText must give steady answers during
  // the sort. Without it the title stays at the end.
  if (titleText)
    std::stable_sort(owned_.begin(), owned_.end(), [&](int32_t a, int32_t b) { return titleText(a) < titleText(b); });
  return true;
}

void AchievementsRecord::AddNewTitle(int32_t title) {
  if (std::find(new_.begin(), new_.end(), title) == new_.end()) new_.push_back(title);
}

}  // namespace state
