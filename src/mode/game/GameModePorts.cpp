#include "mode/game/GameModePorts.h"

#include "shell/ErrorBox.h"
#include "platform/input/EventPump.h"

size_t MapServerLink::DispatchEach(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) {
  size_t taken = 0;
  // A termination request ends the batch: the frame returns to the main loop,
  // which takes the request (the packets left wait in the queue).
  while (!platform::TerminationRequested() && ReceivePacket(buffer)) {
    ++taken;
    if (buffer.size() >= 2 && tap.Wants(static_cast<uint16_t>(buffer[0] | buffer[1] << 8)))
      tap.take(tap.self, buffer);
    if (!handlers.Handle(buffer.data(), buffer.size())) ResetQueues();
  }
  return taken;
}
