/*
 * Runs small map objects: ground skill markers, flying arrows, one-shot attack sprites and map
 * effect sources. Each is configured by messages whose integer parameters hold plain values or the
 * addresses of records, and afterwards its OnProcess decides whether it stays in the world. Lookup
 * tables turn skill and job ids into square sizes and sprite names before anything is drawn. The
 * arrow, the attack sprite and the launcher measure ticks from motionStartTime, which their set-up
 * message stamps, so that message has to come before the first OnProcess. World y grows downwards,
 * so subtracting from y lifts an object.
 */
#include "world/ground/GroundObjects.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/ActRes.h"
#include "resource/WorldRes.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/ground/Ground.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

template <size_t N>
bool OneOf(int32_t value, const int32_t (&list)[N]) {
  for (int32_t v : list)
    if (v == value) return true;
  return false;
}

ActorVisuals* VisualsOf(const ObjectContext& context) { return context.actors ? context.actors->visuals : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// The ground scope

int32_t GroundScopeSide(int32_t skill, int32_t registeredSide) {
  static constexpr int32_t k3[] = {11, 25, 47, 69, 80, 86, 88, 110, 129, 130, 137, 140, 381, 483, 2261};
  static constexpr int32_t k5[] = {17, 21, 70, 91, 92, 484, 770, 2005, 2032, 2044};
  static constexpr int32_t k7[] = {79,   478,  733,  739,  2237, 2450, 2452, 2453, 2454,
                                   5006, 5013, 5028, 5042, 5227, 5229, 5230, 5279};
  static constexpr int32_t k9[] = {83,   89,   723,  731,  769,  2008, 2260, 2446, 5004,
                                   5218, 5222, 5267, 5319, 5369, 5370, 5371, 5372, 5373};
  static constexpr int32_t k11[] = {85, 5217};
  static constexpr int32_t k18[] = {708, 2213};
  static constexpr int32_t kNone[] = {736, 2447, 2449};
  // The fixed lists win over the registered side, which is used just for skills found in none of
  // them.
  if (OneOf(skill, k3)) return 3;
  if (OneOf(skill, k5)) return 5;
  if (OneOf(skill, k7)) return 7;
  if (OneOf(skill, k9)) return 9;
  if (OneOf(skill, k11)) return 11;
  if (OneOf(skill, k18)) return 18;
  if (skill == 5278) return 19;
  // The caller adds 2 to the result, so -2 ends as size 0, which Render refuses to draw.
  if (OneOf(skill, kNone)) return -2;
  return registeredSide;
}

CGroundScope::CGroundScope(const ObjectContext& context) : CAbleToMakeEffect(context) {}

// endTime is a moment on the tick clock, not a duration, and the marker still lives at that exact
// millisecond.
bool CGroundScope::OnProcess() { return endTime >= platform::GetTickMs(); }

void CGroundScope::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                           int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  switch (message) {
    case ActorMsg::SetOwner: casterId = static_cast<int32_t>(par1); return;
    case ActorMsg::SetUp:
      cellX = static_cast<int32_t>(par1);
      cellY = static_cast<int32_t>(par2);
      return;
    case ActorMsg::SetEndTime: endTime = static_cast<uint32_t>(par1); return;
    case ActorMsg::SetScopeSkill: {
      skillId = static_cast<int32_t>(par1);
      const ActorVisuals* visuals = VisualsOf(context_);
      // The marker is two cells wider than the skill's side. Skill 83 has side 9, so size is 11
      // and the step is 0.5 / 11, about 0.045 radians: larger squares turn more slowly. Skill 2449
      // gives -2 + 2 = 0, which is why the division below is guarded.
      size = GroundScopeSide(skillId, visuals ? visuals->GroundScopeSize(skillId) : 0) + 2;
      angleStep = size == 0 ? 0.0f : 0.5f / static_cast<float>(size);
      return;
    }
    default: CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

const char* CGroundScope::TextureName(bool minimal) const {
  switch (skillId) {
    case 2032:
      return minimal ? "effect\\mineffect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga"
                     : "effect\\new_poisonsmoke\\new_poisonsmoke_cast\\poi_magic_circle_1.tga";
    case 2213: return "effect\\new_comet\\new_comet_cast_magicrune\\new_comet_cast_magicrune.tga";
    case 5278: return "effect\\competentia\\competentia_cast_bottom\\com_rune_01.tga";
    default: return "effect\\magic_target.tga";
  }
}

// Turns the corner about the square's centre by angle, in radians, then scales it to texture
// units. With size 5 and angle 0, corner (0, 0) gives (0, 0) and corner (5, 5) gives (1, 1); at
// other angles the outer corners can leave the range 0 to 1. It divides by size, so size must not
// be 0; Render checks that first.
void CGroundScope::CornerUv(int dx, int dy, float& u, float& v) const {
  const float h = static_cast<float>(size) / 2.0f;  // the square's centre, half a cell in for an odd size
  const float s = std::sin(angle), c = std::cos(angle);
  const float fx = static_cast<float>(dx) - h, fy = static_cast<float>(dy) - h;
  const float side = static_cast<float>(size);
  u = (fy * s + fx * c + h) / side;
  v = (fy * c - fx * s + h) / side;
}

void CGroundScope::Render(const C3dMatrix& view) {
  CWorld* world = context_.world;
  if (size <= 0 || !world || !world->ground) return;
  // The opacity pulses with the same angle that turns the marker, staying between 88 and 168.
  // Skill 5278 is dimmed to 0.6 of that, about 52 to 100.
  int alpha = 128 + static_cast<int>(40.0f * std::sin(angle));
  if (skillId == 5278) alpha = static_cast<int>(static_cast<float>(alpha) * 0.6f);
  const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  WorldRenderer* renderer = context_.actors ? context_.actors->renderer : nullptr;
  CTexture* texture = renderer ? renderer->GetTexture(TextureName(client && client->MinimalEffects())) : nullptr;
  // Integer halving centres an odd size: size 5 at cell 100 covers 98 to 102. An even size reaches
  // one cell further to the low side: size 4 covers 98 to 101.
  const int x0 = cellX - size / 2, y0 = cellY - size / 2;
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      // The corners go row by row, near pair then far pair, not round the edge of the cell.
      // Neighbouring cells compute the same values for a shared corner, so the texture runs on
      // without a seam.
      float uv[4][2];
      CornerUv(j, i, uv[0][0], uv[0][1]);
      CornerUv(j + 1, i, uv[1][0], uv[1][1]);
      CornerUv(j, i + 1, uv[2][0], uv[2][1]);
      CornerUv(j + 1, i + 1, uv[3][0], uv[3][1]);
      world->ground->RenderCellQuad(view, x0 + j, y0 + i, colour, texture, uv);
    }
  }
  const ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  // Turns by one step in a frame that ran game logic, and stands still in a frame that merely
  // redraws, so extra redraws do not speed up the turning or the pulse.
  if (mode && mode->LogicFramesThisFrame() != 0) angle += angleStep;
}

