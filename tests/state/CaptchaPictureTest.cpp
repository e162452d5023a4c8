// The captcha pictures: a picture compressed by Python's zlib arriving in
// pieces and inflated, pieces dropped for another key, for their length or
// past the announced size, a corrupt stream, the registration's checks of a
// chosen bitmap, and the macro check's countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "state/macro/CaptchaPicture.h"

namespace {

using namespace state::macro;
using Bytes = std::vector<uint8_t>;
using Piece = CaptchaPicture::Piece;

// zlib.compress(bytes((i * 7 + 3) % 251 for i in range(1500)), 9)
const Bytes kCompressed = {
    0x78, 0xDA, 0x63, 0xE6, 0x12, 0x94, 0x90, 0x57, 0xD3, 0x35, 0xB1, 0x76, 0xF2, 0x0C, 0x08, 0x8F,
    0x4B, 0xCD, 0x29, 0xAE, 0x6A, 0xEC, 0xE8, 0x9F, 0x36, 0x77, 0xC9, 0xEA, 0x4D, 0x3B, 0x0F, 0x1C,
    0x3F, 0x77, 0xF5, 0xCE, 0xE3, 0x57, 0x1F, 0x7F, 0xB0, 0x70, 0x0B, 0x49, 0x2A, 0xA8, 0xEB, 0x99,
    0xDA, 0x38, 0x7B, 0x05, 0x46, 0xC4, 0xA7, 0xE5, 0x96, 0x54, 0x37, 0x75, 0x4E, 0x98, 0x3E, 0x6F,
    0xE9, 0x9A, 0xCD, 0xBB, 0x0E, 0x9E, 0x38, 0x7F, 0xED, 0xEE, 0x93, 0xD7, 0x9F, 0x7E, 0xB2, 0xF2,
    0x08, 0x4B, 0x29, 0x6A, 0xE8, 0x9B, 0xD9, 0xBA, 0x78, 0x07, 0x45, 0x26, 0xA4, 0xE7, 0x95, 0xD6,
    0x34, 0x77, 0x4D, 0x9C, 0x31, 0x7F, 0xD9, 0xDA, 0x2D, 0xBB, 0x0F, 0x9D, 0xBC, 0x70, 0xFD, 0xDE,
    0xD3, 0x37, 0x9F, 0x7F, 0xB1, 0xF1, 0x8A, 0x48, 0x2B, 0x69, 0x1A, 0x98, 0xDB, 0xB9, 0xFA, 0x04,
    0x47, 0x25, 0x66, 0xE4, 0x97, 0xD5, 0xB6, 0x74, 0x4F, 0x9A, 0xB9, 0x60, 0xF9, 0xBA, 0xAD, 0x7B,
    0x0E, 0x9F, 0xBA, 0x78, 0xE3, 0xFE, 0xB3, 0xB7, 0x5F, 0x18, 0xD8, 0xF9, 0x44, 0x65, 0x94, 0xB5,
    0x0C, 0x2D, 0xEC, 0xDD, 0x7C, 0x43, 0xA2, 0x93, 0x32, 0x0B, 0xCA, 0xEB, 0x5A, 0x7B, 0x26, 0xCF,
    0x5A, 0xB8, 0x62, 0xFD, 0xB6, 0xBD, 0x47, 0x4E, 0x5F, 0xBA, 0xF9, 0xE0, 0xF9, 0xBB, 0xAF, 0x8C,
    0x1C, 0xFC, 0x62, 0xB2, 0x2A, 0xDA, 0x46, 0x96, 0x0E, 0xEE, 0x7E, 0xA1, 0x31, 0xC9, 0x59, 0x85,
    0x15, 0xF5, 0x6D, 0xBD, 0x53, 0x66, 0x2F, 0x5A, 0xB9, 0x61, 0xFB, 0xBE, 0xA3, 0x67, 0x2E, 0xDF,
    0x7A, 0xF8, 0xE2, 0xFD, 0x37, 0x26, 0x4E, 0x01, 0x71, 0x39, 0x55, 0x1D, 0x63, 0x2B, 0x47, 0x0F,
    0xFF, 0xB0, 0xD8, 0x94, 0xEC, 0xA2, 0xCA, 0x86, 0xF6, 0xBE, 0xA9, 0x73, 0x16, 0xAF, 0xDA, 0xB8,
    0x63, 0xFF, 0xB1, 0xB3, 0x57, 0x6E, 0x3F, 0x7A, 0xF9, 0xE1, 0x3B, 0xF3, 0xA8, 0xD7, 0x47, 0xBD,
    0x3E, 0xEA, 0xF5, 0x51, 0xAF, 0x0F, 0x57, 0xAF, 0x03, 0x00, 0x27, 0x74, 0xDA, 0x18,
};

Bytes Raw() {
  Bytes raw;
  // The values repeat every 251 bytes and first wrap at i = 36, where 255 % 251 gives 4.
  for (int i = 0; i < 1500; ++i) raw.push_back(static_cast<uint8_t>((i * 7 + 3) % 251));
  return raw;
}

constexpr CaptchaKey kKey = {'K', 'E', 'Y', '1'};

// A 24-bit bitmap file of the size, every pixel grey.
Bytes Bitmap(int width, int height) {
  // Bitmap rows are padded to a multiple of four bytes: 220 pixels take 660 bytes as they are,
  // while 221 take 663 and become 664.
  const int stride = (width * 3 + 3) & ~3;
  const uint32_t image = static_cast<uint32_t>(stride * height), size = 54 + image;
  Bytes b;
  // Bitmap fields are little-endian, so the low byte goes first; u32 builds on this by writing the
  // low half first.
  auto u16 = [&b](uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // These writes must keep their order and add up to 54 bytes, 14 of file header and 40 of info
  // header, because u32(54) tells the reader where the pixels start.
  b.push_back('B'), b.push_back('M');
  u32(size), u32(0), u32(54), u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height));
  u16(1), u16(24), u32(0), u32(image), u32(2835), u32(2835), u32(0), u32(0);
  // Growing to the full size appends only what follows the headers, 59400 bytes for 220x90, so any
  // row padding holds 0x80 as well.
  b.resize(size, 0x80);
  return b;
}

}  // namespace

