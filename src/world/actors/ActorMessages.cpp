// The actor message handler: the dispatch of the numbered messages that
// packet handlers, the game mode and other objects send an actor, the look
// updates, walks, marks, titles, gauges, balloons and job auras.
#include "world/actors/ActorMessages.h"

#include <algorithm>
#include <cmath>

#include "requests/actors/ActorRequests.h"
#include "platform/Clock.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/IdPredicates.h"
#include "world/ground/CellSpace.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/World.h"
#include "shell/ReplayState.h"
#include "shell/ActorState.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The show and hide messages of the plain mark slots: (show, hide, slot, kind).
struct SlotMsg {
  ActorMsg show, hide;
  ActorMarks::Slot slot;
  int kind;
};
constexpr SlotMsg kSlotMsgs[] = {
    {ActorMsg::ShowEmotionMark, ActorMsg::HideEmotionMark, ActorMarks::Emotion, 2},
    {ActorMsg::ShowCurseMark, ActorMsg::HideCurseMark, ActorMarks::Curse, 6},
    {ActorMsg::ShowStunMark, ActorMsg::HideStunMark, ActorMarks::Stun, 8},
    {ActorMsg::ShowEmotionMark2, ActorMsg::HideEmotionMark2, ActorMarks::Emotion2, 9},
    {ActorMsg::ShowResourceMark1, ActorMsg::HideResourceMark1, ActorMarks::Resource1, 10},
    {ActorMsg::ShowResourceMark2, ActorMsg::HideResourceMark2, ActorMarks::Resource2, 11},
    {ActorMsg::ShowCursorMark, ActorMsg::HideCursorMark, ActorMarks::Cursor, 31},
    {ActorMsg::ShowEmotionMark3, ActorMsg::HideEmotionMark3, ActorMarks::Emotion3, 67},
    {ActorMsg::ShowExtraMark, ActorMsg::HideExtraMark, ActorMarks::Extra, 68},
    {ActorMsg::ShowEmotionMark4, ActorMsg::HideEmotionMark4, ActorMarks::Emotion4, 9},
};

}  // namespace

int CartMarkKind(int32_t grade, int32_t job) {
  static constexpr int kKinds[14][2] = {{21, 30}, {1, 25},  {16, 26}, {17, 27}, {18, 28}, {19, 29}, {45, 46},
                                        {47, 48}, {49, 50}, {51, 52}, {54, 55}, {56, 57}, {58, 59}, {65, 66}};
  if (IsSpecialLevelUpJob(job)) grade = 0;
  if (grade < 0 || grade > 13) return -1;
  return kKinds[grade][IsBabyJobId(job) ? 1 : 0];
}

int FalconMarkKind(int32_t d) {
  switch (d) {
    case 4012: return 23;
    case 4034: return 24;
    case 4050: return 32;
    case 4051: return 33;
    case 4052: return 34;
    case 4056: case 4062: case 4098: return 53;
    case 4257: case 4278: return 69;
    default: return 14;
  }
}

int MountMarkKind(int32_t d) {
  switch (d) {
    case 4056: case 4062: case 4084: case 4085: return 35;
    case 4098: case 4111: return 42;
    case 4257: case 4278: return 70;
    default: return -1;
  }
}

void CGameActor::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  ActorMessageHandler handler(*this);
  if (!handler.Handle(sender, msg, par1, par2, par3, par4)) CAbleToMakeEffect::SendMsg(sender, msg, par1, par2, par3, par4);
}

// ---------------------------------------------------------------------------

ActorVisuals* ActorMessageHandler::Visuals() const {
  return a_.context_.actors ? a_.context_.actors->visuals : nullptr;
}

uint32_t ActorMessageHandler::PlayerId() const { return Client() ? Client()->PlayerAccountId() : 0; }

CGameActor* ActorMessageHandler::FindActor(uint32_t id) const {
  CWorld* world = World();
  if (!world) return nullptr;
  return world->GetActorOrPlayer(id, PlayerId());
}

bool ActorMessageHandler::Visible() const {
  if (a_.IsPlayer()) return true;
  return (a_.option & (0x2 | 0x4 | 0x40)) == 0;
}

