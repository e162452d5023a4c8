#pragma once
// Timed jobs: CSchedule objects held by the CTimeScheduler of the run (the
// shell's managers keep it), which the running mode calls once per frame. Times are whole seconds of the 32-bit
// calendar clock.
#include <cstddef>
#include <cstdint>
#include <list>

class CSchedule {
 public:
  // Mode 0 runs once (its first tick ends it), mode 1 is periodic.
  CSchedule(int32_t lastRun, int32_t interval, int32_t mode, int32_t id, int32_t tag);
  virtual ~CSchedule() = default;

  // Called when the schedule is due. Mode 0: alive = 0; mode 1: lastRun = now.
  virtual void Tick(int32_t now);
  // interval > 0 and lastRun + interval < now.
  bool IsDue(int32_t now) const;

  int32_t id;
  int32_t lastRun;
  int32_t interval;
  int32_t mode;
  uint8_t alive = 1;
  uint8_t suspended = 0;
  int32_t tag;
};

// Hands out schedule ids: 1, 2, 3 ... (each time scheduler has one, so the
// ids are unique for the run).
class CSchedulerIDAlocator {
 public:
  virtual ~CSchedulerIDAlocator() = default;
  int32_t NextId() { return ++lastId_; }
  int32_t LastId() const { return lastId_; }

 private:
  int32_t lastId_ = 0;
};

class CTimeScheduler {
 public:
  CTimeScheduler();
  virtual ~CTimeScheduler();
  CTimeScheduler(const CTimeScheduler&) = delete;
  CTimeScheduler& operator=(const CTimeScheduler&) = delete;

  // Takes ownership; lastRun becomes now, and a schedule made without an id
  // (0) is given the next one. Null gives null.
  CSchedule* AddSchedule(CSchedule* schedule);
  // The schedule ids this scheduler hands out: 1, 2, 3 ... for the whole run.
  int32_t NextScheduleId() { return ids_.NextId(); }
  int32_t LastScheduleId() const { return ids_.LastId(); }
  // A plain schedule (lastRun now, a new id, tag 0), added.
  CSchedule* CreateSchedule(int32_t interval, int32_t mode);
  CSchedule* FindSchedule(int32_t id) const;
  bool HasTag(int32_t tag) const;
  void Clear();
  // Ticks every due schedule and deletes the finished ones (once per frame).
  void Run();

  size_t Count() const { return schedules_.size(); }

 private:
  std::list<CSchedule*> schedules_;
  bool running_ = false;
  CSchedulerIDAlocator ids_;
};
