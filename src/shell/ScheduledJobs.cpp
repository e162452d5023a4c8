/*
 * Holds the timed jobs of the shell: shutdown warnings, the captcha picture upload, the ranking
 * display and a window refresh. Each derives from CSchedule, does its work in Tick through
 * ScheduledJobServices, and sets alive to 0 when it has no more to do. The warning jobs also move
 * their own interval so that the next Tick falls on the next warning. The Start functions at the
 * end prepare a job completely before handing it to the scheduler.
 */
#include "shell/ScheduledJobs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "requests/macro/MacroRequests.h"
#include "platform/ByteReader.h"
#include "platform/WallClock.h"

namespace {

// Advances step to the first warning still ahead and sets the interval to
// reach it; at the last step the interval stays.
void AdvanceWarnings(int32_t remaining, int32_t& step, int32_t& interval, bool strict) {
  // Thresholds already behind are skipped, so a late start does not show old warnings in a row.
  // For example, with 1000 s remaining and a threshold of 600 the interval becomes 400.
  while (step < static_cast<int32_t>(kShutdownWarnings.size())) {
    int64_t until = static_cast<int64_t>(remaining) - kShutdownWarnings[static_cast<size_t>(step)];
    // The two modes differ when a warning is due at this very moment (until is 0): strict skips
    // it, the other form returns an interval of 0.
    if (strict ? until > 0 : until >= 0) {
      interval = static_cast<int32_t>(until);
      return;
    }
    ++step;
  }
}

void ShowShutdownDate(ScheduledJobServices& services, const TimeStamp& end) {
  const int values[] = {end.GetYear(), end.GetMonth(), end.GetDay(), end.GetHour(), end.GetMinute(), end.GetSecond()};
  services.ChatLine(services.FormatMsg(kMsgShutdownAt, values), kJobChatColour);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPartialShutDownSchedule

CPartialShutDownSchedule::CPartialShutDownSchedule(ScheduledJobServices& services, int32_t lastRun, int32_t interval,
                                                   int32_t mode)
    : CSchedule(lastRun, interval, mode, 0, 0), services_(services) {}

// Both times are on the server's clock. Tick does nothing useful until this has set end_ and the
// clock offset.
void CPartialShutDownSchedule::Init(int32_t end, int32_t start) {
  end_ = std::make_unique<TimeStamp>(end);
  if (end <= start) {
    // A shutdown that has passed already: nothing to warn of.
    alive = 0;
    return;
  }
  // Server time minus local time, which Tick adds to its local now: with server 5000 and local
  // 4700 the offset is 300, and a tick at local 4800 counts as 5100.
  clockOffset_ = static_cast<int32_t>(static_cast<int64_t>(start) - platform::GetTime32());
  remaining = static_cast<int32_t>(static_cast<int64_t>(end) - start);
  // Under an hour the warning table sets the interval. From 3600 to 7199 s the first tick is
  // placed inside the last hour: 5000 s left gives an interval of 2000. From 7200 s the
  // constructor's interval stays.
  if (remaining < 3600)
    Advance();
  else if (remaining < 7200)
    interval = remaining - 3000;  // the first warning 3000 s before the end
}

void CPartialShutDownSchedule::Advance() { AdvanceWarnings(remaining, step, interval, true); }

void CPartialShutDownSchedule::Tick(int32_t now) {
  CSchedule::Tick(now);
  if (!end_) return;
  // The time left on the server's clock.
  int64_t serverNow = static_cast<int64_t>(now) + clockOffset_;
  // The difference is taken in 64 bits and clamped, so far-apart times cannot wrap around into a
  // wrong sign.
  remaining = static_cast<int32_t>(std::clamp<int64_t>(end_->Get() - serverNow, INT32_MIN, INT32_MAX));
  // Hours and minutes left, so 7260 s gives 2 and 1. This line uses up no warning step, and it is
  // shown without asking InPlay.
  if (remaining >= 3600) {
    const int values[] = {remaining / 3600, remaining % 3600 / 60};
    services_.ChatLine(services_.FormatMsg(kMsgShutdownInHours, values), kJobChatColour);
    return;
  }
  // Reached on the tick after the last warning; that warning's own tick leaves the job alive.
  if (step >= static_cast<int32_t>(kShutdownWarnings.size())) {
    alive = 0;
    return;
  }
  // A warning due while no game runs is not counted: it comes again.
  if (!services_.InPlay()) return;
  ShowShutdownDate(services_, *end_);
  // The step moves on before Advance looks for the next threshold, so a tick that ran a little
  // early cannot choose the same warning again.
  ++step;
  Advance();
}

// ---------------------------------------------------------------------------
// CShutDownSchedule

CShutDownSchedule::CShutDownSchedule(ScheduledJobServices& services, int32_t lastRun, int32_t interval, int32_t mode)
    : CSchedule(lastRun, interval, mode, 0, 0), services_(services) {}

// Before 6 o'clock it returns at once, with end, remaining and interval untouched. Otherwise the
// end is hour 0 of the following day.
int CShutDownSchedule::Init(int32_t start) {
  start_ = std::make_unique<TimeStamp>(start);
  int hour = start_->GetHour();
  if (hour < 6) return hour;
  end.SetDateHour(start_->GetYear(), start_->GetMonth(), start_->GetDay() + 1, 0);
  remaining = static_cast<int32_t>(static_cast<int64_t>(end.Get()) - start);
  Advance();
  return step;
}

// remaining is not updated by Tick, so each interval is measured from the start. With 14400 s
// remaining, thresholds of 3600 and 1800 would give 10800 and then 12600, which fits a job whose
// ticks do not restart the count.
void CShutDownSchedule::Advance() { AdvanceWarnings(remaining, step, interval, false); }

void CShutDownSchedule::Tick(int32_t) {
  if (step >= static_cast<int32_t>(kShutdownWarnings.size())) {
    alive = 0;
    return;
  }
  // Returning before the step changes keeps this warning pending until a game runs.
  if (!services_.InPlay()) return;
  // The interval keeps counting from the time the job was added.
  services_.ChatLine(services_.MsgString(kMsgDailyShutdown), kJobChatColour);
  ++step;
  Advance();
}

// ---------------------------------------------------------------------------
// CCaptchaUploadSchedule

CCaptchaUploadSchedule::CCaptchaUploadSchedule(ScheduledJobServices& services, int32_t lastRun, const uint8_t token[4],
                                               std::span<const uint8_t> picture)
    : CSchedule(lastRun, 1, 1, 0, 0),
      services_(services),
      data_(picture.begin(), picture.end()) {
  // The size must come from the member: the token parameter is really a pointer, and its sizeof
  // would be the pointer's. Token and picture are both copied, so the caller's buffers may go away
  // after construction.
  std::memcpy(token_, token, sizeof token_);
}

void CCaptchaUploadSchedule::Tick(int32_t now) {
  // One piece a second.
  CSchedule::Tick(now);
  // An empty picture ends here on the first tick, with no packet sent.
  if (sent >= data_.size()) {
    alive = 0;
    return;
  }
  // The last piece may be shorter: a picture of two full pieces and 5 bytes goes out in three
  // ticks, the third carrying 5 bytes.
  size_t n = std::min(data_.size() - sent, kPieceSize);
  const requests::Packet packet =
      requests::RequestCaptchaUploadPiece(token_, std::span<const uint8_t>(data_.data() + sent, n));
  services_.SendPacket(packet.data(), packet.size());
  sent += n;
  // Ends the job in the tick that sends the last piece, without waiting for another one.
  if (sent == data_.size()) alive = 0;
}

// ---------------------------------------------------------------------------
// CShowRankingScheduler

namespace {

struct RankingKind {
  const char* title;
  uint32_t titleColour;
  uint32_t entryColour;
};

// The bound 4 is the number of rows in the table and must grow with it. A higher kind gets a plain
// rule as its title and 0 for both colours.
RankingKind KindOf(uint16_t kind) {
  static const RankingKind kKinds[] = {
      {"========== BLACKSMITH RANK ============", 10197915, 13487565},
      {"=========== ALCHEMIST RANK =============", 10210715, 13500365},
      {"============ TAEKWON RANK =============", 13474715, 16764365},
      {"=========== KILLER RANK ==============", 10197915, 13487565},
  };
  if (kind < 4) return kKinds[kind];
  return {"===========================================", 0, 0};
}

constexpr const char* kRule = "===========================================";

}  // namespace

CShowRankingScheduler::CShowRankingScheduler(ScheduledJobServices& services, int32_t lastRun, int32_t interval,
                                             int32_t mode)
    : CSchedule(lastRun, interval, mode, 0, 0), services_(services) {}

// A short packet is refused and leaves the stored ranking as it was; bytes past kRankingSize are
// ignored.
bool CShowRankingScheduler::SetRanking(std::span<const uint8_t> packet) {
  if (packet.size() < kRankingSize) return false;
  std::memcpy(ranking_.data(), packet.data(), kRankingSize);
  return true;
}

// The low byte comes first: 0x34 0x12 reads as 0x1234.
uint16_t CShowRankingScheduler::PacketId() const { return static_cast<uint16_t>(ranking_[0] | ranking_[1] << 8); }

void CShowRankingScheduler::Tick(int32_t now) {
  // The wait counts from the creation time: this tick does not restart it.
  if (PacketId() == 0 || wait <= 0) {
    alive = 0;
    return;
  }
  // The deadline prints the list even if names are still missing; Print puts a substitute text in
  // their place. A job created at 100 with a wait of 3 prints at 103 at the latest.
  if (static_cast<int64_t>(now) >= static_cast<int64_t>(lastRun) + wait) {
    Print();
    alive = 0;
    return;
  }
  platform::ByteReader in(ranking_.data(), ranking_.size());
  (void)in.Skip(4);
  bool allKnown = true;
  for (int place = 0; place < kPlaces; ++place) {
    uint32_t id = in.U32();
    // An id of 0 is an empty place and holds nothing up. The loop goes on after a missing name, so
    // PlayerName is asked for every other id too.
    if (id != 0 && services_.PlayerName(id).empty()) allKnown = false;
  }
  if (allKnown) {
    Print();
    alive = 0;
    return;
  }
  // Due in every frame of the waiting second: the notice is shown once a second.
  if (waitNoticeAt_ == now) return;
  // Remembers the second of this notice, so further ticks with the same now stay silent.
  waitNoticeAt_ = now;
  services_.ChatLine(services_.MsgString(kMsgWaitingForNames), kJobChatColour);
}

// The record is read strictly in order: packet id, kind, the ids of all places, then the points of
// all places, then the player's own points. Ids and points are separate runs, not pairs, which is
// why both arrays are filled before the first line is shown.
void CShowRankingScheduler::Print() {
  platform::ByteReader in(ranking_.data(), ranking_.size());
  (void)in.Skip(2);
  RankingKind kind = KindOf(in.U16());
  uint32_t ids[kPlaces];
  int32_t points[kPlaces];
  for (uint32_t& id : ids) id = in.U32();
  for (int32_t& p : points) p = in.I32();
  int32_t own = in.I32();

  services_.ChatLine(kind.title, kind.titleColour);
  for (int place = 0; place < kPlaces; ++place) {
    std::string name;
    if (ids[place] != 0) name = services_.PlayerName(ids[place]);
    // Covers an empty place, a name not yet known and a placeholder name alike.
    if (name.empty() || name.find("<NAMELESS>") != std::string::npos) name = services_.MsgString(kMsgUnknownName);
    char line[160];
    // Places are shown from 1. snprintf cuts a line that would pass the buffer, so a very long
    // name loses the points at the end, not memory.
    std::snprintf(line, sizeof line, "[ %2d ] %s  :  %4d POINT", place + 1, name.c_str(), points[place]);
    services_.ChatLine(line, kind.entryColour);
  }
  services_.ChatLine(kRule, kind.titleColour);
  char mine[64];
  std::snprintf(mine, sizeof mine, "MY POINT    :  %4d POINT ", own);
  services_.ChatLine(mine, kind.entryColour);
  services_.ChatLine(kRule, kind.titleColour);
}

// ---------------------------------------------------------------------------
// CUpdateWindowScheduler

CUpdateWindowScheduler::CUpdateWindowScheduler(ScheduledJobServices& services, int32_t lastRun, int32_t interval,
                                               int32_t windowId, const void* window, int32_t mode)
    : CSchedule(lastRun, interval, mode, 0, 0),
      services_(services),
      window_(window),
      windowId_(windowId) {}

// Runs once. The window pointer is just passed on with its id and is not dereferenced here.
void CUpdateWindowScheduler::Tick(int32_t) {
  services_.RefreshWindow(windowId_, window_);
  alive = 0;
}

// ---------------------------------------------------------------------------
// Creators

CPartialShutDownSchedule* StartShutdownWarnings(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                                int32_t end, int32_t serverNow) {
  auto job = std::make_unique<CPartialShutDownSchedule>(services, serverNow, 3600, 1);
  job->Init(end, serverNow);
  // release gives the job up to the scheduler, so the returned pointer does not own it. A shutdown
  // already past is added as well, with alive at 0.
  return static_cast<CPartialShutDownSchedule*>(scheduler.AddSchedule(job.release()));
}

CCaptchaUploadSchedule* StartCaptchaUpload(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                           const uint8_t token[4], std::span<const uint8_t> picture) {
  auto job = std::make_unique<CCaptchaUploadSchedule>(services, platform::GetTime32(), token, picture);
  return static_cast<CCaptchaUploadSchedule*>(scheduler.AddSchedule(job.release()));
}

CShowRankingScheduler* StartRankingDisplay(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                           std::span<const uint8_t> record) {
  int32_t now = platform::GetTime32();
  auto job = std::make_unique<CShowRankingScheduler>(services, now, 1, 1);
  // Set before the Tick below, which ends the job when wait is 0 or less.
  job->wait = 3;
  // On a short record the unique_ptr frees the job and nothing is scheduled.
  if (!job->SetRanking(record)) return nullptr;
  // Ticks once right away, so a ranking whose names are all known is printed within this call.
  job->Tick(now);
  return static_cast<CShowRankingScheduler*>(scheduler.AddSchedule(job.release()));
}
