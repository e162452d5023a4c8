// The bytes of the game and login modes' requests whose fields no other test
// reads back: field order, widths, cut and padded texts, and the forms the
// login mode picks by its language type.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FakeServer.h"
#include "mode/login/LoginPackets.h"
#include "requests/config/ConfigRequests.h"
#include "requests/login/LoginRequests.h"
#include "requests/npc/NpcRequests.h"
#include "requests/options/OptionRequests.h"
#include "requests/whispers/WhisperRequests.h"

using testsupport::ByteString;
using testsupport::HexBytes;

namespace {

// n times the byte given in hexadecimal, as hexadecimal text.
std::string Repeat(const char* byte, size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += std::string(byte) + " ";
  return text;
}

std::string Zeros(size_t n) { return Repeat("00", n); }

}  // namespace

TEST(RequestBytes, FieldsComeInTheirOrderAndWidths) {
  struct Case {
    const char* name;
    ByteString packet;
    std::string hex;
  };
  const Case cases[] = {
      {"camera view", requests::RequestCameraInfo(0, 1.0f, 2.0f, -0.5f),
       "77 0A 00  00 00 80 3F  00 00 00 40  00 00 00 BF"},
      {"camera reset", requests::RequestCameraInfo(1, 0.0f, 0.0f, 0.0f), "77 0A 01" + Zeros(12)},
      {"remove setting", requests::RequestRemoveSetting(1, 0x01020304, 7), "5F 0A 01 04 03 02 01 07"},
      {"configuration", requests::RequestConfig(1, 0), "D8 02 01 00 00 00 00 00 00 00"},
      {"whispers of a short name", requests::RequestWhispersOf("bob", 1), "CF 00 62 6F 62" + Zeros(21) + "01"},
      // A name of the whole field keeps no terminator.
      {"whispers of a name cut to its field", requests::RequestWhispersOf(std::string(25, 'x'), 0),
       "CF 00 " + Repeat("78", 24) + "00"},
      {"npc input text", requests::RequestNpcInputText(0x11223344, "hi"), "D5 01 0A 00 44 33 22 11 68 69"},
      {"otp code cut to its field", requests::RequestOtpCode(5, "12345678"),
       "A3 09 0E 00 05 00 00 00 31 32 33 34 35 36"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.packet, HexBytes(c.hex)) << c.name;
}

TEST(RequestBytes, TheLoginModePicksItsFormByTheLanguageType) {
  // A pending character: name "Ann", slot 2, hair colour 5, hair style 3,
  // job -2 (a 16-bit field sent as 32 bits), sex 1.
  CharRecord pending{};
  pending[charrec::kName] = 'A', pending[charrec::kName + 1] = 'n', pending[charrec::kName + 2] = 'n';
  pending[charrec::kSlot] = 2;
  pending[charrec::kHairColor] = 5;
  pending[charrec::kHairStyle] = 3;
  pending[charrec::kJob] = 0xFE, pending[charrec::kJob + 1] = 0xFF;
  pending[charrec::kSex] = 1;
  EXPECT_EQ(loginpackets::MakeCharacter(pending),
            HexBytes("39 0A 41 6E 6E" + Zeros(21) + "02 05 00 03 00 FE FF FF FF 01"));

  struct Case {
    int languageType;
    const char* confirmation;
    std::string hex;
  };
  const Case deletions[] = {
      {3, "abc", "29 08 07 00 00 00 61 62 63 00 00 00"},
      {3, "abcdefgh", "29 08 07 00 00 00 61 62 63 64 65 66"},
      // Language type 0 clears the first byte of a short confirmation only.
      {0, "abc", "29 08 07 00 00 00 00 62 63 00 00 00"},
      {0, "abcdef", "29 08 07 00 00 00 61 62 63 64 65 66"},
      {10, "abc", "FB 01 07 00 00 00 61 62 63" + Zeros(47)},
  };
  for (const Case& c : deletions)
    EXPECT_EQ(loginpackets::DeleteCharacter(c.languageType, 7, c.confirmation), HexBytes(c.hex))
        << c.languageType << " " << c.confirmation;

  std::array<uint8_t, 16> digest{};
  for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(0xA0 + i);
  const std::string head = "04 00 00 00 61 6E 6E" + Zeros(21) + "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF 09";
  EXPECT_EQ(loginpackets::DigestAnswer(0, 4, "ann", digest, 9, 12), HexBytes("DD 01 " + head));
  EXPECT_EQ(loginpackets::DigestAnswer(2, 4, "ann", digest, 9, 12), HexBytes("7C 02 " + head + Zeros(13)));
  EXPECT_EQ(loginpackets::DigestAnswer(5, 4, "ann", digest, 9, 12), HexBytes("FA 01 " + head + "0C"));
}
