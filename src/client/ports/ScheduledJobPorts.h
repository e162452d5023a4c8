#pragma once
// What the scheduled jobs ask of the client, and the time scheduler as the
// client state uses it.
#include <cstdint>
#include <span>
#include <string>

#include "client/Later.h"
#include "client/ports/ConnectionPorts.h"
#include "shell/Ports.h"
#include "shell/ScheduledJobs.h"
#include "state/StateNotify.h"

class CClientState;
class CModeRunner;
class Shell;
class ClientManagerChain;
class MsgStringTable;
class UIWindowMgr;

// What the scheduled jobs ask of the client: message texts, chat lines through
// the window manager, the running mode, player names from the dictionary of
// the manager chain, the connection and the window manager's windows.
class ClientScheduledJobs : public ScheduledJobServices {
 public:
  // The shell's mode runner, the manager chain, the window manager and the
  // client state (whose message texts the jobs' lines are made of) are made
  // later (null until then: an empty table's texts).
  struct LateObjects {
    const Later<Shell>& shell;
    const Later<ClientManagerChain>& managers;
    const Later<UIWindowMgr>& windowManager;
    const Later<CClientState>& state;
  };
  ClientScheduledJobs(WindowSystem& windows, ConnectionControl& network, LateObjects later)
      : windows_(windows),
        network_(network),
        shell_(later.shell),
        managers_(later.managers),
        manager_(later.windowManager),
        state_(later.state) {}

  std::string MsgString(int id) override;
  std::string FormatMsg(int id, std::span<const int> values) override;
  void ChatLine(const std::string& text, uint32_t colour) override;
  bool InPlay() override;
  std::string PlayerName(uint32_t characterId) override;
  void SendPacket(const uint8_t* data, size_t length) override;
  void RefreshWindow(int windowId, const void* window) override;

 private:
  const MsgStringTable* Texts() const;
  WindowSystem& windows_;
  ConnectionControl& network_;
  const Later<Shell>& shell_;
  const Later<ClientManagerChain>& managers_;
  const Later<UIWindowMgr>& manager_;
  const Later<CClientState>& state_;
};

// The time scheduler as the client state uses it: the ranking display.
class SchedulerStateSchedules : public state::StateSchedules {
 public:
  // The manager chain holds the time scheduler (made later; null until then).
  SchedulerStateSchedules(ScheduledJobServices& jobs, const Later<ClientManagerChain>& managers)
      : jobs_(jobs), managers_(managers) {}

  uint32_t NowSeconds() override;
  bool IsScheduleRunning(int scheduleId) override;
  int StartRankingSchedule(uint32_t nowSeconds, const uint8_t* record88) override;
  void StopSchedule(int scheduleId) override;

 private:
  CTimeScheduler* Scheduler() const;

  ScheduledJobServices& jobs_;
  const Later<ClientManagerChain>& managers_;
};
