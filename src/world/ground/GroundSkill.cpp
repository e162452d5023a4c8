/*
 * Runs the units that ground skills leave on the map, and the texts written on the ground. A
 * unit's kind, stored in job, steers it: SetUp does the one-time work, RowOf gives FrameWork the
 * rule for each frame, and GetTrapModelName picks the model. MakeGroundSkillUnit finds or creates
 * a unit and sends its set-up message; later messages change its kind, reveal it, relay hits or
 * ask it to leave. pendingEffectId carries an effect id from one step to a later one, and
 * frameCounter times repeated effects. A ground text reuses the unit class but paints one composed
 * texture over a square of cells.
 */
#include "world/ground/GroundSkill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/ground/Ground.h"
#include "world/view/Model.h"
#include "world/actors/Player.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

constexpr const char* kFireWall = "effect\\EF_FireWall.wav";

// What a unit does every frame, by kind.
enum class FrameRule { None, Repeat, Period, Keep, Once, Scatter };

// One line of the per-kind table. The offset is added to the effect's duration to find when the
// next launch is due, so negative offsets start the next copy before the last has run out. A first
// colour of -1 means no colour override.
struct KindRow {
  FrameRule rule = FrameRule::None;
  int32_t effect = -1;
  int32_t offset = 0;
  const char* sound = nullptr;
  int colour[3] = {-1, -1, -1};
};

KindRow Repeat(int32_t effect, int32_t offset, const char* sound = nullptr) {
  return {FrameRule::Repeat, effect, offset, sound, {-1, -1, -1}};
}
KindRow Period(int32_t effect, int32_t offset) { return {FrameRule::Period, effect, offset, nullptr, {-1, -1, -1}}; }
KindRow Keep(int32_t effect) { return {FrameRule::Keep, effect, 0, nullptr, {-1, -1, -1}}; }

template <size_t N>
int IndexOf(int32_t kind, const int32_t (&kinds)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (kinds[i] == kind) return static_cast<int>(i);
  return -1;
}

// FrameWork asks for the row again each frame, so a kind set by ChangeKind takes effect without
// further work. Kinds not listed get rule None and do nothing per frame; their visuals come from
// SetUp alone.
KindRow RowOf(int32_t kind) {
  switch (kind) {
    case 126: return Repeat(315, -7);
    case 127: case 237: return Repeat(25, -7);
    case 220: return Repeat(920, -7);
    case 221: return Repeat(926, -7);
    case 128: return Repeat(317, -8);
    case 129: return Repeat(316, -8);
    case 130: return Repeat(91, -8);
    case 136: return Repeat(97, -8);
    case 178: return Repeat(341, -8);
    case 205: return Repeat(825, -8);
    case 206: return Repeat(827, -8);
    case 207: return Repeat(828, -8);
    case 208: return Repeat(829, -8);
    case 218: return Repeat(856, -8, "effect\\REVERBERATION.wav");
    case 222: return Repeat(860, -8, "effect\\POEMOFNETHERWORLD.wav");
    case 189: return Repeat(634, -1);
    case 190: return Repeat(638, -1);
    case 191: return Repeat(639, -1);
    case 192: return Repeat(640, -1);
    case 193: return Repeat(641, -1);
    case 194: return Repeat(642, -1);
    case 230: return Repeat(912, -1);
    case 239: return Repeat(465, -1);
    case 254: return Repeat(1026, -1);
    case 255: case 256: return Repeat(25, -1);
    case 257: return Repeat(1050, -1);
    case 258: return Repeat(1051, -1);
    case 264: return Repeat(1120, -1);
    case 228: return Repeat(929, -1, "effect\\S워머.wav");
    case 231: case 241: return Repeat(916, -1, kFireWall);
    case 232: return Repeat(917, -1, kFireWall);
    case 233: return Repeat(918, -1, kFireWall);
    case 234: return Repeat(919, -1, "effect\\G가시나무덫.wav");
    case 235: return Repeat(921, -1, "effect\\S스펠피스트.wav");
    // Kinds 242 to 244 use the effect and sound of kind 231, told apart by the colour override.
    case 242: return {FrameRule::Repeat, 916, -1, kFireWall, {20, 20, 180}};
    case 243: return {FrameRule::Repeat, 916, -1, kFireWall, {20, 180, 20}};
    case 244: return {FrameRule::Repeat, 916, -1, kFireWall, {40, 40, 40}};
    case 142: return Period(95, -20);
    case 210: return Period(739, -1);
    case 211: return Period(740, -1);
    case 212: return Period(741, -1);
    case 213: return Period(742, -1);
    case 214: case 215: case 216: case 217: return Period(743, -1);
    case 219: return Period(857, -8);
    case 240: return Period(1088, -1);
    case 261: return Period(1064, -1);
    case 131: return Keep(319);
    case 132: return Keep(318);
    case 135: case 197: return Keep(138);
    case 141: case 195: case 196: return Keep(74);
    case 146: return Keep(171);
    case 154: return Keep(239);
    case 155: return Keep(240);
    case 156: return Keep(241);
    case 157: return Keep(242);
    case 177: return Keep(302);
    case 179: return Keep(370);
    case 180: return Keep(374);
    case 182: return Keep(405);
    case 183: return Keep(404);
    case 184: return Keep(522);
    case 185: return Keep(517);
    case 187: return Keep(620);
    case 188: return Keep(631);
    case 200: return Keep(671);
    case 201: return Keep(672);
    case 204: return Keep(822);
    case 226: return Keep(783);
    case 227: return Keep(784);
    case 238: return Keep(939);
    case 203: return Keep(142);
    case 225: return Keep(772);
    // These rows carry no effect id because FrameWork picks the effects for each of these kinds
    // itself.
    case 199: case 202: case 224: case 259: case 268: return {FrameRule::Once, -1, 0, nullptr, {-1, -1, -1}};
    default: break;
  }
  static constexpr int32_t kScatter[] = {959, 964, 975, 992, 993, 994, 995, 1007, 1020};
  // The table lines up with kinds 245 to 253 one to one: kind 247 takes index 2, effect 975.
  // Widening the range needs more entries in the table.
  if (kind >= 245 && kind <= 253) return {FrameRule::Scatter, kScatter[kind - 245], 0, nullptr, {-1, -1, -1}};
  return {};
}

