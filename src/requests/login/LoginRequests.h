#pragma once
// The requests of the account server (the logins in their forms, the digest
// key and answer, the one-time codes, the answer to its question) and of the
// character choice windows (deleting, moving and renaming characters, the
// unified server's choice of the characters to keep, the second password).
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// The characters the unified server's choice keeps at most.
constexpr size_t kKeptCharacters = 9;

// 0x028C: keeps the characters of the ids (at most nine) on the unified
// server; the account's others are deleted.
Packet RequestKeepCharacters(uint32_t accountId, std::span<const uint32_t> characterIds);
// 0x0827: asks for the timed deletion of a character.
Packet RequestCharacterDeletion(uint32_t characterId);
// 0x082B: cancels the timed deletion of a character.
Packet RequestCancelCharacterDeletion(uint32_t characterId);
// 0x08C5: the character choice's second-password request for the account
// (answered by 0x08C6).
Packet RequestSecondPasswordCheck(uint32_t accountId);
// 0x08D4: moves the character in slot from to slot to; changes is the moves
// the character has made so far.
Packet RequestCharacterMove(uint16_t from, uint16_t to, uint16_t changes);
// 0x08FC: renames a character (the name cut to 23 bytes).
Packet RequestCharacterRename(uint32_t characterId, std::string_view name);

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
