// The game mode's messages of skills, actions, movement, the cursor and the camera.
#include <algorithm>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/common/MapText.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "shell/SkillTextRequest.h"
#include "world/view/GameObject.h"
#include "world/view/View.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr int kRefusalKind = 10;

// Skills whose use shows no shout balloon over a player caster.
bool IsSilentSkill(int id) {
  for (int silent : {40, 41, 51, 135, 389, 2033, 2247, 2290, 2342, 2535, 3001, 5382, 5383})
    if (id == silent) return true;
  return false;
}

// Skills of these two kinds are exempt from the riding and sitting refusals below, which concern
// the player's own skills.
bool IsCompanionSkill(int id) { return IsHomunSkill(id) || IsMercSkill(id); }

}  // namespace

// The cases share one packet buffer, which starts empty on each call. Numbers are read from the
// 32-bit copies i1 to i3, but a case that receives a pointer must take it from a1 to a3, since the
// copies would cut it. Only InputMode and PendingSkillLevel answer something other than a constant
// 0.
intptr_t CGameMode::SkillMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  GamePlay& play = Play();
  const int32_t i1 = static_cast<int32_t>(a1), i2 = static_cast<int32_t>(a2), i3 = static_cast<int32_t>(a3);
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  switch (message) {
    case GameModeMsg::PlaceGroundCursor: {
      // The ground cursor at a point.
      ShowGroundCursor(static_cast<float>(i1), static_cast<float>(i2), a3);
      return 0;
    }
    case GameModeMsg::GroundCursorCountdown:
      if (mousePointer) mousePointer->SendMsg(nullptr, 2, i1, 0, 0, 0);
      return 0;
    case GameModeMsg::ShowEmotion: {
      const uint32_t now = platform::GetTickMs();
      // An emotion waits for the answer to the previous one and for more than 2500 ms since it: at
      // 2500 it is refused, at 2501 it passes. EmotionAnswered lowers the pending flag.
      if (i1 >= 93 || emotionPending || now - lastEmotionTime <= 2500) return 0;
      lastEmotionTime = now;
      emotionPending = 1;
      out.U16(0x00BF);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::EmotionAnswered:
      emotionPending = 0;
      return 0;
    case GameModeMsg::RaiseSkill:
      skillLevelUpPending = 1;
      out.U16(0x0112);
      out.U16(static_cast<uint16_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::UseSkill:
      UseSkillOnTarget(i1, static_cast<uint32_t>(i2), i3, a4 != 0);
      return 0;
    case GameModeMsg::UseGroundSkill: {
      const auto* record = reinterpret_cast<const GroundSkillRequest*>(a1);
      if (!record) return 0;
      // Riding refuses the player's own skills with a chat line before the other tests are made.
      if (play.PlayerRiding() && !IsCompanionSkill(record->skillId)) {
        ChatLine(MsgText(1886), kRed);
        return 0;
      }
      if (IsItemWorkWndOpen() || !SkillUsable(record->skillId)) return 0;
      // A level of 0 in the record stands for the level the player has.
      const int level = record->level ? record->level : play.PlayerSkillLevel(record->skillId);
      out.U16(0x0AF4);
      out.U16(static_cast<uint16_t>(level));
      out.U16(static_cast<uint16_t>(record->skillId));
      out.U16(static_cast<uint16_t>(record->x));
      out.U16(static_cast<uint16_t>(record->y));
      out.U8(static_cast<uint8_t>(i2));
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::EndTargetSelection:
      // All three are reset together, so no skill stays pending once the selection ends.
      inputMode = pendingSkillId = pendingSkillLevel = 0;
      play.SetPlayerTargetSkill(false);
      return 0;
    case GameModeMsg::BeginTargetSelection: {
      if (HasWindow(WindowId::CollectionSystem) || HasWindow(WindowId::MerchantItemMyShop)) return 0;
      // The mode is set even when a2 is null; the pending skill is then left untouched.
      inputMode = i1;
      if (const auto* record = reinterpret_cast<const SkillChoiceRecord*>(a2)) {
        pendingSkillId = record->skillId;
        pendingSkillRecordValue = record->recordValue;
        // A skill with a selectable level takes the level the caller passed. Others take the level
        // from the skill info, or 0 when there is none.
        pendingSkillLevel = play.IsLevelUseSkill(record->skillId) ? i3
                                                                  : play.SkillInfoLevel(record->skillId).value_or(0);
        play.SetPlayerTargetSkill(play.IsPlayerTargetSkill(record->skillId));
      }
      return 0;
    }
    case GameModeMsg::ShoutSkill:
      ShoutSkill(i1, a2, i3);
      return 0;
    case GameModeMsg::RaiseSkillLevel:
    case GameModeMsg::LowerSkillLevel: {
      if (!play.IsLevelUseSkill(pendingSkillId)) return 0;
      const int own = play.PlayerSkillLevel(pendingSkillId);
      // The clamp below needs an upper bound of at least 1, so an unlearned skill leaves here.
      if (own <= 0) return 0;
      // The sum is made in 64 bits, so that neither adding nor negating an extreme i1 can
      // overflow.
      int64_t level = static_cast<int64_t>(pendingSkillLevel) + (message == GameModeMsg::RaiseSkillLevel ? i1 : -static_cast<int64_t>(i1));
      // With a pending level of 3 and an own level of 5, raising by 4 gives 7, cut to 5, and
      // lowering by 9 gives -6, lifted to 1.
      level = std::clamp<int64_t>(level, 1, own);
      pendingSkillLevel = static_cast<int32_t>(level);
      return 0;
    }
    case GameModeMsg::InputMode:
      return inputMode;
    case GameModeMsg::PendingSkillLevel:
      return pendingSkillLevel;
    case GameModeMsg::UseSkillFromWindow: {
      const auto* record = reinterpret_cast<const SkillChoiceRecord*>(a1);
      if (!record || ReplayPlaying()) return 0;
      const int id = record->skillId;
      // A nonzero a3 skips the riding test here, and is passed on to UseSkill below to skip it
      // there as well.
      if (i3 == 0 && play.PlayerRiding() && !IsCompanionSkill(id)) {
        ChatLine(MsgText(1886), kRed);
        CancelSkillRequest(id);
        return 0;
      }
      // The earlier selection is dropped first, so that its pending skill cannot survive into this
      // one.
      SendMsg(GameModeMsg::EndTargetSelection, 0, 0, 0, 0);
      // An a4 of -1 makes SkillUsable accept the skill unasked. It must be set before the UseSkill
      // message below, which reads it, and it holds until the next skill chosen through this case.
      ignoreSkillUseCheck = static_cast<int32_t>(a4) == -1 ? 1 : 0;
      // Target kinds map to input modes, and not in the same order: 1 gives 2, 2 gives 1, 8 gives
      // 3, 16 gives 4 and 32 gives 5. Kind 4 needs no selection and is used at once. The record
      // pointer in a1 travels on as a2 of BeginTargetSelection, the level as a3.
      switch (record->targetKind) {
        case 1: SendMsg(GameModeMsg::BeginTargetSelection, 2, a1, a2, 0); break;
        case 2: SendMsg(GameModeMsg::BeginTargetSelection, 1, a1, a2, 0); break;
        case 4: {
          // The target follows from the kind of skill: the matching companion, or else the
          // player's own account id.
          const uint32_t target = IsHomunSkill(id)  ? play.HomunId()
                                  : IsMercSkill(id) ? play.MercId()
                                                    : game_.session.AccountId();
          SendMsg(GameModeMsg::UseSkill, id, static_cast<intptr_t>(target), a2, a3);
          // With a null record this touches only the input mode, setting it to 0.
          SendMsg(GameModeMsg::BeginTargetSelection, 0, 0, 0, 0);
          break;
        }
        case 8: SendMsg(GameModeMsg::BeginTargetSelection, 3, a1, a2, 0); break;
        case 16: SendMsg(GameModeMsg::BeginTargetSelection, 4, a1, a2, 0); break;
        case 32: SendMsg(GameModeMsg::BeginTargetSelection, 5, a1, a2, 0); break;
        default: break;
      }
      return 0;
    }
    case GameModeMsg::ShakeCamera: {
      if (!view_ || !play.CameraShakeOn()) return 0;
      // 1 stays 1, values from 650 up are kept, and the rest become 0: 300 gives 0, 700 gives 700.
      const int duration = i1 == 1 ? 1 : i1 >= 650 ? i1 : 0;
      view_->StartShake(1, duration, 1.0f, 0.24f, 0.2f);
      return 0;
    }
    case GameModeMsg::UseSkillWithText: {
      const auto* record = reinterpret_cast<const SkillTextRequest*>(a1);
      if (!record || !SkillUsable(record->skillId)) return 0;
      // The text ends at its first zero byte or after 20 bytes, whichever comes first. Without a
      // zero, find returns the largest size_t and the minimum is 20.
      std::string text = record->text.substr(0, std::min(record->text.find('\0'), size_t{20}));
      // The filter gets a copy because it may change its argument; a hit refuses the whole
      // request, and otherwise the unfiltered text is sent.
      std::string filtered = text;
      if (game_.texts && game_.texts->FilterBadWords(filtered)) {
        if (game_.ui) game_.ui->Chat(3);
        ChatLine(MsgText(50), kRed);
        return 0;
      }
      const int level = record->level ? record->level : play.PlayerSkillLevel(record->skillId);
      out.U16(0x0367);
      out.U16(static_cast<uint16_t>(level));
      out.U16(static_cast<uint16_t>(record->skillId));
      out.U16(static_cast<uint16_t>(record->x));
      out.U16(static_cast<uint16_t>(record->y));
      // The text comes last and is not padded, so the packet's length varies with it.
      out.Bytes(text.data(), text.size());
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::SetShakeAmplitudes: {
      const auto* at = reinterpret_cast<const float*>(a1);
      const auto* dist = reinterpret_cast<const float*>(a2);
      const auto* lat = reinterpret_cast<const float*>(a3);
      // The three amplitudes arrive as pointers and are set together or not at all.
      if (view_ && at && dist && lat) view_->SetShakeAmplitudes(*at, *dist, *lat);
      return 0;
    }
    case GameModeMsg::Act:
      // While riding, only the actions 0 and 7 are refused; the others go out.
      if (play.PlayerRiding() && (i1 == 0 || i1 == 7)) {
        ChatLine(MsgText(1885), kRed);
        return 0;
      }
      out.U16(0x0437);
      out.U32(static_cast<uint32_t>(i2));
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::MoveTo: {
      // The player's move request: the destination as a packed cell.
      if (IsItemWorkWndOpen()) return 0;
      const int x = i1, y = i2;
      out.U16(0x035F);
      // Two 10-bit coordinates are packed into three bytes, high bits first, with the last 4 bits
      // zero. For x = 150 and y = 200 the bytes are 25, 8C and 80 in hexadecimal. A coordinate
      // above 1023 would not fit.
      out.U8(static_cast<uint8_t>(x >> 2));
      out.U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)));
      out.U8(static_cast<uint8_t>(y << 4));
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::Turn:
      out.U16(0x0361);
      out.U16(static_cast<uint16_t>(i2));
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::ChangeAttackKind:
      // A nonzero second number selects the longer packet, which carries it in 32 bits and the
      // kind in one byte; without it the kind alone goes out in 16 bits.
      if (i2 != 0) {
        out.U16(0x0980);
        out.U32(static_cast<uint32_t>(i2));
        out.U8(static_cast<uint8_t>(i1));
      } else {
        out.U16(0x01AF);
        out.U16(static_cast<uint16_t>(i1));
      }
      SendRequest(packet);
      return 0;
    default:
      return 0;
  }
}

// A refusal is fully dealt with here, chat line and cancelled request included, so callers only
// need to return.
bool CGameMode::SkillUsable(int skillId) {
  if (ignoreSkillUseCheck || Play().CanUseSkill(skillId)) return true;
  ChatLine(FormatMessage(MsgText(1460), {std::string_view(Play().SkillName(skillId))}), kRed, kRefusalKind);
  CancelSkillRequest(skillId);
  return false;
}

// The order of the tests matters: the special ids in the first switch return before the usability,
// level and sitting tests, so they are subject only to the checks above it.
void CGameMode::UseSkillOnTarget(int skillId, uint32_t target, int level, bool skipRidingTest) {
  GamePlay& play = Play();
  if (HasWindow(WindowId::CollectionSystem)) {
    CancelSkillRequest(skillId);
    return;
  }
  if (!skipRidingTest && play.PlayerRiding() && !IsCompanionSkill(skillId)) {
    ChatLine(MsgText(1886), kRed, kRefusalKind);
    CancelSkillRequest(skillId);
    return;
  }
  if (IsItemWorkWndOpen()) return;
  // The event is recorded before the target is examined, so a use that the case below turns down
  // is recorded too.
  if (skillId == 10000 && play.ReplayState() == 2) play.RecordMessageEvent(69, skillId, target, level);
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  switch (skillId) {
    case 10000: {
      if (target == play.PetId()) return;
      const PlayActorFacts actor = play.Actor(target);
      // An actor that exists with captureRefused at 0 ends here. One that is not found goes on to
      // the window.
      if (actor.exists && actor.captureRefused == 0) return;
      if (game_.ui) {
        game_.ui->MakeWindow(WindowId::PetTamingDeceive);
        game_.ui->WindowMsg(WindowId::PetTamingDeceive, 80, 0, static_cast<intptr_t>(target));
      }
      return;
    }
    case 20000:
      out.U16(0x01E5);
      out.U32(target);
      SendRequest(packet);
      return;
    case 20001:
      ChatLine("[ (val1 == 20001) ]", 0x6E96FF);
      out.U16(0x01F9);
      out.U32(target);
      SendRequest(packet);
      return;
    case 40000:
      if (target != play.PetId() && game_.ui) {
        game_.ui->MakeWindow(WindowId::CollectionSystem);
        game_.ui->WindowMsg(WindowId::CollectionSystem, 80, 0, static_cast<intptr_t>(target));
      }
      return;
    default: break;
  }
  if (HasWindow(WindowId::MerchantItemMyShop)) return;
  if (!SkillUsable(skillId)) return;
  // Level 0 asks for a lookup: first the skill info, then the second list, then 0. An entry found
  // in the skill info is final, even when its level is 0.
  if (level == 0) {
    if (const std::optional<int> known = play.SkillInfoLevel(skillId)) {
      level = *known;
    } else {
      level = play.SecondListSkillLevel(skillId).value_or(0);
    }
  }
  // Sitting stops only the player's own skills, but an open chat room stops companion skills as
  // well.
  if ((play.PlayerSitting() && !IsCompanionSkill(skillId)) || HasWindow(WindowId::ChatRoom)) {
    CancelSkillRequest(skillId);
    return;
  }
  if (skillId == 154 || skillId == 41) {
    // Skill 154 needs 40 SP and 41 needs 30. SP is tested before the cart, so a player short of
    // both sees only the SP message.
    if (play.PlayerSp() < (skillId == 154 ? 40 : 30)) {
      ChatLine(MsgText(202), kRed, kRefusalKind);
      return;
    }
    if (!play.HasCart()) {
      ChatLine(MsgText(660), kRed, kRefusalKind);
      return;
    }
    // The cart window is an addition: the ordinary skill packet at the end is still sent.
    if (skillId == 154 && game_.ui) game_.ui->MakeWindow(WindowId::SelectCart);
  }
  // This skill has its own packet and goes out through SendPacket, not SendRequest, then returns
  // before the common path.
  if (skillId == 2036) {
    out.U16(0x0B10);
    out.U16(2036);
    out.U16(static_cast<uint16_t>(level));
    out.U32(target);
    SendPacket(packet);
    if (play.InstantVar(4)) {
      // The bytes are id 0x0B11 and skill 2036 (0x07F4), low byte first. Variable 4 is cleared
      // after it, so the follow-up is sent once for each time it is set; otherwise variable 2
      // counts the use.
      SendPacket({0x11, 0x0B, 0xF4, 0x07});
      play.SetInstantVar(4, 0);
    } else {
      play.CopySkillCounter();
      play.SetInstantVar(2, play.InstantVar(2) + 1);
    }
    return;
  }
  out.U16(0x0438);
  out.U16(static_cast<uint16_t>(level));
  out.U16(static_cast<uint16_t>(skillId));
  out.U32(target);
  SendRequest(packet);
  if (skillId == 93) play.RememberSkillTarget(93, target);
}

void CGameMode::ShoutSkill(int skillId, intptr_t caster, int target) {
  GamePlay& play = Play();
  const PlayActorFacts facts = play.Caster(caster);
  bool on = skillId >= 0 && target >= 0 && !IsSilentSkill(skillId);
  // For a monster this replaces the result above, so the silent list and the sign tests do not
  // apply to it.
  if (facts.monster) on = !play.PlayerInState3();
  if (!caster || !facts.exists || !on) return;
  std::string text;
  switch (skillId) {
    case 334:
    case 335: text = play.ActorName(static_cast<uint32_t>(target)) + " !!  " + MsgText(759); break;
    case 336: {
      std::string name = play.SkillName(336);
      if (play.ServiceType() == 0) name += " ♡";
      // This text names the stored partner, not the target passed in.
      text = partnerName + " !!  " + name;
      break;
    }
    case 326:
    case 318:
    case 492: return;
    default:
      // A monster needs its shout flag only for the skills that reach this default; 334 to 336 are
      // shown without it.
      if (facts.monster && !facts.shoutFlag) return;
      text = play.SkillName(skillId) + " !!";
      break;
  }
  play.Shout(caster, text);
}
