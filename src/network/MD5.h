#pragma once
// The MD5 message digest (RFC 1321), through the crypto library's implementation. The login
// flow answers a digest-login key with the MD5 of the password and that key.
#include <cstdint>
#include <memory>

namespace crypto {
class Hash;
}

struct MD5Context {
  // The running digest, made by MD5Init; empty before it (Update and Final
  // then do nothing).
  std::shared_ptr<crypto::Hash> hash;
};

void MD5Init(MD5Context* context);
// A length of 0 or below adds nothing.
void MD5Update(MD5Context* context, const void* bytes, int32_t length);
// Writes the 16-byte digest; the context then starts a new digest.
void MD5Final(MD5Context* context, uint8_t digest[16]);
// Forgets the running digest and what it has taken in.
void MD5Wipe(MD5Context* context);
