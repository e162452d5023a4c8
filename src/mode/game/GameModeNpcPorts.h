#pragma once
// What the NPC actors and the companion AI ask of the running client: the
// player's homunculus and mercenary (their ids, the "/hoai" and "/merai"
// switches, the AI trace switch, the player's gauge values, the cells they
// may walk to) and the game mode's quest marks and message sprites. What the
// client state does not keep (the companions' attack ranges and gauges, the
// eating action) answers the defaults.
#include <functional>
#include <string>

#include "world/actors/MercenaryAI.h"
#include "world/actors/Npc.h"

class CClientState;
class CGameMode;
class CommandToggles;
class GameModeActorPorts;

class GameModeNpcPorts : public CompanionInfo, public CompanionState, public NpcMarks {
 public:
  // The chat commands' switches (the AI trace switch) may be missing: the
  // trace is then off.
  GameModeNpcPorts(CClientState& state, std::function<CGameMode*()> mode, GameModeActorPorts& ports,
                   const CommandToggles* toggles)
      : state_(state), mode_(std::move(mode)), ports_(ports), toggles_(toggles) {}

  // --- CompanionInfo
  bool IsMyHomunculusId(uint32_t id) const override;
  bool IsMyMercenaryId(uint32_t id) const override;
  bool UserScript(int kind) const override;
  // The companion commands keep no target yet: no mark is shown (said once).
  bool CompanionTarget(int kind, uint32_t& target) const override;

  // --- CompanionState
  uint32_t HomunculusId() const override;
  uint32_t MercenaryId() const override;
  // The player's (kind -1) HP, maximum HP, SP and maximum SP.
  int32_t GaugeWord(int kind, int index) const override;
  bool TraceOn() const override;
  bool IsReachableCell(int x, int y) const override;
  bool FindReachableCell(int& x, int& y) const override;
  // The companions' skill records and their ranges; the game mode's range
  // of a skill (the record's range as the data script corrects it).
  bool CompanionSkillRange(int kind, int32_t skill, int32_t& range) const override;
  int32_t SkillRange(int32_t skill, int32_t level) const override;
  bool IsPlayerTargetSkill(int32_t skill) const override;

  // --- NpcMarks
  bool FindQuestMark(uint32_t npcId, int16_t& kind, uint16_t& icon) const override;
  CMsgEffect* MakeMsgEffect(int kind, const C3dVector& at, uint32_t ownerId, bool displayed) override;

 private:
  CGameMode* Mode() const { return mode_ ? mode_() : nullptr; }

  CClientState& state_;
  std::function<CGameMode*()> mode_;
  GameModeActorPorts& ports_;
  const CommandToggles* toggles_;
 public:
  // The companion's attack delay (ms) as its record's eighth combat value
  // gives it (the homunculus's window shows it as (2000 - delay) / 10), and
  // its attack range (the homunculus record's range, the mercenary record's
  // last 16-bit value).
  uint32_t AttackInterval(int kind) const override;
  int32_t AttackRange(int kind) const override;
  // No packet or window of this edition sets entry 17 of the state map that
  // holds the homunculus's attacks: they are never held.
  bool AttacksHeld() const override { return false; }
  // The homunculus's special action is the event its feeding result leaves
  // (29: fed, its eating motion); the mercenary has none.
  void ClearSpecialAction(int kind) override;
  int32_t SpecialAction(int kind) const override;
};
