#include "requests/notice/NoticeRequests.h"

namespace requests {

Packet RequestMileageExchange(std::string_view service) {
  return PacketBuilder(0x0A16).PaddedText(service, 24).Fixed();
}

Packet RequestAccountLimitDelete(uint32_t number) { return PacketBuilder(0x0B4A).U32(number).Fixed(); }

Packet RequestAccountLimitSearch(std::string_view name) { return PacketBuilder(0x0B53).FixedText(name, 50).Fixed(); }

Packet RequestAccountLimitAdd(uint32_t number, uint32_t count, uint32_t start, uint32_t end, uint32_t rentalEnd) {
  return PacketBuilder(0x0BAC).U32(number).U32(count).U32(start).U32(end).U32(rentalEnd).Fixed();
}

std::span<const RequestEntry> NoticeRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMileageExchange>(0x0A16, "RequestMileageExchange"),
      Entry<&RequestAccountLimitDelete>(0x0B4A, "RequestAccountLimitDelete"),
      Entry<&RequestAccountLimitSearch>(0x0B53, "RequestAccountLimitSearch"),
      Entry<&RequestAccountLimitAdd>(0x0BAC, "RequestAccountLimitAdd"),
  };
  return kList;
}

}  // namespace requests
