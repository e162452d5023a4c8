// A player character as others see it: its look and move records, its
// per-frame work, its state machine with the base actions of the job
// families, arrows of bow attacks, and the decision how it is drawn.
#include "world/actors/Pc.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "platform/Rand.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/sprites/CharacterLooks.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Npc.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

template <size_t N>
bool OneOf(int32_t v, const int32_t (&list)[N]) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

constexpr int32_t kGlowJobs[] = {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4241, 4243, 4244, 4302, 4316};

}  // namespace

bool IsRidingLayerJob(int32_t job) { return OneOf(job, kGlowJobs); }

CPc::CPc(const ObjectContext& context) : CGameActor(context) {
  isPlayerCharacter = 1;
  objectType = 0;
}

CPc::~CPc() {
  if (costumeMark_) {
    costumeMark_->owner = nullptr;
    costumeMark_->SendMsg(this, ActorMsg::OwnerGone, 0, 0, 0, 0);
    costumeMark_ = nullptr;
  }
  for (CActRes*& act : layerActs_) {
    if (act) act->Unlock();
    act = nullptr;
  }
  for (CSprRes*& spr : layerSprs_) {
    if (spr) spr->Unlock();
    spr = nullptr;
  }
  if (pcHpGauge) {
    if (ActorMode* mode = Mode()) mode->PostDeleteWindow(pcHpGauge);
    pcHpGauge = nullptr;
  }
}

void CPc::SetMark(int32_t value) {
  // A negative value shows the companion mark (message 21 with 34), any other
  // removes it (118); the base handler does both.
  if (value < 0)
    SendMsg(this, ActorMsg::Emotion, 34, 0, 0, 0);
  else
    SendMsg(this, ActorMsg::RemoveKeptEmotion, 0, 0, 0, 0);
  markValue = value;
}

void CPc::SetMarkEx(int32_t value, int32_t flags) {
  SetMark(value);
  markFlags = flags;
}

// --- messages

// The look, states, guild and mark of an appear or move record (the newer
// records carry the robe and set the look with the option word). The look
// is put on with the record's option word (the older records' form comes
// from it); then the body state, option word and health state are applied
// with their looks (hiding, tints, sounds).
void CPc::ApplyLookFields(const PcLookRecord& r, bool newer) {
  const uint32_t previousOption = option;
  option = r.option;
  mountFlag = (r.option >> 22) & 1;
  const int32_t j = GetMountedJob(r.job, r.option);
  if (newer) {
    SetAppearance(j, r.sex, r.head, r.weapon, r.weaponHigh, r.accessory1, r.accessory2, r.accessory3, r.headPalette,
                  r.bodyPalette, r.option);
    SetRobe(r.robe, false);
  } else {
    InitAppearance(j, r.sex, r.head, r.weapon, r.weaponHigh, r.accessory1, r.accessory2, r.accessory3, r.shield,
                   r.headPalette, r.bodyPalette);
  }
  option = previousOption;
  SetOptions(r.bodyState, r.option, static_cast<uint32_t>(r.healthState), 0);
  // The record's stance byte (the pick records carry it as the priority).
  SetPickPriority(r.stance);
  // A record without a guild keeps the guild known; one with a guild gives
  // the emblem cache the version of its emblem.
  SetGuildInfo(r.guildId, r.emblemVersion);
  SetMarkEx(r.markValue, r.markFlags);
}

void CPc::ApplyLook(const PcLookRecord& r, ActorMsg msg) {
  const bool appear = msg == ActorMsg::Appear || msg == ActorMsg::AppearNewLook;
  const bool newer = msg == ActorMsg::AppearNewLook || msg == ActorMsg::StandUpdateNewLook;
  if (appear) SetId(static_cast<int32_t>(r.accountId));
  if (newer) bodyStyle = r.bodyStyle;
  if (context_.world) {
    context_.world->CellToWorld(r.x, r.y, pos.x, pos.z);
    pos.y = GroundHeight(pos.x, pos.z);
  }
  angle = static_cast<float>((r.dir + 4) * 45 % 360);
  cellX = r.x;
  cellY = r.y;
  if (appear) moveSpeed = r.speed;
  headDir = r.headDir;
  ApplyLookFields(r, newer);
  if (newer) {
    charId = static_cast<int32_t>(r.charId);
    IdsChanged();
  }
  if (r.standState == 1)
    ChangeState(actor::kDead, 1);
  else if (r.standState == 2)
    ChangeState(actor::kSit, 1);
  else
    ChangeState(actor::kStand, 1);
}

