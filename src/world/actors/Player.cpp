// The player's own character: click requests as pending actions, chasing
// and reach, the request rate limits, the predicted walk, turning toward a
// clicked cell and death.
#include "world/actors/Player.h"

#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "requests/actors/ActorRequests.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "world/ground/CellSpace.h"
#include "world/actors/GrannyActor.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"

namespace {

constexpr uint32_t kAttackInterval = 1200;
constexpr uint32_t kMoveInterval = 350;

// Unsigned subtraction keeps this right when the tick counter wraps: now 100 and since 0xFFFFFF9C
// differ by 200. A difference equal to the interval is not enough yet.
bool Elapsed(uint32_t now, uint32_t since, uint32_t interval) { return now - since > interval; }

// ((trunc(angle) + 180) / 45) mod 8 with C remainders.
int AngleToDir(float a) { return ((static_cast<int>(a) + 180) / 45) % 8; }

}  // namespace

CPlayer::CPlayer(const ObjectContext& context) : CPc(context) {
  const uint32_t now = platform::GetTickMs();
  // The stamps lie one attack interval back, so the first move request passes at once and the
  // first attack as soon as one more millisecond has gone by.
  lastAttackTime = lastChaseTime = lastMoveSendTime = now - kAttackInterval;
  if (ActorClient* client = Client()) gid = static_cast<int32_t>(client->PlayerAccountId());
  objectType = 0;
  PcLookRecord look;
  const bool own = Rules() && Rules()->OwnLook(look);
  // The player stands on the client state's cell (the map's start or the
  // arrival cell of a move), on the ground there, facing its direction.
  if (own) {
    if (const CWorld* world = context_.world; world && world->attr) {
      world->CellToWorld(look.x, look.y, pos.x, pos.z);
      pos.y = world->attr->GetHeight(pos.x, pos.z);
    }
    // Directions map to stored angles in steps of 45: 0 gives 180, 4 gives 0 and 6 gives 90.
    angle = static_cast<float>(((look.dir + 4) * 45) % 360);
  }
  // It starts standing, with no cell to walk to.
  ChangeState(actor::kStand, 1);
  // Dressed from the client state's own look, with the client's three
  // body-state words standing in the actor while the look is applied; then
  // the actor's own words come back and the client's are applied with their
  // looks (a hidden or poisoned player shows so at once).
  const int32_t ownBody = bodyState;
  const uint32_t ownOption = option, ownHealth = healthState;
  if (own) {
    moveSpeed = Rules()->MoveSpeed();
    bodyState = look.bodyState;
    option = look.option;
    healthState = static_cast<uint32_t>(look.healthState);
    // The body variant and style are set before SetAppearance because the palette path built there
    // reads them; the style needs no reload of its own for the same reason.
    SetBodyVariant(look.bodyVariant);
    SetBodyStyle(look.bodyStyle, false);
    SetAppearance(look.job, look.sex, look.head, look.weapon, look.weaponHigh, look.accessory1, look.accessory2,
                  look.accessory3, look.headPalette, look.bodyPalette, look.option);
    SetRobe(look.robe, false);
  }
  // The special form the player had takes hold again.
  if (ActorClient* client = Client(); client && client->PlayerSpecialForm() != 0)
    SendMsg(this, ActorMsg::StatusChange, 856, 1, client->PlayerSpecialForm(), 0);
  if (own) {
    bodyState = ownBody;
    option = ownOption;
    healthState = ownHealth;
    SetOptions(look.bodyState, look.option, static_cast<uint32_t>(look.healthState), 0);
  }
  // The status effect, the looks of the active statuses, and the server told
  // whether effects are shown.
  SendMsg(this, ActorMsg::EndEffect, 164, 0, 0, 0);
  LaunchStatusAura();
  ApplyOwnStatusVisualsOnce();
  if (ActorMode* mode = Mode()) {
    const bool shown = !Rules() || Rules()->EffectsShown();
    mode->SendPacket(requests::RequestEffectsHidden(shown ? 0 : 1));
  }
}

void CPlayer::ApplyOwnStatusVisualsOnce() {
  // Once a map: the world that marks it is made anew on entering a map and
  // kept by a move within the map, whose new player does not show them again.
  if (CWorld* world = context_.world) {
    if (world->statusVisualsApplied) return;
    world->statusVisualsApplied = 1;
  }
  const ActorClient* client = Client();
  ApplyStatusVisuals(client ? client->ActiveStatuses() : std::vector<std::pair<int32_t, int32_t>>{});
}

