#pragma once
// The process steps and drawings of the built primitive kinds, one family
// per source file; PrimKindTable.cpp puts them in the kind table.
#include "math/Math3d.h"

class CEffectPrim;

namespace prim_kinds {

// Screen quads and streaks, and the dispatcher's own screen drawings
// (ScreenKinds.cpp).
bool ProcessScreenSprite(CEffectPrim& p);   // 0, 2
bool ProcessScreenOrbit(CEffectPrim& p);    // 1
bool ProcessFallingStreak(CEffectPrim& p);  // 20
bool ProcessFlatBillboard(CEffectPrim& p);  // 22
bool ProcessScreenFan(CEffectPrim& p);      // 3, 19
void RenderScreenQuad(CEffectPrim& p, const C3dMatrix& view);     // 0, 1
void RenderScreenDiamond(CEffectPrim& p, const C3dMatrix& view);  // 2
void RenderScreenFan(CEffectPrim& p, const C3dMatrix& view);      // 3, 19
void RenderFallingStreak(CEffectPrim& p, const C3dMatrix& view);  // 20
void RenderFlatBillboard(CEffectPrim& p, const C3dMatrix& view);  // 22

// Screen ring, ring trail, sphere, funnels and orbit carriers (RoundKinds.cpp).
bool ProcessScreenRing(CEffectPrim& p);    // 4
bool ProcessRingTrail(CEffectPrim& p);     // 12
bool ProcessSphere(CEffectPrim& p);        // 14
bool ProcessOrbitFunnel(CEffectPrim& p);   // 13
bool ProcessOrbitCarrier(CEffectPrim& p);  // 18
void RenderScreenRing(CEffectPrim& p, const C3dMatrix& view);  // 4
void RenderRingTrail(CEffectPrim& p, const C3dMatrix& view);   // 12
void RenderSphere(CEffectPrim& p, const C3dMatrix& view);      // 14
void RenderFunnel(CEffectPrim& p, const C3dMatrix& view);      // 13
void RenderFunnelRings(CEffectPrim& p, const C3dMatrix& view); // 129

// Pyramid darts and spiral ribbons (DartKinds.cpp).
bool ProcessDart(CEffectPrim& p);          // 9
bool ProcessDartBurst(CEffectPrim& p);     // 117
bool ProcessSpiralRibbon(CEffectPrim& p);  // 10, 11
void RenderDart(CEffectPrim& p, const C3dMatrix& view);
void RenderSpiralRibbon(CEffectPrim& p, const C3dMatrix& view);

// Missile cards (MissileKinds.cpp).
bool ProcessMissile(CEffectPrim& p);  // 15, 16
void RenderCard(CEffectPrim& p, const C3dMatrix& view);        // 15
void RenderCrossCards(CEffectPrim& p, const C3dMatrix& view);  // 16

// Ring walls (RingWallKinds.cpp).
bool ProcessRisingRings(CEffectPrim& p);        // 23
bool ProcessRisingRingsPulse(CEffectPrim& p);   // 25
bool ProcessDelayedRing(CEffectPrim& p);        // 41
bool ProcessTeleportColumn(CEffectPrim& p);     // 57
bool ProcessFlameRing(CEffectPrim& p);          // 60, 110
bool ProcessRingBurstColumn(CEffectPrim& p);    // 63
bool ProcessBobbingRing(CEffectPrim& p);        // 108
bool ProcessShrinkingRing(CEffectPrim& p);      // 113
bool ProcessFireWall(CEffectPrim& p);           // 118
bool ProcessWaveRings(CEffectPrim& p);          // 24
bool ProcessCastingRings(CEffectPrim& p);       // 30
bool ProcessCastingRingsCycle(CEffectPrim& p);  // 139
bool ProcessColourRing(CEffectPrim& p);         // 31
bool ProcessRingColumn(CEffectPrim& p);         // 36
bool ProcessRingStack(CEffectPrim& p);          // 169
bool ProcessWobbleRing(CEffectPrim& p);         // 50
bool ProcessClosingCone(CEffectPrim& p);        // 65
bool ProcessRippleRings(CEffectPrim& p);        // 107
void RenderRingWall(CEffectPrim& p, const C3dMatrix& view);
void RenderRingWallCoarse(CEffectPrim& p, const C3dMatrix& view);

// Sprite particles (SpriteKinds.cpp).
bool ProcessSpriteParticle(CEffectPrim& p);       // 5
bool ProcessSpriteParticleFixed(CEffectPrim& p);  // 21
bool ProcessBouncingSprite(CEffectPrim& p);       // 6
bool ProcessOrbitSprite(CEffectPrim& p);          // 7
bool ProcessSpraySprite(CEffectPrim& p);          // 8
bool ProcessFallingLeaves(CEffectPrim& p);        // 40
bool ProcessRisingPetals(CEffectPrim& p);         // 124
bool ProcessPlacedSprite(CEffectPrim& p);         // 46
bool ProcessAnchoredSprite(CEffectPrim& p);       // 51
bool ProcessCirclingSprite(CEffectPrim& p);       // 84
bool ProcessAngelSprite(CEffectPrim& p);          // 85
void RenderSpriteParts(CEffectPrim& p, const C3dMatrix& view);
// The same drawing with a screen offset, a growth on every side, another
// depth offset, colour or draw-list flags (the sprite variants and ghosts).
struct SpriteDrawStyle {
  float dx = 0.0f, dy = 0.0f, grow = 0.0f;
  float depthOffset = 0.0001f;
  // 0 as the part says, 1 the clip's colour at alpha, 2 argb, 3 made from
  // the clip: alpha = the clip's alpha x clipAlphaScale (truncated), or
  // `alpha` when the scale is negative; each of red/green/blue the style's
  // value when not negative, else the clip's; then the owner effect's
  // colour override when ownerColour is set.
  int colourMode = 0;
  int32_t alpha = 0;
  uint32_t argb = 0;
  float clipAlphaScale = -1.0f;
  int32_t red = -1, green = -1, blue = -1;
  bool ownerColour = false;
  int32_t listFlags = -1;  // -1: the primitive's own
  // Added to the rectangle's right and bottom edges before anything else.
  float extent = 0.0f;
  // Stop at the first clip without an image or lying wholly off the screen
  // (else such a clip is skipped and the later ones drawn).
  bool stopAtFirstMiss = false;
};
void RenderSpritePartsWith(CEffectPrim& p, const C3dMatrix& view, const SpriteDrawStyle& style);

// Camera-facing shape sprites (ShapeSpriteKinds.cpp).
bool ProcessShapeSpriteModes(CEffectPrim& p);     // 82
bool ProcessShapeSpriteFlash(CEffectPrim& p);     // 95
bool ProcessShapeSpriteAnimated(CEffectPrim& p);  // 128
bool ProcessShapeSpriteFrames(CEffectPrim& p);    // 140
void RenderShapeSprites(CEffectPrim& p, const C3dMatrix& view);

// Spark squares (SparkSquareKinds.cpp).
bool ProcessOrbitSparks(CEffectPrim& p);    // 35, 99
bool ProcessRisingEmbers(CEffectPrim& p);   // 150
bool ProcessTriggerSparks(CEffectPrim& p);  // 151
bool ProcessFallingEmbers(CEffectPrim& p);  // 157
void RenderOrbitSparks(CEffectPrim& p, const C3dMatrix& view);         // 35
void RenderOrbitSparksLayered(CEffectPrim& p, const C3dMatrix& view);  // 99
void RenderRisingEmbers(CEffectPrim& p, const C3dMatrix& view);        // 150
// Draws nothing: asks for the follow-up launches of the lit spark.
void RenderTriggerSparks(CEffectPrim& p, const C3dMatrix& view);       // 151
void RenderFallingEmbers(CEffectPrim& p, const C3dMatrix& view);       // 157

// Square projectiles with a ghost trail (FlyingSquareKinds.cpp).
bool ProcessFlyingSquare(CEffectPrim& p);        // 119
bool ProcessHomingSquare(CEffectPrim& p);        // 122
bool ProcessHomingSquareSpread(CEffectPrim& p);  // 125
bool ProcessRollingSquare(CEffectPrim& p);       // 126
void RenderFlyingSquares(CEffectPrim& p, const C3dMatrix& view);   // 119, 122, 125
void RenderRollingSquares(CEffectPrim& p, const C3dMatrix& view);  // 126

// Arc ribbons, fan walls and point ring walls (ArcWallKinds.cpp).
bool ProcessArcRibbons(CEffectPrim& p);         // 34
bool ProcessFanWall(CEffectPrim& p);            // 62
bool ProcessPointRingWall(CEffectPrim& p);      // 121
bool ProcessBreathingRingWall(CEffectPrim& p);  // 158
void RenderArcRibbons(CEffectPrim& p, const C3dMatrix& view);
void RenderFanWall(CEffectPrim& p, const C3dMatrix& view);
void RenderPointRingWall(CEffectPrim& p, const C3dMatrix& view);
void RenderBreathingRingWall(CEffectPrim& p, const C3dMatrix& view);

// Light rays, needles, curtains and framed squares (LightShapeKinds.cpp).
bool ProcessOrbitSquares(CEffectPrim& p);   // 43
bool ProcessLightCurtains(CEffectPrim& p);  // 48
bool ProcessLightRays(CEffectPrim& p);      // 54
bool ProcessFramedSquares(CEffectPrim& p);  // 71
bool ProcessLightNeedles(CEffectPrim& p);   // 81
void RenderOrbitSquares(CEffectPrim& p, const C3dMatrix& view);
void RenderLightCurtains(CEffectPrim& p, const C3dMatrix& view);
void RenderLightRays(CEffectPrim& p, const C3dMatrix& view);
void RenderFramedSquares(CEffectPrim& p, const C3dMatrix& view);
void RenderLightNeedles(CEffectPrim& p, const C3dMatrix& view);

// Arcing tube whips (TubeWhipKinds.cpp).
bool ProcessTubeWhips(CEffectPrim& p);  // 100
void RenderTubeWhips(CEffectPrim& p, const C3dMatrix& view);

// Boxes, stacks, pillars and ground figures (BoxKinds.cpp).
bool ProcessLightBoxes(CEffectPrim& p);       // 64
bool ProcessSpiralStack(CEffectPrim& p);      // 103
bool ProcessShadedBox(CEffectPrim& p);        // 114
bool ProcessSpritePillar(CEffectPrim& p);     // 142
bool ProcessCrossFadeSquare(CEffectPrim& p);  // 148
bool ProcessChevronFlow(CEffectPrim& p);      // 164
void RenderLightBoxes(CEffectPrim& p, const C3dMatrix& view);
void RenderSpiralStack(CEffectPrim& p, const C3dMatrix& view);
void RenderShadedBox(CEffectPrim& p, const C3dMatrix& view);
void RenderSpritePillar(CEffectPrim& p, const C3dMatrix& view);
void RenderCrossFadeSquare(CEffectPrim& p, const C3dMatrix& view);
void RenderChevronFlow(CEffectPrim& p, const C3dMatrix& view);

// Glow records, their drawing, and glow trails and flights (GlowKinds.cpp).
bool ProcessWanderMotes(CEffectPrim& p);       // 33
bool ProcessDriftMotes(CEffectPrim& p);        // 123
bool ProcessRisingGlows(CEffectPrim& p);       // 49
bool ProcessPulseGlow(CEffectPrim& p);         // 58
bool ProcessHomingReturnGlow(CEffectPrim& p);  // 42
bool ProcessFanGlows(CEffectPrim& p);          // 45
bool ProcessBobGlow(CEffectPrim& p);           // 47
bool ProcessArcGlow(CEffectPrim& p);           // 53
bool ProcessScatterGlows(CEffectPrim& p);      // 59
bool ProcessDropGlow(CEffectPrim& p);          // 87
bool ProcessSpawnTrailGlow(CEffectPrim& p);    // 97
bool ProcessGlideGlow(CEffectPrim& p);         // 116
bool ProcessRiseGlow(CEffectPrim& p);          // 127
void RenderGlowRecords(CEffectPrim& p, const C3dMatrix& view);

// Flat squares (FlatSquareKinds.cpp).
bool ProcessFlatTurn(CEffectPrim& p);       // 26
bool ProcessFlatPulse(CEffectPrim& p);      // 28
bool ProcessFlatModes(CEffectPrim& p);      // 39
bool ProcessFlatFade(CEffectPrim& p);       // 67
bool ProcessFlatSwell(CEffectPrim& p);      // 88
bool ProcessFlatPulseFade(CEffectPrim& p);  // 161
void RenderFlatSquares(CEffectPrim& p, const C3dMatrix& view);

// Camera-facing orbs, flashes and glow stacks (OrbKinds.cpp).
bool ProcessOrbitOrb(CEffectPrim& p);   // 32
bool ProcessSpinOrb(CEffectPrim& p);    // 138
bool ProcessHaloOrb(CEffectPrim& p);    // 171
bool ProcessTileWall(CEffectPrim& p);   // 72, 172
bool ProcessGlowStack(CEffectPrim& p);  // 131
void RenderOrbitOrb(CEffectPrim& p, const C3dMatrix& view);
void RenderSpinOrb(CEffectPrim& p, const C3dMatrix& view);
void RenderHaloOrb(CEffectPrim& p, const C3dMatrix& view);
void RenderTileWall(CEffectPrim& p, const C3dMatrix& view);
void RenderFlashSquare(CEffectPrim& p, const C3dMatrix& view);
void RenderGlowStack(CEffectPrim& p, const C3dMatrix& view);

// Image rows and screen sweeps (ImageRowKinds.cpp).
bool ProcessImageBeam(CEffectPrim& p);    // 133
bool ProcessImageDash(CEffectPrim& p);    // 134
bool ProcessScreenSweep(CEffectPrim& p);  // 109
void RenderImageBeam(CEffectPrim& p, const C3dMatrix& view);
void RenderImageDash(CEffectPrim& p, const C3dMatrix& view);
// Also asks for effect 506 on its actor, made after the drawing.
void RenderScreenSweep(CEffectPrim& p, const C3dMatrix& view);

// Ground strips, blades, boxes and tumbling squares (GroundShapeKinds.cpp).
bool ProcessGroundStrips(CEffectPrim& p);     // 55
bool ProcessUprightDiamond(CEffectPrim& p);   // 98
bool ProcessTumblingSquares(CEffectPrim& p);  // 78
bool ProcessRisingBlades(CEffectPrim& p);     // 75
bool ProcessOpenBox(CEffectPrim& p);          // 37
bool ProcessRayWedges(CEffectPrim& p);        // 162
void RenderGroundStrips(CEffectPrim& p, const C3dMatrix& view);
void RenderUprightDiamond(CEffectPrim& p, const C3dMatrix& view);
void RenderTumblingSquares(CEffectPrim& p, const C3dMatrix& view);
void RenderRisingBlades(CEffectPrim& p, const C3dMatrix& view);
void RenderOpenBox(CEffectPrim& p, const C3dMatrix& view);
void RenderRayWedges(CEffectPrim& p, const C3dMatrix& view);

// Prisms, funnel motion, rainbow bands, bouncing trails and crackling arcs
// (PrismBandKinds.cpp).
bool ProcessPentaPrism(CEffectPrim& p);    // 66
bool ProcessFunnel(CEffectPrim& p);        // 129
bool ProcessRainbowBands(CEffectPrim& p);  // 93
bool ProcessBounceTrail(CEffectPrim& p);   // 70
bool ProcessCrackleArc(CEffectPrim& p);    // 101
void RenderPentaPrism(CEffectPrim& p, const C3dMatrix& view);
void RenderRainbowBands(CEffectPrim& p, const C3dMatrix& view);
void RenderBounceTrail(CEffectPrim& p, const C3dMatrix& view);
void RenderCrackleArc(CEffectPrim& p, const C3dMatrix& view);

// Blinking lights, wings, spark squares and the sprite primitive
// (StandAloneKinds.cpp).
bool ProcessBlinkLights(CEffectPrim& p);  // 130
bool ProcessWings(CEffectPrim& p);        // 76
bool ProcessSparkSquare(CEffectPrim& p);  // 156
bool ProcessSprite(CEffectPrim& p);       // 168
void RenderBlinkLights(CEffectPrim& p, const C3dMatrix& view);
void RenderWings(CEffectPrim& p, const C3dMatrix& view);
void RenderSparkSquare(CEffectPrim& p, const C3dMatrix& view);
void RenderSprite(CEffectPrim& p, const C3dMatrix& view);

// Wall and arc variants (WallVariantKinds.cpp; 144's drawing in
// RingWallKinds.cpp).
bool ProcessForwardArcs(CEffectPrim& p);       // 105
bool ProcessForwardRingPulse(CEffectPrim& p);  // 106
bool ProcessGlowWall(CEffectPrim& p);          // 149
bool ProcessSunkenWall(CEffectPrim& p);        // 173
bool ProcessWideningWall(CEffectPrim& p);      // 144
bool ProcessFlareWall(CEffectPrim& p);         // 146
void RenderForwardArcs(CEffectPrim& p, const C3dMatrix& view);
void RenderForwardRingPulse(CEffectPrim& p, const C3dMatrix& view);
void RenderGlowWall(CEffectPrim& p, const C3dMatrix& view);
void RenderSunkenWall(CEffectPrim& p, const C3dMatrix& view);
void RenderAnimatedWall(CEffectPrim& p, const C3dMatrix& view);
void RenderLeaningWall(CEffectPrim& p, const C3dMatrix& view);

// Ring-record shapes (RingShapeKinds.cpp).
bool ProcessSpinSquares(CEffectPrim& p);    // 143
bool ProcessShockSpokes(CEffectPrim& p);    // 89
bool ProcessGroundStripes(CEffectPrim& p);  // 56
bool ProcessPentaBeam(CEffectPrim& p);      // 69
bool ProcessGrowingCards(CEffectPrim& p);   // 132
bool ProcessSparkDome(CEffectPrim& p);      // 61
bool ProcessScrollLadder(CEffectPrim& p);   // 79
void RenderSpinSquares(CEffectPrim& p, const C3dMatrix& view);
void RenderShockSpokes(CEffectPrim& p, const C3dMatrix& view);
void RenderGroundStripes(CEffectPrim& p, const C3dMatrix& view);
void RenderPentaBeam(CEffectPrim& p, const C3dMatrix& view);
void RenderGrowingCards(CEffectPrim& p, const C3dMatrix& view);
void RenderSparkDome(CEffectPrim& p, const C3dMatrix& view);
void RenderScrollLadder(CEffectPrim& p, const C3dMatrix& view);

// Sparkle records (SparkleKinds.cpp).
bool ProcessSparkleFountain(CEffectPrim& p);  // 29
bool ProcessRisingBubbles(CEffectPrim& p);    // 80
bool ProcessDriftSparks(CEffectPrim& p);      // 111
bool ProcessBurstSparks(CEffectPrim& p);      // 115
bool ProcessHopSparks(CEffectPrim& p);        // 94
void RenderSparkleRecords(CEffectPrim& p, const C3dMatrix& view);
void RenderSparkTrios(CEffectPrim& p, const C3dMatrix& view);
void RenderHopSparks(CEffectPrim& p, const C3dMatrix& view);

// Boxes, helices, arcs and blades (HelixBladeKinds.cpp).
bool ProcessLightBox(CEffectPrim& p);    // 90
bool ProcessLightHelix(CEffectPrim& p);  // 136
bool ProcessArcBolt(CEffectPrim& p);     // 135
bool ProcessSpinBlade(CEffectPrim& p);   // 159
void RenderLightBox(CEffectPrim& p, const C3dMatrix& view);
void RenderLightHelix(CEffectPrim& p, const C3dMatrix& view);
void RenderArcBolt(CEffectPrim& p, const C3dMatrix& view);
void RenderSpinBlade(CEffectPrim& p, const C3dMatrix& view);

// Streams and ribbons (StreamRibbonKinds.cpp).
bool ProcessFlowStreams(CEffectPrim& p);   // 165
bool ProcessScrollRibbon(CEffectPrim& p);  // 166
void RenderFlowStreams(CEffectPrim& p, const C3dMatrix& view);
void RenderScrollRibbon(CEffectPrim& p, const C3dMatrix& view);
bool ProcessSpriteGhosts(CEffectPrim& p);  // 152
void RenderSpriteGhosts(CEffectPrim& p, const C3dMatrix& view);

// Echo icons and floating notes (EchoNoteKinds.cpp).
bool ProcessEchoIcon(CEffectPrim& p);      // 68
bool ProcessEchoIconFast(CEffectPrim& p);  // 147
bool ProcessMelodyNotes(CEffectPrim& p);   // 155
bool ProcessMusicNotes(CEffectPrim& p);    // 170
void RenderEchoIcon(CEffectPrim& p, const C3dMatrix& view);
void RenderFloatingNotes(CEffectPrim& p, const C3dMatrix& view);

// Bands, halos and tubes (BandHaloKinds.cpp).
bool ProcessFlashRing(CEffectPrim& p);    // 73
bool ProcessFlashColumn(CEffectPrim& p);  // 74
bool ProcessHalo(CEffectPrim& p);         // 77
bool ProcessGrowingHalo(CEffectPrim& p);  // 91
bool ProcessRingBurst(CEffectPrim& p);    // 137
bool ProcessCloudTube(CEffectPrim& p);    // 38
void RenderFlashRing(CEffectPrim& p, const C3dMatrix& view);
void RenderFlashColumn(CEffectPrim& p, const C3dMatrix& view);
void RenderHalo(CEffectPrim& p, const C3dMatrix& view);
void RenderRingBurst(CEffectPrim& p, const C3dMatrix& view);
void RenderCloudTube(CEffectPrim& p, const C3dMatrix& view);

// Flat blades and waves (FlatBladeKinds.cpp).
bool ProcessCrossFlash(CEffectPrim& p);   // 44
bool ProcessSonicWave(CEffectPrim& p);    // 86
bool ProcessSlidingWave(CEffectPrim& p);  // 92
bool ProcessTwinBlades(CEffectPrim& p);   // 154
bool ProcessShockSpike(CEffectPrim& p);   // 163
void RenderCrossFlash(CEffectPrim& p, const C3dMatrix& view);
void RenderSonicWave(CEffectPrim& p, const C3dMatrix& view);
void RenderTwinBlades(CEffectPrim& p, const C3dMatrix& view);
void RenderShockSpike(CEffectPrim& p, const C3dMatrix& view);

// Electric arc, shield dome and effect emitter (ArcDomeKinds.cpp).
bool ProcessElectricArc(CEffectPrim& p);    // 102
bool ProcessShieldDome(CEffectPrim& p);     // 104
bool ProcessEffectEmitter(CEffectPrim& p);  // 120
void RenderElectricArc(CEffectPrim& p, const C3dMatrix& view);
void RenderShieldDome(CEffectPrim& p, const C3dMatrix& view);
// Draws nothing: asks for the emitter's launches, made after the drawing.
void RenderEffectEmitter(CEffectPrim& p, const C3dMatrix& view);

}  // namespace prim_kinds
