#include "requests/pets/PetRequests.h"

namespace requests {

Packet RequestPetEvolution(int32_t target, std::span<const PetEvolutionMaterial> materials) {
  PacketBuilder packet = VariablePacket(0x09FB);
  packet.I32(target);
  for (const PetEvolutionMaterial& material : materials) packet.U16(material.index).U16(material.count);
  return packet.Variable();
}

std::span<const RequestEntry> PetRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestPetEvolution>(0x09FB, "RequestPetEvolution"),
  };
  return kList;
}

}  // namespace requests
