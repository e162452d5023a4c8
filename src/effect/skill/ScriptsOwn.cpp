// The scripts the dispatchers of the types 0 to 490 and 300 to 373 hold
// themselves: a sound on a given frame, a few launches through the routines,
// a tint, a draw pass or a turn of the owner, a quake, the ".str" animation.
#include <algorithm>

#include "effect/core/EffectPorts.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovScripts.h"
#include "effect/skill/TovSteps.h"
#include "world/actors/Actor.h"
#include "shell/ActorState.h"

using namespace tov_steps;

namespace tov_scripts {

// Takes the duration from the settings when the environment, its effects context and the settings
// are all present, and falls back on the effect's own duration when one of them is missing. Type
// 421 uses the result to decide when its frame count must start again.
int32_t TableDuration(const CTovEffect& e) {
  const SkillEnv* env = e.Env();
  EffectContext* fx = env ? env->effects : nullptr;
  return fx && fx->settings ? fx->settings->EffectDuration(e.Type()) : e.GetDuration();
}

// The wrap takes off one turn at most, so it suits steps from 0 to 360: an angle of 350 with a
// step of 30 gives 380 and is stored as 20. Exactly 360 is left as it is, a result below 0 is not
// wrapped, and without an owner nothing happens.
void TurnOwner(CTovEffect& e, float step) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return;
  owner->angle += step;
  if (owner->angle > 360.0f) owner->angle -= 360.0f;
}

// Runs the clip but discards its result and returns true in any case, so the end of the clip is
// not reported to the caller. This sets its users apart from the cases that return
// RunStrUntilDone.
bool AnimationDropped(CTovEffect& e) {
  e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  return true;
}

}  // namespace tov_scripts

using namespace tov_scripts;

namespace {

// The index is handed to the routine so that the lights of one pass can differ, while the variant
// is the same for all of them. There is no frame test here or at the callers, so any timing is
// left to the routine.
void RisingLights(CTovEffect& e, int count, int variant) {
  for (int i = 0; i < count; ++i) CallRoutine(e, "LaunchRisingLight", {AS("effect\\alpha_center.tga"), AI(i), AI(variant)});
}

// The storm number is the one thing that varies between callers; the two cloud rings, 2 and 3, are
// fixed. A change here reaches types 459, 460, 461, 464 and 465, but not 435, which spells out the
// same launches itself.
void StormAndClouds(CTovEffect& e, int storm) {
  CallRoutine(e, "LaunchStorm", {AS("effect\\storm2.tga"), AI(storm)});
  CallRoutine(e, "LaunchCloudRing", {AI(2)});
  CallRoutine(e, "LaunchCloudRing", {AI(3)});
}

// The state is written before SetActionPlay, so that call already runs with the new one. The
// motion fills three of its arguments: a motion of 5 gives 96, 5, 5, 96, 5. Without an owner actor
// neither the state nor the action changes.
void ActionPlay(CTovEffect& e, int state, int motion) {
  CGameActor* actor = OwnerActor(e);
  if (!actor) return;
  actor->state = state;
  actor->SetActionPlay(96, motion, motion, 96, motion, true, 25, false);
}

// The scripts that end with the animation (until done unless stated).
bool AnimationScript(CTovEffect& e, bool& handled) {
  // Set up front and cleared only in the default branch, so a case needs no mark of its own.
  // ScriptOwn reads this flag to tell an unknown type from a known one; the returned bool counts
  // only while the flag is true.
  handled = true;
  const int t = e.Type();
  switch (t) {
    // This one loops: when RunStrAnimation returns false and a clip is present, the clip is
    // started again, and the script returns true either way. The order of the two tests matters,
    // since the clip has to be run on each pass before HasStr is asked.
    case 145:
      // Without a clip there is nothing to start again: the effect runs to its duration.
      if (!e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f) && e.HasStr()) e.RestartStr();
      return true;
    case 183:
      if (At(e, 0)) CallRoutine(e, "ProcessHit2", {AI(1)});
      if (At(e, 3) || At(e, 7) || At(e, 9)) Quake(e, 1);
      return e.RunStrUntilDone();
    case 204: case 205: case 206: case 207: case 210:
      if (At(e, 0)) EffectSound(e, "_heal_effect.wav", -80.0f);
      return e.RunStrUntilDone();
    case 208: case 209: case 211:
      if (At(e, 0)) EffectSound(e, "effect\\흡기.wav", -80.0f);
      return e.RunStrUntilDone();
    case 234:
      if (At(e, 0)) EffectSound(e, "effect\\sage_spell breake.wav");
      return e.RunStrUntilDone();
    case 245:
      if (At(e, 0)) FlatSound(e, "effect\\cru_holy cross.wav");
      return e.RunStrUntilDone();
    case 255: case 256: case 257: case 258:
      if (At(e, 10)) EffectSound(e, "_enemy_hit_wind1.wav", -150.0f);
      return e.RunStrUntilDone();
    case 269: case 270: case 271: case 272:
      if (At(e, 6)) EffectSound(e, "effect\\복호격.wav");
      return e.RunStrUntilDone();
    case 273:
      if (At(e, 0)) EffectSound(e, "effect\\mon_연환.wav");
      return e.RunStrUntilDone();
    case 390:
      if (At(e, 0)) EffectSound(e, "effect\\black_overthrust.wav");
      return AnimationDropped(e);
    case 440:
      if (At(e, 0)) EffectSound(e, "effect\\아숨프티오.wav");
      return AnimationDropped(e);
    default: handled = false; return true;
  }
}