C3dVector ActorMessageHandler::CellCentre(int x, int y) const {
  const CellSpace cells(World() ? World()->attr : nullptr);
  const WorldPoint p = cells.CellToWorld(x, y);
  return {p.x, a_.GroundHeight(p.x, p.z), p.z};
}

void ActorMessageHandler::PlaySoundAt(const char* name, const C3dVector& offset) {
  if (ActorSounds* sounds = a_.Sounds()) sounds->PlayWave(name, offset, 250.0f, 40.0f, 1.0f);
}

void ActorMessageHandler::LaunchByManagerOrSelf(uint32_t owner, int32_t effect, const C3dVector& position) {
  ActorEffects* effects = Effects();
  if (effects && effects->LaunchEffect(owner, effect, position, 0, -1)) return;
  a_.LaunchEffect(effect, 0, 0, 0, 0);
}

void ActorMessageHandler::DropAll(int32_t effect) { a_.EndEffectCopies(effect, nullptr); }

void ActorMessageHandler::ShowMark(ActorMarks::Slot slot, int kind, bool visible) {
  CRenderObject*& held = a_.marks.slots[slot];
  if (held) return;
  ActorVisuals* visuals = Visuals();
  CRenderObject* mark =
      visuals ? visuals->MakeMsgEffect(kind, &a_.pos, static_cast<uint32_t>(a_.gid), visible ? 1 : 0) : nullptr;
  if (!mark) return;
  a_.marks.msgObjects.push_back(mark);
  mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
  held = mark;
}

void ActorMessageHandler::HideMark(ActorMarks::Slot slot) {
  CRenderObject* mark = a_.marks.slots[slot];
  if (!mark) return;
  a_.marks.slots[slot] = nullptr;
  mark->SendMsg(nullptr, ActorMsg::Remove, 0, 0, 0, 0);
}

CRenderObject* ActorMessageHandler::OneShotMark(int kind, bool visible) {
  ActorVisuals* visuals = Visuals();
  CRenderObject* mark =
      visuals ? visuals->MakeMsgEffect(kind, &a_.pos, static_cast<uint32_t>(a_.gid), visible ? 1 : 0) : nullptr;
  if (!mark) return nullptr;
  a_.marks.msgObjects.push_back(mark);
  mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
  return mark;
}

void ActorMessageHandler::RemoveWindow(ActorWindow*& window) {
  if (!window) return;
  if (ActorMode* mode = Mode()) mode->PostDeleteWindow(window);
  window = nullptr;
}

void ActorMessageHandler::Title(ActorWindow*& window, ActorWindowKind kind, const std::string& text) {
  ActorVisuals* visuals = Visuals();
  if (!window && visuals) window = visuals->MakeActorWindow(kind);
  if (!window) return;
  window->SetText(text, a_.fontNumber, false, 0);
  if (kind != ActorWindowKind::ChatRoomTitle) {
    window->SetOwnerId(static_cast<uint32_t>(a_.gid));
    if (visuals && !visuals->ShopTitlesShown()) window->Show(false);
  }
  const int lift = visuals ? 110 * visuals->ScreenHeight() / 480 : 110;
  window->Move(a_.screenX - 70, a_.screenY - lift);
}

void ActorMessageHandler::ChatBalloon(const std::string& text, int64_t colour) {
  ActorVisuals* visuals = Visuals();
  const std::string shown = visuals ? visuals->DecodeChatText(text) : text;
  if (shown.empty()) return;
  a_.chatTime = platform::GetTickMs();
  if (!a_.chatBalloon && visuals) a_.chatBalloon = visuals->MakeActorWindow(ActorWindowKind::ChatBalloon);
  ActorWindow* balloon = a_.chatBalloon;
  if (!balloon) return;
  const int font = a_.IsPlayer() && visuals ? visuals->PlayerNameFont() : a_.fontNumber;
  balloon->SetText(shown, font, colour != 0, static_cast<uint32_t>(colour));
  a_.balloonWidth = balloon->Width();
  a_.balloonLift = balloon->Height();
  const int lift = visuals ? 110 * visuals->ScreenHeight() / 480 : 110;
  balloon->Move(a_.screenX - balloon->Width() / 2, a_.screenY - lift);
}

