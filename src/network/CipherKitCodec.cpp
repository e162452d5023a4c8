// Base64 and SHA-3 (Botan's) of the cipher kit.

#include <cstring>
#include <string>

#include "network/CipherKit.h"
#include "platform/LoadedCrypto.h"

namespace {

// Converts bytes to and from Base64 text and computes SHA-3 digests. Encoding selects one of two
// alphabets that differ only in their last two characters, while decoding accepts both through one
// character test. A digest runs through init, any number of updates and final on one state, and
// Sha3Hex wraps that sequence for a single buffer.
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
  // One byte left gives two characters and two pads, two bytes give three and one: "A" becomes
  // "QQ==" and "AB" becomes "QUI=".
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
  // Padding may be absent or short, as the count is only capped at two: "QQ", "QQ=" and "QQ==" all
  // decode to "A".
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
      // Keeps only the bits not yet written, so acc never overflows. Bits left over at the end are
      // dropped: "QUI" carries 18 bits, giving two bytes and 2 spare bits.
      acc &= (1u << bits) - 1;
    }
  }
  if (end % 4 == 1) return std::nullopt;  // 6 bits cannot make a byte
  return out;
}

// ---------------------------------------------------------------------------

bool Sha3Init(Sha3State* s, int digestBits) {
  if (digestBits != 224 && digestBits != 256 && digestBits != 384 && digestBits != 512) return false;
  std::unique_ptr<crypto::Hash> hash = crypto::Hash::Create(("SHA-3(" + std::to_string(digestBits) + ")").c_str());
  if (!hash) return false;
  // Replaces any digest already running. Copies of the state share this one hash object, so
  // updating one copy moves them all.
  s->hash = std::shared_ptr<crypto::Hash>(std::move(hash));
  return true;
}

void Sha3Update(Sha3State* s, const void* data, size_t length) {
  if (s->hash && length) s->hash->Update(static_cast<const uint8_t*>(data), length);
}

void Sha3Final(Sha3State* s, uint8_t* digest) {
  // Without a successful Sha3Init the digest buffer stays unwritten.
  if (s->hash) s->hash->Final(digest);
}

std::string Sha3Hex(const void* data, size_t length, int digestBits) {
  Sha3State s;
  if (!Sha3Init(&s, digestBits)) return {};
  Sha3Update(&s, data, length);
  // Sized for the largest digest, 512 bits. A refused size has already returned an empty string;
  // 224 bits give 28 bytes and 56 characters.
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
