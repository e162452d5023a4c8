// MISTY1 of the cipher kit, through Botan's implementation (RFC 2994).
#include <botan/block_cipher.h>

#include "network/CipherKit.h"

bool Misty1SetKey(Misty1Key* k, const uint8_t key[16]) {
  if (!k) return false;
  k->cipher.reset();
  std::unique_ptr<Botan::BlockCipher> cipher = Botan::BlockCipher::create("MISTY1");
  if (!cipher) return false;
  try {
    cipher->set_key(key, 16);
  } catch (const std::exception&) {
    return false;
  }
  k->cipher = std::shared_ptr<Botan::BlockCipher>(std::move(cipher));
  return true;
}

bool Misty1Encrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]) {
  if (!k || !k->cipher) return false;
  k->cipher->encrypt(in, out);
  return true;
}

bool Misty1Decrypt(const Misty1Key* k, const uint8_t in[8], uint8_t out[8]) {
  if (!k || !k->cipher) return false;
  k->cipher->decrypt(in, out);
  return true;
}
