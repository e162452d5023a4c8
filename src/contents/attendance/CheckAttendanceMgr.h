#pragma once
// The daily attendance event: its first and last day (YYYYMMDD) and the
// reward of each attendance day, read once from "System\CheckAttendance.lub".
// Which days the player attended comes from the server.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "script/ContentScript.h"

class CFileMgr;

class CCheckAttendanceMgr {
 public:
  static constexpr const char* kFileName = "System\\CheckAttendance.lub";

  struct lcReward {
    int32_t itemId = 0;
    int32_t count = 0;
  };

  CCheckAttendanceMgr() = default;
  virtual ~CCheckAttendanceMgr() = default;

  static std::unique_ptr<CCheckAttendanceMgr> LoadNew(CFileMgr* files);
  bool LoadScriptTable(CFileMgr* files);
  // Loads the file again over what is kept.
  bool Reload(CFileMgr* files) { return LoadScriptTable(files); }
  script::ContentTableFile Table();

  // False when the day has a reward already (it stays).
  bool AddReward(int32_t day, int32_t itemId, int32_t count);
  // (0, 0) for a day without a reward.
  lcReward GetReward(int32_t day) const;
  bool IsInPeriod(int32_t date) const { return startDate_ <= date && date <= endDate_; }

  int32_t StartDate() const { return startDate_; }
  int32_t EndDate() const { return endDate_; }
  int32_t DayCount() const { return static_cast<int32_t>(rewards_.size()); }

 private:
  int32_t startDate_ = 0;
  int32_t endDate_ = 0;
  std::map<int32_t, lcReward> rewards_;
};

// The whole days from now until 24:00 local time of the event's last day
// (YYYYMMDD), never below 0.
int32_t AttendanceDaysLeft(int32_t endDate, int64_t now);
