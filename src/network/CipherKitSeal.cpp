// The SEAL-type stream cipher of the cipher kit: tables generated from the key
// by a SHA-1-style compression of an index (with round constants of its own),
// and a key stream from a 9-bit-index walk over those tables.
#include <cstring>

#include "network/CipherKit.h"
#include "network/CipherKitTables.h"

using cipherkit::Rotl32;

namespace {

constexpr uint32_t kGammaConstants[4] = {0x6C3A9F1Du, 0x3B8E27C5u, 0xA47D51E9u, 0xD2196B83u};

// Five words of the table generator for index i under the 160-bit key.
void Gamma(const uint32_t key[5], uint32_t index, uint32_t out[5]) {
  // Only w[0] is set, so the index is the sole difference between two calls under one key; the
  // expansion below spreads it over the later words.
  uint32_t w[80] = {};
  w[0] = index;
  for (int t = 16; t < 80; ++t) w[t] = Rotl32(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = key[0], b = key[1], c = key[2], d = key[3], e = key[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f;
    if (t < 20) f = (b & c) | (~b & d);
    else if (t < 40) f = b ^ c ^ d;
    else if (t < 60) f = (b & c) | (b & d) | (c & d);
    else f = b ^ c ^ d;
    uint32_t temp = Rotl32(a, 5) + f + e + w[t] + kGammaConstants[t / 20];
    e = d;
    d = c;
    c = Rotl32(b, 30);
    b = a;
    a = temp;
  }
  // Adding the key words back keeps the 80 steps from simply being run backwards to the key.
  out[0] = key[0] + a;
  out[1] = key[1] + b;
  out[2] = key[2] + c;
  out[3] = key[3] + d;
  out[4] = key[4] + e;
}

// One Gamma call yields five words, so a new one is made at every fifth entry: entry 7 is word 2
// of index base + 1. Words left over from the last call are dropped.
void Table(const uint32_t key[5], uint32_t base, uint32_t* table, int count) {
  uint32_t block[5];
  for (int i = 0; i < count; ++i) {
    if (i % 5 == 0) Gamma(key, base + static_cast<uint32_t>(i / 5), block);
    table[i] = block[i % 5];
  }
}

inline uint32_t Rotr9(uint32_t x) { return (x >> 9) | (x << 23); }

}  // namespace

void SealSetKey(SealKey* k, const uint8_t key[20]) {
  uint32_t words[5];
  for (int i = 0; i < 5; ++i) {
    words[i] = (uint32_t(key[4 * i]) << 24) | (uint32_t(key[4 * i + 1]) << 16) | (uint32_t(key[4 * i + 2]) << 8) |
               key[4 * i + 3];
  }
  // The 512 entries take indexes 0 to 102, far below the next base, so no two tables share a Gamma
  // output.
  Table(words, 0x0000, k->t, 512);
  Table(words, 0x1000, k->s, 256);
  Table(words, 0x2000, k->r, 16);
}

// Fills 1024 words for one n: four rounds of 64 steps with four words each. The same key and n
// give the same stream again.
void SealKeyStream(const SealKey* k, uint32_t n, uint32_t out[1024]) {
  const uint32_t* T = k->t;
  const uint32_t* S = k->s;
  int at = 0;
  for (int l = 0; l < 4; ++l) {
    uint32_t a = n ^ k->r[4 * l];
    uint32_t b = Rotl32(n, 24) ^ k->r[4 * l + 1];
    uint32_t c = Rotl32(n, 16) ^ k->r[4 * l + 2];
    uint32_t d = Rotl32(n, 8) ^ k->r[4 * l + 3];
    uint32_t p, q;
    for (int j = 0; j < 2; ++j) {
      // The mask keeps bits 2 to 10, a byte offset into T, and the division makes it an entry
      // number from 0 to 511: 0x1234 gives 0x234, entry 141. The rotation then brings fresh bits
      // into that window.
      p = a & 0x7FC; b += T[p / 4]; a = Rotr9(a);
      p = b & 0x7FC; c += T[p / 4]; b = Rotr9(b);
      p = c & 0x7FC; d += T[p / 4]; c = Rotr9(c);
      p = d & 0x7FC; a += T[p / 4]; d = Rotr9(d);
    }
    // Copies taken before the last mixing lines; they re-enter the registers after every step of
    // the main loop and don't appear in the output directly.
    uint32_t n1 = d, n2 = b, n3 = a, n4 = c;
    p = a & 0x7FC; b += T[p / 4]; a = Rotr9(a);
    p = b & 0x7FC; c += T[p / 4]; b = Rotr9(b);
    p = c & 0x7FC; d += T[p / 4]; c = Rotr9(c);
    p = d & 0x7FC; a += T[p / 4]; d = Rotr9(d);
    for (int i = 0; i < 64; ++i) {
      p = a & 0x7FC; b += T[p / 4]; a = Rotr9(a); b ^= a;
      q = b & 0x7FC; c ^= T[q / 4]; b = Rotr9(b); c += b;
      // From here on the previous offset is added in, so each lookup depends on earlier ones as
      // well as on the current register.
      p = (p + c) & 0x7FC; d += T[p / 4]; c = Rotr9(c); d ^= c;
      q = (q + d) & 0x7FC; a ^= T[q / 4]; d = Rotr9(d); a += d;
      p = (p + a) & 0x7FC; b ^= T[p / 4]; a = Rotr9(a);
      q = (q + b) & 0x7FC; c += T[q / 4]; b = Rotr9(b);
      p = (p + c) & 0x7FC; d ^= T[p / 4]; c = Rotr9(c);
      q = (q + d) & 0x7FC; a += T[q / 4]; d = Rotr9(d);
      out[at++] = b + S[4 * i];
      out[at++] = c ^ S[4 * i + 1];
      out[at++] = d + S[4 * i + 2];
      out[at++] = a ^ S[4 * i + 3];
      // Even steps add n1 and n2, odd ones n3 and n4, after the four words are written, so they
      // affect only later output.
      if (i & 1) {
        a += n3;
        c += n4;
      } else {
        a += n1;
        c += n2;
      }
    }
  }
}

// XOR with the stream, so the same call encrypts and decrypts. Each 4096 bytes use up one n: 5000
// bytes take 4096 from n and 904 from n + 1, and the next message must start at n + 2 to avoid
// repeating stream. A call starts at the beginning of a block, so a message may be split only at
// multiples of 4096.
void SealCrypt(const SealKey* k, uint32_t n, const void* in, void* out, size_t length) {
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  uint32_t stream[1024];
  for (size_t done = 0; done < length; ++n) {
    SealKeyStream(k, n, stream);
    for (size_t i = 0; i < sizeof stream && done < length; ++i, ++done) {
      // Takes each word low byte first by shifting, so the result doesn't depend on the machine's
      // byte order.
      uint8_t key = static_cast<uint8_t>(stream[i / 4] >> (8 * (i % 4)));
      dst[done] = static_cast<uint8_t>(src[done] ^ key);
    }
  }
}
