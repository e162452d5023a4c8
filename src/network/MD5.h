#pragma once
// The MD5 message digest (RFC 1321). The login flow answers a digest-login key
// with the MD5 of the password and that key.
#include <cstdint>

struct MD5Context {
  uint32_t count[2];  // bits added so far, low half first
  uint32_t state[4];  // chaining words
  uint8_t buffer[64]; // an unfinished block
};

void MD5Init(MD5Context* context);
// A length of 0 or below adds nothing.
void MD5Update(MD5Context* context, const void* bytes, int32_t length);
// Pads, appends the bit count and writes the 16-byte digest. The context is not wiped.
void MD5Final(MD5Context* context, uint8_t digest[16]);
// The compression of one 64-byte block (at any address) into the chaining words.
void MD5Transform(MD5Context* context, const uint8_t block[64]);
