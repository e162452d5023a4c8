#pragma once
// The records the game mode writes into a replay in packet form: the events
// (the client's own event packet with its kind) and, in the snapshot, the
// ground items and skill units as the map server sends them.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace replay {

// The kinds of the game mode's event records.
enum class EventKind : uint16_t {
  kOfferedCount = 903,  // the count offered in a trade (10 bytes)
  kChatRoom = 904,      // the chat room set up (30 bytes and its texts)
  kMessage = 905,       // a game-mode message (22 bytes)
  kWhisper = 906,       // the last whisper (254 bytes)
};

std::vector<uint8_t> OfferedCountEvent(uint32_t count);
// The title is cut to 370 bytes. Replays go from player to player: the room's
// password is never written (its length says 0).
std::vector<uint8_t> ChatRoomEvent(const std::array<int32_t, 4>& settings, std::string_view title);
std::vector<uint8_t> MessageEvent(int32_t message, int32_t value, int32_t a, int32_t b);
std::vector<uint8_t> WhisperEvent(const std::array<uint8_t, 25>& name, const std::array<uint8_t, 223>& text);

// A ground item as the snapshot keeps it (the map server's item-on-ground form).
struct GroundItemRecord {
  uint32_t objectId = 0;
  uint32_t itemId = 0;
  uint8_t identified = 0;
  uint16_t cellX = 0, cellY = 0;
  uint16_t amount = 0;
  uint8_t subX = 0, subY = 0;
};
std::vector<uint8_t> GroundItemBody(const GroundItemRecord& item);
// A ground text (at most 79 bytes kept) and a skill unit, in the map server's forms.
std::vector<uint8_t> GraffitiUnitBody(int32_t unitId, int32_t creatorId, uint16_t cellX, uint16_t cellY,
                                      std::string_view text);
std::vector<uint8_t> SkillUnitBody(int32_t unitId, int32_t creatorId, uint16_t cellX, uint16_t cellY, uint8_t job);

}  // namespace replay
