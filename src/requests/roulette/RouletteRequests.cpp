#include "requests/roulette/RouletteRequests.h"

namespace requests {

Packet RequestRouletteOpen() { return PacketBuilder(0x0A19).Fixed(); }

Packet RequestRouletteClose() { return PacketBuilder(0x0A1D).Fixed(); }

Packet RequestRouletteSpin() { return PacketBuilder(0x0A1F).Fixed(); }

Packet RequestRoulettePrize(uint8_t choice) { return PacketBuilder(0x0A21).U8(choice).Fixed(); }

std::span<const RequestEntry> RouletteRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestRouletteOpen>(0x0A19, "RequestRouletteOpen"),
      Entry<&RequestRouletteClose>(0x0A1D, "RequestRouletteClose"),
      Entry<&RequestRouletteSpin>(0x0A1F, "RequestRouletteSpin"),
      Entry<&RequestRoulettePrize>(0x0A21, "RequestRoulettePrize"),
  };
  return kList;
}

}  // namespace requests
