#pragma once
// Calendar time utilities: TimeStamp, a 32-bit calendar time (seconds since
// 1970, UTC) read in local time, and ServerTimeManager, a clock with an offset
// in seconds that keeps the current local date split into fields.
#include <cstdint>
#include <ctime>
#include <string>


// Local-time helpers over 32-bit calendar seconds. LocalTime32 fails (false)
// for a negative time; MakeTime32 gives -1 for a date outside 1970..2038.
bool LocalTime32(int32_t time, std::tm* out);
int32_t MakeTime32(std::tm* parts);

class TimeStamp {
 public:
  TimeStamp() = default;
  explicit TimeStamp(int32_t t) : time_(t) {}

  void Set(int32_t t) { time_ = t; }
  void Clear() { time_ = 0; }
  void SetNow();
  // Month 1-12, the year in full.
  void SetDate(int year, int month, int day, int hour, int minute, int second, int daylight);
  void SetDateHour(int year, int month, int day, int hour);
  void AddTime(int days, int hours, int minutes);

  bool IsBefore(int32_t t) const { return static_cast<double>(time_) - static_cast<double>(t) < 0; }
  bool IsPast() const;

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  void GetYmdh(uint16_t* year, uint16_t* month, uint16_t* day, uint16_t* hour) const;
  // Eight 16-bit values: year, month, day, hour, minute, second, 0, 0. A
  // negative time is set to 0 first.
  void ToDateTime(uint16_t out[8]);

  int32_t Get() const { return time_; }

 private:
  std::tm Local() const;
  int32_t time_ = 0;
};

class ServerTimeManager {
 public:
  ServerTimeManager();

  void Refresh();
  void ClearOffset();
  void AddOffset(int64_t seconds, int64_t minutes, int64_t hours);
  int64_t GetTicks();
  int64_t GetTicksAbs();
  int64_t GetTicksAfter(int64_t milliseconds);
  // Unit 0 nanoseconds, 1 microseconds, 2 milliseconds, 3 seconds, other: ticks.
  int64_t GetElapsed(int64_t t, int unit);
  bool GetLocalTime(std::tm* out) const;

  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }
  int GetHour() const { return hour_; }
  int GetMinute() const { return minute_; }
  int GetSecond() const { return second_; }
  // "YYYY/MM/DD hh:mm:ss"
  void Format(std::string* out) const;

  int64_t Offset() const { return offset_; }

 private:
  void UpdateFields();

  int64_t ticks_ = 0;   // 100 ns units since 1970, offset included
  int64_t offset_ = 0;  // seconds
  int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0;
};

// The 100-ns tick count of the calendar clock.
int64_t ReadTickClock();
