// The block ciphers of the cipher kit: FEAL-N, SAFER K-64, the CAST-128-type
// cipher, the byte-table cipher and the 16-bit-word cipher.
#include <array>
#include <cstring>

#include "network/CipherKit.h"
#include "network/CipherKitTables.h"

using cipherkit::Rotl32;
using cipherkit::TableGenerator;

// ---- FEAL-N ----------------------------------------------------------------
namespace {

// Turns short blocks into ciphertext and back under a key that was expanded beforehand into a
// caller-owned record. A set-key function must fill the record first; enciphering and deciphering
// then take the same key material in opposite orders. The tables of SAFER and the CAST type do not
// depend on the key and are built once, on first use, while the byte-table and word ciphers keep
// key-shuffled tables in the record. Only the byte-table cipher changes its record as it runs,
// through a counter that both ends must keep in step.
inline uint8_t Rot2(uint8_t x) { return static_cast<uint8_t>((x << 2) | (x >> 6)); }
inline uint8_t S0(uint8_t a, uint8_t b) { return Rot2(static_cast<uint8_t>(a + b)); }
// Sums wrap at 256 before the rotation: S1(200, 100) is 301, wrapped to 45, rotated left by two to
// 180.
inline uint8_t S1(uint8_t a, uint8_t b) { return Rot2(static_cast<uint8_t>(a + b + 1)); }

// f(alpha, beta): alpha 4 bytes, beta 2 bytes.
void FealF(const uint8_t a[4], const uint8_t b[2], uint8_t out[4]) {
  uint8_t f1 = static_cast<uint8_t>(a[1] ^ b[0] ^ a[0]);
  uint8_t f2 = static_cast<uint8_t>(a[2] ^ b[1] ^ a[3]);
  // f2 must take the new f1, not the folded one: the two middle bytes are chained, and the outer
  // bytes then build on both results.
  f1 = S1(f1, f2);
  f2 = S0(f2, f1);
  out[0] = S0(a[0], f1);
  out[1] = f1;
  out[2] = f2;
  out[3] = S1(a[3], f2);
}

// fk(alpha, beta): both 4 bytes.
void FealFk(const uint8_t a[4], const uint8_t b[4], uint8_t out[4]) {
  uint8_t f1 = static_cast<uint8_t>(a[1] ^ a[0]);
  uint8_t f2 = static_cast<uint8_t>(a[2] ^ a[3]);
  f1 = S1(f1, static_cast<uint8_t>(f2 ^ b[0]));
  f2 = S0(f2, static_cast<uint8_t>(f1 ^ b[1]));
  out[0] = S0(a[0], static_cast<uint8_t>(f1 ^ b[2]));
  out[1] = f1;
  out[2] = f2;
  out[3] = S1(a[3], static_cast<uint8_t>(f2 ^ b[3]));
}

void Xor4(uint8_t* x, const uint8_t* y) {
  for (int i = 0; i < 4; ++i) x[i] ^= y[i];
}

void SubkeyBytes(const FealKey* k, int index, uint8_t out[2]) {
  out[0] = static_cast<uint8_t>(k->subkeys[index] >> 8);
  out[1] = static_cast<uint8_t>(k->subkeys[index]);
}

// Runs both directions through the same Feistel rounds, with only the subkey order changed. The
// input is copied into l and r before out is written, so in and out may be the same block.
void FealRun(const FealKey* k, const uint8_t in[8], uint8_t out[8], bool decrypt) {
  const int n = k->rounds;
  // Input and output whitening keys swap roles when deciphering.
  const int first = decrypt ? n + 4 : n;
  const int last = decrypt ? n : n + 4;
  uint8_t l[4], r[4], w[8];
  for (int i = 0; i < 4; ++i) {
    SubkeyBytes(k, first + i, w + 2 * i);
  }
  for (int i = 0; i < 4; ++i) {
    l[i] = static_cast<uint8_t>(in[i] ^ w[i]);
    r[i] = static_cast<uint8_t>(in[4 + i] ^ w[4 + i]);
  }
  // Undoes the closing Xor4(l, r) when deciphering: the halves arrive as R and L^R, and this turns
  // the second back into L.
  Xor4(r, l);
  for (int round = 0; round < n; ++round) {
    uint8_t kb[2], f[4];
    SubkeyBytes(k, decrypt ? n - 1 - round : round, kb);
    FealF(r, kb, f);
    uint8_t next[4];
    for (int i = 0; i < 4; ++i) next[i] = static_cast<uint8_t>(l[i] ^ f[i]);
    // Swaps the halves after each round. The output below is written r first, which cancels the
    // last swap and lets the same loop decipher.
    std::memcpy(l, r, 4);
    std::memcpy(r, next, 4);
  }
  Xor4(l, r);
  for (int i = 0; i < 4; ++i) SubkeyBytes(k, last + i, w + 2 * i);
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(r[i] ^ w[i]);
    out[4 + i] = static_cast<uint8_t>(l[i] ^ w[4 + i]);
  }
}

}  // namespace