// The hit effect of a skill that a unit used.
int32_t UnitHitEffect(int32_t skill, const ActorVisuals* visuals) {
  switch (skill) {
    case 18: return 49;
    case 79: return 152;
    case 85: case 2587: return 52;
    case 89: case 723: return 51;
    case 428: case 429: case 430: return 583;
    case 5217: return 1775;
    case 5219: case 5221: return 1892;
    case 5223: case 5224: return 1799;
    case 5227: return 1780;
    case 5229: return 1807;
    case 5331: return 1875;
    case 5332: return 1883;
    case 5333: return 1879;
    case 5335: return 1922;
    // These skills ask the visuals for their hit effect, and have none when there are no visuals.
    case 5321: case 5370: case 5371: case 5372: case 8044: return visuals ? visuals->SkillHitEffect(skill) : -1;
    // Unlisted skills below 493 fall back to effect 0, which is not the same as -1, the answer for
    // none.
    default: return skill < 493 ? 0 : -1;
  }
}

}  // namespace

// The gaps matter as much as the ranges: kinds up to 44, kind 1000, 3999 to 20020, and anything
// from 32000 up are refused. MakeGroundSkillUnit applies this just to units it would have to
// create.
bool IsAcceptedUnitKind(int32_t kind) {
  return (kind >= 45 && kind <= 999) || (kind >= 1001 && kind <= 3998) || (kind >= 20021 && kind <= 31999);
}

// ---------------------------------------------------------------------------
// Construction

CSkill::CSkill(const ObjectContext& context, int32_t id) : CGameActor(context), unitId(id) {
  gid = id;
  // A placeholder kind until the set-up message brings the real one. The unit also starts hidden
  // and unpickable, so it cannot be clicked before SetUp has placed it.
  SetKind(126);
  frameCounter = kCounterStart;
  isPickable = 0;
  isVisible = 0;
  drawShadow = 0;
}

CSkill::~CSkill() {
  if (chatBalloon) {
    // The balloon window is handed to the mode for deletion and not deleted here.
    if (ActorMode* mode = Mode()) mode->PostDeleteWindow(chatBalloon);
    chatBalloon = nullptr;
  }
  ReleaseVisuals();
  RemoveTrapModel();
}

// ---------------------------------------------------------------------------
// Helpers

ManagedEffect* CSkill::ManagerLaunch(int32_t effectId, bool owned, bool atUnit, int32_t extra) {
  // An effect that is not owned is started under id 0, so later lookups by unitId will not name
  // it. With atUnit false the manager gets the zero vector instead of the unit's position. Null
  // means there was no manager or it returned no effect, and callers have to allow for both.
  ActorEffects* effects = Effects();
  if (!effects) return nullptr;
  return effects->LaunchEffect(owned ? static_cast<uint32_t>(unitId) : 0, effectId, atUnit ? pos : C3dVector(), 0,
                               extra);
}

ManagedEffect* CSkill::ReplaceEffect(int32_t effectId, bool atUnit, int32_t extra) {
  // Stops the unit's earlier copy first. The same unit can be set up more than once, and without
  // this each set-up would add another copy.
  if (ActorEffects* effects = Effects()) effects->StopEffect(static_cast<uint32_t>(unitId), effectId);
  return ManagerLaunch(effectId, true, atUnit, extra);
}

C3dVector CSkill::OffsetFromPlayer(bool reversed) const {
  const CWorld* world = context_.world;
  // Without a player the unit's own position is used, which makes the offset zero. Height is left
  // out in either case.
  const C3dVector player = world && world->player ? world->player->pos : pos;
  C3dVector offset(pos.x - player.x, 0.0f, pos.z - player.z);
  if (reversed) offset = C3dVector(-offset.x, 0.0f, -offset.z);
  return offset;
}

void CSkill::PlaySoundAt(const char* wave, const C3dVector& offset) {
  if (ActorSounds* sounds = Sounds()) sounds->PlayWave(wave, offset, 250.0f, 40.0f, 1.0f);
}

void CSkill::PlaySound(const char* wave, bool fromPlayer) {
  // With fromPlayer false the sound gets a zero offset, whatever the distance between unit and
  // player.
  PlaySoundAt(wave, fromPlayer ? OffsetFromPlayer(false) : C3dVector());
}

void CSkill::SetKind(int32_t kind) {
  // A unit's kind is its job, but a unit has no level aura or job effects.
  job = kind;
  ClearJobEffects();
}

bool CSkill::IsPlayerOrPartyMember(int32_t accountId) const {
  const ActorClient* client = Client();
  if (!client) return false;
  const uint32_t id = static_cast<uint32_t>(accountId);
  return id == client->PlayerAccountId() || client->IsPartyMember(id, false);
}

void CSkill::PlayTrapOnce() {
  if (trapModel) trapModel->animMode = 1;
}

// ---------------------------------------------------------------------------
// The frame

bool CSkill::OnProcess() {
  UpdateBalloons();
  ProcessDelayedActions();
  // A unit asked to leave stays alive until its queued actions have played out. This is tested
  // after ProcessDelayedActions, so the frame that handles the last action also clears keepAlive.
  // The return value stays true throughout.
  if (endRequested) keepAlive = HasDelayedActions() ? 1 : 0;
  FrameWork();
  ++frameCounter;
  return true;
}

