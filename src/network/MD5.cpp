#include "network/MD5.h"

#include <cstring>

#include "platform/LoadedCrypto.h"

void MD5Init(MD5Context* context) {
  context->hash = std::shared_ptr<crypto::Hash>(crypto::Hash::Create("MD5"));
}

void MD5Update(MD5Context* context, const void* bytes, int32_t length) {
  if (length <= 0 || !context->hash) return;
  context->hash->Update(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length));
}

void MD5Final(MD5Context* context, uint8_t digest[16]) {
  if (!context->hash) {
    std::memset(digest, 0, 16);
    return;
  }
  context->hash->Final(digest);
}

void MD5Wipe(MD5Context* context) {
  if (context->hash) context->hash->Clear();
  context->hash.reset();
}