bool FealSetKey(FealKey* k, const uint8_t key[8], int rounds) {
  // A refused round count leaves the record untouched. The count must be even because each
  // schedule step yields two subkeys.
  if (rounds < 4 || rounds > 32 || rounds % 2 != 0) return false;
  k->rounds = rounds;
  uint8_t a[4], b[4], d[4] = {0, 0, 0, 0};
  std::memcpy(a, key, 4);
  std::memcpy(b, key + 4, 4);
  // N rounds need N + 8 subkeys, two a step: 8 rounds take 8 steps for 16 subkeys, and 32 rounds
  // take 20 steps, which exactly fill the array of 40.
  const int steps = rounds / 2 + 4;
  for (int r = 0; r < steps; ++r) {
    uint8_t bd[4], nb[4];
    // d holds the a of the previous step, and zero in the first, so each step also depends on the
    // one before it. The copies below must run in this order, or a would be lost before d takes
    // it.
    for (int i = 0; i < 4; ++i) bd[i] = static_cast<uint8_t>(b[i] ^ d[i]);
    FealFk(a, bd, nb);
    std::memcpy(d, a, 4);
    std::memcpy(a, b, 4);
    std::memcpy(b, nb, 4);
    k->subkeys[2 * r] = static_cast<uint16_t>((nb[0] << 8) | nb[1]);
    k->subkeys[2 * r + 1] = static_cast<uint16_t>((nb[2] << 8) | nb[3]);
  }
  return true;
}

void FealEncrypt(const FealKey* k, const uint8_t in[8], uint8_t out[8]) { FealRun(k, in, out, false); }
void FealDecrypt(const FealKey* k, const uint8_t in[8], uint8_t out[8]) { FealRun(k, in, out, true); }

// ---- SAFER K-64 ------------------------------------------------------------
namespace {

struct SaferTables {
  uint8_t exp[256];
  uint8_t log[256];
};

// Powers of 45 modulo the prime 257 and their inverse. The powers run through 1 to 256 without a
// repeat, so storing 256 as 0 makes exp a permutation of the byte values, and log[0] becomes 128.
const SaferTables& Safer() {
  static const SaferTables tables = [] {
    SaferTables t{};
    uint32_t v = 1;
    for (int i = 0; i < 256; ++i) {
      t.exp[i] = static_cast<uint8_t>(v & 0xFF);  // 45^128 = 256 is stored as 0
      t.log[t.exp[i]] = static_cast<uint8_t>(i);
      v = (v * 45) % 257;
    }
    return t;
  }();
  return tables;
}

inline uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }
// Maps (x, y) to (2x + y, x + y) modulo 256. The second line relies on the y just updated: (3, 5)
// gives y = 8, then x = 11. InversePht takes the steps back in reverse: x = 11 - 8 = 3, then y = 8
// - 3 = 5.
inline void Pht(uint8_t& x, uint8_t& y) {
  y = static_cast<uint8_t>(y + x);
  x = static_cast<uint8_t>(x + y);
}
inline void InversePht(uint8_t& x, uint8_t& y) {
  x = static_cast<uint8_t>(x - y);
  y = static_cast<uint8_t>(y - x);
}

}  // namespace