void CSkill::FrameWork() {
  const int32_t kind = Kind();
  const KindRow row = RowOf(kind);
  ActorEffects* effects = Effects();
  // Tells whether the counter has reached the effect's duration plus the offset. A duration of 60
  // with offset -7 is due at 53; as the counter is set to 0 at launch and raised in the same
  // frame, launches then follow every 53 frames.
  auto due = [&](int32_t effect, int32_t offset) {
    const int32_t duration = effects ? effects->EffectDuration(effect) : 0;
    // Unsigned: a duration below -offset never comes due.
    return frameCounter >= static_cast<uint32_t>(duration + offset);
  };
  switch (row.rule) {
    case FrameRule::None: return;
    case FrameRule::Repeat: {
      if (!due(row.effect, row.offset)) return;
      frameCounter = 0;
      AttachedEffect* effect = LaunchEffect(row.effect, 0.0f, 0.0f, 0.0f, 0.0f);
      // Rows without a colour hold -1 and leave the effect's own colours alone.
      if (effect && row.colour[0] >= 0) effect->SetColourOverride(row.colour[0], row.colour[1], row.colour[2]);
      if (row.sound) PlaySound(row.sound, false);
      return;
    }
    case FrameRule::Period: {
      if (!due(row.effect, row.offset)) return;
      frameCounter = 0;
      // The row's effect sets the rhythm, but the effect launched may be another: kind 219 is
      // timed by 857 and launches 1276, and kind 142 with minimal effects is timed by 95 and
      // launches 1161.
      if (kind == 142) {
        const bool minimal = Client() && Client()->MinimalEffects();
        if (minimal) ManagerLaunch(1161, false, true);
        else LaunchEffect(95, 0.0f, 0.0f, 0.0f, 0.0f);
      } else if (kind == 219) {
        ManagerLaunch(1276, false, true);
        PlaySound("effect\\rainstorm.wav", false);
      } else if (kind == 240) {
        ManagerLaunch(1088, true, false);
      } else if (kind == 261) {
        ManagerLaunch(1064, false, true);
      }
      return;
    }
    case FrameRule::Keep: {
      // An effect that has left the unit's list is no longer kept.
      if (keptEffect && !HasAttachedEffect(keptEffect)) keptEffect = nullptr;
      if (!keptEffect) keptEffect = LaunchEffect(row.effect, 0.0f, 0.0f, 0.0f, 0.0f);
      // The step counts from the effect's present end frame, so it adds up: ten frames move the
      // end 210 later. This is what lets a single copy go on instead of being launched again.
      if (keptEffect) keptEffect->SetEndFrame(keptEffect->GetEndFrame() + 21);
      if (kind == 203) {
        if (ActorMode* mode = Mode()) mode->SendModeMsg(GameModeMsg::ShakeCamera, 0, 0, 0);
      } else if (kind == 225) {
        // Rolls 0 to 99 every frame, so each of the two extra effects has a chance of one in a
        // hundred per frame.
        const int roll = platform::Rand() % 100;
        if (roll == 1) ManagerLaunch(1546, true, false);
        else if (roll == 2) ManagerLaunch(1547, true, false);
      }
      return;
    }
    case FrameRule::Once: {
      // effectLaunched is the latch for this rule. Kinds 199 and 224 set it only when the manager
      // returned an effect, so they try again next frame after a failure; kinds 202, 259 and 268
      // set it on the first try, whatever comes of it.
      if (effectLaunched) return;
      if (kind == 199) {
        effectLaunched = ManagerLaunch(1555, true, true, range * 2) != nullptr;
      } else if (kind == 202) {
        effectLaunched = true;
        LaunchEffect(1655, 0.0f, 0.0f, 0.0f, 0.0f);
        ManagerLaunch(1654, true, false);
      } else if (kind == 224) {
        if (ManagerLaunch(1080, true, true)) {
          effectLaunched = true;
          // Remembered so that ReleaseVisuals can find this effect again by unit id and effect id.
          pendingEffectId = 1080;
        }
      } else if (kind == 259) {
        effectLaunched = true;
        ManagerLaunch(1278, false, true);
      } else if (kind == 268) {
        effectLaunched = true;
        // Plays the effect that SetUp chose from the skill level, then stores 1312 as the pending
        // id in its place.
        LaunchEffect(pendingEffectId, 0.0f, 0.0f, 0.0f, 0.0f);
        pendingEffectId = 1312;
      }
      return;
    }
    case FrameRule::Scatter: ScatterEffect(row.effect, kind == 245 ? 3 : 0, 0); return;
  }
}

