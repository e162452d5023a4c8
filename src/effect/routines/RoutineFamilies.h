#pragma once
// The routine families of this folder that the cast family registers with
// itself (one per source file).
class SkillRoutines;

void RegisterBoltRoutines(SkillRoutines& registry);
void RegisterWaveClipRoutines(SkillRoutines& registry);
void RegisterSpellRoutines(SkillRoutines& registry);
void RegisterGroundMarkRoutines(SkillRoutines& registry);
void RegisterIconRowRoutines(SkillRoutines& registry);