void CPc::ApplyMove(const PcLookRecord& r, ActorMsg msg) {
  const bool newer = msg == ActorMsg::AppearMovingNewLook || msg == ActorMsg::MoveUpdateNewLook;
  if (msg != ActorMsg::AppearMoving) bodyStyle = r.bodyStyle;
  SetId(static_cast<int32_t>(r.accountId));
  moveSpeed = r.speed;
  pathTime = r.moveStartTime;
  headDir = 0;
  ApplyLookFields(r, newer);
  if ((msg == ActorMsg::AppearMoving || msg == ActorMsg::AppearMovingNewLook) && context_.world) {
    const float cell = context_.world->attr ? static_cast<float>(context_.world->attr->CellSize()) : 5.0f;
    context_.world->CellToWorld(r.fromX, r.fromY, pos.x, pos.z);
    pos.x += cell * 0.0625f * static_cast<float>(r.fineX - 8);
    pos.z += cell * 0.0625f * static_cast<float>(r.fineY - 8);
    pos.y = GroundHeight(pos.x, pos.z);
  }
  if (SetPath(r.fromX, r.fromY, r.fineX, r.fineY, r.toX, r.toY, r.speed)) {
    cellX = r.toX;
    cellY = r.toY;
    ChangeState(actor::kWalk, 1);
  } else {
    ChangeState(actor::kStand, 1);
  }
  MarkPartyMember(r.accountId);
  if (msg != ActorMsg::AppearMoving) {
    charId = static_cast<int32_t>(r.charId);
    IdsChanged();
  }
}

void CPc::UpdateCostumeMark(bool show) {
  if (show && !costumeMark_) {
    NpcMarks* marks = context_.actors ? context_.actors->marks : nullptr;
    CMsgEffect* mark = marks ? marks->MakeMsgEffect(44, pos, static_cast<uint32_t>(gid), true) : nullptr;
    if (!mark) return;
    mark->SendMsg(this, ActorMsg::Attach, 0, 0, 0, 0);
    costumeMark_ = mark;
  } else if (!show && costumeMark_) {
    CMsgEffect* mark = costumeMark_;
    costumeMark_ = nullptr;
    mark->owner = nullptr;
    mark->SendMsg(this, ActorMsg::Remove, 0, 0, 0, 0);
  }
}

// The gauge under the character (a party member's): made at its first
// values, then kept under the character each frame. The actor window takes
// the HP and the SP (a message without SP values leaves the SP bar hidden).
namespace {

void ShowHpGauge(CPc& pc, ActorVisuals* visuals, int64_t hp, int64_t maxHp, int64_t sp, int64_t maxSp) {
  if (!pc.pcHpGauge && visuals) pc.pcHpGauge = visuals->MakeActorWindow(ActorWindowKind::HpGauge);
  if (!pc.pcHpGauge) return;
  pc.pcHpGauge->SetHp(static_cast<int32_t>(hp), static_cast<int32_t>(maxHp));
  pc.pcHpGauge->SetSp(static_cast<int32_t>(sp), static_cast<int32_t>(maxSp));
  const int screenHeight = visuals ? visuals->ScreenHeight() : 480;
  pc.pcHpGauge->Move(pc.screenX - 31, pc.screenY + screenHeight * 12 / 480);
}

// Each frame the gauge follows the character: 31 to the left, and below it
// the lift of 12 lines in 480 of the screen's height (whole pixels) times
// the screen scale.
void PlaceOwnGauge(CPc& pc, const ActorVisuals* visuals) {
  if (!pc.pcHpGauge) return;
  const int lift = (visuals ? visuals->ScreenHeight() : 480) * 12 / 480;
  pc.pcHpGauge->Move(pc.screenX - 31,
                     ScreenPixel(static_cast<float>(pc.screenY) + static_cast<float>(lift) * pc.screenScale));
}

}  // namespace

