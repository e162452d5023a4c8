/*
 * Passes digest and single-block cipher work to Botan through pointers named as the library's
 * functions. Both Create functions call Loaded() first, so an object exists only once the pointers
 * are set, and the other methods use them unchecked. Each object owns one Botan handle, which its
 * destructor gives back.
 */
#include "platform/LoadedCrypto.h"

#include <botan/ffi.h>

#include <cstdio>

#include "platform/LoadedLibrary.h"

namespace crypto {

namespace {

#define TV_BOTAN_FUNCTIONS(X)          \
  X(botan_hash_init)                   \
  X(botan_hash_update)                 \
  X(botan_hash_final)                  \
  X(botan_hash_clear)                  \
  X(botan_hash_destroy)                \
  X(botan_block_cipher_init)           \
  X(botan_block_cipher_set_key)        \
  X(botan_block_cipher_encrypt_blocks) \
  X(botan_block_cipher_decrypt_blocks) \
  X(botan_block_cipher_destroy)

// The pointers made here hide Botan's global declarations of the same names, so calls below go
// through them; a function missing from the list would need linking to the library.
TV_LIBRARY_FUNCTIONS(TV_BOTAN_FUNCTIONS, LoadBotan, TV_BOTAN_FILE)

// Loads the library at the first call; false without it (said once).
bool Loaded() {
  // Initialised once even with several threads calling, so a failure is reported once and not
  // tried again.
  static const bool loaded = [] {
    const bool ok = LoadBotan();
    if (!ok)
      std::fprintf(stderr, "tirnavel: the crypto library %s cannot be loaded: no digest or cipher can be made\n",
                   TV_BOTAN_FILE);
    return ok;
  }();
  return loaded;
}

}  // namespace

std::unique_ptr<Hash> Hash::Create(const char* name) {
  botan_hash_t handle = nullptr;
  if (!Loaded() || botan_hash_init(&handle, name, 0) != 0 || !handle) return nullptr;
  return std::unique_ptr<Hash>(new Hash(handle));
}

Hash::~Hash() { botan_hash_destroy(static_cast<botan_hash_t>(handle_)); }

void Hash::Update(const uint8_t* bytes, size_t length) {
  botan_hash_update(static_cast<botan_hash_t>(handle_), bytes, length);
}

void Hash::Final(uint8_t* digest) { botan_hash_final(static_cast<botan_hash_t>(handle_), digest); }

void Hash::Clear() { botan_hash_clear(static_cast<botan_hash_t>(handle_)); }

std::unique_ptr<BlockCipher> BlockCipher::Create(const char* name, const uint8_t* key, size_t keyLength) {
  botan_block_cipher_t handle = nullptr;
  if (!Loaded() || botan_block_cipher_init(&handle, name) != 0 || !handle) return nullptr;
  if (botan_block_cipher_set_key(handle, key, keyLength) != 0) {
    // No BlockCipher owns the handle yet, so a refused key must release it here.
    botan_block_cipher_destroy(handle);
    return nullptr;
  }
  return std::unique_ptr<BlockCipher>(new BlockCipher(handle));
}

BlockCipher::~BlockCipher() { botan_block_cipher_destroy(static_cast<botan_block_cipher_t>(handle_)); }

void BlockCipher::Encrypt(const uint8_t* in, uint8_t* out) const {
  // The 1 counts blocks, not bytes: in and out each need a full block.
  botan_block_cipher_encrypt_blocks(static_cast<botan_block_cipher_t>(handle_), in, out, 1);
}

void BlockCipher::Decrypt(const uint8_t* in, uint8_t* out) const {
  botan_block_cipher_decrypt_blocks(static_cast<botan_block_cipher_t>(handle_), in, out, 1);
}

}  // namespace crypto