void SaferSetKey(SaferKey* k, const uint8_t key[8], int rounds) {
  const SaferTables& t = Safer();
  // Round counts out of range are clamped rather than refused, which keeps the key writes inside
  // the array: 13 rounds fill all 8 * 27 bytes.
  if (rounds < 1) rounds = 1;
  if (rounds > 13) rounds = 13;
  k->rounds = rounds;
  uint8_t ka[8], kb[8];
  for (int j = 0; j < 8; ++j) {
    // The start at 5 bits makes the two copies interleave. After the first 6-bit turn ka stands at
    // 11, the same as 3 modulo 8, and kb at 6, so successive round keys use the user key rotated
    // by 0, 3, 6, 9 and so on.
    ka[j] = Rotl8(key[j], 5);
    kb[j] = key[j];
    k->keys[j] = key[j];
  }
  uint8_t* out = k->keys + 8;
  for (int i = 1; i <= rounds; ++i) {
    for (int j = 0; j < 8; ++j) {
      ka[j] = Rotl8(ka[j], 6);
      kb[j] = Rotl8(kb[j], 6);
    }
    // The doubled exp lookup adds a different constant to each key byte. The index is at most 18 *
    // 13 + 7 + 10 = 251, so the mask never changes it.
    for (int j = 0; j < 8; ++j) *out++ = static_cast<uint8_t>(ka[j] + t.exp[t.exp[(18 * i + j + 1) & 0xFF]]);
    for (int j = 0; j < 8; ++j) *out++ = static_cast<uint8_t>(kb[j] + t.exp[t.exp[(18 * i + j + 10) & 0xFF]]);
  }
}

void SaferEncrypt(const SaferKey* k, const uint8_t in[8], uint8_t out[8]) {
  const SaferTables& t = Safer();
  uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
  const uint8_t* key = k->keys;
  for (int round = 0; round < k->rounds; ++round) {
    // Bytes 0, 3, 4 and 7 are keyed by exclusive-or, then pass through exp and an addition; the
    // other four are added first, then pass through log and an exclusive-or. Deciphering must keep
    // this pattern byte for byte.
    a ^= key[0]; b = uint8_t(b + key[1]); c = uint8_t(c + key[2]); d ^= key[3];
    e ^= key[4]; f = uint8_t(f + key[5]); g = uint8_t(g + key[6]); h ^= key[7];
    key += 8;
    a = uint8_t(t.exp[a] + key[0]); b = uint8_t(t.log[b] ^ key[1]);
    c = uint8_t(t.log[c] ^ key[2]); d = uint8_t(t.exp[d] + key[3]);
    e = uint8_t(t.exp[e] + key[4]); f = uint8_t(t.log[f] ^ key[5]);
    g = uint8_t(t.log[g] ^ key[6]); h = uint8_t(t.exp[h] + key[7]);
    key += 8;
    // Three layers of pairings let each input byte reach all eight output bytes within one round.
    Pht(a, b); Pht(c, d); Pht(e, f); Pht(g, h);
    Pht(a, c); Pht(e, g); Pht(b, d); Pht(f, h);
    Pht(a, e); Pht(b, f); Pht(c, g); Pht(d, h);
    uint8_t tmp = b; b = e; e = c; c = tmp;
    tmp = d; d = f; f = g; g = tmp;
  }
  // A last half-round of keying uses the final 8 key bytes, hence 2 * rounds + 1 round keys in
  // all.
  a ^= key[0]; b = uint8_t(b + key[1]); c = uint8_t(c + key[2]); d ^= key[3];
  e ^= key[4]; f = uint8_t(f + key[5]); g = uint8_t(g + key[6]); h ^= key[7];
  out[0] = a; out[1] = b; out[2] = c; out[3] = d; out[4] = e; out[5] = f; out[6] = g; out[7] = h;
}

