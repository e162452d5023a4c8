// The actor core: construction, direction, pick box, attack motion, corpse,
// guild information, AI command records, stamps, the scripted action plays
// and the job-id classes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "resource/AttrRes.h"
#include "resource/SprRes.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/Pc.h"
#include "world/view/SmallObjects.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"

namespace {

// Both ends belong to the range, so In(46, 46, 999) is true.
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// N is deduced from the array, so a table can grow without a separate length to keep in step.
template <size_t N>
bool OneOf(int32_t v, const int32_t (&set)[N]) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

}  // namespace

// The ranges leave a gap for other kinds of actors: 3998 passes, while 4001 and 6001 do not.
bool IsMonsterJobId(int32_t job) { return In(job, 1001, 3998) || In(job, 20021, 31999); }

bool IsBaseLevel2ndJob(int32_t job) {
  static constexpr int32_t kSet[] = {4118, 4121, 4135, 4136, 4139, 4144, 4146, 4150, 4152, 4153, 4157, 4200, 4204};
  return In(job, 4001, 4022) || In(job, 4183, 4189) || OneOf(job, kSet);
}

bool IsExtend2Job(int32_t job) { return In(job, 4190, 4193); }

bool IsUpperClassJob(int32_t job) {
  static constexpr int32_t kSet[] = {4223, 4224, 4229, 4231, 4232, 4237};
  return In(job, 4211, 4216) || OneOf(job, kSet) || In(job, 4239, 4248) || In(job, 4302, 4316);
}

bool IsHomunculusJobId(int32_t job) { return In(job, 6001, 6016) || In(job, 6048, 6052); }

// The job classes are not exclusive. Job 4193 is also true for IsExtend2Job, and 4223 for
// IsUpperClassJob, so the order in which a caller tests them matters.
bool IsBabyJobId(int32_t job) {
  static constexpr int32_t kSet[] = {4191, 4220, 4241, 4242, 4244, 4247, 4248};
  return In(job, 4023, 4045) || In(job, 4096, 4112) || In(job, 4158, 4182) || In(job, 4193, 4196) ||
         In(job, 4205, 4210) || In(job, 4222, 4238) || OneOf(job, kSet);
}

bool IsDoramJobId(int32_t job) { return In(job, 4217, 4221) || job == 4308 || job == 4315; }

// One span covering both homunculus ranges and the ids between them: 6020 passes here but not in
// IsHomunculusJobId.
bool IsMercenaryOrHomunculusJob(int32_t job) { return In(job, 6001, 6052); }

// ---------------------------------------------------------------------------

void CGameActor::SetId(int32_t id) {
  // The id is stored before the world is told, because IdChanged receives only the actor and has
  // to read the new id from it.
  gid = id;
  IdsChanged();
}

void CGameActor::IdsChanged() {
  if (context_.world) context_.world->IdChanged(this);
}

CGameActor::CGameActor(const ObjectContext& context) : CAbleToMakeEffect(context) {
  gid = -1;
  drawShadow = 1;
  isPickable = 1;
  const uint32_t now = platform::GetTickMs();
  lastProcessTime = now;
  // The cast times start in the past with the start before the end, so a new actor looks like one
  // whose cast is over. The subtraction is unsigned and wraps if the tick count is still below
  // these values.
  castEndTime = now - 5000;
  castStartTime = now - 10000;
  lastServerTime = ServerNow();
  // The class name is spelled out because virtual calls do not reach derived overrides during
  // construction; a derived class must set up its own form flag.
  CGameActor::SetFormFlag(0);
}

