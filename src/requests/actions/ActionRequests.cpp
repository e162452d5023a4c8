/*
 * Builds short fixed-size packets for the player's own actions, from a bare two-byte id up to an
 * id with a target and an action byte. Each function's id appears again in the list at the end,
 * where the check compares the two.
 */
#include "requests/actions/ActionRequests.h"

namespace requests {

Packet RequestEmotion(uint8_t emotion) { return PacketBuilder(0x00BF).U8(emotion).Fixed(); }

Packet RequestAction(uint32_t target, uint8_t action) { return PacketBuilder(0x0437).U32(target).U8(action).Fixed(); }

// The cell (150, 200) becomes 25 8C 80: 150 >> 2 is 0x25, the low two bits of x give 0x80, joined
// by 200 >> 4 = 0x0C, and the low four bits of y give 0x80. Coordinates above 1023 lose their
// upper bits.
Packet RequestMove(int32_t x, int32_t y) {
  // x in the first ten bits, y in the next ten, the last four 0.
  return PacketBuilder(0x035F)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>(y << 4))
      .Fixed();
}

Packet RequestTurn(uint16_t headDirection, uint8_t bodyDirection) {
  return PacketBuilder(0x0361).U16(headDirection).U8(bodyDirection).Fixed();
}

Packet RequestStopAttack() { return PacketBuilder(0x0118).Fixed(); }

Packet RequestHeadShake() { return PacketBuilder(0x01E7).Fixed(); }

Packet RequestRelease(uint8_t kind) { return PacketBuilder(0x0B35).U8(kind).Fixed(); }

std::span<const RequestEntry> ActionRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEmotion>(0x00BF, "RequestEmotion"),
      Entry<&RequestAction>(0x0437, "RequestAction"),
      Entry<&RequestMove>(0x035F, "RequestMove"),
      Entry<&RequestTurn>(0x0361, "RequestTurn"),
      Entry<&RequestStopAttack>(0x0118, "RequestStopAttack"),
      Entry<&RequestHeadShake>(0x01E7, "RequestHeadShake"),
      Entry<&RequestRelease>(0x0B35, "RequestRelease"),
  };
  return kList;
}

}  // namespace requests
