/*
 * Takes the attendance event's period and daily rewards from the data script and works out how
 * many days remain. LoadNew makes the manager and LoadScriptTable runs the script against the
 * functions in Table, which check their arguments before storing them. Rewards are keyed by
 * attendance day, and the first one stored for a day stays. AttendanceDaysLeft stands apart from
 * the manager and works from the dates it is given.
 */
#include "contents/attendance/CheckAttendanceMgr.h"

#include <cmath>
#include <cstdio>
#include <ctime>


std::unique_ptr<CCheckAttendanceMgr> CCheckAttendanceMgr::LoadNew(CFileMgr* files) {
  auto manager = std::make_unique<CCheckAttendanceMgr>();
  if (!manager->LoadScriptTable(files)) return nullptr;
  return manager;
}

bool CCheckAttendanceMgr::LoadScriptTable(CFileMgr* files) { return script::LoadContentTable(files, Table()); }

script::ContentTableFile CCheckAttendanceMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  script::ContentTableFile table;
  table.caption = "CCheckAttendanceMgr";
  table.files = {kFileName};
  table.functions.push_back({"InsertCheckAttendanceConfig", 2, [this](const ContentArgs& a) {
    if (!a.IsNumber(1)) return ContentReply::Refuse("[InsertCheckAttendanceConfig] argument 1st is must number");
    if (!a.IsNumber(2)) return ContentReply::Refuse("[InsertCheckAttendanceConfig] argument 2nd is must number");
    // Both dates are checked before either is stored, so a refused call cannot leave a new start
    // beside an old end.
    startDate_ = a.Int(1);
    endDate_ = a.Int(2);
    return ContentReply::Good();
  }});
  table.functions.push_back({"InsertCheckAttendanceReward", 3, [this](const ContentArgs& a) {
    if (!a.IsNumber(1)) return ContentReply::Refuse("[InsertCheckAttendanceReward] argument 1st is must number");
    if (!a.IsString(2)) return ContentReply::Refuse("[InsertCheckAttendanceReward] argument 2nd is must string");
    if (!a.IsNumber(3)) return ContentReply::Refuse("[InsertCheckAttendanceReward] argument 3rd is must number");
    const int32_t day = a.Int(1), itemId = a.Int(2), count = a.Int(3);
    char text[160];
    // Item 0 is what GetReward returns for a day without a reward, so it cannot be a real entry.
    if (itemId == 0) {
      std::snprintf(text, sizeof text, "[InsertCheckAttendanceReward] Check ItemID : %d", itemId);
      return ContentReply::Refuse(text);
    }
    if (count <= 0) {
      std::snprintf(text, sizeof text, "[InsertCheckAttendanceReward] Check ItemCnt : [%d] %d", itemId, count);
      return ContentReply::Refuse(text);
    }
    if (!AddReward(day, itemId, count)) {
      std::snprintf(text, sizeof text, "[InsertCheckAttendanceReward] Check RewardInfo : %d [%d] %d", day, itemId,
                    count);
      return ContentReply::Refuse(text);
    }
    return ContentReply::Good();
  }});
  return table;
}

bool CCheckAttendanceMgr::AddReward(int32_t day, int32_t itemId, int32_t count) {
  // emplace does not overwrite; its second result is false when the day was already present.
  return rewards_.emplace(day, lcReward{itemId, count}).second;
}

CCheckAttendanceMgr::lcReward CCheckAttendanceMgr::GetReward(int32_t day) const {
  auto reward = rewards_.find(day);
  return reward == rewards_.end() ? lcReward{} : reward->second;
}

int32_t AttendanceDaysLeft(int32_t endDate, int64_t now) {
  // The event runs until 24:00 local time of its last day: the start of the
  // next day, which mktime finds whatever the zone and its clock changes.
  std::tm end{};
  end.tm_year = endDate / 10000 - 1900;
  end.tm_mon = endDate / 100 % 100 - 1;
  // For 20240131 the fields become year 124, month 0 and day 32, which mktime normalises to 1
  // February 2024, 00:00. Month and year ends therefore need no special case.
  end.tm_mday = endDate % 100 + 1;
  // A negative value lets mktime decide whether summer time applies on that date.
  end.tm_isdst = -1;
  const time_t endTime = std::mktime(&end);
  // mktime reports failure as -1; a date it cannot represent counts as no days left.
  if (endTime == static_cast<time_t>(-1)) return 0;
  const double seconds = std::difftime(endTime, static_cast<time_t>(now));
  if (seconds <= 0) return 0;
  // Part days are dropped: 36 hours left gives 1, and anything under 24 hours gives 0, the same as
  // an event that is over.
  const double days = std::floor(seconds / 86400.0);
  // The cap keeps the conversion to int32_t within range.
  return days > 1e6 ? 1000000 : static_cast<int32_t>(days);
}
