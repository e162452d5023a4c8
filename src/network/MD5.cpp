#include "network/MD5.h"

#include <botan/hash.h>

#include <cstring>

void MD5Init(MD5Context* context) {
  std::unique_ptr<Botan::HashFunction> hash = Botan::HashFunction::create("MD5");
  context->hash = std::shared_ptr<Botan::HashFunction>(std::move(hash));
}

void MD5Update(MD5Context* context, const void* bytes, int32_t length) {
  if (length <= 0 || !context->hash) return;
  context->hash->update(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length));
}

void MD5Final(MD5Context* context, uint8_t digest[16]) {
  if (!context->hash) {
    std::memset(digest, 0, 16);
    return;
  }
  context->hash->final(digest);
}

void MD5Wipe(MD5Context* context) {
  if (context->hash) context->hash->clear();
  context->hash.reset();
}
