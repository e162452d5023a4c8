// The actor state machine: entering a state (its action, play or sequence),
// the per-frame work of each state, walking a path in step with the server
// clock, sliding, casting, fading out, the option effects and delayed hits.
#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "platform/Clock.h"
#include "platform/Rand.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/Actor.h"
#include "world/ground/CellSpace.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "shell/ActorState.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Takes the table by reference so that its length comes from the type; a plain pointer would lose
// it.
template <size_t N>
bool OneOf(int v, const int (&set)[N]) {
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

}  // namespace

// Gives the base action of a state. The results are multiples of 8, which leaves room for the
// direction that ChangeState adds: walking is 8, so direction 3 is drawn with action 11. A state
// without a row gives 0, the same action as standing.
int CGameActor::GetStateAction(int s, int displayJob, bool attackKind) {
  static constexpr int k80[] = {2, 43, 44, 52};
  static constexpr int k24[] = {5, 20, 25};
  static constexpr int k88[] = {9, 18, 32, 49, 53, 54, 59};
  static constexpr int k40[] = {12, 19, 28, 40, 42, 50, 51, 58};
  static constexpr int k96[] = {16, 17, 21, 22, 23, 24, 27, 30, 33, 34, 35, 36, 37,
                                38, 39, 41, 45, 47, 48, 55, 56, 57};
  static constexpr int k26Jobs[] = {4049, 4227, 4240, 4242, 4303};
  if (s == 1) return 8;
  if (OneOf(s, k80)) return 80;
  if (s == 3) return 64;
  if (s == 4) return 48;
  if (OneOf(s, k24)) return 24;
  if (OneOf(s, k88)) return 88;
  if (s == 11) return 32;
  if (OneOf(s, k40)) return 40;
  // The weapon decides this one: attackKind comes from AttackMotionKind for the job, sex and
  // weapon held.
  if (s == 13) return attackKind ? 88 : 80;
  if (OneOf(s, k96)) return 96;
  if (s == 26) return OneOf(displayJob, k26Jobs) ? 88 : 40;
  return 0;
}

// Used instead of GetStateAction when a sprite override job is set. It knows four states and gives
// 16 for any other, attacks and the numbered poses included.
int CGameActor::GetOverrideStateAction(int s) {
  switch (s) {
    case actor::kStand: return 0;
    case actor::kWalk: return 8;
    case actor::kDead: return 32;
    case actor::kHit: return 24;
    default: return 16;
  }
}

// Tells the mode which cell the actor stands on, and UnregisterStandCell takes that back when a
// walk begins. The listed display jobs are left out.
void CGameActor::RegisterStandCell() {
  const int d = GetDisplayJob();
  if (d == 45 || d == 111 || d == 139 || d == 10284) return;
  ActorMode* mode = Mode();
  // The world is needed for its cell data, which turns the position into a cell.
  if (!mode || !context_.world) return;
  const CellPos cell = CellSpace(context_.world->attr).WorldToCell(pos.x, pos.z);
  mode->SendModeMsg(GameModeMsg::SetActorCell, gid, cell.x, cell.y);
}

void CGameActor::UnregisterStandCell() {
  const int d = GetDisplayJob();
  if (d == 45 || d == 104 || d == 111 || d == 139 || d == 10284) return;
  // Only the id matters for forgetting, so no world or cell is needed and the cell values are 0.
  if (ActorMode* mode = Mode()) mode->SendModeMsg(GameModeMsg::ForgetActorCell, gid, 0, 0);
}

void CGameActor::TurnTowardTarget() {
  const ActorClient* client = Client();
  CWorld* world = context_.world;
  if (!world) return;
  const CRenderObject* target = nullptr;
  // The player is reached through the world's own pointer, not by an id lookup. A player that
  // targets itself keeps its angle.
  if (client && static_cast<uint32_t>(targetGid) == client->PlayerAccountId()) {
    if (IsPlayer()) return;
    target = world->player;
  } else {
    target = world->GetActor(static_cast<uint32_t>(targetGid));
  }
  if (target) FacePoint(target->pos.x, target->pos.z);
}

