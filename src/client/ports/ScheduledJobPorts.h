#pragma once
// What the scheduled jobs ask of the client, and the time scheduler as the
// client state uses it.
#include <cstdint>
#include <span>
#include <string>

#include "client/ports/ConnectionPorts.h"
#include "shell/Ports.h"
#include "shell/ScheduledJobs.h"
#include "state/StateNotify.h"

class CModeRunner;
class ClientManagerChain;
class MsgStringTable;
class UIWindowMgr;

// What the scheduled jobs ask of the client: message texts, chat lines through
// the window manager, the running mode, player names from the dictionary of
// the manager chain, the connection and the window manager's windows.
class ClientScheduledJobs : public ScheduledJobServices {
 public:
  ClientScheduledJobs(WindowSystem& windows, ConnectionControl& network) : windows_(windows), network_(network) {}
  void SetModes(CModeRunner* modes) { modes_ = modes; }
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }
  void SetWindowManager(UIWindowMgr* manager) { manager_ = manager; }
  // The message texts the jobs' lines are made of (null: an empty table's).
  void SetMsgStrings(const MsgStringTable* texts) { texts_ = texts; }

  std::string MsgString(int id) override;
  std::string FormatMsg(int id, std::span<const int> values) override;
  void ChatLine(const std::string& text, uint32_t colour) override;
  bool InPlay() override;
  std::string PlayerName(uint32_t characterId) override;
  void SendPacket(const uint8_t* data, size_t length) override;
  void RefreshWindow(int windowId, const void* window) override;

 private:
  WindowSystem& windows_;
  ConnectionControl& network_;
  CModeRunner* modes_ = nullptr;
  ClientManagerChain* managers_ = nullptr;
  UIWindowMgr* manager_ = nullptr;
  const MsgStringTable* texts_ = nullptr;
};

// The time scheduler as the client state uses it: the ranking display.
class SchedulerStateSchedules : public state::StateSchedules {
 public:
  explicit SchedulerStateSchedules(ScheduledJobServices& jobs) : jobs_(jobs) {}
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }

  uint32_t NowSeconds() override;
  bool IsScheduleRunning(int scheduleId) override;
  int StartRankingSchedule(uint32_t nowSeconds, const uint8_t* record88) override;
  void StopSchedule(int scheduleId) override;

 private:
  CTimeScheduler* Scheduler() const;

  ScheduledJobServices& jobs_;
  ClientManagerChain* managers_ = nullptr;
};
