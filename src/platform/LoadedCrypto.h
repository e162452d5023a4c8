#pragma once
// The digests and the block cipher of the crypto library (Botan), which the
// program loads when it first needs one instead of when it starts (the library
// and what it pulls in are among the largest the program would start with).
// Without the library nothing can be made: Create says so once on standard
// error and gives null.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace crypto {

// A running digest.
class Hash {
 public:
  // The digest of the library's name ("MD5", "SHA-3(256)"); null when the
  // library or the digest cannot be had.
  static std::unique_ptr<Hash> Create(const char* name);
  ~Hash();
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;

  void Update(const uint8_t* bytes, size_t length);
  // Writes the digest; the digest then starts again from nothing.
  void Final(uint8_t* digest);
  // Forgets what it has taken in.
  void Clear();

 private:
  explicit Hash(void* handle) : handle_(handle) {}
  void* handle_;
};

// A block cipher with its key.
class BlockCipher {
 public:
  // The cipher of the library's name ("MISTY1") with the key; null when the
  // library or the cipher cannot be had, or the key does not fit it.
  static std::unique_ptr<BlockCipher> Create(const char* name, const uint8_t* key, size_t keyLength);
  ~BlockCipher();
  BlockCipher(const BlockCipher&) = delete;
  BlockCipher& operator=(const BlockCipher&) = delete;

  // One block of the cipher's size, in to out.
  void Encrypt(const uint8_t* in, uint8_t* out) const;
  void Decrypt(const uint8_t* in, uint8_t* out) const;

 private:
  explicit BlockCipher(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace crypto