CGameActor::~CGameActor() {
  // The marks and numbers still attached learn that their owner is gone.
  const std::list<CRenderObject*> attached = std::move(marks.msgObjects);
  // The list and the slots are emptied before the first OwnerGone is sent, so an object that
  // reaches back into the marks while handling it cannot disturb the loop, which runs over the
  // local list.
  marks.msgObjects.clear();
  for (CRenderObject*& slot : marks.slots) slot = nullptr;
  for (CRenderObject* object : attached)
    if (object) object->SendMsg(this, ActorMsg::OwnerGone, 0, 0, 0, 0);
  // The windows and the emblem belong to the running mode; without one there is nobody to hand
  // them to, and the pointers are left as they are.
  ActorMode* mode = Mode();
  if (!mode) return;
  for (ActorWindow** window : {&chatBalloon, &titleBalloon, &subTitleBalloon, &castGauge, &extraBalloon, &hpGauge,
                               &marks.roomTitle, &marks.shopTitle, &marks.buyShopTitle}) {
    if (*window) mode->PostDeleteWindow(*window);
    *window = nullptr;
  }
  if (mode->WorldProperty9()) mode->HideEmblem(static_cast<uint32_t>(gid));
  if (extraWnd) mode->PostDeleteWindow(extraWnd);
  extraWnd = nullptr;
}

// Without a client the local tick count stands in. The two clocks need not agree, so compare a
// stored time only with values from this method.
uint32_t CGameActor::ServerNow() const {
  const ActorClient* client = Client();
  return client ? client->ServerTime() : platform::GetTickMs();
}

bool CGameActor::IsPlayer() const {
  const ActorClient* client = Client();
  return client && static_cast<uint32_t>(gid) == client->PlayerAccountId();
}

// Without a world or its ground data the actor's own height is returned, whatever x and z are.
float CGameActor::GroundHeight(float x, float z) const {
  return context_.world && context_.world->attr ? context_.world->attr->GetHeight(x, z) : pos.y;
}

int CGameActor::GetDirection(float a) const {
  float rotation = 0.0f;
  if (!CameraRotation(rotation)) return 0;
  const int d = GetDisplayJob();
  // Rounding applies only to certain base actions of certain job ranges; other actors get the
  // truncated index. A relative angle of 30 degrees gives direction 1 when rounded and 0 when
  // truncated.
  const bool round = (IsPcJob(d) && (baseAction == 0 || baseAction == 8 || baseAction == 16)) ||
                     (In(d, 46, 999) && baseAction == 0) ||
                     (In(d, 6018, 6052) && (baseAction == 0 || baseAction == 8 || baseAction == 16));
  return RelativeDirection(rotation, a, round);
}

void CGameActor::SetAction(int action, int ignored, int type) {
  // For object type 7 an action beyond the act's count is dropped before anything changes, so the
  // running action, keepFacing and attackMotion survive.
  if (objectType == 7 && GetActRes() && action >= 0 &&
      static_cast<size_t>(action) >= GetActRes()->GetActionCount())
    return;
  CRenderObject::SetAction(action, ignored, type);
  keepFacing = 0;
  // -1 marks the hit frame as unknown, which makes AttackHitDelayMs return 0 until a new value is
  // set.
  attackMotion = -1.0f;
}