// The scripts that launch through routines.
bool LaunchScript(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  const int f = e.frameCount;
  switch (t) {
    case 227:
      if (At(e, 0)) EffectSound(e, "effect\\EF_Bash.wav");
      if (At(e, 35)) EffectSoundInPlace(e, "effect\\rog_intimidate.wav");
      CallRoutineTimes(e, 20, "ShowWhiteRays", {AI(0)});
      return true;
    case 253:
      if (At(e, 0)) EffectSound(e, "effect\\흡기.wav", -80.0f);
      CallRoutine(e, "ShowHealRing", {AS("effect\\ring_blue.tga"), AI(2)});
      return true;
    case 274:
      if (At(e, 0)) EffectSound(e, "effect\\rog_steal coin.wav");
      CallRoutineTimes(e, 30, "LaunchCoin", {AS("effect\\coin_a.bmp")});
      return true;
    case 275:
      if (At(e, 20)) EffectSound(e, "effect\\rog_back stap.wav");
      CallRoutineTimes(e, 20, "LaunchThunderCenter");
      return true;
    case 377:
      if (At(e, 5)) EffectSound(e, "effect\\mon_맹룡과강.wav");
      RisingLights(e, 8, 2);
      if (Within(e, 5, 35)) OwnerFlag(e, 0x1);
      return true;
    case 381:
      CallRoutine(e, "LaunchBillboard", {AS("effect\\thunder_center.bmp"), AI(0)});
      CallRoutineTimes(e, 80, "LaunchLightningBolt", {AS("effect\\white02.bmp")});
      return true;
    case 384:
    case 395:
      if (At(e, 0)) EffectSound(e, "effect\\소울 체인지.wav");
      CallRoutine(e, t == 384 ? "ShowSoulLinkA" : "ShowSoulLinkB");
      return true;
    case 386:
      if (At(e, 0)) EffectSound(e, "effect\\hunter_detecting.wav");
      RisingLights(e, 12, 3);
      return true;
    case 388:
      if (At(e, 30)) EffectSound(e, "effect\\샤프슈팅.wav");
      CallRoutine(e, "ShowSharpShooting");
      return true;
    case 393:
      if (At(e, 30)) EffectSound(e, "effect\\애로우 발칸.wav");
      CallRoutine(e, "ShowArrowVulcan");
      return true;
    case 401:
      // Five separate hits, ten frames apart from 20 to 60, each with its own sound. Frames
      // between them do nothing, so the script is idle at 25 and again after 60.
      if (f == 20 || f == 30 || f == 40 || f == 50 || f == 60) {
        EffectSound(e, "effect\\EF_NapalmBeat.wav");
        CallRoutine(e, "ProcessHit2", {AI(0)});
      }
      return true;
    case 408:
      if (At(e, 0)) EffectSound(e, "effect\\EF_Blessing.wav");
      // Five rings per pass, told apart by the second argument, which climbs in steps of 9 from 0
      // to 36.
      for (int a : {0, 9, 18, 27, 36}) CallRoutine(e, "LaunchIvyRing", {AS("effect\\fire_ivy.bmp"), AI(a), AI(0)});
      return true;
    case 411:
      CallRoutineTimes(e, 30, "LaunchLightBurst", {AS("effect\\whitelight.tga"), AI(0)});
      // Four textures at four values of 90 * k (0, 90, 180 and 270) make sixteen calls per pass.
      // The second texture is listed twice on purpose of the sequence 1, 2, 3, 2, so it gets twice
      // as many calls as the first or third.
      for (int k = 0; k < 4; ++k)
        for (const char* tex : {"effect\\peong1.tga", "effect\\peong2.tga", "effect\\peong3.tga", "effect\\peong2.tga"})
          CallRoutine(e, "LaunchBurstDots", {AS(tex), AI(90 * k), AI(0)});
      return true;
    case 432:
      if (At(e, 25)) EffectSound(e, "effect\\T_전기.wav");
      CallRoutine(e, "LaunchElectricLine", {AI(0), AI(0)});
      CallRoutine(e, "LaunchElectricLine", {AI(0), AI(180)});
      return true;
    case 435:
      if (At(e, 5)) EffectSound(e, "effect\\T_회오리차기.wav");
      CallRoutine(e, "LaunchStorm", {AS("effect\\storm2.tga"), AI(0)});
      CallRoutine(e, "LaunchCloudRing", {AI(2)});
      CallRoutine(e, "LaunchCloudRing", {AI(3)});
      // With one call per frame from 0, frames 0 to 47 give 48 steps of 30 degrees, which is 1440
      // or four whole turns, so the owner ends facing where it began. A new limit or step should
      // keep the product a multiple of 360 to preserve that.
      if (f <= 47) TurnOwner(e, 30.0f);
      return true;
    case 438:
      if (At(e, 0)) EffectSound(e, "effect\\T_마법반사.wav");
      CallRoutine(e, "LaunchCloudBurst", {AS("effect\\cloud11.tga")});
      return true;
    case 439:
      for (int n = 0; n < 4; ++n) {
        CallRoutine(e, "LaunchLineBurst", {AI(0)});
        CallRoutine(e, "LaunchLineBurst", {AI(1)});
      }
      return true;
    case 444:
      if (At(e, 0)) EffectSound(e, "effect\\T_효과음1.wav");
      CallRoutine(e, "LaunchBlueMagicRing", {AI(0)});
      CallRoutine(e, "LaunchBlueMagicRing", {AI(45)});
      return true;
    case 457:
      if (At(e, 5)) {
        EffectSound(e, "effect\\T_날라차기.wav");
        ActionPlay(e, 27, 5);
      }
      // The attack state is put back only if the owner still has the 27 written at frame 5. If
      // something else changed the state in those thirty frames, that newer state is kept.
      if (At(e, 35))
        if (CRenderObject* owner = e.Carrier(); owner && owner->state == 27) owner->state = actor::kAttack;
      return true;
    case 459:
      StormAndClouds(e, 1);
      // Frames 0 to 50 give 51 steps of 14 degrees, 714 in all, so here the owner stops 6 degrees
      // short of two full turns.
      if (f <= 50) TurnOwner(e, 14.0f);
      return true;
    case 460:
      if (At(e, 5)) EffectSound(e, "ice_titan_attack.wav");
      StormAndClouds(e, 6);
      return true;
    case 461: StormAndClouds(e, 3); return true;
    case 462:
    case 463:
      if (At(e, 15)) {
        EffectSound(e, "effect\\T_회피.wav");
        // Both types share the sound and the light bursts; only 463 also moves the owner into
        // state 37 with motion 2.
        if (t == 463) ActionPlay(e, 37, 2);
      }
      CallRoutineTimes(e, 30, "LaunchLightBurst", {AS("effect\\whitelight.tga"), AI(1)});
      return true;
    case 464:
      if (At(e, 0)) EffectSound(e, "effect\\REVERBERATION.wav");
      StormAndClouds(e, 11);
      return true;
    case 465: StormAndClouds(e, 2); return true;
    case 488:
      if (At(e, 5)) EffectSound(e, "effect\\T_안락한마법.wav");
      // The pass value rises and falls evenly: it equals the frame up to 199, is 200 at frame 200,
      // and then drops to 1 at frame 399. From 400 on the flag is still set, but no value goes
      // with it.
      if (f >= 0 && f < 200)
        OwnerFlagWith(e, 0x800, Pass::P2, f);
      else if (f >= 200 && f < 400)
        OwnerFlagWith(e, 0x800, Pass::P2, 400 - f);
      else
        OwnerFlag(e, 0x800);
      CallRoutine(e, "LaunchRingLayer", {AS("effect\\ring_blue.tga"), AI(4), AI(0)});
      CallRoutine(e, "LaunchRingLayer", {AS("effect\\ring_blue.tga"), AI(4), AI(1)});
      return true;
    default: handled = false; return true;
  }
}