// Turns down changes that are not allowed, finishes a hit slide, then picks the base action, lets
// SetupState start it and only afterwards stores the new state. Code inside SetupState therefore
// still sees the old state.
void CGameActor::ChangeState(int newState, int flag) {
  // Stands before the tests, so the codes are cleared even when the change is turned down.
  if (ActorClient* client = Client()) client->ClearAiEventCodes();
  // Death is final here: once dead, an actor cannot leave that state through this method.
  if (state == actor::kDead || stateLocked || newState == -1) return;
  // A running play or sequence is not broken off by a hit.
  if (newState == actor::kHit && (play.singleActive || play.sequenceActive)) return;
  if (newState == actor::kSkillAttack && state == actor::kSit) return;
  // Leaving the hit state early puts the actor at the end of its slide, height included; otherwise
  // it would stay part of the way along. This happens only with a flag of 1.
  if (state == actor::kHit && flag == 1) {
    pos.x = slideTo[0];
    pos.z = slideTo[1];
    pos.y = GroundHeight(pos.x, pos.z);
  }
  const int d = GetDisplayJob();
  // Another guild member that stops walking reports where it stopped. The test needs the old
  // state, so it must come before the state is stored.
  if (!IsPlayer() && guildId >= 1 && IsPcJob(d) && state == actor::kWalk && newState != actor::kWalk && context_.world)
    context_.world->TrackActorAt(static_cast<uint32_t>(gid), pos.x, pos.z);
  const bool attackKind = Client() && Client()->AttackMotionKind(d, sex, GetWeapon());
  const int r = GetSpriteOverrideJob() >= 1 ? GetOverrideStateAction(newState) : GetStateAction(newState, d, attackKind);
  SetupState(newState, r);
  // Follows SetupState because that may turn the actor towards its target, and the direction has
  // to come from the new angle.
  curAction = baseAction + GetDirection(angle);
  // Only standing and sitting are remembered, so an attack or a hit in between does not overwrite
  // the last resting state.
  if (state == actor::kStand || state == actor::kSit) prevState = state;
  // Pose 49 is stored as a skill attack, so ProcessState runs it by that row and returns to
  // standing when its motion ends.
  state = newState == 49 ? actor::kSkillAttack : newState;
  // SlideStep counts its 200 ms from this moment.
  motionStartTime = platform::GetTickMs();
}

