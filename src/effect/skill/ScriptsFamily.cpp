// The short scripts the dispatcher of the types from 491 holds itself, in
// their seven families: animation rows, sound-cue rows, casting rings, owner
// tints, owner draw passes, messages and repeated cues.
#include <algorithm>
#include <string>

#include "effect/core/EffectPorts.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovLaunchers.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovScripts.h"
#include "effect/skill/TovSteps.h"
#include "world/actors/Actor.h"

using namespace tov_steps;
using namespace tov_scripts;

namespace {

// Hands back AnimationDropped's result as it is, so that call alone decides what the rows ending
// in Kept return for the frame.
bool Kept(CTovEffect& e) { return AnimationDropped(e); }
// The counterpart for rows that play their animation through: RunStrUntilDone's result becomes the
// row's result.
bool Until(CTovEffect& e) { return e.RunStrUntilDone(); }

// --- A. Animation rows

bool Animation(CTovEffect& e, bool& handled) {
  // Every family follows this contract: claim the type first and give it back only in the default
  // branch. ScriptFamily ignores the returned value when handled comes back false, so the true
  // returned there carries no meaning.
  handled = true;
  const int t = e.Type();
  switch (t) {
    case 569: case 603: case 717: case 959: case 960: case 964: case 965: case 966: case 967: case 975:
    case 1019: case 1020: case 1021: case 1029: case 1031: case 1033: case 1055:
      return Until(e);
    case 565: case 566: case 567: {
      static constexpr const char* kWaves[3] = {"effect\\h_moonlight_1.wav", "effect\\h_moonlight_2.wav",
                                                "effect\\h_moonlight_3.wav"};
      // The case labels keep t - 565 within 0 to 2, so type 566 plays the second wave. Another
      // label on this case needs another entry in the array.
      if (At(e, 0)) EffectSound(e, kWaves[t - 565]);
      return Until(e);
    }
    case 568:
      if (At(e, 0)) EffectSound(e, "levelup.wav");
      return Until(e);
    case 593: case 594: case 595: case 596: case 597: case 598:
      if (At(e, 0)) EffectSound(e, "_heal_effect.wav");
      return Until(e);
    case 608:
      // The cue waits for frame 45 here and frame 50 in the next case, while the animation runs
      // from the first call. Until is called on every frame, whether or not a sound is due.
      if (At(e, 45)) EffectSound(e, "_heal_effect.wav");
      return Until(e);
    case 609:
      if (At(e, 50)) EffectSound(e, "caramel_die.wav");
      return Until(e);
    case 1015:
      if (At(e, 0)) EffectSound(e, "effect\\p_success.wav");
      return Until(e);
    case 1016: case 1017: case 1018:
      if (At(e, 0)) EffectSound(e, "effect\\p_failed.wav");
      return Until(e);
    case 1042: case 1043: case 1044: case 1046: case 1047: case 1049: {
      // The last branch has no test and stands for 1049. A type added to the case labels alone
      // would silently play that wave.
      const char* wave = t == 1042   ? "effect\\all_full_throttle.wav"
                         : t == 1043 ? "effect\\sr_flashcombo.wav"
                         : t == 1044 ? "effect\\rk_luxanima.wav"
                         : t == 1046 ? "effect\\so_elemental_shield.wav"
                         : t == 1047 ? "effect\\ab_offertorium.wav"
                                     : "effect\\gn_illusiondoping.wav";
      if (At(e, 0)) EffectSoundInPlace(e, wave);
      // This group returns RunStrAnimation's result directly, so the animation itself decides when
      // the row reports false.
      return e.RunStrAnimation(0.0f, -80.0f, 0.0f);
    }
    case 1040: return e.RunStrAnimation(0.0f, 40.0f, 0.0f);
    case 1048: return e.RunStrAnimation(0.0f, 0.0f, 0.0f);
    case 1050: return e.RunStrAnimation(0.0f, -25.0f, 0.0f);
    // The offset is worked out anew on each frame, so a change of the owner's lift moves the
    // animation with it. A lift of 10 gives -15; without an owning actor the lift counts as 0 and
    // the offset is -5.
    case 1057: {
      const CGameActor* actor = OwnerActor(e);
      const float h = actor ? static_cast<float>(actor->GetEffectLiftAdjust()) : 0.0f;
      return e.RunStrAnimation(0.0f, -5.0f - h, 0.0f);
    }
    case 635:
      if (At(e, 0)) EffectSound(e, "effect\\폭염룡.wav");
      return Kept(e);
    case 636:
      if (At(e, 0)) EffectSound(e, "effect\\빙정락.wav");
      return Kept(e);
    case 708:
      if (At(e, 0)) EffectSoundInPlace(e, "effect\\wizard_stormgust.wav");
      return Kept(e);
    case 677:
      if (At(e, 1)) EffectSound(e, "effect\\wideb.wav");
      return Kept(e);
    case 668:
      // Sound and quake share one guard so that both fall on frame 1, while Kept below runs on
      // every frame.
      if (At(e, 1)) {
        EffectSound(e, "effect\\dragonfear.wav");
        Quake(e, 0);
      }
      return Kept(e);
    case 669:
      // Called on every frame, unlike the sound after it, which has its own frame test.
      CallRoutine(e, "ShowScreenTint", {AI(1), AI(255), AI(0), AI(0)});
      if (At(e, 1)) EffectSound(e, "effect\\wideb.wav");
      return Kept(e);
    case 727: case 728: case 734: case 745: case 746: case 747: case 748: {
      // Outside the cue's guard, so the effect keeps following its owner after the sound has
      // played.
      FollowOwner(e);
      // Types 747 and 748 both end in the untested last branch and share its wave.
      const char* wave = t == 727   ? "crimson_r.wav"
                         : t == 728 ? "hell_in.wav"
                         : t == 734 ? "chainlight.wav"
                         : t == 745 ? "aimed.wav"
                         : t == 746 ? "arrowstorm.wav"
                                    : "lauagnus.wav";
      if (At(e, 1)) EffectSound(e, wave);
      return Kept(e);
    }
    case 749:
      FollowOwner(e);
      return Kept(e);
    case 926:
      // Loops the animation: when RunStrAnimation reports false and there is an animation to
      // restart, it begins again. The row returns true regardless, so it never ends through its
      // own result.
      if (!e.RunStrAnimation(0.0f, -80.0f, 0.0f) && e.HasStr()) e.RestartStr();
      return true;
    default: handled = false; return true;
  }
}

// --- B. Sound-cue rows

void ThrownItems(CTovEffect& e, std::initializer_list<const char*> images, float height, int variant) {
  // Calls the launcher once for each picture, in list order, with the same height and variant.
  // There is no frame test here, so a script calling this on every frame relies on the launcher to
  // decide when to act. The local path outlives the call that receives its pointer.
  for (const char* image : images) {
    const std::string path = std::string("유저인터페이스\\item\\") + image;
    CallRoutine(e, "LaunchThrownItem", {AS(path.c_str()), AF(height), AI(variant)});
  }
}

// Most rows test the frame only for their sound and call the visual routine on every frame,
// because the routine has its own timing. Type 724 shows why: its sound falls on frame 1, but
// ProcessDetecting launches on frame 0, so moving that call under the sound's test would lose the
// glow.
bool SoundCue(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  switch (t) {
    case 503:
      FollowOwner(e);
      if (At(e, 0)) EffectSound(e, "effect\\T_캐스팅.wav");
      // A second cue late in the same effect, played with an offset of -50, which the first one
      // does not have.
      if (At(e, 145)) EffectSound(e, "effect\\T_영혼.wav", -50.0f);
      CallRoutine(e, "LaunchWhiteLightColumn", {AS("effect\\whitelight.tga")});
      CallRoutine(e, "ShowSoulLetters", {AI(0)});
      return true;
    case 518:
      if (At(e, 30)) EffectSound(e, "effect\\wizard_fire_pillar_b.wav");
      CallRoutineTimes(e, 4, "ShowFirePillarLight", {AS("effect\\whitelight.tga"), AI(0)});
      return true;
    case 547:
      if (At(e, 10)) EffectSound(e, "effect\\T_바람마법.wav");
      CallRoutine(e, "LaunchWindSpell", {AS("effect\\270바람.tga")});
      return true;
    case 555:
      if (At(e, 0)) EffectSound(e, "effect\\T_에너지방출.wav");
      CallRoutine(e, "LaunchEnergyBurst", {AI(1)});
      return true;
    case 572:
      if (At(e, 10)) EffectSound(e, "effect\\T_따듯한마법.wav");
      CallRoutine(e, "ShowRisingSparkles", {AS("effect\\white02.bmp"), AI(3)});
      return true;
    case 584:
      if (At(e, 5)) EffectSound(e, "effect\\풀버스터.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(8)});
      return true;
    case 590:
      // Unlike most rows, the visual calls sit inside the frame test, so the circles are requested
      // on frame 15 only, one with 0 and one with 45.
      if (At(e, 15)) {
        CallRoutine(e, "ShowBlueMagicCircle", {AI(0)});
        CallRoutine(e, "ShowBlueMagicCircle", {AI(45)});
      }
      return true;
    case 610:
    case 611:
      // The type picks sound and picture separately, so the two conditions must agree: 610 is the
      // success pair, and 611 takes the other branch in both.
      if (At(e, 0)) EffectSound(e, t == 610 ? "_heal_effect.wav" : "caramel_die.wav");
      CallRoutine(e, "LaunchBillboard", {AS(t == 610 ? "effect\\success.bmp" : "effect\\failed.bmp"), AI(3)});
      return true;
    case 621:
      if (At(e, 0)) EffectSound(e, "effect\\풍인.wav");
      // The number of blades follows the skill level and the last argument alternates: level 3
      // passes 0, 1, 0. A level of 0 or less launches none.
      for (int i = 0; i < e.level; ++i) CallRoutine(e, "LaunchWindBlade", {AS("effect\\270바람.tga"), AI(i % 2)});
      return true;
    case 623:
      if (At(e, 28)) EffectSound(e, "effect\\피어싱샷.wav");
      // The two variants are requested in turn, four pairs a frame, so the order of calls is 20,
      // 21, 20, 21 and so on.
      for (int n = 0; n < 4; ++n) {
        CallRoutine(e, "LaunchLineBurst", {AI(20)});
        CallRoutine(e, "LaunchLineBurst", {AI(21)});
      }
      return true;
    case 624:
      if (At(e, 1)) EffectSound(e, "effect\\t_바람방출.wav");
      CallRoutine(e, "LaunchWindRelease", {AS("effect\\270바람.tga")});
      return true;
    case 627:
      if (At(e, 21)) EffectSound(e, "effect\\디스암.wav");
      ThrownItems(e, {"골드룩스.bmp", "더개리슨.bmp", "더블샷건.bmp", "더스크.bmp"}, 5.0f, 0);
      return true;
    case 628:
      if (At(e, 0)) EffectSound(e, "effect\\더스트샷.wav");
      // The bound is inclusive, so i runs from 0 to 5 and makes six calls. Type 885 uses the same
      // launcher with eight calls and 6 as the last argument.
      for (int i = 0; i <= 5; ++i) CallRoutine(e, "LaunchRisingLight", {AS("effect\\alpha_center.tga"), AI(i), AI(5)});
      return true;
    case 630: case 632: case 633: {
      // Both choices on the type end in an untested branch for 633, which gets the last wave and
      // sprite 18; 630 gets 15 and 632 gets 17.
      const char* wave = t == 630 ? "effect\\그림자베기.wav" : t == 632 ? "effect\\안개베기.wav" : "effect\\일섬.wav";
      if (At(e, 0)) EffectSound(e, wave);
      CallRoutine(e, "LaunchSpriteEffect", {AI(t == 630 ? 15 : t == 632 ? 17 : 18)});
      return true;
    }
    case 637:
      if (At(e, 10)) EffectSound(e, "effect\\데스페라도.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(20)});
      return true;
    case 643:
      if (At(e, 20)) EffectSound(e, "effect\\래피드샤워.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(26)});
      return true;
    case 644:
      if (At(e, 0)) EffectSound(e, "effect\\매지컬블릿.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(27)});
      return true;
    case 648:
      if (At(e, 25)) {
        // The owner is followed only on the frame of the sound, just before it plays, and not
        // throughout the effect.
        FollowOwner(e);
        FlatSound(e, "effect\\트리플액션.wav");
      }
      CallRoutine(e, "LaunchSpriteEffect", {AI(30)});
      return true;
    case 676:
      CallRoutine(e, "LaunchBillboard", {AS("effect\\blast_mine##clock.bmp"), AI(4)});
      if (At(e, 10)) EffectSound(e, "effect\\EF_DecAgility.wav");
      return true;
    case 723:
      FollowOwner(e);
      if (At(e, 0)) EffectSound(e, "hundred.wav");
      CallRoutine(e, "ShowSpriteBurst", {AI(12)});
      return true;
    case 724:
      if (At(e, 1)) EffectSound(e, "effect\\wl_siennaexecrate.wav");
      // Variant 8 brings a green tint but no sound of its own, so the wave above is the only one
      // heard.
      CallRoutine(e, "ProcessDetecting", {AI(8)});
      return true;
    case 726:
      if (At(e, 10)) EffectSound(e, "effect\\t_에너지방출.wav");
      CallRoutine(e, "LaunchFreezeBurst", {AS("effect\\freeze_a.bmp")});
      CallRoutine(e, "ShowSnowBurst", {AS(""), AI(1)});
      return true;
    case 753:
      if (At(e, 1)) EffectSoundInPlace(e, "effect\\샤프슈팅.wav");
      CallRoutine(e, "ShowHealSparks", {AS("effect\\white02.bmp"), AI(1)});
      CallRoutine(e, "LaunchStorm", {AS("effect\\storm2.tga"), AI(8)});
      return true;
    case 771:
      // This row and the next have only sounds. They return true on every frame, so their end has
      // to come from outside the script.
      if (At(e, 1)) {
        FlatSound(e, "effect\\assasin_enchantpoison.wav");
        FlatSound(e, "effect\\EF_PoisonAttack.wav");
      }
      return true;
    case 776:
      if (At(e, 45)) FlatSound(e, "effect\\데스페라도.wav");
      return true;
    case 781:
      if (At(e, 5)) EffectSound(e, "effect\\MAGNETICFIELD.wav");
      CallRoutine(e, "ShowElectricArc", {AI(0), AI(0)});
      CallRoutine(e, "ShowElectricArc", {AI(0), AI(180)});
      return true;
    case 794:
      if (At(e, 0)) FlatSound(e, "effect\\INFRAREDSCAN.wav");
      CallRoutine(e, "ShowInfraredScan", {AI(0), AI(0)});
      CallRoutine(e, "ShowInfraredScan", {AI(0), AI(1)});
      return true;
    case 797:
      if (At(e, 0)) FlatSound(e, "effect\\wl_siennaexecrate.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(60)});
      return true;
    case 802:
      if (At(e, 6)) FlatSound(e, "effect\\wl_whiteimprison.wav");
      CallRoutine(e, "LaunchPillarSet", {AS("effect\\alpha_down.tga"), AI(20)});
      CallRoutine(e, "LaunchPillarSet", {AS("effect\\alpha_down.tga"), AI(21)});
      return true;
    case 807:
      if (At(e, 0)) EffectSound(e, "effect\\EF_Bash.wav");
      // The second sound follows 35 frames after the first, and the rays are requested on all
      // frames in between as well.
      if (At(e, 35)) EffectSoundInPlace(e, "effect\\rog_intimidate.wav");
      CallRoutineTimes(e, 20, "ShowWhiteRays", {AI(3)});
      return true;
    case 810:
      if (At(e, 25)) EffectSoundInPlace(e, "effect\\triangle.wav");
      CallRoutineTimes(e, 10, "ShowWhiteRays", {AI(4)});
      return true;
    case 825:
      if (At(e, 1)) FlatSound(e, "effect\\dimension.wav");
      CallRoutine(e, "LaunchCloudPuff", {AS("effect\\cloud11.tga"), AI(13)});
      CallRoutine(e, "LaunchSpinningDisc", {AS("effect\\구체15.bmp"), AI(4)});
      CallRoutine(e, "ShowWhiteRingColumnA", {AI(0)});
      return true;
    case 830:
      if (At(e, 1)) FlatSound(e, "effect\\EF_BeginSpell.wav");
      CallRoutine(e, "ShowBubbleTop", {AI(45), AS(""), AI(1)});
      CallRoutine(e, "ShowBubbleTop", {AI(25), AS(""), AI(0)});
      return true;
    case 882:
      if (At(e, 10)) EffectSound(e, "effect\\LG_EXEEDBREAK.wav");
      // Types 882, 908, 909 and 910 share this launcher and differ in its second argument, 0, 1, 2
      // and 3 in that order. The 40 is the repeat count handed to CallRoutineTimes.
      CallRoutineTimes(e, 40, "LaunchCenterLight", {AS("effect\\alpha_center.tga"), AI(0), AI(0)});
      return true;
    case 885:
      if (At(e, 5)) EffectSound(e, "effect\\mon_맹룡과강.wav");
      for (int i = 0; i <= 7; ++i) CallRoutine(e, "LaunchRisingLight", {AS("effect\\alpha_center.tga"), AI(i), AI(6)});
      return true;
    case 889:
      if (At(e, 5)) EffectSound(e, "effect\\mon_맹룡과강.wav");
      // Minimal mode cuts the repeat count from 20 to 6.
      CallRoutineTimes(e, Minimal(e) ? 6 : 20, "LaunchCrossFlash", {AS("effect\\alpha_center.tga"), AI(2)});
      return true;
    case 894:
    case 905:
      if (At(e, 3)) FollowOwner(e);
      // The two types differ only in the last argument, 4 for 894 and 10 for 905.
      CallRoutine(e, "LaunchExplosionDisc", {AS("effect\\explosive_1_128.bmp"), AI(0), AI(t == 894 ? 4 : 10)});
      return true;
    case 906:
      if (At(e, 3)) EffectSound(e, "effect\\프레셔.wav");
      if (At(e, 25)) EffectSound(e, "effect\\LG_SHIELDPRESS.wav");
      CallRoutine(e, "LaunchTiltedImage", {AS("effect\\shield.bmp"), AI(0)});
      CallRoutine(e, "LaunchExplosionDisc", {AS("effect\\explosive_1_128.bmp"), AI(-28), AI(0)});
      return true;
    case 908:
      if (At(e, 0)) FollowOwner(e);
      CallRoutineTimes(e, 40, "LaunchCenterLight", {AS("effect\\alpha_center.tga"), AI(1), AI(0)});
      return true;
    case 909:
    case 910:
      if (At(e, 10)) EffectSound(e, t == 909 ? "effect\\LG_BANDING.wav" : "effect\\LG_INSPIRATION.wav");
      CallRoutineTimes(e, 40, "LaunchCenterLight", {AS("effect\\alpha_center.tga"), AI(t == 909 ? 2 : 3), AI(0)});
      return true;
    case 930:
      if (At(e, 3)) EffectSound(e, "effect\\프레셔.wav");
      if (At(e, 22)) EffectSound(e, "effect\\S바레티르스피어.wav");
      // Three pictures go through the same launcher with the same variant, so each frame makes
      // three calls before the disc.
      for (const char* image : {"유저인터페이스\\item\\스피어.bmp", "유저인터페이스\\item\\파이크.bmp",
                                "유저인터페이스\\item\\궁그닐.bmp"})
        CallRoutine(e, "LaunchTiltedImage", {AS(image), AI(4)});
      CallRoutine(e, "LaunchExplosionDisc", {AS("effect\\explosive_1_128.bmp"), AI(-28), AI(0)});
      return true;
    case 944:
      if (At(e, 1)) FlatSound(e, "effect\\매직 크래쉬.wav");
      CallRoutine(e, "LaunchStoneParts", {AS("effect\\stone_part.bmp"), AI(0)});
      return true;
    case 1132:
      if (At(e, 0)) EffectSound(e, "effect\\mon_금강불괴.wav");
      return true;
    case 2338:
      FollowOwner(e);
      // Here the visual itself is tied to frame 0, so the routine is called once, while
      // FollowOwner above runs on every frame.
      if (At(e, 0))
        CallRoutine(e, "ShowFighterRises",
                    {AS("effect\\the_one_fighter_rises\\the_one_fighter_rises\\the_ring_00.tga")});
      return true;
    case 2369:
      if (At(e, 0)) FlatSound(e, "effect\\EF_BeginSpell.wav");
      CallRoutine(e, "LaunchRingSpiral", {AI(25), AS("effect\\ring_white.tga"), AI(0)});
      CallRoutine(e, "LaunchRingSpiral", {AI(45), AS("effect\\ring_white.tga"), AI(0)});
      return true;
    default: handled = false; return true;
  }
}

// --- C. Casting rings

struct CastRow {
  int type;
  // Goes only into the starting sound. The ring launches do not receive it.
  float height;
  const char* texture;
  int kind45, kind25;  // -1: no launch at that angle
  int groundVariant;   // -1: casting rings
};

// The table is searched from the top and the first match wins. A kind of 0 is valid and does
// launch, since only negative values mean none: 1902 gets rings at 45 and 25, both of kind 0,
// while 1418 gets the ring at 45 alone.
constexpr CastRow kCastRows[] = {
    {1418, 0, "effect\\new_comet\\new_comet_cast_ring\\ring_rainbow.tga", 20, -1, -1},
    {1556, -100, "effect\\ring_blue.tga", 20, 21, -1},
    {1560, 0, "effect\\ring_white.tga", 22, 22, -1},
    {1565, 0, "effect\\ring_yellow.tga", 23, 23, -1},
    {1677, -100, "effect\\ring_white.tga", 31, 31, -1},
    {1872, 0, "effect\\ring_white.tga", 42, 42, -1},
    {1876, 0, "effect\\ring_white.tga", 43, 43, -1},
    {1902, 0, "effect\\new_abr_mother\\abr_mother.tga", 0, 0, -1},
    {1910, 0, "effect\\new_abr_infinity\\ring_infinty.tga", 0, 0, -1},
    {1918, 0, "effect\\new_d_cannon\\ABR_DUAL_CANNON.tga", 0, 0, -1},
    {1923, -100, "effect\\ring_red.tga", 44, 44, -1},
    {1938, 0, "effect\\new_battle_w\\ABR_BATTLE_WARIOR.tga", 0, 0, -1},
    {1959, 0, "effect\\pneumaticusprocella\\pneumaticusprocella_cast\\ring_yellow.tga", 0, 0, -1},
    {1963, 0, "effect\\ring_white.tga", 45, 45, -1},
    {1986, 0, "effect\\ring_white.tga", 46, 46, -1},
    {1998, 0, "effect\\ring_white.tga", 47, 47, -1},
    {2240, 0, "effect\\ring_white.tga", 48, 48, -1},
    {2249, 0, "effect\\ring_white.tga", 49, 49, -1},
    {2255, 0, "effect\\ring_white.tga", 50, 50, -1},
    {2367, 0, "effect\\ring_yellow.tga", 0, 0, -1},
    {1449, 0, "effect\\new_jackfrost\\ring_ice.tga", -1, -1, 2},
    {1664, 0, "effect\\ring_yellow.tga", -1, -1, 33},
};

// Each type here starts the same way: follow the owner on every frame, then play the sound and
// launch the rings on frame 0 only. The row returns true for the rest of the effect.
bool CastingRings(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  // These two do not fit the table: 1932 launches at an angle of 90, which no row can express, and
  // 1709 chooses its texture by minimal mode. They are settled before the search.
  if (t == 1932 || t == 1709) {
    FollowOwner(e);
    if (!At(e, 0)) return true;
    if (t == 1932) {
      EffectSound(e, "effect\\EF_BeginSpell.wav", -100.0f);
      LaunchCastingRings(e, 90, "effect\\new_pramen\\ring_blue.tga", 5);
    } else {
      EffectSound(e, "effect\\EF_BeginSpell.wav");
      LaunchGroundRing(e, Minimal(e) ? "effect\\mineffect\\new_earthdrive\\ring_brown.tga"
                                     : "effect\\new_earthdrive\\ring_brown.tga",
                       33);
    }
    return true;
  }
  for (const CastRow& row : kCastRows) {
    if (row.type != t) continue;
    // Has to stay above the frame test; below it, the effect would follow its owner on frame 0
    // only.
    FollowOwner(e);
    if (!At(e, 0)) return true;
    EffectSound(e, "effect\\EF_BeginSpell.wav", row.height);
    // A ground variant of 0 or more replaces the casting rings completely. Otherwise kind45 is
    // used without a test, so a row whose groundVariant is -1 must hold a real kind45; only kind25
    // may be -1.
    if (row.groundVariant >= 0) {
      LaunchGroundRing(e, row.texture, row.groundVariant);
    } else {
      LaunchCastingRings(e, 45, row.texture, row.kind45);
      if (row.kind25 >= 0) LaunchCastingRings(e, 25, row.texture, row.kind25);
    }
    return true;
  }
  handled = false;
  return true;
}

// --- D. Owner tints

struct Blink {
  int type;
  // Limits the tint and the flags only. The sounds and routine calls that Tints adds for the type
  // run by their own timing.
  int from, to;  // the window
  // The two are not treated alike: of evenFlags only the bits 0x8 and 0x1 are used, while oddFlags
  // is passed on whole.
  uint32_t evenFlags, oddFlags;
  // Colour of the even frames; the three values below are for the odd ones.
  int r, g, b;
  int oddR, oddG, oddB;
};

// Each type appears once. If one were repeated, the last entry would win, because the search in
// Tints does not stop at a match. Type 750 has the same colour on both sides, so its tint stays
// steady and only the 0x1 flag alternates.
constexpr Blink kBlinks[] = {
    {493, 0, 80, 0x1, 0, 255, 0, 255, 255, 255, 255},     {496, 10, 30, 0x1, 0, 250, 250, 250, 255, 255, 255},
    {782, 10, 30, 0x1, 0, 250, 250, 0, 255, 255, 255},     {500, 0, 30, 0x9, 0x8, 0, 0, 255, 255, 255, 255},
    {538, 0, 30, 0x9, 0x8, 0, 255, 0, 255, 255, 255},      {768, 0, 30, 0x9, 0x8, 255, 0, 255, 255, 255, 255},
    {521, 10, 50, 0x9, 0x8, 255, 0, 0, 255, 255, 255},     {502, 0, 140, 0x9, 0x8, 250, 250, 100, 255, 255, 255},
    {505, 10, 35, 0x1, 0, 250, 250, 100, 255, 255, 255},   {599, 5, 25, 0x1, 0, 250, 250, 100, 255, 255, 255},
    {777, 0, 60, 0x9, 0x8, 155, 155, 255, 255, 255, 255},  {779, 0, 60, 0x9, 0x8, 155, 155, 255, 255, 255, 255},
    {786, 10, 90, 0x1, 0, 250, 250, 250, 255, 255, 255},   {791, 6, 40, 0x9, 0x8, 0, 0, 255, 255, 255, 255},
    {928, 6, 40, 0x9, 0x8, 0, 0, 255, 255, 255, 255},      {799, 6, 40, 0x1, 0, 0, 0, 255, 255, 255, 255},
    {832, 4, 52, 0x9, 0, 5, 5, 255, 255, 255, 255},        {943, 4, 52, 0x9, 0, 55, 255, 55, 255, 255, 255},
    {847, 4, 90, 0x1, 0, 255, 89, 182, 255, 255, 255},     {848, 4, 90, 0x1, 0, 182, 89, 255, 255, 255, 255},
    {864, 4, 90, 0x1, 0, 182, 89, 255, 255, 255, 255},     {1209, 0, 60, 0, 0, 155, 155, 255, 50, 50, 50},
    {812, 6, 60, 0, 0, 0, 0, 0, 255, 255, 255},            {750, 10, 40, 0x1, 0, 155, 155, 255, 155, 155, 255},
};

// Alternates two colours by the parity of the frame. For type 500, frame 4 raises 0x8 and then 0x1
// and tints with 0, 0, 255; frame 5 raises 0x8 alone and tints with 255, 255, 255. Outside the
// window it does nothing at all, so it does not restore a colour either.
void BlinkTint(CTovEffect& e, const Blink& b) {
  if (!Within(e, b.from, b.to)) return;
  if (e.frameCount % 2 == 0) {
    // The bits are handed over one at a time, 0x8 before 0x1, and both before the tint.
    for (uint32_t flag : {0x8u, 0x1u})
      if (b.evenFlags & flag) OwnerFlag(e, flag);
    OwnerTint(e, b.r, b.g, b.b);
  } else {
    if (b.oddFlags) OwnerFlag(e, b.oddFlags);
    OwnerTint(e, b.oddR, b.oddG, b.oddB);
  }
}

// Types listed in kBlinks are finished in the first half, between steps that come before and after
// the tint. The others fall through to the second switch, which holds tints that do not blink.
bool Tints(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  const int f = e.frameCount;
  const Blink* blink = nullptr;
  for (const Blink& b : kBlinks)
    if (b.type == t) blink = &b;
  if (blink) {
    // The steps before the tint.
    switch (t) {
      case 493: CallRoutine(e, "ProcessEnchantPoison"); break;
      case 496: CallRoutine(e, "ShowPowerAura", {AS("effect\\a01.bmp")}); break;
      case 782: CallRoutine(e, "ShowPowerAura", {AS("effect\\성체강복.tga")}); break;
      case 502: if (At(e, 0)) EffectSound(e, "effect\\EF_BeginSpell.wav"); break;
      case 599: if (At(e, 5)) EffectSoundInPlace(e, "effect\\EF_BeginSpell.wav"); break;
      // The sound falls on frame 0 although the tint window of 791 opens at 6, which is why it
      // cannot move inside BlinkTint.
      case 791: if (At(e, 0)) FlatSound(e, "ice_titan_attack.wav"); break;
      case 799: if (At(e, 6)) FlatSound(e, "effect\\wl_stasis.wav"); break;
      default: break;
    }
    BlinkTint(e, *blink);
    // The steps after the tint.
    switch (t) {
      case 505: if (At(e, 0)) EffectSoundInPlace(e, "effect\\priest_suffragium.wav"); break;
      case 777: CallRoutine(e, "ShowSoulChange", {AI(2)}); break;
      case 779: CallRoutine(e, "ShowSoulChange", {AI(3)}); break;
      case 786:
        // Called on every frame and acts on frame 0 only, where variant 5 also plays its own
        // sound.
        CallRoutine(e, "ProcessDetecting", {AI(5)});
        CallRoutine(e, "LaunchBillboard", {AS("effect\\target3.bmp"), AI(21)});
        break;
      case 791: case 928: CallRoutineTimes(e, 3, "ShowSnowfall", {AI(0)}); break;
      case 799:
        // Requests six numbered pictures at growing distances: i = 1 gives file 0001 with -10, i =
        // 6 gives file 0006 with -30. The fixed "000" prefix keeps four digits only while i is
        // below 10.
        for (int i = 1; i <= 6; ++i) {
          const std::string image = "effect\\thunder_ball_000" + std::to_string(i) + ".bmp";
          CallRoutine(e, "LaunchExplosionDisc", {AS(image.c_str()), AI(-6 - 4 * i), AI(3)});
        }
        break;
      case 832: CallRoutine(e, "ShowBubbleRing", {AS("effect\\ring_white.tga"), AI(0)}); break;
      case 943: CallRoutine(e, "ShowBubbleRing", {AS("effect\\ring_white.tga"), AI(1)}); break;
      case 847: CallRoutine(e, "ShowCenterFlashAimed", {AI(1)}); break;
      case 848: CallRoutine(e, "ShowCenterFlashAimed", {AI(2)}); break;
      case 864:
        CallRoutine(e, "ShowCenterFlashAimed", {AI(2)});
        CallRoutine(e, "ShowCenterFlash", {AI(6)});
        break;
      case 812: {
        // Takes over once the window of 812, which ends at 60, is past. The null test comes first
        // in the condition, so an effect without an owning actor skips the rest. The lock and tint
        // are repeated on each frame while bodyState is non-zero and option bit 0x1 is set.
        if (f >= 61)
          if (CGameActor* actor = OwnerActor(e); actor && actor->bodyState != 0 && (actor->option & 0x1)) {
            actor->colorLocked = 1;
            OwnerTint(e, 255, 128, 255);
          }
        // Outside the condition above, since variant 6 launches its glow on frame 0, long before
        // frame 61.
        CallRoutine(e, "ProcessDetecting", {AI(6)});
        break;
      }
      // The only blinking type whose result comes from its routine; the others leave the switch
      // and return true.
      case 750: return CallRoutine(e, "ProcessConcentration");
      default: break;
    }
    return true;
  }
  switch (t) {
    case 720: case 733: case 1082: {
      // Flag and tint belong to the opening frames, the sound to frame 20, and the wave routine is
      // called throughout. Only 1082 uses wave variant 2.
      if (Within(e, 0, 10)) {
        OwnerFlag(e, 0x1);
        if (t == 720) OwnerTint(e, 205, 205, 0);
        if (t == 733) OwnerTint(e, 155, 155, 255);
        if (t == 1082) OwnerTint(e, 0, 255, 0);
      }
      if (At(e, 20)) EffectSound(e, "effect\\기공포.wav");
      CallRoutine(e, "ShowSonicWave", {AI(t == 1082 ? 2 : 1)});
      return true;
    }
    case 1207: case 1208:
      CallRoutine(e, "ShowParticleSpray", {AI(t == 1207 ? 1 : 2)});
      // Red and green fall with the frame while blue stays at 250, so the owner turns bluer: 150,
      // 150, 250 on frame 50 and 90, 90, 250 on frame 80.
      if (Within(e, 50, 80)) OwnerTint(e, 250 - 2 * f, 250 - 2 * f, 250, 0x8);
      return true;
    // This and the next three types have no window: the tint is applied again on every frame the
    // script runs.
    case 963: OwnerTint(e, 105, 105, 105); return true;
    case 1037: OwnerTint(e, 251, 200, 4); return true;
    case 1148: OwnerTint(e, 220, 150, 0); return true;
    case 1065: OwnerTint(e, 255, 255, 255, 0x1); return true;
    default: handled = false; return true;
  }
}

// --- E. Owner draw passes

bool Passes(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  const int f = e.frameCount;
  switch (t) {
    case 540:
      // The strength runs down from 45 on frame 0 to exactly 0 on frame 15, so nothing is left
      // over when the window closes.
      if (Within(e, 0, 15)) OwnerFlagWith(e, 0x10, Pass::P0, 45 - 3 * f);
      return true;
    case 542:
      // OwnerFlag is tested first and therefore runs on every frame, even after 150. The next case
      // has the order reversed, so there the flag is no longer raised once the window is over.
      if (OwnerFlag(e, 0x4000) && Within(e, 0, 150)) SetPass(e, Pass::P3, f / 3);
      return true;
    case 543:
      if (Within(e, 0, 199) && OwnerFlag(e, 0x4000)) {
        // Rises one step a frame to 25, then sets no pass value from 26 to 150. From 151 it falls
        // from 24 to 0 on frame 175; for the remaining frames of the window only the flag is
        // raised.
        if (f <= 25) SetPass(e, Pass::P3, f);
        else if (f >= 151 && f <= 175) SetPass(e, Pass::P3, 175 - f);
      }
      CallRoutine(e, "ShowRisingSparkles", {AS("effect\\white02.bmp"), AI(1)});
      return true;
    case 544: case 1398:
      // An eighth of the frame count, cut to a whole number: frame 15 gives 1 and frame 200 gives
      // 25. That equals the fixed value used afterwards, so there is no jump.
      OwnerFlagWith(e, 0x40000, Pass::P3, f <= 200 ? static_cast<int>(static_cast<float>(f) * 0.125f) : 25);
      return true;
    case 548: case 549:
      if (Within(e, 0, 16)) {
        // Sets the bit directly on the carrier, which may be missing; SetPass is called either
        // way. The value climbs by 3 a frame, reaching 48 on frame 16.
        if (CRenderObject* owner = e.Carrier()) owner->renderFlags |= t == 548 ? 0x40000u : 0x4000u;
        SetPass(e, Pass::P3, 3 * f);
      }
      return true;
    case 550:
      if (Within(e, 31, 50)) {
        if (CRenderObject* owner = e.Carrier()) owner->renderFlags |= 0x2000u;
        SetPass(e, Pass::Phase, f);
      }
      return true;
    case 602:
      if (At(e, 20)) EffectSound(e, "effect\\ef_hit6.wav");
      // Has no upper limit, so the flicker lasts as long as the script runs. It opens on white,
      // since 21 is odd, and even frames are red.
      if (f >= 21) {
        if (CRenderObject* owner = e.Carrier()) owner->renderFlags |= 0x2000u;
        SetPass(e, Pass::Phase, f);
        if (f % 2 != 0)
          OwnerTint(e, 255, 255, 255);
        else
          OwnerTint(e, 250, 50, 50);
      }
      return true;
    case 625: case 626:
      // Acts on frames 0, 4, 8 and so on, whereas 1003 below does the same with 0x4000 on every
      // frame.
      if (f % 4 == 0) OwnerFlagWith(e, t == 625 ? 0x4000 : 0x40000, Pass::P3, 20);
      return true;
    case 1003: OwnerFlagWith(e, 0x4000, Pass::P3, 20); return true;
    case 1420:
      // As with 542, the flag is raised on every frame and only the pass value stops after 150.
      // Integer division makes the last value 150 / 8 = 18.
      if (OwnerFlag(e, 0x4000) && f <= 150) SetPass(e, Pass::P3, f / 8);
      return true;
    case 655: OwnerFlagWith(e, 0x80000, Pass::P2, f < 200 ? f : 200); return true;
    case 656:
      // The reverse of the climb for 655: 200 on frame 0, down by 5 a frame to 5 on frame 39.
      if (Within(e, 0, 39)) OwnerFlagWith(e, 0x80000, Pass::P2, 200 - 5 * f);
      return true;
    // Climbs by 8 a frame, and 8 * 25 is the cap of 200, so the value passes from 192 on frame 24
    // to 200 without a jump.
    case 667: OwnerFlagWith(e, 0x2, Pass::P2, f < 25 ? 8 * f : 200); return true;
    case 823: OwnerFlag(e, 0x100000); return true;
    case 1072:
      if (At(e, 0)) EffectSound(e, "effect\\T_회피2.wav");
      // The phase is counted from the delayed start, so its first value is 1 on frame 11.
      if (f >= 11) OwnerFlagWith(e, 0x10000, Pass::Phase, f - 10);
      return true;
    case 1224:
      if (At(e, 5)) EffectSound(e, "effect\\mon_침투경.wav");
      // Starts at phase 0 on frame 14 and stops before the effect's duration is reached.
      if (f >= 14 && f < e.GetDuration()) OwnerFlagWith(e, 0x40, Pass::Phase, f - 14);
      return true;
    case 886: case 936: case 937: case 938: case 2373: case 1545: {
      // Runs for the whole effect in all six types. Only the tint further down is limited to the
      // first 30 frames.
      if (CRenderObject* owner = e.Carrier()) owner->renderFlags |= 0x1000u;
      SetPass(e, Pass::Phase, f);
      struct Ring {
        int type;
        const char* texture;
        // The variant goes to LaunchColourRing, and r, g, b tint the owner. The two need not
        // match: 2373 has a black ring and a red tint.
        int variant, r, g, b;
      };
      static constexpr Ring kRings[] = {{886, "effect\\ring_blue.tga", 3, 0, 0, 255},
                                        {936, "effect\\ring_red.tga", 4, 255, 0, 0},
                                        {937, "effect\\ring_yellow.tga", 4, 255, 255, 0},
                                        {938, "effect\\ring_brown.tga", 4, 80, 40, 0},
                                        {2373, "effect\\ring_black.tga", 4, 255, 0, 0},
                                        {1545, nullptr, 0, 0, 0, 255}};
      for (const Ring& ring : kRings) {
        if (ring.type != t) continue;
        // Type 1545 has no texture and takes only the tint. For the others the launcher is called
        // on every frame, beyond the tint's limit of 30.
        if (ring.texture) CallRoutine(e, "LaunchColourRing", {AS(ring.texture), AI(ring.variant)});
        if (f <= 30) {
          OwnerFlag(e, 0x1);
          OwnerTint(e, ring.r, ring.g, ring.b, 0x8);
        }
      }
      return true;
    }
    case 934:
      CallRoutine(e, "LaunchColourRing", {AS("effect\\ring_white.tga"), AI(4)});
      // Two frames on and two off: 12 and 13 raise both flags, 14 and 15 neither. The window opens
      // in an off pair, so frame 12 is the first to show.
      if (Within(e, 10, 34) && f % 4 <= 1) {
        OwnerFlag(e, 0x1);
        OwnerFlag(e, 0x8);
      }
      return true;
    case 1122:
      // Loops the effect by rewinding the count one frame before the table duration. It happens
      // before the call, so on that frame ShowEmpShock already sees frame 0. Type 1131 below
      // rewinds only after its tint.
      if (f >= TableDuration(e) - 1) e.frameCount = 0;
      CallRoutine(e, "ShowEmpShock", {AS("effect\\emp shock.tga"), AI(0)});
      return true;
    case 1131:
      OwnerTint(e, 255, 255, 255, 0x1);
      if (f >= TableDuration(e) - 1) e.frameCount = 0;
      return true;
    default: handled = false; return true;
  }
}

// --- F. Messages

void OwnerMessage(CTovEffect& e, ActorMsg msg, int64_t a, int64_t b, int64_t c, int64_t d) {
  // Without a carrier the message is dropped silently. The sender is null, so the receiver cannot
  // tell from it which effect sent the message.
  if (CRenderObject* owner = e.Carrier()) owner->SendMsg(nullptr, msg, a, b, c, d);
}

// Holds the types built around messages and quakes. Each message and quake has a frame test,
// because this code runs on every frame and would otherwise repeat them.
bool Messages(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  const int f = e.frameCount;
  switch (t) {
    case 512: case 835:
      for (int n = 0; n < 4; ++n) {
        CallRoutine(e, "LaunchLineBurst", {AI(10)});
        CallRoutine(e, "LaunchLineBurst", {AI(11)});
      }
      // Both types shake on frame 44, but only 512 adds the sound.
      if (At(e, 44)) {
        Quake(e, 0);
        if (t == 512) EffectSound(e, "effect\\연주붕격.wav");
      }
      if (Within(e, 20, 100)) OwnerTint(e, 255, 255, 150, 0x8);
      return true;
    case 537:
      if (At(e, 5)) Quake(e, 0);
      CallRoutine(e, "ShowFireWall", {AS("effect\\ring_black.tga"), AI(33)});
      return true;
    case 563:
      // Shakes on frames 0, 5, 10 and so on up to 95, twenty times in all.
      if (f < 100 && f % 5 == 0) Quake(e, 0);
      return true;
    case 666:
      if (At(e, 0)) EffectSound(e, "effect\\earth_quake.wav");
      CallRoutine(e, "LaunchSpriteEffect", {AI(31)});
      if (At(e, 0) || At(e, 35) || At(e, 70)) Quake(e, 0);
      return true;
    case 804: case 970: case 971: case 972: case 973:
      // Three shocks 40 frames apart; the visual calls below run on all frames.
      if (At(e, 0) || At(e, 40) || At(e, 80)) Quake(e, 0);
      CallRoutine(e, "ShowTetraVortex", {AI(4)});
      CallRoutineTimes(e, 7, "LaunchRingBurstAlt", {AS("effect\\ring_red.tga"), AI(10)});
      return true;
    case 652: case 653: case 654:
      if (At(e, 0)) {
        // The three types send the same number message once. They differ in that only 652 has a
        // sound and only 654 uses the other colour.
        if (t == 652) EffectSound(e, "effect\\EF_hit2.wav");
        const int64_t colour = t == 654 ? 0xFFFF00FFll : 0xFFFF0000ll;
        OwnerMessage(e, ActorMsg::ShowNumber, 1, colour, 114, 0);
      }
      return true;
    case 605:
      // Names effect 604, not its own type, so this script serves to end another effect on the
      // owner.
      if (At(e, 0)) OwnerMessage(e, ActorMsg::EndEffect, 604, 0, 0, 0);
      return true;
    default: handled = false; return true;
  }
}

// --- G. Repeated cues

void BlowCue(CTovEffect& e) {
  // Four blows ten frames apart, shared by the scripts that throw items or notes.
  if (At(e, 1) || At(e, 11) || At(e, 21) || At(e, 31)) EffectSound(e, "effect\\복호격.wav");
}

// Five kicks 15 frames apart, each with a vertical offset that follows the frame: 5 - f gives 0,
// -15, -30 and -45. The last kick uses a fixed -50 instead of the -60 the formula would give.
void KickCue(CTovEffect& e) {
  const int f = e.frameCount;
  const char* wave = "effect\\T_날라차기.wav";
  if (f == 5 || f == 20 || f == 35 || f == 50 || f == 65) {
    FollowOwner(e);
    const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
    // Goes to the audio port directly to pass its own offset. Any missing link, from environment
    // to audio, leaves the kick silent, but the owner has been followed by then.
    if (fx && fx->audio) fx->audio->PlayWave(wave, 0.0f, f == 65 ? -50.0f : static_cast<float>(5 - f), 0.0f);
  }
}

bool Repeated(CTovEffect& e, bool& handled) {
  handled = true;
  const int t = e.Type();
  switch (t) {
    case 495:
      BlowCue(e);
      // Each pass asks for a shield at height 5 and then a sword at height 9, so the two alternate
      // through eight calls a frame.
      for (int n = 0; n < 4; ++n) {
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\shield.bmp"), AF(5.0f), AI(0)});
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\sword.bmp"), AF(9.0f), AI(0)});
      }
      return true;
    case 770:
      BlowCue(e);
      ThrownItems(e, {"루드라의활.bmp", "아트로스의흉기.bmp", "모닝스타.bmp", "바스타드소드.bmp", "글레이브.bmp",
                      "블레이드휩.bmp", "드래곤슬레이어.bmp", "배틀액스.bmp"},
                  5.0f, 0);
      return true;
    case 820:
      BlowCue(e);
      // Split into three calls because height applies to a whole list: only the one item in the
      // middle uses 4. Merging the two lists at height 5 would change the order of the launches.
      ThrownItems(e, {"갈색반지.bmp", "금반지.bmp", "금방울.bmp", "꽃반지.bmp", "낡은펜던트.bmp", "눈구슬반지.bmp"}, 5.0f, 1);
      ThrownItems(e, {"상자.bmp"}, 4.0f, 1);
      ThrownItems(e, {"수제초콜렛.bmp"}, 5.0f, 1);
      return true;
    case 869:
      BlowCue(e);
      for (int n = 0; n < 2; ++n) {
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\melody_a.bmp"), AF(6.0f), AI(1)});
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\melody_b.bmp"), AF(6.0f), AI(1)});
      }
      return true;
    case 907:
      if (At(e, 26)) EffectSound(e, "effect\\LG_PINPOINTATTACK.wav");
      // The flag is raised on frames 0 and 1 of every four and left alone on 2 and 3. There is no
      // window, so this goes on for the whole effect.
      if (e.frameCount % 4 <= 1) OwnerFlag(e, 0x2);
      for (int n = 0; n < 4; ++n) {
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\shield.bmp"), AF(5.0f), AI(7)});
        CallRoutine(e, "LaunchThrownItem", {AS("effect\\sword.bmp"), AF(9.0f), AI(7)});
      }
      return true;
    case 553: case 1206:
      KickCue(e);
      // Each type asks for a pair of variants, 0 and 1 for 553, 4 and 5 for 1206. Both keep the
      // kick timing of KickCue, which 769 uses with no visuals.
      CallRoutine(e, "LaunchWindKick", {AS("effect\\270바람.tga"), AI(t == 553 ? 0 : 4)});
      CallRoutine(e, "LaunchWindKick", {AS("effect\\270바람.tga"), AI(t == 553 ? 1 : 5)});
      return true;
    case 769: KickCue(e); return true;
    default: handled = false; return true;
  }
}

// Asks the families in a fixed order and stops at the first that claims the type, so a type added
// to two families is served by the earlier one. A type that none claims returns true and does
// nothing.
bool ScriptFamily(CTovEffect& e, const TovArgs&) {
  bool handled = false;
  // The list deduces one function pointer type, so every family must keep the same signature. Each
  // sets handled itself on entry, which is why it needs no reset between passes.
  for (auto family : {Animation, SoundCue, CastingRings, Tints, Passes, Messages, Repeated}) {
    const bool result = family(e, handled);
    if (handled) return result;
  }
  return true;
}

}  // namespace

// One name covers all the types above; the effect's own type, not the name or the arguments,
// selects the script.
void RegisterFamilyScripts(SkillRoutines& r) { r.Register("Script.Family", ScriptFamily); }
