#pragma once
// Job-dependent sprite and motion choices: whether a shield or weapon sprite is
// drawn for a job, and whether an attack plays the second attack motion.
#include <cstdint>

class CClientState;

// Whether a shield sprite is drawn for the job. Shield types above 2000 are
// numbered shield views, drawn for every job but the mounted and transformed
// display jobs; lower types follow the job's group.
bool IsShieldSpriteAvailable(int32_t job, int32_t shieldType);
// Whether a weapon sprite exists for the job and weapon type (only 0-40 can
// answer true, except for the jobs 4050-4052, which accept every type).
bool IsWeaponSpriteAvailable(int32_t job, int64_t weaponType);
// Whether the actor's attack uses the second attack motion (action 88 in place
// of 80). The pair holds the right-hand weapon in its low half and the
// left-hand weapon in its high half; 105 or more means item ids, which are
// turned into a weapon type first. The type is then mapped by the client
// state's "GetRealWeaponId". A sex other than 0 or 1 answers false for the
// jobs whose choice depends on it.
bool GetAttackMotionKind(const CClientState& state, int32_t job, int32_t sex, int64_t weaponPair);