// Starts the look of state s with base action r, through a plain action, a timed play or a
// sequence. Plays take a first and last motion and a duration in milliseconds; the hold value set
// after most of them varies by pose.
void CGameActor::SetupState(int s, int r) {
  auto playOnce = [&](int a, int first, int last, int fa, int fm, uint32_t d, bool repeat = false) {
    SetActionPlay(a, first, last, fa, fm, true, d, repeat);
  };
  auto seq = [&](std::initializer_list<int> steps, uint32_t d) {
    // Room for exactly five pairs of action and motion. A longer list would write past the array
    // and a shorter one would leave values unset, so a new sequence must repeat a pair to fill it.
    int values[10];
    std::copy(steps.begin(), steps.end(), values);
    SetActionSequence(values, true, d, false);
  };
  const int d = GetDisplayJob();
  switch (s) {
    case actor::kStand:
      // The qualified name calls this class's own SetAction, even if a derived class overrides it.
      CGameActor::SetAction(r, 0, 0);
      if (!(Client() && Client()->IsSpecialCharacterId(static_cast<uint32_t>(gid)))) motionFinished = 1;
      RegisterStandCell();
      break;
    case actor::kWalk:
      // With the mark set, the walk keeps the play already running, as skill 271 asks; WalkStep
      // clears the mark on arrival.
      if (!afterMoveAction) CGameActor::SetAction(r, 0, 0);
      UnregisterStandCell();
      break;
    case actor::kAttack:
    case actor::kSkillAttack:
    case actor::kSecondAttack:
      CGameActor::SetAction(r, 0, 1);
      // Turns before ChangeState works out the drawn action, so the attack is shown in the new
      // direction.
      TurnTowardTarget();
      if (d == 1285) LaunchAttackProjectile(static_cast<uint32_t>(targetGid), 28);
      attackMotion = static_cast<float>(GetAttackMotion());
      RegisterStandCell();
      break;
    case actor::kDead:
      // Read while the body state still tells how the actor was when it died: one in body state 2
      // has its freeze mark hidden and the break shown.
      if (bodyState == 2) {
        Send(ActorMsg::HideFreezeMark);
        Send(ActorMsg::FreezeBreakMark);
      }
      // Ends what was playing so that the death action can take over.
      play.singleActive = play.sequenceActive = 0;
      holdMotion = 0;
      CGameActor::SetAction(r, 0, 1);
      perspectiveDepth = 1;
      // ProcessState waits for this flag before it makes a corpse, so a value left from an earlier
      // motion must not survive.
      motionFinished = 0;
      break;
    case actor::kHit:
      if (context_.world) {
        const ActorClient* client = Client();
        // Here targetGid names the one who struck. That actor is told to end its second slot
        // effect, and it may already be gone.
        CGameObject* attacker = nullptr;
        if (client && static_cast<uint32_t>(targetGid) == client->PlayerAccountId()) attacker = context_.world->player;
        else attacker = context_.world->GetActor(static_cast<uint32_t>(targetGid));
        if (attacker) attacker->SendMsg(this, ActorMsg::EndSecondSlotEffect, 0, 0, 0, 0);
      }
      CGameActor::SetAction(r, 0, 1);
      if (d != 230 && d != 141) RegisterStandCell();
      break;
    case actor::kPickUp:
      stateStarted = 0;
      holdMotion = 0;
      CGameActor::SetAction(r, 0, 1);
      break;
    case 11: CGameActor::SetAction(r, 0, 1); break;
    case 12:
      CGameActor::SetAction(r, 0, 1);
      RegisterStandCell();
      break;
    case 13:
      // Actors without a player job use action 16 whatever the state table gave.
      CGameActor::SetAction(IsPcJob(d) ? r : 16, 0, 1);
      holdMotion = 1;
      break;
    // The duration is nearly 28 hours, so in practice the pose lasts until something else replaces
    // it.
    case 16: playOnce(r, 1, 3, 0, 0, 99999999, true); SetPlayHold(10); break;
    case 17: playOnce(r, 1, 3, r, 1, 99999999, true); SetPlayHold(10); break;
    case 18: playOnce(r, 0, 0, r, 0, 3000); SetPlayHold(10); break;
    case 19:
      // Repeating a pair holds its motion for more steps: motion 0 takes three of the five here
      // and motion 1 two.
      seq({r, 0, r, 0, r, 0, r, 1, r, 1}, 3000);
      SetPlayHold(10);
      if (!IsDoramJobId(d)) {
        // Running copies are ended before the new one starts, so entering the state again does not
        // stack them.
        EndEffectCopies(446, nullptr);
        EndEffectCopies(445, nullptr);
        LaunchEffect(445, 0, 0, 0, 0);
        LaunchEffect(411, 0, 0, 0, 0);
      }
      break;
    // The last pair leaves the base action and shows motion 5 of action 8.
    case 20: seq({r, 1, r, 1, r, 1, r, 1, 8, 5}, 3000); SetPlayHold(10); break;
    case 21: playOnce(r, 0, 0, r, 0, 2000); LaunchEffect(449, 0, 0, 0, 0); SetPlayHold(10); break;
    case 22: playOnce(r, 2, 2, r, 2, 2000); LaunchEffect(449, 0, 0, 0, 0); SetPlayHold(10); break;
    case 23: playOnce(r, 3, 3, r, 3, 2000); LaunchEffect(449, 0, 0, 0, 0); SetPlayHold(10); break;
    case 24: playOnce(r, 4, 4, r, 4, 2000); LaunchEffect(449, 0, 0, 0, 0); SetPlayHold(10); break;
    case 25: playOnce(r, 1, 1, r, 1, 2000); LaunchEffect(449, 0, 0, 0, 0); SetPlayHold(10); break;
    case 26: {
      static constexpr int kJobs[] = {4049, 4227, 4240, 4242};
      if (OneOf(d, kJobs)) seq({r, 4, r, 5, r, 6, r, 7, r, 2}, 500);
      else seq({r, 2, r, 3, r, 4, r, 4, r, 4}, 500);
      SetPlayHold(4);
      break;
    }
    case 27: playOnce(r, 5, 5, r, 5, 3000); SetPlayHold(10); break;
    case 28: seq({r, 0, r, 1, r, 2, r, 3, r, 4}, 1000); SetPlayHold(10); break;
    case 30: playOnce(r, 1, 1, r, 1, 2000); SetPlayHold(10); break;
    // State 31 has no row in GetStateAction, so the action is written out as 80 instead of taken
    // from r.
    case 31: seq({80, 3, 80, 5, 80, 7, 80, 8, 80, 2}, 500); SetPlayHold(5); break;
    case 32: seq({r, 4, r, 5, r, 6, r, 7, r, 2}, 500); SetPlayHold(5); break;
    case 33: playOnce(r, 2, 2, r, 2, 1000); SetPlayHold(10); break;
    case 34: playOnce(r, 3, 3, r, 3, 1000); SetPlayHold(10); break;
    // Same pose as 35, but 56 returns to standing when its motion is finished. Standing leaves the
    // flag at 1, so without this reset the pose could end at once.
    case 56: motionFinished = 0; [[fallthrough]];
    case 35: playOnce(r, 0, 1, r, 1, 500); SetPlayHold(6); break;
    case 36: playOnce(r, 2, 5, r, 5, 1000); SetPlayHold(6); break;
    case 37: {
      // One random bit picks motion 3 or motion 2; the play then shows that single motion.
      const int m = (platform::Rand() & 1) ? 3 : 2;
      playOnce(r, m, m, r, m, 500);
      SetPlayHold(10);
      break;
    }
    case 38:
      if (platform::Rand() & 1) seq({r, 3, r, 2, r, 1, r, 0, r, 0}, 1000);
      else playOnce(r, 0, 3, r, 3, 1000);
      SetPlayHold(6);
      break;
    case 39:
    case 48: playOnce(r, 4, 5, r, 5, 500); SetPlayHold(6); break;
    case 40: playOnce(r, 0, 2, r, 2, 500); SetPlayHold(6); break;
    case 41: {
      const int m = (platform::Rand() & 1) ? 2 : 1;
      playOnce(r, m, m, r, m, 500);
      SetPlayHold(10);
      break;
    }
    case 42: playOnce(r, 0, 0, r, 0, 500); SetPlayHold(10); break;
    case 43: playOnce(r, 5, 5, r, 5, 500); SetPlayHold(10); break;
    case 44: playOnce(r, 4, 4, r, 4, 500); SetPlayHold(10); break;
    case 45:
    case 52:
    case 53:
    case 54:
    case 58:
    case 59: CGameActor::SetAction(r, 0, 1); break;
    case 46:
      seq({r, 0, r, 0, r, 0, r, 1, r, 1}, 3000);
      SetPlayHold(20);
      EndEffectCopies(446, nullptr);
      EndEffectCopies(1072, nullptr);
      LaunchEffect(1072, 0, 0, 0, 0);
      LaunchEffect(411, 0, 0, 0, 0);
      break;
    case 47: playOnce(r, 0, 3, r, 3, 9999999, true); SetPlayHold(6); break;
    case 49:
      playOnce(r, 0, 7, r, 7, 1000);
      SetPlayHold(6);
      // Needed because ChangeState stores this pose as a skill attack, and that row goes back to
      // standing as soon as the flag is set.
      motionFinished = 0;
      break;
    case 50: playOnce(r, 0, 0, r, 0, 9999999); SetPlayHold(10); break;
    case 51:
      seq({r, 2, r, 3, r, 4, r, 4, r, 4}, 500);
      SetPlayHold(4);
      motionFinished = 0;
      break;
    case 55: playOnce(r, 2, 4, r, 4, 500); SetPlayHold(6); break;
    case 57:
      motionFinished = 0;
      playOnce(r, 5, 5, r, 5, 500);
      SetPlayHold(6);
      break;
    default: break;  // 6, 8, 10, 14, 15, 29: no action
  }
}

