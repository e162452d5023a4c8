#pragma once
// The packets the login mode sends to the account, character and map servers,
// built field by field into zeroed buffers (no stale bytes on the wire).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace loginpackets {

using Packet = std::vector<uint8_t>;

// The client-type byte of the login packets for a language and server type.
uint8_t GetClientType(int languageType, int serverType);

// 0x0064: version, account name (24), password (24, enciphered for language
// types 7 and 4), client type.
Packet AccountLogin(uint32_t version, std::string_view account, std::string_view password, uint8_t clientType,
                    int languageType);
// 0x0825: the launcher login with its token.
Packet LauncherLogin(uint32_t version, uint8_t clientType, std::string_view launcherAccount,
                     std::string_view hardwareAddress, std::string_view localAddress, std::string_view token);
// MD5 over the key then the password, or the password then the key.
std::array<uint8_t, 16> LoginDigest(std::span<const uint8_t> key, std::string_view password, bool passwordFirst);
// The digest answer: 0x01DD (47 bytes), 0x01FA (48, with the connection byte)
// or 0x027C (60) by the language type.
Packet DigestAnswer(int languageType, uint32_t version, std::string_view account, const std::array<uint8_t, 16>& digest,
                    uint8_t clientType, uint8_t connectionByte);
// 0x0ACF: "0036", account (25), the password in a 32-byte enciphered block, account class (5).
Packet CodedLogin(std::string_view account, std::string_view password, std::string_view accountClass);
Packet OtpCode(uint32_t value, std::string_view code);      // 0x09A3
Packet OtpCodeNewer(std::string_view code);                 // 0x0AD0
Packet Bare(uint16_t id);                                   // id only
Packet ByteAnswer(uint16_t id, uint8_t value);              // 0x01BF, 0x0066
Packet U32Packet(uint16_t id, uint32_t value);              // 0x0187, 0x028F
Packet CharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex);  // 0x0065
Packet MakeCharacter(std::span<const uint8_t> pendingRecord);                                  // 0x0A39
Packet DeleteCharacter(int languageType, uint32_t charId, std::string_view confirmation);       // 0x0829 / 0x01FB
Packet ZoneChoice(uint8_t slot, uint8_t zone);                                                  // 0x0841
Packet MapEnter(uint32_t accountId, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex);  // 0x0436

}  // namespace loginpackets
