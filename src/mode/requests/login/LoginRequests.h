#pragma once
// The requests of the character choice windows: deleting, moving and
// renaming characters, the unified server's choice of the characters to keep,
// and the second password.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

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

std::span<const RequestEntry> LoginRequestList();

}  // namespace requests