// Gives false once the fade is over, which ProcessState passes on as its own result. An end time
// of 0 means that no fade is running.
bool CGameActor::UpdateFadeOut() {
  if (fadeOutEnd == 0) return true;
  const uint32_t now = platform::GetTickMs();
  // The signed difference still gives the right answer when the tick counter wraps past its 32
  // bits.
  if (static_cast<int32_t>(now - fadeOutEnd) >= 0) return false;
  // Alpha is half the milliseconds left, up to 255: 600 ms left is still opaque, 400 ms gives 200.
  // The visible fade thus takes the last 510 ms.
  colorA = static_cast<uint8_t>(std::min<uint32_t>(255, (fadeOutEnd - now) / 2));
  return true;
}

// Runs one frame of the current state and returns false when the actor is done with: its fade has
// ended or its corpse has been made.
bool CGameActor::ProcessState() {
  const uint32_t now = platform::GetTickMs();
  // A hold with an end time is released here; an end time of 0 means that the hold has no limit of
  // its own.
  if (holdUntil != 0 && static_cast<int32_t>(now - holdUntil) >= 0) {
    holdMotion = 0;
    holdUntil = 0;
  }
  if (!UpdateFadeOut()) return false;
  const uint32_t serverTime = ServerNow();
  const C3dVector before = pos;
  bool remove = false;
  // A copy, because the rows below may call ChangeState; the default row must test the state the
  // frame began with.
  const int s = state;
  switch (s) {
    case actor::kStand:
      if (motionType == 1 && motionFinished)
        ChangeState(actor::kStand, 1);
      else PetReaction();
      UpdateMotion();
      break;
    case actor::kWalk: WalkStep(serverTime); break;
    case actor::kPickUp:
    case actor::kSkillAttack:
    case 45:
      stateStarted = 0;
      [[fallthrough]];
    case actor::kAttack:
    case actor::kSecondAttack:
    case 12:
    case 52:
    case 53:
    case 54:
    case 56:
    case 57:
    case 58:
    case 59:
      UpdateMotion();
      if (motionFinished) ChangeState(actor::kStand, 1);
      break;
    case actor::kDead: {
      play.singleActive = play.sequenceActive = 0;
      holdMotion = 0;
      stateStarted = 0;
      UpdateMotion();
      // Hits still waiting in the queue are shown before the body is replaced, so the corpse waits
      // for both the motion and the queue.
      if (motionFinished && delayedActions.empty()) {
        if (ActorMode* mode = Mode()) mode->SendModeMsg(GameModeMsg::ForgetActorCell, gid, 0, 0);
        const int d = GetDisplayJob();
        // Only these kinds turn into a corpse and leave. Another dead actor, such as a player,
        // stays in this state, and the block runs again on the next frame.
        if (In(d, 32, 999) || IsMonsterJobId(d) || IsMercenaryOrHomunculusJob(d) || objectType == 9) {
          MakeCorpse();
          remove = true;
        }
      }
      break;
    }
    case actor::kHit:
      stateStarted = 0;
      UpdateMotion();
      SlideStep();
      break;
    case actor::kCasting:
      stateStarted = 0;
      UpdateMotion();
      // Turns only on ticks that divide by 34, such as 34 and 68, not on each frame, so a moving
      // target is followed in steps.
      if (targetGid != 0 && static_cast<int>(GetElapsedTicks()) % 34 == 0 && context_.world) {
        if (const CGameActor* target = context_.world->GetActor(static_cast<uint32_t>(targetGid)))
          FacePoint(target->pos.x, target->pos.z);
      }
      break;
    case 13:
      // Goes first so that a cast that ends on this frame has already changed the action when the
      // motion advances.
      CastStep();
      UpdateMotion();
      break;
    default:
      // 10, 16 to 28, 30 to 44, 47 to 51 and 55; nothing for 6, 11, 14, 15,
      // 29, 46 and the states without a row.
      if (s == actor::kAsleep || (s >= 16 && s <= 28) || (s >= 30 && s <= 44) || (s >= 47 && s <= 51) || s == 55) {
        stateStarted = 0;
        UpdateMotion();
      }
      break;
  }
  if (remove) return false;
  // Written after the state's work, because WalkStep and SlideStep measure the time since the last
  // frame from these two. Set earlier, they would make that time zero and the actor would not
  // move.
  lastProcessTime = now;
  lastServerTime = serverTime;
  // The ground is looked up only when the actor moved across it.
  if (pos.x != before.x || pos.z != before.z) pos.y = GroundHeight(pos.x, pos.z);
  return true;
}

