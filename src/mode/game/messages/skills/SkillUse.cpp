/*
 * Decides whether a skill may be used, sends its packet and builds the shout over its caster.
 * UseSkillOnTarget runs its tests in a fixed order: open windows and riding, then the special
 * values that are no skills, then the usable-skill test, the level, sitting and the cart. The
 * first test that fails ends the use, often with a chat line or a cancelled request. ShoutSkill
 * stands apart and only picks a text for the caster's balloon.
 */
#include "mode/game/messages/skills/SkillUse.h"

#include <optional>
#include <string>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/family/FamilyRequests.h"
#include "requests/skills/SkillRequests.h"
#include "ui/manager/WindowId.h"
#include "shell/ReplayState.h"

namespace skillmsg {

namespace {

// Skills whose use shows no shout balloon over a player caster.
bool IsSilentSkill(int id) {
  for (int silent : {40, 41, 51, 135, 389, 2033, 2247, 2290, 2342, 2535, 3001, 5382, 5383})
    if (id == silent) return true;
  return false;
}

// The values that are no skills: taming (10000), the requests 20000 and 20001
// and the collection machine (40000). True when the value was one of them.
bool UseSpecialValue(SkillMsgContext& c, int value, uint32_t target) {
  GamePlay& play = c.play;
  switch (value) {
    case 10000: {
      // True here means handled, not successful: the caller stops and sends no skill packet.
      if (target == play.PetId()) return true;
      const PlayActorFacts actor = play.Actor(target);
      // The window opens for an actor that is not found or whose captureRefused is not 0.
      if (actor.exists && actor.captureRefused == 0) return true;
      if (c.ui) {
        c.ui->MakeWindow(WindowId::PetTamingDeceive);
        c.ui->SendWindowMsg(WindowId::PetTamingDeceive, WindowMsg::SetModeMessage, 0, static_cast<intptr_t>(target));
      }
      return true;
    }
    case 20000: c.mode.SendPacket(requests::Request01E5(target)); return true;
    case 20001:
      c.mode.ChatLine("[ (val1 == 20001) ]", 0x6E96FF);
      c.mode.SendPacket(requests::RequestAdoption(target));
      return true;
    case 40000:
      if (target != play.PetId() && c.ui) {
        c.ui->MakeWindow(WindowId::CollectionSystem);
        c.ui->SendWindowMsg(WindowId::CollectionSystem, WindowMsg::SetModeMessage, 0, static_cast<intptr_t>(target));
      }
      return true;
    default: return false;
  }
}

// The level the player knows the skill at: the skill information's, else the
// second skill list's, else 0.
int KnownLevel(GamePlay& play, int skillId) {
  // A level of 0 in the skill information still counts as found, so the second list is asked only
  // when there is no entry.
  if (const std::optional<int> known = play.SkillInfoLevel(skillId)) return *known;
  return play.SecondListSkillLevel(skillId).value_or(0);
}

// The cart skills (154 and 41) need SP and a cart; 154 opens the cart choice.
bool CartSkillReady(SkillMsgContext& c, int skillId) {
  if (skillId != 154 && skillId != 41) return true;
  // Skill 154 needs 40 SP and skill 41 needs 30: with 35 SP only 41 passes. SP comes before the
  // cart, so a player lacking both sees only the SP line.
  if (c.play.PlayerSp() < (skillId == 154 ? 40 : 30)) {
    c.mode.ChatLine(c.mode.MsgText(202), kRed, kRefusalKind);
    return false;
  }
  if (!c.play.HasCart()) {
    c.mode.ChatLine(c.mode.MsgText(660), kRed, kRefusalKind);
    return false;
  }
  // Opening the choice does not end the use; the caller still sends the skill's packet.
  if (skillId == 154 && c.ui) c.ui->MakeWindow(WindowId::SelectCart);
  return true;
}

// Skill 2036 goes in two steps: the first arms the second (client variable 4).
void UseChargedSkill(SkillMsgContext& c, int level, uint32_t target) {
  GamePlay& play = c.play;
  // This packet goes in both steps. The release follows only if variable 4 is already set, and
  // clearing it makes the next use a first step again.
  c.mode.SendPacket(requests::RequestChargeSkill(2036, static_cast<uint16_t>(level), target));
  if (play.InstantVar(4)) {
    c.mode.SendPacket(requests::RequestReleaseChargedSkill(2036));
    play.SetInstantVar(4, 0);
  } else {
    play.CopySkillCounter();
    play.SetInstantVar(2, play.InstantVar(2) + 1);
  }
}

}  // namespace

bool IsCompanionSkill(int id) { return IsHomunSkill(id) || IsMercSkill(id); }

bool SkillUsable(SkillMsgContext& c, int skillId) {
  // The mark is tested first and lets even a skill pass that CanUseSkill would refuse.
  if (c.mode.ignoreSkillUseCheck || c.play.CanUseSkill(skillId)) return true;
  c.mode.ChatLine(FormatMessage(c.mode.MsgText(1460), {std::string_view(c.play.SkillName(skillId))}), kRed,
                  kRefusalKind);
  c.mode.CancelSkillRequest(skillId);
  return false;
}

void UseSkillOnTarget(SkillMsgContext& c, int skillId, uint32_t target, int level, bool skipRidingTest) {
  CGameMode& mode = c.mode;
  GamePlay& play = c.play;
  if (mode.HasWindow(WindowId::CollectionSystem)) {
    mode.CancelSkillRequest(skillId);
    return;
  }
  if (!skipRidingTest && play.PlayerRiding() && !IsCompanionSkill(skillId)) {
    mode.ChatLine(mode.MsgText(1886), kRed, kRefusalKind);
    mode.CancelSkillRequest(skillId);
    return;
  }
  if (mode.IsItemWorkWndOpen()) return;
  // Recorded before the special values are handled, because 10000 returns on the next line and
  // would never reach a later step.
  if (skillId == 10000 && play.ReplayState() == replay::kRecording) play.RecordMessageEvent(69, skillId, target, level);
  // The special values must leave before SkillUsable, which would look them up as skills.
  if (UseSpecialValue(c, skillId, target)) return;
  if (mode.HasWindow(WindowId::MerchantItemMyShop)) return;
  if (!SkillUsable(c, skillId)) return;
  // If neither list knows the skill the level stays 0 and is sent so.
  if (level == 0) level = KnownLevel(play, skillId);
  // Companion skills pass while the player sits, but an open chat room stops them too.
  if ((play.PlayerSitting() && !IsCompanionSkill(skillId)) || mode.HasWindow(WindowId::ChatRoom)) {
    mode.CancelSkillRequest(skillId);
    return;
  }
  if (!CartSkillReady(c, skillId)) return;
  // Skill 2036 sends its own packets, so the common one below must not follow.
  if (skillId == 2036) return UseChargedSkill(c, level, target);
  mode.SendPacket(requests::RequestUseSkill(static_cast<uint16_t>(level), static_cast<uint16_t>(skillId), target));
  if (skillId == 93) play.RememberSkillTarget(93, target);
}

void ShoutSkill(SkillMsgContext& c, int skillId, intptr_t caster, int target) {
  GamePlay& play = c.play;
  const PlayActorFacts facts = play.Caster(caster);
  bool on = skillId >= 0 && target >= 0 && !IsSilentSkill(skillId);
  // For a monster this replaces the whole test, so the silent list and the sign of the ids count
  // only for other casters.
  if (facts.monster) on = !play.PlayerInState3();
  if (!caster || !facts.exists || !on) return;
  std::string text;
  switch (skillId) {
    // These two name the target, not the caster: the target's name, then " !!  " and message 759.
    case 334:
    case 335: text = play.ActorName(static_cast<uint32_t>(target)) + " !!  " + c.mode.MsgText(759); break;
    case 336: {
      std::string name = play.SkillName(336);
      if (play.ServiceType() == 0) name += " ♡";
      text = c.mode.partnerName + " !!  " + name;
      break;
    }
    case 326:
    case 318:
    case 492: return;
    default:
      // A monster needs its shout flag for an ordinary skill; the cases above do not ask for it.
      if (facts.monster && !facts.shoutFlag) return;
      text = play.SkillName(skillId) + " !!";
      break;
  }
  play.Shout(caster, text);
}

}  // namespace skillmsg
