#pragma once
// CPlayer: the player's own character. The game mode hands it the player's
// clicks as messages; it keeps one pending action (attack an actor, pick up
// an item, a skill on an actor, a cell or a ground skill unit), walks toward
// the target until it is in reach and then asks the game mode for the
// request, under the rate limits of moves (350 ms), chases (450 ms, 1200 ms
// for fast targets) and attacks (1200 ms). It starts its own walk half a ping
// after asking for it, plays its death, and shows the active statuses' looks
// once per map (StatusVisuals.cpp).
#include <cstdint>
#include <utility>
#include <vector>

#include "world/actors/Pc.h"
#include "shell/ActorState.h"

// What the player's rules ask of the game mode and the client state.
class PlayerRules {
 public:
  virtual ~PlayerRules() = default;
  // The mean of the last server-time pings (ms, 0 before the first).
  virtual uint32_t AveragePing() const = 0;
  // The attack range in cells, and a skill's range.
  virtual int32_t AttackRange() const = 0;
  virtual int32_t SkillRange(int32_t skill, int32_t level) const = 0;
  // The game mode's current click action (0 a plain click that attacks).
  virtual int32_t ClickActionKind() const = 0;
  // The list of pick-up requests already sent: tests and adds.
  virtual bool PickRequested(uint32_t itemId) const = 0;
  virtual void AddPickRequest(uint32_t itemId) = 0;
  virtual void PlayBgm(const char* name) = 0;
  virtual void LaunchEffectAt(int32_t effect, const C3dVector& position, int32_t value) = 0;
  // The player's move speed (ms per cell).
  virtual int32_t MoveSpeed() const = 0;
  // The level of one of the player's skills (0 when not learnt).
  virtual int32_t SkillLevel(int32_t skill) const = 0;
  // The player's own look (job, sex, head, headgears, palettes, robe) with
  // the cell (x, y) and direction it starts on; false when the client state
  // has none.
  virtual bool OwnLook(PcLookRecord& out) const = 0;
  // The effect display option of the client (off asks the server to send
  // fewer effects, packet 0x021D).
  virtual bool EffectsShown() const = 0;
  // Makes the text window of a skill used on a cell (84 or 101) and hands it
  // the four words (skill id, cell x, cell y, level) with window message 68.
  virtual void SkillCellWindow(int32_t windowId, const int32_t* words) = 0;
  // The navigation guide learns the player's target cell after a predicted walk.
  virtual void PlayerDestination(int x, int y) = 0;
  // Each frame: while the camera information is switched on, its window (when
  // made) is drawn again with the camera of this frame.
  virtual void RefreshCameraInfo() = 0;
};

class CPlayer : public CPc {
 public:
  explicit CPlayer(const ObjectContext& context);

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void ChangeState(int newState, int flag) override;
  void RegisterStandCell() override {}
  void UnregisterStandCell() override {}

  // The active statuses' looks of the map (StatusVisuals.cpp); returns 0.
  int ApplyStatusVisuals(const std::vector<std::pair<int32_t, int32_t>>& statuses);
  // The client's active statuses through ApplyStatusVisuals, unless that
  // ran already on this map (the world's mark: a move within the map makes
  // a new player that does not show them again).
  void ApplyOwnStatusVisualsOnce() override;

  // The world cell of a point, and the player's own cell.
  void WorldToCell(float x, float z, int& cx, int& cy) const;

  int32_t destCellX = -1, destCellY = -1;
  uint32_t lastAttackTime = 0;
  uint32_t moveRequestTime = 0;
  int32_t pendingAction = 0;
  int32_t moveRequested = 0;
  int32_t attackMode = 0;
  int32_t attackSent = 0;
  int32_t deferredMove = 0;
  uint32_t targetId = 0;
  int32_t attackCount = 0;
  uint32_t lastChaseTime = 0;
  uint32_t lastMoveSendTime = 0;
  int32_t skillId = 0;
  int32_t skillLevel = 0;
  int32_t skillCellX = 0, skillCellY = 0;
  int32_t deferredCellX = -1, deferredCellY = -1;
  // Set by every state change; a skill-failure answer clears it.
  uint8_t stateRefresh = 0;

  // A cell moved past a large target, on the side of the player's line to
  // the point (x, z), by the target's radius in cells.
  void ShiftBySize(const CGameActor& target, float x, float z, int& cx, int& cy) const;
  // The target is within range cells (3D distance reduced by its size: 20
  // units for the large models, else by its radius).
  bool InReach(const CGameActor& target, int32_t range) const;

 private:
  PlayerRules* Rules() const;
  // Status 152's aura by the level of skill 441.
  void ApplyLevelEffect();
  void ModeMsg(GameModeMsg msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0);
  void ProcessPendingAction();
  void TurnTowardCell(int cx, int cy);
  void StartPredictedWalk(const MoveRecord* walk);
  // The approach cell toward a point at a range.
  void ApproachCell(float x, float z, int32_t range, int& cx, int& cy) const;
  bool StateAllowsAttack() const;
  bool StateAllowsSkill() const {
    return state == actor::kStand || state == actor::kWalk || state == actor::kHit || state >= actor::kFirstPose;
  }
  void RequestMove(int cx, int cy) { SendMsg(this, ActorMsg::RequestMove, cx, cy, 0, 0); }
  void SendAttack();
};
