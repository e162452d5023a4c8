/*
 * Checks the digests, block ciphers, stream cipher and Base64 code of CipherKit. Algorithms with
 * published vectors are compared with fixed text. The rest are checked by properties: a round trip
 * restores the input, a changed key or message changes the output, and feeding in pieces equals
 * feeding at once. Digests run in the order Init, Update, Final, while ciphers set a key struct
 * first and then pass it to the encrypt and decrypt calls. Hex turns output bytes into comparable
 * text and Message supplies repeatable input.
 */
#include "network/CipherKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Hex(const uint8_t* d, size_t n) {
  std::string s;
  // Two hex digits and the terminating zero that snprintf writes.
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", d[i]);
    s += b;
  }
  return s;
}

// Since 31 is odd, the pattern repeats only after 256 bytes, so swapped or shifted blocks show up.
// It starts 7, 38, 69, and a shorter message is a prefix of a longer one.
std::vector<uint8_t> Message(size_t n) {
  std::vector<uint8_t> m(n);
  for (size_t i = 0; i < n; ++i) m[i] = static_cast<uint8_t>(i * 31 + 7);
  return m;
}

}  // namespace

TEST(Base64, Rfc4648VectorsInBothAlphabets) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, coded] : cases) {
    EXPECT_EQ(Base64Encode(plain, std::strlen(plain), false), coded);
    std::string url = coded;
    // The URL form pads with dots, so "Zg==" becomes "Zg..". Decoding that form below also proves
    // that the decoder takes dots as padding.
    for (char& c : url) c = c == '=' ? '.' : c;
    EXPECT_EQ(Base64Encode(plain, std::strlen(plain), true), url);
    auto back = Base64Decode(url);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::string(back->begin(), back->end()), plain);
  }
  // These 24 bits split into the six-bit values 62, 63, 62, 63, the two places where the alphabets
  // differ.
  const uint8_t high[] = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64Encode(high, 3, false), "+/+/");
  EXPECT_EQ(Base64Encode(high, 3, true), "-_-_");
  // The decoder has no alphabet switch, so it must accept either form, even both in one text.
  for (const char* text : {"+/+/", "-_-_", "+_-/"}) {
    auto d = Base64Decode(text);
    ASSERT_TRUE(d.has_value()) << text;
    EXPECT_EQ(*d, std::vector<uint8_t>(high, high + 3));
  }
}

