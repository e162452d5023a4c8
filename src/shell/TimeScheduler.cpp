/*
 * Keeps timed jobs in a list and runs the due ones on each call of Run. Adding a job stamps it
 * with the current second, so its interval counts from then. Run asks IsDue and then calls Tick,
 * which re-arms the job or marks it dead; a dead job stays listed until a walk meets it and frees
 * it.
 */
#include "shell/TimeScheduler.h"

#include "platform/WallClock.h"

CSchedule::CSchedule(int32_t lastRun_, int32_t interval_, int32_t mode_, int32_t id_, int32_t tag_)
    : id(id_), lastRun(lastRun_), interval(interval_), mode(mode_), tag(tag_) {}

void CSchedule::Tick(int32_t now) {
  if (mode == 0)
    alive = 0;
  else if (mode == 1)
    lastRun = now;
}

// The comparison is strict: lastRun 100 with interval 5 is due at 106, not at 105. An interval of
// 0 or less is never due.
bool CSchedule::IsDue(int32_t now) const {
  // Compared in 64 bits so that a huge interval cannot wrap into the past.
  return interval > 0 && static_cast<int64_t>(lastRun) + interval < now;
}

CTimeScheduler::CTimeScheduler() = default;

CTimeScheduler::~CTimeScheduler() {
  for (CSchedule* s : schedules_) delete s;
  schedules_.clear();
}


CSchedule* CTimeScheduler::AddSchedule(CSchedule* schedule) {
  if (!schedule) return nullptr;
  schedule->lastRun = platform::GetTime32();
  if (schedule->id == 0) schedule->id = NextScheduleId();
  schedules_.push_back(schedule);
  return schedule;
}

CSchedule* CTimeScheduler::CreateSchedule(int32_t interval, int32_t mode) {
  // The id is drawn here, so AddSchedule finds it set and does not use up a second one.
  return AddSchedule(new CSchedule(platform::GetTime32(), interval, mode, NextScheduleId(), 0));
}

CSchedule* CTimeScheduler::FindSchedule(int32_t id) const {
  for (CSchedule* s : schedules_)
    if (s && s->id == id) return s;
  return nullptr;
}

bool CTimeScheduler::HasTag(int32_t tag) const {
  for (CSchedule* s : schedules_)
    if (s && s->tag == tag) return true;
  return false;
}

void CTimeScheduler::Clear() {
  if (running_) {
    // Called from a tick: the walk in progress deletes them.
    for (CSchedule* s : schedules_)
      if (s) s->alive = 0;
    return;
  }
  for (CSchedule* s : schedules_) delete s;
  schedules_.clear();
}

void CTimeScheduler::Run() {
  // While this is set, Clear only marks jobs dead; deleting them would break the iterator and the
  // job whose Tick is still running.
  running_ = true;
  for (auto it = schedules_.begin(); it != schedules_.end();) {
    CSchedule* s = *it;
    if (!s) {
      ++it;
      continue;
    }
    if (s->alive == 1) {
      int32_t now = platform::GetTime32();
      if (s->suspended == 0 && s->IsDue(now)) s->Tick(now);
      ++it;
    } else {
      // The node goes first and erase returns the next position, so the walk can continue.
      it = schedules_.erase(it);
      delete s;
    }
  }
  running_ = false;
}