CGroundScope* MakeGroundScope(CWorld& world, int32_t casterId, int32_t cellX, int32_t cellY, uint32_t endTime,
                              int32_t skillId) {
  auto scope = std::make_unique<CGroundScope>(world.ObjectsContext());
  scope->SendMsg(nullptr, ActorMsg::SetOwner, casterId, 0, 0, 0);
  scope->SendMsg(nullptr, ActorMsg::SetUp, cellX, cellY, 0, 0);
  scope->SendMsg(nullptr, ActorMsg::SetEndTime, endTime, 0, 0, 0);
  scope->SendMsg(nullptr, ActorMsg::SetScopeSkill, skillId, 0, 0, 0);
  // The plain pointer has to be taken before the move below empties scope. The world owns the
  // marker afterwards, so the result is valid only while the world keeps the object.
  CGroundScope* raw = scope.get();
  world.AddObject(std::move(scope));
  return raw;
}

// ---------------------------------------------------------------------------
// Arrows and bullets

std::string ArrowSpriteOf(int32_t job) {
  switch (job) {
    case 1410: case 1550: return "PEACH_TREE_BULLET";
    case 1412: case 1531: return "GINSENG_BULLET";
    case 1495: case 20274: return "STONE_SHOOTER_BULLET";
    case 1498: case 20275: case 20279: return "WOOTAN_SHOOTER_BULLET";
    case 1500: case 1555: return "PARASITE_BULLET";
    case 1664: return "CANON_BULLET";
    case 1665: return "CANON_BULLET_1";
    case 1666: return "CANON_BULLET_2";
    case 1667: return "CANON_BULLET_3";
    case 1688: case 2021: return "LADY_TANEE_BULLET";
    case 1865: return "RAGGED_ZOMBIE_BULLET";
    case 2364: return "PETAL_BULLET";
    case 2475: return "MG_CORRUPTION_ROOT_BULLET";
    case 3882: return "e_nyailo_ammo";
    case 4217: case 4218: case 4219: case 4220: case 4221: case 4308: case 4315: return "su_soulattack";
    case 20575: return "mg_corruption_root_bullet";
    case 20851: return "SUMMON_HELLTREE_FRUIT";
    case 21520: case 21589: return "EP19_LIMACINA_BULLET";
    // Jobs without a sprite of their own shoot the plain arrow, so the result is never empty.
    // LoadPair adds the folder and the extensions.
    default: return "skel_archer_arrow";
  }
}