// Every period, launches the effect at each point of a square grid around the unit, 6 world units
// apart. A range of 2 runs from -2 to 2 both ways and gives 25 points.
void CSkill::ScatterEffect(int32_t effectId, int32_t spare, int32_t period) {
  (void)spare;
  ActorEffects* effects = Effects();
  // The unit's own copy is started once and then reused while it runs.
  const uint32_t owner = static_cast<uint32_t>(unitId);
  if (effects && effects->IsEffectTypeRegistered(effectId) && !effects->HasEffect(owner, effectId))
    effects->LaunchEffect(owner, effectId, C3dVector(), 0, -1);
  // With a period of 0 the effect's own duration is used. A duration of 100 gives p = 80, so a new
  // set starts after 80 frames while each effect is launched with p + 20 = 100, and the sets
  // overlap by 20 frames. A duration under 20 makes p negative, which turns into a huge unsigned
  // limit in the test below.
  const int32_t p = period > 0 ? period - 20 : (effects ? effects->EffectDuration(effectId) : 0) - 20;
  if (frameCounter < static_cast<uint32_t>(p)) return;
  frameCounter = 0;
  ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  // A negative range counts as 0, which still leaves the one point at the unit itself.
  const int r = std::max(range, 0);
  for (int i = -r; i <= r; ++i) {
    for (int j = -r; j <= r; ++j) {
      C3dVector point;
      // Shifts each point by -1 to +1 in steps of 0.2, so the grid does not look regular. The
      // height is read after the shift, since it depends on the final x and z.
      point.x = pos.x + static_cast<float>(6 * i) + static_cast<float>(platform::Rand() % 11) * 0.2f - 1.0f;
      point.z = pos.z + static_cast<float>(6 * j) + static_cast<float>(platform::Rand() % 11) * 0.2f - 1.0f;
      point.y = GroundHeight(point.x, point.z);
      // Adding to y lowers the point, so these two effects start 20 units further down. The next
      // step lifts every point by a random 0 to 4 units.
      if (effectId == 959 || effectId == 975) point.y += 20.0f;
      point.y -= static_cast<float>(platform::Rand() % 11) * 0.4f;
      if (visuals) visuals->LaunchEffectAt(point, effectId, p + 20, 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Messages

void CSkill::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  // The cases that need a record consume the message even when its address is null; the base class
  // sees just the kinds of message not listed here.
  switch (message) {
    case ActorMsg::ChatBalloon:
      if (const char* text = RecordOf<const char>(par1)) Speak(text);
      return;
    case ActorMsg::SkillUse:
      if (const SkillUseRecord* notice = RecordOf<const SkillUseRecord>(par1)) RelayHits(*notice);
      return;
    case ActorMsg::SetUpUnit:
      if (const SKILLUNITSTRUCT* record = RecordOf<const SKILLUNITSTRUCT>(par1)) SetUp(*record);
      return;
    case ActorMsg::ChangeUnitKind: ChangeKind(static_cast<int32_t>(par1)); return;
    case ActorMsg::Remove: RemoveRequested(); return;
    case ActorMsg::Reveal: Reveal(); return;
    default: CGameActor::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

// Runs for a new unit and again for one already on the map, hence the checks against a second copy
// of an effect. The order counts: unitId is the owner id of launched effects, pos must be known
// before effects and sounds use it, and isVisible must be decided before a model is loaded,
// because LoadTrapModel refuses hidden units.
void CSkill::SetUp(const SKILLUNITSTRUCT& r) {
  range = r.range;
  unitId = r.unitId;
  gid = r.unitId;
  SetKind(r.kind);
  // A unit marked hidden is still shown if the player or a party member created it.
  isVisible = (r.visible != 0 || IsPlayerOrPartyMember(r.creatorId)) ? 1 : 0;
  if (CWorld* world = context_.world) world->CellToWorld(r.cellX, r.cellY, pos.x, pos.z);
  // Needs the x and z that CellToWorld has just written.
  pos.y = GroundHeight(pos.x, pos.z);
  // Clears what an earlier set-up left, so that a later change to kind 140 cannot play the effect
  // of the old kind.
  pendingEffectId = -1;

  ActorEffects* effects = Effects();
  const int32_t kind = Kind();
  const int32_t level = r.level;
  auto pick = [this](bool on) { isPickable = on ? 1 : 0; };
  auto model = [this] { LoadTrapModel(GetTrapModelName()); };
  auto attachOnce = [this](int32_t effect) {
    if (!HasEffect(effect)) LaunchEffect(effect, 0.0f, 0.0f, 0.0f, 0.0f);
  };
  auto delayed = [effects](ManagedEffect* effect) {
    if (effect && effects) effects->SetStartDelay(effect, 10);
  };
  // The four-step pattern of 278 to 281: three with no position (the third
  // delayed), then the fourth, also delayed.
  auto fourSteps = [&](int32_t first) {
    // The ids are consecutive: kind 278 launches 2216 and 2217 at once, then 2218 and 2219 with a
    // start delay of 10.
    ManagerLaunch(first, true, false);
    ManagerLaunch(first + 1, true, false);
    delayed(ManagerLaunch(first + 2, true, false));
    delayed(ManagerLaunch(first + 3, true, false));
  };
  switch (kind) {
    case 127: case 237: PlaySound(kFireWall, true); pick(false); break;
    case 133: ManagerLaunch(141, true, true); break;
    case 138: case 144: case 145: case 147: case 153: case 229: pick(true); model(); break;
    case 141: pick(true); break;
    case 143: pick(true); pendingEffectId = 106; model(); break;
    case 148:
      pick(true);
      model();
      // While the trap is hidden its effect is held back too; Reveal attaches it later.
      if (isVisible) attachOnce(145);
      break;
    case 149: case 150: case 151: case 152: {
      static constexpr int32_t kPending[] = {139, 99, 108, 107};
      pick(true);
      // Indexed by distance from 149, so kind 151 takes 108. The effect is not played now but when
      // the unit changes to kind 140.
      pendingEffectId = kPending[kind - 149];
      model();
      break;
    }
    case 188: case 220: case 221: case 235: pick(false); break;
    case 189:
      // About one unit in eight plays the sound, so a skill that lays many units at once does not
      // play it for each of them.
      if (platform::Rand() % 8 == 0) PlaySound("effect\\화염진.wav", true);
      pick(false);
      break;
    case 190: case 191: case 192: case 193: case 194: case 264: {
      static constexpr int32_t kKinds[] = {190, 191, 192, 193, 194, 264};
      static constexpr int32_t kPending[] = {107, 99, 139, 108, 99, 99};
      // The case labels and both tables have to stay in step. A label missing from kKinds would
      // make IndexOf return -1 and read before the start of kPending.
      pendingEffectId = kPending[IndexOf(kind, kKinds)];
      pick(false);
      break;
    }
    case 209:
      if (CWorld* world = context_.world) {
        // The player is not necessarily in the actor list, so the lookup is also given the
        // player's account id. If the creator cannot be found, no image appears.
        const CGameActor* creator =
            world->GetActorOrPlayer(static_cast<uint32_t>(r.creatorId), Client() ? Client()->PlayerAccountId() : 0);
        if (creator) SpawnCasterImage(creator, pos, creator->angle);
      }
      break;
    case 210: case 211: case 212: case 213: pendingEffectId = 139; pick(false); model(); break;
    case 214: case 215: case 217: {
      pendingEffectId = kind == 215 ? 108 : 107;
      pick(false);
      model();
      break;
    }
    case 216: pendingEffectId = 107; pick(false); model(); attachOnce(145); break;
    case 218: case 222: pick(true); pendingEffectId = 464; break;
    case 228: pendingEffectId = 106; pick(false); break;
    case 230: pendingEffectId = 106; pick(true); break;
    case 257: PlaySound("effect\\NC_MAGMA_ERUPTION.wav", true); pick(false); break;
    case 258: PlaySound("effect\\lg_kings_grace.wav", true); pick(false); break;
    case 260:
      // Levels outside 1 to 5 launch nothing.
      if (level == 1) ManagerLaunch(1069, true, true);
      else if (level == 2 || level == 3) ManagerLaunch(1070, true, true);
      else if (level == 4 || level == 5) ManagerLaunch(1071, true, true);
      break;
    case 262: ManagerLaunch(1104, true, true, level); break;
    case 263:
      PlaySound("effect\\su_nyanggrass.wav", true);
      ManagerLaunch(1125, true, true, level);
      break;
    case 265: ManagerLaunch(1200, true, true); PlaySound("effect\\g카트토네이도.wav", true); break;
    case 266: ReplaceEffect(1752, true, level); break;
    case 267: ReplaceEffect(1772, true, level); break;
    case 268:
      // Level 3 gives effect 1604. Other levels leave -1 in place. FrameWork plays the effect on
      // the unit's next frame.
      if (level >= 1 && level <= 5) pendingEffectId = 1601 + level;
      break;
    case 269:
      for (int32_t id : {1893, 1894}) {
        // Both layers are turned and tied to the camera through the handle just returned, so a
        // failed launch skips these steps.
        if (ManagedEffect* effect = ReplaceEffect(id, true, level); effect && effects) {
          effects->SetRotation(effect, 90.0f);
          effects->SetFollowCameraTurn(effect, true);
        }
      }
      break;
    case 270: ReplaceEffect(1793, true, level); break;
    case 273: ReplaceEffect(1804, true, level); break;
    case 274: ReplaceEffect(1768, true, level); break;
    case 271: ReplaceEffect(1794, true, level); ReplaceEffect(1795, true, level); break;
    case 272: ReplaceEffect(1776, true, level); ReplaceEffect(1777, true, level); break;
    case 275:
      ManagerLaunch(2166, true, false);
      ManagerLaunch(2165, true, true, level);
      PlaySoundAt("effect\\IG_CROSS_RAIN.wav", OffsetFromPlayer(true));
      break;
    case 276: ManagerLaunch(1957, true, true, level); break;
    case 277: ManagerLaunch(2130, true, false); ManagerLaunch(2129, true, false); break;
    case 278: fourSteps(2216); break;
    case 279: fourSteps(2232); break;
    case 280: fourSteps(2224); break;
    case 281: fourSteps(2208); break;
    case 282: ReplaceEffect(2042, false, -1); ReplaceEffect(2041, false, -1); break;
    case 283: ReplaceEffect(2031, false, -1); break;
    case 284: ReplaceEffect(2056, false, -1); ReplaceEffect(2055, false, -1); break;
    case 285: ManagerLaunch(2307, true, false); break;
    case 20852: case 20853: case 20854: case 20855: {
      // Reveal holds the same four effects in the same order; a change here has to be made there
      // too.
      static constexpr int32_t kTrap[] = {1874, 1882, 1878, 1919};
      pick(true);
      model();
      if (isVisible) ManagerLaunch(kTrap[kind - 20852], true, true);
      break;
    }
    case 21292: ManagerLaunch(2341, true, false); break;
    default:
      // Any kind without a case above is left to the visuals. Giving a kind its own case therefore
      // also takes it away from ApplyObjectAppear. The creator passed on may be null.
      if (ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr) {
        CGameActor* creator = nullptr;
        if (CWorld* world = context_.world)
          creator = world->GetActorOrPlayer(static_cast<uint32_t>(r.creatorId),
                                            Client() ? Client()->PlayerAccountId() : 0);
        visuals->ApplyObjectAppear(kind, level, this, creator);
      }
      break;
  }
}

CGameObject* CSkill::SpawnCasterImage(const CGameActor* character, const C3dVector& position, float angle) {
  // The image copies player characters only; a null pointer or any other sort of actor fails the
  // cast and yields null. The world owns the copy that is returned.
  const auto* pc = dynamic_cast<const CPc*>(character);
  if (!pc || !context_.world) return nullptr;
  auto copy = std::make_unique<CHalluPC>(context_.world->ObjectsContext(), *pc);
  copy->pos = position;
  copy->angle = angle;
  copy->SetArgb(180, -1, -1, -1);
  return context_.world->AddObject(std::move(copy));
}

void CSkill::ChangeKind(int32_t kind) {
  // Comes first because GetTrapModelName below reads the new kind, while pendingEffectId still
  // holds what SetUp stored for the old one. A trap of kind 143 stored 106, so turning into kind
  // 140 plays effect 106.
  SetKind(kind);
  if (kind == 128) PlaySound("effect\\EF_Portal.wav", true);
  if (kind == 140 && pendingEffectId != -1) {
    // Launched without an owner. If the manager gives no effect, one is attached to the unit
    // instead and sent the unit's position.
    if (!ManagerLaunch(pendingEffectId, false, true)) {
      if (AttachedEffect* effect = LaunchEffect(pendingEffectId, 0.0f, 0.0f, 0.0f, 0.0f)) {
        C3dVector at = pos;
        effect->SendEffectMsg(this, EffectMsg::TargetVectors, RecordParam(&at), 0);
      }
    }
  }
  // The new kind's rule starts from the same count as a fresh unit, not from wherever the old kind
  // had got to.
  frameCounter = kCounterStart;
  // Kind 140 has no model name, so this call leaves the old trap model standing and the next one
  // plays that model's animation.
  LoadTrapModel(GetTrapModelName());
  PlayTrapOnce();
}

void CSkill::Speak(const char* text) {
  // Empty text is ignored and leaves a balloon that is already open as it is.
  if (!text[0]) return;
  chatTime = platform::GetTickMs();
  ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  if (!chatBalloon && visuals) chatBalloon = visuals->MakeActorWindow(ActorWindowKind::ChatBalloon);
  if (!chatBalloon) return;
  chatBalloon->SetText(text, 0, true, 0xFF8080);  // the chat balloon breaks its lines at 35 bytes
  // Measured after SetText, because the text decides the size, and used at once to centre the
  // balloon over the unit.
  balloonWidth = chatBalloon->Width();
  balloonLift = chatBalloon->Height();
  const int screenHeight = visuals ? visuals->ScreenHeight() : 480;
  // The lift grows with the screen: 110 pixels at a height of 480, 220 at 960.
  chatBalloon->Move(screenX - balloonWidth / 2, screenY - screenHeight * 110 / 480);
}

void CSkill::RelayHits(const SkillUseRecord& notice) {
  // A count of 0 is taken as one hit, which also avoids dividing by zero. The division drops the
  // remainder: 1000 damage over 3 hits gives 333 each and a final total of 999.
  const int32_t count = notice.count == 0 ? 1 : notice.count;
  const int32_t perHit = notice.damage / count;
  CWorld* world = context_.world;
  const ActorClient* client = Client();
  CGameObject* target = nullptr;
  if (world) {
    const uint32_t id = static_cast<uint32_t>(notice.targetGid);
    // Tries the player first, then the other actors, then the ground units, so a skill can hit
    // another unit as well. If none matches, no hit is queued.
    if (client && id == client->PlayerAccountId() && world->player) target = world->player;
    else if (CGameActor* actor = world->GetActor(id)) target = actor;
    else target = world->GetSkill(id);
  }
  if (target) {
    ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
    DelayedMsg record;
    record.targetGid = static_cast<uint32_t>(targetGid);
    record.msg = ActorMsg::Hit;
    record.damage = perHit;
    record.dueTime = platform::GetTickMs();
    record.sourceGid = static_cast<uint32_t>(unitId);
    record.cellX = notice.cellX;
    record.cellY = notice.cellY;
    record.critEffect = UnitHitEffect(notice.skillId, visuals);
    record.hitEffect = -1;
    record.total = notice.level;
    // A damage motion of 288 means speed 1; 432 gives 1.5.
    record.damageSpeed = static_cast<float>(notice.damageMotion) / 288.0f;
    record.blueNumbers = 0;
    record.skillId = notice.skillId;
    int64_t total = perHit;
    // The record is a local variable reused for all hits, so its address is good only during each
    // call. With 333 per hit and 3 hits, the messages carry running totals of 333, 666 and 999,
    // due 0, 200 and 400 ms from now.
    target->SendMsg(this, ActorMsg::QueueAction, RecordParam(&record), perHit, 0, 0);
    for (int32_t i = 1; i < count; ++i) {
      record.dueTime += 200;
      total += perHit;
      target->SendMsg(this, ActorMsg::QueueAction, RecordParam(&record), total, 0, 0);
    }
  }
  // The trap moves even if no target was found.
  PlayTrapOnce();
}

void CSkill::RemoveRequested() {
  // Removal may be asked for more than once; this flag keeps the closing effects from starting
  // again.
  if (!endRequested) {
    endRequested = 1;
    const int32_t kind = Kind();
    ActorEffects* effects = Effects();
    // Kind 285 closes with the end clip of the effect SetUp launched, found again by unit id.
    // Other kinds leave their ending to the visuals.
    if (kind == 285) {
      if (ManagedEffect* effect = effects ? effects->FindEffect(static_cast<uint32_t>(unitId), 2307) : nullptr)
        effects->PlayEndClip(effect);
    } else if (ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr) {
      visuals->ApplyObjectDisappear(kind, this);
    }
  }
  // Queued hits delay the removal; OnProcess repeats this test each frame until they are done.
  keepAlive = HasDelayedActions() ? 1 : 0;
}

void CSkill::Reveal() {
  if (isVisible) return;
  // Set before the model is loaded, because LoadTrapModel does nothing for a hidden unit.
  isVisible = 1;
  LoadTrapModel(GetTrapModelName());
  const int32_t kind = Kind();
  // Makes up for the effect that SetUp held back while the unit was hidden.
  if (kind == 148 && !HasEffect(145)) LaunchEffect(145, 0.0f, 0.0f, 0.0f, 0.0f);
  static constexpr int32_t kTrap[] = {1874, 1882, 1878, 1919};
  if (kind >= 20852 && kind <= 20855) ManagerLaunch(kTrap[kind - 20852], true, false);
}

// ---------------------------------------------------------------------------
// Trap models

std::string CSkill::GetTrapModelName() const {
  // An empty name means the kind has no model. Kinds 203, 218, 222 and 230 have a name here
  // although their set-up does not load it; they reach it through Reveal or ChangeKind.
  switch (Kind()) {
    case 143: case 218: case 222: case 230: return "외부소품\\트랩03_3.rsm";
    case 144: return "외부소품\\트랩02.rsm";
    case 145: case 203: return "외부소품\\트랩01.rsm";
    case 147: return "외부소품\\트랩03.rsm";
    case 148: return "외부소품\\트랩03_6.rsm";
    case 149: return "외부소품\\트랩03_4.rsm";
    case 150: return "외부소품\\트랩03_5.rsm";
    case 151: return "외부소품\\트랩03_2.rsm";
    case 152: return "외부소품\\트랩04.rsm";
    case 153: return "외부소품\\트랩05.rsm";
    case 210: return "event\\3차트랩_변화01.rsm";
    case 211: return "event\\3차트랩_변수01.rsm";
    case 212: return "event\\3차트랩_변지01.rsm";
    case 213: return "event\\3차트랩_변풍01.rsm";
    case 214: return "event\\3차트랩_화01.rsm";
    case 215: return "event\\3차트랩_수01.rsm";
    case 216: return "event\\3차트랩_풍01.rsm";
    case 217: return "event\\3차트랩_지01.rsm";
    case 229: return "event\\3차트랩_가시01.rsm";
    case 20852: return "effect\\deepblindtrap\\deep_trap.rsm2";
    case 20853: return "effect\\solidtrap\\sol_trap.rsm2";
    case 20854: return "effect\\swifttrap\\swi_trap.rsm2";
    case 20855: return "effect\\flametrap\\fla_trap.rsm2";
    default: return {};
  }
}

void CSkill::LoadTrapModel(const std::string& name) {
  // Returns before anything is released, so a call without a name or for a hidden unit keeps the
  // model that is there.
  if (name.empty() || !isVisible) return;
  // Drops the old model first, since trapModel can hold just one and the old pointer would
  // otherwise be overwritten.
  ReleaseVisuals();
  if (CWorld* world = context_.world) trapModel = world->AddUnitModel(name, pos);
}

void CSkill::RemoveTrapModel() {
  if (!trapModel) return;
  if (CWorld* world = context_.world) world->RemoveUnitModel(trapModel);
  trapModel = nullptr;
}

void CSkill::ReleaseVisuals() {
  if (!trapModel) return;
  RemoveTrapModel();
  if (keptEffect) {
    AttachedEffect* effect = keptEffect;
    // The member is cleared before the effect is ended, so nothing called from there can find the
    // old pointer. The effect may have left the unit's list on its own, so it is looked up there
    // before it is touched.
    keptEffect = nullptr;
    if (HasAttachedEffect(effect)) EndEffect(effect);
  }
  if (effectLaunched) {
    if (ActorEffects* effects = Effects()) {
      // Finds the effect by pendingEffectId, so that field must still hold the launched id at this
      // point.
      if (ManagedEffect* effect = effects->FindEffect(static_cast<uint32_t>(unitId), pendingEffectId))
        effects->RemoveIfDead(effect);
    }
    // Opens the latch again, so a kind with rule Once may launch on a later frame.
    effectLaunched = false;
  }
}

// ---------------------------------------------------------------------------
// Drawing and picking

void CSkill::Render(const C3dMatrix& view) {
  CRenderer* renderer =
      context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  if (!renderer) return;
  float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
  // A point that cannot be projected has no place on the screen, so no pick box is offered either.
  if (!renderer->ProjectPoint(pos, view, &sx, &sy, &rhw)) return LeaveTheScreen();
  if (!isVisible) {
    // A hidden unit offers no pick box, but its screen position is kept up to date because Speak
    // places the balloon by it.
    SetScreenPos(sx, sy);
    return;
  }
  // Scales with screen height: the divisor is 1.34 at 768 lines and 2.68 at 1536.
  const float divisor = static_cast<float>(renderer->Height()) * 1.34f / 768.0f;
  zoom = renderer->GetPerspectiveScale(rhw) / divisor;
  const float xs = static_cast<float>(renderer->Width()) / 640.0f;
  const float ys = static_cast<float>(renderer->Height()) / 480.0f;
  // A small box standing on the projected point, sized for a 640 by 480 screen. At 1280 by 960 and
  // zoom 1 it reaches 4 pixels to each side and 4 up; AddPickBox then widens it to the minimum.
  ScreenBox box(sx - 2.0f * xs * zoom, sy - 2.0f * ys * zoom, sx + 2.0f * xs * zoom, sy, rhw);
  AddPickBox(box, sx, sy);
}

void CSkill::AddPickBox(const ScreenBox& box, float sx, float sy) {
  ActorMode* mode = Mode();
  if (isPickable && mode) {
    PickBox record;
    record.left = std::min(box.minX, box.maxX);
    record.right = std::max(box.minX, box.maxX);
    record.top = box.minY;
    record.bottom = box.maxY;
    record.depth1 = record.depth2 = box.depth + 350.0f;
    record.id = static_cast<uint32_t>(unitId);
    record.job = Kind();
    // Pick kind 2 marks a ground unit, where an item on the ground uses 1.
    record.kind = 2;
    record.value = 0;
    CRenderer* renderer =
        context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
    const int minimum = static_cast<int>((renderer ? renderer->GetXScale() : 1.0f) * 34.0f);
    // Whole-unit growth on each side; an odd shortfall is not lost.
    const int width = ScreenPixel(record.right - record.left);
    if (width < minimum) {
      const int grow = minimum - width;
      record.left -= static_cast<float>(grow / 2);
      record.right += static_cast<float>(grow - grow / 2);
    }
    const int height = ScreenPixel(record.bottom - record.top);
    if (height < minimum) {
      const int grow = minimum - height;
      record.top -= static_cast<float>(grow / 2);
      record.bottom += static_cast<float>(grow - grow / 2);
    }
    mode->AddPickBox(record);
  }
  SetScreenPos(sx, sy);
}

// ---------------------------------------------------------------------------
// Ground texts

std::vector<GroundGlyph> LayoutGroundText(const std::string& text) {
  std::vector<GroundGlyph> glyphs;
  const int length = static_cast<int>(text.size());
  int penX = 0;
  // Shorter texts start lower, one row of 36 pixels for each full 24 characters they fall short of
  // 144. A text of 30 gives 114 / 24 = 4 rows, so it starts at 144; a text of 144 starts at 0.
  int penY = 36 * ((144 - length) / 24);
  int previousAdvance = 16;
  // Returns the glyph's index in the letter sheet and sets its width, 32 for letters and digits,
  // 16 for the rest. Any other byte returns -1: it takes 16 pixels of the line but draws nothing.
  auto cellOf = [](unsigned char c, int& advance) {
    advance = 32;
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + (c - 'a');
    if (c >= '0' && c <= '9') return 54 + (c - '0');
    advance = 16;
    if (c == '?') return 53;
    if (c == '!') return 54;
    return -1;
  };
  for (int i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
    int advance = 16;
    int cell = -1;
    if (c == ' ') {
      // A space is as wide as the character before it: 32 after a letter, 16 after a question mark
      // or at the very start.
      advance = previousAdvance;
      if (i + 1 < length && text[static_cast<size_t>(i) + 1] != ' ') {
        int word = 0;
        // Looks ahead so a word is not split. Every character counts as 32 here, even narrow ones.
        // With the pen at 256, a word of three needs 96 and reaches 352, so the line breaks. The
        // space itself is still added after the break, so the new line starts indented by its
        // width.
        for (int k = i + 1; k < length && text[static_cast<size_t>(k)] != ' '; ++k) word += 32;
        if (penX + word >= 352) {
          penY += 36;
          penX = 0;
        }
      }
    } else {
      cell = cellOf(c, advance);
    }
    // Breaks words longer than a line. Reaching 352 already counts as full, so a line holds ten
    // letters, the last one starting at 288.
    if (penX + advance >= 352) {
      penY += 36;
      penX = 0;
    }
    if (cell >= 0) glyphs.push_back({cell, penX, penY, advance});
    penX += advance;
    previousAdvance = advance;
  }
  return glyphs;
}

// The id stays 0 until the SetOwner message arrives.
CGraffiSkill::CGraffiSkill(const ObjectContext& context) : CSkill(context, 0) {}

CGraffiSkill::~CGraffiSkill() { ReleaseTextTexture(); }

void CGraffiSkill::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3,
                           int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message == ActorMsg::SetOwner) {
    unitId = static_cast<int32_t>(par1);
    gid = unitId;
    return;
  }
  if (message == ActorMsg::GroundText) {
    const char* value = RecordOf<const char>(par1);
    // Takes at most 255 bytes and copies them, so the sender's buffer may go away after the call.
    // A null address gives an empty text, which replaces the old one.
    text = value ? std::string(value, strnlen(value, 255)) : std::string();
    cellX = static_cast<int32_t>(par2);
    cellY = static_cast<int32_t>(par3);
    BuildTextTexture();
    return;
  }
  // Goes straight to CGameActor and passes over CSkill::SendMsg, so unit messages such as set-up
  // or change of kind do not get a unit's treatment here.
  CGameActor::SendMsg(sender, msg, par1, par2, par3, par4);
}

void CGraffiSkill::BuildTextTexture() {
  // The text can be sent again, so the old texture is deleted before its pointer is replaced.
  ReleaseTextTexture();
  WorldRenderer* renderer = context_.actors ? context_.actors->renderer : nullptr;
  // The glyph cells are copied from the sheet's pixels.
  const CBitmapRes* sheet =
      context_.resources ? context_.resources->GetAs<CBitmapRes>("effect\\alpabet.bmp") : nullptr;
  const std::vector<GroundGlyph> glyphs = LayoutGroundText(text);
  textPixels = ComposeGroundText(glyphs, [sheet](int x, int y) -> uint32_t {
    // Without the sheet every pixel is clear and the text is invisible, but the texture is still
    // built.
    if (!sheet) return 0;
    const uint32_t pixel = sheet->GetPixel(x, y);
    // Magenta is the sheet's clear colour.
    if (pixel == CBitmapRes::kOutsidePixel || (pixel & 0xFFFFFFu) == 0xFF00FFu) return 0u;
    // Sheet pixels that belong to a letter are made fully opaque.
    return pixel | 0xFF000000u;
  });
  if (renderer) textTexture = renderer->CreateTexture(kTextureSize, kTextureSize, textPixels.data());
  const CWorld* world = context_.world;
  // The direction the player faces is read once, when the text is built; the text does not turn
  // with the player afterwards.
  angle = world && world->player ? world->player->angle : 0.0f;
}

void CGraffiSkill::ReleaseTextTexture() {
  if (!textTexture) return;
  if (WorldRenderer* renderer = context_.actors ? context_.actors->renderer : nullptr)
    renderer->DeleteTexture(textTexture);
  textTexture = nullptr;
}

// Turns a corner about the centre of the 18-cell square, with angle in degrees, and mirrors u. At
// angle 0, corner (-9, -9) gives (1, 0) and corner (9, 9) gives (0, 1).
void CGraffiSkill::CornerUv(int dx, int dy, float& u, float& v) const {
  const float radians = angle * 3.141592f / 180.0f;
  const float s = std::sin(radians), c = std::cos(radians);
  const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  u = 1.0f - (fy * s + fx * c + 9.0f) / 18.0f;
  v = (fy * c - fx * s + 9.0f) / 18.0f;
}

void CGraffiSkill::Render(const C3dMatrix& view) {
  CWorld* world = context_.world;
  if (!world || !world->ground) return;
  // Eighteen rows of eighteen cells, so the corners run from -9 to 9 and match the 9 and 18 in
  // CornerUv. Changing the size means changing both.
  for (int r = -9; r <= 8; ++r) {
    for (int k = -9; k <= 8; ++k) {
      float uv[4][2];
      CornerUv(k, r, uv[0][0], uv[0][1]);
      CornerUv(k + 1, r, uv[1][0], uv[1][1]);
      CornerUv(k, r + 1, uv[2][0], uv[2][1]);
      CornerUv(k + 1, r + 1, uv[3][0], uv[3][1]);
      world->ground->RenderCellQuad(view, cellX + k, cellY + r, 0xFFFFFFFFu, textTexture, uv);
    }
  }
}

// ---------------------------------------------------------------------------
// The makers

CSkill* MakeGroundSkillUnit(CWorld& world, const SKILLUNITSTRUCT& record, bool acceptAll) {
  // A unit already on the map is reused and set up again, without the kind test below.
  CSkill* unit = world.GetSkill(static_cast<uint32_t>(record.unitId));
  if (!unit) {
    // acceptAll loosens the test to a lower limit of 45, so kind 1000 passes with it and is
    // refused without it. A refused kind returns null.
    if (acceptAll ? record.kind < 45 : !IsAcceptedUnitKind(record.kind)) return nullptr;
    // The world takes ownership and hands back the pointer used from here on.
    unit = world.AddSkill(std::make_unique<CSkill>(world.ObjectsContext(), record.unitId));
    unit->creatorId = record.creatorId;
  }
  unit->SendMsg(nullptr, ActorMsg::SetUpUnit, RecordParam(&record), 0, 0, 0);
  return unit;
}

CGraffiSkill* MakeGroundText(CWorld& world, int32_t unitId, const std::string& text, int32_t cellX, int32_t cellY) {
  auto made = std::make_unique<CGraffiSkill>(world.ObjectsContext());
  CGraffiSkill* unit = made.get();
  // The unit is built with id 0, so its real id is set before AddSkill puts it in the world.
  unit->SendMsg(nullptr, ActorMsg::SetOwner, unitId, 0, 0, 0);
  unit->SendMsg(nullptr, ActorMsg::GroundText, RecordParam(text.c_str()), cellX, cellY, 0);
  world.AddSkill(std::move(made));
  return unit;
}
