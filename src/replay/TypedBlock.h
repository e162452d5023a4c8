#pragma once
// Typed blocks: records {u16 tag, u32 length, length bytes}, little-endian. A
// block opens with its start tag and ends with start tag + 1, both without
// data. The builder writes them; the walker reads them from outside bytes and
// never passes the end of what it is given.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace replay {

class BlockBuilder {
 public:
  explicit BlockBuilder(std::vector<uint8_t>& out) : out_(out) {}
  void Record(uint16_t tag, std::span<const uint8_t> bytes);
  void Empty(uint16_t tag) { Record(tag, {}); }
  void U8(uint16_t tag, uint8_t v) { Record(tag, std::span<const uint8_t>(&v, 1)); }
  void U32(uint16_t tag, uint32_t v);
  void I32(uint16_t tag, int32_t v) { U32(tag, static_cast<uint32_t>(v)); }
  // A text without its terminator.
  void Text(uint16_t tag, std::string_view text);

 private:
  std::vector<uint8_t>& out_;
};

struct BlockRecord {
  uint16_t tag = 0;
  std::span<const uint8_t> data;
};

// Walks a block that starts with startTag: each record after the start goes to
// visit until the end tag (not visited) or the end of the bytes. Result: the
// offset just after the end record, or the offset reached when the bytes end
// (a record cut short is not visited and ends the walk); -1 for empty bytes or
// a first record that is not startTag. An endTag of 0 walks to the end.
long WalkBlock(std::span<const uint8_t> bytes, uint16_t startTag, uint16_t endTag,
               const std::function<void(const BlockRecord&)>& visit);

// A record's value copied into a field of width bytes: min(length, width)
// bytes, the rest of the field left 0. Little-endian readers of such fields:
uint32_t FieldU32(std::span<const uint8_t> data);
uint64_t FieldU64(std::span<const uint8_t> data);
uint8_t FieldU8(std::span<const uint8_t> data);

}  // namespace replay
