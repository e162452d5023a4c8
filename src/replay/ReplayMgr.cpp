/*
 * Writes received packets into a replay file with their times, and hands them back from such a
 * file as the playback clock reaches them. For a recording, SetInfo must give the seed words
 * before the first chunk or packet is written, since both are scrambled with them; WriteInfo then
 * lays down header and table, and RecordPacket appends at offset_. Playback starts with
 * OpenForReading, which checks the file and rewinds; TickClock then moves the clock and
 * ReadNextPacket compares it with the next record. offset_ and recordCounter_ serve both
 * directions, so one object either records or plays at a time.
 */
#include "replay/ReplayMgr.h"

#include <algorithm>
#include <cstdint>

#include "network/PacketLengthTable.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"

namespace replay {

namespace {
constexpr uint16_t kMapPropertyPacket = 0x01D6;
constexpr uint16_t kMapPropertyPacket2 = 0x099B;
constexpr uint16_t kChatPackets[] = {141, 142, 151, 265, 383, 732};
constexpr size_t kChatOption = 6;
}  // namespace

uint32_t MakeDateWord(int year, int month, int day) {
  return (uint32_t(year) & 0xFFFF) | (uint32_t(month & 0xFF) << 16) | (uint32_t(day & 0xFF) << 24);
}

uint32_t MakeTimeWord(int hour, int minute, int second) {
  return (uint32_t(hour & 0xFF) << 8) | (uint32_t(minute & 0xFF) << 16) | (uint32_t(second & 0xFF) << 24);
}

ReplayMgr::ReplayMgr(const PacketLengthTable& lengths)
    : lengths_(lengths), slots_(kLastPacketSlots), passing_(size_t{0x10000}) {
  info_.options.fill(1);
  slots_[kMapPropertyPacket2].keep = true;
  slots_[kMapPropertyPacket].keep = true;
  MarkPassing();
  startTime_ = lastClock_ = platform::GetTickMs();
}

void ReplayMgr::MarkPassing() {
  // Filled in place: a receive loop holds the table's address for its batch.
  const bool recording = pollRecording_;
  std::fill(passing_.begin(), passing_.end(), recording ? 1 : 0);
  if (recording) return;
  for (size_t id = 0; id < slots_.size(); ++id) passing_[id] = slots_[id].keep ? 1 : 0;
}

ReplayMgr::~ReplayMgr() { CloseFile(); }

bool ReplayMgr::SetState(int n) {
  // States 4 and 5 are accepted but not held: 4 becomes idle and 5 paused. Any other number
  // outside 1-3 and 6-8 becomes idle too.
  if (n == 4) n = kIdle;
  if (n == 5) n = kPaused;
  if (!((n >= 1 && n <= 3) || (n >= 6 && n <= 8))) n = kIdle;
  state_ = n;
  playback_ = n >= 6;
  // Switched on at once so that packets later in the same poll are recorded; switching off is left
  // to BeginPoll. The table is refilled with each change of the flag, as the two must agree.
  if (n == kRecording && !pollRecording_) {
    pollRecording_ = true;
    MarkPassing();
  }
  return true;
}

void ReplayMgr::BeginPoll() {
  const bool recording = state_ == kRecording;
  if (recording == pollRecording_) return;
  pollRecording_ = recording;
  MarkPassing();
}

// ---------------------------------------------------------------- the file

bool ReplayMgr::OpenForWriting(const std::string& path, bool createNew) {
  // Closed first, because closing a recording still writes table_, which the next line clears.
  CloseFile();
  table_ = {};
  if (createNew) {
    // Created exclusively: an existing file of the name is never replaced.
    if (platform::FileExists(path)) return false;
    const std::optional<std::string> disk = platform::ResolveForCreate(path);
    if (!disk || !file_.OpenResolved(*disk, platform::FileHandle::Mode::CreateNew)) return false;
  } else if (!file_.Open(path, platform::FileHandle::Mode::CreateTruncate)) {
    return false;
  }
  fileMode_ = 31;
  offset_ = kFirstChunkOffset;
  fileSize_ = 0;
  return true;
}

bool ReplayMgr::OpenForReading(const std::string& path) {
  CloseFile();
  ClearLoaded();
  if (!file_.Open(path, platform::FileHandle::Mode::Read)) return false;
  fileMode_ = 32;
  fileSize_ = file_.Size();
  if (ReadOpened()) return true;
  file_.Close();
  fileMode_ = -1;
  ClearLoaded();
  return false;
}

void ReplayMgr::ClearLoaded() {
  headerId_ = 0;
  dateWord_ = timeWord_ = 0;
  info_ = ReplayInfo{};
  // Not the default id: an info chunk without an id copy then fails the match in ReadOpened and
  // has its total time walked.
  info_.idCopy = 0;
  table_ = {};
  recordCounter_ = 0;
  offset_ = 0;
  badRecord_ = false;
}

bool ReplayMgr::ReadOpened() {
  uint8_t head[12];
  if (file_.ReadAt(kHeaderBlockOffset, head, sizeof head) != sizeof head) return false;
  platform::ByteReader h(head, sizeof head);
  const uint32_t id = h.U32();
  if (id != kFileId && id != kUnfinishedFileId) return false;
  headerId_ = id;
  dateWord_ = h.U32();
  timeWord_ = h.U32();

  std::vector<uint8_t> table(kChunkCount * kChunkEntrySize);
  if (file_.ReadAt(kChunkTableOffset, table.data(), table.size()) != table.size()) return false;
  table_ = ReadChunkTable(table);
  // Entries that point before the bodies, past the file or have a negative
  // size count as missing.
  for (ChunkEntry& e : table_) {
    // In a file of 1000 bytes, offset 900 with size 101 ends at 1001 and is dropped. Size 0 must
    // pass, because BeginPacketChunk enters chunk 1 with that size.
    const bool inFile = e.offset >= int32_t(kFirstChunkOffset) && e.size >= 0 &&
                        uint64_t(e.offset) + uint64_t(e.size) <= fileSize_;
    if (!inFile) e = ChunkEntry{};
  }

  if (ParseInfoChunk(ReadChunk(kChunkInfo), info_) < 0) return false;
  info_.recordCount = std::max(info_.recordCount, 0);
  info_.endOffset = static_cast<int32_t>(std::clamp<int64_t>(info_.endOffset, 0, int64_t(fileSize_)));
  // A recording that was not closed: its total is the last record's time.
  if (info_.idCopy != headerId_ || info_.idCopy == kUnfinishedFileId) info_.totalTime = WalkTotalTime();
  info_.totalTime = std::max(info_.totalTime, 0);
  RewindPackets();
  return true;
}

void ReplayMgr::CloseFile() {
  if (!file_.IsOpen()) return;
  // Done while the file is open and fileMode_ is still 31, since WriteRaw refuses otherwise.
  if (fileMode_ == 31) WriteInfo(13);
  file_.Close();
  fileMode_ = -1;
}

std::vector<uint8_t> ReplayMgr::ReadChunk(int id) const {
  if (id < 1 || id > kChunkLast || !file_.IsOpen()) return {};
  const ChunkEntry& e = table_[size_t(id)];
  if (e.id != id || e.offset == 0 || e.size <= 0) return {};
  if (uint64_t(e.offset) + uint64_t(e.size) > file_.Size()) return {};
  std::vector<uint8_t> bytes(size_t(e.size));
  if (file_.ReadAt(uint64_t(e.offset), bytes.data(), bytes.size()) != bytes.size()) return {};
  Scramble(bytes, dateWord_, timeWord_);
  return bytes;
}

bool ReplayMgr::WriteRaw(int64_t offset, std::span<const uint8_t> bytes) {
  return fileMode_ == 31 && file_.IsOpen() && file_.WriteAt(uint64_t(offset), bytes.data(), bytes.size());
}

// Works on its own copy of the bytes, as scrambling changes them in place. Appending an id a
// second time points its entry at the new body and leaves the old one in the file.
bool ReplayMgr::WriteChunk(int id, std::vector<uint8_t> bytes, bool append) {
  if (bytes.empty() || id < 1 || id > kChunkLast || fileMode_ != 31) return false;
  ChunkEntry& e = table_[size_t(id)];
  if (append) {
    e = {uint16_t(id), int32_t(bytes.size()), int32_t(offset_)};
    offset_ += int64_t(bytes.size());
  } else if (e.id != id || size_t(e.size) != bytes.size()) {
    return false;  // a rewrite fits only the space it had
  }
  Scramble(bytes, dateWord_, timeWord_);
  return WriteRaw(e.offset, bytes);
}

bool ReplayMgr::WriteInfo(int kind) {
  if (fileMode_ != 31) return false;
  info_.recordCount = recordCounter_;
  info_.endOffset = int32_t(offset_);
  headerId_ = kFileId;
  info_.idCopy = kFileId;
  if (kind == 11) {
    table_[kChunkLast].id = kTableEndMarker;
    if (!WriteChunk(kChunkInfo, BuildInfoChunk(info_))) return false;
    std::vector<uint8_t> head;
    const auto text = TextHeader();
    head.assign(text.begin(), text.end());
    platform::ByteWriter w(head);
    w.U32(headerId_);
    w.U32(dateWord_);
    w.U32(timeWord_);
    return WriteRaw(0, head) && WriteRaw(kChunkTableOffset, WriteChunkTable(table_));
  }
  if (kind == 12) {
    if (++checkpointCalls_ < kCheckpointCalls) return true;
    checkpointCalls_ = 0;
    // Marks the file as unfinished until the closing call puts the normal id back. If that never
    // comes, ReadOpened takes the total time from the records.
    info_.idCopy = kUnfinishedFileId;
    info_.totalTime = int32_t(platform::GetTickMs() - startTime_);
    if (!WriteChunk(kChunkInfo, BuildInfoChunk(info_), false)) return false;
    return WriteRaw(kChunkTableOffset, WriteChunkTable(table_));
  }
  // The total time is written as it stands, so StopClock has to run before the file is closed for
  // the total to be current.
  if (!WriteChunk(kChunkInfo, BuildInfoChunk(info_), false)) return false;
  return WriteRaw(kChunkTableOffset, WriteChunkTable(table_));
}

void ReplayMgr::ResetInfo() {
  dateWord_ = timeWord_ = 0;
  const auto options = info_.options;
  info_ = ReplayInfo{};
  info_.options = options;
  headerId_ = kFileId;
  recordCounter_ = 0;
  checkpointCalls_ = 0;
  CloseFile();
  fileMode_ = -1;
  offset_ = 0;
}

bool ReplayMgr::SetInfo(const RecordingStart& s) {
  dateWord_ = s.dateWord;
  timeWord_ = s.timeWord;
  info_.name.fill(0);
  // One byte less than the field, so a zero always follows: at most 63 bytes of the name and 15 of
  // the map name are kept.
  std::copy_n(s.name.begin(), std::min(s.name.size(), info_.name.size() - 1), info_.name.begin());
  info_.mapName.fill(0);
  std::copy_n(s.mapName.begin(), std::min(s.mapName.size(), info_.mapName.size() - 1), info_.mapName.begin());
  info_.mapValue = s.mapValue;
  info_.mapProperty = s.mapProperty;
  info_.cellX = s.cellX;
  info_.cellY = s.cellY;
  info_.direction = s.direction;
  info_.serviceType = s.serviceType;
  // Server type 2 is stored as 10002; IsPlayableOnServer takes the 10000 off again.
  info_.serverType = s.serverType + 10000;
  info_.sex = s.sex;
  headerId_ = info_.idCopy = kFileId;
  return true;
}

void ReplayMgr::SetOptions(std::span<const uint8_t> bytes) {
  std::copy_n(bytes.begin(), std::min(bytes.size(), kOptionCount), info_.options.begin());
}

// ---------------------------------------------------------------- recording

bool ReplayMgr::IsRecordable(uint16_t id) const {
  if (id == kReplayEventPacket) return true;
  if (!lengths_.IsReplayRecorded(id)) return false;
  if (std::find(std::begin(kChatPackets), std::end(kChatPackets), id) != std::end(kChatPackets))
    return info_.options[kChatOption] != 0;
  return true;
}

bool ReplayMgr::RecordPacket(std::span<const uint8_t> packet, int timeMode, uint32_t extraMs) {
  if (packet.size() < 2 || packet.size() > 0xFFFF || fileMode_ != 31) return false;
  if (!IsRecordable(platform::LoadLittleEndian<uint16_t>(packet.data()))) return false;
  int32_t frames = 0, ms = 0;
  const uint32_t now = platform::GetTickMs();
  if (timeMode == kTimeNow || timeMode == kTimeMoved) {
    frames = frames_ - startFrame_;
    // Unsigned subtraction, so the result holds when the tick counter wraps. 2000 ms after the
    // start, kTimeMoved with 500 gives 2500.
    ms = int32_t(now + (timeMode == kTimeMoved ? extraMs : 0) - startTime_);
  }
  std::vector<uint8_t> record;
  platform::ByteWriter w(record);
  w.I32(frames);
  w.I32(ms);
  w.U16(uint16_t(packet.size()));
  record.insert(record.end(), packet.begin(), packet.end());
  // Only the packet is scrambled; the 10 header bytes stay plain, so WalkTotalTime can step
  // through the records without the key. A 6-byte packet makes a 16-byte record in which the
  // packet's first 4 bytes are scrambled.
  Scramble(std::span<uint8_t>(record).subspan(kRecordHeaderSize), dateWord_, timeWord_);
  if (!WriteRaw(offset_, record)) return false;
  ++recordCounter_;
  offset_ += int64_t(record.size());
  return true;
}

void ReplayMgr::KeepLastPacket(std::span<const uint8_t> packet) {
  if (packet.size() < 2) return;
  const uint16_t id = platform::LoadLittleEndian<uint16_t>(packet.data());
  if (id >= kLastPacketSlots || !slots_[id].keep) return;
  slots_[id].bytes.assign(packet.begin(), packet.end());
}

const std::vector<uint8_t>& ReplayMgr::LastPacket(int id) const {
  static const std::vector<uint8_t> kNone;
  return id >= 0 && id < kLastPacketSlots ? slots_[size_t(id)].bytes : kNone;
}

void ReplayMgr::BeginPacketChunk() {
  // Once a record is counted the entry stays, so a later call does not move the start of the
  // packets.
  if (recordCounter_ == 0) table_[kChunkPackets] = {kChunkPackets, 0, int32_t(offset_)};
}

void ReplayMgr::RecordInitialPackets(const std::vector<std::vector<uint8_t>>& rebuilt) {
  // These still have to pass IsRecordable. At time 0 they are due as soon as playback begins,
  // ahead of the timed packets.
  for (uint16_t id : {kMapPropertyPacket2, kMapPropertyPacket})
    if (!slots_[id].bytes.empty()) RecordPacket(slots_[id].bytes, kTimeNone);
  for (const auto& packet : rebuilt)
    if (!packet.empty()) RecordPacket(packet, kTimeNone);
}

// ---------------------------------------------------------------- playback

std::optional<ReplayMgr::RecordHead> ReplayMgr::PeekRecord() const {
  uint8_t head[kRecordHeaderSize];
  // Also catches the 0 that RewindPackets sets when the file has no chunk 1.
  if (offset_ < int64_t(kFirstChunkOffset) || file_.ReadAt(uint64_t(offset_), head, sizeof head) != sizeof head)
    return std::nullopt;
  platform::ByteReader in(head, sizeof head);
  // Braces evaluate from left to right, which keeps the reads in file order.
  RecordHead r{in.I32(), in.I32(), in.U16()};
  // A packet holds at least its two id bytes. The record may end exactly at the file's end, but
  // not beyond.
  if (r.length < 2 || uint64_t(offset_) + kRecordHeaderSize + r.length > fileSize_) return std::nullopt;
  return r;
}

bool ReplayMgr::ReadNextPacket(std::vector<uint8_t>& packet, uint16_t& id) {
  if (state_ != kPlaying || badRecord_ || recordCounter_ >= info_.recordCount || !file_.IsOpen()) return false;
  const auto head = PeekRecord();
  if (!head) {
    badRecord_ = true;
    return false;
  }
  // Not due yet: position and counter stay, so the same record is looked at again next time.
  if (clock_ < head->ms) return false;
  packet.resize(head->length);
  if (file_.ReadAt(uint64_t(offset_) + kRecordHeaderSize, packet.data(), packet.size()) != packet.size()) {
    badRecord_ = true;
    return false;
  }
  Scramble(packet, dateWord_, timeWord_);
  id = platform::LoadLittleEndian<uint16_t>(packet.data());
  // The record must be a packet the table knows, of the length the table gives.
  bool fits = false;
  if (id == kReplayEventPacket) {
    fits = packet.size() >= 4;
  } else if (lengths_.IsReplayRecorded(id)) {
    const PacketLengthInfo info = lengths_.GetLength(id);
    // A fixed packet must match the table's length exactly. A variable one must reach the table's
    // value and carry its own size in bytes 2 and 3: a 20-byte packet needs 20 there.
    if (info.kind == kPacketFixed) fits = int(packet.size()) == info.value;
    if (info.kind == kPacketVariable)
      fits = int(packet.size()) >= info.value && platform::LoadLittleEndian<uint16_t>(packet.data() + 2) == packet.size();
  }
  if (!fits) {
    badRecord_ = true;
    packet.clear();
    return false;
  }
  offset_ += int64_t(kRecordHeaderSize + packet.size());
  ++recordCounter_;
  return true;
}

void ReplayMgr::RewindPackets() {
  recordCounter_ = 0;
  badRecord_ = false;
  offset_ = table_[kChunkPackets].id == kChunkPackets ? table_[kChunkPackets].offset : 0;
}

// Goes by the plain record headers. Of three records at 0, 400 and 900 ms with the third cut off,
// the result is 400. Each step moves at least 10 bytes, so even a huge count ends at the file's
// end.
int32_t ReplayMgr::WalkTotalTime() const {
  const ChunkEntry& e = table_[kChunkPackets];
  if (e.id != kChunkPackets) return 0;
  int64_t at = e.offset;
  int32_t last = 0;
  for (int32_t n = 0; n < info_.recordCount; ++n) {
    uint8_t head[kRecordHeaderSize];
    if (at < int64_t(kFirstChunkOffset) || file_.ReadAt(uint64_t(at), head, sizeof head) != sizeof head) break;
    platform::ByteReader in(head, sizeof head);
    in.I32();
    const int32_t ms = in.I32();
    const uint16_t length = in.U16();
    if (uint64_t(at) + kRecordHeaderSize + length > fileSize_) break;
    last = ms;
    at += int64_t(kRecordHeaderSize) + length;
  }
  return last;
}

// ---------------------------------------------------------------- clock

void ReplayMgr::StartClock() {
  // Across a map change the start stays, so record times go on from the same zero.
  if (state_ == kRecordingMapChange || state_ == kPlayingMapChange) return;
  startFrame_ = frames_;
  startTime_ = lastClock_ = platform::GetTickMs();
}

void ReplayMgr::StopClock() { info_.totalTime = int32_t(platform::GetTickMs() - startTime_); }

void ReplayMgr::ResetCounters() {
  // Keeps the count across a map change, since WriteInfo stores it and ReadNextPacket compares it
  // with the file's total. Otherwise call this before StartClock, which copies frames_: zeroing a
  // nonzero frames_ afterwards would make recorded frame numbers negative at first.
  if (state_ == kRecordingMapChange || state_ == kPlayingMapChange) return;
  recordCounter_ = 0;
  frames_ = 0;
  clock_ = 0;
}

bool ReplayMgr::TickClock() {
  const uint32_t now = platform::GetTickMs();
  if (!playback_) {
    ++frames_;
    return true;
  }
  if (state_ == kPaused) {
    // Keeps up with the time during a pause, so that resuming does not add the whole pause to the
    // clock.
    lastClock_ = now;
    return true;
  }
  ++frames_;
  // 18 ms at speed 0.25 makes 4.5; the cast drops the fraction and the clock moves by 4.
  const uint32_t elapsed = now - lastClock_;
  // Summed wide: a long stall at a high speed must not wrap the clock.
  const int64_t next = int64_t(clock_) + static_cast<int64_t>(static_cast<float>(elapsed) * speed_);
  clock_ = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
  lastClock_ = now;
  if (clock_ >= info_.totalTime) {
    clock_ = info_.totalTime;
    // State 6 keeps the playback flag on. The false comes once, as the next call finds the state
    // paused and returns true.
    SetState(kPaused);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- speed

void ReplayMgr::SpeedUp() {
  // Comparing exactly works because these powers of two have no rounding in a float. The else
  // chain holds one call to one step; a speed off the ladder, such as 8, stays as it is.
  if (speed_ == 0.25f) speed_ = 0.5f;
  else if (speed_ == 0.5f) speed_ = 1.0f;
  else if (speed_ == 1.0f) speed_ = 2.0f;
  else if (speed_ == 2.0f) speed_ = 4.0f;
}

void ReplayMgr::SlowDown() {
  if (speed_ == 4.0f) speed_ = 2.0f;
  else if (speed_ == 2.0f) speed_ = 1.0f;
  else if (speed_ == 1.0f) speed_ = 0.5f;
  else if (speed_ == 0.5f) speed_ = 0.25f;
}

namespace {
struct SpeedRow {
  float speed, factor, inverse;
  int index;
};
constexpr SpeedRow kSpeeds[] = {{0.25f, 1.4f, 4.0f, 1},  {0.5f, 1.2f, 2.0f, 2},    {1.0f, 1.0f, 1.0f, 3},
                                {2.0f, 0.8f, 0.5f, 4},   {4.0f, 0.6f, 0.25f, 5},   {8.0f, 0.4f, 0.125f, 6},
                                {16.0f, 0.2f, 0.0625f, 7}};
const SpeedRow* FindSpeed(float speed) {
  for (const SpeedRow& row : kSpeeds)
    if (row.speed == speed) return &row;
  return nullptr;
}
}  // namespace

float ReplayMgr::SpeedFactor() const {
  const SpeedRow* row = FindSpeed(speed_);
  return row ? row->factor : 1.0f;
}
float ReplayMgr::InverseSpeed() const {
  const SpeedRow* row = FindSpeed(speed_);
  return row ? row->inverse : 1.0f;
}
int ReplayMgr::SpeedIndex() const {
  const SpeedRow* row = FindSpeed(speed_);
  return row ? row->index : 0;
}

bool ReplayMgr::IsPlayableOnServer(int clientServerType) const {
  const int stored = info_.serverType - 10000;
  // Type 2 also plays files of types 0, 1 and 13. It does not work the other way: a file stored as
  // 10002 plays only on type 2.
  if (clientServerType == 2) return stored == 0 || stored == 1 || stored == 2 || stored == 13;
  return stored == clientServerType;
}

bool ReplayMgr::IsMenuActionBlocked(int iconId) const {
  if (!playback_) return false;
  // An option must be exactly 1 to allow its action. The five ids grouped below stay free during
  // playback, and an id not listed is blocked, so a new icon that should work in playback needs
  // its own case.
  switch (iconId) {
    case 187: return info_.options[8] != 1;
    case 189: return info_.options[2] != 1;
    case 190: return info_.options[1] != 1;
    case 191: return info_.options[3] != 1;
    case 194: return info_.options[5] != 1;
    case 196: case 266: case 281: case 505: case 575: return false;
    default: return true;
  }
}

}  // namespace replay
