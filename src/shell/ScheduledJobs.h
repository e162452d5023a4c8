#pragma once
// The timed jobs that other subsystems hand to the time scheduler: the
// warnings before a server shutdown, the upload of a captcha picture in
// pieces, the chat display of a ranking list once the player names are known,
// the daily shutdown warning and the delayed window refresh. Each reaches the
// rest of the client only through the services it is given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/TimeScheduler.h"
#include "shell/TimeStamp.h"

// What the jobs ask of the rest of the client.
class ScheduledJobServices {
 public:
  virtual ~ScheduledJobServices() = default;
  // The text of a message of the message table.
  virtual std::string MsgString(int id) = 0;
  // The message filled with integer values. The text comes from data: only
  // conversions that fit an integer are honoured, any other is copied as is.
  virtual std::string FormatMsg(int id, std::span<const int> values) = 0;
  // UIWindowMgr::SendMsg type 1: one chat line in a colour.
  virtual void ChatLine(const std::string& text, uint32_t colour) = 0;
  // Whether the running mode is the game mode.
  virtual bool InPlay() = 0;
  // The name of a character: empty while it is not known (a name request to
  // the server is queued then).
  virtual std::string PlayerName(uint32_t characterId) = 0;
  // CTovConnection::Send.
  virtual void SendPacket(const uint8_t* data, size_t length) = 0;
  // Message 60 to the open window of that id when it is that window.
  virtual void RefreshWindow(int windowId, const void* window) = 0;
};

// Messages and colours of the jobs.
enum ScheduledJobMessage : int {
  kMsgShutdownAt = 2348,       // the shutdown date: year, month, day, hour, minute, second
  kMsgShutdownInHours = 2349,  // hours and minutes until the shutdown
  kMsgDailyShutdown = 2020,
  kMsgUnknownName = 581,
  kMsgWaitingForNames = 3481,
};
constexpr uint32_t kJobChatColour = 65535;

// The warnings before a shutdown, in seconds before it.
inline constexpr std::array<int32_t, 6> kShutdownWarnings = {1800, 900, 600, 300, 180, 60};

// The warnings before a server shutdown that the server announced: hourly
// while it is an hour or more away, then at 1800, 900, 600, 300, 180 and 60
// seconds before it.
class CPartialShutDownSchedule : public CSchedule {
 public:
  CPartialShutDownSchedule(ScheduledJobServices& services, int32_t lastRun, int32_t interval, int32_t mode);
  // end and start on the server's clock (start: its time when the notice came).
  void Init(int32_t end, int32_t start);
  void Tick(int32_t now) override;

  int32_t remaining = 0;
  int32_t step = 0;

 private:
  void Advance();

  ScheduledJobServices& services_;
  std::unique_ptr<TimeStamp> end_;
  // Server time minus this machine's time, taken when the notice came, so the
  // warnings follow the server's clock.
  int32_t clockOffset_ = 0;
};

// The daily shutdown at midnight (no creator uses it here).
class CShutDownSchedule : public CSchedule {
 public:
  CShutDownSchedule(ScheduledJobServices& services, int32_t lastRun, int32_t interval, int32_t mode);
  // The local hour of start when it is below 6 (nothing else changes);
  // otherwise the warning step reached for the shutdown at the next midnight.
  int Init(int32_t start);
  void Tick(int32_t now) override;

  TimeStamp end;
  int32_t remaining = 0;
  int32_t step = 0;

 private:
  void Advance();

  ScheduledJobServices& services_;
  std::unique_ptr<TimeStamp> start_;
};

// The captcha picture sent to the map server in pieces of at most 1024 bytes,
// one piece a second.
class CCaptchaUploadSchedule : public CSchedule {
 public:
  static constexpr size_t kPieceSize = 1024;

  CCaptchaUploadSchedule(ScheduledJobServices& services, int32_t lastRun, const uint8_t token[4],
                         std::span<const uint8_t> picture);
  void Tick(int32_t now) override;

  size_t sent = 0;

 private:
  ScheduledJobServices& services_;
  std::vector<uint8_t> data_;
  uint8_t token_[4] = {};
};

// A ranking list shown in the chat once the names of its players are known,
// at the latest after wait seconds.
class CShowRankingScheduler : public CSchedule {
 public:
  static constexpr size_t kRankingSize = 88;
  static constexpr int kPlaces = 10;

  CShowRankingScheduler(ScheduledJobServices& services, int32_t lastRun, int32_t interval, int32_t mode);
  // Copies the 88-byte ranking record (a shorter one is refused).
  bool SetRanking(std::span<const uint8_t> packet);
  void Tick(int32_t now) override;

  int32_t wait = 0;

 private:
  uint16_t PacketId() const;
  void Print();

  ScheduledJobServices& services_;
  std::array<uint8_t, kRankingSize> ranking_ = {};
  // The second the waiting message was last shown (once a second at most).
  int32_t waitNoticeAt_ = 0;
};

// Message 60 to a window after a delay (no creator uses it here).
class CUpdateWindowScheduler : public CSchedule {
 public:
  CUpdateWindowScheduler(ScheduledJobServices& services, int32_t lastRun, int32_t interval, int32_t windowId,
                         const void* window, int32_t mode);
  void Tick(int32_t now) override;

 private:
  ScheduledJobServices& services_;
  const void* window_;
  int32_t windowId_;
};

// The creators' side: each job built, started and added to the scheduler
// (which gives it its id); the job (owned by the scheduler), or null.
// The shutdown notice: end and the server's time when it came.
CPartialShutDownSchedule* StartShutdownWarnings(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                                int32_t end, int32_t serverNow);
// The map server accepted a captcha registration with this token.
CCaptchaUploadSchedule* StartCaptchaUpload(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                           const uint8_t token[4], std::span<const uint8_t> picture);
// A ranking to show: ticked once at once (it prints when every name is known)
// and added; null when the record is short.
CShowRankingScheduler* StartRankingDisplay(CTimeScheduler& scheduler, ScheduledJobServices& services,
                                           std::span<const uint8_t> record);