PlayerRules* CPlayer::Rules() const { return context_.actors ? context_.actors->playerRules : nullptr; }

void CPlayer::ModeMsg(GameModeMsg msg, intptr_t p1, intptr_t p2, intptr_t p3) {
  if (ActorMode* mode = Mode()) mode->SendModeMsg(msg, p1, p2, p3);
}

void CPlayer::WorldToCell(float x, float z, int& cx, int& cy) const {
  const C3dAttr* attr = context_.world ? context_.world->attr : nullptr;
  const float size = attr ? static_cast<float>(attr->CellSize()) : 5.0f;
  const int w = attr ? attr->Width() : 0, h = attr ? attr->Height() : 0;
  // The world origin lies at the middle of the map. floor, unlike a plain cast, keeps negative
  // positions in the right cell: with size 5 and width 100, x = -0.1 gives -1 + 50 = 49.
  cx = static_cast<int>(std::floor(x / size)) + w / 2;
  cy = static_cast<int>(std::floor(z / size)) + h / 2;
}

// The Queue messages only record an action and its target; ProcessPendingAction walks there and
// carries it out from OnProcess. A message without a case goes on to CPc.
void CPlayer::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) {
  const auto message = static_cast<ActorMsg>(msg);
  const int32_t p1 = static_cast<int32_t>(par1), p2 = static_cast<int32_t>(par2);
  const bool seated = state == actor::kSit;
  const bool bit1 = (option & 0x2) != 0;
  const uint32_t now = platform::GetTickMs();
  switch (message) {
    case ActorMsg::Move: StartPredictedWalk(reinterpret_cast<const MoveRecord*>(static_cast<intptr_t>(par1))); return;
    case ActorMsg::Stand: ChangeState(actor::kStand, 1); return;
    case ActorMsg::RequestPredictedWalk:
      // The walk is not started here; OnProcess waits half the average ping first and then sends
      // Move.
      moveRequested = 1;
      moveRequestTime = now;
      destCellX = p1;
      destCellY = p2;
      return;
    case ActorMsg::QueueAttack: {
      if (seated || bit1 || !context_.world) return;
      const CGameActor* target = context_.world->GetActor(static_cast<uint32_t>(p1));
      if (!target) return;
      targetId = static_cast<uint32_t>(p1);
      attackSent = 0;
      attackMode = p2;
      attackCount = 0;
      // Action 5 is chosen when the target's moveSpeed exceeds four thirds of the player's: with
      // 150 here the limit is 200, so 201 gives 5 and 200 gives 1. The two differ in how
      // ProcessPendingAction chases.
      pendingAction = static_cast<uint32_t>((moveSpeed * 4) / 3) < static_cast<uint32_t>(target->moveSpeed) ? 5 : 1;
      return;
    }
    case ActorMsg::CancelAction:
      // targetId, attackMode and the skill fields are left alone. SendAttack relies on that: in
      // mode 2 it cancels first and then sends AttackOnce, which still reads targetId.
      attackSent = 0;
      pendingAction = 0;
      ModeMsg(GameModeMsg::SetClickState, 0);
      return;
    case ActorMsg::StopAttack:
      if (pendingAction == 3) {
        ModeMsg(GameModeMsg::SetClickState, 0);
        return;
      }
      if (pendingAction != 1 && pendingAction != 5 && pendingAction != 6) return;
      if (attackMode != 0) {
        // Mode 2 lets one more attack through if none has been sent yet, since SendAttack then
        // cancels as it sends; if one has been sent, the action ends now.
        attackMode = 2;
        if (attackCount != 0) {
          SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
          ModeMsg(GameModeMsg::StopAttack);
        }
      }
      return;
    case ActorMsg::TurnTowardCell:
      if (state == actor::kStand || state == actor::kHit || state == actor::kSit) TurnTowardCell(p1, p2);
      return;
    case ActorMsg::WalkToCell:
      SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
      if (state == actor::kAttack || state == actor::kPickUp || state == actor::kSit) {
        // The walk is not requested while attacking, picking up or sitting; the cell is kept until
        // ChangeState is next called in such a state. A newer click overwrites it.
        deferredMove = 1;
        deferredCellX = p1;
        deferredCellY = p2;
      } else {
        deferredMove = 0;
        deferredCellX = deferredCellY = -1;
        SendMsg(this, ActorMsg::RequestMove, p1, p2, 0, 0);
      }
      return;
    case ActorMsg::QueuePickUp:
      if (seated || bit1) return;
      pendingAction = 2;
      targetId = static_cast<uint32_t>(p1);
      return;
    case ActorMsg::AttackOnce: ModeMsg(GameModeMsg::Act, 0, static_cast<intptr_t>(targetId)); return;
    case ActorMsg::SitOrStand:
    case ActorMsg::SitOrStandByKey:
      if (bit1) return;
      if (state == actor::kStand)
        ModeMsg(GameModeMsg::Act, 2, static_cast<intptr_t>(targetId));
      else if (state == actor::kSit)
        ModeMsg(GameModeMsg::Act, 3, static_cast<intptr_t>(targetId));
      return;
    case ActorMsg::AttackRepeatedly: {
      const CGameActor* target = context_.world ? context_.world->GetActor(targetId) : nullptr;
      if (target && target->objectType == 7) return;
      ModeMsg(GameModeMsg::Act, 7, static_cast<intptr_t>(targetId));
      return;
    }
    case ActorMsg::QueueSkillOnActor:
      if (seated) return;
      if (bit1 && p2 != 137 && p2 != 212 && p2 != 529 && p2 != 530 && p2 != 592) return;
      pendingAction = 3;
      targetId = static_cast<uint32_t>(p1);
      skillId = p2;
      return;
    case ActorMsg::UseSkillOnTarget:
      ModeMsg(GameModeMsg::UseSkill, skillId, static_cast<intptr_t>(targetId), skillLevel);
      return;
    case ActorMsg::QueueChaseAttack:
      if (seated || bit1) return;
      pendingAction = pendingAction == 1 ? 5 : 1;
      targetId = static_cast<uint32_t>(p1);
      // With the chase stamp moved back and the destination set to -1 below, neither the chase
      // limit nor the old destination holds up the new approach.
      lastChaseTime = now - kAttackInterval;
      attackSent = 0;
      attackCount = 0;
      destCellX = destCellY = -1;
      return;
    case ActorMsg::QueueSkillOnCell:
      if (seated) return;
      if (bit1 && p1 != 137 && p1 != 212 && p1 != 529 && p1 != 530) return;
      pendingAction = 4;
      skillId = p1;
      skillCellX = p2;
      skillCellY = static_cast<int32_t>(par3);
      targetId = 0;
      return;
    case ActorMsg::UseSkillOnCell: {
      // The receiver gets a pointer to this local array, so the words must be read before the call
      // returns.
      int32_t words[4] = {skillId, skillCellX, skillCellY, skillLevel};
      if (skillId == 125 || skillId == 220) {
        if (PlayerRules* rules = Rules()) rules->SkillCellWindow(skillId == 125 ? 84 : 101, words);
        return;
      }
      intptr_t length = 0;
      if ((skillId == 264 || skillId == 2564) && context_.world) {
        // The walk to the cell decides how far the skill carries.
        const FineCell from = CellSpace(context_.world->attr).WorldToCellFine(pos.x, pos.z);
        CPathInfo route;
        if (context_.world->PathFinder().FindPath(platform::GetTickMs(), from.x, from.y, from.subX, from.subY, skillCellX,
                                                  skillCellY, 150, route, 15))
          length = static_cast<intptr_t>(route.StepCount());
      }
      ModeMsg(GameModeMsg::UseGroundSkill, reinterpret_cast<intptr_t>(words), length);
      return;
    }
    case ActorMsg::SetSkillLevel: skillLevel = p1; return;
    case ActorMsg::RequestMove:
      // A request within 350 ms of the last one sent is dropped, not kept for later, and does not
      // move the stamp.
      if (Elapsed(now, lastMoveSendTime, kMoveInterval)) {
        lastMoveSendTime = now;
        ModeMsg(GameModeMsg::MoveTo, p1, p2);
      }
      return;
    case ActorMsg::QueueSkillOnUnit: {
      if (seated || bit1) return;
      const auto* record = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(par2));
      pendingAction = 6;
      if (record) {
        skillId = record[1];
        skillLevel = record[3];
      }
      targetId = static_cast<uint32_t>(p1);
      attackMode = static_cast<int32_t>(par3);
      attackSent = 0;
      attackCount = 0;
      return;
    }
    case ActorMsg::ResetPath: path.Clear(); return;
    default: CPc::SendMsg(sender, msg, par1, par2, par3, par4); return;
  }
}

