/*
 * Turns window events into packets and back. Each packet starts with three 16-bit fields, the
 * packet id, the sub-type and the total length including these 6 bytes; the builders write them
 * through Head, and ParseWindowEvent checks them before it reads a body. Writer and parser must
 * therefore agree on field order and on the sizes in FixedLength. Separately, SettingsBlock and
 * EmptyBlock build runs of tagged records, each a 16-bit tag, a 32-bit length and its bytes, which
 * WalkBlockRecords steps through.
 */
#include "ui/replay/ReplayEvents.h"

#include <algorithm>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace replay_events {

namespace {

constexpr size_t kHead = 6;
constexpr size_t kEditBuffer = 4096;
constexpr size_t kTextField = 100;
constexpr size_t kNameField = 30;

void Head(platform::ByteWriter& w, uint16_t subType, size_t length) {
  w.U16(kWindowEventPacket);
  w.U16(subType);
  w.U16(static_cast<uint16_t>(length));
}

// A text cut at 100 bytes and padded with NULs (no terminator when it fills the field).
void TextField(platform::ByteWriter& w, std::string_view text) {
  const size_t n = std::min(text.size(), kTextField);
  w.Bytes(text.data(), n);
  w.Fill(kTextField - n);
}

std::string ReadTextField(platform::ByteReader& r, size_t width = kTextField) {
  std::span<const uint8_t> bytes = r.Bytes(width);
  std::string text(bytes.begin(), bytes.end());
  // Without a NUL find gives npos, and substr then keeps the full width, which is how a text that
  // fills its field comes back whole.
  return text.substr(0, text.find('\0'));
}

std::vector<uint8_t> IdEvent(uint16_t subType, int32_t windowId) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, subType, 10);
  w.I32(windowId);
  return out;
}

// The fixed length of a sub-type, 0 for those of variable length.
size_t FixedLength(uint16_t subType) {
  // These totals include the 6-byte head: kShopTitle is 6 + 4 + 4 + 100 = 114, kNaviStart 6 + 30 +
  // 4 + 1 + 1 + 12 = 54. A changed body needs its number changed here and in its builder.
  switch (subType) {
    case kControlEvent: return 26;
    case kItemEvent: return 401;
    case kShopTitle: return 114;
    case kEvent908: return 118;
    case kWindowOpen:
    case kWindowClose: return 10;
    case kEvent913: return 30;
    case kNaviStart: return 54;
    case kMapSearch: return 44;
    default: return 0;
  }
}

}  // namespace

std::vector<uint8_t> ControlEvent(int32_t windowId, int32_t v1, int32_t v2, int32_t v3, int32_t v4) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kControlEvent, 26);
  for (int32_t v : {windowId, v1, v2, v3, v4}) w.I32(v);
  return out;
}

std::vector<uint8_t> ItemEvent(int32_t targetId, int32_t x, int32_t y, const HeldObject& held) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kItemEvent, 401);
  w.I32(targetId);
  w.I32(x);
  w.I32(y);
  // The arrays of HeldObject must keep filling the fixed 401 bytes. Head, target and position take
  // 18, the two single bytes 2, the count 4 and the pairs 25, which leaves 352 for values, texts
  // and moreValues.
  for (int32_t v : held.values) w.I32(v);
  w.U8(held.kind);
  for (const std::string& text : held.texts) TextField(w, text);
  for (int32_t v : held.moreValues) w.I32(v);
  w.U8(held.moreByte);
  const size_t count = std::min<size_t>(held.pairs.size(), 5);
  w.I32(static_cast<int32_t>(count));
  // Five pairs are written whatever the count, unused ones as zeros, to keep the length fixed.
  // Pairs past the fifth are dropped.
  for (size_t i = 0; i < 5; ++i) {
    w.I32(i < count ? held.pairs[i].first : 0);
    w.U8(i < count ? held.pairs[i].second : 0);
  }
  return out;
}

std::vector<uint8_t> EditTextsEvent(int32_t windowId, const std::vector<std::string>& texts) {
  // The 14 bytes are the head, the window id and the number of texts. "ab" and an empty text make
  // 14 + 6 + 4 = 24. Above 4096 no packet is built and the result is empty.
  size_t length = 14;
  for (const std::string& text : texts) length += 4 + text.size();
  if (length > kEditBuffer) return {};
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kEditTexts, length);
  w.I32(windowId);
  w.I32(static_cast<int32_t>(texts.size()));
  for (const std::string& text : texts) {
    w.I32(static_cast<int32_t>(text.size()));
    w.Bytes(text.data(), text.size());
  }
  return out;
}

std::vector<uint8_t> ShopTitleEvent(int32_t windowId, int32_t value, std::string_view text) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kShopTitle, 114);
  w.I32(windowId);
  w.I32(value);
  TextField(w, text);
  return out;
}

std::vector<uint8_t> Event908(int32_t windowId, int32_t message, int32_t value, std::string_view text) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kEvent908, 118);
  w.I32(windowId);
  w.I32(message);
  w.I32(value);
  TextField(w, text);
  return out;
}

std::vector<uint8_t> WindowOpenEvent(int32_t windowId) { return IdEvent(kWindowOpen, windowId); }
std::vector<uint8_t> WindowCloseEvent(int32_t windowId) { return IdEvent(kWindowClose, windowId); }

std::vector<uint8_t> Event913(int32_t windowId, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t message) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, kEvent913, 30);
  for (int32_t v : {windowId, v1, v2, v3, v4, message}) w.I32(v);
  return out;
}