// Registers the actor's screen rectangle for the mouse, with a depth bias chosen by its kind, then
// stores the screen position. The position is stored even when no box is registered.
void CGameActor::AddPickBox(const ScreenBox& box, float sx, float sy) {
  ActorMode* mode = Mode();
  if (isPickable && mode) {
    const int d = GetDisplayJob();
    const bool shift = mode->ShiftHeld(), aiming = mode->AimingPlayerSkill();
    const bool pet = objectType == 7;
    const bool otherKind = objectType == 9 || objectType == 10 || objectType == 13 || objectType == 14;
    float bias = 0.0f;
    if (otherKind) {
      bias = 50.0f;
    } else if (IsPcJob(d)) {
      const bool property9 = mode->WorldProperty9();
      const bool ownGuild = guildId != 0 && context_.world && context_.world->player &&
                            context_.world->player->guildId == guildId;
      // The test is true when shift and player aiming are both on or both off. With property 9
      // set, a character outside the player's guild gets 400 in that case and 100 otherwise; for
      // everyone else the two values are swapped.
      if (shift == aiming) bias = property9 && !ownGuild ? 400.0f : 100.0f;
      else bias = property9 && !ownGuild ? 100.0f : 400.0f;
    } else if (IsNpcJob(d)) {
      bias = shift == aiming ? 200.0f : 100.0f;
    } else if (IsMonsterJobId(d)) {
      bias = pet ? 50.0f : (shift == aiming ? 400.0f : 200.0f);
    } else if (IsMercenaryOrHomunculusJob(d)) {
      bias = 200.0f;
    }
    if (noPick != 1) {
      PickBox record;
      // Sorting the two x values keeps the width from being negative, which the minimum-size test
      // below relies on.
      record.left = std::min(box.minX, box.maxX);
      record.right = std::max(box.minX, box.maxX);
      record.top = box.minY;
      record.bottom = box.maxY;
      record.depth1 = record.depth2 = box.depth + bias;
      record.id = static_cast<uint32_t>(gid);
      record.job = d;
      record.kind = pet ? 3 : (IsMercenaryOrHomunculusJob(d) || otherKind) ? 4 : 0;
      record.value = pickPriority;
      // context_.actors needs no null test here: Mode() reads the mode through it, so a mode that
      // is not null proves it is there.
      CRenderer* renderer = context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
      const float minimum = 40.0f * (renderer ? renderer->GetXScale() : 1.0f);
      if (record.right - record.left < minimum) {
        // Half of the missing size goes to each side, so the centre stays put. At scale 1 a box
        // from 100 to 110 lacks 30, grows by 15 each way and ends up from 85 to 125.
        const float grow = (minimum - (record.right - record.left)) / 2.0f;
        record.left -= grow;
        record.right += grow;
      }
      if (record.bottom - record.top < minimum) {
        const float grow = (minimum - (record.bottom - record.top)) / 2.0f;
        record.top -= grow;
        record.bottom += grow;
      }
      mode->AddPickBox(record);
    }
  }
  SetScreenPos(sx, sy);
}

void CGameActor::UpdateWalkMotion() {
  // At least one motion is assumed, since fmod by 0 gives no number and clamp needs an upper bound
  // that is not below 0.
  const int count = std::max(1, MotionCount(curAction));
  // The steps walked, taken round the action's motions before they become a
  // whole number: a distance or a motion delay from the server may give more
  // steps than a whole number holds, or none that is a number.
  const float steps = walkDistance * 0.37f * 4.0f / motionDelay;
  if (!std::isfinite(steps)) {
    curMotion = 0;
    return;
  }
  // With distance 10, delay 1 and 8 motions, 14.8 steps leave 6.8, so motion 6 is shown.
  const double motion = std::fmod(double(steps), double(count));
  // A negative remainder is moved up by one round: -1.5 of 8 becomes 6.5, motion 6. The clamp
  // catches a tiny negative remainder that rounds to exactly 8 after the addition.
  curMotion = std::clamp(static_cast<int>(motion < 0.0 ? motion + count : motion), 0, count - 1);
}

int CGameActor::GetAttackMotion() const {
  const CActRes* act = GetActRes();
  if (!act || curAction < 0) return -1;
  const int count = act->GetMotionCount(static_cast<uint32_t>(curAction));
  for (int k = 0; k < count; ++k) {
    const ActMotion& m = act->GetMotion(static_cast<uint32_t>(curAction), static_cast<uint32_t>(k));
    // The -1 test must come first, because the cast would turn -1 into a huge event index. The
    // first motion whose event is "atk" wins.
    if (m.eventId != -1 && std::strcmp(act->GetEventName(static_cast<uint32_t>(m.eventId)), "atk") == 0) return k;
  }
  // With no such event the last motion but one is taken: 6 motions give 4, and a single motion
  // gives 0.
  return count == 1 ? count - 1 : count - 2;
}

uint32_t CGameActor::AttackHitDelayMs() const {
  const float ms = attackMotion * motionDelay * 24.0f;
  if (!(ms > 0.0f)) return 0;  // also NaN
  // The limit is applied before the cast, since converting a float too large for the integer type
  // is undefined. Motion 5 with delay 4 gives 5 x 4 x 24 = 480 ms.
  return ms >= 60000.0f ? 60000u : static_cast<uint32_t>(ms);
}