TEST(CaptchaPictureTest, PiecesOfPythonsZlibStreamInflateOnceWhole) {
  CaptchaPicture picture;
  picture.Begin(kKey, static_cast<uint16_t>(kCompressed.size()));
  std::vector<Piece> results;
  // The 286 bytes go in as 100, 100 and 86; the min keeps the last span inside the vector. Only
  // the piece that reaches the size announced to Begin answers kComplete.
  for (size_t at = 0; at < kCompressed.size(); at += 100) {
    const size_t n = std::min<size_t>(100, kCompressed.size() - at);
    results.push_back(picture.Add(kKey, std::span(kCompressed).subspan(at, n)));
  }
  EXPECT_EQ(results, (std::vector<Piece>{Piece::kKept, Piece::kKept, Piece::kComplete}));
  EXPECT_EQ(picture.Picture(), Raw());
  // Our compression inflates back the same.
  const std::optional<Bytes> again = CompressPicture(Raw());
  ASSERT_TRUE(again);
  // Only the round trip is compared, since zlib may pack the same input into other bytes than
  // kCompressed, depending on level and build.
  EXPECT_EQ(InflatePicture(*again), Raw());
}

// The cases share one picture and must run in order, because each received count builds on the
// pieces kept before: 0, 0, 1000, 2000, and still 2000 after the piece that would have made 3000.
TEST(CaptchaPictureTest, PiecesThatDoNotBelongAreDropped) {
  CaptchaPicture picture;
  picture.Begin(kKey, 2000);
  const Bytes big(1025, 1), fits(1000, 1);
  const struct {
    const char* what;
    CaptchaKey key;
    // A reference, so the cases share the two buffers declared above, which must outlive the
    // array.
    const Bytes& piece;
    Piece result;
    size_t received;
  } cases[] = {
      {"another key", {'K', 'E', 'Y', '2'}, fits, Piece::kDropped, 0},
      {"a piece over 1024 bytes", kKey, big, Piece::kDropped, 0},
      {"a piece that fits", kKey, fits, Piece::kKept, 1000},
      {"another that fits", kKey, fits, Piece::kComplete, 2000},
      {"one past the announced size", kKey, fits, Piece::kDropped, 2000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picture.Add(c.key, c.piece), c.result) << c.what;
    EXPECT_EQ(picture.Received(), c.received) << c.what;
  }
  // kComplete says only that the announced length was reached; whether the bytes inflate shows
  // here, as an empty picture.
  EXPECT_TRUE(picture.Picture().empty());  // 2000 bytes of 1 are no zlib stream
  // Keys compare as text: bytes after a 0 do not count.
  EXPECT_TRUE(SameKey({'A', 0, 'x', 'y'}, {'A', 0, 'z', 'w'}));
  EXPECT_FALSE(SameKey({'A', 'B', 0, 0}, {'A', 'C', 0, 0}));
  // A second start drops what came, whatever its key.
  picture.Begin({'N', 0, 0, 0}, 10);
  EXPECT_EQ(picture.Received(), 0u);
  // Ten bytes would exactly fill the newly announced size, so the old key is the one reason left
  // for the drop.
  EXPECT_EQ(picture.Add(kKey, Bytes(10, 1)), Piece::kDropped);
}

