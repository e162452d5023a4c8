#pragma once
// The routine families of this folder that the cast family registers with
// itself (one per source file).
#include <cstdint>

class SkillRoutines;
class CTovEffect;
class CEffectPrim;

// The sprite bolt: a sprite primitive flying from the effect to its launch
// point in 20 frames, turned toward it, with the flags added; the caller
// finishes it (CopyToParts). Null when no primitive could be made.
CEffectPrim* LaunchSpriteBolt(CTovEffect& e, const char* spr, const char* act, uint32_t flags);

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
void RegisterSparkleRoutines(SkillRoutines& registry);
void RegisterRayRoutines(SkillRoutines& registry);