std::vector<uint8_t> BlockEvent(uint16_t subType, std::span<const uint8_t> block) {
  // The length field has 16 bits and counts the head, so a block may hold at most 65529 bytes; a
  // larger one gives an empty result.
  if (block.size() > 0xFFFF - kHead) return {};
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  Head(w, subType, kHead + block.size());
  w.Bytes(block);
  return out;
}

std::optional<WindowEvent> ParseWindowEvent(std::span<const uint8_t> bytes) {
  platform::ByteReader head(bytes);
  WindowEvent e;
  if (head.U16() != kWindowEventPacket) return std::nullopt;
  e.subType = head.U16();
  const size_t length = head.U16();
  // Bytes beyond the stated length are tolerated and ignored, since the reader below sees only the
  // first length bytes. A length under 6 could not even cover the head.
  if (!head.Ok() || length < kHead || length > bytes.size()) return std::nullopt;
  const size_t fixed = FixedLength(e.subType);
  if (fixed != 0 && length != fixed) return std::nullopt;
  platform::ByteReader r(bytes.first(length));
  r.Skip(kHead);
  switch (e.subType) {
    case kControlEvent:
    case kEvent913:
      e.windowId = r.I32();
      // The values keep the order of the builders, so for kEvent913 the message is the fifth and
      // last one.
      for (int i = 0; i < (e.subType == kControlEvent ? 4 : 5); ++i) e.values.push_back(r.I32());
      break;
    case kWindowOpen:
    case kWindowClose:
      e.windowId = r.I32();
      break;
    case kShopTitle:
      e.windowId = r.I32();
      e.values.push_back(r.I32());
      e.text = ReadTextField(r);
      break;
    case kEvent908:
      e.windowId = r.I32();
      e.values.push_back(r.I32());
      e.values.push_back(r.I32());
      e.text = ReadTextField(r);
      break;
    case kNaviStart:
      e.text = ReadTextField(r, kNameField);
      e.values.push_back(r.I32());
      e.values.push_back(r.U8());
      e.values.push_back(r.U8());
      for (int i = 0; i < 3; ++i) e.values.push_back(r.I32());
      break;
    case kMapSearch:
      e.text = ReadTextField(r, kNameField);
      e.values.push_back(r.I32());
      e.values.push_back(r.I32());
      break;
    case kEditTexts: {
      e.windowId = r.I32();
      const uint32_t count = r.U32();
      // Each text takes at least its 4-byte length.
      if (count > r.Remaining() / 4) return std::nullopt;
      for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        std::span<const uint8_t> text = r.Bytes(r.U32());
        e.texts.emplace_back(text.begin(), text.end());
      }
      // The texts must use up the packet exactly; leftover bytes reject it.
      if (r.Remaining() != 0) return std::nullopt;
      break;
    }
    case kItemEvent: {
      // Here windowId takes the target id that ItemEvent wrote first.
      e.windowId = r.I32();
      e.x = r.I32();
      e.y = r.I32();
      for (int32_t& v : e.held.values) v = r.I32();
      e.held.kind = r.U8();
      for (std::string& text : e.held.texts) text = ReadTextField(r);
      for (int32_t& v : e.held.moreValues) v = r.I32();
      e.held.moreByte = r.U8();
      const int32_t count = r.I32();
      if (count < 0 || count > 5) return std::nullopt;
      // All five pairs are read to get past the padding, but only the first count of them are
      // kept.
      for (int i = 0; i < 5; ++i) {
        const int32_t first = r.I32();
        const uint8_t second = r.U8();
        if (i < count) e.held.pairs.emplace_back(first, second);
      }
      break;
    }
    default: {
      // Sub-types without a layout above keep their body as raw bytes, which is the counterpart of
      // BlockEvent.
      std::span<const uint8_t> block = r.Rest();
      e.block.assign(block.begin(), block.end());
      break;
    }
  }
  // One check at the end covers the reads of all cases, so a body that ran short yields no event
  // instead of a partly filled one.
  if (!r.Ok()) return std::nullopt;
  return e;
}

std::vector<uint8_t> SettingsBlock(int32_t dragAll) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  // An opening record, one record with a 4-byte value and a closing record: 6 + 10 + 6 = 22 bytes.
  // Walked with tags 25000 and 25001, it gives one visit and returns 22.
  w.U16(25000);
  w.U32(0);
  w.U16(25010);
  w.U32(4);
  w.I32(dragAll);
  w.U16(25001);
  w.U32(0);
  return out;
}

std::vector<uint8_t> EmptyBlock() {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(26000);
  w.U32(0);
  w.U16(26001);
  w.U32(0);
  return out;
}

long WalkBlockRecords(std::span<const uint8_t> bytes, uint16_t startTag, uint16_t endTag,
                      const std::function<void(const BlockRecord&)>& visit) {
  // -1 means that no block starts here: no bytes, a cut-off first record head or another tag.
  // Otherwise the result is the number of bytes consumed.
  if (bytes.empty()) return -1;
  platform::ByteReader r(bytes);
  const uint16_t first = r.U16();
  const uint32_t firstLength = r.U32();
  if (!r.Ok() || first != startTag) return -1;
  if (!r.Skip(firstLength)) return static_cast<long>(bytes.size());
  while (r.Remaining() > 0) {
    BlockRecord record;
    record.tag = r.U16();
    const uint32_t length = r.U32();
    record.bytes = r.Bytes(length);
    // A cut-off record ends the walk unvisited and the whole input counts as consumed, as it does
    // when the end tag never comes. Records before it have been visited already.
    if (!r.Ok()) break;
    // The end record's own bytes are read by now, so the position lies just past the block, where
    // a following one would begin.
    if (record.tag == endTag) return static_cast<long>(r.Position());
    visit(record);
  }
  return static_cast<long>(bytes.size());
}

}  // namespace replay_events
