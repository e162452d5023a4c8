/*
 * Builds the entry queue's packets, which share one name width so that their sizes stay in step.
 */
#include "requests/entryqueue/EntryQueueRequests.h"

namespace requests {

namespace {

// Counts the 0 byte, so a name has 23 usable bytes.
constexpr size_t kNameField = 24;

}  // namespace

Packet RequestEntryQueueApply(uint16_t type, std::string_view entry) {
  return PacketBuilder(0x08D7).U16(type).FixedText(entry, kNameField).Fixed();
}

Packet RequestEntryQueueCancel(std::string_view entry) {
  return PacketBuilder(0x08DA).FixedText(entry, kNameField).Fixed();
}

Packet RequestEntryQueueAnswer(uint8_t answer, std::string_view entry, std::string_view secondName) {
  // The answer comes before both names, which each fill their whole field: 2+1+24+24 = 51 bytes,
  // with the second name at byte 27 even when the entry is short.
  return PacketBuilder(0x08E0).U8(answer).FixedText(entry, kNameField).FixedText(secondName, kNameField).Fixed();
}

Packet RequestEntryQueueState(std::string_view entry) {
  return PacketBuilder(0x090A).FixedText(entry, kNameField).Fixed();
}

std::span<const RequestEntry> EntryQueueRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestEntryQueueApply>(0x08D7, "RequestEntryQueueApply"),
      Entry<&RequestEntryQueueCancel>(0x08DA, "RequestEntryQueueCancel"),
      Entry<&RequestEntryQueueAnswer>(0x08E0, "RequestEntryQueueAnswer"),
      Entry<&RequestEntryQueueState>(0x090A, "RequestEntryQueueState"),
  };
  return kList;
}

}  // namespace requests