void CPc::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  if (message == ActorMsg::AttachedObjectGone && sender && sender == costumeMark_) {
    costumeMark_ = nullptr;
    return;
  }
  if (msg < 3 || msg > 136) {
    CGameActor::SendMsg(sender, msg, par1, par2, par3, par4);
    return;
  }
  const auto* record = reinterpret_cast<const PcLookRecord*>(static_cast<intptr_t>(par1));
  switch (message) {
    case ActorMsg::StandUpdate:
    case ActorMsg::Appear:
    case ActorMsg::AppearNewLook:
    case ActorMsg::StandUpdateNewLook:
      if (!record) return;
      ApplyLook(*record, message);
      if (message == ActorMsg::Appear || message == ActorMsg::AppearNewLook) {
        if (par2 == 2 && !(option & 0x40)) LaunchEffect(344, 0, 0, 0, 0);
        MarkPartyMember(record->accountId);
      }
      return;
    case ActorMsg::MoveUpdate:
    case ActorMsg::AppearMoving:
    case ActorMsg::AppearMovingNewLook:
    case ActorMsg::MoveUpdateNewLook:
      if (record) ApplyMove(*record, message);
      return;
    case ActorMsg::ResourceMarkTick: return;
    case ActorMsg::HeadDirection:
      if (state == actor::kStand || state == actor::kSit) curMotion = static_cast<int32_t>(par1);
      return;
    case ActorMsg::RidingLook:
    case ActorMsg::RidingLookOff:
    case ActorMsg::ReloadLook: ReloadAppearance(); return;
    case ActorMsg::HpGauge:
      ShowHpGauge(*this, context_.actors ? context_.actors->visuals : nullptr, par1, par2, par3, par4);
      return;
    case ActorMsg::RemoveHpGauge:
      if (pcHpGauge)
        if (ActorMode* mode = Mode()) mode->PostDeleteWindow(pcHpGauge);
      pcHpGauge = nullptr;
      return;
    case ActorMsg::RankValues:
      value114A = static_cast<int32_t>(par2);
      value114B = static_cast<int32_t>(par1);
      return;
    default: CGameActor::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

// --- per frame

void EndHitFlash(CGameActor& actor, uint32_t now) {
  if (actor.useForcedColor != 1 || static_cast<int32_t>(now - actor.createTime) <= 100) return;
  actor.forcedColor = 0xFFFF0000u;
  actor.useForcedColor = 0;
}

bool CPc::OnProcess() {
  UpdateOptionEffects();
  ProcessDelayedActions();
  UpdateBalloons();
  PlaceOwnGauge(*this, context_.actors ? context_.actors->visuals : nullptr);
  UpdateHpGauge();
  EndHitFlash(*this, platform::GetTickMs());
  if (colorA != 255 || colorR != 255 || colorG != 255 || colorB != 255) AddArgb(8, 8, 8, 8);
  const bool keep = ProcessState();
  PlayFrameSounds();
  UpdateCostumeMark(GetSpriteOverrideJob() > 0 && !(option & (0x4 | 0x40 | 0x2)));
  return keep;
}

bool CPc::ProcessState() {
  // A motion held still for a time (a cast pose) moves again once it is up.
  if (holdUntil != 0 && static_cast<int32_t>(platform::GetTickMs() - holdUntil) >= 0) {
    holdMotion = 0;
    holdUntil = 0;
  }
  if (!UpdateFadeOut()) return false;
  switch (state) {
    case actor::kAttack:
      UpdateMotion();
      if (motionFinished) ChangeState(actor::kStand, 1);
      return true;
    case actor::kDead:
      path.Clear();
      holdMotion = 0;
      UpdateMotion();
      return true;
    case actor::kSit: UpdateMotion(); return true;
    case actor::kSkillAttack:
    case 45:
      UpdateMotion();
      if (motionFinished) ChangeState(actor::kStand, 1);
      return true;
    case actor::kCasting:
      UpdateMotion();
      if (targetGid != 0 && static_cast<int>(GetElapsedTicks()) % 34 == 0 && context_.world) {
        if (const CGameActor* target = context_.world->GetActor(static_cast<uint32_t>(targetGid)))
          FacePoint(target->pos.x, target->pos.z);
      }
      return true;
    case 51:
      UpdateMotion();
      if (motionFinished == 1) state = actor::kAttack;
      return true;
    default: return CGameActor::ProcessState();
  }
}

namespace {

// Walking and attacking free a motion held still, unless the body (stone or
// frozen) holds it.
void ReleaseHeldMotion(CPc& pc) {
  if (pc.bodyState != 1 && pc.bodyState != 2) pc.holdMotion = 0;
}

}  // namespace

void CPc::ChangeState(int n, int flag) {
  if (state == actor::kDead || stateLocked || n == -1) return;
  const int d = GetDisplayJob();
  if (n == actor::kDead) {
    if (CharacterLooks* looks = Looks()) {
      const int32_t k = looks->BaseJob(d);
      SetLayerAct(kLayerBody, looks->BodyPath(CharacterLooks::kAct, k, sex, bodyStyle, bodyVariant));
      SetLayerSpr(kLayerBody, looks->BodyPath(CharacterLooks::kSpr, k, sex, bodyStyle, bodyVariant));
    }
  }
  if (state == actor::kHit && flag == 1) {
    pos.x = slideTo[0];
    pos.z = slideTo[1];
  }
  int b = 0;
  if (GetSpriteOverrideJob() > 0) {
    b = GetOverrideStateAction(n);
  } else {
    static constexpr int32_t kCast32[] = {14,   19,   20,   24,   4037, 4042, 4043, 4046, 4047, 4048,
                                          4225, 4226, 4228, 4238, 4239, 4241, 4243, 4244, 4302, 4316};
    static constexpr int32_t kCast80[] = {4218, 4219, 4220, 4221, 4308, 4315};
    switch (n) {
      case actor::kStand: b = 32; break;
      case actor::kSit: b = 16; break;
      case actor::kSkillAttack: b = OneOf(d, kCast32) ? 32 : OneOf(d, kCast80) ? 80 : 96; break;
      case actor::kCasting: b = (d == 4218 || d == 4220 || d == 4308) ? 40 : 96; break;
      default: b = 0; break;
    }
  }
  if (n > actor::kSecondAttack || n == actor::kDead || n == actor::kHit || n == actor::kPickUp) {
    CGameActor::ChangeState(n, flag);
    return;
  }
  const int previous = state;
  switch (n) {
    case actor::kStand: {
      CGameActor::ChangeState(actor::kStand, flag);
      // The player's own character on one of the large mounts keeps the
      // camera within its usual distance.
      static constexpr int32_t kCloseCamera[] = {4047, 4226, 4239, 4241};
      const ActorClient* client = Client();
      if (OneOf(d, kCloseCamera) && client && static_cast<uint32_t>(gid) == client->PlayerAccountId())
        if (ActorMode* mode = Mode()) mode->LimitCameraDistance();
      curMotion = headDir;
      if (previous == actor::kAttack || previous == actor::kHit || previous == actor::kCasting ||
          (previous >= 52 && previous <= 54) || previous == 58 || previous == 59 || pickPriority != 0)
        SetAction(b, 4, 0);
      break;
    }
    case actor::kWalk:
      ReleaseHeldMotion(*this);
      headDir = 0;
      CGameActor::ChangeState(actor::kWalk, flag);
      break;
    case actor::kAttack:
    case actor::kSecondAttack: Attack(n, flag); break;
    case actor::kSit:
      RegisterStandCell();
      SetAction(b, 4, 1);
      motionFinished = 1;
      curMotion = headDir;
      break;
    case actor::kSkillAttack: {
      if (state == actor::kSit) return;
      SetAction(b, 6, 1);
      // Job families whose skill motion plays only some frames of the cast row.
      static constexpr int32_t kOneFrame[] = {15, 4015, 4016, 4020, 4021, 4038, 4066, 4070, 4073, 4077, 4106, 4262};
      if (OneOf(d, kOneFrame)) {
        SetPlayHold(4);
        SetActionPlay(96, 0, 0, 96, 0, true, 400, false);
      } else if (d == 25 || d == 4222) {
        SetPlayHold(4);
        SetActionPlay(96, 2, 5, 96, 5, true, 1000, false);
      } else if (d == 24 || d == 4228) {
        SetPlayHold(4);
        SetActionPlay(96, 0, 3, 96, 3, true, 1000, false);
      }
      attackDelayFactor = 6.0f;
      break;
    }
    case actor::kCasting:
      RegisterStandCell();
      SetAction(b, 6, 1);
      motionFinished = 1;
      break;
    default: break;
  }
  curAction = GetDirection(angle) + baseAction;
  state = n;
  motionStartTime = platform::GetTickMs();
}

void CPc::Attack(int n, int flag) {
  ReleaseHeldMotion(*this);
  const int d = GetDisplayJob();
  CharacterLooks* looks = Looks();
  const int32_t low = static_cast<int32_t>(weapon), high = static_cast<int32_t>(weapon >> 32);
  int k = looks ? looks->AttackMotionKind(d, sex, low, high) : 0;
  if (n == actor::kAttack && OneOf(d, kGlowJobs)) {
    if (platform::Rand() % 10 < 7) {
      k = 1;
      CGameActor::ChangeState(actor::kSecondAttack, flag);
    } else {
      k = 0;
      CGameActor::ChangeState(actor::kAttack, flag);
    }
  } else {
    // The second motion asked for directly takes the weapon's kind too.
    CGameActor::ChangeState(k != 0 ? actor::kSecondAttack : actor::kAttack, flag);
  }
  attackDelayFactor = looks ? looks->AttackDelayFactor(d, sex, low, k) : 1.0f;
  ActorMode* mode = Mode();
  const float delay = motionDelay > 0.0f ? motionDelay : 1.0f;
  auto arrow = [&](int32_t jobValue) {
    if (mode && targetGid != 0)
      mode->LaunchArrowEffect(pos, static_cast<uint32_t>(targetGid), static_cast<int>(delay * attackDelayFactor), jobValue);
    attackDelayFactor += 8.0f / delay;
  };
  if (n == actor::kAttack) {
    if (looks && looks->IsItemUsingArrow(RightHandView())) {
      if (skipArrow == 1) {
        skipArrow = 0;
        attackDelayFactor += 8.0f / delay;
      } else {
        arrow(0);
      }
    }
    if (IsDoramJobId(d) && throwFlag == 1) arrow(d);
  } else if (weapon == 13 || weapon == 14) {
    arrow(0);
  }
}

// --- drawing decision

void CPc::UpdateFootprints(int kind) {
  // Only frames that run logic advance the trail.
  const ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  if (mode && mode->LogicFramesThisFrame() <= 0) return;
  const int step = kind == 1 ? 12 : 7;
  ++footStep;
  if (footStep > 2 * step) footStep = 1;
  if (footStep < 0) footStep = 0;
  if (footStep == 0) footPos = pos;
  if (footStep != step && footStep != 2 * step) return;
  const float dx = pos.x - footPos.x;
  const float dz = pos.z - footPos.z;
  footPos = pos;
  if (dx == 0.0f && dz == 0.0f) return;  // standing still leaves no print
  const float length = std::sqrt(dx * dx + dz * dz);
  const float nx = dx / length, nz = dz / length;
  int heading = 180;
  for (int a = 0; a <= 180; ++a) {
    if (CosDeg(a) <= nx) {
      heading = a;
      break;
    }
  }
  if (nz < 0.0f) heading = 360 - heading;
  int printAngle = heading + 135;
  if (printAngle >= 360) printAngle -= 360;
  int32_t effect = 0;
  if (kind == 1) {
    effect = footStep == step ? 326 : 327;
  } else if (kind == 2) {
    if (footprintLimit <= step) return;
    effect = footStep == step ? 447 : 448;
  } else {
    return;
  }
  // 333: the launcher's lifetime, which also hands the angle to the print.
  constexpr int32_t kFootprintLaunchLife = 333;
  ActorVisuals* visuals = context_.actors ? context_.actors->visuals : nullptr;
  if (visuals) visuals->LaunchEffectAt(footPos, effect, kFootprintLaunchLife, printAngle);
}

void CPc::SetBarHeight(int32_t value) {
  if (value > barHeight || barHeight <= 0) barHeight = value;
}

void CPc::Render(const C3dMatrix& view) {
  if (option & (1u << 14)) UpdateFootprints(1);
  if (renderFlags & 0x8000) UpdateFootprints(2);
  {
    const ActorClient* client = Client();
    CharacterLooks* looks = Looks();
    otherPlayer = looks && looks->OtherPlayersFaded() && client &&
                  static_cast<uint32_t>(gid) != client->PlayerAccountId();
  }
  if (DrawnAsSilhouette()) {
    SetArgb(-1, 0, 0, 0);
    RenderBodyLayers(view, 0, 0);
    return;
  }
  if (!isVisible) {
    ProjectAndSetScreenPos(view);
    return;
  }
  const int d = GetDisplayJob();
  if ((state != actor::kSit && state != actor::kDead) ||
      (state == actor::kSit && (d == 4048 || d == 4238 || d == 4243 || d == 4244 || d == 4316)))
    DrawGroundShadow(view, zoom);  // the job's shadow factor is the object's shadow zoom
  if (!isShown) {
    ProjectAndSetScreenPos(view);
    return;
  }
  if (Client() && Client()->IsSpecialCharacterId(static_cast<uint32_t>(gid))) {
    RenderSpecialCharacter(view);
    return;
  }
  if (drawPlain) {
    RenderSprite(view, 0, 0.0f);
    return;
  }
  RenderBodyLayers(view, 0, 0);
}
