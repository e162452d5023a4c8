/*
 * Builds the two barter purchases as variable-length packets: a four-byte header, then one record
 * per chosen line, with the length filled in last. No line count is sent.
 */
#include "requests/barter/BarterRequests.h"

namespace requests {

// Each line takes 14 bytes, so two lines give 4 + 28 = 32.
Packet RequestBuyInBarter(std::span<const BarterLine> lines) {
  PacketBuilder packet = VariablePacket(0x0B0F);
  for (const BarterLine& line : lines)
    packet.U32(line.itemId).U32(line.amount).U16(line.materialIndex).U32(line.listIndex);
  return packet.Variable();
}

// Each line takes 12 bytes, so two lines give 28; no lines leave just the header.
Packet RequestBuyInExpandedBarter(std::span<const BarterLine> lines) {
  PacketBuilder packet = VariablePacket(0x0B57);
  for (const BarterLine& line : lines) packet.U32(line.itemId).U32(line.amount).U32(line.secondNumber);
  return packet.Variable();
}

std::span<const RequestEntry> BarterRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestBuyInBarter>(0x0B0F, "RequestBuyInBarter"),
      Entry<&RequestBuyInExpandedBarter>(0x0B57, "RequestBuyInExpandedBarter"),
  };
  return kList;
}

}  // namespace requests
