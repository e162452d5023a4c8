#pragma once
// The memorial dungeon as the map-server handlers reach it: the client
// state's record and whether its window is shown.
#include <cstdint>
#include <string_view>

class MemorialPort {
 public:
  virtual ~MemorialPort() = default;
  // The record's state (0 queued, 1 ready to enter, 2 running).
  virtual int32_t State() = 0;
  // The window's shown flag (set when the window opens, cleared when its
  // close button hides it while the dungeon runs).
  virtual bool WindowShown() = 0;
  virtual void SetName(std::string_view name) = 0;
  virtual void SetState(int32_t state) = 0;
  virtual void SetQueuePosition(int16_t position) = 0;
  virtual void SetTimes(uint32_t destroyTime, uint32_t enterLimitTime) = 0;
  virtual void SetEnterLimit(uint32_t enterLimitTime) = 0;
  // The dungeon ended or the booking was cancelled: the record empties.
  virtual void Clear() = 0;
};
