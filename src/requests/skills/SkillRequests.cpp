/*
 * Builds the packets for raising, using and resetting skills and for the choices that skills open.
 * Each builder is a single chain whose call order and field widths are the packet's layout. That
 * layout doesn't always follow the parameter order, nor is it the same between similar requests,
 * so check both before reusing a chain.
 */
#include "requests/skills/SkillRequests.h"

namespace requests {

Packet RequestRaiseSkill(uint16_t skillId) { return PacketBuilder(0x0112).U16(skillId).Fixed(); }

Packet RequestUseSkill(uint16_t level, uint16_t skillId, uint32_t target) {
  return PacketBuilder(0x0438).U16(level).U16(skillId).U32(target).Fixed();
}

Packet RequestUseGroundSkill(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y, uint8_t extra) {
  return PacketBuilder(0x0AF4).U16(level).U16(skillId).U16(x).U16(y).U8(extra).Fixed();
}

Packet RequestUseSkillWithText(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y, std::string_view text) {
  // The field takes 21 bytes whatever the length of the text, one more than the 20 bytes of text
  // it can hold.
  return PacketBuilder(0x0367).U16(level).U16(skillId).U16(x).U16(y).FixedText(text, 21).Fixed();
}

// The skill id comes before the level here, the reverse of RequestUseSkill. Both are uint16_t, so
// swapped arguments would compile without complaint.
Packet RequestChargeSkill(uint16_t skillId, uint16_t level, uint32_t target) {
  return PacketBuilder(0x0B10).U16(skillId).U16(level).U32(target).Fixed();
}

// Sends neither level nor target; those go out with RequestChargeSkill.
Packet RequestReleaseChargedSkill(uint16_t skillId) { return PacketBuilder(0x0B11).U16(skillId).Fixed(); }

Packet Request01E5(uint32_t target) { return PacketBuilder(0x01E5).U32(target).Fixed(); }

Packet RequestChooseWarp(uint16_t skillId, std::string_view mapName) {
  // Cut at 16 bytes, without a terminator when the name fills them.
  return PacketBuilder(0x011B).U16(skillId).PaddedText(mapName, 16).Fixed();
}

Packet RequestWarpMemo() { return PacketBuilder(0x011D).Fixed(); }

// The skill id takes 32 bits in this packet, against 16 in the other skill requests.
Packet RequestChooseSpell(uint32_t skillId) { return PacketBuilder(0x01CE).U32(skillId).Fixed(); }

Packet RequestChooseSkillWithReason(uint16_t skillId, uint32_t reason) {
  // The reason is written first although it is the second parameter.
  return PacketBuilder(0x0443).U32(reason).U16(skillId).Fixed();
}

Packet RequestChangeCart(uint16_t kind) { return PacketBuilder(0x01AF).U16(kind).Fixed(); }

// The kind is one byte here and follows the value, while RequestChangeCart sends it as 16 bits.
Packet RequestChangeCartWithValue(uint32_t value, uint8_t kind) {
  return PacketBuilder(0x0980).U32(value).U8(kind).Fixed();
}

Packet RequestResetSkills(uint8_t kind) { return PacketBuilder(0x0BB1).U8(kind).Fixed(); }

std::span<const RequestEntry> SkillRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRaiseSkill>(0x0112, "RequestRaiseSkill"),
      Entry<&RequestUseSkill>(0x0438, "RequestUseSkill"),
      Entry<&RequestUseGroundSkill>(0x0AF4, "RequestUseGroundSkill"),
      Entry<&RequestUseSkillWithText>(0x0367, "RequestUseSkillWithText"),
      Entry<&RequestChargeSkill>(0x0B10, "RequestChargeSkill"),
      Entry<&RequestReleaseChargedSkill>(0x0B11, "RequestReleaseChargedSkill"),
      Entry<&Request01E5>(0x01E5, "Request01E5"),
      Entry<&RequestChooseWarp>(0x011B, "RequestChooseWarp"),
      Entry<&RequestWarpMemo>(0x011D, "RequestWarpMemo"),
      Entry<&RequestChooseSpell>(0x01CE, "RequestChooseSpell"),
      Entry<&RequestChooseSkillWithReason>(0x0443, "RequestChooseSkillWithReason"),
      Entry<&RequestChangeCart>(0x01AF, "RequestChangeCart"),
      Entry<&RequestChangeCartWithValue>(0x0980, "RequestChangeCartWithValue"),
      Entry<&RequestResetSkills>(0x0BB1, "RequestResetSkills"),
  };
  return kList;
}

}  // namespace requests