// Moves the actor towards the cell that the path gives for server time t. Each frame covers a
// share of the way left, so a late or uneven frame corrects itself on the next one.
void CGameActor::WalkStep(uint32_t t) {
  if (path.IsEmpty() || !context_.world) return;
  const int previous = pathStep;
  // The last step fills in the arrival time and cell before the search. Reading it needs a path
  // with steps, which the test above ensures.
  const PathStep& last = path.Steps().back();
  uint32_t arrival = last.time;
  int nx = last.x, ny = last.y;
  pathStep = path.FindStepAtTime(t, arrival, nx, ny);
  const CellSpace cells(context_.world->attr);
  const WorldPoint goal = cells.CellToWorld(nx, ny);
  // The times run from the last frame: a to the arrival, b to now. With the last frame at 1000,
  // now 1016 and arrival 1160, a is 160 and b is 16, so the actor covers a tenth of the distance
  // left. The wide type lets a time already past come out negative and be cut to 0 instead of
  // wrapping.
  const int64_t a = std::max<int64_t>(0, static_cast<int64_t>(arrival) - static_cast<int64_t>(lastServerTime));
  const int64_t b = std::max<int64_t>(0, static_cast<int64_t>(t) - static_cast<int64_t>(lastServerTime));
  const float oldX = pos.x, oldZ = pos.z;
  // Keeps the division away from zero and leaves the actor in place when the clock has not
  // advanced.
  if (a > 0 && b > 0) {
    // A step goes as far as its goal: a clock past the arrival (a server
    // tick far ahead) took the actor billions of units beyond it.
    const float f = std::min(1.0f, static_cast<float>(b) / static_cast<float>(a));
    pos.x += (goal.x - pos.x) * f;
    pos.z += (goal.z - pos.z) * f;
  }
  const bool moved = pos.x != oldX || pos.z != oldZ;
  // With keepFacing set the actor glides without turning. Without movement there is no direction
  // to work out either.
  if (!keepFacing && moved) {
    angle = GetDirectionAngle(oldX, oldZ, pos.x, pos.z);
    curAction = baseAction + GetDirection(angle);
  }
  const float dx = pos.x - oldX, dz = pos.z - oldZ;
  walkDistance += std::sqrt(dx * dx + dz * dz);
  if (!keepFacing) UpdateWalkMotion();
  // The arrival puts the actor exactly on the goal, which removes what rounding left over.
  if (pathStep == -1 && static_cast<int32_t>(t - arrival) >= 0) {
    pos.x = goal.x;
    pos.z = goal.z;
    NotifyGuildPosition(goal.x, goal.z);
    ChangeState(actor::kStand, 1);
    keepFacing = 0;
    holdMotion = 0;
    // Must follow the change to standing, whose own action would otherwise replace this closing
    // pose.
    if (afterMoveAction) {
      afterMoveAction = 0;
      SetActionPlay(96, 2, 2, 96, 2, true, 3000, false);
    }
    if (ActorMode* mode = Mode()) mode->ResetFollowTimers();
  } else if (pathStep != previous) {
    int cx = 0, cy = 0;
    // Reports the cell of the step just left, once for each change of step; an index without a
    // cell reports nothing.
    if (path.GetStepCell(previous, cx, cy)) {
      const WorldPoint p = cells.CellToWorld(cx, cy);
      NotifyGuildPosition(p.x, p.z);
    }
  }
}