TEST(Base64, BadInputIsRejected) {
  // In order: a character outside both alphabets, a lone character whose six bits cannot fill a
  // byte, the same after a full group, too much padding, and padding in the middle.
  for (const char* text : {"Zm9v!", "Z", "Zm9vY", "Zg===", "Zm=9v"}) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Sha3, Fips202Vectors) {
  struct Case {
    int bits;
    const char* message;
    const char* digest;
  };
  const Case cases[] = {
      {224, "", "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
      {224, "abc", "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
      {256, "", "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
      {256, "abc", "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
      {384, "abc",
       "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
      {512, "abc",
       "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d"
       "5a56592f8274eec53f0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha3Hex(c.message, std::strlen(c.message), c.bits), c.digest) << c.bits;
  // 200 bytes: more than one rate block of SHA3-256, fed in uneven pieces.
  std::string a(200, 'a');
  Sha3State s;
  ASSERT_TRUE(Sha3Init(&s, 256));
  // 200 is 28 pieces of 7 and a last one of 4, hence the min. The rate of SHA3-256 is 136 bytes,
  // so the piece covering bytes 133 to 139 straddles a block and has to be split inside
  // Sha3Update.
  for (size_t at = 0; at < a.size(); at += 7) Sha3Update(&s, a.data() + at, std::min<size_t>(7, a.size() - at));
  uint8_t d[32];
  Sha3Final(&s, d);
  EXPECT_EQ(Hex(d, 32), "cce34485baf2bf2aca99b94833892a4f52896d3d153f7b840cc4f9fe695f1387");
  // A width that SHA-3 does not define is refused by the return value.
  EXPECT_FALSE(Sha3Init(&s, 160));
}

TEST(Feal, Feal8PublishedVector) {
  const uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  FealKey k;
  ASSERT_TRUE(FealSetKey(&k, key, 8));
  const uint16_t subkeys[16] = {0xDF3B, 0xCA36, 0xF17C, 0x1AEC, 0x45A5, 0xB9C7, 0x26EB, 0xAD25,
                                0x8B2A, 0xECB7, 0xAC50, 0x9D4C, 0x22CD, 0x479B, 0xA8D5, 0x0CB5};
  // Comparing the schedule separately tells a wrong subkey from a wrong round function when the
  // ciphertext below differs.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(k.subkeys[i], subkeys[i]) << i;
  const uint8_t plain[8] = {};
  uint8_t out[8], back[8];
  FealEncrypt(&k, plain, out);
  EXPECT_EQ(Hex(out, 8), "ceef2c86f2490752");
  FealDecrypt(&k, out, back);
  EXPECT_EQ(Hex(back, 8), "0000000000000000");
  EXPECT_FALSE(FealSetKey(&k, key, 7));
}

TEST(Safer, K64PublishedVector) {
  const uint8_t key[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  const uint8_t plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  SaferKey k;
  // The published ciphertext belongs to six rounds; another count gives other output.
  SaferSetKey(&k, key, 6);
  uint8_t out[8], back[8];
  SaferEncrypt(&k, plain, out);
  EXPECT_EQ(Hex(out, 8), "c8f29cdd87783ed9");
  SaferDecrypt(&k, out, back);
  EXPECT_EQ(0, std::memcmp(back, plain, 8));
  // Here the round trip is the whole check, with no known ciphertext per count. The same struct is
  // keyed again for each count, so SaferSetKey must leave nothing behind from a longer schedule.
  for (int rounds = 1; rounds <= 13; ++rounds) {
    SaferSetKey(&k, key, rounds);
    SaferEncrypt(&k, plain, out);
    SaferDecrypt(&k, out, back);
    EXPECT_EQ(0, std::memcmp(back, plain, 8)) << rounds;
  }
}

TEST(Misty1, Rfc2994Vectors) {
  // The example data of RFC 2994: one key, two blocks.
  const uint8_t key[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                           0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  struct Vector {
    uint8_t plain[8];
    const char* cipher;
  } vectors[] = {{{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}, "8b1da5f56ab3d07c"},
                 {{0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10}, "04b68240b13be95d"}};
  Misty1Key k;
  uint8_t out[8] = {}, back[8] = {};
  // A new Misty1Key has to say by itself that it holds no key, since nothing else has touched k
  // here.
  EXPECT_FALSE(Misty1Encrypt(&k, vectors[0].plain, out)) << "no key set yet";
  ASSERT_TRUE(Misty1SetKey(&k, key));
  // Both blocks run under one SetKey call, so encrypting and decrypting must leave the schedule as
  // it was.
  for (const Vector& v : vectors) {
    ASSERT_TRUE(Misty1Encrypt(&k, v.plain, out));
    EXPECT_EQ(Hex(out, 8), v.cipher);
    ASSERT_TRUE(Misty1Decrypt(&k, out, back));
    EXPECT_EQ(0, std::memcmp(back, v.plain, 8));
  }
}

TEST(Ripemd128, PublishedVectorsWithTheStandardStart) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "cdf26213a150dc3ecb610f18f6b38b46"},
      {"abc", "c14a12199c66e4ba84636b0f69144c77"},
      {"message digest", "9e327b3d6e523062afc1132d7df9d1b8"},
  };
  for (const auto& [text, want] : cases) {
    Ripemd128State s;
    Ripemd128Init(&s, kRipemd128StandardInit);
    Ripemd128Update(&s, text.data(), text.size());
    uint8_t d[16];
    Ripemd128Final(&s, d);
    EXPECT_EQ(Hex(d, 16), want) << text;
  }
  // The client's own start values give another digest.
  Ripemd128State s;
  Ripemd128Init(&s);
  Ripemd128Update(&s, "abc", 3);
  uint8_t d[16];
  Ripemd128Final(&s, d);
  EXPECT_NE(Hex(d, 16), "c14a12199c66e4ba84636b0f69144c77");
}

// Digests over pieces equal the digest over the whole message, at every length
// around the block boundaries.
TEST(CipherKitDigests, PiecesMatchWholeAroundBlockBoundaries) {
  // With 64-byte blocks and an eight-byte length at the end, 55 bytes is the longest message whose
  // padding fits the same block, and 56 needs another. 119 and 120 are the same pair one block
  // later.
  for (size_t length : {0, 1, 47, 48, 49, 55, 56, 63, 64, 65, 119, 120, 129, 1000}) {
    auto m = Message(length);
    auto run = [&](size_t piece, int which) {
      // Zeroed because Hex prints all 32 bytes while the 16- and 24-byte digests fill less;
      // leftover stack bytes would make equal digests compare unequal.
      uint8_t d[32] = {};
      auto feed = [&](auto update, auto* state) {
        // An empty message makes no update call at all, so length 0 tests Final straight after
        // Init. Length 129 in pieces of 64 gives 64, 64 and 1.
        for (size_t at = 0; at < m.size(); at += piece) update(state, m.data() + at, std::min(piece, m.size() - at));
      };
      if (which == 0) {
        Ripemd128State s;
        Ripemd128Init(&s);
        feed(Ripemd128Update, &s);
        Ripemd128Final(&s, d);
      } else if (which == 1) {
        SnefruState s;
        SnefruInit(&s, 256);
        feed(SnefruUpdate, &s);
        SnefruFinal(&s, d);
      } else if (which == 2) {
        SnefruState s;
        SnefruInit(&s, 128);
        feed(SnefruUpdate, &s);
        SnefruFinal(&s, d);
      } else {
        TigerState s;
        TigerInit(&s);
        feed(TigerUpdate, &s);
        TigerFinal(&s, d);
      }
      return Hex(d, 32);
    };
    for (int which = 0; which < 4; ++which) {
      // The reference result comes from a single update holding the whole message.
      std::string whole = run(length ? length : 1, which);
      for (size_t piece : {1, 13, 64}) EXPECT_EQ(run(piece, which), whole) << which << " length " << length;
    }
  }
}

TEST(CipherKitDigests, DifferentMessagesAndLengthsGiveDifferentDigests) {
  auto digestAll = [](const std::vector<uint8_t>& m) {
    std::string out;
    uint8_t d[32];
    Ripemd128State r;
    Ripemd128Init(&r);
    Ripemd128Update(&r, m.data(), m.size());
    Ripemd128Final(&r, d);
    out += Hex(d, 16);
    SnefruState s;
    SnefruInit(&s, 128);
    SnefruUpdate(&s, m.data(), m.size());
    SnefruFinal(&s, d);
    out += Hex(d, 16);
    TigerState t;
    TigerInit(&t);
    TigerUpdate(&t, m.data(), m.size());
    TigerFinal(&t, d);
    out += Hex(d, 24);
    return out;
  };
  // A trailing zero byte must change a digest (length padding).
  std::vector<uint8_t> a = Message(48), b = a;
  b.push_back(0);
  std::vector<uint8_t> c = a;
  // One flipped bit at an unchanged length, so a difference here cannot come from the length
  // padding.
  c[0] ^= 1;
  std::string da = digestAll(a), db = digestAll(b), dc = digestAll(c);
  for (int part = 0; part < 3; ++part) {
    // The joined text holds two 16-byte digests of 32 characters at 0 and 32, then the 24-byte
    // Tiger digest of 48 characters at 64. Comparing by part keeps one changed digest from hiding
    // another that stayed the same.
    size_t at = part == 0 ? 0 : part == 1 ? 32 : 64, len = part == 2 ? 48 : 32;
    EXPECT_NE(da.substr(at, len), db.substr(at, len)) << part;
    EXPECT_NE(da.substr(at, len), dc.substr(at, len)) << part;
  }
}

TEST(CipherKitBlockCiphers, RoundTripAndKeySensitivity) {
  const uint8_t plain[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
  uint8_t a[8], b[8], back[8];

  // 5 and 16 are the shortest and longest keys accepted; 10 and 11 lie on either side of the step
  // from 12 to 16 rounds.
  for (size_t length : {5, 10, 11, 16}) {
    auto key = Message(length);
    Cast128Key k;
    ASSERT_TRUE(Cast128SetKey(&k, key.data(), length));
    EXPECT_EQ(k.rounds, length <= 10 ? 12 : 16);
    Cast128Encrypt(&k, plain, a);
    Cast128Decrypt(&k, a, back);
    EXPECT_EQ(0, std::memcmp(back, plain, 8)) << length;
    key[0] ^= 1;
    Cast128SetKey(&k, key.data(), length);
    Cast128Encrypt(&k, plain, b);
    EXPECT_NE(0, std::memcmp(a, b, 8));
  }
  Cast128Key bad;
  EXPECT_FALSE(Cast128SetKey(&bad, plain, 4));
  // The buffer has 8 bytes, so the length must be refused before any key byte past them is read.
  EXPECT_FALSE(Cast128SetKey(&bad, plain, 17));

  WordCipherKey w;
  WordCipherSetKey(&w, "sixteen char key");
  WordCipherEncrypt(&w, plain, a);
  WordCipherDecrypt(&w, a, back);
  EXPECT_EQ(0, std::memcmp(back, plain, 8));
  // Differs from the first key in its last character, so the end of the key has to count too.
  WordCipherSetKey(&w, "sixteen char kez");
  WordCipherEncrypt(&w, plain, b);
  EXPECT_NE(0, std::memcmp(a, b, 8));
}

TEST(CipherKitByteTable, EvenLengthsRoundTripFromTheSameCounter) {
  const char key[] = "table key";
  for (size_t length : {2, 4, 6, 10, 64, 130}) {
    auto m = Message(length);
    std::vector<uint8_t> c(length), back(length);
    // Encrypting moves the counter on, so decryption needs its own struct that starts from the
    // same value; reusing enc would decrypt from a later position.
    ByteTableKey enc, dec;
    ByteTableSetKey(&enc, key, sizeof key);
    ByteTableSetKey(&dec, key, sizeof key);
    ASSERT_TRUE(ByteTableEncrypt(&enc, m.data(), c.data(), length));
    // The counter grows by 4 for each pair of bytes: 10 bytes are 5 pairs, which leaves it at 20.
    EXPECT_EQ(enc.counter, 4 * (length / 2));
    EXPECT_NE(c, m);
    ASSERT_TRUE(ByteTableDecrypt(&dec, c.data(), back.data(), length));
    EXPECT_EQ(back, m) << length;
  }
  ByteTableKey k;
  ByteTableSetKey(&k, key, sizeof key);
  // The output starts at 9 so that a write would show. A refused odd length must leave both the
  // output and the counter alone.
  uint8_t odd[3] = {1, 2, 3}, out[3] = {9, 9, 9};
  EXPECT_FALSE(ByteTableEncrypt(&k, odd, out, 3));
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(k.counter, 0u);
  // Each table of both sets is a permutation of 0..255.
  for (auto& set : k.tables) {
    for (auto& table : set) {
      bool seen[256] = {};
      for (uint8_t v : table) seen[v] = true;
      for (bool s : seen) EXPECT_TRUE(s);
    }
  }
}

TEST(CipherKitSeal, StreamDependsOnKeyAndPositionAndInverts) {
  uint8_t key[20];
  for (int i = 0; i < 20; ++i) key[i] = static_cast<uint8_t>(i * 13);
  auto sk = std::make_unique<SealKey>();
  SealSetKey(sk.get(), key);
  // 1024 words of 4 bytes are one 4096-byte block of key stream.
  std::vector<uint32_t> s0(1024), s1(1024);
  SealKeyStream(sk.get(), 0, s0.data());
  SealKeyStream(sk.get(), 1, s1.data());
  EXPECT_NE(s0, s1);
  auto m = Message(5000);  // more than one 4096-byte block of stream
  std::vector<uint8_t> c(m.size()), back(m.size());
  SealCrypt(sk.get(), 7, m.data(), c.data(), m.size());
  EXPECT_NE(c, m);
  // The same call undoes itself, provided that key and position (7) match. The 5000 bytes take one
  // full block and 904 bytes of the next.
  SealCrypt(sk.get(), 7, c.data(), back.data(), c.size());
  EXPECT_EQ(back, m);
  key[0] ^= 1;
  auto other = std::make_unique<SealKey>();
  SealSetKey(other.get(), key);
  std::vector<uint32_t> o0(1024);
  SealKeyStream(other.get(), 0, o0.data());
  EXPECT_NE(o0, s0);
}
