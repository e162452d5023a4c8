/*
 * Serves the timed jobs with texts, chat lines, player names, packets and window refreshes, and
 * lets the client state start, query and stop schedules by id. SchedulerStateSchedules fetches the
 * scheduler from the managers at each call and hands jobs_ to the ranking job it starts. While the
 * managers are absent, names come back empty, no schedule counts as running and a start gives 0.
 */
#include "client/ports/ScheduledJobPorts.h"

#include <algorithm>
#include <vector>

#include "client/ports/ClientManagerChain.h"
#include "platform/WallClock.h"
#include "script/MsgStringTable.h"
#include "script/PlayerNameDictionary.h"
#include "script/SafeFormat.h"
#include "shell/Mode.h"
#include "shell/Shell.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

std::string ClientScheduledJobs::MsgString(int id) { return MsgStringTable::TextOf(Texts(), id); }

std::string ClientScheduledJobs::FormatMsg(int id, std::span<const int> values) {
  // Up to six integers; the text decides how many it uses.
  int v[6] = {};
  // Values past the sixth are dropped; places without a value stay 0.
  size_t n = std::min<size_t>(values.size(), 6);
  for (size_t i = 0; i < n; ++i) v[i] = values[i];
  // One 'd' for each value given: three values make "ddd", although all six integers are passed
  // on.
  const std::string kinds(n, 'd');
  return FormatDataText(MsgStringTable::TextOf(Texts(), id), kinds.c_str(), v[0], v[1], v[2], v[3], v[4], v[5]);
}

void ClientScheduledJobs::ChatLine(const std::string& text, uint32_t colour) {
  // The text travels as a bare address into the caller's string, so it is good only while that
  // string lives.
  windows_.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(colour));
}

bool ClientScheduledJobs::InPlay() { return shell_ && shell_->modes.GetGameMode() != nullptr; }

const MsgStringTable* ClientScheduledJobs::Texts() const { return state_ ? &state_->MsgStrings() : nullptr; }

std::string ClientScheduledJobs::PlayerName(uint32_t characterId) {
  CPlayerNameDictionary* names = managers_ ? managers_->NameDictionary() : nullptr;
  if (!names) return {};
  // Asked before GetName, which is called even for an unknown id because it queues the request.
  // Whatever it returns for such an id is replaced by an empty string.
  bool known = names->HasName(characterId);
  // An unknown id is queued for a name request to the server.
  std::string name = names->GetName(characterId);
  return known ? name : std::string();
}

void ClientScheduledJobs::SendPacket(const uint8_t* data, size_t length) {
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}

void ClientScheduledJobs::RefreshWindow(int windowId, const void* window) {
  UIWindow* open = manager_ ? manager_->GetWindow(windowId) : nullptr;
  // The id may by now belong to another window, so the refresh goes out only if it is the one
  // meant. The pointer given is compared and never followed, so it may be that of a closed window.
  if (open && open == window) open->SendMsg(nullptr, WindowMsg::Refresh);
}

CTimeScheduler* SchedulerStateSchedules::Scheduler() const { return managers_ ? managers_->Scheduler() : nullptr; }

uint32_t SchedulerStateSchedules::NowSeconds() { return static_cast<uint32_t>(platform::GetTime32()); }

bool SchedulerStateSchedules::IsScheduleRunning(int scheduleId) {
  CTimeScheduler* scheduler = Scheduler();
  CSchedule* schedule = scheduler ? scheduler->FindSchedule(scheduleId) : nullptr;
  // A stopped schedule may still be found by its id, as StopSchedule only clears this flag.
  return schedule && schedule->alive;
}

int SchedulerStateSchedules::StartRankingSchedule(uint32_t, const uint8_t* record88) {
  CTimeScheduler* scheduler = Scheduler();
  if (!scheduler || !record88) return 0;
  // The record comes without a length, so it must hold at least kRankingSize bytes.
  CShowRankingScheduler* job =
      StartRankingDisplay(*scheduler, jobs_, std::span<const uint8_t>(record88, CShowRankingScheduler::kRankingSize));
  return job ? job->id : 0;
}

void SchedulerStateSchedules::StopSchedule(int scheduleId) {
  CTimeScheduler* scheduler = Scheduler();
  // Marks the schedule as ended and deletes nothing here; an id that is not found is ignored.
  if (CSchedule* schedule = scheduler ? scheduler->FindSchedule(scheduleId) : nullptr) schedule->alive = 0;
}