// Moves a struck actor towards its landing point over 200 ms from the start of the hit state. With
// 100 ms left and 20 ms since the last frame it covers a fifth of what remains.
void CGameActor::SlideStep() {
  const uint32_t now = platform::GetTickMs();
  // After the 200 ms this unsigned value wraps to a huge number, so the share is almost 0 and the
  // actor hardly moves until its motion ends.
  const uint32_t d = motionStartTime + 200 - now;
  const uint32_t e = now - lastProcessTime;
  if (d != 0) {
    const float f = static_cast<float>(e) / static_cast<float>(d);
    pos.x += (slideTo[0] - pos.x) * f;
    pos.z += (slideTo[1] - pos.z) * f;
  }
  // The end of the motion, not of the 200 ms, closes the state and sets the exact landing point.
  if (motionFinished) {
    pos.x = slideTo[0];
    pos.z = slideTo[1];
    ChangeState(actor::kStand, 1);
  }
}

// Serves state 13, using stateStarted as a mark so that the pose is set once and not on each
// frame.
void CGameActor::CastStep() {
  if (stateStarted == 0) {
    stateStarted = 1;
    const int d = GetDisplayJob();
    const bool kind = Client() && Client()->AttackMotionKind(d, sex, GetWeapon());
    CGameActor::SetAction(IsPcJob(d) ? (kind ? 88 : 80) : 16, 0, 1);
    holdMotion = 1;
  }
  if (static_cast<int32_t>(platform::GetTickMs() - castEndTime) >= 0) {
    stateStarted = 0;
    holdMotion = 0;
    // Follows the release of the hold, so that standing does not begin with a frozen motion.
    ChangeState(actor::kStand, 1);
    Send(ActorMsg::RemoveCastGauge);
  }
}

// Lets the player's own pet react once, three seconds after petTalkTime was set.
void CGameActor::PetReaction() {
  const ActorClient* client = Client();
  if (objectType != 7 || !client || static_cast<uint32_t>(gid) != client->PlayerPetId() || petTalkTime == 0) return;
  if (platform::GetTickMs() - petTalkTime < 3000) return;
  // Values 0 to 24 of 100 pass, a chance of one in four. The time is cleared either way, so a
  // failed roll is not tried again until it is set anew.
  if (platform::Rand() % 100 < 25) {
    if (ActorMode* mode = Mode()) mode->PetReaction(classId);
  }
  petTalkTime = 0;
}

// Plans a walk that began at pathTime. If it would already be over by the server clock, it is
// planned again from now with quicker steps, so the actor is seen walking. False means no world or
// no path.
bool CGameActor::SetPath(int x, int y, int subX, int subY, int destX, int destY, int msPerCell) {
  if (!context_.world) return false;
  int s = msPerCell;
  ActorMode* mode = Mode();
  // A replay scales the time per cell, and both searches below use the scaled value.
  if (mode && mode->ReplaySpeedFactor() > 0.0f) s = static_cast<int>(static_cast<float>(msPerCell) * mode->ReplayMoveFactor());
  CPathFinder& finder = context_.world->PathFinder();
  const uint8_t kind = static_cast<uint8_t>(objectType);
  if (!finder.FindPath(pathTime, x, y, subX, subY, destX, destY, s, path, kind)) return false;
  const uint32_t now = ServerNow();
  // The signed difference copes with a wrap of the clock; a path that ends in the future is kept
  // as planned.
  if (static_cast<int32_t>(path.GetEndTime() - now) > 0) return true;
  // Start times count from now in the second search, and a step of 150 ms becomes 115.
  pathTime = now;
  // Ten thirteenths of the step, worked out in a wider number: a step from
  // the server may be long enough that ten of it would not fit.
  return finder.FindPath(pathTime, x, y, subX, subY, destX, destY, static_cast<int>((10LL * s) / 13), path, kind);
}

// A move by the player is checked against the guild master, one by another guild member against
// the player. Actors without a guild or a player job are passed over.
void CGameActor::NotifyGuildPosition(float x, float z) {
  if (guildId < 1 || !IsPcJob(GetDisplayJob()) || !context_.world) return;
  if (IsPlayer()) context_.world->CheckPlayerNearMaster(x, z);
  else context_.world->CheckActorNearPlayer(static_cast<uint32_t>(gid), x, z);
}

// Only sets the hold for body states 1 and 2; clearing it is left to others. The result is the
// body state less one, so a body state of 0 gives -1.
int CGameActor::CheckStoneHold() {
  if (bodyState == 1 || bodyState == 2) holdMotion = 1;
  return bodyState - 1;
}

