// MISTY1 of the cipher kit, through the crypto library's implementation (RFC 2994).
#include "network/CipherKit.h"
#include "platform/LoadedCrypto.h"

bool Misty1SetKey(Misty1Key* k, const uint8_t key[16]) {
  if (!k) return false;
  // The old cipher goes first, so after a failed Create the key is empty and both functions below
  // refuse it, not work on under the previous key.
  k->cipher.reset();
  std::unique_ptr<crypto::BlockCipher> cipher = crypto::BlockCipher::Create("MISTY1", key, 16);
  if (!cipher) return false;
  k->cipher = std::shared_ptr<crypto::BlockCipher>(std::move(cipher));
  return true;
}

// On false nothing has been written to out.
bool Misty1Encrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]) {
  if (!k || !k->cipher) return false;
  k->cipher->Encrypt(in, out);
  return true;
}

bool Misty1Decrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]) {
  if (!k || !k->cipher) return false;
  k->cipher->Decrypt(in, out);
  return true;
}
