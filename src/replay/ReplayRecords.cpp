/*
 * Builds the byte records a replay keeps in packet form. The event builders share EventHead, which
 * writes a six-byte head, and then append their fields. The body builders for ground items and
 * units begin with a packet id instead and carry no length, so their size follows from the fields
 * written. Each builder returns its own new vector, and no state is shared between calls.
 */
#include "replay/ReplayRecords.h"

#include <algorithm>

#include "platform/ByteWriter.h"
#include "replay/ReplayFormat.h"

namespace replay {

namespace {

// The unit kind of a ground text.
constexpr uint8_t kGraffitiUnitKind = 176;
constexpr size_t kChatRoomTitleLimit = 370;
constexpr size_t kGraffitiField = 80;

// Starts an event record: the event packet, its kind and its whole length.
void EventHead(platform::ByteWriter& out, EventKind kind, size_t length) {
  out.U16(kReplayEventPacket);
  out.U16(static_cast<uint16_t>(kind));
  out.U16(static_cast<uint16_t>(length));
}

}  // namespace

std::vector<uint8_t> OfferedCountEvent(uint32_t count) {
  std::vector<uint8_t> record;
  platform::ByteWriter out(record);
  EventHead(out, EventKind::kOfferedCount, 10);
  out.U32(count);
  return record;
}

// The title is at most 370 bytes. Replay files go from player to player: the
// room's password is never written (its length field says 0), so a
// played-back room has none.
std::vector<uint8_t> ChatRoomEvent(const std::array<int32_t, 4>& settings, std::string_view title) {
  // The cut comes first because t sets the record length, the length field and the bytes copied. A
  // 400-byte title gives t = 370 and a record of 400 bytes.
  const size_t t = std::min(title.size(), kChatRoomTitleLimit);
  std::vector<uint8_t> record;
  platform::ByteWriter out(record);
  EventHead(out, EventKind::kChatRoom, 30 + t);
  out.U32(static_cast<uint32_t>(t));
  out.U32(0);
  for (int32_t value : settings) out.I32(value);
  out.Bytes(reinterpret_cast<const uint8_t*>(title.data()), t);
  return record;
}

std::vector<uint8_t> MessageEvent(int32_t message, int32_t value, int32_t a, int32_t b) {
  std::vector<uint8_t> record;
  platform::ByteWriter out(record);
  EventHead(out, EventKind::kMessage, 22);
  out.I32(message);
  out.I32(value);
  out.I32(a);
  out.I32(b);
  return record;
}

std::vector<uint8_t> WhisperEvent(const std::array<uint8_t, 25>& name, const std::array<uint8_t, 223>& text) {
  std::vector<uint8_t> record;
  platform::ByteWriter out(record);
  EventHead(out, EventKind::kWhisper, 254);
  out.Bytes(name.data(), name.size());
  out.Bytes(text.data(), text.size());
  return record;
}

// The field order is the format: 2 + 4 + 4 + 1 + 2 + 2 + 2 + 1 + 1 = 19 bytes.
std::vector<uint8_t> GroundItemBody(const GroundItemRecord& item) {
  std::vector<uint8_t> body;
  platform::ByteWriter out(body);
  out.U16(0x009D);
  out.U32(item.objectId);
  out.U32(item.itemId);
  out.U8(item.identified);
  out.U16(item.cellX);
  out.U16(item.cellY);
  out.U16(item.amount);
  out.U8(item.subX);
  out.U8(item.subY);
  return body;
}

std::vector<uint8_t> GraffitiUnitBody(int32_t unitId, int32_t creatorId, uint16_t cellX, uint16_t cellY,
                                      std::string_view text) {
  std::vector<uint8_t> body;
  platform::ByteWriter out(body);
  out.U16(0x01C9);
  out.I32(unitId);
  out.I32(creatorId);
  out.U16(cellX);
  out.U16(cellY);
  out.U8(kGraffitiUnitKind);
  out.U8(1);
  out.U8(1);
  // The zeroed field and the limit of size - 1 keep the last byte 0, so even a 100-byte text ends
  // in a NUL after 79 bytes.
  std::array<uint8_t, kGraffitiField> field{};
  std::copy_n(text.begin(), std::min(text.size(), field.size() - 1), field.begin());
  out.Bytes(field.data(), field.size());
  return body;
}

std::vector<uint8_t> SkillUnitBody(int32_t unitId, int32_t creatorId, uint16_t cellX, uint16_t cellY, uint8_t job) {
  std::vector<uint8_t> body;
  platform::ByteWriter out(body);
  out.U16(0x011F);
  out.I32(unitId);
  out.I32(creatorId);
  out.U16(cellX);
  out.U16(cellY);
  out.U8(job);
  out.U8(1);
  return body;
}

}  // namespace replay