// Picks the effect by display job: the arrow list is tried first, then the ground list, and a job
// in neither launches nothing. Only the arrow uses the position and speed.
void CGameActor::LaunchAttackProjectile(uint32_t target, int speed) {
  static constexpr int kArrows[] = {1016,  1189,  1253,  1258,  1276,  1282,  1285,  1410,  1412,  1420,  1453,
                                    1455,  1473,  1495,  1498,  1500,  1531,  1550,  1555,  1688,  1865,  2021,
                                    2364,  2475,  3882,  20274, 20275, 20279, 20368, 20575, 20578, 20585, 20851,
                                    21520, 21589};
  static constexpr int kGround[] = {1020, 1068, 1704, 1709, 1781, 1884, 1886, 1988, 3732, 3791, 20491, 21947};
  ActorMode* mode = Mode();
  if (!mode) return;
  const int d = GetDisplayJob();
  if (OneOf(d, kArrows) || In(d, 1664, 1667) || In(d, 6017, 6026)) {
    mode->LaunchArrowEffect(pos, target, speed, d);
  } else if (OneOf(d, kGround) || In(d, 1957, 1961)) {
    mode->LaunchGroundAttackEffect(target, d);
  }
}

void CGameActor::UpdateOptionEffects() {
  ActorMode* mode = Mode();
  // Drawing flags are reset only when a logic step ran this frame, or when there is no mode to
  // ask.
  if ((!mode || mode->LogicFramesThisFrame() > 0) && drawnFlag == 1) {
    renderFlags = 0;
    drawnFlag = 0;
  }
  if (option == 0) {
    // Filled up in advance, so that an option that appears later shows its effect at once if the
    // effect lasts no longer than 36000, and does not wait a full round.
    blinkCounter = 36000;
    return;
  }
  ActorEffects* effects = Effects();
  const uint32_t now = platform::GetTickMs();
  // Starts the effect again after its own length has passed, counted in calls of this method. Both
  // bits share the one counter.
  auto sight = [&](uint32_t bit, int32_t effect) {
    if (!(option & bit)) return;
    const int32_t duration = effects ? effects->EffectDuration(effect) : 0;
    if (static_cast<int64_t>(blinkCounter) < duration) return;
    blinkCounter = 0;
    // The level sent runs from 1 to 10 with the clock, moving on every 16 ms.
    if (AttachedEffect* e = LaunchEffect(effect, 0, 0, 0, 0))
      e->SendEffectMsg(this, EffectMsg::Level, (now / 16) % 10 + 1, 0);
  };
  sight(0x1, 22);
  sight(0x2000, 33);
  ++blinkCounter;
}

// Fills %s with the next text and %d with the next number. The format "%s: %d%%" with the values
// Cart and 5 gives "Cart: 5%". A marker whose kind does not match the next value, or that has no
// value left, stays in the text and uses none up.
std::string FormatMessageText(const std::string& format, const std::vector<FormatValue>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A percent sign at the very end is copied like any other character, which also keeps the
    // look-ahead inside the string.
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    const char kind = format[i + 1];
    if (kind == '%') {
      out += '%';
      ++i;
    } else if ((kind == 's' || kind == 'd') && next < values.size() && values[next].isText == (kind == 's')) {
      const FormatValue& v = values[next++];
      out += v.isText ? v.text : std::to_string(v.number);
      ++i;
    } else {
      // Only the percent sign is copied; the letter behind it follows on the next pass as ordinary
      // text.
      out += c;
    }
  }
  return out;
}

// Writes a chat line for a hit that concerns the player or a party member. If the struck actor has
// a player job the line is about being hurt, otherwise about dealing damage. Hits between
// strangers write nothing.
void CGameActor::DamageLine(const DelayedMsg& record) {
  ActorMode* mode = Mode();
  const ActorClient* client = Client();
  if (!mode || !client) return;
  auto name = [mode](uint32_t id) {
    std::string n = mode->ActorName(id);
    // Cuts the name at its first '#', so "Guard#2" reads "Guard"; a name without one stays whole.
    // An empty result falls back to the name card and then to message 1604.
    n = n.substr(0, n.find('#'));
    if (n.empty()) n = mode->NameCardText(id);
    if (n.empty()) n = mode->MsgString(1604);
    return n;
  };
  const std::string target = name(record.targetGid), source = name(record.sourceGid);
  const FormatValue damage{false, {}, record.damage};
  const uint32_t player = client->PlayerAccountId();
  auto line = [&](int text, std::vector<FormatValue> values, uint32_t colour, int type) {
    mode->AddChatLine(FormatMessageText(mode->MsgString(text), values), colour, type);
  };
  if (IsPcJob(GetDisplayJob())) {
    // The player is tested before the party, so the player's own hit gets one line in its own
    // colour and not a party line too.
    if (record.targetGid == player) line(1605, {{true, source}, damage}, 0xFFFF, 15);
    else if (client->IsPartyMember(record.targetGid, true))
      line(1606, {{true, target}, {true, source}, damage}, 0xC8C8FF, 16);
  } else {
    if (record.sourceGid == player) line(1607, {{true, target}, damage}, 0xFFFF, 15);
    else if (client->IsPartyMember(record.sourceGid, true))
      line(1608, {{true, source}, {true, target}, damage}, 0xC8C8FF, 16);
  }
}

