#include "network/Rijndael.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/SettingsStore.h"

namespace {

std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> Seq(size_t n, int start = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i);
  return v;
}

std::string ErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const RijndaelError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Rijndael, Fips197Vectors) {
  struct Case {
    int keyLength;
    const char* cipher;
  };
  const Case cases[] = {
      {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {32, "8ea2b7ca516745bfeafc49904b496089"},
  };
  auto plain = Hex("00112233445566778899aabbccddeeff");
  for (const Case& c : cases) {
    auto key = Seq(static_cast<size_t>(c.keyLength));
    CRijndael r;
    r.MakeKey(key.data(), nullptr, c.keyLength, 16);
    uint8_t out[16], back[16];
    r.EncryptBlock(plain.data(), out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex(c.cipher)) << c.keyLength;
    r.DecryptBlock(out, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 16), plain);
  }
  // FIPS-197 appendix B.
  CRijndael r;
  auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  r.MakeKey(key.data(), nullptr, 16, 16);
  uint8_t out[16];
  r.EncryptBlock(Hex("3243f6a8885a308d313198a2e0370734").data(), out);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex("3925841d02dc09fbdc118597196a0b32"));
}

// The designers' vectors for every key and block length: the key and plaintext
// below cut to the lengths in use.
TEST(Rijndael, VectorsForEveryBlockAndKeyLength) {
  auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
  auto plain = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
  struct Case {
    int block, keyLength, rounds;
    const char* cipher;
  };
  const Case cases[] = {
      {16, 16, 10, "3925841d02dc09fbdc118597196a0b32"},
      {16, 24, 12, "f9fb29aefc384a250340d833b87ebc00"},
      {16, 32, 14, "1a6e6c2c662e7da6501ffb62bc9e93f3"},
      {24, 16, 12, "b24d275489e82bb8f7375e0d5fcdb1f481757c538b65148a"},
      {24, 24, 12, "725ae43b5f3161de806a7c93e0bca93c967ec1ae1b71e1cf"},
      {24, 32, 14, "0ebacf199e3315c2e34b24fcc7c46ef4388aa475d66c194c"},
      {32, 16, 14, "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
      {32, 24, 14, "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
      {32, 32, 14, "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
  };
  for (const Case& c : cases) {
    CRijndael r;
    r.MakeKey(key.data(), nullptr, c.keyLength, c.block);
    EXPECT_EQ(r.Rounds(), c.rounds);
    std::vector<uint8_t> out(c.block), back(c.block);
    r.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(out, Hex(c.cipher)) << "block " << c.block << " key " << c.keyLength;
    r.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, std::vector<uint8_t>(plain.begin(), plain.begin() + c.block));
  }
}

TEST(Rijndael, ModesRoundTripFromTheSameChainBlock) {
  auto key = Seq(32, 1);
  auto chain = Seq(32, 0x80);
  for (int block : {16, 24, 32}) {
    for (int mode : {0, 1, 2, 7}) {
      auto plain = Seq(static_cast<size_t>(block) * 3, 5);
      std::vector<uint8_t> ct(plain.size()), pt(plain.size());
      CRijndael enc, dec;
      enc.MakeKey(key.data(), chain.data(), 24, block);
      dec.MakeKey(key.data(), chain.data(), 24, block);
      enc.Encrypt(plain.data(), ct.data(), plain.size(), mode);
      dec.Decrypt(ct.data(), pt.data(), ct.size(), mode);
      EXPECT_EQ(pt, plain) << "block " << block << " mode " << mode;
      // Chained modes make equal blocks differ; ECB (and unknown modes) do not.
      std::vector<uint8_t> same(static_cast<size_t>(block) * 2, 0x11), out(same.size());
      CRijndael again;
      again.MakeKey(key.data(), chain.data(), 24, block);
      again.Encrypt(same.data(), out.data(), same.size(), mode);
      bool equal = std::equal(out.begin(), out.begin() + block, out.begin() + block);
      EXPECT_EQ(equal, mode == 0 || mode == 7) << "block " << block << " mode " << mode;
    }
  }
}

TEST(Rijndael, CbcFirstBlockIsEncipherOfChainXorInput) {
  auto key = Seq(16);
  auto chain = Seq(16, 0x40);
  auto plain = Seq(16, 0x90);
  CRijndael cbc, ecb;
  cbc.MakeKey(key.data(), chain.data(), 16, 16);
  ecb.MakeKey(key.data(), chain.data(), 16, 16);
  uint8_t a[16], b[16], x[16];
  cbc.Encrypt(plain.data(), a, 16, kRijndaelCbc);
  for (int i = 0; i < 16; ++i) x[i] = plain[i] ^ chain[i];
  ecb.EncryptBlock(x, b);
  EXPECT_EQ(0, std::memcmp(a, b, 16));
  // XorChain uses the current chain block, which is now the first output.
  uint8_t z[16] = {};
  cbc.XorChain(z);
  EXPECT_EQ(0, std::memcmp(z, a, 16));
}

TEST(Rijndael, ErrorTexts) {
  auto key = Seq(32);
  uint8_t buf[64] = {};
  EXPECT_EQ(ErrorText([&] { CRijndael().MakeKey(nullptr, nullptr, 16, 16); }), "Empty key");
  EXPECT_EQ(ErrorText([&] { CRijndael().MakeKey(key.data(), nullptr, 20, 16); }), "Incorrect key length");
  EXPECT_EQ(ErrorText([&] { CRijndael().MakeKey(key.data(), nullptr, 16, 20); }), "Incorrect block length");
  EXPECT_EQ(ErrorText([&] { CRijndael().MakeKey(key.data(), nullptr, 20, 20); }), "Incorrect key length");
  EXPECT_EQ(ErrorText([&] { CRijndael().EncryptBlock(buf, buf); }), "Object not Initialized");
  EXPECT_EQ(ErrorText([&] { CRijndael().Encrypt(buf, buf, 16, 0); }), "Object not Initialized");
  EXPECT_EQ(ErrorText([&] { CAES(16, 8); }), "Incorrect block length");
  EXPECT_EQ(ErrorText([&] { CAES(8, 8); }), "Incorrect key length");
  CRijndael r;
  r.MakeKey(key.data(), nullptr, 16, 16);
  EXPECT_EQ(ErrorText([&] { r.Encrypt(buf, buf, 0, 0); }), "Data not multiple of Block Size");
  EXPECT_EQ(ErrorText([&] { r.Encrypt(buf, buf, 20, 1); }), "Data not multiple of Block Size");
  EXPECT_EQ(ErrorText([&] { r.Decrypt(buf, buf, 20, 2); }), "Data not multiple of Block Size");
}

TEST(Rijndael, CaesUsesTheFixedKeyMaterial) {
  const LoginCipherKeys keys;
  auto material = keys.AesKeyMaterial();
  for (int length : {16, 24, 32}) {
    CAES aes(length, length);
    CRijndael same;
    same.MakeKey(material.data(), keys.aesChain.data(), length, length);
    auto plain = Seq(static_cast<size_t>(length), 3);
    std::vector<uint8_t> a(length), b(length), c(length);
    aes.EncryptBlock(plain.data(), a.data());
    same.EncryptBlock(plain.data(), b.data());
    EXPECT_EQ(a, b);
    EncryptLoginBlock(plain.data(), c.data(), length);
    EXPECT_EQ(c, a);
    std::vector<uint8_t> back(length);
    DecryptLoginBlock(c.data(), back.data(), length);
    EXPECT_EQ(back, plain);
  }
}

TEST(Rijndael, LoginBlockHelpersUseTheLoginKey) {
  auto key = LoginCipherKeys().LoginKey();
  EXPECT_EQ(0, std::memcmp(key.data(), key.data() + 16, 16));  // a 16-byte value written twice
  for (int size : {24, 32}) {
    CRijndael r;
    r.MakeKey(key.data(), nullptr, size, size);
    auto plain = Seq(static_cast<size_t>(size), 0x30);
    std::vector<uint8_t> want(size), got(size), back(size);
    r.EncryptBlock(plain.data(), want.data());
    if (size == 24) {
      EncryptLoginBlock192(plain.data(), got.data());
      DecryptLoginBlock192(got.data(), back.data());
    } else {
      EncryptLoginBlock256(plain.data(), got.data());
      DecryptLoginBlock256(got.data(), back.data());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(back, plain);
  }
}

TEST(Rijndael, LoginKeysComeFromSettings) {
  testsupport::TempDir dir;
  platform::SettingsStore store(dir.Join("settings.json"));
  const char* key = "Software\\Tirnavel\\Network";
  ASSERT_TRUE(store.CreateKey(key));
  const LoginCipherKeys defaults;
  std::vector<uint8_t> half(16, 0x42);
  ASSERT_TRUE(store.SetValue(key, "LoginKey", platform::SettingValue::FromBinary(half.data(), half.size())));
  std::vector<uint8_t> wrongSize(7, 1);
  ASSERT_TRUE(store.SetValue(key, "AesChainBlock", platform::SettingValue::FromBinary(wrongSize.data(), 7)));
  LoginCipherKeys loaded = LoadLoginCipherKeys(store, key);
  EXPECT_EQ(loaded.loginKeyHalf[0], 0x42);
  EXPECT_EQ(loaded.loginKeyHalf[5], 0x42);
  EXPECT_EQ(loaded.aesChain, defaults.aesChain);              // wrong size: default kept
  EXPECT_EQ(loaded.loginChainHalf, defaults.loginChainHalf);  // missing: default kept
  LoginCipherKeys base;
  base.loginChainHalf.fill(0x17);
  EXPECT_EQ(LoadLoginCipherKeys(store, key, base).loginChainHalf, base.loginChainHalf);  // kept over the base

  // The keys encipher only where they are handed in; the defaults stay.
  auto plain = Seq(32, 5);
  std::vector<uint8_t> underLoaded(32), underDefaults(32), back(32);
  EncryptLoginBlock256(plain.data(), underLoaded.data(), loaded);
  EncryptLoginBlock256(plain.data(), underDefaults.data());
  EXPECT_NE(underLoaded, underDefaults);
  DecryptLoginBlock256(underLoaded.data(), back.data(), loaded);
  EXPECT_EQ(back, plain);
  std::vector<uint8_t> aesLoaded(16), aesDefaults(16);
  EncryptLoginBlock(plain.data(), aesLoaded.data(), 16, loaded);
  EncryptLoginBlock(plain.data(), aesDefaults.data(), 16);
  EXPECT_NE(aesLoaded, aesDefaults);
}