void ActorMessageHandler::StandLook(const ActorAppearInfo& look) {
  const int32_t* f = look.fields;
  const C3dVector centre = CellCentre(f[stand::cellX], f[stand::cellY]);
  a_.pos = centre;
  a_.angle = static_cast<float>((f[stand::dir] + 4) * 45);
  a_.marks.xSize = f[stand::xSize];
  a_.marks.ySize = f[stand::ySize];
  a_.cellX = f[stand::cellX];
  a_.cellY = f[stand::cellY];
  a_.marks.headValue = f[stand::head];
  a_.SetOptions(f[stand::bodyState], static_cast<uint32_t>(f[stand::option]),
                static_cast<uint32_t>(f[stand::healthState]), 0);
}

void ActorMessageHandler::Queue(const DelayedMsg& record, ActorMsg msgWhenTotal, int64_t total) {
  DelayedMsg copy = record;
  if (total != 0) {
    if (copy.msg != ActorMsg::CriticalMultiHit) copy.msg = msgWhenTotal;
    copy.total = static_cast<int32_t>(total);
  }
  a_.delayedActions.push_back(copy);
}

void ActorMessageHandler::Auras(ActorMsg msg) {
  a_.jobEffectOn = 1;
  ActorVisuals* visuals = Visuals();
  const uint8_t setting = visuals ? visuals->AuraSetting() : 1;
  if (a_.auraSerial == setting || HiddenFromAuras()) return;
  const int d = a_.GetDisplayJob();
  const bool baby = IsBabyJobId(d);
  const bool upper = d > 4000 || d == 23 || d == 4045 || d == 4128 || d == 4172;
  const bool homun = IsHomunculusJob(d);
  if (msg == ActorMsg::BaseLevelAura) {
    if (IsMonsterJobId(a_.job) || In(d, 1324, 1363) || In(d, 1938, 1955) || d == 1732) return;
    if (d >= 1638 && !baby && !upper && !homun) return;
  }
  int32_t first = 0, second = 0;
  AuraGroup group = AuraGroup::General;
  switch (msg) {
    case ActorMsg::BaseLevelAura:
      first = 200, second = 976;
      group = homun ? AuraGroup::Homunculus : upper ? AuraGroup::Upper : baby ? AuraGroup::Baby : AuraGroup::General;
      break;
    case ActorMsg::UpperJobAura:
    case ActorMsg::HomunculusAura: {
      first = (msg == ActorMsg::UpperJobAura && !homun) ? 1022 : 978;
      second = (msg == ActorMsg::UpperJobAura && !homun) ? 1023 : 979;
      group = homun                           ? AuraGroup::HomunculusMax
              : IsJob4211Group(d)             ? AuraGroup::ThirdUpper
              : msg == ActorMsg::UpperJobAura ? AuraGroup::Level150
                                              : AuraGroup::Level160;
      break;
    }
    case ActorMsg::ThirdJobAura: first = 1226, second = 1227, group = AuraGroup::Level185; break;
    default: group = AuraGroup::FourthJob; break;
  }
  if (visuals) {
    if (int32_t id = visuals->ConfiguredAuraId(group, 0); id > 0 || msg == ActorMsg::FourthJobAura) first = id;
    if (int32_t id = visuals->ConfiguredAuraId(group, 1); id > 0 || msg == ActorMsg::FourthJobAura) second = id;
  }
  a_.auraSerial = setting;
  const uint32_t owner = static_cast<uint32_t>(a_.gid);
  if ((!visuals || visuals->FullAuraShown()) && first > 0) LaunchByManagerOrSelf(owner, first, a_.pos);
  if (second > 0) LaunchByManagerOrSelf(owner, second, a_.pos);
}

