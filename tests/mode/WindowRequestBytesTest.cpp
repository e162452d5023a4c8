// The requests of the windows, the state and the world that no window test
// reads back: their fields in order, at their widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PacketBytes.h"
#include "requests/mail/MailRequests.h"
#include "requests/notice/NoticeRequests.h"
#include "requests/pin/PinRequests.h"
#include "requests/refine/RefineRequests.h"

using packettest::Packet;

// Each row pairs the bytes a request builder returned with a packet laid out through Packet: a
// header, a total length, then values at explicit offsets and widths. A moved or resized field is
// a mismatch even when its value is right. For the mail refresh, 2 header bytes and three 8-byte
// ids make 26.
TEST(WindowRequestBytes, FieldsInOrder) {
  struct Case {
    const char* name;
    std::vector<uint8_t> written, expected;
  };
  // The name check row shows how a long name is cut: 2 header bytes, a 24-byte field holding 23 of
  // the 30 letters and a 0 byte, then the flag at offset 26, which makes 27 bytes.
  const Case cases[] = {
      {"mail refresh: the last ids of the boxes 0, 2 and 1",
       requests::RequestMailBoxRefresh(0x0102030405060708, -1, 7),
       Packet(0x0AC1, 26).Put(2, 0x0102030405060708, 8).Put(10, -1, 8).Put(18, 7, 8).b},
      {"mail return: the low 32 bits of the mail id", requests::RequestMailReturn(0x89ABCDEF),
       Packet(0x0B98, 6).Put(2, 0x89ABCDEF, 4).b},
      {"name check: the name always keeps its 0 byte", requests::RequestMailNameCheck(std::string(30, 'n'), true),
       Packet(0x0B97, 27).Text(2, std::string(23, 'n'), 24).Put(26, 1, 1).b},
      {"limited items: delete", requests::RequestAccountLimitDelete(77), Packet(0x0B4A, 6).Put(2, 77, 4).b},
      {"limited items: add", requests::RequestAccountLimitAdd(1, 2, 3, 4, 5),
       Packet(0x0BAC, 22).Put(2, 1, 4).Put(6, 2, 4).Put(10, 3, 4).Put(14, 4, 4).Put(18, 5, 4).b},
      {"grade enchant: put", requests::RequestGradeEnchantPut(0x1234), Packet(0x0B59, 4).Put(2, 0x1234, 2).b},
      {"PIN change: the current PIN, then the new one", requests::RequestPinChange(9, "1234", "5678"),
       Packet(0x08BE, 14).Put(2, 9, 4).Text(6, "1234").Text(10, "5678").b},
      {"PIN check: a short PIN padded with 0 bytes", requests::RequestPinCheck(9, "12"),
       Packet(0x08B8, 10).Put(2, 9, 4).Text(6, "12", 4).b},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}
