// The special scripts of the types from 491: the owner spins, sprite
// primitives filled field by field, hallucination copies and plants added to
// the world, further effects started through the effect manager, and the
// status arrows.
#include <cmath>
#include <memory>

#include "effect/core/EffectMgr.h"
#include "effect/core/EffectPorts.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovScripts.h"
#include "effect/skill/TovSteps.h"
#include "world/actors/Pc.h"
#include "world/view/SmallObjects.h"
#include "world/view/World.h"

using namespace tov_steps;
using namespace tov_scripts;

namespace {

// Gives null when the effect has no environment, so a caller has to test the result before using
// it, as StartEffect does.
EffectContext* Fx(const CTovEffect& e) { return e.Env() ? e.Env()->effects : nullptr; }

// The spin of 501, 775 and 1195: the step grows with the frame.
float SpinStep(int f) { return f <= 15 ? 12.0f : f <= 30 ? 18.0f : f <= 40 ? 24.0f : 48.0f; }

// A step of 0 leaves an angle within one turn unchanged, which lets callers pass 0 for "do not
// turn". As one turn at most is taken off, steps should stay between 0 and 360.
void Spin(CTovEffect& e, float step) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return;
  owner->angle += step;
  if (owner->angle > 360.0f) owner->angle -= 360.0f;
}

bool OwnerSpin(CTovEffect& e) {
  const int t = e.Type();
  const int f = e.frameCount;
  CRenderObject* owner = e.Carrier();
  // Without an owner the state reads as 0, which counts as turning below; this has no effect,
  // since Spin returns early when there is no owner.
  const int state = owner ? owner->state : 0;
  switch (t) {
    case 501:
    case 775:
    case 1195: {
      if (At(e, 0)) EffectSound(e, "effect\\EF_BeginSpell.wav");
      // The owner turns in state 0, and for 775 also in state 2. Type 1195 replaces this test: it
      // needs state 0 and an owner actor whose statusLock is not zero.
      bool turns = state == 0 || (t == 775 && state == 2);
      if (t == 1195) {
        const CGameActor* actor = OwnerActor(e);
        turns = state == 0 && actor && actor->statusLock != 0;
      }
      Spin(e, turns ? SpinStep(f) : 0.0f);
      return true;
    }
    case 890: {
      // The speed climbs to 48 and falls back the same way. With one call per frame from 0 the
      // steps add up to 954 degrees, or two turns and 234 degrees; after frame 45 the step stays
      // 0.
      float step = 0.0f;
      if (f <= 7) step = 12;
      else if (f <= 15) step = 18;
      else if (f <= 20) step = 24;
      else if (f <= 25) step = 48;
      else if (f <= 32) step = 24;
      else if (f <= 37) step = 18;
      else if (f <= 45) step = 12;
      Spin(e, step);
      return true;
    }
    case 1365:
      if (At(e, 5)) EffectSound(e, "effect\\T_회오리차기.wav");
      Spin(e, f <= 47 ? 30.0f : 0.0f);
      return true;
    default: return true;
  }
}

bool Sight(CTovEffect& e) {
  FollowOwner(e);
  ScreenAnchor(e);
  // The owner is followed on each pass, but a particle is launched only on even frames. The angle
  // moves by 5 degrees per frame, so particles are 10 degrees apart and 36 of them close a circle
  // of radius 15. Frame 18 gives -90 degrees and the offset (-15, -20, 0).
  if (e.frameCount % 2 != 0) return true;
  const int a = static_cast<int>(static_cast<float>(e.frameCount) * -5.0f);
  const float s = SinDeg(a), c = CosDeg(a);
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->life = 20;
  p->posAdjust = C3dVector(15.0f * s, -20.0f, -15.0f * c);
  p->velAccel.y = 0.1f;
  p->frameDelay = 3;
  p->size = 2.5f;
  p->sizeSpeed = -0.1f;
  p->alpha = 50.0f;
  p->alphaSpeed = -3.0f;
  p->SetSprite("이팩트\\Sight.spr", "이팩트\\Sight.act");
  p->CopyToParts();
  return true;
}