void CPlayer::ChangeState(int n, int flag) {
  // Death is final here: no later state, not even a repeat of kDead, gets through to the base
  // class.
  if (state == actor::kDead) return;
  stateRefresh = 1;
  if (n != actor::kWalk) destCellX = destCellY = -1;
  // state still has its old value at this point because the base class is called last, so the test
  // sees the state being left. The flag is cleared before the move is sent, so it goes out once.
  if (deferredMove && (state == actor::kAttack || state == actor::kPickUp || state == actor::kSit)) {
    deferredMove = 0;
    const int x = deferredCellX, y = deferredCellY;
    deferredCellX = deferredCellY = -1;
    SendMsg(this, ActorMsg::RequestMove, x, y, 0, 0);
  }
  if (n == actor::kDead) {
    if (PlayerRules* rules = Rules()) rules->PlayBgm("BGM\\00.mp3");
    ModeMsg(GameModeMsg::GroundCursorCountdown);
    if (PlayerRules* rules = Rules()) rules->LaunchEffectAt(372, pos, 300);
    // The flipped display of a status ends with death.
    if (CRenderer* renderer = context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer()
                                                                            : nullptr)
      renderer->Overlays().screenDistortionFrames = 0;
  }
  CPc::ChangeState(n, flag);
}

bool CPlayer::OnProcess() {
  // Stone and ice hold the motion again, whatever let it go since.
  CheckStoneHold();
  UpdateOptionEffects();
  ProcessDelayedActions();
  UpdateBalloons();
  UpdateHpGauge();
  EndHitFlash(*this, platform::GetTickMs());
  if (colorA != 255 || colorR != 255 || colorG != 255 || colorB != 255) AddArgb(8, 8, 8, 8);
  const uint32_t now = platform::GetTickMs();
  if (moveRequested == 1) {
    PlayerRules* rules = Rules();
    const uint32_t half = (rules ? rules->AveragePing() : 0u) / 2u;
    // The signed difference survives a wrap of the tick counter. With a request at 1000 and an
    // average ping of 80 the walk starts once now is past 1040; the 0 in the first parameter means
    // no walk record.
    if (static_cast<int32_t>(now - (moveRequestTime + half)) > 0) SendMsg(this, ActorMsg::Move, 0, 0, 0, 0);
  }
  ProcessPendingAction();
  const bool keep = ProcessState();
  PlayFrameSounds();
  UpdateCostumeMark(GetSpriteOverrideJob() > 0);
  // The camera information readout follows the camera while it is shown.
  if (PlayerRules* rules = Rules()) rules->RefreshCameraInfo();
  return keep;
}

