#pragma once
// The window events a replay records (pseudo-packets 0x08AE with a sub-type)
// and the byte blocks of window states stored with a replay: writers that
// give the exact bytes, and readers that take them back from outside bytes
// (a reader never reads past what it is given).
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace replay_events {

constexpr uint16_t kWindowEventPacket = 0x08AE;

enum SubType : uint16_t {
  kControlEvent = 900,
  kItemEvent = 901,
  kEditTexts = 902,
  kShopTitle = 907,
  kEvent908 = 908,
  kWindowOpen = 909,
  kNaviStart = 910,
  kBlockEvent = 911,
  kMapSearch = 912,
  kEvent913 = 913,
  kWindowClose = 914,
};

// The held object (the game mode's drag record) as the item event carries it.
struct HeldObject {
  std::array<int32_t, 8> values{};
  uint8_t kind = 0;
  std::array<std::string, 3> texts;
  std::array<int32_t, 5> moreValues{};
  uint8_t moreByte = 0;
  // Up to 5 pairs are written; more are left out.
  std::vector<std::pair<int32_t, uint8_t>> pairs;
};

// The fields of a window event: the window id and the values in the order
// the event holds them (900: control id, value 2, 3, 4; 913: values 1 to 4,
// then the message; 907: value; 908: message, value; 910: target kind,
// options, quiet, x, y, id; 912: x, y).
struct WindowEvent {
  uint16_t subType = 0;
  int32_t windowId = 0;
  std::vector<int32_t> values;
  std::string text;                  // 907, 908, 910, 912 (up to the first NUL)
  std::vector<std::string> texts;    // 902, in child order
  int32_t x = 0, y = 0;              // 901
  HeldObject held;                   // 901
  std::vector<uint8_t> block;        // 911 and other block events
};

std::vector<uint8_t> ControlEvent(int32_t windowId, int32_t v1, int32_t v2, int32_t v3, int32_t v4);
std::vector<uint8_t> ItemEvent(int32_t targetId, int32_t x, int32_t y, const HeldObject& held);
// Empty when the texts do not fit the event's 4096-byte buffer.
std::vector<uint8_t> EditTextsEvent(int32_t windowId, const std::vector<std::string>& texts);
std::vector<uint8_t> ShopTitleEvent(int32_t windowId, int32_t value, std::string_view text);
std::vector<uint8_t> Event908(int32_t windowId, int32_t message, int32_t value, std::string_view text);
std::vector<uint8_t> WindowOpenEvent(int32_t windowId);
std::vector<uint8_t> Event913(int32_t windowId, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t message);
std::vector<uint8_t> WindowCloseEvent(int32_t windowId);
// Empty when the block does not fit a 16-bit length.
std::vector<uint8_t> BlockEvent(uint16_t subType, std::span<const uint8_t> block);

// Reads one event; nullopt for another packet id, a length that is not the
// sub-type's, or bytes that end before the event does.
std::optional<WindowEvent> ParseWindowEvent(std::span<const uint8_t> bytes);

// --- window-state blocks: records {u16 tag, u32 length, bytes} ---
std::vector<uint8_t> SettingsBlock(int32_t dragAll);
std::vector<uint8_t> EmptyBlock();

// One record of a block as the readers walk it.
struct BlockRecord {
  uint16_t tag = 0;
  std::span<const uint8_t> bytes;
};
// Walks a block that starts with `startTag` up to `endTag`: the bytes taken
// (just after the end record; the whole input when the end record is
// missing or a record is cut short, whose bytes are then not handed on), or -1
// for empty bytes or a wrong first tag. Each record between goes to visit.
long WalkBlockRecords(std::span<const uint8_t> bytes, uint16_t startTag, uint16_t endTag,
                      const std::function<void(const BlockRecord&)>& visit);

}  // namespace replay_events
