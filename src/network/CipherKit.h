#pragma once
// A kit of further ciphers, digests and encodings with plain function
// interfaces (state records passed by pointer). Members that follow a published
// algorithm exactly are named after it; members named "...Type" follow a
// published design with tables or constants of this client's own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crypto {
class BlockCipher;
class Hash;
}

// ---- Base64 (RFC 4648) -----------------------------------------------------
// The standard alphabet pads with '='; the URL-safe one (- _) pads with '.'.
std::string Base64Encode(const void* data, size_t length, bool urlSafe);
// Reads either alphabet (+ and - are 62, / and _ are 63) and either padding.
// nullopt for a character outside the alphabets or a broken length.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// ---- SHA-3 (FIPS 202), through Botan ----------------------------------------
struct Sha3State {
  std::shared_ptr<crypto::Hash> hash;  // the running digest (224, 256, 384 or 512 bits)
};
// False for a digest size other than 224, 256, 384, 512.
bool Sha3Init(Sha3State* s, int digestBits);
void Sha3Update(Sha3State* s, const void* data, size_t length);
// Writes digestBits / 8 bytes.
void Sha3Final(Sha3State* s, uint8_t* digest);
// The digest as lower-case hexadecimal text.
std::string Sha3Hex(const void* data, size_t length, int digestBits);

// ---- FEAL-N (64-bit block, 64-bit key) ------------------------------------
struct FealKey {
  int rounds;             // N, even, 4..32
  uint16_t subkeys[40];   // N + 8 of them
};
bool FealSetKey(FealKey* k, const uint8_t key[8], int rounds = 8);
void FealEncrypt(const FealKey* k, const uint8_t in[8], uint8_t out[8]);
void FealDecrypt(const FealKey* k, const uint8_t in[8], uint8_t out[8]);

// ---- SAFER K-64 ------------------------------------------------------------
struct SaferKey {
  int rounds;             // 1..13 (6 recommended)
  uint8_t keys[8 * (2 * 13 + 1)];
};
void SaferSetKey(SaferKey* k, const uint8_t key[8], int rounds = 6);
void SaferEncrypt(const SaferKey* k, const uint8_t in[8], uint8_t out[8]);
void SaferDecrypt(const SaferKey* k, const uint8_t in[8], uint8_t out[8]);

// ---- CAST-128-type (64-bit block, keys of 5 to 16 bytes) -------------------
struct Cast128Key {
  int rounds;             // 12 for keys of at most 10 bytes, else 16
  uint32_t masking[16];
  uint8_t rotation[16];
};
bool Cast128SetKey(Cast128Key* k, const uint8_t* key, size_t length);
void Cast128Encrypt(const Cast128Key* k, const uint8_t in[8], uint8_t out[8]);
void Cast128Decrypt(const Cast128Key* k, const uint8_t in[8], uint8_t out[8]);

// ---- RIPEMD-128-type digest ------------------------------------------------
struct Ripemd128State {
  uint32_t h[4];
  uint64_t length;        // bytes added
  uint8_t buffer[64];
  size_t used;
};
// The client's own initial chaining values.
extern const uint32_t kRipemd128TypeInit[4];
// The published RIPEMD-128 initial values (for checking the algorithm).
extern const uint32_t kRipemd128StandardInit[4];
void Ripemd128Init(Ripemd128State* s, const uint32_t init[4] = kRipemd128TypeInit);
void Ripemd128Update(Ripemd128State* s, const void* data, size_t length);
void Ripemd128Final(Ripemd128State* s, uint8_t digest[16]);

// ---- Snefru-type digest (128- or 256-bit output, 8 passes) -----------------
struct SnefruState {
  int outputWords;        // 4 or 8
  uint32_t chain[8];
  uint8_t buffer[64];
  size_t used;            // bytes in buffer
  uint64_t length;        // bytes added
};
bool SnefruInit(SnefruState* s, int outputBits);
void SnefruUpdate(SnefruState* s, const void* data, size_t length);
void SnefruFinal(SnefruState* s, uint8_t* digest);

// ---- Tiger-type digest (192-bit output) ------------------------------------
struct TigerState {
  uint64_t h[3];
  uint64_t length;
  uint8_t buffer[64];
  size_t used;
};
void TigerInit(TigerState* s);
void TigerUpdate(TigerState* s, const void* data, size_t length);
void TigerFinal(TigerState* s, uint8_t digest[24]);

// ---- MISTY1 (RFC 2994: 64-bit block, 128-bit key) ---------------------------
// The published S7 and S9 tables and FL, FO and FI functions, through Botan.
struct Misty1Key {
  std::shared_ptr<crypto::BlockCipher> cipher;  // the expanded key; empty until a key is set
};
bool Misty1SetKey(Misty1Key* k, const uint8_t key[16]);
// Both return false (and leave out untouched) before a key is set.
bool Misty1Encrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]);
bool Misty1Decrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]);

// ---- SEAL-type stream cipher (160-bit key, 32-bit position) ----------------
struct SealKey {
  uint32_t t[512];
  uint32_t s[256];
  uint32_t r[16];
};
void SealSetKey(SealKey* k, const uint8_t key[20]);
// 1024 words of key stream for position n (four inner blocks of 256 words).
void SealKeyStream(const SealKey* k, uint32_t n, uint32_t out[1024]);
// Exclusive-ors data with the key stream of position n (any length).
void SealCrypt(const SealKey* k, uint32_t n, const void* in, void* out, size_t length);

// ---- byte-table cipher (any even length) -----------------------------------
struct ByteTableKey {
  uint8_t tables[2][4][256];  // two sets of four key-shuffled permutations
  uint32_t counter;           // advanced by four tables per 2-byte block
};
void ByteTableSetKey(ByteTableKey* k, const void* key, size_t length);
// Both return false (and leave out untouched) for an odd length. The counter
// advances; encipher and decipher must start from the same counter.
bool ByteTableEncrypt(ByteTableKey* k, const uint8_t* in, uint8_t* out, size_t length);
bool ByteTableDecrypt(ByteTableKey* k, const uint8_t* in, uint8_t* out, size_t length);

// ---- 16-bit-word cipher (64-bit block, 16-character key) -------------------
struct WordCipherKey {
  uint16_t subkeys[96];
  std::vector<uint16_t> sbox;  // 65536 entries, made at every key set-up
};
void WordCipherSetKey(WordCipherKey* k, const char key[16]);
void WordCipherEncrypt(const WordCipherKey* k, const uint8_t in[8], uint8_t out[8]);
void WordCipherDecrypt(const WordCipherKey* k, const uint8_t in[8], uint8_t out[8]);