void CPlayer::StartPredictedWalk(const MoveRecord* walk) {
  moveRequested = 0;
  PlayerRules* rules = Rules();
  const int speed = rules ? rules->MoveSpeed() : moveSpeed;
  // A walk record (the map server's walk of the player) gives the start time,
  // the fine start cell and the destination; without one (or when its start
  // gives no path) the player walks from its fine cell of this frame to the
  // cell it asked for.
  if (walk) destCellX = walk->dstX, destCellY = walk->dstY;
  pathTime = walk ? static_cast<uint32_t>(walk->startTime) : ServerNow();
  const int x = destCellX, y = destCellY;
  bool found = walk && SetPath(walk->srcX, walk->srcY, walk->srcSubX, walk->srcSubY, x, y, speed);
  if (!found) {
    const FineCell from = CellSpace(context_.world ? context_.world->attr : nullptr).WorldToCellFine(pos.x, pos.z);
    found = SetPath(from.x, from.y, from.subX, from.subY, x, y, speed);
  }
  if (found) {
    cellX = x;
    cellY = y;
    ChangeState(actor::kWalk, 1);
    destCellX = x, destCellY = y;
  }
  if (PlayerRules* r = Rules()) r->PlayerDestination(cellX, cellY);
}

void CPlayer::TurnTowardCell(int cx, int cy) {
  float x = 0, z = 0;
  if (context_.world) context_.world->CellToWorld(cx, cy, x, z);
  const float a = GetDirectionAngle(pos.x, pos.z, x, z);
  // Adding 22.5, half a sector, rounds to the nearest of the eight directions instead of down. For
  // a = 90: 112 + 180 = 292, and 292 / 45 gives 6.
  const int i = AngleToDir(a + 22.5f);
  // The facing angle stays unreduced (180 to 495): a body angle just under it
  // less a full turn gives a negative step, which turns the whole body.
  const int f = (i + 4) * 45;
  // k counts the 45-degree steps from the wanted direction to the body. With angle 135 and f 450:
  // -315 + 360 = 45, so k is 1. With angle 0 and f 495: -495 + 360 = -135, step -3, raised to 5.
  int k = static_cast<int>(angle - static_cast<float>(f));
  if (k < 0) k += 360;
  k /= 45;
  if (k < 0) k += 8;
  if (k >= 8) k -= 8;
  int body = static_cast<int>(angle);
  int h = headDir;
  switch (k) {
    case 0:
    case 4: h = 0, body = f; break;
    case 1:
      // One step off, the first click turns only the head; a second, with the head already there,
      // turns the body and straightens the head.
      if (h == 1) h = 0, body = f;
      else h = 1;
      break;
    case 2:
    // The body goes to the direction next to the wanted one and the head covers the last step, so
    // both together look at the cell.
    case 3: h = 1, body = (f + 45) % 360; break;
    case 7:
      if (h == 2) h = 0, body = f;
      else h = 2;
      break;
    default: h = 2, body = f - 45 < 0 ? f - 45 + 360 : f - 45; break;
  }
  headDir = h;
  curMotion = h;
  // The body value may be as large as 495 here; AngleToDir reduces it, and the angle is stored as
  // a multiple of 45 below 360, the same form the constructor uses. For 450 the direction is 6 and
  // the angle 90.
  const int dir = AngleToDir(static_cast<float>(body));
  angle = static_cast<float>(((dir + 4) * 45) % 360);
  ModeMsg(GameModeMsg::Turn, dir, h);
}

