/*
 * Carries a skill from its choice to the packet that uses it. A choice in a window either becomes
 * a UseSkill message at once or a BeginTargetSelection message, which leaves the click mode, skill
 * and level in the game mode until EndTargetSelection clears them. Uses on a target go on to the
 * shared steps in skillmsg; ground skills and skills with a text are tested and sent here. The
 * step and query handlers work on the same pending fields, so those must be set before a level can
 * be stepped.
 */
#include "mode/game/messages/skills/SkillMessages.h"

#include <algorithm>
#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "mode/game/messages/skills/SkillUse.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/skills/SkillRequests.h"
#include "shell/SkillTextRequest.h"
#include "ui/manager/WindowId.h"

namespace {

using gamemsg::I32;
using skillmsg::kRed;

// a1 skill, a2 target, a3 level (0: the known one), a4 not 0 skips the riding test.
intptr_t OnUseSkill(const GameMsg& m, SkillMsgContext& c) {
  skillmsg::UseSkillOnTarget(c, I32(m.a1), static_cast<uint32_t>(I32(m.a2)), I32(m.a3), m.a4 != 0);
  return 0;
}

// a1 the ground skill's record, a2 the extra byte.
intptr_t OnUseGroundSkill(const GameMsg& m, SkillMsgContext& c) {
  const auto* record = reinterpret_cast<const GroundSkillRequest*>(m.a1);
  if (!record) return 0;
  if (c.play.PlayerRiding() && !skillmsg::IsCompanionSkill(record->skillId)) {
    c.mode.ChatLine(c.mode.MsgText(1886), kRed);
    return 0;
  }
  // The window test comes first because SkillUsable is not a plain question: on refusal it writes
  // a chat line and cancels the skill's request.
  if (c.mode.IsItemWorkWndOpen() || !skillmsg::SkillUsable(c, record->skillId)) return 0;
  // A level of 0 in the record stands for the player's own level of the skill.
  const int level = record->level ? record->level : c.play.PlayerSkillLevel(record->skillId);
  c.mode.SendPacket(requests::RequestUseGroundSkill(static_cast<uint16_t>(level), static_cast<uint16_t>(record->skillId),
                                                    static_cast<uint16_t>(record->x), static_cast<uint16_t>(record->y),
                                                    static_cast<uint8_t>(I32(m.a2))));
  return 0;
}

// a1 the skill-with-text record: the text (at most 20 bytes) must pass the
// bad-word filter.
intptr_t OnUseSkillWithText(const GameMsg& m, SkillMsgContext& c) {
  const auto* record = reinterpret_cast<const SkillTextRequest*>(m.a1);
  if (!record || !skillmsg::SkillUsable(c, record->skillId)) return 0;
  // Without a NUL, find gives npos and the minimum is 20; with a NUL at position 5 only the first
  // 5 bytes are kept.
  const std::string text = record->text.substr(0, std::min(record->text.find('\0'), size_t{20}));
  // The filter gets a copy it may change, since the packet below carries the text as it was typed.
  // Without a texts port the text goes unfiltered.
  std::string filtered = text;
  if (c.texts && c.texts->FilterBadWords(filtered)) {
    if (c.ui) c.ui->RaiseChat();
    c.mode.ChatLine(c.mode.MsgText(50), kRed);
    return 0;
  }
  const int level = record->level ? record->level : c.play.PlayerSkillLevel(record->skillId);
  c.mode.SendPacket(requests::RequestUseSkillWithText(static_cast<uint16_t>(level),
                                                      static_cast<uint16_t>(record->skillId),
                                                      static_cast<uint16_t>(record->x),
                                                      static_cast<uint16_t>(record->y), text));
  return 0;
}

intptr_t OnEndTargetSelection(const GameMsg&, SkillMsgContext& c) {
  c.mode.inputMode = c.mode.pendingSkillId = c.mode.pendingSkillLevel = 0;
  c.play.SetPlayerTargetSkill(false);
  return 0;
}

// a1 the click mode, a2 the skill record (or none), a3 the level.
intptr_t OnBeginTargetSelection(const GameMsg& m, SkillMsgContext& c) {
  CGameMode& mode = c.mode;
  GamePlay& play = c.play;
  // While either window is open no selection starts, and the mode and pending skill stay as they
  // were.
  if (mode.HasWindow(WindowId::CollectionSystem) || mode.HasWindow(WindowId::MerchantItemMyShop)) return 0;
  mode.inputMode = I32(m.a1);
  // Without a record only the click mode changes; the pending skill and level are kept.
  if (const auto* record = reinterpret_cast<const SkillChoiceRecord*>(m.a2)) {
    mode.pendingSkillId = record->skillId;
    mode.pendingSkillRecordValue = record->recordValue;
    // Only a skill with a selectable level takes the level from a3. The others take the one in the
    // skill information, or 0 when it has none.
    mode.pendingSkillLevel =
        play.IsLevelUseSkill(record->skillId) ? I32(m.a3) : play.SkillInfoLevel(record->skillId).value_or(0);
    play.SetPlayerTargetSkill(play.IsPlayerTargetSkill(record->skillId));
  }
  return 0;
}

intptr_t OnShoutSkill(const GameMsg& m, SkillMsgContext& c) {
  skillmsg::ShoutSkill(c, I32(m.a1), m.a2, I32(m.a3));
  return 0;
}

// a1 steps up or down: the pending level stays between 1 and the player's own.
intptr_t OnStepSkillLevel(const GameMsg& m, SkillMsgContext& c) {
  CGameMode& mode = c.mode;
  if (!c.play.IsLevelUseSkill(mode.pendingSkillId)) return 0;
  const int own = c.play.PlayerSkillLevel(mode.pendingSkillId);
  // The clamp below needs an upper bound of at least 1, so a skill the player does not have must
  // leave here.
  if (own <= 0) return 0;
  const int64_t step = I32(m.a1);
  // Summed in 64 bits so that a large step cannot overflow before the clamp. With level 3 pending
  // and 5 known, a step of 4 gives 7 and ends at 5 when raising, or -1 and ends at 1 when
  // lowering.
  int64_t level = static_cast<int64_t>(mode.pendingSkillLevel) + (m.id == GameModeMsg::RaiseSkillLevel ? step : -step);
  level = std::clamp<int64_t>(level, 1, own);
  mode.pendingSkillLevel = static_cast<int32_t>(level);
  return 0;
}

intptr_t OnInputMode(const GameMsg&, SkillMsgContext& c) { return c.mode.inputMode; }

intptr_t OnPendingSkillLevel(const GameMsg&, SkillMsgContext& c) { return c.mode.pendingSkillLevel; }

// A skill aimed at the user goes at once; the others wait for a target in
// the click mode of their target kind.
void AimSkillFromWindow(const GameMsg& m, SkillMsgContext& c, int skillId, int targetKind) {
  CGameMode& mode = c.mode;
  int clickMode = 0;
  // Target kinds are single bits and click modes are not in the same order: kind 1 gives mode 2
  // and kind 2 gives mode 1.
  switch (targetKind) {
    case 1: clickMode = 2; break;
    case 2: clickMode = 1; break;
    case 4: {
      // The user is whoever owns the skill: the homunculus, the mercenary or else the player.
      const uint32_t target = IsHomunSkill(skillId)  ? c.play.HomunId()
                              : IsMercSkill(skillId) ? c.play.MercId()
                                                     : c.session.AccountId();
      // The window's a2 and a3 move on to become UseSkill's a3 (level) and a4 (skip the riding
      // test).
      mode.SendMsg(GameModeMsg::UseSkill, skillId, static_cast<intptr_t>(target), m.a2, m.a3);
      // Mode 0 without a record puts the click mode back to 0, as no target is awaited.
      mode.SendMsg(GameModeMsg::BeginTargetSelection, 0, 0, 0, 0);
      return;
    }
    case 8: clickMode = 3; break;
    case 16: clickMode = 4; break;
    case 32: clickMode = 5; break;
    // With any other kind nothing is sent; the caller has already ended the earlier selection.
    default: return;
  }
  mode.SendMsg(GameModeMsg::BeginTargetSelection, clickMode, m.a1, m.a2, 0);
}

// a1 the skill record, a2 the level, a3 not 0 skips the riding test, a4 -1
// skips the usable-skill test.
intptr_t OnUseSkillFromWindow(const GameMsg& m, SkillMsgContext& c) {
  CGameMode& mode = c.mode;
  const auto* record = reinterpret_cast<const SkillChoiceRecord*>(m.a1);
  if (!record || mode.ReplayPlaying()) return 0;
  const int id = record->skillId;
  if (I32(m.a3) == 0 && c.play.PlayerRiding() && !skillmsg::IsCompanionSkill(id)) {
    mode.ChatLine(mode.MsgText(1886), kRed);
    mode.CancelSkillRequest(id);
    return 0;
  }
  // The earlier selection ends before the new one begins, because BeginTargetSelection can return
  // early and would otherwise leave the old skill pending.
  mode.SendMsg(GameModeMsg::EndTargetSelection, 0, 0, 0, 0);
  // Must be set before aiming, since SkillUsable reads it. It is not cleared afterwards, so it
  // also holds for the use that follows a later click on a target. Any a4 other than -1 switches
  // the test back on.
  mode.ignoreSkillUseCheck = I32(m.a4) == -1 ? 1 : 0;
  AimSkillFromWindow(m, c, id, record->targetKind);
  return 0;
}

}  // namespace

void RegisterSkillMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(SkillMsgContext{kit.mode, kit.mode.Play(), kit.game.session, kit.game.ui, kit.game.texts});
  kit.router.Group("skills", c)
      .On<&OnUseSkill>(GameModeMsg::UseSkill)
      .On<&OnUseGroundSkill>(GameModeMsg::UseGroundSkill)
      .On<&OnUseSkillWithText>(GameModeMsg::UseSkillWithText)
      .On<&OnUseSkillFromWindow>(GameModeMsg::UseSkillFromWindow)
      .On<&OnEndTargetSelection>(GameModeMsg::EndTargetSelection)
      .On<&OnBeginTargetSelection>(GameModeMsg::BeginTargetSelection)
      .On<&OnStepSkillLevel>(GameModeMsg::RaiseSkillLevel, GameModeMsg::LowerSkillLevel)
      .On<&OnInputMode>(GameModeMsg::InputMode)
      .On<&OnPendingSkillLevel>(GameModeMsg::PendingSkillLevel)
      .On<&OnShoutSkill>(GameModeMsg::ShoutSkill);
}