// Hands the mode a description of the actor as it is drawn now: place, resources, action, motion
// and angle. Without resources or effects the matching fields keep the request's defaults.
void CGameActor::MakeCorpse() {
  ActorMode* mode = Mode();
  if (!mode) return;
  CorpseRequest request;
  request.position = pos;
  if (GetActRes()) request.actName = GetActRes()->GetName();
  if (GetSprRes()) request.sprName = GetSprRes()->GetName();
  request.action = baseAction;
  request.motion = curMotion;
  request.angle = angle;
  request.classId = classId > 0 ? classId : 0;
  if (ActorEffects* effects = Effects()) request.size = effects->EffectSize(static_cast<uint32_t>(gid), 2374);
  mode->MakeCorpse(request);
}

void CGameActor::SetAttackSpeed(int motionTime) {
  // The cap can vary per actor but the divisor is fixed: a motion time of 216 gives 0.5, and with
  // the default cap anything from 432 up gives 1.
  const float factor = static_cast<float>(std::min(motionTime, attackMotionCap)) / 432.0f;
  nextDelayFactor = attackSpeedFactor = factor;
}

double CGameActor::GetNpcLocationRadius() const {
  ActorScripts* scripts = Scripts();
  return scripts ? scripts->NpcLocationRadius(GetDisplayJob()) : 0.0;
}

void CGameActor::SetGuildInfo(int32_t id, int32_t emblemVersion) {
  // An id of 0 or less is ignored, so this call cannot take an actor out of its guild; SetGuildId
  // stores such a value.
  if (id <= 0) return;
  guildId = id;
  const int d = GetDisplayJob();
  const bool kind = IsNpcJob(d) || IsPcJob(d) || In(d, 1285, 1287) || d == 722 || d == 1288;
  // Job 20269 reports its emblem with any version and job 722 even with version 0; the other
  // listed kinds need a version above 0. The guild id above is kept in either case.
  if (d == 20269 || ((d == 722 || emblemVersion > 0) && kind)) {
    if (ActorMode* mode = Mode()) mode->SetEmblemVersion(id, emblemVersion);
  }
}

AiCommand* CGameActor::GetAiCommand(int which) {
  // Commands and reserves alternate in the array: 0 uses entries 0 and 1, and 1 uses entries 2 and
  // 3. The pointer leads into the actor, so it must not outlive it.
  return which == 0 || which == 1 ? &aiCommands[which * 2] : nullptr;
}

void CGameActor::SetAiCommand(const AiCommand& record, int which) {
  if (which == 0 || which == 1) aiCommands[which * 2] = record;
}

AiCommand* CGameActor::GetAiReserveCommand(int which) {
  return which == 0 || which == 1 ? &aiCommands[which * 2 + 1] : nullptr;
}

void CGameActor::SetAiReserveCommand(const AiCommand& record, int which) {
  if (which == 0 || which == 1) aiCommands[which * 2 + 1] = record;
}

bool CGameActor::AcceptStamp(uint32_t low, int32_t high) {
  // The high part decides and the low part only breaks ties. As a refused stamp is kept too, the
  // lows 10, 8, 9 under one high part give newer, refused, newer: 9 is compared with 8.
  const bool newer = high > lastStampHigh || (high == lastStampHigh && low > lastStampLow);
  lastStampLow = low;
  lastStampHigh = high;
  return newer;
}

void CGameActor::ShowEmblem() {
  ActorMode* mode = Mode();
  if (!mode || !mode->WorldProperty9()) return;
  // Without a client the language counts as 0, which is in the list below, so no emblem is shown.
  // HideEmblem has no language test and so can remove an emblem under every language.
  const int32_t language = Client() ? Client()->LanguageType() : 0;
  if (language == 0 || language == 3 || language == 4 || language == 8 || language == 9) return;
  mode->ShowEmblem(static_cast<uint32_t>(gid), guildId);
}

void CGameActor::HideEmblem() {
  ActorMode* mode = Mode();
  if (mode && mode->WorldProperty9()) mode->HideEmblem(static_cast<uint32_t>(gid));
}

