#pragma once
// What the login mode puts into its requests beyond plain values: the client
// type, the password's enciphered fields, the login digest, and the choice of
// the request form by the language type. The bytes themselves are written by
// the requests (src/requests/login and characters).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "mode/login/LoginValues.h"
#include "network/Rijndael.h"

namespace loginpackets {

using Packet = std::vector<uint8_t>;

// The client-type byte of the login packets for a language and server type.
uint8_t GetClientType(int languageType, int serverType);

// The account login (0x0064): the password's 24-byte field is enciphered for
// language types 7 and 4, under the login cipher's keys.
Packet AccountLogin(uint32_t version, std::string_view account, std::string_view password, uint8_t clientType,
                    int languageType, const LoginCipherKeys& keys = {});
// MD5 over the key then the password, or the password then the key.
std::array<uint8_t, 16> LoginDigest(std::span<const uint8_t> key, std::string_view password, bool passwordFirst);
// The digest answer: 0x01DD (47 bytes), 0x01FA (48, with the connection byte)
// or 0x027C (60) by the language type.
Packet DigestAnswer(int languageType, uint32_t version, std::string_view account, const std::array<uint8_t, 16>& digest,
                    uint8_t clientType, uint8_t connectionByte);
// The coded login (0x0ACF): the password (at most 32 bytes) in an enciphered 32-byte block.
Packet CodedLogin(std::string_view account, std::string_view password, std::string_view accountClass,
                  const LoginCipherKeys& keys = {});
// The new character (0x0A39) of a pending character record.
Packet MakeCharacter(const CharRecord& pending);
// The deletion: 0x01FB for language types 1, 10 and 12, else 0x0829 (whose
// first confirmation byte is 0 for language type 0 and a text under 6 bytes).
Packet DeleteCharacter(int languageType, uint32_t charId, std::string_view confirmation);

}  // namespace loginpackets
