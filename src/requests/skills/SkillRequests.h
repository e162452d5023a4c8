#pragma once
// The requests of the player's skills: raising and using them, the two steps
// of a charged skill, the choices some skills open (a warp destination, an
// auto-cast spell, the cart's look), the skill resets, and the skills the
// client state sends itself.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0112: raises the skill by one level.
Packet RequestRaiseSkill(uint16_t skillId);
// 0x0438: uses the skill at the level on the target.
Packet RequestUseSkill(uint16_t level, uint16_t skillId, uint32_t target);
// 0x0AF4: uses the skill at the level on the cell; extra as the skill window gives it.
Packet RequestUseGroundSkill(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y, uint8_t extra);
// 0x0367: uses the skill on the cell with a text (at most 20 bytes in a field of 21).
Packet RequestUseSkillWithText(uint16_t level, uint16_t skillId, uint16_t x, uint16_t y, std::string_view text);
// 0x0B10: the first step of a charged skill on the target.
Packet RequestChargeSkill(uint16_t skillId, uint16_t level, uint32_t target);
// 0x0B11: the second step of a charged skill.
Packet RequestReleaseChargedSkill(uint16_t skillId);
// 0x01E5: the request of the skill value 20000 on the target.
Packet Request01E5(uint32_t target);
// 0x011B: the warp destination (a map name of at most 16 bytes) of the skill.
Packet RequestChooseWarp(uint16_t skillId, std::string_view mapName);
// 0x011D: remembers the player's place as a warp destination ("/memo").
Packet RequestWarpMemo();
// 0x01CE: the spell chosen for automatic casting.
Packet RequestChooseSpell(uint32_t skillId);
// 0x0443: the skill chosen from a skill list, with the list's reason.
Packet RequestChooseSkillWithReason(uint16_t skillId, uint32_t reason);
// 0x01AF: the cart's look.
Packet RequestChangeCart(uint16_t kind);
// 0x0980: the cart's look with a value.
Packet RequestChangeCartWithValue(uint32_t value, uint8_t kind);
// 0x0BB1: resets the skills ("/resetskill").
Packet RequestResetSkills(uint8_t kind);


std::span<const RequestEntry> SkillRequestList();

}  // namespace requests
