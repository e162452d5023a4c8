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
