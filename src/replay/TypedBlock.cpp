/*
 * Writes and walks tagged records. BlockBuilder's methods all end in Record, which appends to the
 * caller's vector; WalkBlock checks the start record, then hands out views into the input that the
 * Field readers decode.
 */
#include "replay/TypedBlock.h"

#include <algorithm>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace replay {

// The bytes must not point into out_, because appending may move its storage. An empty record is
// six bytes.
void BlockBuilder::Record(uint16_t tag, std::span<const uint8_t> bytes) {
  platform::ByteWriter out(out_);
  out.U16(tag);
  out.U32(static_cast<uint32_t>(bytes.size()));
  out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void BlockBuilder::U32(uint16_t tag, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Record(tag, b);
}

void BlockBuilder::Text(uint16_t tag, std::string_view text) {
  Record(tag, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

long WalkBlock(std::span<const uint8_t> bytes, uint16_t startTag, uint16_t endTag,
               const std::function<void(const BlockRecord&)>& visit) {
  platform::ByteReader in(bytes);
  uint16_t tag = 0;
  uint32_t length = 0;
  if (!in.U16(tag) || !in.U32(length) || tag != startTag || !in.Skip(length)) return -1;
  while (in.Remaining() > 0) {
    const size_t at = in.Position();
    // Returns the offset before the incomplete head or data, so the result never counts a partial
    // record.
    if (!in.U16(tag) || !in.U32(length) || !in.Has(length)) return static_cast<long>(at);
    std::span<const uint8_t> data = in.Bytes(length);
    if (endTag != 0 && tag == endTag) return static_cast<long>(in.Position());
    visit({tag, data});
  }
  return static_cast<long>(in.Position());
}

// Missing high bytes count as 0 and extra ones are ignored: 34 12 gives 0x1234.
uint32_t FieldU32(std::span<const uint8_t> data) {
  uint32_t v = 0;
  for (size_t i = 0; i < std::min<size_t>(4, data.size()); ++i) v |= uint32_t(data[i]) << (8 * i);
  return v;
}

uint64_t FieldU64(std::span<const uint8_t> data) {
  uint64_t v = 0;
  for (size_t i = 0; i < std::min<size_t>(8, data.size()); ++i) v |= uint64_t(data[i]) << (8 * i);
  return v;
}

uint8_t FieldU8(std::span<const uint8_t> data) { return data.empty() ? 0 : data[0]; }

}  // namespace replay
