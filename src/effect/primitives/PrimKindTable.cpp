/*
 * Joins the id lists below and the array of routine pairs into one table indexed by kind id, then
 * answers lookups in it. The first call of FindPrimKind has MakeTable fill the table in two
 * passes: flags for every id, then routines for the ids that have an entry. Later calls only check
 * the id and hand out a pointer to a const row, so the table stays as it was built.
 * CountBuiltPrimKinds goes through the same lookup and therefore sees the same ids as other
 * callers. To change how a kind behaves, edit the lists or the array, not the functions.
 */
#include "effect/primitives/PrimKindTable.h"

#include <array>

#include "effect/primitives/EffectPrim.h"
#include "effect/primitives/FacingSquareKinds.h"
#include "effect/primitives/MagicTargetKind.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/primitives/SpriteVariantKinds.h"

namespace {

using namespace prim_kinds;

// The kinds that copy their owner's position on every call.
constexpr int32_t kFollowers[] = {23,  28,  29,  30,  32,  35,  60,  68,  99,  104, 105, 106, 108, 109, 111,
                                  130, 131, 132, 138, 139, 144, 145, 146, 147, 149, 151, 158, 161, 171, 173};
// The kinds whose false result ends them at once.
constexpr int32_t kEnders[] = {0, 1, 2, 5, 6, 7, 21, 22, 32, 138, 145, 167};
// The kinds that end only with their non-looping texture animation.
constexpr int32_t kTextureEnders[] = {13, 15, 16, 18};

// One source entry: a kind id with its two routines. The flags of PrimKindRow are left out on
// purpose of use, since MakeTable derives them from the id lists and from the pointers. Because
// the id is stored in the entry, its position in the array carries no meaning and entries can
// stand in any order.
struct Built {
  // MakeTable uses this as an array index without a range check, so it must lie between 0 and
  // kPrimKindCount - 1.
  int32_t id;
  // What a false result means is not decided by the routine but by the id, through kEnders and
  // kTextureEnders. Two kinds sharing a step can therefore have their results treated differently.
  PrimStep process;
  // Null means the kind draws nothing itself, as for PRIM_ORBIT_CARRIER, which still has a step.
  // Code that calls through a row has to test each pointer on its own.
  PrimDraw render;
};

// Each id should appear once: with a second entry for the same id, the later one would replace the
// earlier without any message. Sharing routines is normal, for example RenderRingWall serves many
// steps and ProcessTileWall feeds two drawings. A step and its drawing work on the same primitive,
// so check which fields both use before pairing them anew. Mind the similar names: ProcessFunnel
// goes with RenderFunnelRings, while ProcessOrbitFunnel goes with RenderFunnel.
constexpr Built kBuilt[] = {
    {PRIM_SCREEN_SPRITE, ProcessScreenSprite, RenderScreenQuad},
    {PRIM_SCREEN_ORBIT, ProcessScreenOrbit, RenderScreenQuad},
    {PRIM_SCREEN_DIAMOND, ProcessScreenSprite, RenderScreenDiamond},
    {PRIM_SCREEN_FAN, ProcessScreenFan, RenderScreenFan},
    {PRIM_SCREEN_RING, ProcessScreenRing, RenderScreenRing},
    {PRIM_SPRITE_PARTICLE, ProcessSpriteParticle, RenderSpriteParts},
    {PRIM_BOUNCING_SPRITE, ProcessBouncingSprite, RenderSpriteParts},
    {PRIM_ORBIT_SPRITE, ProcessOrbitSprite, RenderSpriteParts},
    {PRIM_SPRAY_SPRITE, ProcessSpraySprite, RenderSpriteParts},
    {PRIM_DART, ProcessDart, RenderDart},
    {PRIM_SPIRAL_RIBBON, ProcessSpiralRibbon, RenderSpiralRibbon},
    {PRIM_SPIRAL_RIBBON_B, ProcessSpiralRibbon, RenderSpiralRibbon},
    {PRIM_RING_TRAIL, ProcessRingTrail, RenderRingTrail},
    {PRIM_ORBIT_FUNNEL, ProcessOrbitFunnel, RenderFunnel},
    {PRIM_SPHERE, ProcessSphere, RenderSphere},
    {PRIM_CARD_MISSILE, ProcessMissile, RenderCard},
    {PRIM_CROSS_MISSILE, ProcessMissile, RenderCrossCards},
    {PRIM_EMPTY, nullptr, nullptr},
    {PRIM_ORBIT_CARRIER, ProcessOrbitCarrier, nullptr},
    {PRIM_SCREEN_FAN_2, ProcessScreenFan, RenderScreenFan},
    {PRIM_FALLING_STREAK, ProcessFallingStreak, RenderFallingStreak},
    {PRIM_SPRITE_PARTICLE_FIXED, ProcessSpriteParticleFixed, RenderSpriteParts},
    {PRIM_FLAT_BILLBOARD, ProcessFlatBillboard, RenderFlatBillboard},
    {PRIM_RISING_RINGS, ProcessRisingRings, RenderRingWall},
    {PRIM_WAVE_RINGS, ProcessWaveRings, RenderRingWall},
    {PRIM_RISING_RINGS_PULSE, ProcessRisingRingsPulse, RenderRingWall},
    {PRIM_CASTING_RINGS, ProcessCastingRings, RenderRingWall},
    {PRIM_COLOUR_RING, ProcessColourRing, RenderRingWall},
    {PRIM_RING_COLUMN, ProcessRingColumn, RenderRingWallCoarse},
    {PRIM_FALLING_LEAVES, ProcessFallingLeaves, RenderSpriteParts},
    {PRIM_DELAYED_RING, ProcessDelayedRing, RenderRingWall},
    {PRIM_PLACED_SPRITE, ProcessPlacedSprite, RenderSpriteParts},
    {PRIM_WOBBLE_RING, ProcessWobbleRing, RenderRingWall},
    {PRIM_ANCHORED_SPRITE, ProcessAnchoredSprite, RenderSpriteParts},
    {PRIM_TELEPORT_COLUMN, ProcessTeleportColumn, RenderRingWall},
    {PRIM_FLAME_RING, ProcessFlameRing, RenderRingWall},
    {PRIM_RING_BURST_COLUMN, ProcessRingBurstColumn, RenderRingWall},
    {PRIM_CLOSING_CONE, ProcessClosingCone, RenderRingWall},
    {PRIM_CIRCLING_SPRITE, ProcessCirclingSprite, RenderSpriteParts},
    {PRIM_ANGEL_SPRITE, ProcessAngelSprite, RenderSpriteParts},
    {PRIM_RIPPLE_RINGS, ProcessRippleRings, RenderRingWall},
    {PRIM_BOBBING_RING, ProcessBobbingRing, RenderRingWall},
    {PRIM_FLAME_RING_OFFSET, ProcessFlameRing, RenderRingWallCoarse},
    {PRIM_SHRINKING_RING, ProcessShrinkingRing, RenderRingWall},
    {PRIM_DART_BURST, ProcessDartBurst, RenderDart},
    {PRIM_FIRE_WALL, ProcessFireWall, RenderRingWall},
    {PRIM_RISING_PETALS, ProcessRisingPetals, RenderSpriteParts},
    {PRIM_FUNNEL, ProcessFunnel, RenderFunnelRings},
    {PRIM_CASTING_RINGS_CYCLE, ProcessCastingRingsCycle, RenderRingWall},
    {PRIM_RING_STACK, ProcessRingStack, RenderRingWallCoarse},
    {PRIM_SHAPE_SPRITE_MODES, ProcessShapeSpriteModes, RenderShapeSprites},
    {PRIM_SHAPE_SPRITE_FLASH, ProcessShapeSpriteFlash, RenderShapeSprites},
    {PRIM_SHAPE_SPRITE_ANIMATED, ProcessShapeSpriteAnimated, RenderShapeSprites},
    {PRIM_SHAPE_SPRITE_FRAMES, ProcessShapeSpriteFrames, RenderShapeSprites},
    {PRIM_ORBIT_SPARKS, ProcessOrbitSparks, RenderOrbitSparks},
    {PRIM_ORBIT_SPARKS_LAYERED, ProcessOrbitSparks, RenderOrbitSparksLayered},
    {PRIM_RISING_EMBERS, ProcessRisingEmbers, RenderRisingEmbers},
    {PRIM_TRIGGER_SPARKS, ProcessTriggerSparks, RenderTriggerSparks},
    {PRIM_FALLING_EMBERS, ProcessFallingEmbers, RenderFallingEmbers},
    {PRIM_FLYING_SQUARE, ProcessFlyingSquare, RenderFlyingSquares},
    {PRIM_HOMING_SQUARE, ProcessHomingSquare, RenderFlyingSquares},
    {PRIM_HOMING_SQUARE_SPREAD, ProcessHomingSquareSpread, RenderFlyingSquares},
    {PRIM_ROLLING_SQUARE, ProcessRollingSquare, RenderRollingSquares},
    {PRIM_ARC_RIBBONS, ProcessArcRibbons, RenderArcRibbons},
    {PRIM_FAN_WALL, ProcessFanWall, RenderFanWall},
    {PRIM_POINT_RING_WALL, ProcessPointRingWall, RenderPointRingWall},
    {PRIM_BREATHING_RING_WALL, ProcessBreathingRingWall, RenderBreathingRingWall},
    {PRIM_ORBIT_SQUARES, ProcessOrbitSquares, RenderOrbitSquares},
    {PRIM_LIGHT_CURTAINS, ProcessLightCurtains, RenderLightCurtains},
    {PRIM_LIGHT_RAYS, ProcessLightRays, RenderLightRays},
    {PRIM_FRAMED_SQUARE, ProcessFramedSquares, RenderFramedSquares},
    {PRIM_LIGHT_NEEDLES, ProcessLightNeedles, RenderLightNeedles},
    {PRIM_TUBE_WHIPS, ProcessTubeWhips, RenderTubeWhips},
    {PRIM_LIGHT_BOXES, ProcessLightBoxes, RenderLightBoxes},
    {PRIM_SPIRAL_STACK, ProcessSpiralStack, RenderSpiralStack},
    {PRIM_SHADED_BOX, ProcessShadedBox, RenderShadedBox},
    {PRIM_SPRITE_PILLAR, ProcessSpritePillar, RenderSpritePillar},
    {PRIM_CROSSFADE_SQUARE, ProcessCrossFadeSquare, RenderCrossFadeSquare},
    {PRIM_CHEVRON_FLOW, ProcessChevronFlow, RenderChevronFlow},
    {PRIM_WANDER_MOTES, ProcessWanderMotes, RenderGlowRecords},
    {PRIM_DRIFT_MOTES, ProcessDriftMotes, RenderGlowRecords},
    {PRIM_RISING_GLOWS, ProcessRisingGlows, RenderGlowRecords},
    {PRIM_PULSE_GLOW, ProcessPulseGlow, RenderGlowRecords},
    {PRIM_HOMING_RETURN_GLOW, ProcessHomingReturnGlow, RenderGlowRecords},
    {PRIM_FAN_GLOWS, ProcessFanGlows, RenderGlowRecords},
    {PRIM_BOB_GLOW, ProcessBobGlow, RenderGlowRecords},
    {PRIM_ARC_GLOW, ProcessArcGlow, RenderGlowRecords},
    {PRIM_SCATTER_GLOWS, ProcessScatterGlows, RenderGlowRecords},
    {PRIM_DROP_GLOW, ProcessDropGlow, RenderGlowRecords},
    {PRIM_SPAWN_TRAIL_GLOW, ProcessSpawnTrailGlow, RenderGlowRecords},
    {PRIM_GLIDE_GLOW, ProcessGlideGlow, RenderGlowRecords},
    {PRIM_RISE_GLOW, ProcessRiseGlow, RenderGlowRecords},
    {PRIM_FLAT_TURN, ProcessFlatTurn, RenderFlatSquares},
    {PRIM_FLAT_PULSE, ProcessFlatPulse, RenderFlatSquares},
    {PRIM_FLAT_MODES, ProcessFlatModes, RenderFlatSquares},
    {PRIM_FLAT_FADE, ProcessFlatFade, RenderFlatSquares},
    {PRIM_FLAT_SWELL, ProcessFlatSwell, RenderFlatSquares},
    {PRIM_FLAT_PULSE_FADE, ProcessFlatPulseFade, RenderFlatSquares},
    {PRIM_ORBIT_ORB, ProcessOrbitOrb, RenderOrbitOrb},
    {PRIM_SPIN_ORB, ProcessSpinOrb, RenderSpinOrb},
    {PRIM_HALO_ORB, ProcessHaloOrb, RenderHaloOrb},
    {PRIM_TILE_WALL, ProcessTileWall, RenderTileWall},
    {PRIM_FLASH_SQUARE, ProcessTileWall, RenderFlashSquare},
    {PRIM_GLOW_STACK, ProcessGlowStack, RenderGlowStack},
    {PRIM_IMAGE_BEAM, ProcessImageBeam, RenderImageBeam},
    {PRIM_IMAGE_DASH, ProcessImageDash, RenderImageDash},
    {PRIM_SCREEN_SWEEP, ProcessScreenSweep, RenderScreenSweep},
    {PRIM_GROUND_STRIPS, ProcessGroundStrips, RenderGroundStrips},
    {PRIM_UPRIGHT_DIAMOND, ProcessUprightDiamond, RenderUprightDiamond},
    {PRIM_TUMBLING_SQUARES, ProcessTumblingSquares, RenderTumblingSquares},
    {PRIM_RISING_BLADES, ProcessRisingBlades, RenderRisingBlades},
    {PRIM_OPEN_BOX, ProcessOpenBox, RenderOpenBox},
    {PRIM_RAY_WEDGES, ProcessRayWedges, RenderRayWedges},
    {PRIM_PENTA_PRISM, ProcessPentaPrism, RenderPentaPrism},
    {PRIM_RAINBOW_BANDS, ProcessRainbowBands, RenderRainbowBands},
    {PRIM_BOUNCE_TRAIL, ProcessBounceTrail, RenderBounceTrail},
    {PRIM_CRACKLE_ARC, ProcessCrackleArc, RenderCrackleArc},
    {PRIM_BLINK_LIGHTS, ProcessBlinkLights, RenderBlinkLights},
    {PRIM_WINGS, ProcessWings, RenderWings},
    {PRIM_SPARK_SQUARE, ProcessSparkSquare, RenderSparkSquare},
    {PRIM_SPRITE, ProcessSprite, RenderSprite},
    {PRIM_FORWARD_ARCS, ProcessForwardArcs, RenderForwardArcs},
    {PRIM_FORWARD_RING_PULSE, ProcessForwardRingPulse, RenderForwardRingPulse},
    {PRIM_GLOW_WALL, ProcessGlowWall, RenderGlowWall},
    {PRIM_SUNKEN_WALL, ProcessSunkenWall, RenderSunkenWall},
    {PRIM_WIDENING_WALL, ProcessWideningWall, RenderAnimatedWall},
    {PRIM_FLARE_WALL, ProcessFlareWall, RenderLeaningWall},
    {PRIM_SPIN_SQUARES, ProcessSpinSquares, RenderSpinSquares},
    {PRIM_SHOCK_SPOKES, ProcessShockSpokes, RenderShockSpokes},
    {PRIM_GROUND_STRIPES, ProcessGroundStripes, RenderGroundStripes},
    {PRIM_PENTA_BEAM, ProcessPentaBeam, RenderPentaBeam},
    {PRIM_GROWING_CARDS, ProcessGrowingCards, RenderGrowingCards},
    {PRIM_SPARK_DOME, ProcessSparkDome, RenderSparkDome},
    {PRIM_SCROLL_LADDER, ProcessScrollLadder, RenderScrollLadder},
    {PRIM_SPARKLE_FOUNTAIN, ProcessSparkleFountain, RenderSparkleRecords},
    {PRIM_RISING_BUBBLES, ProcessRisingBubbles, RenderSparkleRecords},
    {PRIM_DRIFT_SPARKS, ProcessDriftSparks, RenderSparkTrios},
    {PRIM_BURST_SPARKS, ProcessBurstSparks, RenderSparkTrios},
    {PRIM_HOP_SPARKS, ProcessHopSparks, RenderHopSparks},
    {PRIM_LIGHT_BOX, ProcessLightBox, RenderLightBox},
    {PRIM_LIGHT_HELIX, ProcessLightHelix, RenderLightHelix},
    {PRIM_ARC_BOLT, ProcessArcBolt, RenderArcBolt},
    {PRIM_SPIN_BLADE, ProcessSpinBlade, RenderSpinBlade},
    {PRIM_FLOW_STREAMS, ProcessFlowStreams, RenderFlowStreams},
    {PRIM_SCROLL_RIBBON, ProcessScrollRibbon, RenderScrollRibbon},
    {PRIM_SPRITE_GHOSTS, ProcessSpriteGhosts, RenderSpriteGhosts},
    {PRIM_ECHO_ICON, ProcessEchoIcon, RenderEchoIcon},
    {PRIM_ECHO_ICON_FAST, ProcessEchoIconFast, RenderEchoIcon},
    {PRIM_MELODY_NOTES, ProcessMelodyNotes, RenderFloatingNotes},
    {PRIM_MUSIC_NOTES, ProcessMusicNotes, RenderFloatingNotes},
    {PRIM_FLASH_RING, ProcessFlashRing, RenderFlashRing},
    {PRIM_FLASH_COLUMN, ProcessFlashColumn, RenderFlashColumn},
    {PRIM_HALO, ProcessHalo, RenderHalo},
    {PRIM_GROWING_HALO, ProcessGrowingHalo, RenderHalo},
    {PRIM_RING_BURST, ProcessRingBurst, RenderRingBurst},
    {PRIM_CLOUD_TUBE, ProcessCloudTube, RenderCloudTube},
    {PRIM_CROSS_FLASH, ProcessCrossFlash, RenderCrossFlash},
    {PRIM_SONIC_WAVE, ProcessSonicWave, RenderSonicWave},
    {PRIM_SLIDING_WAVE, ProcessSlidingWave, RenderSonicWave},
    {PRIM_TWIN_BLADES, ProcessTwinBlades, RenderTwinBlades},
    {PRIM_SHOCK_SPIKE, ProcessShockSpike, RenderShockSpike},
    {PRIM_ELECTRIC_ARC, ProcessElectricArc, RenderElectricArc},
    {PRIM_SHIELD_DOME, ProcessShieldDome, RenderShieldDome},
    {PRIM_EFFECT_EMITTER, ProcessEffectEmitter, RenderEffectEmitter},
    {PRIM_CIRCLING_SPARKS, ProcessCirclingSparks, RenderCirclingSparks},
    {PRIM_FIREFLIES, ProcessFireflies, RenderFireflies},
    {PRIM_RISING_MOTES, ProcessRisingMotes, RenderRisingMotes},
    {PRIM_FROST_STICKS, ProcessFrostSticks, RenderFrostSticks},
    {PRIM_FREEZE_CIRCLE, ProcessFreezeCircle, RenderFreezeCircle},
    {PRIM_HANGING_GLOWS, ProcessHangingGlows, RenderHangingGlows},
    {PRIM_MONSTER_SPRITE, ProcessMonsterSprite, RenderMonsterSprite},
    {PRIM_SPRITE_SPREAD, ProcessSpriteSpread, RenderSpriteSpread},
    {PRIM_MAGIC_TARGET, ProcessMagicTarget, RenderMagicTarget},
};

// The array length is deduced from the argument, so an id list can grow or shrink without a count
// to keep in step. The search is linear and needs no sorted order; it runs only while the table is
// being built, so its cost is paid once.
template <size_t N>
bool In(const int32_t (&ids)[N], int32_t id) {
  // An id listed twice gives the same answer as one listed once, because the first match returns.
  for (int32_t x : ids)
    if (x == id) return true;
  // Being absent from a list is the normal case and selects the default: no following of the
  // owner, or a step result that is ignored.
  return false;
}

// The two passes write different fields, so neither can undo the other. An id without an entry in
// kBuilt still gets its flags but keeps null routines and built at false.
std::array<PrimKindRow, kPrimKindCount> MakeTable() {
  // The empty braces matter: they give every row the default values from PrimKindRow, and the
  // second pass relies on them for ids it does not visit.
  std::array<PrimKindRow, kPrimKindCount> table{};
  // Runs over all ids rather than over kBuilt, so the flags do not depend on whether a kind has
  // routines.
  for (int32_t id = 0; id < kPrimKindCount; ++id) {
    PrimKindRow& row = table[static_cast<size_t>(id)];
    // Following the owner and ending on false are independent: ids 32, 138 and 145 stand in both
    // kFollowers and kEnders and get both properties.
    row.followsOwner = In(kFollowers, id);
    // kEnders is asked first, so it would win if an id were ever put in both ending lists. Id 32
    // becomes Ends, id 13 is not in kEnders but is in kTextureEnders and becomes TextureEnds, and
    // id 40 is in neither and stays Ignored.
    row.result = In(kEnders, id) ? PrimResult::Ends : In(kTextureEnders, id) ? PrimResult::TextureEnds
                                                                          : PrimResult::Ignored;
  }
  // From here on only ids with an entry are touched.
  for (const Built& b : kBuilt) {
    // The row is picked by the entry's own id, not by the loop position, which is what lets kBuilt
    // be unsorted.
    PrimKindRow& row = table[static_cast<size_t>(b.id)];
    row.process = b.process;
    row.render = b.render;
    // This says that the id has an entry, not that there is something to call: PRIM_EMPTY has
    // built set although both its pointers are null.
    row.built = true;
    // Needs both pointers to be null. PRIM_EMPTY gives true, PRIM_ORBIT_CARRIER gives false
    // because it has a step. A row without an entry also has two null pointers but keeps empty at
    // false, so empty always goes together with built.
    row.empty = b.process == nullptr && b.render == nullptr;
  }
  // Rows hold only function pointers and plain values, so handing the array over by value leaves
  // nothing pointing into this function.
  return table;
}

}  // namespace

// The pointer stays valid for the rest of the program's normal run, and the same id always yields
// the same address, so callers may keep it. They must test for null before using it.
const PrimKindRow* FindPrimKind(int32_t id) {
  // Built on the first call, even if that call's id is then refused. The language makes concurrent
  // first calls wait until the table is complete, and afterwards it is only read.
  static const std::array<PrimKindRow, kPrimKindCount> table = MakeTable();
  // The range test has to come before the cast below, since -1 turned into size_t would be a huge
  // index. PRIM_RESERVED_83 needs its own test because it passes the range check and does have a
  // row in the array.
  if (id < 0 || id >= kPrimKindCount || id == PRIM_RESERVED_83) return nullptr;
  return &table[static_cast<size_t>(id)];
}

// Counts rows instead of taking the length of kBuilt, so a repeated id would count once and an id
// that the lookup refuses would not count at all.
int CountBuiltPrimKinds() {
  int n = 0;
  // The row is tested for null before built is read, because the loop also passes the reserved id.
  for (int32_t id = 0; id < kPrimKindCount; ++id)
    if (const PrimKindRow* row = FindPrimKind(id); row && row->built) ++n;
  return n;
}
