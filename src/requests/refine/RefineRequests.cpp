#include "requests/refine/RefineRequests.h"

namespace requests {

Packet RequestRezaveBoxMake(uint32_t boxItemId, std::span<const RezaveIngredient> ingredients) {
  PacketBuilder packet = VariablePacket(0x0A4F);
  packet.U32(boxItemId);
  for (const RezaveIngredient& ingredient : ingredients) packet.U16(ingredient.index).U16(ingredient.count);
  return packet.Variable();
}

Packet RequestRezaveBoxClose() { return PacketBuilder(0x0A70).Fixed(); }

Packet RequestRefineInfo(uint16_t index) { return PacketBuilder(0x0AA1).U16(index).Fixed(); }

Packet RequestRefine(uint16_t index, uint32_t materialItemId, bool blessing) {
  return PacketBuilder(0x0AA3).U16(index).U32(materialItemId).U8(blessing ? 1 : 0).Fixed();
}

Packet RequestRefineClose() { return PacketBuilder(0x0AA4).Fixed(); }

Packet RequestRezaveUpgradeClose() { return PacketBuilder(0x0AB5).Fixed(); }

Packet RequestRezaveUpgrade(uint32_t boxItemId, uint16_t index) {
  return PacketBuilder(0x0AB6).U32(boxItemId).U16(index).Fixed();
}

Packet RequestGradeEnchantPut(uint16_t index) { return PacketBuilder(0x0B59).U16(index).Fixed(); }

Packet RequestGradeEnchantStart(uint16_t index, int32_t choice, bool booster, int32_t boosterSteps, bool protection) {
  return PacketBuilder(0x0B5B)
      .U16(index)
      .I32(choice)
      .U8(booster ? 1 : 0)
      .I32(boosterSteps)
      .U8(protection ? 1 : 0)
      .Fixed();
}

Packet RequestGradeEnchantClose() { return PacketBuilder(0x0B5C).Fixed(); }

std::span<const RequestEntry> RefineRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRezaveBoxMake>(0x0A4F, "RequestRezaveBoxMake"),
      Entry<&RequestRezaveBoxClose>(0x0A70, "RequestRezaveBoxClose"),
      Entry<&RequestRefineInfo>(0x0AA1, "RequestRefineInfo"),
      Entry<&RequestRefine>(0x0AA3, "RequestRefine"),
      Entry<&RequestRefineClose>(0x0AA4, "RequestRefineClose"),
      Entry<&RequestRezaveUpgradeClose>(0x0AB5, "RequestRezaveUpgradeClose"),
      Entry<&RequestRezaveUpgrade>(0x0AB6, "RequestRezaveUpgrade"),
      Entry<&RequestGradeEnchantPut>(0x0B59, "RequestGradeEnchantPut"),
      Entry<&RequestGradeEnchantStart>(0x0B5B, "RequestGradeEnchantStart"),
      Entry<&RequestGradeEnchantClose>(0x0B5C, "RequestGradeEnchantClose"),
  };
  return kList;
}

}  // namespace requests
