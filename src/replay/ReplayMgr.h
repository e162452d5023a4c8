#pragma once
// The replay object: records what the game mode receives into a replay file
// and plays such a file back in place of the server. One per client, owned by
// the client's root; everything runs on the main thread.
//
// A replay file comes from other players: every byte of it is outside input.
// Opening checks the header id, each chunk entry against the file's size and
// the info chunk; playback stops for good at the first packet record that is
// short, runs past the file, or disagrees with the packet-length table.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "replay/ReplayFormat.h"
#include "shell/ReplayState.h"

class PacketLengthTable;

namespace replay {

// The recorder's time modes.
enum TimeMode : int {
  kTimeNone = ')',   // 41: both time fields 0
  kTimeNow = '*',    // 42: frames and milliseconds since recording began
  kTimeMoved = '+',  // 43: milliseconds moved by a given amount
};

// What SetInfo stores at the start of a recording.
struct RecordingStart {
  uint32_t dateWord = 0;  // u16 year, u8 month, u8 day
  uint32_t timeWord = 0;  // u8 0, u8 hour, u8 minute, u8 second
  std::string name;
  std::string mapName;
  int32_t mapValue = 0;
  int32_t mapProperty = 0;
  int32_t cellX = 0, cellY = 0, direction = 0;
  int32_t serviceType = 0;
  int32_t serverType = 0;
  int32_t sex = 0;
};

// Date and time words of a local time.
uint32_t MakeDateWord(int year, int month, int day);
uint32_t MakeTimeWord(int hour, int minute, int second);

class ReplayMgr {
 public:
  static constexpr int kLastPacketSlots = 3063;
  static constexpr int kCheckpointCalls = 1200;

  explicit ReplayMgr(const PacketLengthTable& lengths);
  ~ReplayMgr();
  ReplayMgr(const ReplayMgr&) = delete;
  ReplayMgr& operator=(const ReplayMgr&) = delete;

  // --- state ---
  bool SetState(int n);
  int State() const { return state_; }
  bool PlaybackFlag() const { return playback_; }
  // Before each poll's packets: the recording state read once. A recording
  // records from the moment it starts; a map change that pauses it during a
  // poll still records the rest of that poll's packets.
  void BeginPoll();
  bool PollRecording() const { return pollRecording_; }
  // By id, all 65536 of them: not 0 for a received packet the replay must
  // see on its way to the handlers (KeepLastPacket, RecordPacket): every one
  // while the poll records, else the ids whose last packet is kept. At one
  // address for the replay's life (a link's tap keeps it).
  const uint8_t* PassingIds() const { return passing_.data(); }

  // --- the file ---
  // Opens a file for recording (an existing one is replaced unless createNew).
  bool OpenForWriting(const std::string& path, bool createNew = false);
  // Opens and checks a file for playback; on failure nothing of it stays.
  bool OpenForReading(const std::string& path);
  // Writes the closing info when recording, then closes.
  void CloseFile();
  bool IsOpen() const { return file_.IsOpen(); }
  int FileMode() const { return fileMode_; }

  // A chunk's bytes unscrambled; empty when its entry is missing or empty.
  std::vector<uint8_t> ReadChunk(int id) const;
  // Appends (or, append false, rewrites in place) a chunk; false for an empty
  // block, an id outside 1-25 or a failed write.
  bool WriteChunk(int id, std::vector<uint8_t> bytes, bool append = true);
  // 11 recording start, 12 checkpoint (written on every 1200th call), 13 close.
  bool WriteInfo(int kind);

  void ResetInfo();
  bool SetInfo(const RecordingStart& start);
  void SetOptions(std::span<const uint8_t> bytes);
  const ReplayInfo& Info() const { return info_; }
  const ChunkTable& Table() const { return table_; }
  uint32_t DateWord() const { return dateWord_; }
  uint32_t TimeWord() const { return timeWord_; }
  uint8_t Option(int n) const { return n >= 0 && n < int(kOptionCount) ? info_.options[size_t(n)] : 0; }

  // --- recording ---
  bool IsRecordable(uint16_t id) const;
  bool RecordPacket(std::span<const uint8_t> packet, int timeMode, uint32_t extraMs = 0);
  // Keeps a copy of a received packet whose slot is marked (the map-property packets).
  void KeepLastPacket(std::span<const uint8_t> packet);
  const std::vector<uint8_t>& LastPacket(int id) const;
  void BeginPacketChunk();
  // The kept map-property packets, then the rebuilt packets given, with time 0.
  void RecordInitialPackets(const std::vector<std::vector<uint8_t>>& rebuilt);
  int RecordCounter() const { return recordCounter_; }

  // --- playback ---
  // The next packet whose time has come, in file order; false when none is
  // due, the records are used up, or a bad record stopped playback.
  bool ReadNextPacket(std::vector<uint8_t>& packet, uint16_t& id);
  void RewindPackets();
  bool StoppedOnBadRecord() const { return badRecord_; }

  // --- clock ---
  void StartClock();
  void StopClock();
  void ResetCounters();
  // Once per frame; false when playback reached the end (state 6 then).
  bool TickClock();
  // The playback's start moves forward (a pause is left out).
  void MoveStart(uint32_t ms) { startTime_ += ms; }
  int32_t ClockMs() const { return clock_; }
  uint32_t StartTime() const { return startTime_; }
  uint32_t TotalTimeMs() const { return static_cast<uint32_t>(info_.totalTime); }
  uint32_t PackedTotalTime() const { return PackTotalTime(TotalTimeMs()); }

  // --- speed ---
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  void SpeedUp();
  void SlowDown();
  float SpeedFactor() const;
  float InverseSpeed() const;
  int SpeedIndex() const;

  bool IsPlayableOnServer(int clientServerType) const;
  bool IsMenuActionBlocked(int iconId) const;

  // The recording control window's screen position across map changes.
  int32_t windowX = 0, windowY = 0;

 private:
  bool ReadOpened();
  void ClearLoaded();
  bool WriteRaw(int64_t offset, std::span<const uint8_t> bytes);
  // The ms field of the last record reached walking from chunk 1, bounded by
  // the record count and the file's size.
  int32_t WalkTotalTime() const;
  // Reads and checks the record at the read position; nullopt for a bad one.
  struct RecordHead {
    int32_t frames = 0, ms = 0;
    uint16_t length = 0;
  };
  std::optional<RecordHead> PeekRecord() const;

  const PacketLengthTable& lengths_;
  struct Slot {
    bool keep = false;
    std::vector<uint8_t> bytes;
  };
  std::vector<Slot> slots_;
  std::vector<uint8_t> passing_;
  bool pollRecording_ = false;
  void MarkPassing();

  int state_ = kIdle;
  bool playback_ = false;
  int32_t startFrame_ = 0;
  uint32_t startTime_ = 0;
  uint32_t lastClock_ = 0;
  int32_t frames_ = 0;
  int32_t clock_ = 0;
  float speed_ = 1.0f;

  uint32_t headerId_ = kFileId;
  uint32_t dateWord_ = 0, timeWord_ = 0;
  ReplayInfo info_;
  ChunkTable table_{};

  int fileMode_ = -1;
  platform::FileHandle file_;
  uint64_t fileSize_ = 0;
  int64_t offset_ = 0;
  int32_t recordCounter_ = 0;
  int checkpointCalls_ = 0;
  bool badRecord_ = false;
};

}  // namespace replay
