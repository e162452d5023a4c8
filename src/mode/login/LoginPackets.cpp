/*
 * Builds the login and character requests as byte packets and returns them to the caller, sending
 * nothing and keeping no state between calls. The language type selects which cipher or request
 * layout several of them use. A password goes out either inside a fixed-size block, which is wiped
 * once the packet is built, or as an MD5 digest, which is computed first and then passed in to be
 * wrapped in a request.
 */
#include "mode/login/LoginPackets.h"

#include <cstring>
#include <string>

#include "requests/characters/CharacterRequests.h"
#include "requests/login/LoginRequests.h"
#include "network/MD5.h"
#include "network/Rijndael.h"
#include "state/FixedText.h"

namespace loginpackets {

uint8_t GetClientType(int lang, int server) {
  struct Row {
    uint8_t type1, type5, other;
  };
  static constexpr Row kRows[21] = {
      {2, 0, 0},   {14, 0, 1},  {9, 28, 3},  {4, 0, 4},   {5, 0, 5},   {7, 29, 7},  {13, 34, 12},
      {18, 27, 15}, {16, 0, 16}, {17, 0, 17}, {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
      {25, 0, 25}, {33, 32, 26}, {2, 0, 0},   {2, 0, 30},  {2, 0, 31},  {35, 0, 35}, {36, 0, 36}};
  // A language outside 1 to 20 falls back to row 0, which also keeps the index inside the table.
  // Language 2 gives 9 on server 1, 28 on server 5 and 3 on any other; language 25 gives 2, 0 and
  // 0.
  const Row& row = (lang >= 1 && lang <= 20) ? kRows[lang] : kRows[0];
  return server == 1 ? row.type1 : server == 5 ? row.type5 : row.other;
}

Packet AccountLogin(uint32_t version, std::string_view account, std::string_view password, uint8_t clientType,
                    int languageType, const LoginCipherKeys& keys) {
  // Zero-filled first, so a shorter password is padded with zeros; one of 24 bytes or more fills
  // the block and leaves no terminator.
  uint8_t block[24] = {};
  std::memcpy(block, password.data(), password.size() < 24 ? password.size() : 24);
  if (languageType == 7) {
    EncryptLoginBlock(block, block, 24, keys);
  } else if (languageType == 4) {
    EncryptLoginBlock192(block, block, keys);
  }
  Packet packet = requests::RequestAccountLogin(version, account, block, clientType);
  // Must follow the request builder, which reads the block. The caller's own password is left
  // untouched.
  state::WipeBytes(block, sizeof block);
  return packet;
}

// The digest depends on the order of the two inputs, so passwordFirst has to match what the
// receiver computes. The password is hashed by its length, without a terminator.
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
  // Only this layout carries connectionByte; it is ignored for the other language types.
  if (languageType == 5)
    return requests::RequestDigestLoginWithConnection(version, account, digest, clientType, connectionByte);
  if (languageType == 2) return requests::RequestDigestLoginLong(version, account, digest, clientType);
  return requests::RequestDigestLogin(version, account, digest, clientType);
}

Packet CodedLogin(std::string_view account, std::string_view password, std::string_view accountClass,
                  const LoginCipherKeys& keys) {
  uint8_t block[32] = {};
  std::memcpy(block, password.data(), password.size() < 32 ? password.size() : 32);
  EncryptLoginBlock256(block, block, keys);
  Packet packet = requests::RequestCodedLogin(account, block, accountClass);
  state::WipeBytes(block, sizeof block);
  return packet;
}

Packet MakeCharacter(const CharRecord& r) {
  std::string_view name(reinterpret_cast<const char*>(r.data() + charrec::kName), 24);
  // Without a zero byte, find returns npos and substr keeps all 24 characters.
  name = name.substr(0, name.find('\0'));
  // Reads the low byte first: bytes 34 12 (hex) give 0x1234.
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(r[at] | r[at + 1] << 8); };
  const int16_t job = static_cast<int16_t>(u16(charrec::kJob));
  return requests::RequestMakeCharacter(name, r[charrec::kSlot], u16(charrec::kHairColor), u16(charrec::kHairStyle),
                                        job, r[charrec::kSex]);
}

Packet DeleteCharacter(int languageType, uint32_t charId, std::string_view confirmation) {
  if (languageType == 1 || languageType == 10 || languageType == 12)
    return requests::RequestDeleteCharacterLong(charId, confirmation);
  if (languageType != 0 || confirmation.size() >= 6) return requests::RequestDeleteCharacter(charId, confirmation);
  // Language type 0 sends a short confirmation with its first byte cleared.
  std::string field(confirmation);
  // The length stays the same: "abc" becomes 00 62 63 (hex), still three bytes. An empty
  // confirmation has no first byte to clear and goes out empty.
  if (!field.empty()) field[0] = '\0';
  return requests::RequestDeleteCharacter(charId, field);
}

}  // namespace loginpackets