void SaferDecrypt(const SaferKey* k, const uint8_t in[8], uint8_t out[8]) {
  const SaferTables& t = Safer();
  uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7];
  // Starts at the last round key, offset 96 for 6 rounds, and steps down 8 bytes at a time to the
  // first.
  const uint8_t* key = k->keys + 8 * (2 * k->rounds);
  a ^= key[0]; b = uint8_t(b - key[1]); c = uint8_t(c - key[2]); d ^= key[3];
  e ^= key[4]; f = uint8_t(f - key[5]); g = uint8_t(g - key[6]); h ^= key[7];
  for (int round = 0; round < k->rounds; ++round) {
    // Reverses the byte shuffle before the transforms, whose layers are then undone last to first.
    // Within a layer the pairs are disjoint, so their order is free.
    uint8_t tmp = e; e = b; b = c; c = tmp;
    tmp = f; f = d; d = g; g = tmp;
    InversePht(a, e); InversePht(b, f); InversePht(c, g); InversePht(d, h);
    InversePht(a, c); InversePht(e, g); InversePht(b, d); InversePht(f, h);
    InversePht(a, b); InversePht(c, d); InversePht(e, f); InversePht(g, h);
    key -= 8;
    a = uint8_t(a - key[0]); b ^= key[1]; c ^= key[2]; d = uint8_t(d - key[3]);
    e = uint8_t(e - key[4]); f ^= key[5]; g ^= key[6]; h = uint8_t(h - key[7]);
    key -= 8;
    a = uint8_t(t.log[a] ^ key[0]); b = uint8_t(t.exp[b] - key[1]);
    c = uint8_t(t.exp[c] - key[2]); d = uint8_t(t.log[d] ^ key[3]);
    e = uint8_t(t.log[e] ^ key[4]); f = uint8_t(t.exp[f] - key[5]);
    g = uint8_t(t.exp[g] - key[6]); h = uint8_t(t.log[h] ^ key[7]);
  }
  out[0] = a; out[1] = b; out[2] = c; out[3] = d; out[4] = e; out[5] = f; out[6] = g; out[7] = h;
}