bool CPlayer::StateAllowsAttack() const {
  const int d = GetDisplayJob();
  const bool basic = state == actor::kStand || state == actor::kWalk || state == actor::kHit;
  // These jobs may attack out of a skill or a cast as well; the next group also out of the states
  // from kFirstPose up.
  if (d == 16 || d == 4017 || d == 4039) return basic || state == actor::kSkillAttack || state == actor::kCasting;
  if ((d >= 4046 && d <= 4330) || d == 24 || d == 25)
    return basic || state == actor::kSkillAttack || state == actor::kCasting || state >= actor::kFirstPose;
  return basic;
}

namespace {

// The two large models (style 1) of the model actors count as big targets.
bool IsLargeModel(const CGameActor& target) {
  const auto* model = dynamic_cast<const C3dGrannyGameActor*>(&target);
  return model && model->modelStyle == 1;
}

}  // namespace

bool CPlayer::InReach(const CGameActor& target, int32_t range) const {
  float d = GetDistance3D(target.pos.x, target.pos.y, target.pos.z);
  const double radius = target.GetNpcLocationRadius();
  // A target's size shortens the distance: 20 for a large model, otherwise (radius + 1) * 4, so
  // radius 2 takes off 12. A radius of 0 takes off nothing.
  if (IsLargeModel(target)) d -= 20.0f;
  else if (radius > 0) d -= static_cast<float>((radius + 1) * 4);
  d = std::max(0.0f, d);
  // Range 1 allows 10.5 units. With radius 2 and a distance of 22 the remainder is 10, which is in
  // reach.
  return d <= static_cast<float>(range) * 5.0f + 5.5f;
}

