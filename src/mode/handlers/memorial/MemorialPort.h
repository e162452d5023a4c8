#pragma once
// The memorial dungeon as the map-server handlers reach it: the client
// state's record and whether its window is shown.
#include <cstdint>
#include <string_view>

#include "mode/router/PortCalls.h"

class MemorialPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The record's state (0 queued, 1 ready to enter, 2 running).
  virtual int32_t State() { return Ask<int32_t>("memorial state"); }
  // The window's shown flag (set when the window opens, cleared when its
  // close button hides it while the dungeon runs).
  virtual bool WindowShown() { return Ask<bool>("memorial shown"); }
  virtual void SetName(std::string_view name) { Record("memorial name", name); }
  virtual void SetState(int32_t state) { Record("memorial state", state); }
  virtual void SetQueuePosition(int16_t position) { Record("memorial queue", position); }
  virtual void SetTimes(uint32_t destroyTime, uint32_t enterLimitTime) {
    Record("memorial times", destroyTime, enterLimitTime);
  }
  virtual void SetEnterLimit(uint32_t enterLimitTime) { Record("memorial entry limit", enterLimitTime); }
  // The dungeon ended or the booking was cancelled: the record empties.
  virtual void Clear() { RecordLine("memorial cleared", "memorial cleared"); }
};