bool Thunderstorm(CTovEffect& e) {
  FollowOwner(e);
  // One sprite is launched at frame 0 and given the whole duration as its life. FollowOwner stands
  // before this test so that it also runs on the later frames.
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_ThunderStorm.wav");
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->life = e.GetDuration();
  p->drawFlags |= 0x200;
  p->flags |= 0x200;
  p->posAdjust.y = -4.5f;
  p->frameDelay = 2;
  p->size = 2.5f;
  p->SetSprite("이팩트\\썬더스톰.spr", "이팩트\\썬더스톰.act");
  p->CopyToParts();
  return true;
}

// Does nothing when the effects context or its manager is missing, so callers need no check of
// their own.
void StartEffect(CTovEffect& e, int32_t type, const C3dVector& at) {
  EffectContext* fx = Fx(e);
  if (fx && fx->manager) fx->manager->LaunchEffect(0, type, at.x, at.y, at.z, 0, -1, false, 0);
}

bool JackFrostRune(CTovEffect& e) {
  FollowOwner(e);
  if (e.frameCount % 40 == 0) {
    for (int i = 1; i <= 3; ++i) {
      // Remainders below 5 are raised to 5, which keeps each effect 5 to 16 units from the centre
      // and makes 5 the most frequent distance. The three directions are fixed at 100, 200 and 300
      // degrees, turned into radians for MakeRotY; only the distance is random.
      int r = Rand(e) % 17;
      if (r < 5) r = 5;
      C3dMatrix m;
      m.MakeRotY(static_cast<float>(i * 5 * 20) / 180.0f * 3.141592f);
      const C3dVector at = m.TransformPoint(C3dVector(static_cast<float>(r), 0.0f, 0.0f)) + e.pos;
      StartEffect(e, Minimal(e) ? 1544 : 1447, at);
    }
  }
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return true;
  p->life = e.GetDuration();
  p->flags |= 0x800;
  p->dirAngle = 0.0f;
  p->dirAngleSpeed = 2.5f;
  p->spin = 90.0f;
  p->chgWidthAccel = p->chgWidthSpeed = p->chgHeightSpeed = p->chgHeightAccel = 0.0f;
  p->width = 40.0f;
  p->widthSpeed = -1.0f;
  p->height = 40.0f;
  p->heightSpeed = -1.0f;
  p->changeFrame = 20;
  Texture(*p, "effect\\new_jackfrost\\new_jackfrost_magicrune\\jack_magic_rune.tga");
  p->red = p->green = p->blue = 254;
  return true;
}

bool MusicStorm(CTovEffect& e) {
  // The further effect starts at the owner's position at frames 0, 30, 60 and so on, and is
  // skipped without an owner. The cylinders below are called on each pass regardless.
  if (e.frameCount % 30 == 0)
    if (CRenderObject* owner = e.Carrier()) StartEffect(e, Minimal(e) ? 1533 : 1285, owner->pos);
  for (float scale : {3.0f, 3.0f, 8.0f, 8.0f})
    CallRoutine(e, "ShowMusicCylinder", {AI(45), AS(""), AI(3), AF(scale)});
  return true;
}

bool RainbowRings(CTovEffect& e) {
  if (At(e, 0)) FlatSound(e, "effect\\EF_BeginSpell.wav");
  if (e.frameCount % 5 <= 1) OwnerFlag(e, 0x1);
  // Separate declarations fix the order of the draws as red, green, blue. Written as arguments of
  // one call, their order would be up to the compiler and the same random sequence could give
  // other colours.
  const int r = Rand(e) % 256, g = Rand(e) % 256, b = Rand(e) % 256;
  OwnerTint(e, r, g, b);
  CallRoutine(e, "LaunchRingSpiral", {AI(25), AS("effect\\ring_white.tga"), AI(0)});
  CallRoutine(e, "LaunchRingSpiral", {AI(45), AS("effect\\ring_white.tga"), AI(0)});
  return true;
}

