/*
 * Builds the party booking packets, all of fixed size because an advertisement always carries six
 * job slots, used or not.
 */
#include "requests/booking/BookingRequests.h"

namespace requests {

namespace {

// Appends 12 bytes to the caller's own builder and returns that same builder, so Fixed() can
// follow directly. The parameter is a non-const reference, which is why callers keep the builder
// in a named variable.
PacketBuilder& Jobs(PacketBuilder& packet, const BookingJobSlots& jobs) {
  for (int16_t job : jobs) packet.I16(job);
  return packet;
}

}  // namespace

Packet RequestBookingRegister(int16_t level, uint16_t mapId, const BookingJobSlots& jobs) {
  PacketBuilder packet(0x0802);
  packet.I16(level).U16(mapId);
  return Jobs(packet, jobs).Fixed();
}

// The number to continue after comes before the count, in a packet of 14 bytes.
Packet RequestBookingSearch(int16_t level, uint16_t mapId, int16_t job, uint32_t after, uint16_t count) {
  return PacketBuilder(0x0804).I16(level).U16(mapId).I16(job).U32(after).U16(count).Fixed();
}

Packet RequestBookingCancel() { return PacketBuilder(0x0806).Fixed(); }

Packet RequestBookingJobs(const BookingJobSlots& jobs) {
  PacketBuilder packet(0x0808);
  return Jobs(packet, jobs).Fixed();
}

std::span<const RequestEntry> BookingRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestBookingRegister>(0x0802, "RequestBookingRegister"),
      Entry<&RequestBookingSearch>(0x0804, "RequestBookingSearch"),
      Entry<&RequestBookingCancel>(0x0806, "RequestBookingCancel"),
      Entry<&RequestBookingJobs>(0x0808, "RequestBookingJobs"),
  };
  return kList;
}

}  // namespace requests