// The scripts that tint the owner.
bool TintScript(CTovEffect& e, bool& handled) {
  handled = true;
  const int f = e.frameCount;
  switch (e.Type()) {
    case 376:
      CallRoutine(e, "ShowWhiteBlast", {AI(2)});
      if (Within(e, 10, 20)) OwnerTint(e, 255, 120, 50, 8);
      return true;
    case 378:
      CallRoutine(e, "ShowParticleAim");
      if (Within(e, 55, 65)) OwnerTint(e, 100, 100, 255, 1);
      return true;
    case 379:
      // Red and green fall by one per frame while blue stays full, so the owner turns from near
      // white to blue: 205 at frame 0, 105 at frame 100. The end of the window keeps 205 - f from
      // going below 5.
      if (Within(e, 0, 200)) OwnerTint(e, 205 - f, 205 - f, 255);
      return true;
    case 380:
      if (At(e, 25)) EffectSound(e, "effect\\매직 크래쉬.wav");
      if (At(e, 30)) Quake(e, 0);
      if (Within(e, 30, 60)) {
        OwnerFlag(e, 1);
        RandomTint(e);
      }
      return true;
    case 383:
      CallRoutine(e, "ShowParticleSpray", {AI(0)});
      // Red and green drop by two per frame, from 150 at frame 50 towards 90 at frame 80, with
      // blue held at 250. The formula counts from frame 0, so moving the window also changes the
      // colours it shows.
      if (Within(e, 50, 80)) OwnerTint(e, 250 - 2 * f, 250 - 2 * f, 250, 8);
      return true;
    case 385:
      if (Within(e, 40, 70)) OwnerTint(e, 200, 150, 50, 1);
      return true;
    case 387:
      if (At(e, 30)) Quake(e, 0);
      if (Within(e, 30, 54)) TurnOwner(e, 30.0f);
      // The flag blinks inside the window: frames 30 to 34 and 40 to 44 set it, 35 to 39 and 45 to
      // 49 do not. The turning runs on its own, slightly longer window.
      if (Within(e, 30, 50) && f % 10 < 5) OwnerFlag(e, 1);
      return true;
    case 389:
      CallRoutine(e, "LaunchCloudRing", {AI(0)});
      if (At(e, 0)) EffectSound(e, "effect\\윈드워크.wav");
      if (Within(e, 5, 25)) OwnerTint(e, 220, 250, 220, 1);
      return true;
    case 392: {
      if (At(e, 0)) EffectSound(e, "effect\\kyrie_guard.wav");
      if (Within(e, 0, 29)) {
        OwnerFlag(e, 8);
        // A flicker with a period of six frames: remainders 0 to 2 give the dark grey of 100,
        // remainders 3 to 5 the bright one of 250. Frame 8 leaves 2 and is dark, frame 9 leaves 3
        // and is bright.
        const int v = f % 6 > 2 ? 250 : 100;
        OwnerTint(e, v, v, v);
      }
      return AnimationDropped(e);
    }
    case 396:
      OwnerFlag(e, 1);
      OwnerFlag(e, 8);
      OwnerTint(e, 255, 89, 182);
      return true;
    case 399:
    case 400:
      if (e.Type() == 399 && At(e, 0)) EffectSound(e, "effect\\헤드 크러쉬.wav");
      if (e.Type() == 400 && At(e, 22)) EffectSound(e, "effect\\비트 조인트.wav");
      // The two types run one script and differ in the sound with its frame, in the light variant
      // (4 or 5) and in the blue of the tint (200 or 255). The type is tested at each of these
      // places, so a third type added to the case labels would take the values of 400 here.
      RisingLights(e, 6, e.Type() == 399 ? 4 : 5);
      if (Within(e, 20, 50)) OwnerTint(e, 255, 255, e.Type() == 399 ? 200 : 255, 8);
      return true;
    case 402:
      CallRoutine(e, "LaunchCloudRing", {AI(1)});
      if (Within(e, 5, 65)) OwnerTint(e, 250, 250, 200, 1);
      return true;
    case 403:
      if (At(e, 25)) EffectSound(e, "effect\\swordman_provoke.wav");
      if (Within(e, 0, 60)) RandomTint(e);
      return true;
    case 409:
      if (At(e, 0)) EffectSound(e, "effect\\메테오 어썰트.wav");
      if (Within(e, 0, 10)) OwnerTint(e, 255, 0, 255, 1);
      // Eight slashes per pass, at 0, 45 and so on up to 315; 360 is left out because it would
      // repeat the direction of 0.
      for (int a = 0; a < 360; a += 45) CallRoutine(e, "LaunchPurpleSlash", {AI(a)});
      return true;
    default: handled = false; return true;
  }
}