// Delivers the hits whose time has come, in the order they were queued, which need not be the
// order of their due times.
void CGameActor::ProcessDelayedActions() {
  const uint32_t now = platform::GetTickMs();
  // The due records leave the list before any is delivered: a handler may
  // queue or clear records.
  std::list<DelayedMsg> due;
  for (auto it = delayedActions.begin(); it != delayedActions.end();) {
    // Taken before the splice, because the moved node then belongs to the other list and its
    // successor would lead there.
    auto next = std::next(it);
    // Moves the node itself without copying the record. The signed difference allows for a wrap of
    // the tick counter.
    if (static_cast<int32_t>(now - it->dueTime) >= 0) due.splice(due.end(), delayedActions, it);
    it = next;
  }
  for (DelayedMsg& record : due) {
    // Misses and other records without positive damage are still delivered, but write no chat
    // line.
    if (record.damage > 0) DamageLine(record);
    // The record lives in the local list until this method ends, so a handler that wants to keep
    // it must copy it.
    SendMsg(nullptr, record.msg, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
  }
}

void CGameActor::UpdateBalloons() {
  CRenderer* renderer =
      context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  ActorMode* mode = Mode();
  if (!renderer) return;
  const int width = renderer->Width(), height = renderer->Height();
  // The height above the actor is 81 parts of 480 of the screen, times its scale: on a screen 960
  // high at scale 1.0 that is 162 pixels.
  const int top = screenY - ScreenPixel(screenScale * static_cast<float>(height * 81 / 480));
  const uint32_t now = platform::GetTickMs();
  if (chatBalloon) {
    if (now - chatTime < 5000) {
      // Keeps the balloon on the screen with up to 3 pixels over the edge: one 100 wide on a
      // screen of 800 stays between -3 and 703.
      const int x = std::min(width - chatBalloon->Width() + 3, std::max(-3, screenX - balloonWidth / 2));
      const int y = std::min(height - chatBalloon->Height() + 3, std::max(-3, top - balloonLift));
      chatBalloon->Move(x, y);
    } else {
      if (mode) mode->PostDeleteWindow(chatBalloon);
      // Cleared at once, as the window is handed over for deletion and must not be moved on a
      // later frame.
      chatBalloon = nullptr;
    }
  }
  // The signs over the actor (its chat room's, its shop's) keep the place
  // their messages give them over its place on the screen, as it and the
  // camera move: a sign that came with the actor, before it was first drawn,
  // stands over it too.
  for (ActorWindow* sign : {marks.roomTitle, marks.shopTitle, marks.buyShopTitle})
    if (sign) sign->Move(screenX - 70, screenY - 110 * height / 480);
  if (titleBalloon) titleBalloon->Move(screenX - 70, top - 17);
  if (subTitleBalloon) subTitleBalloon->Move(screenX - 70, top - 34);
  if (extraBalloon) extraBalloon->Move(screenX - 70, top - 34);
  if (castGauge) {
    // Removes a gauge whose time has passed. This also ends the kCasting state, whose row in
    // ProcessState has no time test; state 13 ends in CastStep.
    if (static_cast<int32_t>(castEndTime - now) < 0) {
      Send(ActorMsg::RemoveCastGauge);
      if (state == actor::kCasting) ChangeState(actor::kStand, 1);
    } else {
      castGauge->Move(screenX - 31, top);
      const uint32_t total = castEndTime - castStartTime;
      // The elapsed time is capped at the total, so the bar cannot run past its end.
      castGauge->SetProgress(std::min(now - castStartTime, total), total);
    }
  }
}

// Shows, places and redraws the gauge on each call. A hidden gauge returns early and is neither
// moved nor refreshed.
void CGameActor::UpdateHpGauge() {
  if (!hpGauge) return;
  const ActorClient* client = Client();
  const ActorMode* mode = Mode();
  // One reason is enough to hide it: the client's setting, a disabled gauge, one of three option
  // bits, or interface value 2. A missing client or mode does not hide it.
  const bool hidden = (client && !client->ShowGauges()) || !hpGauge->Enabled() || (option & (0x2 | 0x4 | 0x40)) ||
                      (mode && mode->InterfaceValue() == 2);
  if (hidden) {
    hpGauge->Show(false);
    return;
  }
  hpGauge->Show(true);
  // Empties the bar of a dead actor even if no message has brought its hit points down to 0.
  if (state == actor::kDead && hpGauge->HasHp()) hpGauge->SetHp(0, hpGauge->MaxHp());
  CRenderer* renderer =
      context_.actors && context_.actors->renderer ? context_.actors->renderer->Renderer() : nullptr;
  // The gap is 12 pixels on a screen 480 high and grows with it, so 960 gives 24; without a
  // renderer it stays at 12.
  const float scaled = renderer ? 12.0f * static_cast<float>(renderer->Height()) / 480.0f : 12.0f;
  hpGauge->Move(screenX - hpGauge->Width() / 2, screenY + ScreenPixel(scaled * screenScale));
  // Comes last, after the value and the place are set for this frame.
  hpGauge->Refresh();
}
