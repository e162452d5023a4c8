/*
 * Journals the memorial's name, state, queue place and times, and asks the journal for its state
 * and whether it is shown.
 */
#pragma once
// MemorialPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/memorial/MemorialPort.h"

class RecordingMemorialPort : public MemorialPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  int32_t State() override { return Ask<int32_t>("memorial state"); }
  bool WindowShown() override { return Ask<bool>("memorial shown"); }
  void SetName(std::string_view name) override { Record("memorial name", name); }
  // Shares its wording with the question in State, yet stores nothing in this class.
  void SetState(int32_t state) override { Record("memorial state", state); }
  void SetQueuePosition(int16_t position) override { Record("memorial queue", position); }
  void SetTimes(uint32_t destroyTime, uint32_t enterLimitTime) override {
    // Destroy time comes first; SetEnterLimit records the other time alone, under its own name.
    Record("memorial times", destroyTime, enterLimitTime);
  }
  void SetEnterLimit(uint32_t enterLimitTime) override { Record("memorial entry limit", enterLimitTime); }
  void Clear() override { RecordLine("memorial cleared", "memorial cleared"); }
};