// The scripts that mark the owner with a draw pass.
bool MarkScript(CTovEffect& e, bool& handled) {
  handled = true;
  const int f = e.frameCount;
  switch (e.Type()) {
    case 375: OwnerFlag(e, 8); return true;
    case 382: OwnerFlag(e, 4); return true;
    case 419: OwnerFlag(e, 0x200); return true;
    case 474: OwnerFlag(e, 2); return true;
    case 413:
      if (At(e, 5)) EffectSound(e, "effect\\T_내려찍기.wav");
      // Subtracting the first frame of the window starts the phase at 0, so the window and the
      // offset have to move together. Types 415, 425 and 466 do the same with 30, 30 and 14; type
      // 445 starts at frame 36 but subtracts 35, so its first phase is 1.
      if (Within(e, 17, 50)) OwnerFlagWith(e, 0x20, Pass::Phase, f - 17);
      return true;
    case 414:
      if (Within(e, 0, 17)) OwnerFlagWith(e, 0x40, Pass::Phase, 2 * f);
      return true;
    case 415:
      if (At(e, 17)) EffectSound(e, "effect\\EF_hit2.wav");
      if (At(e, 25)) EffectSound(e, "effect\\EF_hit4.wav");
      if (f >= 30) OwnerFlagWith(e, 0x80, Pass::Phase, f - 30);
      return true;
    case 417:
      // The flag is set on each pass, but the phase is written only when OwnerFlag returns true
      // and only up to frame 14. After that this script leaves the last phase alone. Types 420,
      // 422, 427 and 449 follow the same pattern with their own limits.
      if (OwnerFlag(e, 0x100) && f < 15) SetPass(e, Pass::Phase, f);
      return true;
    case 420:
      if (OwnerFlag(e, 0x10) && f <= 45) SetPass(e, Pass::P0, f);
      return true;
    case 421:
      // Restarts the count one frame before the duration, so the effect keeps going: with a
      // duration of 100 it returns to 0 at frame 99. The pass value is a constant 45, the level at
      // which the ramp of type 420 stops, so the restart causes no jump.
      if (f >= TableDuration(e) - 1) e.frameCount = 0;
      OwnerFlagWith(e, 0x10, Pass::P0, 45);
      return true;
    case 422:
      if (OwnerFlag(e, 0x400) && f <= 45) SetPass(e, Pass::P1, f);
      return true;
    case 423: OwnerFlagWith(e, 0x400, Pass::P1, 45); return true;
    // The value follows the frame up to 200 and then holds there, because it is written on each
    // pass with the cap applied.
    case 424: OwnerFlagWith(e, 0x800, Pass::P2, std::min(f, 200)); return true;
    case 425:
      if (f >= 30) {
        if (CRenderObject* owner = e.Carrier()) owner->renderFlags |= 0x1000;
        SetPass(e, Pass::Phase, f - 30);
      }
      return true;
    case 426:
    case 458: OwnerFlagWith(e, 0x2000, Pass::Phase, f); return true;
    case 427:
      if (OwnerFlag(e, 0x800) && f < 150) SetPass(e, Pass::Phase, f + 50);
      // The ramp starts at 50 instead of 0 and its last written value is 199, at frame 149.
      return true;
    case 442: OwnerFlagWith(e, 0x8000, Pass::P4, f); return true;
    case 445:
      if (At(e, 30)) EffectSound(e, "effect\\T_회피2.wav");
      if (f >= 36) OwnerFlagWith(e, 0x10000, Pass::Phase, f - 35);
      return true;
    case 446:
      OwnerFlagWith(e, 0x20000, Pass::P3, f);
      // A second flag with its own phase runs beside the first for the opening frames. The offset
      // makes that phase start at 11 instead of 0.
      if (Within(e, 0, 24)) OwnerFlagWith(e, 0x40, Pass::Phase, f + 11);
      return true;
    case 449:
      if (OwnerFlag(e, 0x4000) && f <= 50) SetPass(e, Pass::P3, f);
      return true;
    case 466:
      if (At(e, 5)) EffectSound(e, "effect\\T_돌려차기.wav");
      if (Within(e, 14, 49)) OwnerFlagWith(e, 0x40, Pass::Phase, f - 14);
      return true;
    default: handled = false; return true;
  }
}

