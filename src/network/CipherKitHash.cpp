// The digests of the cipher kit: RIPEMD-128-type, Snefru-type and Tiger-type.
#include <algorithm>
#include <cstring>

#include "network/CipherKit.h"
#include "network/CipherKitTables.h"

using cipherkit::Rotl32;
using cipherkit::TableGenerator;

namespace {

// The 64-byte block feed of the RIPEMD-128-type and Tiger-type digests: whole
// blocks go to `compress`, the rest waits in the state's buffer.
template <typename State, typename Compress>
void FeedBlocks(State* s, const void* data, size_t length, Compress compress) {
  const auto* in = static_cast<const uint8_t*>(data);
  // This counts the padding too, since the closing step feeds its bytes through the same path; a
  // reader of the message's length has to take it before that.
  s->length += length;
  while (length > 0) {
    // Between calls used stays in 0..63, so n is at least 1 and the loop ends. With 60 bytes
    // waiting and 10 arriving, 4 complete the block, it is compressed, and the other 6 wait at the
    // buffer's start.
    size_t n = std::min(length, 64 - s->used);
    std::memcpy(s->buffer + s->used, in, n);
    s->used += n;
    in += n;
    length -= n;
    if (s->used == 64) {
      compress(s->buffer);
      s->used = 0;
    }
  }
}

// Their closing padding: the marker byte, zeros up to 56 bytes of a block,
// then the message's length in bits, low byte first.
template <typename State, typename Update>
void PadWithBitLength(State* s, uint8_t marker, Update update) {
  // Read before the updates below, which add the padding to s->length and would spoil the count.
  uint64_t bits = s->length * 8;
  uint8_t pad[72] = {marker};
  // Brings the block to exactly 56 bytes, leaving 8 for the count. With 55 bytes waiting the
  // marker alone is enough; with 56 there is no room left, so 64 bytes run through this block into
  // the next. That is the longest case, and it fits pad.
  size_t padLength = (s->used < 56) ? 56 - s->used : 120 - s->used;
  uint8_t count[8];
  for (int i = 0; i < 8; ++i) count[i] = static_cast<uint8_t>(bits >> (8 * i));
  update(s, pad, padLength);
  // These 8 bytes complete the block, so the last compression happens inside this call and used
  // ends at 0.
  update(s, count, 8);
}

}  // namespace

// ---- RIPEMD-128-type -------------------------------------------------------
const uint32_t kRipemd128TypeInit[4] = {0x3C2D1E0Fu, 0x8A7B6C5Du, 0xF1E2D3C4u, 0x5B4A6978u};
const uint32_t kRipemd128StandardInit[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

namespace {

// Which message word each of the 64 steps reads: kR for the left line, kRp for the right. Each row
// of 16 names every word once, so a round uses the whole block.
constexpr uint8_t kR[64] = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
                            7, 4, 13, 1,  10, 6,  15, 3,  12, 0, 9,  5,  2,  14, 11, 8,
                            3, 10, 14, 4, 9,  15, 8,  1,  2,  7, 0,  6,  13, 11, 5,  12,
                            1, 9, 11, 10, 0,  8,  12, 4,  13, 3, 7,  15, 14, 5,  6,  2};
constexpr uint8_t kRp[64] = {5,  14, 7,  0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12,
                             6,  11, 3,  7, 0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,
                             15, 5,  1,  3, 7, 14, 6,  9,  11, 8,  12, 2,  10, 0,  4,  13,
                             8,  6,  4,  1, 3, 11, 15, 0,  5,  12, 2,  13, 9,  7,  10, 14};
constexpr uint8_t kS[64] = {11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,
                            7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12,
                            11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,
                            11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12};
constexpr uint8_t kSp[64] = {8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,
                             9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,
                             9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,
                             15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8};
constexpr uint32_t kK[4] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu};
constexpr uint32_t kKp[4] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x00000000u};

// The left line asks for functions 0 to 3 in order and the right line for 3 down to 0, so the two
// lines use different functions in every round.
inline uint32_t RmdF(int j, uint32_t x, uint32_t y, uint32_t z) {
  switch (j) {
    case 0: return x ^ y ^ z;
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    default: return (x & z) | (y & ~z);
  }
}

