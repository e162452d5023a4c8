// The framing of received bytes into packets, fed in pieces.
#include <cstring>

#include "FuzzSupport.h"
#include "network/Connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  CTovConnection connection;
  // The first byte sets the piece size, so that headers and bodies get cut anywhere.
  const size_t piece = size ? 1 + data[0] % 64 : 1;
  static uint8_t packet[kPacketBufferSize];
  for (size_t at = size ? 1 : 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    fuzz::Exact bytes(data + at, n);
    // Bytes go behind what is queued: taken out first, then put back in front.
    std::vector<uint8_t> queued(connection.RecvQueue().Data(),
                                connection.RecvQueue().Data() + connection.RecvQueue().GetSize());
    queued.insert(queued.end(), bytes.data(), bytes.data() + n);
    connection.ResetQueues();
    connection.InjectReceived(queued.size(), queued.data());
    uint16_t length = 0;
    while (connection.RecvPacket(packet, &length)) {
      if (length < 2) __builtin_trap();
    }
  }
  return 0;
}
