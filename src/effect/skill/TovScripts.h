#pragma once
// The script families the dispatchers hold themselves, and the few steps
// their scripts share.
#include <cstdint>

class CTovEffect;
class SkillRoutines;

namespace tov_scripts {

// The type's value in the effect duration table (not the running duration).
int32_t TableDuration(const CTovEffect& e);
// Turns the owner by the step, less 360 once above 360.
void TurnOwner(CTovEffect& e, float step);
// One frame of the animation at the default offset, its result dropped.
bool AnimationDropped(CTovEffect& e);

}  // namespace tov_scripts

void RegisterOwnScripts(SkillRoutines& registry);
void RegisterFamilyScripts(SkillRoutines& registry);
void RegisterSpecialScripts(SkillRoutines& registry);