CGameObject* CGameActor::SpawnCharacterCopy(const CharacterCopyLook& look) {
  CWorld* world = context_.world;
  if (!world) return nullptr;
  const ObjectContext objects = world->ObjectsContext();
  // A character dressed with the look, which the copy takes its layers from.
  auto dressed = std::make_unique<CPc>(objects);
  dressed->SetSex(look.sex);
  dressed->SetJob(look.job);
  dressed->SetHead(look.head);
  dressed->UpdateImfPath();
  dressed->SetBodyPalette(look.bodyPalette);
  dressed->SetHeadPalette(look.headPalette);
  dressed->SetBodyStyle(look.bodyStyle, false);
  // The copy keeps the id of its source, and the dressed character is gone
  // at once: it follows no actor's render flags (the id -1 names none).
  auto copy = std::make_unique<CHalluPC>(objects, *dressed);
  dressed.reset();
  copy->pos = look.position;
  copy->SetArgb(look.alpha == -1 ? copy->colorA : look.alpha, 255, 255, 255);
  // The world takes ownership here; the returned pointer is only for looking at the copy and is
  // not to be deleted by the caller.
  return world->AddObject(std::move(copy));
}

bool CGameActor::SkipsSkillHit(int32_t skillId) {
  static constexpr int32_t kSkills[] = {11,   47,   273,  413,  732,  2258, 2284, 2307, 2317, 2328,
                                        2329, 2332, 2337, 2476, 2519, 2576, 3006, 3007, 5026, 5046,
                                        5211, 5230, 5235, 5243, 5244, 5252, 5283, 5284, 5316};
  return OneOf(skillId, kSkills);
}

void CGameActor::PlayStatusSound(const char* name) {
  ActorSounds* sounds = Sounds();
  if (!sounds) return;
  // The offset stays zero without a player, so the sound plays as if at the player's own place.
  // Height is left out: an actor at x 130 with the player at 100 is 30 away, however high it
  // stands.
  C3dVector offset{};
  if (context_.world && context_.world->player)
    offset = {pos.x - context_.world->player->pos.x, 0.0f, pos.z - context_.world->player->pos.z};
  sounds->PlayWave(name, offset, 250.0f, 40.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// Scripted action plays

void CGameActor::SetActionPlay(int action, int first, int last, int finalAction, int finalMotion, bool timed,
                               uint32_t durationMs, bool repeat) {
  // The numbers are kept in single bytes, so values must lie in 0 to 255; 256 would become 0.
  play.action = static_cast<uint8_t>(action);
  play.motion = play.index = static_cast<uint8_t>(first);
  play.lastIndex = static_cast<uint8_t>(last);
  play.finalAction = static_cast<uint8_t>(finalAction);
  play.finalMotion = static_cast<uint8_t>(finalMotion);
  play.timed = timed ? 1 : 0;
  play.endTime = timed ? platform::GetTickMs() + durationMs : 0;
  play.repeat = repeat ? 1 : 0;
  play.done = 0;
  play.counter = 1;
  // One play runs at a time: starting a single play switches the sequence off, and
  // SetActionSequence does the reverse.
  play.singleActive = 1;
  play.sequenceActive = 0;
}

void CGameActor::SetActionSequence(const int steps[10], bool timed, uint32_t durationMs, bool repeat) {
  // The steps are five pairs of action and motion, so steps[4] and steps[5] make up step 2. The
  // parameter is really a plain pointer, so the caller must supply all ten values.
  for (int k = 0; k < 5; ++k) {
    play.stepActions[k] = static_cast<uint8_t>(steps[2 * k]);
    play.stepMotions[k] = static_cast<uint8_t>(steps[2 * k + 1]);
  }
  // The first step is loaded at once, which leaves action and motion matching index 0 from the
  // start.
  play.action = play.stepActions[0];
  play.motion = play.stepMotions[0];
  play.index = 0;
  play.lastIndex = 4;
  play.timed = timed ? 1 : 0;
  play.endTime = timed ? platform::GetTickMs() + durationMs : 0;
  play.repeat = repeat ? 1 : 0;
  play.done = 0;
  play.counter = 1;
  play.sequenceActive = 1;
  play.singleActive = 0;
}