bool ActorMessageHandler::Handle(CGameObject* sender, int64_t msg64, int64_t par1, int64_t par2, int64_t par3,
                                 int64_t par4) {
  if (msg64 < 0 || msg64 > 160) return false;
  const auto msg = static_cast<ActorMsg>(msg64);
  ActorVisuals* visuals = Visuals();
  const uint32_t now = platform::GetTickMs();
  for (const SlotMsg& s : kSlotMsgs) {
    if (msg == s.show) {
      ShowMark(s.slot, s.kind);
      return true;
    }
    if (msg == s.hide) {
      HideMark(s.slot);
      return true;
    }
  }
  switch (msg) {
    case ActorMsg::Move: {
      const MoveRecord* r = RecordOf<MoveRecord>(par1);
      if (!r) return true;
      a_.pathTime = static_cast<uint32_t>(r->startTime);
      if (a_.SetPath(r->srcX, r->srcY, r->srcSubX, r->srcSubY, r->dstX, r->dstY, a_.moveSpeed)) {
        a_.cellX = r->dstX, a_.cellY = r->dstY;
        a_.ChangeState(actor::kWalk, 1);
        a_.pathStep = 0;
      } else {
        a_.ChangeState(actor::kStand, 1);
      }
      return true;
    }
    case ActorMsg::StandUpdate:
    case ActorMsg::Appear: {
      const ActorAppearInfo* look = RecordOf<ActorAppearInfo>(par1);
      if (!look) return true;
      const int32_t* f = look->fields;
      const int kind = a_.objectType;
      if (kind == 8 || kind == 9 || kind == 10 || kind == 13 || kind == 14) a_.marks.lookValue = f[stand::lookValue];
      if (msg == ActorMsg::StandUpdate) {
        StandLook(*look);
        a_.ChangeState(actor::kStand, 1);
        a_.SetGuildInfo(f[stand::guildId], f[stand::emblemVersion]);
        return true;
      }
      a_.SetId(f[stand::gid]);
      a_.InitJob(CGameActor::GetMountedJob(f[stand::job], static_cast<uint32_t>(f[stand::option])), f[stand::sex], 0);
      StandLook(*look);
      a_.moveSpeed = f[stand::speed];
      // A replay that plays back shows the recorded actor dead or seated.
      if (ActorMode* mode = Mode(); mode && mode->ReplayState() == replay::kPaused)
        a_.ChangeState(f[stand::actionState] == 1 ? 3 : f[stand::actionState] == 2 ? 6 : 0, 1);
      else
        a_.ChangeState(actor::kStand, 1);
      a_.SetPickPriority(f[stand::pickPriority]);
      if (f[stand::job] == 722 || f[stand::job] == 1288) a_.SetGuildInfo(f[stand::guildId], f[stand::emblemVersion]);
      a_.SetMarkEx(f[stand::markValue], f[stand::markExtra]);
      if (par2 == 1) a_.colorA = 0x44, a_.colorR = a_.colorG = a_.colorB = 0xFF;
      if (par2 == 2 && (f[stand::option] & 0x40) == 0) a_.LaunchEffect(344, 0, 0, 0, 0);
      return true;
    }
    case ActorMsg::MoveUpdate:
    case ActorMsg::AppearMoving:
    case ActorMsg::AppearMovingNewLook:
    case ActorMsg::MoveUpdateNewLook: {
      const ActorAppearInfo* look = RecordOf<ActorAppearInfo>(par1);
      if (!look) return true;
      const int32_t* f = look->fields;
      const int kind = a_.objectType;
      const bool entering = msg == ActorMsg::AppearMoving || msg == ActorMsg::AppearMovingNewLook;
      if (kind == 8 || kind == 9 || kind == 10 || kind == 13 || kind == 14) a_.marks.lookValue = f[moving::lookValue];
      a_.moveSpeed = f[moving::speed];
      a_.pathTime = static_cast<uint32_t>(f[moving::moveStartTime]);
      a_.marks.headValue = f[moving::head];
      if (entering) a_.SetId(f[moving::gid]);
      a_.InitJob(CGameActor::GetMountedJob(f[moving::job], static_cast<uint32_t>(f[moving::option])), f[moving::sex],
                 entering ? 0 : 1);
      a_.SetOptions(f[moving::bodyState], static_cast<uint32_t>(f[moving::option]),
                    static_cast<uint32_t>(f[moving::healthState]), 0);
      a_.SetPickPriority(f[moving::pickPriority]);
      a_.SetGuildInfo(f[moving::guildId], f[moving::emblemVersion]);
      a_.SetMarkEx(f[moving::markValue], f[moving::markExtra]);
      if (entering) {
        const CellSpace cells(World() ? World()->attr : nullptr);
        const WorldPoint c = cells.CellToWorld(f[moving::srcX], f[moving::srcY]);
        const float size = static_cast<float>(cells.GetCellSize());
        a_.pos.x = c.x + static_cast<float>(f[moving::srcSubX] - 8) * size * 0.0625f;
        a_.pos.z = c.z + static_cast<float>(f[moving::srcSubY] - 8) * size * 0.0625f;
        a_.pos.y = a_.GroundHeight(a_.pos.x, a_.pos.z);
      }
      if (a_.SetPath(f[moving::srcX], f[moving::srcY], f[moving::srcSubX], f[moving::srcSubY], f[moving::dstX],
                     f[moving::dstY], a_.moveSpeed)) {
        a_.cellX = f[moving::dstX], a_.cellY = f[moving::dstY];
        a_.ChangeState(actor::kWalk, 1);
        a_.pathStep = 0;
      } else if (entering) {
        a_.ChangeState(actor::kStand, 1);
      }
      return true;
    }
    case ActorMsg::ChatBalloon:
      if (const char* text = RecordOf<const char>(par1)) ChatBalloon(text, par2);
      return true;
    case ActorMsg::Action:
      if (const ACTSTRUCT* action = RecordOf<const ACTSTRUCT>(par1)) OnAction(*action);
      return true;
    case ActorMsg::Die:
      if (a_.state != actor::kDead) a_.ChangeState(actor::kDead, 1);
      return true;
    case ActorMsg::MoveToCell: {
      const CellSpace cells(World() ? World()->attr : nullptr);
      const FineCell from = cells.WorldToCellFine(a_.pos.x, a_.pos.z);
      a_.pathTime = a_.ServerNow();
      const int speed = par3 != 0 ? static_cast<int>(par3) : a_.afterMoveAction ? 55 : 2;
      const int x = static_cast<int>(par1), y = static_cast<int>(par2);
      const bool ok = a_.SetPath(from.x, from.y, from.subX, from.subY, x, y, speed);
      a_.cellX = x, a_.cellY = y;
      if (ok) {
        a_.pos = CellCentre(x, y);
        a_.UnregisterStandCell();
        if (par4 == 0) a_.slideTo[0] = a_.pos.x, a_.slideTo[1] = a_.pos.z;
        a_.ChangeState(actor::kWalk, par4 == 0 ? 1 : 0);
        a_.pathStep = 0;
        if (par3 == 0) {
          a_.keepFacing = 1;
        } else {
          a_.keepFacing = 0;
          a_.holdMotion = 1;
        }
      } else {
        if (visuals) visuals->ClearCompanionWalks();
        a_.ChangeState(actor::kStand, par4 == 0 ? 1 : 0);
      }
      return true;
    }
    case ActorMsg::ItemUseEffect: a_.LaunchEffect(7, 0, 0, 0, 0); return true;
    case ActorMsg::Emotion: {
      if (par1 < 0 || par1 > 92) {
        if (ActorMode* mode = Mode()) mode->SendModeMsg(GameModeMsg::EmotionAnswered, 0, 0, 0);
        return true;
      }
      if (par1 == 34) {
        if (!a_.marks.slots[ActorMarks::KeptEmotion] && visuals) {
          CRenderObject* mark = visuals->MakeEmotionEffect(&a_.pos, 34, static_cast<uint32_t>(a_.gid));
          if (mark) {
            a_.marks.msgObjects.push_back(mark);
            mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
            a_.marks.slots[ActorMarks::KeptEmotion] = mark;
          }
        }
        return true;
      }
      if (visuals && visuals->IsPlayerInState3()) return true;
      if (visuals) {
        if (CRenderObject* mark =
                visuals->MakeEmotionEffect(&a_.pos, static_cast<int>(par1), static_cast<uint32_t>(a_.gid))) {
          a_.marks.msgObjects.push_back(mark);
          mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
        }
      }
      return true;
    }
    case ActorMsg::Hit:
    case ActorMsg::HitNoFlinch:
    case ActorMsg::CriticalHit:
    case ActorMsg::LuckyDodge:
    case ActorMsg::MultiHit:
    case ActorMsg::SkillHit:
    case ActorMsg::SkillMultiHit:
    case ActorMsg::CriticalMultiHit:
      if (const DelayedMsg* record = RecordOf<const DelayedMsg>(par1)) OnHit(msg, *record);
      return true;
    case ActorMsg::ColouredHit:
    case ActorMsg::ColouredHitNoFlinch:
      if (const DelayedMsg* record = RecordOf<const DelayedMsg>(par1)) {
        a_.forcedColor = record->hitEffect == 198 ? 0xFF042BA4u : record->hitEffect == 184 ? 0xFF505050u : 0xFFFF0000u;
        OnHit(msg, *record);
      }
      return true;
    case ActorMsg::QueueAction:
      if (const DelayedMsg* record = RecordOf<const DelayedMsg>(par1)) Queue(*record, ActorMsg::MultiHit, par2);
      return true;
    case ActorMsg::QueueSkillHit:
    case ActorMsg::QueueSkillMultiHit:
      if (const DelayedMsg* record = RecordOf<const DelayedMsg>(par1)) {
        DelayedMsg copy = *record;
        if (par2 != 0) {
          copy.msg = msg == ActorMsg::QueueSkillHit ? ActorMsg::SkillHit : ActorMsg::SkillMultiHit;
          copy.total = static_cast<int32_t>(par2);
        }
        a_.delayedActions.push_back(copy);
      }
      return true;
    case ActorMsg::LeaveView: {
      const int companion = visuals ? visuals->CompanionKind(static_cast<uint32_t>(a_.gid)) : 0;
      if (companion != 0) visuals->ClearCompanion(companion);
      if (companion == 2) return true;
      if (a_.HasDelayedActions() && !IsPcJob(a_.GetDisplayJob())) a_.deathPending = 1;
      else
        a_.ChangeState(actor::kDead, 1);
      return true;
    }
    case ActorMsg::ChatRoomTitle:
      // The room the actor hosts (its sign shows the title and enters the room).
      if (const auto* room = RecordOf<const state::ChatRoom>(par1)) {
        Title(a_.marks.roomTitle, ActorWindowKind::ChatRoomTitle, room->title);
        if (a_.marks.roomTitle) a_.marks.roomTitle->SetRoom(*room, a_.fontNumber);
      }
      return true;
    case ActorMsg::RemoveChatRoomTitle: RemoveWindow(a_.marks.roomTitle); return true;
    case ActorMsg::MvpEffect:
      if (AttachedEffect* effect = a_.LaunchEffect(68, 0, 0, 0, 0))
        effect->SendEffectMsg(&a_, EffectMsg::AttachToOwner, 0, 0);
      return true;
    case ActorMsg::SkillUse:
      if (const SkillUseRecord* record = RecordOf<const SkillUseRecord>(par1)) OnSkillUse(*record);
      return true;
    case ActorMsg::GroundSkillUse:
      if (const GroundSkillRecord* record = RecordOf<const GroundSkillRecord>(par1)) OnGroundSkill(*record);
      return true;
    case ActorMsg::OptionsChanged:
      if (const int32_t* values = RecordOf<const int32_t>(par1)) {
        a_.SetOptions(values[0], static_cast<uint32_t>(values[1]), static_cast<uint32_t>(values[2]), 1);
        a_.pickPriority = values[3];
      }
      return true;
    case ActorMsg::AttachedObjectGone:
      if (auto* object = dynamic_cast<CRenderObject*>(sender)) a_.marks.Forget(object);
      return true;
    case ActorMsg::ShowCartMark: {
      if (Hiding() || a_.marks.slots[ActorMarks::Cart]) return true;
      const int kind = CartMarkKind(a_.cartGrade, a_.GetDisplayJob());
      if (kind >= 0) ShowMark(ActorMarks::Cart, kind);
      return true;
    }
    case ActorMsg::HideCartMark:
    case ActorMsg::HideMountMark: HideMark(ActorMarks::Cart); return true;
    case ActorMsg::RemoveShopTitle: RemoveWindow(a_.marks.shopTitle); return true;
    case ActorMsg::ShopTitle:
      if (const char* text = RecordOf<const char>(par1)) Title(a_.marks.shopTitle, ActorWindowKind::ShopTitle, text);
      return true;
    case ActorMsg::ShowFreezeMark: ShowMark(ActorMarks::Freeze, 3, Visible()); return true;
    case ActorMsg::HideFreezeMark:
    case ActorMsg::HideFreezeMarkByStatus: HideMark(ActorMarks::Freeze); return true;
    case ActorMsg::PlaceOnCell: {
      a_.cellX = static_cast<int32_t>(par1), a_.cellY = static_cast<int32_t>(par2);
      const C3dVector c = CellCentre(a_.cellX, a_.cellY);
      a_.pos.x = c.x, a_.pos.z = c.z;
      return true;
    }
    case ActorMsg::FreezeBreakMark: OneShotMark(4, Visible()); return true;
    case ActorMsg::SmokeMark: OneShotMark(5); return true;
    case ActorMsg::Sleep:
      ShowMark(ActorMarks::Sleep, 7);
      a_.ChangeState(actor::kAsleep, 1);
      return true;
    case ActorMsg::WakeUp:
      HideMark(ActorMarks::Sleep);
      a_.ChangeState(a_.prevState, 1);
      return true;
    case ActorMsg::SetTarget: a_.targetGid = static_cast<int32_t>(par1); return true;
    case ActorMsg::CastGauge: {
      if (!a_.castGauge && visuals) a_.castGauge = visuals->MakeActorWindow(ActorWindowKind::CastGauge);
      if (a_.castGauge) {
        const int k = (visuals ? visuals->ScreenHeight() : 480) * 81 / 480;
        a_.castGauge->Move(a_.screenX - 31, a_.screenY - ScreenPixel(a_.screenScale * static_cast<float>(k)));
      }
      a_.castEndTime = now + static_cast<uint32_t>(par1);
      a_.castStartTime = now;
      return true;
    }
    case ActorMsg::RemoveCastGauge:
      RemoveWindow(a_.castGauge);
      if (a_.IsPlayer() && visuals && visuals->TakeProgressBarFlag())
        if (ActorMode* mode = Mode()) mode->SendPacket(requests::RequestProgressBarEnd());
      return true;
    case ActorMsg::ShowNumber: ShowNumber(par1, static_cast<uint32_t>(par2), static_cast<int>(par3)); return true;
    case ActorMsg::ShowMiss: ShowMiss(static_cast<uint32_t>(par1)); return true;
    case ActorMsg::CriticalMark: OneShotMark(12); return true;
    case ActorMsg::LuckyDodgeMark: OneShotMark(13); return true;
    case ActorMsg::SkillTotalMark: OneShotMark(22); return true;
    case ActorMsg::Revive:
      a_.state = actor::kStand;
      a_.perspectiveDepth = 0;
      a_.isPickable = 1;
      if (ActorMode* mode = Mode()) {
        mode->ClearAttackFlag();
        // Only the player's own revival lifts the block its death set.
        if (a_.IsPlayer()) mode->ClearRequestsBlocked();
      }
      a_.ChangeState(actor::kStand, 1);
      return true;
    case ActorMsg::FadeOut:
      a_.SetId(-1);
      a_.auraSerial = 0;
      a_.drawShadow = 0;
      a_.fadeOutEnd = now + 510;
      if (a_.fadeOutEnd == 0) a_.fadeOutEnd = 1;
      return true;
    case ActorMsg::ShowFalconMark:
      ShowMark(ActorMarks::Falcon, FalconMarkKind(a_.GetDisplayJob()));
      if (CRenderObject* mark = a_.marks.slots[ActorMarks::Falcon]) mark->SetMotionDelay(6.0f);
      return true;
    case ActorMsg::HideFalconMark: {
      auto* falcon = dynamic_cast<CMsgEffect*>(a_.marks.slots[ActorMarks::Falcon]);
      HideMark(ActorMarks::Falcon);
      if (falcon) falcon->isDisplayed = 0;
      return true;
    }
    case ActorMsg::AttackMotion:
      a_.ChangeState(actor::kAttack, 1);
      a_.attackMotion = static_cast<float>(a_.GetAttackMotion());
      a_.RegisterStandCell();
      a_.motionStartTime = now;
      a_.curMotion = 4;
      a_.SetMotionDelay(1.0f);
      a_.curAction += a_.GetDirection(a_.angle);
      if (a_.deathPending && a_.delayedActions.size() <= 1) a_.Send(ActorMsg::Die);
      return true;
    case ActorMsg::StatusChange: OnStatus(par1, par2, par3, par4); return true;
    case ActorMsg::RemoveKeptEmotion:
      if (CRenderObject* kept = a_.marks.slots[ActorMarks::KeptEmotion]) {
        a_.marks.Forget(kept);
        if (World()) World()->DeleteObject(kept);
      }
      return true;
    case ActorMsg::BaseLevelAura:
    case ActorMsg::UpperJobAura:
    case ActorMsg::HomunculusAura:
    case ActorMsg::ThirdJobAura:
    case ActorMsg::FourthJobAura: Auras(msg); return true;
    case ActorMsg::GuardEffect: a_.LaunchEffect(336, 0, 0, 0, 0); return true;
    case ActorMsg::Tint: {
      a_.colorLocked = 1;
      if (a_.marks.savedColor == 0)
        a_.marks.savedColor = (uint32_t{a_.colorA} << 24) | (uint32_t{a_.colorR} << 16) |
                              (uint32_t{a_.colorG} << 8) | a_.colorB;
      const uint8_t r = static_cast<uint8_t>(par1), g = static_cast<uint8_t>(par2), b = static_cast<uint8_t>(par3);
      a_.marks.tintColor = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
      a_.colorA = 0xFF, a_.colorR = r, a_.colorG = g, a_.colorB = b;
      return true;
    }
    case ActorMsg::ClearTint:
      a_.marks.savedColor = 0;
      a_.colorLocked = 0;
      return true;
    case ActorMsg::ShowMountMark: {
      const int kind = MountMarkKind(a_.GetDisplayJob());
      if (kind >= 0) ShowMark(ActorMarks::Cart, kind);
      return true;
    }
    case ActorMsg::BodyEffectOn: a_.LaunchEffect(790, 0, 0, 0, 0); return true;
    case ActorMsg::BodyEffectOff: a_.Send(ActorMsg::EndEffect, 790); return true;
    case ActorMsg::BuyingShopTitle:
      if (const char* text = RecordOf<const char>(par1))
        Title(a_.marks.buyShopTitle, ActorWindowKind::BuyShopTitle, text);
      return true;
    case ActorMsg::RemoveBuyingShopTitle: RemoveWindow(a_.marks.buyShopTitle); return true;
    case ActorMsg::DashToCell: {
      const int x = static_cast<int>(par1), y = static_cast<int>(par2);
      if (IsPcJob(a_.GetDisplayJob())) {
        if (AttachedEffect* effect = a_.LaunchEffect(166, 0, 0, 0, 0))
          effect->SendEffectMsg(&a_, EffectMsg::Level, kEffectPreset, 243, 100);
        if (ActorEffects* effects = Effects()) {
          if (ManagedEffect* dash = effects->FindEffect(static_cast<uint32_t>(a_.gid), 1140)) {
            C3dVector target = CellCentre(x, y);
            target.y = a_.pos.y;
            effects->SetTargetPos(dash, target);
            const ActorMode* mode = Mode();
            const float zoom = mode ? mode->CameraDistance() - mode->NearestCameraDistance() : 0.0f;
            effects->MoveFeather(dash, target, zoom);
          }
        }
      }
      a_.SendMsg(nullptr, ActorMsg::MoveToCell, x, y, 15, 0);
      a_.SetAction(a_.baseAction, 0, 1);
      a_.curMotion = 7;
      a_.holdMotion = 1;
      return true;
    }
    case ActorMsg::MonsterHpGauge: {
      if (par1 == -1 || par2 == -1 || par3 == 1) RemoveWindow(a_.hpGauge);
      if (par1 == -1 || par2 == -1) return true;
      if (!a_.hpGauge && visuals) a_.hpGauge = visuals->MakeActorWindow(ActorWindowKind::MonsterGauge);
      if (!a_.hpGauge) return true;
      a_.hpGauge->SetHp(static_cast<int32_t>(par1), static_cast<int32_t>(par2));
      const int lift = (visuals ? visuals->ScreenHeight() : 480) * 12 / 480;
      a_.hpGauge->Move(a_.screenX - a_.hpGauge->Width() / 2,
                       a_.screenY + ScreenPixel(static_cast<float>(lift) * a_.screenScale));
      return true;
    }
    case ActorMsg::Nothing: return true;
    default: return false;
  }
}
