/*
 * Accepts the nine registration calls and leaves the routine table untouched, so a caller can run
 * them in any order without effect.
 */
#include "effect/skill/TovRoutines.h"
void RegisterBaseRoutines(SkillRoutines&) {}
void RegisterHitRoutines(SkillRoutines&) {}
void RegisterSpriteRoutines(SkillRoutines&) {}
void RegisterMissileRoutines(SkillRoutines&) {}
void RegisterSpikeRoutines(SkillRoutines&) {}
void RegisterAuraRoutines(SkillRoutines&) {}
void RegisterRingRoutines(SkillRoutines&) {}
void RegisterAfterImageRoutines(SkillRoutines&) {}
void RegisterScriptRoutines(SkillRoutines&) {}
