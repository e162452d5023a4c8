/*
 * Converts between 32-bit calendar seconds and local date parts, and runs a second clock in 100 ns
 * ticks that can be shifted by an offset. TimeStamp stores one number and converts it at each
 * read, so nothing has to be kept in step. ServerTimeManager instead caches its ticks and date
 * fields; Refresh renews both, and the plain field getters show the date of the last update.
 */
#include "shell/TimeStamp.h"

#include <cstdio>
#include <limits>

#include "platform/WallClock.h"

bool LocalTime32(int32_t time, std::tm* out) {
  if (time < 0) return false;
  std::time_t t = static_cast<std::time_t>(time);
  return localtime_r(&t, out) != nullptr;
}

// mktime also normalises the parts in place, so out-of-range days or hours carry over. Since -1
// marks failure, results below 0 or beyond the 32-bit range are folded into it.
int32_t MakeTime32(std::tm* parts) {
  std::time_t t = std::mktime(parts);
  if (t == static_cast<std::time_t>(-1) || t < 0 || t > std::numeric_limits<int32_t>::max()) return -1;
  return static_cast<int32_t>(t);
}

void TimeStamp::SetNow() { time_ = platform::GetTime32(); }

void TimeStamp::SetDate(int year, int month, int day, int hour, int minute, int second, int daylight) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = daylight;
  time_ = MakeTime32(&parts);
}

// The parts are cut to 16 bits, and the daylight flag 0 makes the hour count as standard time.
void TimeStamp::SetDateHour(int year, int month, int day, int hour) {
  SetDate(static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
          static_cast<uint16_t>(hour), 0, 0, 0);
}

std::tm TimeStamp::Local() const {
  std::tm parts{};
  // A time the local-time conversion refuses (negative) reads as 1970-01-01.
  if (!LocalTime32(time_, &parts)) LocalTime32(0, &parts);
  return parts;
}

// Overflowing parts are left to mktime: 23:00 plus 2 hours becomes hour 25, which is 01:00 on the
// next day. A result outside the range stores -1, which Local then reads as time 0.
void TimeStamp::AddTime(int days, int hours, int minutes) {
  std::tm parts = Local();
  parts.tm_mday += days;
  parts.tm_hour += hours;
  parts.tm_min += minutes;
  time_ = MakeTime32(&parts);
}

// A time equal to the current second is not yet past.
bool TimeStamp::IsPast() const { return IsBefore(platform::GetTime32()); }

int TimeStamp::GetYear() const { return Local().tm_year + 1900; }
int TimeStamp::GetMonth() const { return Local().tm_mon + 1; }
int TimeStamp::GetDay() const { return Local().tm_mday; }
int TimeStamp::GetHour() const { return Local().tm_hour; }
int TimeStamp::GetMinute() const { return Local().tm_min; }
int TimeStamp::GetSecond() const { return Local().tm_sec; }

void TimeStamp::GetYmdh(uint16_t* year, uint16_t* month, uint16_t* day, uint16_t* hour) const {
  std::tm parts = Local();
  *year = static_cast<uint16_t>(parts.tm_year + 1900);
  *month = static_cast<uint16_t>(parts.tm_mon + 1);
  *day = static_cast<uint16_t>(parts.tm_mday);
  *hour = static_cast<uint16_t>(parts.tm_hour);
}

void TimeStamp::ToDateTime(uint16_t out[8]) {
  // The correction is stored, so Get also returns 0 afterwards.
  if (time_ < 0) time_ = 0;
  std::tm parts = Local();
  out[0] = static_cast<uint16_t>(parts.tm_year + 1900);
  out[1] = static_cast<uint16_t>(parts.tm_mon + 1);
  out[2] = static_cast<uint16_t>(parts.tm_mday);
  out[3] = static_cast<uint16_t>(parts.tm_hour);
  out[4] = static_cast<uint16_t>(parts.tm_min);
  out[5] = static_cast<uint16_t>(parts.tm_sec);
  out[6] = 0;
  out[7] = 0;
}

int64_t ReadTickClock() { return platform::GetWallTimeNs() / 100; }

// Only the ticks are set here; the date fields stay 0 until the first update.
ServerTimeManager::ServerTimeManager() : ticks_(ReadTickClock()) {}

void ServerTimeManager::UpdateFields() {
  std::tm parts{};
  // If the conversion fails, the fields keep their previous date.
  if (!GetLocalTime(&parts)) return;
  year_ = parts.tm_year + 1900;
  month_ = parts.tm_mon + 1;
  day_ = parts.tm_mday;
  hour_ = parts.tm_hour;
  minute_ = parts.tm_min;
  second_ = parts.tm_sec;
}

void ServerTimeManager::Refresh() {
  // Starts from a fresh clock reading; one second of offset is 10,000,000 ticks.
  ticks_ = ReadTickClock() + offset_ * 10000000;
  UpdateFields();
}

void ServerTimeManager::ClearOffset() {
  offset_ = 0;
  Refresh();
}

void ServerTimeManager::AddOffset(int64_t seconds, int64_t minutes, int64_t hours) {
  offset_ += seconds + 60 * minutes + 3600 * hours;
  ticks_ += offset_ * 10000000;
  UpdateFields();
}

int64_t ServerTimeManager::GetTicks() {
  Refresh();
  return ticks_;
}

int64_t ServerTimeManager::GetTicksAbs() {
  Refresh();
  return ticks_ < 0 ? -ticks_ : ticks_;
}

int64_t ServerTimeManager::GetTicksAfter(int64_t milliseconds) {
  Refresh();
  // One millisecond is 10,000 ticks, so 1500 ms adds 15,000,000.
  int64_t v = ticks_ + milliseconds * 10000;
  return v < 0 ? -v : v;
}

int64_t ServerTimeManager::GetElapsed(int64_t t, int unit) {
  Refresh();
  // The distance has no sign, so t may lie before or after now. A gap of 25,000,000 ticks gives
  // 2500 for unit 2 and 2 for unit 3, since the divisions drop the remainder.
  int64_t d = t - ticks_;
  if (d < 0) d = -d;
  switch (unit) {
    case 0: return d * 100;
    case 1: return d / 10;
    case 2: return d / 10000;
    case 3: return d / 10000000;
    default: return d;
  }
}

bool ServerTimeManager::GetLocalTime(std::tm* out) const {
  // Works on the stored ticks without reading the clock, which lets UpdateFields call it right
  // after ticks_ changes.
  std::time_t t = static_cast<std::time_t>(ticks_ / 10000000);
  return localtime_r(&t, out) != nullptr;
}

// Prints the cached fields, so call Refresh first when the present time is wanted.
void ServerTimeManager::Format(std::string* out) const {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%04d/%02d/%02d %02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                second_);
  *out = buffer;
}