TEST(CaptchaPictureTest, TruncatedOrOversizeStreamsGiveNoPicture) {
  // A zlib stream ends in a four-byte checksum, so cutting five bytes also takes the last byte of
  // compressed data. The result is no picture at all, not a partial one.
  EXPECT_FALSE(InflatePicture(std::span(kCompressed).first(kCompressed.size() - 5)));
  // One byte over the limit in an otherwise valid stream: CompressPicture accepts the length, and
  // the refusal comes when inflating.
  const std::optional<Bytes> huge = CompressPicture(Bytes(CaptchaPicture::kPictureBytes + 1, 7));
  ASSERT_TRUE(huge);
  EXPECT_FALSE(InflatePicture(*huge));
}

TEST(CaptchaPictureTest, OnlyBitmapsOf220By90AreRegistered) {
  const struct {
    int width, height;
    const char* error;
  } cases[] = {{220, 90, ""}, {221, 90, "image size error"}, {220, 89, "image size error"}};
  for (const auto& c : cases) {
    const Bytes file = Bitmap(c.width, c.height);
    const CaptchaUpload upload = PrepareUpload(file);
    EXPECT_EQ(upload.error, c.error) << c.width << "x" << c.height;
    // Exactly one of the two results is filled: the compressed bytes on success, the error text
    // otherwise.
    EXPECT_EQ(upload.compressed.empty(), !upload.error.empty()) << c.width << "x" << c.height;
  }
  // The "BM" signature alone is not enough; four bytes cannot hold the headers.
  EXPECT_EQ(PrepareUpload(Bytes{'B', 'M', 1, 2}).error, "not a bitmap");
}

TEST(CaptchaPictureTest, TheCountdownClampsAtZeroAndMeasuresAgainstTheFirstLimit) {
  MacroCountdown countdown;
  EXPECT_EQ(countdown.BarWidth(5000, 220), 0);  // nothing started
  EXPECT_FALSE(countdown.Start(3, 0, 1000));    // a first limit of 0 measures nothing
  EXPECT_EQ(countdown.BarWidth(1000, 220), 0);
  EXPECT_TRUE(countdown.Start(2, 60000, 2000));
  EXPECT_EQ(countdown.firstLimitMs, 60000u);  // taken from the first limit that is not 0
  // The limit runs out at 2000 + 60000 = 62000, so 30000 ms remain at 32000, and 30000 * 220 /
  // 60000 = 110.
  EXPECT_EQ(countdown.BarWidth(32000, 220), 110);
  EXPECT_EQ(countdown.RemainingMs(62000), 0u);
  // Long past the end the result stays 0, where a plain unsigned subtraction would wrap to a huge
  // number.
  EXPECT_EQ(countdown.RemainingMs(900000), 0u);
  countdown.Start(1, 120000, 100000);
  EXPECT_EQ(countdown.BarWidth(100000, 220), 440);  // a longer limit than the first
  // A limit billions of times the first: the width stops at the int's bounds.
  MacroCountdown far;
  far.Start(1, 1, 0);
  far.Start(1, 4000000000u, 0);
  // 4000000000 * 220 / 1 is 880000000000, far above the int maximum of 2147483647; the negative
  // width takes the same product below the minimum.
  EXPECT_EQ(far.BarWidth(0, 220), std::numeric_limits<int>::max());
  EXPECT_EQ(far.BarWidth(0, -220), std::numeric_limits<int>::min());
}