void CPlayer::ShiftBySize(const CGameActor& target, float x, float z, int& cx, int& cy) const {
  const int s = IsLargeModel(target) ? 5 : static_cast<int>(target.GetNpcLocationRadius());
  if (s <= 0) return;
  // The angle is 0 toward negative z and 90 toward positive x. For a point due positive x it is
  // 90, which is under 115, so cx grows by s.
  float a = std::atan2(x - pos.x, -(z - pos.z)) * 180.0f / 3.14159265f;
  if (a < 0.0f) a += 360.0f;
  // Eight sectors of 45 degrees around the line to the point. The two left
  // diagonals do not mirror the right ones: the one nearer 180 degrees moves
  // y up, the one nearer 360 degrees moves it down.
  struct Sector {
    float below;
    int dx, dy;
  };
  static constexpr Sector kSectors[] = {{25, 0, 1},   {70, 1, 1},   {115, 1, 0},  {160, 1, -1},
                                        {205, 0, -1}, {250, -1, 1}, {295, -1, 0}, {340, -1, -1},
                                        {361, 0, 1}};
  // The limits rise, so the first one above the angle is its sector; the last, 361, closes the
  // circle and repeats the first sector's shift.
  for (const Sector& sector : kSectors) {
    if (a < sector.below) {
      cx += sector.dx * s;
      cy += sector.dy * s;
      return;
    }
  }
}

void CPlayer::ApproachCell(float x, float z, int32_t range, int& cx, int& cy) const {
  // The free cell at the range from the point toward the player.
  const CellSpace cells(context_.world ? context_.world->attr : nullptr);
  cells.GetFreeCellAtDistance(WorldPoint{pos.x, pos.z}, WorldPoint{x, z}, cx, cy, range);
}

void CPlayer::SendAttack() {
  const uint32_t now = platform::GetTickMs();
  // Cancelling clears attackSent, so a last attack can pass the test below if the interval is
  // over; as pendingAction is then 0, no other follows.
  if (attackMode == 2) SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
  if (attackSent == 0 && Elapsed(now, lastAttackTime, kAttackInterval)) {
    ++attackCount;
    lastAttackTime = now;
    // While this is set, no further attack is sent and no chase step is made; CancelAction or a
    // newly queued attack clears it.
    attackSent = 1;
    SendMsg(this, attackMode == 2 ? ActorMsg::AttackOnce : ActorMsg::AttackRepeatedly, 0, 0, 0, 0);
  }
}

