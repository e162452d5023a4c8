/*
 * Enciphers and deciphers blocks of 16, 24 or 32 bytes through lookup tables computed from the
 * field arithmetic at compile time. MakeKey has to run first: it stores the block size, the round
 * count, the chain block and one key schedule for each direction. Encipher and Decipher then pick
 * the template for the block size. The single-block calls use them directly, while Encrypt and
 * Decrypt add chaining through chain_, which carries over from call to call. The login helpers
 * build a new cipher from LoginCipherKeys for each block, so no chain state passes between them.
 */
#include "network/Rijndael.h"

#include <cstring>

#include "platform/SettingsStore.h"

namespace {

// Doubles a field element: when the top bit is shifted out, the result is reduced with 0x1B. For
// example 0x80 becomes 0x1B, while 0x40 becomes plain 0x80.
constexpr uint8_t XTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Shift-and-add multiplication in the field, where adding is exclusive-or: with b = 3 the result
// is a ^ XTime(a).
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return r;
}

struct Tables {
  uint8_t sbox[256] = {};
  uint8_t inverse[256] = {};
  uint32_t te[4][256] = {};
  uint32_t td[4][256] = {};
  uint32_t rcon[32] = {};
};

constexpr Tables BuildTables() {
  Tables t{};
  // The S-box: multiplicative inverse in GF(2^8) (through powers of the
  // generator 3) followed by the affine map.
  uint8_t exp[256] = {};
  uint8_t log[256] = {};
  uint8_t g = 1;
  for (int i = 0; i < 255; ++i) {
    exp[i] = g;
    log[g] = static_cast<uint8_t>(i);
    g = static_cast<uint8_t>(g ^ XTime(g));  // g * 3
  }
  for (int i = 0; i < 256; ++i) {
    // Zero has no inverse and no logarithm, so it maps to itself. The remainder matters for i = 1:
    // log is 0, and 255 would index an exp entry that the loop above never fills.
    uint8_t inv = i == 0 ? 0 : exp[(255 - log[i]) % 255];
    uint8_t s = inv;
    uint8_t x = inv;
    // Exclusive-ors the inverse with its rotations by 1 to 4 bits. For i = 1 that gives 0x01 ^
    // 0x02 ^ 0x04 ^ 0x08 ^ 0x10 = 0x1F, and with 0x63 the entry is 0x7C.
    for (int k = 0; k < 4; ++k) {
      x = static_cast<uint8_t>((x << 1) | (x >> 7));
      s ^= x;
    }
    s ^= 0x63;
    t.sbox[i] = s;
    t.inverse[s] = static_cast<uint8_t>(i);
  }
  for (int i = 0; i < 256; ++i) {
    uint8_t s = t.sbox[i];
    // One table word joins the S-box with a MixColumns column, the row 0 byte on top. The word d
    // below does the same for the inverse S-box and the inverse column.
    uint32_t e = (uint32_t(Mul(s, 2)) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | uint32_t(Mul(s, 3));
    uint8_t v = t.inverse[i];
    uint32_t d = (uint32_t(Mul(v, 14)) << 24) | (uint32_t(Mul(v, 9)) << 16) | (uint32_t(Mul(v, 13)) << 8) |
                 uint32_t(Mul(v, 11));
    for (int r = 0; r < 4; ++r) {
      // Table r is table 0 rotated right by r bytes, one table for each row of the state. Row 0 is
      // a separate case because shifting a 32-bit value by 32 is undefined.
      t.te[r][i] = r == 0 ? e : ((e >> (8 * r)) | (e << (32 - 8 * r)));
      t.td[r][i] = r == 0 ? d : ((d >> (8 * r)) | (d << (32 - 8 * r)));
    }
  }
  uint8_t rc = 1;
  // Entry 0 stays zero and is not used by the key schedule. The longest schedule, a 16-byte key
  // with 32-byte blocks, has 120 words and so reaches index 119 / 4 = 29.
  for (int i = 1; i < 32; ++i) {
    t.rcon[i] = uint32_t(rc) << 24;
    rc = XTime(rc);
  }
  return t;
}

constexpr Tables kT = BuildTables();

// Words are big-endian whatever the host: the first byte, row 0 of a column, lands in the top
// bits, as the tables expect. Store is the exact reverse.
inline uint32_t Load(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void Store(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}
inline uint32_t SubWord(uint32_t w) {
  return (uint32_t(kT.sbox[w >> 24]) << 24) | (uint32_t(kT.sbox[(w >> 16) & 0xFF]) << 16) |
         (uint32_t(kT.sbox[(w >> 8) & 0xFF]) << 8) | uint32_t(kT.sbox[w & 0xFF]);
}
// InvMixColumns of one word, through the tables: Td[S[x]] undoes the S-box.
inline uint32_t InvMixWord(uint32_t w) {
  return kT.td[0][kT.sbox[w >> 24]] ^ kT.td[1][kT.sbox[(w >> 16) & 0xFF]] ^ kT.td[2][kT.sbox[(w >> 8) & 0xFF]] ^
         kT.td[3][kT.sbox[w & 0xFF]];
}

// ShiftRows offsets of rows 1, 2, 3 by block words.
constexpr int Shift(int nb, int row) {
  // Only 32-byte blocks depart from shifting each row by its own number.
  if (nb == 8) return row == 1 ? 1 : row == 2 ? 3 : 4;
  return row;
}

template <int NB>
void EncipherN(const uint32_t (*rk)[8], int rounds, const uint8_t* in, uint8_t* out) {
  constexpr int c1 = Shift(NB, 1), c2 = Shift(NB, 2), c3 = Shift(NB, 3);
  uint32_t s[NB], t[NB];
  for (int j = 0; j < NB; ++j) s[j] = Load(in + 4 * j) ^ rk[0][j];
  for (int r = 1; r < rounds; ++r) {
    for (int j = 0; j < NB; ++j) {
      // Each new column takes its row 0 byte from column j and the other rows from columns further
      // right, so one lookup per byte covers S-box, row shift and column mix. With four columns,
      // column 3 reads columns 3, 0, 1 and 2. The result goes to t because later columns still
      // need the old s.
      t[j] = kT.te[0][s[j] >> 24] ^ kT.te[1][(s[(j + c1) % NB] >> 16) & 0xFF] ^
             kT.te[2][(s[(j + c2) % NB] >> 8) & 0xFF] ^ kT.te[3][s[(j + c3) % NB] & 0xFF] ^ rk[r][j];
    }
    std::memcpy(s, t, sizeof s);
  }
  for (int j = 0; j < NB; ++j) {
    // The last round has no MixColumns, so it uses the plain S-box. All input was loaded before
    // this loop, so out may be the same memory as in.
    uint32_t v = (uint32_t(kT.sbox[s[j] >> 24]) << 24) | (uint32_t(kT.sbox[(s[(j + c1) % NB] >> 16) & 0xFF]) << 16) |
                 (uint32_t(kT.sbox[(s[(j + c2) % NB] >> 8) & 0xFF]) << 8) |
                 uint32_t(kT.sbox[s[(j + c3) % NB] & 0xFF]);
    Store(out + 4 * j, v ^ rk[rounds][j]);
  }
}

template <int NB>
void DecipherN(const uint32_t (*rk)[8], int rounds, const uint8_t* in, uint8_t* out) {
  // Going back by the shift is the same as going forward by NB minus the shift, which keeps the
  // index from turning negative. For eight columns, row 2 uses 8 - 3 = 5.
  constexpr int c1 = NB - Shift(NB, 1), c2 = NB - Shift(NB, 2), c3 = NB - Shift(NB, 3);
  uint32_t s[NB], t[NB];
  for (int j = 0; j < NB; ++j) s[j] = Load(in + 4 * j) ^ rk[0][j];
  for (int r = 1; r < rounds; ++r) {
    for (int j = 0; j < NB; ++j) {
      t[j] = kT.td[0][s[j] >> 24] ^ kT.td[1][(s[(j + c1) % NB] >> 16) & 0xFF] ^
             kT.td[2][(s[(j + c2) % NB] >> 8) & 0xFF] ^ kT.td[3][s[(j + c3) % NB] & 0xFF] ^ rk[r][j];
    }
    std::memcpy(s, t, sizeof s);
  }
  for (int j = 0; j < NB; ++j) {
    uint32_t v = (uint32_t(kT.inverse[s[j] >> 24]) << 24) |
                 (uint32_t(kT.inverse[(s[(j + c1) % NB] >> 16) & 0xFF]) << 16) |
                 (uint32_t(kT.inverse[(s[(j + c2) % NB] >> 8) & 0xFF]) << 8) |
                 uint32_t(kT.inverse[s[(j + c3) % NB] & 0xFF]);
    Store(out + 4 * j, v ^ rk[rounds][j]);
  }
}

}  // namespace

void RijndaelCipher::MakeKey(const void* key, const void* chain, int keyLength, int blockSize) {
  // All arguments are checked before any member changes, so a throw leaves an earlier key and
  // chain in force.
  if (key == nullptr) throw RijndaelError("Empty key");
  if (keyLength != 16 && keyLength != 24 && keyLength != 32) throw RijndaelError("Incorrect key length");
  if (blockSize != 16 && blockSize != 24 && blockSize != 32) throw RijndaelError("Incorrect block length");

  blockSize_ = blockSize;
  // Clearing all 32 bytes first keeps bytes of a longer earlier chain block from surviving behind
  // a shorter one.
  std::memset(initialChain_, 0, sizeof initialChain_);
  if (chain) std::memcpy(initialChain_, chain, static_cast<size_t>(blockSize));
  std::memcpy(chain_, initialChain_, sizeof chain_);

  const int nk = keyLength / 4;
  const int nb = blockSize / 4;
  // The larger of key and block decides the rounds: 16 and 16 bytes give 10, a 24-byte key with
  // 16-byte blocks gives 12, and 32 bytes on either side gives 14.
  rounds_ = (nk > nb ? nk : nb) + 6;
  const int total = nb * (rounds_ + 1);

  uint32_t w[kMaxBlockWords * (kMaxRounds + 1)] = {};
  const auto* k = static_cast<const uint8_t*>(key);
  for (int i = 0; i < nk; ++i) w[i] = Load(k + 4 * i);
  for (int i = nk; i < total; ++i) {
    uint32_t temp = w[i - 1];
    if (i % nk == 0) {
      // The first word of each key-length group is rotated left one byte, substituted and given a
      // round constant.
      temp = SubWord((temp << 8) | (temp >> 24)) ^ kT.rcon[i / nk];
    } else if (nk > 6 && i % nk == 4) {
      // Only 32-byte keys (nk = 8) get this extra substitution, halfway through each group.
      temp = SubWord(temp);
    }
    w[i] = w[i - nk] ^ temp;
  }
  std::memset(encKeys_, 0, sizeof encKeys_);
  std::memset(decKeys_, 0, sizeof decKeys_);
  for (int r = 0; r <= rounds_; ++r) {
    for (int j = 0; j < nb; ++j) encKeys_[r][j] = w[r * nb + j];
  }
  // Round keys of the equivalent inverse cipher.
  for (int r = 0; r <= rounds_; ++r) {
    for (int j = 0; j < nb; ++j) {
      uint32_t v = encKeys_[rounds_ - r][j];
      // DecipherN applies the inverse column mix before it adds the round key, so the inner keys
      // must pass through the same mix. The first and last keys are added without a mix and stay
      // as they are.
      decKeys_[r][j] = (r == 0 || r == rounds_) ? v : InvMixWord(v);
    }
  }
  keyInitialised_ = true;
}

void RijndaelCipher::CheckReady() const {
  if (!keyInitialised_) throw RijndaelError("Object not Initialized");
}

void RijndaelCipher::Encipher(const uint8_t* in, uint8_t* out) const {
  switch (blockSize_) {
    case 16: EncipherN<4>(encKeys_, rounds_, in, out); break;
    case 24: EncipherN<6>(encKeys_, rounds_, in, out); break;
    // MakeKey admits only three block sizes, so the default case is the 32-byte one.
    default: EncipherN<8>(encKeys_, rounds_, in, out); break;
  }
}

void RijndaelCipher::Decipher(const uint8_t* in, uint8_t* out) const {
  switch (blockSize_) {
    case 16: DecipherN<4>(decKeys_, rounds_, in, out); break;
    case 24: DecipherN<6>(decKeys_, rounds_, in, out); break;
    default: DecipherN<8>(decKeys_, rounds_, in, out); break;
  }
}

// Works on the block alone, neither reading nor advancing chain_. DecryptBlock mirrors it.
void RijndaelCipher::EncryptBlock(const void* in, void* out) {
  CheckReady();
  uint8_t tmp[32];
  Encipher(static_cast<const uint8_t*>(in), tmp);
  std::memcpy(out, tmp, static_cast<size_t>(blockSize_));
}

void RijndaelCipher::DecryptBlock(const void* in, void* out) {
  CheckReady();
  uint8_t tmp[32];
  Decipher(static_cast<const uint8_t*>(in), tmp);
  std::memcpy(out, tmp, static_cast<size_t>(blockSize_));
}

void RijndaelCipher::Encrypt(const void* in, void* out, size_t count, int mode) {
  CheckReady();
  const size_t bs = static_cast<size_t>(blockSize_);
  // Thrown before any output is written. With 24-byte blocks a count of 48 passes and 32 does not.
  if (count == 0 || count % bs != 0) throw RijndaelError("Data not multiple of Block Size");
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  uint8_t block[32];
  for (size_t off = 0; off < count; off += bs) {
    std::memcpy(block, src + off, bs);  // in and out may be the same buffer
    if (mode == kRijndaelCbc) {
      for (size_t i = 0; i < bs; ++i) chain_[i] ^= block[i];
      Encipher(chain_, dst + off);
      // The ciphertext becomes the next chain block and stays there after the call, so a long
      // message can be split between calls at block boundaries. Encrypt and Decrypt advance the
      // same chain_; MakeKey restarts it.
      std::memcpy(chain_, dst + off, bs);
    } else if (mode == kRijndaelCfb) {
      uint8_t stream[32];
      Encipher(chain_, stream);
      for (size_t i = 0; i < bs; ++i) dst[off + i] = static_cast<uint8_t>(stream[i] ^ block[i]);
      std::memcpy(chain_, dst + off, bs);
    } else {
      Encipher(block, dst + off);
    }
  }
}

void RijndaelCipher::Decrypt(const void* in, void* out, size_t count, int mode) {
  CheckReady();
  const size_t bs = static_cast<size_t>(blockSize_);
  if (count == 0 || count % bs != 0) throw RijndaelError("Data not multiple of Block Size");
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  uint8_t block[32];
  for (size_t off = 0; off < count; off += bs) {
    // The copy keeps the ciphertext for the next chain block even when dst overwrites src.
    std::memcpy(block, src + off, bs);
    if (mode == kRijndaelCbc) {
      uint8_t plain[32];
      Decipher(block, plain);
      for (size_t i = 0; i < bs; ++i) dst[off + i] = static_cast<uint8_t>(plain[i] ^ chain_[i]);
      std::memcpy(chain_, block, bs);
    } else if (mode == kRijndaelCfb) {
      uint8_t stream[32];
      // CFB runs the cipher forward in both directions: the same key stream that was added is
      // removed by a second exclusive-or.
      Encipher(chain_, stream);
      for (size_t i = 0; i < bs; ++i) dst[off + i] = static_cast<uint8_t>(stream[i] ^ block[i]);
      std::memcpy(chain_, block, bs);
    } else {
      Decipher(block, dst + off);
    }
  }
}

void RijndaelCipher::XorChain(void* block) const {
  auto* b = static_cast<uint8_t*>(block);
  // Before MakeKey blockSize_ is 0, so the block is left unchanged.
  for (int i = 0; i < blockSize_; ++i) b[i] ^= chain_[i];
}

CAES::CAES(int keyLength, int blockSize, const LoginCipherKeys& keys) {
  if (keyLength != 16 && keyLength != 24 && keyLength != 32) throw RijndaelError("Incorrect key length");
  if (blockSize != 16 && blockSize != 24 && blockSize != 32) throw RijndaelError("Incorrect block length");
  // A 24-byte key is the 16 bytes of loginKeyHalf followed by the first 8 of aesChain.
  std::array<uint8_t, 48> material = keys.AesKeyMaterial();
  MakeKey(material.data(), keys.aesChain.data(), keyLength, blockSize);
}

// ---------------------------------------------------------------------------

std::array<uint8_t, 32> LoginCipherKeys::LoginKey() const {
  std::array<uint8_t, 32> k{};
  std::memcpy(k.data(), loginKeyHalf.data(), 16);
  std::memcpy(k.data() + 16, loginKeyHalf.data(), 16);
  return k;
}

std::array<uint8_t, 32> LoginCipherKeys::LoginChain() const {
  std::array<uint8_t, 32> c{};
  std::memcpy(c.data(), loginChainHalf.data(), 16);
  std::memcpy(c.data() + 16, loginChainHalf.data(), 16);
  return c;
}

std::array<uint8_t, 48> LoginCipherKeys::AesKeyMaterial() const {
  std::array<uint8_t, 48> m{};
  std::memcpy(m.data(), loginKeyHalf.data(), 16);
  std::memcpy(m.data() + 16, aesChain.data(), 32);
  return m;
}

namespace {
template <size_t N>
void ReadBinary(const platform::SettingsStore& store, std::string_view key, std::string_view name,
                std::array<uint8_t, N>& field) {
  auto value = store.GetValue(key, name);
  // N comes from the field, so a value must have exactly the field's size to be copied; a value of
  // another type is passed over as well.
  if (value && value->type == platform::SettingType::Binary && value->data.size() == N) {
    std::memcpy(field.data(), value->data.data(), N);
  }
}
}  // namespace

LoginCipherKeys LoadLoginCipherKeys(const platform::SettingsStore& store, std::string_view key,
                                    LoginCipherKeys keys) {
  // Each field falls back by itself: a store holding only LoginKey changes that one and keeps the
  // other two.
  ReadBinary(store, key, "LoginKey", keys.loginKeyHalf);
  ReadBinary(store, key, "LoginChainBlock", keys.loginChainHalf);
  ReadBinary(store, key, "AesChainBlock", keys.aesChain);
  return keys;
}

void EncryptLoginBlock(const void* in, void* out, int length, const LoginCipherKeys& keys) {
  // The constructor throws for a length other than 16, 24 or 32, so nothing larger than 32 bytes
  // reaches work.
  CAES aes(length, length, keys);
  uint8_t work[128] = {};
  aes.EncryptBlock(in, work);  // block size = length: one block
  std::memcpy(out, work, static_cast<size_t>(length));
}

void DecryptLoginBlock(const void* in, void* out, int length, const LoginCipherKeys& keys) {
  CAES aes(length, length, keys);
  uint8_t work[128] = {};
  aes.DecryptBlock(in, work);
  std::memcpy(out, work, static_cast<size_t>(length));
}

namespace {
void LoginRijndael(const LoginCipherKeys& keys, const void* in, void* out, int size, bool encrypt) {
  std::array<uint8_t, 32> key = keys.LoginKey();
  std::array<uint8_t, 32> chain = keys.LoginChain();
  CRijndael cipher;
  // MakeKey reads only the first size bytes of key and chain, so a size of 24 uses the repeated
  // half once in full and then its first 8 bytes.
  cipher.MakeKey(key.data(), chain.data(), size, size);
  if (encrypt) {
    cipher.EncryptBlock(in, out);
  } else {
    cipher.DecryptBlock(in, out);
  }
}
}  // namespace

void EncryptLoginBlock192(const void* in, void* out, const LoginCipherKeys& keys) {
  LoginRijndael(keys, in, out, 24, true);
}
void DecryptLoginBlock192(const void* in, void* out, const LoginCipherKeys& keys) {
  LoginRijndael(keys, in, out, 24, false);
}
void EncryptLoginBlock256(const void* in, void* out, const LoginCipherKeys& keys) {
  LoginRijndael(keys, in, out, 32, true);
}
void DecryptLoginBlock256(const void* in, void* out, const LoginCipherKeys& keys) {
  LoginRijndael(keys, in, out, 32, false);
}
