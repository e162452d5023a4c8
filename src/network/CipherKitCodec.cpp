// Base64 and SHA-3 of the cipher kit.
#include <cstring>

#include "network/CipherKit.h"

namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(const void* data, size_t length, bool urlSafe) {
  const char* alphabet = urlSafe ? kUrlSafe : kStandard;
  const char pad = urlSafe ? '.' : '=';
  const auto* in = static_cast<const uint8_t*>(data);
  std::string out;
  out.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  if (length - i == 1) {
    uint32_t v = uint32_t(in[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += pad;
    out += pad;
  } else if (length - i == 2) {
    uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += pad;
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  // Padding may only close the text.
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '=' || text[end - 1] == '.')) --end;
  if (text.size() - end > 2) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(end / 4 * 3 + 3);
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < end; ++i) {
    int v = DecodeChar(text[i]);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  if (end % 4 == 1) return std::nullopt;  // 6 bits cannot make a byte
  return out;
}

// ---------------------------------------------------------------------------

namespace {

constexpr uint64_t kRoundConstants[24] = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808AULL, 0x8000000080008000ULL,
    0x000000000000808BULL, 0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL,
    0x000000000000008AULL, 0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000AULL,
    0x000000008000808BULL, 0x800000000000008BULL, 0x8000000000008089ULL, 0x8000000000008003ULL,
    0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800AULL, 0x800000008000000AULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL,
};
constexpr int kRotations[25] = {0, 1, 62, 28, 27, 36, 44, 6, 55, 20, 3, 10, 43, 25, 39, 41, 45, 15, 21, 8, 18, 2, 61, 56, 14};

inline uint64_t Rotl64(uint64_t x, int n) { return n == 0 ? x : (x << n) | (x >> (64 - n)); }

void KeccakF(uint8_t bytes[200]) {
  uint64_t a[25];
  for (int i = 0; i < 25; ++i) {
    uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= uint64_t(bytes[8 * i + b]) << (8 * b);
    a[i] = v;
  }
  for (int round = 0; round < 24; ++round) {
    uint64_t c[5], d[5];
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x) d[x] = c[(x + 4) % 5] ^ Rotl64(c[(x + 1) % 5], 1);
    for (int i = 0; i < 25; ++i) a[i] ^= d[i % 5];
    uint64_t b[25];
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) b[y + 5 * ((2 * x + 3 * y) % 5)] = Rotl64(a[x + 5 * y], kRotations[x + 5 * y]);
    }
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) a[x + 5 * y] = b[x + 5 * y] ^ (~b[(x + 1) % 5 + 5 * y] & b[(x + 2) % 5 + 5 * y]);
    }
    a[0] ^= kRoundConstants[round];
  }
  for (int i = 0; i < 25; ++i) {
    for (int b = 0; b < 8; ++b) bytes[8 * i + b] = static_cast<uint8_t>(a[i] >> (8 * b));
  }
}

}  // namespace

bool Sha3Init(Sha3State* s, int digestBits) {
  if (digestBits != 224 && digestBits != 256 && digestBits != 384 && digestBits != 512) return false;
  std::memset(s->state, 0, sizeof s->state);
  s->position = 0;
  s->digestBits = digestBits;
  s->rate = 200 - 2 * static_cast<size_t>(digestBits / 8);
  return true;
}

void Sha3Update(Sha3State* s, const void* data, size_t length) {
  const auto* in = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < length; ++i) {
    s->state[s->position++] ^= in[i];
    if (s->position == s->rate) {
      KeccakF(s->state);
      s->position = 0;
    }
  }
}

void Sha3Final(Sha3State* s, uint8_t* digest) {
  s->state[s->position] ^= 0x06;
  s->state[s->rate - 1] ^= 0x80;
  KeccakF(s->state);
  std::memcpy(digest, s->state, static_cast<size_t>(s->digestBits / 8));
}

std::string Sha3Hex(const void* data, size_t length, int digestBits) {
  Sha3State s;
  if (!Sha3Init(&s, digestBits)) return {};
  Sha3Update(&s, data, length);
  uint8_t digest[64];
  Sha3Final(&s, digest);
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < digestBits / 8; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}
