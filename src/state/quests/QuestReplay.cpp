/*
 * Turns the ongoing quests of a QuestBook into replay bytes and back. Writing wraps one snapshot
 * in a chunk of tagged records; reading walks such records, remembers the latest name width and
 * applies it to the snapshots that follow. Unknown quests read back go to the caller's loader,
 * while known ones only change state in the book. The writer and the reader must agree on field
 * order and sizes, so a change to one needs the same change in the other.
 */
#include "state/quests/QuestReplay.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace state {

namespace {

// Id 4, state 1, filler 1, hunting count 2, five deadline fields 10 and filler 6 add up to 24
// bytes.
constexpr size_t kQuestBlock = 24;
constexpr size_t kTargetFixed = 20;  // key, conditions, monster, two levels, counts

void Record(std::vector<uint8_t>& out, uint16_t tag, std::span<const uint8_t> bytes) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(bytes.size()));
  if (!bytes.empty()) w.Bytes(bytes.data(), bytes.size());
}

// Width 51 gives 71 bytes per target; every other width, not just 24, gives 44.
size_t TargetSize(int nameWidth) { return kTargetFixed + size_t(nameWidth == 51 ? 51 : 24); }

}  // namespace

std::vector<uint8_t> WriteQuestSnapshot(const QuestBook& book) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U32(uint32_t(book.ongoing().size()));
  for (const auto& [id, info] : book.ongoing()) {
    // Keeps the target loop inside the three-element array and makes the written count match the
    // targets that follow.
    const int count = std::clamp<int>(info.huntCount, 0, int(QuestInfo::kMaxTargets));
    w.U32(id);
    w.U8(uint8_t(info.state));
    w.U8(0);
    w.U16(uint16_t(count));
    for (int16_t v : {info.endYear, info.endMonth, info.endDay, info.endHour, info.endMinute}) w.U16(uint16_t(v));
    for (int i = 0; i < 6; ++i) w.U8(0);
    for (int i = 0; i < count; ++i) {
      const QuestTarget& t = info.targets[size_t(i)];
      w.U32(uint32_t(t.key));
      w.U32(t.conditions);
      w.U32(uint32_t(t.mobId));
      for (int16_t v : {t.minLevel, t.maxLevel, t.current, t.goal}) w.U16(uint16_t(v));
      char name[51] = {};
      // At most 50 bytes go into the zeroed buffer, so a terminating zero remains even after a
      // longer name.
      std::memcpy(name, t.name.data(), std::min(t.name.size(), sizeof name - 1));
      w.Bytes(name, sizeof name);
    }
  }
  return out;
}

std::vector<uint8_t> WriteQuestReplayChunk(const QuestBook& book) {
  std::vector<uint8_t> out;
  Record(out, kQuestReplayBegin, {});
  // The width as a little-endian 32-bit value; its record must precede the snapshot, because the
  // reader applies a width only to later records.
  const uint8_t width[4] = {51, 0, 0, 0};
  Record(out, kQuestReplayWidth, width);
  Record(out, kQuestReplaySnapshot, WriteQuestSnapshot(book));
  Record(out, kQuestReplayEnd, {});
  return out;
}

bool ReadQuestSnapshot(std::span<const uint8_t> bytes, int nameWidth, QuestBook& book, const QuestLoader& load) {
  platform::ByteReader in(bytes);
  const int32_t count = in.I32();
  if (!in.Ok()) return false;
  const size_t targetSize = TargetSize(nameWidth);
  for (int32_t q = 0; q < count; ++q) {
    if (!in.Has(kQuestBlock)) return false;
    const uint32_t id = in.U32();
    const uint8_t active = in.U8();
    in.U8();
    const int targets = std::max<int>(in.I16(), 0);
    QuestInfo info;
    info.state = active;
    info.endYear = in.I16(), info.endMonth = in.I16(), info.endDay = in.I16();
    info.endHour = in.I16(), info.endMinute = in.I16();
    in.Skip(6);
    // Checked before SetActive, so a quest cut off inside its targets leaves the book unchanged.
    if (!in.Has(targetSize * size_t(targets))) return false;
    const bool known = book.SetActive(id, active);
    for (int i = 0; i < targets; ++i) {
      if (known || i >= int(QuestInfo::kMaxTargets)) {
        // Skipped targets must still be consumed, or the next quest would be read from the middle
        // of this one. With five targets the last two are passed over and huntCount becomes 3.
        in.Skip(targetSize);
        continue;
      }
      QuestTarget& t = info.targets[size_t(i)];
      t.key = in.I32();
      t.conditions = in.U32();
      t.mobId = in.I32();
      t.minLevel = in.I16(), t.maxLevel = in.I16(), t.current = in.I16(), t.goal = in.I16();
      const uint8_t* name = in.Take(targetSize - kTargetFixed);
      const size_t width = targetSize - kTargetFixed;
      // A name may fill its whole field without a terminating zero, so the search for its end
      // stops at the field width.
      t.name.assign(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), width));
    }
    if (known) continue;
    info.huntCount = int8_t(std::min<int>(targets, int(QuestInfo::kMaxTargets)));
    load(id, info);
  }
  return true;
}

bool ReadQuestReplayChunk(std::span<const uint8_t> bytes, QuestBook& book, const QuestLoader& load) {
  platform::ByteReader in(bytes);
  if (in.U16() != kQuestReplayBegin) return false;
  const uint32_t first = in.U32();
  if (!in.Ok() || !in.Skip(first)) return false;
  // Cleared only once the start record has been accepted; a rejected chunk leaves the book as it
  // was.
  book.ClearOngoing();
  int width = 24;
  while (in.Has(6)) {
    const uint16_t tag = in.U16();
    const uint32_t length = in.U32();
    if (tag == kQuestReplayEnd || !in.Has(length)) break;
    const std::span<const uint8_t> data = in.Bytes(length);
    if (tag == kQuestReplayWidth && length >= 4) {
      width = int(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
    } else if (tag == kQuestReplaySnapshot) {
      // The record's bytes are already consumed here, so the walk goes on at the next record even
      // if this snapshot ends early.
      ReadQuestSnapshot(data, width, book, load);
    }
  }
  return true;
}

}  // namespace state