std::string AttackSpriteOf(int32_t job) {
  switch (job) {
    case 1068: return "hydra_atk";
    case 1704: case 1709: return "tha_odium_ef";
    case 1781: case 21947: return "drosera_bullet";
    case 1884: case 1886: return "MAVKA_BULLET";
    case 1957: case 1958: case 1959: case 1960: case 1961: return "ENTWEIHEN_BULLET";
    case 1988: return "NEPENTHES_BULLET";
    case 3732: case 20491: return "JP_ABYSS_BOSS_1_atk";
    case 3791: return "jp_2017evt_atk";
    default: return "mandragora_atk";
  }
}

CArrowEffect::CArrowEffect(const ObjectContext& context) : CRenderObject(context) {
  startPos = pos;
  baseAction = 0;
  curMotion = 0;
}

void CArrowEffect::LoadPair(const std::string& stem) {
  SetSprRes(("몬스터\\" + stem + ".spr").c_str());
  SetActRes(("몬스터\\" + stem + ".act").c_str());
}

// SetUp aims at an actor by id and LaunchToPoint at a fixed point; par1 is the start and par3 the
// delay for both. Other messages are dropped rather than passed to the base class, and without a
// start point the arrow is left as it was.
void CArrowEffect::SendMsg(CGameObject*, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message != ActorMsg::SetUp && message != ActorMsg::LaunchToPoint) return;
  const C3dVector* from = RecordOf<const C3dVector>(par1);
  if (!from) return;
  speedFactor = 1.0f;
  pos = *from;
  // Lifts the start 10 units off the ground.
  pos.y -= 10.0f;
  startPos = pos;
  // Hidden until the delay has run out; OnProcess shows it at launch.
  isVisible = 0;
  if (message == ActorMsg::SetUp) {
    LoadPair(ArrowSpriteOf(static_cast<int32_t>(par4)));
    targetId = static_cast<int32_t>(par2);
    // This position is the fallback if the actor can no longer be found when the arrow is
    // launched.
    GetActorPosition(static_cast<uint32_t>(targetId), targetPos);
  } else {
    LoadPair("skel_archer_arrow");
    const C3dVector* to = RecordOf<const C3dVector>(par2);
    // Without a target point the arrow aims at its own start, which gives a ground distance of 0
    // in OnProcess.
    targetPos = to ? *to : pos;
    if (to) targetPos.y -= 10.0f;
    targetId = 0;
  }
  motionStartTime = platform::GetTickMs();
  // The delay is in ticks, like the elapsed time it is compared with. A null address keeps the
  // present value.
  if (const float* wait = RecordOf<const float>(par3)) delay = *wait;
}

