#pragma once
// Small questions about a number: does a job id, skill id, item kind or status
// belong to a group, which weapon pair an attack uses, which band a value lies
// in. Every fixed set is exact on the full 32-bit value (negative numbers are
// in no set). The equipment-location set is IsSpecialEquipLocation
// (state/EquipSlots.h); the small-bodied jobs are IsJob4023Group
// (state/JobTables.h).
#include <cstdint>

namespace state {
class QueryActor;
class QueryServices;
}

// ---- fixed sets ----
bool IsValue291To303(int32_t v);        // 291-295, 297-303
bool IsValue0Or4(int32_t v);            // 0, 4
bool IsValue18(int32_t v);              // 18
bool IsKind0To2Or18(int32_t v);         // 0, 1, 2, 18
bool IsKindGroup4To15(int32_t v);       // 4, 5, 8, 9, 11-15
bool IsKindGroup3To19(int32_t v);       // 3, 6, 7, 10, 16, 17, 19
bool IsJob1285To1287(int32_t v);        // 1285-1287
bool IsGuildSkillId(int32_t v);         // 10000-10019
bool IsHomunculusJob(int32_t v);        // 6001-6016, 6048-6052
bool IsJob6048To6052(int32_t v);        // 6048-6052
bool IsHomunSkill(int32_t v);           // 8000-8060
bool IsJob4307Or4314(int32_t v);        // 4307, 4314
bool IsJob6018To6052(int32_t v);        // 6018-6052
bool IsHomunOrMercJob(int32_t v);       // 6001-6052
bool IsMercSkill(int32_t v);            // 8200-8241, 8400-8457
bool IsPetEggId(int32_t v);             // 9001-9499
bool IsPercentSpSkill(int32_t v);       // 2039, 2464
bool IsJob4190To4193(int32_t v);        // 4190-4193
bool IsJob23Group(int32_t v);           // 23, 4045, 4128, 4172
bool IsSpecialLevelUpJob(int32_t v);    // 23, 4045, 4128, 4172, 4190-4193, 4307, 4314
// 4211-4216, 4223, 4224, 4229, 4231, 4232, 4237, 4239-4248, 4302-4316
bool IsJob4211Group(int32_t v);
bool IsSpecialViewId(int32_t v);
// A job that only the other sex may hold.
bool IsJobSexMismatch(int32_t job, int32_t sex);        // 331, 1931, 2171

// The attack kind of a weapon pair (item ids). Items fall into three groups:
// S 1100-1149, 13400-13499, 32350-32400, 500000-509999; D 1200-1249,
// 13000-13099, 28700-28899, 510000-519999; X 1300-1349, 520000-529999. When
// the first id is 0 the second takes its place. first S: S 26, D 28, X 30,
// other 2; first D: S 28, D 25, X 29, other 1; first X: X 27, else 6; any
// other first id: 0.
int32_t GetWeaponPairKind(int32_t first, int32_t second);

// 1 below 10, 2 for 10-20, 3 for 21-40, 4 above 40.
int GetValueBand(int32_t value);

// ---- lookups in the world and the game mode ----
// The client state's player-job test (0-30 and 4001-5999).
bool IsPcJobId(int32_t job);
// An actor of that id in the world whose kind is 1, 6 or 12; otherwise the
// NPC-job test of the job.
bool IsNpcActor(state::QueryServices& queries, uint32_t actorId, int32_t job);
// The actor exists and its job is 1001-3998 or 20021-31999.
bool IsMonsterActor(const state::QueryActor* actor);
// The game mode, its world and player exist and the player's state number is 3.
bool IsPlayerInState3(state::QueryServices& queries);
// The id is not 0 and is the guild id of the world's player.
bool IsMyGuildId(state::QueryServices& queries, int32_t guildId);
// The world's flag of map type 19; the world's flag of map types 8 and 18
// (and of map property 9 and map-property type 3).
int32_t IsWorldProperty19Set(state::QueryServices& queries);
int32_t IsWorldProperty9Set(state::QueryServices& queries);
// Whether the active status-icon list holds an entry with the status id.
bool HasStatusIcon(state::QueryServices& queries, int32_t statusId);
bool IsStatusIconActive(state::QueryServices& queries, int32_t statusId);
bool HasStatusIcon107(state::QueryServices& queries);
bool HasStatusIcon29(state::QueryServices& queries);