// Runs two independent lines from the same chaining value over the same block, then adds both into
// the old value. The words are read low byte first whatever the machine's byte order.
void RmdCompress(uint32_t h[4], const uint8_t block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) {
    x[i] = uint32_t(block[4 * i]) | (uint32_t(block[4 * i + 1]) << 8) | (uint32_t(block[4 * i + 2]) << 16) |
           (uint32_t(block[4 * i + 3]) << 24);
  }
  uint32_t al = h[0], bl = h[1], cl = h[2], dl = h[3];
  uint32_t ar = h[0], br = h[1], cr = h[2], dr = h[3];
  for (int i = 0; i < 64; ++i) {
    int round = i / 16;
    uint32_t t = Rotl32(al + RmdF(round, bl, cl, dl) + x[kR[i]] + kK[round], kS[i]);
    al = dl;
    dl = cl;
    cl = bl;
    bl = t;
    t = Rotl32(ar + RmdF(3 - round, br, cr, dr) + x[kRp[i]] + kKp[round], kSp[i]);
    ar = dr;
    dr = cr;
    cr = br;
    br = t;
  }
  // Each new word mixes an old word with one from either line, shifted by one place. The new h[0]
  // waits in t because the old h[0] is still needed for h[3].
  uint32_t t = h[1] + cl + dr;
  h[1] = h[2] + dl + ar;
  h[2] = h[3] + al + br;
  h[3] = h[0] + bl + cr;
  h[0] = t;
}

}  // namespace

// The caller picks the starting words, so the same code gives different digests for the two init
// arrays above. Both sides of an exchange must use the same one.
void Ripemd128Init(Ripemd128State* s, const uint32_t init[4]) {
  std::memcpy(s->h, init, sizeof s->h);
  s->length = 0;
  s->used = 0;
}

void Ripemd128Update(Ripemd128State* s, const void* data, size_t length) {
  FeedBlocks(s, data, length, [s](const uint8_t* block) { RmdCompress(s->h, block); });
}

// Writes the four words low byte first. The state holds the finished digest afterwards, so it
// needs Ripemd128Init before another message.
void Ripemd128Final(Ripemd128State* s, uint8_t digest[16]) {
  PadWithBitLength(s, 0x80, Ripemd128Update);
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 4; ++b) digest[4 * i + b] = static_cast<uint8_t>(s->h[i] >> (8 * b));
  }
}

// ---- Snefru-type -----------------------------------------------------------
namespace {

constexpr int kSnefruPasses = 8;
constexpr int kRotationSchedule[4] = {16, 8, 16, 24};

struct SnefruBoxes {
  uint32_t box[2 * kSnefruPasses][256];
};

// Built on the first call and shared from then on; the language makes that first build happen once
// even with several threads. The fill order is part of the digest: drawing the values in another
// order changes every result.
const SnefruBoxes& Snefru() {
  static const SnefruBoxes boxes = [] {
    SnefruBoxes b{};
    TableGenerator gen(0x5E5E0F2E00000008ULL);
    for (auto& table : b.box) {
      for (uint32_t& v : table) v = gen.Next32();
    }
    return b;
  }();
  return boxes;
}

// The 512-bit permutation: per pass, each word's low byte picks an entry of the
// pass's table for its word pair, which is mixed into both neighbours; after
// each sweep all words rotate by the schedule.
void SnefruE512(uint32_t block[16]) {
  const SnefruBoxes& b = Snefru();
  for (int pass = 0; pass < kSnefruPasses; ++pass) {
    for (int sweep = 0; sweep < 4; ++sweep) {
      for (int i = 0; i < 16; ++i) {
        // Each pass owns two tables, and pairs of words alternate between them: in pass 3, words 4
        // and 5 use table 6, words 6 and 7 use table 7.
        uint32_t entry = b.box[2 * pass + ((i / 2) & 1)][block[i] & 0xFF];
        // The change is made in place, so word i + 1 is already altered when its turn comes; the
        // sweep can't be reordered or run in parallel. The masks close the ring: word 15 changes
        // words 14 and 0.
        block[(i + 1) & 15] ^= entry;
        block[(i + 15) & 15] ^= entry;
      }
      // A left turn by 32 - n is a right turn by n. The turns 16, 8, 16 and 24 bring bytes 0, 2, 3
      // and 1 of a word into the low position in turn, so every byte position serves as index once
      // per pass, and the total of 64 restores the alignment.
      for (int i = 0; i < 16; ++i) block[i] = Rotl32(block[i], 32 - kRotationSchedule[sweep]);
    }
  }
}

// The chaining value fills the front of the 16 words and message data the rest: 4 chain words
// leave 48 bytes of data, 8 leave 32. The data words are read high byte first.
void SnefruCompress(SnefruState* s, const uint8_t* data) {
  uint32_t block[16], input[16];
  const int chainWords = s->outputWords;
  for (int i = 0; i < chainWords; ++i) input[i] = s->chain[i];
  for (int i = chainWords; i < 16; ++i) {
    const uint8_t* p = data + 4 * (i - chainWords);
    input[i] = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  }
  std::memcpy(block, input, sizeof block);
  SnefruE512(block);
  // The permutation alone could be run backwards; mixing its last words, in reverse order, with
  // the untouched input prevents that. This is why input is kept apart from block.
  for (int i = 0; i < chainWords; ++i) s->chain[i] = input[i] ^ block[15 - i];
}

size_t SnefruBlockBytes(const SnefruState* s) { return static_cast<size_t>(64 - 4 * s->outputWords); }

}  // namespace

