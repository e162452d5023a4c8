#include "mode/game/messages/skills/SkillListMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/skills/SkillRequests.h"

namespace {

using gamemsg::I32;

struct SkillListContext {
  CGameMode& mode;
  GamePlay& play;
};

// a1 skill id: the answer clears the waiting mark.
intptr_t OnRaiseSkill(const GameMsg& m, SkillListContext& c) {
  c.mode.skillLevelUpPending = 1;
  c.mode.SendPacket(requests::RequestRaiseSkill(static_cast<uint16_t>(I32(m.a1))));
  return 0;
}

// a1 the kind of "/resetskill".
intptr_t OnResetFirstSkillEntry(const GameMsg& m, SkillListContext& c) {
  c.play.ResetFirstSkillEntry();
  c.mode.SendPacket(requests::RequestResetSkills(static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

// a1 the skill id of the spell list.
intptr_t OnChooseSpell(const GameMsg& m, SkillListContext& c) {
  c.mode.SendPacket(requests::RequestChooseSpell(gamemsg::U32(m.a1)));
  return 0;
}

// a1 the skill id, a2 the list's reason.
intptr_t OnChooseSpellWithReason(const GameMsg& m, SkillListContext& c) {
  c.mode.SendPacket(requests::RequestChooseSkillWithReason(static_cast<uint16_t>(I32(m.a1)), gamemsg::U32(m.a2)));
  return 0;
}

// a1 the map name, a2 the skill id.
intptr_t OnChooseWarp(const GameMsg& m, SkillListContext& c) {
  c.mode.SendPacket(requests::RequestChooseWarp(static_cast<uint16_t>(I32(m.a2)), gamemsg::TextAt(m.a1)));
  return 0;
}

intptr_t OnOpenMemo(const GameMsg&, SkillListContext& c) {
  c.mode.SendPacket(requests::RequestWarpMemo());
  return 0;
}

// a1 the cart's kind, a2 a value (0: the kind alone).
intptr_t OnChangeCart(const GameMsg& m, SkillListContext& c) {
  if (I32(m.a2) != 0) {
    c.mode.SendPacket(requests::RequestChangeCartWithValue(gamemsg::U32(m.a2), static_cast<uint8_t>(I32(m.a1))));
  } else {
    c.mode.SendPacket(requests::RequestChangeCart(static_cast<uint16_t>(I32(m.a1))));
  }
  return 0;
}

}  // namespace

void RegisterSkillListMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(SkillListContext{kit.mode, kit.mode.Play()});
  kit.router.Group("skill list", c)
      .On<&OnRaiseSkill>(GameModeMsg::RaiseSkill)
      .On<&OnResetFirstSkillEntry>(GameModeMsg::ResetFirstSkillEntry)
      .On<&OnChooseSpell>(GameModeMsg::ChooseSpell)
      .On<&OnChooseSpellWithReason>(GameModeMsg::ChooseSpellWithReason)
      .On<&OnChooseWarp>(GameModeMsg::ChooseWarp)
      .On<&OnOpenMemo>(GameModeMsg::OpenMemo)
      .On<&OnChangeCart>(GameModeMsg::ChangeAttackKind);
}
