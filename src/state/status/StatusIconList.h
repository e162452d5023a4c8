#pragma once
// The player's status icons (in arrival order) and the countdowns drawn over
// them, as the map server's status packets keep them. A status without end is
// a flag of its own here: the server's 9999 "no end" value is only a wire
// value, and times are compared on the 32-bit millisecond clock in a way that
// survives its wrap.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "state/skills/Cooltimer.h"

// The server's remaining time for a status without end.
inline constexpr int32_t kStatusNoEnd = 9999;

struct StatusIcon {
  int32_t status = 0;
  bool endless = false;
  uint32_t endTime = 0;  // on the millisecond clock; unused when endless
  int32_t value = 0;
  int32_t total = 0;
  int32_t remaining = 0;  // at arrival
};

// a is at or after b on the wrapping 32-bit clock.
inline bool ClockAtOrAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }

class StatusIconList {
 public:
  void Add(const StatusIcon& icon) { icons_.push_back(icon); }
  // Removes the icons of a status (with a value: only those of that value);
  // gives how many went.
  int Remove(int32_t status, std::optional<int32_t> value = std::nullopt);
  // Removes the first icon (in arrival order) of any of the statuses.
  bool RemoveFirstOf(std::initializer_list<int32_t> statuses);
  // A timed status's countdown: a filling clock wipe of the total length,
  // started at start with elapsed already gone; it replaces the status's
  // earlier one (its last-minute turn included).
  void AddCountdown(int32_t status, int32_t total, uint32_t start, int32_t elapsed) {
    countdowns_.insert_or_assign(status, CCooltimer(0, 0, 0, static_cast<uint32_t>(total), start,
                                                    static_cast<uint32_t>(elapsed), 1));
  }
  CCooltimer* Countdown(int32_t status) {
    auto it = countdowns_.find(status);
    return it == countdowns_.end() ? nullptr : &it->second;
  }
  void EraseCountdown(int32_t status) { countdowns_.erase(status); }
  void Clear() {
    icons_.clear();
    countdowns_.clear();
  }
  const std::vector<StatusIcon>& Icons() const { return icons_; }
  // The first icon of a status takes the value; false without one.
  bool SetFirstValue(int32_t status, int32_t value) {
    for (StatusIcon& icon : icons_)
      if (icon.status == status) {
        icon.value = value;
        return true;
      }
    return false;
  }
  const std::map<int32_t, CCooltimer>& Countdowns() const { return countdowns_; }
  // Milliseconds an icon still shows at now: 0 once over; none when endless.
  static std::optional<uint32_t> Left(const StatusIcon& icon, uint32_t now);

 private:
  std::vector<StatusIcon> icons_;
  std::map<int32_t, CCooltimer> countdowns_;
};