bool CArrowEffect::OnProcess() {
  const float t = GetElapsedTicks();
  if (t < delay) return true;
  // Runs once, on the first frame after the delay. The target's position is read again here, so a
  // target that moved during the delay is still aimed at; after that the arrow flies straight and
  // does not follow it.
  if (!launched) {
    launched = true;
    isVisible = 1;
    C3dVector target = targetPos;
    C3dVector current;
    if (targetId != 0 && GetActorPosition(static_cast<uint32_t>(targetId), current)) target = current;
    target.y -= 10.0f;
    // An eighth of the way per tick, so a normal flight lasts 8 ticks whatever the distance.
    velocity = (target - startPos) * 0.125f;
    const float distance = GetDistance2D(target.x, target.z);
    // An arrow already at its target keeps the factor 1 (no division by 0).
    if (distance < 40.0f && distance > 0.0f) {
      // Keeps short shots from crawling: below 40 units the speed is raised to 5 units a tick. At
      // distance 20 the factor is 2, the velocity goes from 2.5 to 5, and the flight ends after 8
      // / 2 = 4 ticks, still at the target.
      speedFactor = 40.0f / distance;
      velocity = velocity * speedFactor;
    }
    FacePoint(target.x, target.z);
  }
  ++flightCount;
  curAction = baseAction;
  // The first eight calls after launch hold the starting picture. From the ninth on, each call
  // steps one picture further and stops at the last. This counts calls, not ticks.
  if (flightCount >= 9) {
    const int last = MotionCount(curAction) - 1;
    if (curMotion < last) ++curMotion;
  }
  float rotation = 0.0f;
  if (CameraRotation(rotation)) extraRotation = RelativeAngleDegrees(rotation, angle);
  const float f = t - delay;
  // Worked out from the start each time instead of added up, so a skipped frame does not shorten
  // the path.
  pos = startPos + velocity * f;
  return f <= 8.0f / speedFactor;
}

// ---------------------------------------------------------------------------
// The monster attack sprite

CMandraAttackEffect::CMandraAttackEffect(const ObjectContext& context) : CRenderObject(context) {
  SetSprRes("몬스터\\mandragora_atk.spr");
  SetActRes("몬스터\\mandragora_atk.act");
}

void CMandraAttackEffect::SendMsg(CGameObject*, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message != ActorMsg::SetUp) return;
  const int32_t job = static_cast<int32_t>(par3);
  const std::string stem = AttackSpriteOf(job);
  SetSprRes(("몬스터\\" + stem + ".spr").c_str());
  SetActRes(("몬스터\\" + stem + ".act").c_str());
  // The position is read once, so the sprite stays where the target stood.
  GetActorPosition(static_cast<uint32_t>(par1), pos);
  isVisible = 1;
  motionStartTime = platform::GetTickMs();
  const CActRes* act = GetActRes();
  // Through the setter, so that a replay played faster or slower plays the
  // sprite at the same speed as the actors around it; a delay of 0 keeps 1.
  SetMotionDelay(job == 1068 ? 2.0f : (act ? act->GetDelay(0) : 0.0f));
  if (const float* wait = RecordOf<const float>(par2)) delay = *wait;
}

bool CMandraAttackEffect::OnProcess() {
  const float t = GetElapsedTicks();
  if (t < delay) {
    isVisible = 0;
    return true;
  }
  isVisible = 1;
  const int count = MotionCount(curAction);
  // With no pictures there is nothing to play, and going on would divide by zero below.
  if (count <= 0) return false;
  // Each picture lasts motionDelay ticks. With delay 10, motionDelay 2 and 6 pictures, tick 17
  // gives 3.5 and shows picture 3, and tick 22 gives 6, which ends the sprite on its last picture.
  const float frames = (t - delay) / motionDelay;
  if (frames / static_cast<float>(count) >= 1.0f) {
    curMotion = count - 1;
    return false;
  }
  curMotion = static_cast<int>(frames) % count;
  return true;
}

// ---------------------------------------------------------------------------
// The map's effect source

CEffectMaker::CEffectMaker(const ObjectContext& context) : CAbleToMakeEffect(context) { isVisible = 0; }