void CPlayer::ProcessPendingAction() {
  // Actions 1 and 5 attack an actor, 2 picks up an item, 3 uses a skill on an actor, 4 on a cell,
  // and 6 acts on a skill unit. This runs each frame, so a case may simply return to wait.
  if (pendingAction < 1 || pendingAction > 6 || !context_.world) return;
  PlayerRules* rules = Rules();
  const uint32_t now = platform::GetTickMs();
  int myX = 0, myY = 0;
  WorldToCell(pos.x, pos.z, myX, myY);
  switch (pendingAction) {
    case 1:
    case 5: {
      const CGameActor* target = context_.world->GetActor(targetId);
      if (!target) {
        SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
        return;
      }
      // A dead target or an unsuitable state only makes the player wait; the action is dropped
      // when the actor is gone from the world.
      if (target->state == actor::kDead || !StateAllowsAttack()) return;
      const int32_t range = rules ? rules->AttackRange() : 1;
      // Standing on the cell last asked for counts as arrival even if the distance test fails.
      if ((myX == destCellX && myY == destCellY) || InReach(*target, range)) {
        SendAttack();
        return;
      }
      float tx = target->pos.x, tz = target->pos.z;
      // Action 1 heads for the target's cell, action 5 for its exact position at this moment.
      if (pendingAction == 1 && context_.world) context_.world->CellToWorld(target->cellX, target->cellY, tx, tz);
      int ax = 0, ay = 0;
      ApproachCell(tx, tz, range, ax, ay);
      const uint32_t interval = pendingAction == 5 ? kAttackInterval : 450;
      // A new walk is asked for only when the approach cell differs from the last one asked for,
      // which keeps an unchanged chase from repeating its request.
      if ((ax != destCellX || ay != destCellY) && state != actor::kAttack && attackSent == 0 &&
          Elapsed(now, lastChaseTime, interval)) {
        destCellX = ax, destCellY = ay;
        lastChaseTime = now;
        RequestMove(ax, ay);
      }
      return;
    }
    case 2: {
      const CItem* item = context_.world->GetItem(targetId);
      if (!item) {
        SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
        return;
      }
      if (!(state == actor::kStand || state >= actor::kFirstPose)) return;
      int ix = 0, iy = 0;
      WorldToCell(item->pos.x, item->pos.z, ix, iy);
      // Neighbouring cells count, diagonals too: from cell 10 an item at 11 is picked up, one at
      // 12 is walked to.
      if (std::abs(myX - ix) <= 1 && std::abs(myY - iy) <= 1) {
        SendMsg(this, ActorMsg::TurnTowardCell, ix, iy, 0, 0);
        if (!rules || !rules->PickRequested(targetId)) {
          if (rules) rules->AddPickRequest(targetId);
          ModeMsg(GameModeMsg::PickUpItem, static_cast<intptr_t>(targetId));
        }
        SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
        return;
      }
      // One cell short of the item on the player's side, or the first free
      // cell around the item when that one is blocked.
      int sx = ix, sy = iy;
      CellSpace(context_.world->attr).StepTowardFreeCell(myX, myY, sx, sy);
      if (sx != destCellX || sy != destCellY) {
        destCellX = sx, destCellY = sy;
        RequestMove(sx, sy);
      }
      return;
    }
    case 3: {
      // The player's own id is resolved to this object and not through the world lookup, so a
      // skill on oneself takes the same path as one on others.
      const CGameActor* target = targetId == static_cast<uint32_t>(gid) ? this : context_.world->GetActor(targetId);
      if (!target) {
        SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
        return;
      }
      const int32_t range = rules ? rules->SkillRange(skillId, skillLevel) : 1;
      int ax = 0, ay = 0;
      ApproachCell(target->pos.x, target->pos.z, range, ax, ay);
      if (!StateAllowsSkill()) return;
      if (InReach(*target, range) || (myX == ax && myY == ay)) {
        SendMsg(this, ActorMsg::UseSkillOnTarget, 0, 0, 0, 0);
        SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
      } else if ((ax != destCellX || ay != destCellY) && state != actor::kAttack) {
        // The unshifted cell is stored, since the test above compares with the unshifted one;
        // storing the shifted cell would make a new request every frame.
        destCellX = ax, destCellY = ay;
        ShiftBySize(*target, target->pos.x, target->pos.z, ax, ay);
        RequestMove(ax, ay);
      }
      return;
    }
    case 4:
    case 6: {
      float cx = 0, cz = 0;
      int32_t range = rules ? rules->SkillRange(skillId, skillLevel) : 1;
      int kind = 0;
      if (pendingAction == 4) {
        context_.world->CellToWorld(skillCellX, skillCellY, cx, cz);
      } else {
        const CSkill* unit = context_.world->GetSkill(targetId);
        if (!unit) {
          SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
          return;
        }
        cx = unit->pos.x, cz = unit->pos.z;
        kind = unit->GetDisplayJob();
        // With no click action kind the unit is given at least range 5: an attack range of 3 gives
        // 5, one of 9 gives 9. Skill 124 keeps its own range.
        if ((!rules || rules->ClickActionKind() == 0) && range < 5 && skillId != 124) {
          const int32_t attack = rules ? rules->AttackRange() : 1;
          range = attack >= 6 ? attack : 5;
        }
      }
      int ax = 0, ay = 0;
      ApproachCell(cx, cz, range, ax, ay);
      if (!StateAllowsSkill()) return;
      const bool reach = GetDistance3D(cx, pos.y, cz) <= static_cast<float>(range) * 5.0f + 5.5f;
      if (reach || (myX == ax && myY == ay)) {
        const bool trap = kind == 141 || kind == 143 || kind == 152 || kind == 218 || kind == 222 || kind == 230 ||
                          (kind >= 20852 && kind <= 20855);
        // An attack stays pending for SendAttack to time and end; a skill is used once and the
        // action is then cancelled.
        if (pendingAction == 6 && trap && skillId == 0) {
          SendAttack();
        } else {
          SendMsg(this, pendingAction == 4 ? ActorMsg::UseSkillOnCell : ActorMsg::UseSkillOnTarget, 0, 0, 0, 0);
          SendMsg(this, ActorMsg::CancelAction, 0, 0, 0, 0);
        }
      } else if (ax != destCellX || ay != destCellY) {
        if (pendingAction == 4 && state == actor::kAttack) return;
        // For unit kinds 141, 143 and 152 a new walk may be asked for even during an attack; for
        // the rest the player waits.
        if (pendingAction == 6 && state == actor::kAttack && !(kind == 141 || kind == 143 || kind == 152)) return;
        destCellX = ax, destCellY = ay;
        RequestMove(ax, ay);
      }
      return;
    }
    default: return;
  }
}