// ---- CAST-128-type ---------------------------------------------------------
namespace {

struct CastBoxes {
  uint32_t s[4][256];
};

// The fixed seed and the fill order, box by box, are part of the cipher: changing either changes
// the ciphertext for a given key.
const CastBoxes& Cast() {
  static const CastBoxes boxes = [] {
    CastBoxes b{};
    TableGenerator gen(0xCA57128000000001ULL);
    for (auto& box : b.s) {
      for (uint32_t& v : box) v = gen.Next32();
    }
    return b;
  }();
  return boxes;
}

// The type selects both how the key joins the data and how the four lookups combine. Both callers
// keep kr within 0 to 31.
inline uint32_t CastF(int type, uint32_t d, uint32_t km, uint8_t kr) {
  const CastBoxes& c = Cast();
  uint32_t i;
  if (type == 0) i = Rotl32(km + d, kr);
  else if (type == 1) i = Rotl32(km ^ d, kr);
  else i = Rotl32(km - d, kr);
  uint32_t ia = c.s[0][i >> 24], ib = c.s[1][(i >> 16) & 0xFF], ic = c.s[2][(i >> 8) & 0xFF], id = c.s[3][i & 0xFF];
  if (type == 0) return ((ia ^ ib) - ic) + id;
  if (type == 1) return ((ia - ib) + ic) ^ id;
  return ((ia + ib) ^ ic) - id;
}

inline uint32_t LoadBe(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline void StoreBe(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

}  // namespace

bool Cast128SetKey(Cast128Key* k, const uint8_t* key, size_t length) {
  if (length < 5 || length > 16) return false;
  k->rounds = length <= 10 ? 12 : 16;
  // Short keys are filled up with zero bytes, so four whole words can be loaded below. The round
  // count still follows the real length.
  uint8_t padded[16] = {};
  std::memcpy(padded, key, length);
  uint32_t x[4];
  for (int i = 0; i < 4; ++i) x[i] = LoadBe(padded + 4 * i);
  // The key words are stirred through the round function itself; each step
  // yields one masking key and one rotation.
  uint32_t state = 0x9E3779B9u;
  for (int i = 0; i < 32; ++i) {
    int j = i % 4;
    state = CastF(i % 3, x[j] ^ state, x[(j + 1) % 4] + static_cast<uint32_t>(i), uint8_t(x[(j + 2) % 4] & 31));
    x[j] ^= state;
    // The first 16 steps only mix the key words; the last 16 give the keys. All 16 pairs are
    // written even when 12 rounds will use just the first 12.
    if (i >= 16) {
      k->masking[i - 16] = x[j];
      k->rotation[i - 16] = static_cast<uint8_t>((state >> 27) & 31);
    }
  }
  return true;
}

void Cast128Encrypt(const Cast128Key* k, const uint8_t in[8], uint8_t out[8]) {
  uint32_t l = LoadBe(in), r = LoadBe(in + 4);
  for (int i = 0; i < k->rounds; ++i) {
    uint32_t next = l ^ CastF(i % 3, r, k->masking[i], k->rotation[i]);
    l = r;
    r = next;
  }
  // The halves leave swapped, so deciphering can load them the same way and run the same round
  // with the keys from last to first. The type stays tied to the key index i, not to the position
  // in the loop.
  StoreBe(out, r);
  StoreBe(out + 4, l);
}

void Cast128Decrypt(const Cast128Key* k, const uint8_t in[8], uint8_t out[8]) {
  uint32_t l = LoadBe(in), r = LoadBe(in + 4);
  for (int i = k->rounds - 1; i >= 0; --i) {
    uint32_t next = l ^ CastF(i % 3, r, k->masking[i], k->rotation[i]);
    l = r;
    r = next;
  }
  StoreBe(out, r);
  StoreBe(out + 4, l);
}

// ---- byte-table cipher -----------------------------------------------------
namespace {

// The salt enters the starting value, ahead of the key bytes, so the byte-table and word ciphers
// get different seeds from the same key.
uint64_t KeySeed(const void* key, size_t length, uint64_t salt) {
  // FNV-1a over the key, then mixed with the salt.
  uint64_t h = 0xCBF29CE484222325ULL ^ salt;
  const auto* p = static_cast<const uint8_t*>(key);
  for (size_t i = 0; i < length; ++i) {
    h ^= p[i];
    h *= 0x100000001B3ULL;
  }
  return h;
}

// One 2-byte block: four Feistel half-rounds, each a lookup in one table of the
// set the counter selects.
void ByteTableBlock(ByteTableKey* k, const uint8_t* in, uint8_t* out, bool decrypt) {
  // The counter picks the set and the first table. Starting from 0 and moving by 4, it alternates
  // the sets block by block: 0 uses set 0, 4 uses set 1, 8 uses set 0 again.
  const uint32_t c = k->counter;
  const auto& set = k->tables[(c / 4) % 2];
  uint8_t l = in[0], r = in[1];
  if (!decrypt) {
    for (int step = 0; step < 4; ++step) {
      l = static_cast<uint8_t>(l ^ set[(c + step) % 4][r]);
      std::swap(l, r);
    }
  } else {
    for (int step = 3; step >= 0; --step) {
      // Takes the steps back from last to first, swapping before the lookup. The tables are read
      // forward in both directions, so no inverse tables are needed.
      std::swap(l, r);
      l = static_cast<uint8_t>(l ^ set[(c + step) % 4][r]);
    }
  }
  out[0] = l;
  out[1] = r;
  k->counter += 4;
}

// Splits the data into two even parts until single blocks remain; 10 bytes become 4 and 6. The
// left part must run first, since the shared counter has to follow the order of the blocks in both
// directions. The length must be even and not 0, as a zero length would never reach the base case;
// the callers check both.
void ByteTableRun(ByteTableKey* k, const uint8_t* in, uint8_t* out, size_t length, bool decrypt) {
  if (length == 2) {
    ByteTableBlock(k, in, out, decrypt);
    return;
  }
  size_t left = (length / 2) & ~size_t(1);
  if (left == 0) left = 2;
  ByteTableRun(k, in, out, left, decrypt);
  ByteTableRun(k, in + left, out + left, length - left, decrypt);
}

}  // namespace

void ByteTableSetKey(ByteTableKey* k, const void* key, size_t length) {
  TableGenerator gen(KeySeed(key, length, 0xB7E15162ULL));
  for (auto& set : k->tables) {
    for (auto& table : set) {
      for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
      // Shuffles from the top down, swapping each entry with one at or below it. One generator
      // runs through all eight tables, so the draws of each table depend on those before it.
      for (int i = 255; i > 0; --i) std::swap(table[i], table[gen.Below(static_cast<uint32_t>(i + 1))]);
    }
  }
  k->counter = 0;
}

bool ByteTableEncrypt(ByteTableKey* k, const uint8_t* in, uint8_t* out, size_t length) {
  if (length % 2 != 0) return false;
  if (length) ByteTableRun(k, in, out, length, false);
  return true;
}

bool ByteTableDecrypt(ByteTableKey* k, const uint8_t* in, uint8_t* out, size_t length) {
  if (length % 2 != 0) return false;
  if (length) ByteTableRun(k, in, out, length, true);
  return true;
}

// ---- 16-bit-word cipher ----------------------------------------------------
namespace {

inline uint16_t Rotl16(uint16_t x, int n) { return static_cast<uint16_t>((x << n) | (x >> (16 - n))); }
inline uint16_t Rotr16(uint16_t x, int n) { return static_cast<uint16_t>((x >> n) | (x << (16 - n))); }

}  // namespace

void WordCipherSetKey(WordCipherKey* k, const char key[16]) {
  for (int i = 0; i < 8; ++i) {
    // The casts to uint8_t stop a negative char from spreading its sign bits into the high byte.
    // Exactly 16 characters are read; no terminator is needed.
    k->subkeys[i] = static_cast<uint16_t>((uint8_t(key[2 * i]) << 8) | uint8_t(key[2 * i + 1]));
  }
  for (int i = 8; i < 96; ++i) {
    // Each subkey builds on those 8 and 7 places back, and the multiple of i, cut to 16 bits,
    // varies the steps: for i = 8 it is 0xF1B8.
    k->subkeys[i] = static_cast<uint16_t>(Rotl16(k->subkeys[i - 8], 5) ^ k->subkeys[i - 7] ^
                                          static_cast<uint16_t>(0x9E37 * i));
  }
  k->sbox.resize(65536);
  // The index is 32 bits wide because a 16-bit one would wrap to 0 and never reach 65536.
  for (uint32_t i = 0; i < 65536; ++i) k->sbox[i] = static_cast<uint16_t>(i);
  TableGenerator gen(KeySeed(key, 16, 0x16B17ULL));
  for (uint32_t i = 65535; i > 0; --i) std::swap(k->sbox[i], k->sbox[gen.Below(i + 1)]);
}

// Each round: every word feeds the substitution table into its neighbour
// (w[j+1] ^= S[w[j] + k] + k'), then each word is rotated and keyed. 12
// subkeys a round, 8 rounds.
void WordCipherEncrypt(const WordCipherKey* k, const uint8_t in[8], uint8_t out[8]) {
  uint16_t w[4];
  for (int i = 0; i < 4; ++i) w[i] = static_cast<uint16_t>((in[2 * i] << 8) | in[2 * i + 1]);
  for (int r = 0; r < 8; ++r) {
    const uint16_t* sk = k->subkeys + 12 * r;
    for (int j = 0; j < 4; ++j) {
      uint16_t s = k->sbox[static_cast<uint16_t>(w[j] + sk[j])];
      // Words change in sequence, so w[1] is already updated when it feeds w[2], and w[3] finally
      // feeds back into w[0].
      w[(j + 1) & 3] ^= static_cast<uint16_t>(s + sk[4 + j]);
    }
    for (int j = 0; j < 4; ++j) w[j] = static_cast<uint16_t>(Rotl16(w[j], 3) ^ sk[8 + j]);
  }
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = static_cast<uint8_t>(w[i] >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(w[i]);
  }
}

void WordCipherDecrypt(const WordCipherKey* k, const uint8_t in[8], uint8_t out[8]) {
  uint16_t w[4];
  for (int i = 0; i < 4; ++i) w[i] = static_cast<uint16_t>((in[2 * i] << 8) | in[2 * i + 1]);
  for (int r = 7; r >= 0; --r) {
    const uint16_t* sk = k->subkeys + 12 * r;
    for (int j = 0; j < 4; ++j) w[j] = Rotr16(static_cast<uint16_t>(w[j] ^ sk[8 + j]), 3);
    // Runs from 3 down to 0, so each w[j] again holds the value it had when it fed its neighbour.
    // The same exclusive-or then cancels, and the table itself is never inverted.
    for (int j = 3; j >= 0; --j) {
      uint16_t s = k->sbox[static_cast<uint16_t>(w[j] + sk[j])];
      w[(j + 1) & 3] ^= static_cast<uint16_t>(s + sk[4 + j]);
    }
  }
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = static_cast<uint8_t>(w[i] >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(w[i]);
  }
}
