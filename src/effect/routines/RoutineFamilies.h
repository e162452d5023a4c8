#pragma once
// The routine families of this folder that the cast family registers with
// itself (one per source file).
class SkillRoutines;

void RegisterBoltRoutines(SkillRoutines& registry);
void RegisterRingSetRoutines(SkillRoutines& registry);
void RegisterGroundRingRoutines(SkillRoutines& registry);
void RegisterSpriteEffectRoutines(SkillRoutines& registry);
void RegisterBandRoutines(SkillRoutines& registry);
void RegisterHaloRoutines(SkillRoutines& registry);
void RegisterBurstRoutines(SkillRoutines& registry);
void RegisterThrowCircleRoutines(SkillRoutines& registry);
void RegisterWindWaterRoutines(SkillRoutines& registry);
void RegisterBubbleNoteRoutines(SkillRoutines& registry);
void RegisterWaveClipRoutines(SkillRoutines& registry);
void RegisterSpellRoutines(SkillRoutines& registry);
void RegisterGroundMarkRoutines(SkillRoutines& registry);
void RegisterIconRowRoutines(SkillRoutines& registry);
