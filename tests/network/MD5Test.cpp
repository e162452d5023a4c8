/*
 * Compares MD5 digests, as lowercase hex, with known values and with each other. DigestInPieces
 * runs init, updates and final over a text cut into pieces, so one message can reach the context
 * across different block boundaries. The later tests drive the context directly to cover ignored
 * lengths, reuse after a final, wiping and the order of two inputs.
 */
#include "network/MD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Two digits per byte with the leading zero kept, so 0x0c gives "0c"; the buffer holds them and
// the terminator.
std::string Hex(const uint8_t* d, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", d[i]);
    s += b;
  }
  return s;
}

// The piece must be above zero, or the loop would not advance. Empty text makes no update call at
// all, and the last piece is cut to what is left: 80 bytes by 63 go in as 63 and 17.
std::string DigestInPieces(const std::string& text, size_t piece) {
  MD5Context c;
  MD5Init(&c);
  for (size_t at = 0; at < text.size(); at += piece) {
    size_t n = std::min(piece, text.size() - at);
    MD5Update(&c, text.data() + at, static_cast<int32_t>(n));
  }
  uint8_t d[16];
  MD5Final(&c, d);
  return Hex(d, 16);
}

}  // namespace

TEST(MD5, Rfc1321Suite) {
  const std::pair<std::string, const char*> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, want] : suite) {
    // MD5 works on 64-byte blocks, so these sizes fall just short of, on and just past a block;
    // 1000 takes each text here in one call.
    for (size_t piece : {size_t(1), size_t(63), size_t(64), size_t(65), size_t(1000)}) {
      EXPECT_EQ(DigestInPieces(text, piece), want) << '"' << text << "\" in pieces of " << piece;
    }
  }
}

TEST(MD5, LongMessageInPiecesMatchesOneCall) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text.push_back(static_cast<char>(i * 7 + 3));
  std::string whole = DigestInPieces(text, text.size());
  for (size_t piece : {1, 63, 64, 65}) EXPECT_EQ(DigestInPieces(text, piece), whole) << piece;
}

TEST(MD5, NegativeOrZeroLengthAddsNothing) {
  MD5Context c;
  MD5Init(&c);
  MD5Update(&c, "abc", -5);
  MD5Update(&c, "abc", 0);
  uint8_t d[16];
  MD5Final(&c, d);
  EXPECT_EQ(Hex(d, 16), "d41d8cd98f00b204e9800998ecf8427e");
}

// Bytes at any address give the same digest; a wiped context adds and
// gives nothing, and a final starts a new digest.
TEST(MD5, UnalignedInputWipeAndRestart) {
  std::vector<uint8_t> storage(200 + 1, 0x5A);
  auto digest = [](const uint8_t* bytes, size_t n) {
    MD5Context c;
    MD5Init(&c);
    MD5Update(&c, bytes, static_cast<int32_t>(n));
    uint8_t d[16];
    MD5Final(&c, d);
    return Hex(d, 16);
  };
  std::vector<uint8_t> aligned(200, 0x5A);
  EXPECT_EQ(digest(storage.data() + 1, 200), digest(aligned.data(), 200));

  MD5Context c;
  MD5Init(&c);
  MD5Update(&c, "abc", 3);
  uint8_t d[16];
  MD5Final(&c, d);
  EXPECT_EQ(Hex(d, 16), "900150983cd24fb0d6963f7d28e17f72");
  // No MD5Init is needed here: the final above has already started a new digest.
  MD5Update(&c, "a", 1);
  MD5Final(&c, d);
  EXPECT_EQ(Hex(d, 16), "0cc175b9c0f1b6a831c399e269772661");
  MD5Update(&c, "abc", 3);
  MD5Wipe(&c);
  MD5Update(&c, "abc", 3);
  MD5Final(&c, d);
  // Zeros, not the empty message's digest, tell a wiped context from a fresh one.
  EXPECT_EQ(Hex(d, 16), "00000000000000000000000000000000");
}

// The digest login: MD5 over the password and the server's key, in either order.
TEST(MD5, DigestLoginOrder) {
  auto digest = [](const std::string& first, const std::string& second) {
    MD5Context c;
    MD5Init(&c);
    MD5Update(&c, first.data(), static_cast<int32_t>(first.size()));
    MD5Update(&c, second.data(), static_cast<int32_t>(second.size()));
    uint8_t d[16];
    MD5Final(&c, d);
    return Hex(d, 16);
  };
  EXPECT_EQ(digest("pass", "word"), DigestInPieces("password", 8));
  EXPECT_NE(digest("pass", "word"), digest("word", "pass"));
}
