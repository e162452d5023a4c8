#pragma once
// The requests of the account server: the logins in their forms, the digest
// key and answer, the one-time codes, and the answer to its question.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0064: logs in with the version, the account name (24 bytes), the password
// field as the login mode made it (24 bytes, enciphered or plain) and the
// client type.
Packet RequestAccountLogin(uint32_t version, std::string_view account, std::span<const uint8_t> passwordField,
                           uint8_t clientType);
// 0x0825: logs in through the launcher with its token.
Packet RequestLauncherLogin(uint32_t version, uint8_t clientType, std::string_view launcherAccount,
                            std::string_view hardwareAddress, std::string_view localAddress, std::string_view token);
// 0x01DB: asks for the key of the digest login.
Packet RequestDigestKey();
// 0x01DD: logs in with the MD5 digest of the key and the password.
Packet RequestDigestLogin(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                          uint8_t clientType);
// 0x01FA: the digest login with the chosen connection's byte.
Packet RequestDigestLoginWithConnection(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                                        uint8_t clientType, uint8_t connection);
// 0x027C: the digest login in its long form (13 bytes left 0 at its end).
Packet RequestDigestLoginLong(uint32_t version, std::string_view account, std::span<const uint8_t> digest,
                              uint8_t clientType);
// 0x0ACF: logs in with "0036", the account name (25 bytes), the password's
// enciphered 32-byte block and the account class (5 bytes).
Packet RequestCodedLogin(std::string_view account, std::span<const uint8_t> passwordBlock,
                         std::string_view accountClass);
// 0x09A3: the one-time code (6 bytes) with the value the server sent for it.
Packet RequestOtpCode(uint32_t value, std::string_view code);
// 0x0AD0: the one-time code of the newer form (9 bytes).
Packet RequestOtpCodeNewer(std::string_view code);
// 0x01BF: yes to the account server's question before the login goes on.
Packet RequestLoginQuestionAccepted();

std::span<const RequestEntry> LoginRequestList();

}  // namespace requests
