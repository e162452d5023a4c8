#include "mode/login/LoginPackets.h"

#include <cstring>

#include "mode/login/LoginMode.h"
#include "network/MD5.h"
#include "network/Rijndael.h"
#include "platform/ByteWriter.h"
#include "state/FixedText.h"

namespace loginpackets {
namespace {

// A text into a field of exactly width bytes: at most width bytes of it, the
// rest 0 (no terminator when the text fills the field).
void Field(platform::ByteWriter& out, std::string_view text, size_t width) {
  const size_t n = text.size() < width ? text.size() : width;
  out.Bytes(text.data(), n);
  out.Fill(width - n);
}

Packet Sized(size_t size) { return Packet(size, 0); }

}  // namespace

uint8_t GetClientType(int lang, int server) {
  struct Row {
    uint8_t type1, type5, other;
  };
  static constexpr Row kRows[21] = {
      {2, 0, 0},   {14, 0, 1},  {9, 28, 3},  {4, 0, 4},   {5, 0, 5},   {7, 29, 7},  {13, 34, 12},
      {18, 27, 15}, {16, 0, 16}, {17, 0, 17}, {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
      {25, 0, 25}, {33, 32, 26}, {2, 0, 0},   {2, 0, 30},  {2, 0, 31},  {35, 0, 35}, {36, 0, 36}};
  const Row& row = (lang >= 1 && lang <= 20) ? kRows[lang] : kRows[0];
  return server == 1 ? row.type1 : server == 5 ? row.type5 : row.other;
}

Packet AccountLogin(uint32_t version, std::string_view account, std::string_view password, uint8_t clientType,
                    int languageType) {
  Packet p = Sized(55);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0064);
  out.U32(version);
  Field(out, account, 24);
  uint8_t block[24] = {};
  std::memcpy(block, password.data(), password.size() < 24 ? password.size() : 24);
  if (languageType == 7) {
    EncryptLoginBlock(block, block, 24);
  } else if (languageType == 4) {
    EncryptLoginBlock192(block, block);
  }
  out.Bytes(block, 24);
  state::WipeBytes(block, sizeof block);
  out.U8(clientType);
  return p;
}

Packet LauncherLogin(uint32_t version, uint8_t clientType, std::string_view launcherAccount,
                     std::string_view hardwareAddress, std::string_view localAddress, std::string_view token) {
  Packet p = Sized(92 + token.size());
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0825);
  out.U16(static_cast<uint16_t>(p.size()));
  out.U32(version);
  out.U8(clientType);
  Field(out, launcherAccount.substr(0, 24), 51);
  Field(out, hardwareAddress, 17);
  Field(out, localAddress, 15);
  out.Bytes(token.data(), token.size());
  return p;
}

std::array<uint8_t, 16> LoginDigest(std::span<const uint8_t> key, std::string_view password, bool passwordFirst) {
  MD5Context md5;
  MD5Init(&md5);
  if (passwordFirst) MD5Update(&md5, password.data(), static_cast<int32_t>(password.size()));
  MD5Update(&md5, key.data(), static_cast<int32_t>(key.size()));
  if (!passwordFirst) MD5Update(&md5, password.data(), static_cast<int32_t>(password.size()));
  std::array<uint8_t, 16> digest{};
  MD5Final(&md5, digest.data());
  MD5Wipe(&md5);
  return digest;
}

Packet DigestAnswer(int languageType, uint32_t version, std::string_view account, const std::array<uint8_t, 16>& digest,
                    uint8_t clientType, uint8_t connectionByte) {
  const uint16_t id = languageType == 5 ? 0x01FA : languageType == 2 ? 0x027C : 0x01DD;
  Packet p = Sized(id == 0x01FA ? 48 : id == 0x027C ? 60 : 47);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(id);
  out.U32(version);
  Field(out, account, 24);
  out.Bytes(digest.data(), digest.size());
  out.U8(clientType);
  if (id == 0x01FA) out.U8(connectionByte);
  return p;
}

Packet CodedLogin(std::string_view account, std::string_view password, std::string_view accountClass) {
  Packet p = Sized(68);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0ACF);
  out.Bytes("0036", 4);
  Field(out, account.substr(0, 24), 25);
  uint8_t block[32] = {};
  std::memcpy(block, password.data(), password.size() < 32 ? password.size() : 32);
  EncryptLoginBlock256(block, block);
  out.Bytes(block, 32);
  state::WipeBytes(block, sizeof block);
  Field(out, accountClass.substr(0, 4), 5);
  return p;
}

Packet OtpCode(uint32_t value, std::string_view code) {
  Packet p = Sized(14);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x09A3);
  out.U16(14);
  out.U32(value);
  Field(out, code.substr(0, 6), 6);
  return p;
}

Packet OtpCodeNewer(std::string_view code) {
  Packet p = Sized(11);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0AD0);
  Field(out, code.substr(0, 9), 9);
  return p;
}

Packet Bare(uint16_t id) {
  Packet p = Sized(2);
  platform::ByteWriter(p.data(), p.size()).U16(id);
  return p;
}

Packet ByteAnswer(uint16_t id, uint8_t value) {
  Packet p = Sized(3);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(id);
  out.U8(value);
  return p;
}

Packet U32Packet(uint16_t id, uint32_t value) {
  Packet p = Sized(6);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(id);
  out.U32(value);
  return p;
}

Packet CharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex) {
  Packet p = Sized(17);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0065);
  out.U32(accountId);
  out.U32(loginId1);
  out.U32(loginId2);
  out.U16(0);
  out.U8(sex);
  return p;
}

Packet MakeCharacter(std::span<const uint8_t> r) {
  Packet p = Sized(36);
  if (r.size() < kCharRecordSize) return p;
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0A39);
  std::string_view name(reinterpret_cast<const char*>(r.data() + charrec::kName), 24);
  name = name.substr(0, name.find('\0'));
  Field(out, name, 24);
  out.U8(r[charrec::kSlot]);
  out.Bytes(r.data() + charrec::kHairColor, 2);
  out.Bytes(r.data() + charrec::kHairStyle, 2);
  const int16_t job = static_cast<int16_t>(r[charrec::kJob] | (r[charrec::kJob + 1] << 8));
  out.I32(job);
  out.U8(r[charrec::kSex]);
  return p;
}

Packet DeleteCharacter(int languageType, uint32_t charId, std::string_view confirmation) {
  const bool longForm = languageType == 1 || languageType == 10 || languageType == 12;
  Packet p = Sized(longForm ? 56 : 12);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(longForm ? 0x01FB : 0x0829);
  out.U32(charId);
  if (longForm) {
    Field(out, confirmation.substr(0, 49), 50);
  } else {
    Field(out, confirmation, 6);
    if (languageType == 0 && confirmation.size() < 6) p[6] = 0;
  }
  return p;
}

Packet ZoneChoice(uint8_t slot, uint8_t zone) {
  Packet p = Sized(4);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0841);
  out.U8(slot);
  out.U8(zone);
  return p;
}

Packet MapEnter(uint32_t accountId, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex) {
  Packet p = Sized(23);
  platform::ByteWriter out(p.data(), p.size());
  out.U16(0x0436);
  out.U32(accountId);
  out.U32(charId);
  out.U32(loginId1);
  out.U32(0);  // not filled by the client: sent as 0
  out.U32(clientTime);
  out.U8(sex);
  return p;
}

}  // namespace loginpackets