void CEffectMaker::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                           int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message == ActorMsg::SetUp) {
    // A SetUp message without a record is still consumed and changes nothing.
    if (const RSW_EFFECT* record = RecordOf<const RSW_EFFECT>(par1)) SetUp(*record);
    return;
  }
  CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4);
}

void CEffectMaker::SetUp(const RSW_EFFECT& record) {
  pos = record.position;
  effectId = record.effectId;
  const float e = record.params[0];
  // Copies the bits of params[1] to params[4] as they are; an assignment could convert the floats
  // to whole numbers.
  for (int i = 0; i < 4; ++i) std::memcpy(&params.values[i], &record.params[i + 1], sizeof(int32_t));
  // Goes through a signed 64-bit value because converting a negative float straight to unsigned is
  // undefined in C++. A value of -5 becomes 4294967291, a very large counter that makes the source
  // due at once.
  auto toUnsigned = [](float value) { return static_cast<uint32_t>(static_cast<int64_t>(value)); };
  if (effectId != 45) {
    period = toUnsigned(e);
    // Starts the counter up to 23 short of the period, which spreads the first launches of sources
    // with equal periods. With a period of 100 it starts between 77 and 100.
    counter = toUnsigned(e - static_cast<float>(platform::Rand() % 24));
  } else {
    // Effect 45 varies its period by about a twentieth either way and starts anywhere within it.
    // For e = 200, n is 20, the period falls between 190 and 209, and the counter starts between 0
    // and 200. The checks on n and m avoid a remainder by zero.
    const int n = static_cast<int>(e / 10.0f);
    period = toUnsigned(e + static_cast<float>(n > 0 ? platform::Rand() % n : 0) - e / 20.0f);
    const int m = static_cast<int>(e + 1.0f);
    counter = m > 0 ? static_cast<uint32_t>(platform::Rand() % m) : 0;
  }
}

bool CEffectMaker::OnProcess() {
  const CWorld* world = context_.world;
  // The counter goes on rising while the player is 130 units away or more, so a source that is
  // overdue fires as soon as the player comes near. The launch frame itself is counted below,
  // which makes the gap exactly period frames for a player who stays near.
  if (world && world->player && GetDistance2D(world->player->pos.x, world->player->pos.z) < 130.0f &&
      counter >= period) {
    counter = 0;
    if (AttachedEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f))
      effect->SendEffectMsg(this, EffectMsg::Params, RecordParam(&params), 0);
  }
  ++counter;
  return true;
}

// ---------------------------------------------------------------------------
// The effect launcher

CDummyEffectLauncher::CDummyEffectLauncher(const ObjectContext& context) : CAbleToMakeEffect(context) {}

void CDummyEffectLauncher::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                                   int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message != ActorMsg::SetUp) {
    CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4);
    return;
  }
  if (const C3dVector* point = RecordOf<const C3dVector>(par1)) pos = *point;
  isVisible = 0;
  motionStartTime = platform::GetTickMs();
  const int32_t effectId = static_cast<int32_t>(par2);
  const int32_t life = static_cast<int32_t>(par3);
  // The launcher lives its given life on both paths.
  lifeTicks = life;
  ActorEffects* effects = Effects();
  // When the manager takes the effect, no copy is attached here and the angle in par4 goes unused.
  // The set-up fields are filled before this return because OnProcess needs them on both paths.
  if (effects && effects->LaunchEffect(0, effectId, pos, 0, -1)) return;
  AttachedEffect* effect = LaunchEffect(effectId, 0.0f, 0.0f, 0.0f, 0.0f);
  if (life == 333 && effect) {
    // Message 14 carries vectors: the angle in the first one's x.
    const C3dVector angleValue(static_cast<float>(par4), 0.0f, 0.0f);
    effect->SendEffectMsg(this, EffectMsg::TargetVectors, RecordParam(&angleValue), 0);
  }
}

// The end tick is included: a life of 10 still answers true at exactly 10 elapsed ticks.
bool CDummyEffectLauncher::OnProcess() { return GetElapsedTicks() <= static_cast<float>(lifeTicks); }