// Any size but 128 or 256 is refused with the state untouched. The other functions derive their
// block size from outputWords, so this must succeed before they are called.
bool SnefruInit(SnefruState* s, int outputBits) {
  if (outputBits != 128 && outputBits != 256) return false;
  s->outputWords = outputBits / 32;
  std::memset(s->chain, 0, sizeof s->chain);
  std::memset(s->buffer, 0, sizeof s->buffer);
  s->used = 0;
  s->length = 0;
  return true;
}

void SnefruUpdate(SnefruState* s, const void* data, size_t length) {
  const auto* in = static_cast<const uint8_t*>(data);
  const size_t blockBytes = SnefruBlockBytes(s);
  s->length += length;
  while (length > 0) {
    size_t n = std::min(length, blockBytes - s->used);
    std::memcpy(s->buffer + s->used, in, n);
    s->used += n;
    in += n;
    length -= n;
    if (s->used == blockBytes) {
      SnefruCompress(s, s->buffer);
      s->used = 0;
    }
  }
}

void SnefruFinal(SnefruState* s, uint8_t* digest) {
  const size_t blockBytes = SnefruBlockBytes(s);
  // When the message is empty or ends on a block boundary nothing is waiting, and only the length
  // block below is compressed.
  if (s->used > 0) {  // the last partial block is padded with 0 bytes
    std::memset(s->buffer + s->used, 0, blockBytes - s->used);
    SnefruCompress(s, s->buffer);
  }
  // A last block holding the message length in bits (big-endian, at the end).
  uint8_t lengthBlock[64] = {};
  // The zero padding went straight into the buffer, not through SnefruUpdate, so length still
  // counts message bytes only. It also tells apart messages that differ just in trailing zeros.
  uint64_t bits = s->length * 8;
  // With 48-byte blocks the count fills bytes 40 to 47, with 32-byte blocks bytes 24 to 31.
  for (int i = 0; i < 8; ++i) lengthBlock[blockBytes - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
  SnefruCompress(s, lengthBlock);
  for (int i = 0; i < s->outputWords; ++i) {
    digest[4 * i] = static_cast<uint8_t>(s->chain[i] >> 24);
    digest[4 * i + 1] = static_cast<uint8_t>(s->chain[i] >> 16);
    digest[4 * i + 2] = static_cast<uint8_t>(s->chain[i] >> 8);
    digest[4 * i + 3] = static_cast<uint8_t>(s->chain[i]);
  }
  s->used = 0;
}

// ---- Tiger-type ------------------------------------------------------------
namespace {

struct TigerBoxes {
  uint64_t t[4][256];
};

const TigerBoxes& Tiger() {
  static const TigerBoxes boxes = [] {
    TigerBoxes b{};
    TableGenerator gen(0x7167E55000000192ULL);
    for (auto& table : b.t) {
      for (uint64_t& v : table) v = gen.Next64();
    }
    return b;
  }();
  return boxes;
}

// Mixes x into c, then uses the even bytes of the new c to change a and the odd ones to change b.
// The lambda reads c by reference, so it must run after the XOR.
inline void TigerRound(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x, uint64_t mul) {
  const TigerBoxes& t = Tiger();
  c ^= x;
  auto byte = [&](int i) { return static_cast<uint8_t>(c >> (8 * i)); };
  a -= t.t[0][byte(0)] ^ t.t[1][byte(2)] ^ t.t[2][byte(4)] ^ t.t[3][byte(6)];
  b += t.t[3][byte(1)] ^ t.t[2][byte(3)] ^ t.t[1][byte(5)] ^ t.t[0][byte(7)];
  b *= mul;
}

// The three registers swap roles from round to round, so each in turn supplies the table indexes.
inline void TigerPass(uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t x[8], uint64_t mul) {
  TigerRound(a, b, c, x[0], mul);
  TigerRound(b, c, a, x[1], mul);
  TigerRound(c, a, b, x[2], mul);
  TigerRound(a, b, c, x[3], mul);
  TigerRound(b, c, a, x[4], mul);
  TigerRound(c, a, b, x[5], mul);
  TigerRound(a, b, c, x[6], mul);
  TigerRound(b, c, a, x[7], mul);
}

// Works in place, and nearly every line reads words changed just before it, so the order of the
// lines is part of the result.
inline void TigerKeySchedule(uint64_t x[8]) {
  x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ULL;
  x[1] ^= x[0];
  x[2] += x[1];
  x[3] -= x[2] ^ ((~x[1]) << 19);
  x[4] ^= x[3];
  x[5] += x[4];
  x[6] -= x[5] ^ ((~x[4]) >> 23);
  x[7] ^= x[6];
  x[0] += x[7];
  x[1] -= x[0] ^ ((~x[7]) << 19);
  x[2] ^= x[1];
  x[3] += x[2];
  x[4] -= x[3] ^ ((~x[2]) >> 23);
  x[5] ^= x[4];
  x[6] += x[5];
  x[7] -= x[6] ^ 0x0123456789ABCDEFULL;
}

void TigerCompress(uint64_t h[3], const uint8_t block[64]) {
  uint64_t x[8];
  for (int i = 0; i < 8; ++i) {
    uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= uint64_t(block[8 * i + b]) << (8 * b);
    x[i] = v;
  }
  uint64_t a = h[0], b = h[1], c = h[2];
  // The three passes differ in multiplier, in register order and, through the key schedule between
  // them, in message words.
  TigerPass(a, b, c, x, 5);
  TigerKeySchedule(x);
  TigerPass(c, a, b, x, 7);
  TigerKeySchedule(x);
  TigerPass(b, c, a, x, 9);
  // Folds the old chaining value back in with a different operation per word; h[1] is subtracted
  // from b, not the reverse.
  h[0] ^= a;
  h[1] = b - h[1];
  h[2] += c;
}

}  // namespace

void TigerInit(TigerState* s) {
  s->h[0] = 0x0123456789ABCDEFULL;
  s->h[1] = 0xFEDCBA9876543210ULL;
  s->h[2] = 0xF096A5B4C3B2E187ULL;
  s->length = 0;
  s->used = 0;
}

void TigerUpdate(TigerState* s, const void* data, size_t length) {
  FeedBlocks(s, data, length, [s](const uint8_t* block) { TigerCompress(s->h, block); });
}

// Differs from the RIPEMD-type ending in its marker byte, 0x01, and in writing three 64-bit words,
// low byte first.
void TigerFinal(TigerState* s, uint8_t digest[24]) {
  PadWithBitLength(s, 0x01, TigerUpdate);
  for (int i = 0; i < 3; ++i) {
    for (int b = 0; b < 8; ++b) digest[8 * i + b] = static_cast<uint8_t>(s->h[i] >> (8 * b));
  }
}
