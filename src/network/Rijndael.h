#pragma once
// The Rijndael block cipher as its designers published it (FIPS-197 AES is its
// 16-byte-block case), with keys and blocks of 16, 24 or 32 bytes each, and the
// one-block helpers with which the login flow enciphers passwords.
//
// CRijndael takes its key and chain block from the caller; CAES has them fixed
// (from the login cipher keys it is made with, the defaults unless given). Both raise RijndaelError with a text on
// misuse: "Empty key", "Incorrect key length", "Incorrect block length",
// "Object not Initialized", "Data not multiple of Block Size".
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
class SettingsStore;
}

class RijndaelError : public std::runtime_error {
 public:
  explicit RijndaelError(const char* text) : std::runtime_error(text) {}
};

// Chaining modes of Encrypt and Decrypt; any other value acts as ECB.
enum RijndaelMode : int {
  kRijndaelEcb = 0,
  kRijndaelCbc = 1,
  kRijndaelCfb = 2,
};

class RijndaelCipher {
 public:
  static constexpr int kMaxRounds = 14;
  static constexpr int kMaxBlockWords = 8;

  virtual ~RijndaelCipher() = default;

  // Expands a key of keyLength bytes for blocks of blockSize bytes and takes the
  // chain block (blockSize bytes; all zero when chain is null).
  void MakeKey(const void* key, const void* chain, int keyLength, int blockSize);

  // One block of the object's block size.
  void EncryptBlock(const void* in, void* out);
  void DecryptBlock(const void* in, void* out);

  // count must be a positive multiple of the block size.
  void Encrypt(const void* in, void* out, size_t count, int mode);
  void Decrypt(const void* in, void* out, size_t count, int mode);

  // Exclusive-ors a block with the current chain block.
  void XorChain(void* block) const;

  int Rounds() const { return rounds_; }

 protected:
  RijndaelCipher() = default;

 private:
  void CheckReady() const;
  void Encipher(const uint8_t* in, uint8_t* out) const;
  void Decipher(const uint8_t* in, uint8_t* out) const;

  bool keyInitialised_ = false;
  uint32_t encKeys_[kMaxRounds + 1][kMaxBlockWords] = {};
  uint32_t decKeys_[kMaxRounds + 1][kMaxBlockWords] = {};
  int blockSize_ = 0;
  int rounds_ = 0;
  uint8_t initialChain_[32] = {};
  uint8_t chain_[32] = {};
};

class CRijndael : public RijndaelCipher {
 public:
  CRijndael() = default;
  ~CRijndael() override = default;
};

// The fixed keys of the login cipher. The servers must hold the same values, so
// they are settings; these defaults are what a fresh install uses.
struct LoginCipherKeys {
  // The login key is this 16-byte value written twice.
  std::array<uint8_t, 16> loginKeyHalf = {0x4B, 0x9E, 0x12, 0x7D, 0xC3, 0x58, 0xA1, 0x3F,
                                          0x66, 0xE0, 0x2B, 0x94, 0x0D, 0xB7, 0x71, 0xCA};
  // The login chain block is this 16-byte value written twice.
  std::array<uint8_t, 16> loginChainHalf = {0x19, 0xF4, 0x83, 0x2E, 0x5C, 0xA7, 0x60, 0xDB,
                                            0x3A, 0x8F, 0xC5, 0x06, 0x72, 0xE9, 0xB1, 0x4D};
  // CAES's own chain block; CAES keys longer than 16 bytes continue into it.
  std::array<uint8_t, 32> aesChain = {0xA5, 0x0F, 0x6C, 0xD2, 0x37, 0x8B, 0xE4, 0x19, 0x52, 0xBE, 0x03,
                                      0x7A, 0xC8, 0x24, 0x9D, 0x61, 0xF0, 0x3B, 0x86, 0x5E, 0x17, 0xCA,
                                      0x49, 0xA2, 0x2D, 0xE3, 0x74, 0x98, 0x0B, 0xD6, 0x6F, 0xB5};

  std::array<uint8_t, 32> LoginKey() const;
  std::array<uint8_t, 32> LoginChain() const;
  // 16 bytes of the login key followed by the chain block.
  std::array<uint8_t, 48> AesKeyMaterial() const;
};

class CAES : public RijndaelCipher {
 public:
  // A cipher under the fixed key material: keyLength bytes of it as the key and
  // blockSize bytes of the fixed chain block as the chain block.
  CAES(int keyLength, int blockSize, const LoginCipherKeys& keys = {});
  ~CAES() override = default;
};

// Reads the keys from binary values "LoginKey" (16 bytes), "LoginChainBlock"
// (16) and "AesChainBlock" (32) under a settings key over the keys given; a
// missing value or one of the wrong size keeps the given one.
LoginCipherKeys LoadLoginCipherKeys(const platform::SettingsStore& store, std::string_view key,
                                    LoginCipherKeys keys = {});

// One block of length bytes (16, 24 or 32) through a CAES whose key length and
// block size are both length.
void EncryptLoginBlock(const void* in, void* out, int length, const LoginCipherKeys& keys = {});
void DecryptLoginBlock(const void* in, void* out, int length, const LoginCipherKeys& keys = {});
// One 24-byte block under the first 24 bytes of the login key.
void EncryptLoginBlock192(const void* in, void* out, const LoginCipherKeys& keys = {});
void DecryptLoginBlock192(const void* in, void* out, const LoginCipherKeys& keys = {});
// One 32-byte block under the 32-byte login key.
void EncryptLoginBlock256(const void* in, void* out, const LoginCipherKeys& keys = {});
void DecryptLoginBlock256(const void* in, void* out, const LoginCipherKeys& keys = {});