// One grey copy of the owner behind it, every frame (player characters only).
bool HallucinationCopy(CTovEffect& e) {
  auto* pc = dynamic_cast<CPc*>(e.Carrier());
  CWorld* world = e.Context().world;
  if (!pc || !world) return true;
  auto copy = std::make_unique<CHalluPC2>(e.Context(), *pc);
  // Converting an infinite or NaN float to an integer is undefined, so such an angle is replaced
  // by 0. The copy stands 5 units from the owner: angle 0 gives the offset (0, 0, 5), angle 90
  // gives (-5, 0, 0).
  const int t = std::isfinite(pc->angle) ? static_cast<int>(pc->angle) : 0;
  copy->pos = pc->pos + C3dVector(-5.0f * SinDeg(t), 0.0f, 5.0f * CosDeg(t));
  copy->SetArgb(100, 192, 192, 192);
  world->AddActor(std::move(copy));
  return true;
}

bool Plant(CTovEffect& e) {
  if (!At(e, 0)) return true;
  CWorld* world = e.Context().world;
  if (!world) return true;
  struct Row {
    const char* act;
    int32_t job;
  };
  static constexpr Row kPlants[5] = {{"sprite\\몬스터\\green_plant.act", 1080},
                                     {"sprite\\몬스터\\blue_plant.act", 1079},
                                     {"sprite\\몬스터\\yellow_plant.act", 1081},
                                     {"sprite\\몬스터\\white_plant.act", 1082},
                                     {"sprite\\몬스터\\red_plant.act", 1078}};
  // The row comes straight from the type, so the table has to stay in type order: 1604 takes row
  // 2, the yellow plant with job 1081. There is no range check here; ScriptSpecial lets only 1602
  // to 1606 through.
  const Row& row = kPlants[e.Type() - 1602];
  auto plant = std::make_unique<CHalluPlant>(e.Context());
  plant->pos = e.pos;
  plant->SetActRes(row.act);
  plant->SetJob(row.job);
  world->AddActor(std::move(plant));
  return true;
}

bool StatusArrow(CTovEffect& e) {
  static constexpr const char* kImages[13] = {
      "effect\\status_effect\\C_rate_Up.bmp",  "effect\\status_effect\\C_rate_Down.bmp",
      "effect\\status_effect\\H_plus_Up.bmp",  "effect\\status_effect\\H_plus_Down.bmp",
      "effect\\status_effect\\Mres_Up.bmp",    "effect\\status_effect\\Mres_Down.bmp",
      "effect\\status_effect\\P_atk_Up.bmp",   "effect\\status_effect\\P_atk_Down.bmp",
      "effect\\status_effect\\Res_Up.bmp",     "effect\\status_effect\\Res_Down.bmp",
      "effect\\status_effect\\S_matk_Up.bmp",  "effect\\status_effect\\S_matk_Down.bmp",
      "effect\\status_effect\\P_atk_S_matk_Up.bmp"};
  // Images alternate between up and down, so an even index means up: type 2291 gives 3, a down
  // image, and passes 0. The caller's range of 2288 to 2300 keeps the index within the 13 entries,
  // so table and range must grow together.
  const int k = e.Type() - 2288;
  const int up = k == 12 || k % 2 == 0 ? 1 : 0;
  return CallRoutine(e, "ShowStatusArrow", {AI(up), AS(kImages[k])});
}

bool ScriptSpecial(CTovEffect& e, const TovArgs&) {
  const int t = e.Type();
  switch (t) {
    case 501: case 775: case 890: case 1195: case 1365: return OwnerSpin(e);
    case 601: return Sight(e);
    case 622: return Thunderstorm(e);
    case 1448: return JackFrostRune(e);
    case 1286: return MusicStorm(e);
    case 805: return RainbowRings(e);
    case 1004: return HallucinationCopy(e);
    default: break;
  }
  // These ranges are also the bounds of the tables that Plant and StatusArrow index. A type
  // outside them and outside the switch does nothing and yields true.
  if (t >= 1602 && t <= 1606) return Plant(e);
  if (t >= 2288 && t <= 2300) return StatusArrow(e);
  return true;
}

}  // namespace

void RegisterSpecialScripts(SkillRoutines& r) { r.Register("Script.Special", ScriptSpecial); }
