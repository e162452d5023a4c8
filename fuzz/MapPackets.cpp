// The map-server dispatcher and its handlers, fed received bytes in pieces:
// the first byte picks the piece size, the rest is the stream. Every id the
// stream names is framed, routed and handled with recording stand-ins.
#include "FuzzSupport.h"
#include "mode/router/MapDispatcher.h"
#include "mode/journal/MapJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  static const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  MapJournal journal(lengths);
  journal.facts.openWindows = {28, 34, 43, 44, 137};
  journal.facts.actors = {{150, 1002}};
  journal.facts.whisperWindows = {"A"};
  journal.facts.autoReply = true;
  journal.facts.chatLog = true;
  MapPacketDispatcher dispatcher(journal.Context());
  const size_t piece = size ? 1 + data[0] % 64 : 1;
  std::vector<uint8_t> buffer;
  for (size_t at = size ? 1 : 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    fuzz::Exact bytes(data + at, n);
    journal.Receive(bytes.data(), n);
    while (journal.ReceivePacket(buffer)) {
      // Each packet in a block of its own size, so that a read past it is seen.
      fuzz::Exact packet(buffer.data(), buffer.size());
      if (!dispatcher.Handle(packet.data(), packet.size())) journal.ResetQueues();
    }
    journal.lines.clear();
  }
  return 0;
}