// Offers the effect to the four scripts in turn and returns the result of the first that knows its
// type. No type appears in two of them, so their order does not change the outcome; a new case
// must keep it that way, or the later one would never run. A type none of them knows does nothing
// and yields true.
bool ScriptOwn(CTovEffect& e, const TovArgs&) {
  bool handled = false;
  for (auto script : {AnimationScript, LaunchScript, TintScript, MarkScript}) {
    const bool result = script(e, handled);
    if (handled) return result;
  }
  return true;
}

// The heart of twenty rings, its notch at (0, 9.99) and its tip at (0, -16.2).
constexpr float kHeart[20][2] = {{0, 9.99f},     {-3.51f, 11.88f}, {-7.83f, 12.96f}, {-12.42f, 11.34f},
                                 {-15.12f, 7.02f}, {-15.39f, 1.62f}, {-13.77f, -3.24f}, {-10.8f, -7.02f},
                                 {-6.75f, -10.26f}, {-2.7f, -12.69f}, {0, -16.2f},     {2.97f, -12.69f},
                                 {7.02f, -10.26f}, {11.07f, -7.02f}, {14.04f, -3.24f}, {15.66f, 1.62f},
                                 {15.39f, 7.02f}, {12.69f, 11.34f}, {8.1f, 12.96f},   {3.78f, 11.88f}};

