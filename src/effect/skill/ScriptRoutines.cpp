/*
 * Passes one SkillRoutines table through the three script registrars in turn.
 */
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovScripts.h"

void RegisterScriptRoutines(SkillRoutines& r) {
  RegisterOwnScripts(r);
  RegisterFamilyScripts(r);
  RegisterSpecialScripts(r);
}