// Handles four types that ScriptOwn does not know, so each has to be reached through its own
// registered name. An unknown type does nothing and yields true.
bool ScriptInline(CTovEffect& e, const TovArgs&) {
  switch (e.Type()) {
    case 303:
      CallRoutine(e, "ShowSlashTrail", {AI(0)});
      CallRoutine(e, "ShowSlashTrail", {AI(1)});
      if (At(e, 44)) {
        Quake(e, 0);
        EffectSound(e, "effect\\연주붕격.wav");
      }
      if (Within(e, 20, 120)) OwnerTint(e, 255, 255, 150, 0x8);
      return true;
    case 343:
      // The whole heart is launched in one pass at frame 0, one sprite for each point of the
      // table; later passes leave here at once.
      if (!At(e, 0)) return true;
      EffectSound(e, "effect\\EF_BeginSpell.wav");
      for (const auto& p : kHeart) CallRoutine(e, "LaunchPointSprite", {AS("effect\\ring_red.tga"), AF(p[0]), AF(p[1])});
      return true;
    case 361:
      if (At(e, 20)) EffectSound(e, "effect\\기공포.wav");
      if (e.frameCount <= 10) OwnerTint(e, 255, 0, 255, 0x1);
      CallRoutine(e, "ShowSonicWave", {AI(0)});
      return true;
    case 366:
      if (At(e, 22)) EffectSound(e, "effect\\세크리파이스.wav");
      RisingLights(e, 5, 0);
      if (Within(e, 20, 40)) OwnerTint(e, 255, 200, 200, 0x8);
      return true;
    default: return true;
  }
}

}  // namespace

// The two strings are the keys the scripts are registered under, so renaming one means changing
// whoever asks for it as well.
void RegisterOwnScripts(SkillRoutines& r) {
  r.Register("Script.Own", ScriptOwn);
  r.Register("Script.Inline", ScriptInline);
}
