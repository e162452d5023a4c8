// The game mode's play input: one step per call, twice a frame. The mouse and
// the modifier keys become walk, attack, talk and pick-up orders to the
// player's actor, targeted skills, and camera moves.
#include "mode/game/GameModeInput.h"

#include <algorithm>
#include <cstring>

#include "3dlib/Renderer.h"
#include "mode/game/CompanionOrders.h"
#include "mode/game/GameMode.h"
#include "mode/game/MacroReportPicking.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/Wiring.h"
#include "requests/npc/NpcRequests.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "shell/Environment.h"
#include "shell/Mouse.h"
#include "shell/Ports.h"
#include "state/jobs/JobPredicates.h"
#include "ui/core/UIWindow.h"
#include "world/ground/CellQueries.h"
#include "world/ground/Ground.h"
#include "world/view/Model.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/Npc.h"
#include "world/actors/Player.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "world/view/WorldPorts.h"
#include "ui/manager/WindowId.h"
#include "shell/ActorState.h"

namespace {

// Measured from lastClickTime, which each walk and each left press renews, so a held button walks
// again only once more than 600 ms have passed. After a click at 10000 the next repeat can come at
// 10601.
constexpr uint32_t kWalkRepeatMs = 600;
// A wheel turn less than this long after the last accepted one is dropped by ProcessWheel,
// whatever the wheel would have done.
constexpr uint32_t kWheelStepMs = 16;
constexpr uint32_t kLeavingClearMs = 5000;
constexpr float kZoomStep = 24.3f;
// The skill whose second step a shortcut use counts instead of sending it.
constexpr int32_t kChargedSkill = 2036;
// The shortcut positions the right button and the wheel (away, toward) use.
constexpr int kRightButtonShortcut = 8, kWheelAwayShortcut = 7, kWheelTowardShortcut = 6;
// Special accesses of the account: turning freely indoors, and dragging the
// camera's distance past its limits.
constexpr int kFreeTurnAccess = 6, kFreeDistanceAccess = 5;
// A player seated in one of these jobs, not blinded (effect 334) and without
// skill 441, zooms out with the wheel to three times the usual limit; past
// that limit the camera looks down at least this steeply.
constexpr int32_t kFarZoomJobs[] = {4047, 4226, 4239, 4241};
constexpr int32_t kFarZoomBlockingSkill = 441, kFarZoomBlockingEffect = 334;
constexpr float kFarZoomReach = 3.0f, kFarZoomLatitude = -50.0f;

// True only for the step in which the button goes down. Held and double-click are states of their
// own, so code that acts on Pressed runs once per press and not through a whole hold.
bool Pressed(int32_t state) { return state == CMouse::kPressed; }

// The world's actors and the player as the cell queries read them.
class WorldActorOptions : public ActorOptions {
 public:
  // Only a reference is kept, so the world has to outlive this object. ReachableWalkCell builds it
  // on the stack for a single query.
  explicit WorldActorOptions(const CWorld& world) : world_(world) {}
  // An empty result means the world has no such actor, which keeps it apart from an actor whose
  // option is 0.
  std::optional<uint32_t> FindActorOption(uint32_t gid) const override {
    if (const CGameActor* actor = world_.GetActor(gid)) return actor->option;
    return std::nullopt;
  }

 private:
  const CWorld& world_;
};

class WorldPlayerPlacement : public PlayerPlacement {
 public:
  explicit WorldPlayerPlacement(const CPlayer& player) : player_(player) {}
  WorldPoint GetPlayerPosition() const override { return {player_.pos.x, player_.pos.z}; }
  // This is the cell the player is heading for, which can differ from the cell under its position
  // while it walks.
  CellPos GetPlayerDestination() const override { return {player_.destCellX, player_.destCellY}; }

 private:
  const CPlayer& player_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The attack rules

bool MonsterAttackAllowed(const AttackFacts& f) {
  // Later lines override earlier ones. A monster is open to attack without Shift; a waiting
  // player-target skill turns that round, so Shift is then needed; the attack-without-Shift option
  // allows both. The guild test comes last because it must win over all of them: with property8 or
  // mapFlags[1] set, a target of the player's own guild is refused even with the option on.
  bool allowed = !f.shift;
  if (f.skillWaits && f.playerTargetSkill) allowed = f.shift;
  if (f.attackWithoutShift) allowed = true;
  if ((f.property8 || f.mapFlags[1]) && f.inMyGuild) allowed = false;
  return allowed;
}

// The default is the reverse of the monster rule: another player needs Shift, unless a waiting
// player-target skill swaps it. The map rules after that mostly grant, and only the friendly case
// under mapFlags[1] takes permission away. noAttack may be null; when given it is cleared first,
// so the caller can read it on each return path.
bool PlayerAttackAllowed(const AttackFacts& f, bool* noAttack) {
  if (noAttack) *noAttack = false;
  const bool p = f.skillWaits && f.playerTargetSkill;
  const bool u = f.skillWaits && f.shiftTargetSkill;
  bool allowed = p ? !f.shift : f.shift;
  // With nothing picked the map rules have no target to judge, so the plain key rule is the
  // answer.
  if (!f.hasPick) return allowed;
  // This flag settles the matter by team and skips all the rules below. A different team is open
  // without Shift, while an equal team number leaves the key rule as it was.
  if (f.mapFlags[2]) {
    if (f.myTeam != f.theirTeam) allowed = true;
    return allowed;
  }
  // property7 comes first: while it is set, property8 is not looked at, even when the target is a
  // party member. Both can only grant, so a member of the party or guild still falls under the key
  // rule.
  if (f.property7) {
    if (!f.partyMember) allowed = true;
  } else if (f.property8) {
    if (!f.inMyGuild) allowed = true;
  }
  // While this flag is set, the grants of the last branch (pick value, the other map flags,
  // property16) are not considered. An unknown relation matches neither case and keeps the result
  // so far.
  if (f.mapFlags[1]) {
    if (f.relation == AttackFacts::Relation::kHostile) {
      allowed = true;
    } else if (f.relation == AttackFacts::Relation::kFriendly) {
      allowed = false;
      if (f.skillWaits) {
        // A friendly target can still receive a skill. With p true the answer is true whether or
        // not Shift is held, unlike the default above, where Shift would turn it off. A
        // shift-target skill needs Shift or the option; without either it falls back to p.
        allowed = (u && (f.shift || f.attackWithoutShift)) ? true : p;
      } else if (noAttack) {
        *noAttack = true;
      }
    }
  } else if ((f.pickPriority != 0 || f.mapFlags[0] || f.mapFlags[3] || f.property16) && !f.partyMember) {
    // One of these marks is enough to open the target without Shift, but a party member stays
    // under the key rule.
    allowed = true;
  }
  return allowed;
}

// A waiting skill decides the cursor before anything else. Without one, a pet keeps the normal
// cursor even when the attack rules allow it, so the cursor alone does not tell whether a press
// would attack.
int AttackHoverCursor(bool allowed, bool skillWaits, bool isPet) {
  if (allowed) return skillWaits ? kCursorTargetActor : (isPet ? kCursorNormal : kCursorAttack);
  return skillWaits ? kCursorTargetCell : kCursorNormal;
}

bool IsPortalJob(int32_t job) { return job == 45 || job == 10284; }

// Units of these jobs take a press in ClickSpecialPick on any map. IsSpecialHoverJob includes this
// set, so such a unit shows the attack cursor whenever inputMode is not 5.
bool IsSpecialPressJob(int32_t job) {
  return job == 141 || job == 143 || job == 152 || job == 218 || job == 222 || job == 230 ||
         (job >= 20852 && job <= 20855);
}

// The wider list counts only with property9, which the caller takes from mapFlags[1]. It affects
// the cursor alone: a press on job 144, for example, queues nothing unless inputMode is 5.
bool IsSpecialHoverJob(int32_t job, bool property9) {
  if (IsSpecialPressJob(job)) return true;
  if (!property9) return false;
  return job == 144 || job == 145 || (job >= 147 && job <= 151) || job == 153 || (job >= 190 && job <= 194) ||
         job == 203 || (job >= 210 && job <= 217) || job == 229 || (job >= 231 && job <= 233) || job == 240 ||
         job == 264;
}

// ---------------------------------------------------------------------------
// Helpers of the input step

GameInputPorts& CGameMode::InputFacts() const {
  return platform::Wired(game_.inputFacts, "the game mode's input facts");
}

bool CGameMode::KeyHeld(InputKey key) const { return InputFacts().KeyHeld(key); }

// Both modes aim at an actor. They differ in that mode 4 also accepts the player's own actor, as
// ClickPick and ClickActorInWindow check.
bool CGameMode::SkillWaitsForActor() const { return inputMode == 2 || inputMode == 4; }

// Gathers once all that the two attack rules read, so the rules themselves need no world and no
// ports. Both pointers may be null: without a pick its value counts as 0, and without an actor the
// facts about the target keep their defaults.
AttackFacts CGameMode::AttackFactsFor(const CGameActor* actor, const PickBox* pick) const {
  GameInputPorts& facts = InputFacts();
  AttackFacts f;
  f.shift = KeyHeld(InputKey::kShift);
  f.attackWithoutShift = facts.Option(InputOption::kAttackWithoutShift) == 1;
  f.skillWaits = SkillWaitsForActor();
  // pendingSkillId is consulted only while a skill waits, so an id left from earlier cannot change
  // the rules.
  f.playerTargetSkill = f.skillWaits && facts.IsPlayerTargetSkill(pendingSkillId);
  f.shiftTargetSkill = f.skillWaits && facts.IsShiftTargetSkill(pendingSkillId);
  f.hasPick = pick != nullptr;
  f.pickPriority = pick ? pick->value : 0;
  // The world's whole array is copied, so AttackFacts::mapFlags has to be at least as long as
  // CWorld::mapFlags. If one grows, the other must too.
  if (world_) std::copy(std::begin(world_->mapFlags), std::end(world_->mapFlags), f.mapFlags);
  f.property7 = facts.MapHasProperty7();
  f.property8 = facts.MapHasProperty8();
  f.property16 = facts.MapProperty16();
  if (!actor) return f;
  const uint32_t id = static_cast<uint32_t>(actor->gid);
  f.partyMember = facts.IsPartyMember(id);
  // The player's guild is the one its actor carries.
  const int32_t mine = world_ && world_->player ? world_->player->GetGuildId() : 0;
  // Guild 0 means no guild. Without the test against 0, two players who both have none would count
  // as guild mates.
  f.inMyGuild = mine != 0 && actor->GetGuildId() == mine;
  f.myTeam = facts.MyTeam();
  f.theirTeam = facts.TeamOf(id);
  auto relationOf = [&](int32_t guild) {
    // With mine 12, guild 12 or a guild allied to it is friendly and anything else is hostile.
    // Guild 0 is hostile too, also when the player has no guild, since neither half of the test
    // accepts 0.
    return (mine != 0 && guild == mine) || (guild != 0 && facts.IsAlliedGuild(guild)) ? AttackFacts::Relation::kFriendly
                                                                                       : AttackFacts::Relation::kHostile;
  };
  const int t = actor->objectType;
  if (t == 8 || t == 9 || t == 10 || t == 13 || t == 14) {
    // A companion stands as its owner does.
    const uint32_t owner = static_cast<uint32_t>(actor->ownerGid);
    // The player's own companion is friendly by account id before guilds are compared, so this
    // also holds for a player without a guild.
    if (owner != 0 && owner == facts.PlayerAccountId()) {
      f.relation = AttackFacts::Relation::kFriendly;
    } else if (const CGameActor* o = world_ ? world_->GetActor(owner) : nullptr) {
      f.relation = relationOf(o->GetGuildId());
    } else {
      // The owner is not among the world's actors, so its guild cannot be read. Unknown keeps the
      // mapFlags[1] rule from either opening or closing the target.
      f.relation = AttackFacts::Relation::kUnknown;
    }
  } else {
    f.relation = relationOf(actor->GetGuildId());
  }
  return f;
}

// Works in two passes: the world's tree yields the leaves the mouse ray meets, then each cell of
// those leaves is measured against the ray and the nearest one wins. cellX and cellY are written
// only on a hit, so callers must not use them after false.
bool CGameMode::PickCellUnderCursor(int& cellX, int& cellY) const {
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  if (!world_ || !view_ || !renderer || !world_->attr) return false;
  const CMouse& mouse = Context().mouse;
  float ray[6];
  renderer->UnprojectRay(static_cast<float>(mouse.x), static_cast<float>(mouse.y), view_->eye, view_->invView, ray);
  CWorldRayQuery query;
  query.Run(ray, world_->root);
  C3dRay line;
  line.origin = {ray[0], ray[1], ray[2]};
  line.dir = {ray[3], ray[4], ray[5]};
  line.length = C3dAttr::kFar;
  const C3dAttr& attr = *world_->attr;
  // kFar serves both as the ray's length and as the starting best. The comparison below is strict,
  // so a distance of kFar does not count as a hit, and best still equal to kFar at the end means
  // no cell was found.
  float best = C3dAttr::kFar;
  for (const CWorldNode* leaf : query.hits) {
    const CellRect& r = leaf->attrRect;
    // Leaf rectangles include their last row and column, hence the <=. They are cut to the map
    // first, so that GetRayDistance is asked only about cells that exist.
    for (int y = std::max(r.y0, 0); y <= std::min(r.y1, attr.Height() - 1); ++y) {
      for (int x = std::max(r.x0, 0); x <= std::min(r.x1, attr.Width() - 1); ++x) {
        const float d = attr.GetRayDistance(line, x, y);
        if (d < best) {
          best = d;
          cellX = x, cellY = y;
        }
      }
    }
  }
  return best < C3dAttr::kFar;
}

void CGameMode::MarkObjectsCoveringPlayer() {
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  CPlayer* player = world_ ? world_->player : nullptr;
  if (!player || !view_ || !renderer) return;
  // Aims 23 pixels, scaled with the screen, above the player's screen point, so that the ray
  // passes through the body and not the feet. The inner cast drops the fraction to land on a whole
  // pixel.
  const float sy = static_cast<float>(static_cast<int>(static_cast<float>(player->screenY) -
                                                       23.0f * renderer->GetYScale()));
  float ray[6];
  renderer->UnprojectRay(static_cast<float>(player->screenX), sy, view_->eye, view_->invView, ray);
  C3dRay line;
  line.origin = {ray[0], ray[1], ray[2]};
  line.dir = {ray[3], ray[4], ray[5]};
  // Limits the test to what lies on the camera's side of the player. With the player at height 0
  // and the camera 300 away the ray is 284 long, so models well behind the player are not marked.
  line.length = player->pos.y + view_->distance - 16.0f;
  CWorldRayQuery query;
  query.Run(ray, world_->root);
  for (const CWorldNode* leaf : query.hits) {
    for (C3dActor* model : leaf->models)
      if (model) model->TestRayCover(line);
    if (!groundCoverFlag || !world_->ground) continue;
    const CellRect& r = leaf->groundRect;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) world_->ground->MarkSeeThrough(line, x, y, line.length);
  }
}

bool CGameMode::IsCellBlocked(int x, int y) const {
  return CellSpace(world_ ? world_->attr : nullptr).IsCellBlocked(x, y);
}

// x and y go in as the wanted cell and may come back changed. A free, reachable cell is kept;
// otherwise FindReachableCellToward may put another in its place. On false there is no cell to
// walk to and the values must not be used.
bool CGameMode::ReachableWalkCell(int& x, int& y) {
  if (!world_ || !world_->player) return false;
  ActorCellTable cells;
  // The occupied cells are copied anew for each query, which is why ProcessGroundClick calls this
  // only once a walk is really due and not on each hover.
  for (const auto& [gid, cell] : actorCellTable) cells.Set(gid, {cell.first, cell.second});
  WorldActorOptions options(*world_);
  WorldPlayerPlacement placement(*world_->player);
  CellQueries queries(CellSpace(world_->attr), world_->PathFinder(), cells, options, placement);
  const uint32_t now = platform::GetTickMs();
  if (queries.IsFreeReachableCell(now, x, y)) return true;
  return queries.FindReachableCellToward(now, x, y);
}

void CGameMode::CloseActorMenu() {
  if (game_.ui && game_.ui->HasWindow(WindowId::Menu)) game_.ui->DeleteWindow(WindowId::Menu);
}

// ---------------------------------------------------------------------------
// The input step

void CGameMode::ProcessInput() {
  // lastMouseX and lastMouseY hold the position of the previous step until the very end. The
  // camera drag and ProcessPick compare against them, so storing the new position any earlier
  // would turn each movement into zero.
  CMouse& mouse = Context().mouse;
  GameInputPorts& facts = InputFacts();
  GameInputState& in = input;
  const uint32_t now = platform::GetTickMs();

  // 1-5: the windows first, then the balloons, the camera and the wheel.
  const int r = ProcessWindowsAndWheel(now);

  CPlayer* player = world_ ? world_->player : nullptr;
  // 6: the left button went up.
  if (mouse.leftState == CMouse::kReleased) {
    if (player) player->SendMsg(nullptr, ActorMsg::StopAttack, 0, 0, 0, 0);
    SendMsg(GameModeMsg::DropHeldObject, mouse.x, mouse.y, 0, 0);
    CloseActorMenu();
    // Lets a held left button walk again. An attack press sets this to 0, so that holding the
    // button on a target does not turn into walking, and the release ends that block.
    in.clickRepeat = 1;
  }

  // 7-8: what the mouse points at; the right-click menu.
  const PickBox* pick = in.picks.Find(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
  // Comes after ProcessRightButton, whose press closes the old menu. In the other order a right
  // press would close the menu it had just opened.
  if (!HasWindow(WindowId::Exchange)) OpenActorMenu(pick, r);

  // 9: the cursor snaps to the box it points at.
  SnapCursorToPick(pick, r);

  // 10: what stands between the camera and the player.
  MarkObjectsCoveringPlayer();

  // 11: the world takes the click unless the player is dead or a dialog holds it.
  WorldTakesClick(pick, r, player);

  // 12: a left press.
  if (Pressed(mouse.leftState)) {
    // Has to follow the world's turn: step 11 still reads inputMode and pendingSkillId to aim the
    // waiting skill with this same press.
    SendMsg(GameModeMsg::EndTargetSelection, 0, 0, 0, 0);
    // While leavingMap is set the ground step gives no walk order. A left press clears it once
    // more than five seconds have passed, but step 11 has already run by then, so the walk waits
    // for a later press or for the held button.
    if (leavingMap && now - leavingMapTime > kLeavingClearMs) leavingMap = 0;
    // Renewed on each left press, not only on those that walk, so the hold interval counts from
    // the moment the button went down.
    in.lastClickTime = now;
  }

  // 13: the state-icon descriptions under the mouse.
  if (!facts.IsReplayPlaying() && facts.Option(InputOption::kStateIconTooltips))
    UpdateStateIconTooltip(mouse.x, mouse.y);

  // 14: the cursor over the ground (a pick keeps the cursor it chose).
  if (r == 0 && !pick) SetGroundCursor();

  // 15
  in.lastMouseX = mouse.x;
  in.lastMouseY = mouse.y;
}

// Returns what the windows made of the mouse: 0 leaves it to the world, and other values travel
// through ProcessPick and ProcessGroundClick and keep them from acting on it.
int CGameMode::ProcessWindowsAndWheel(uint32_t now) {
  ModeContext& context = Context();
  CMouse& mouse = context.mouse;
  GameInputState& in = input;
  // 1-3: the windows first, then the balloons, the camera and the wheel.
  mouse.Update();
  int r = context.env.windows.ProcessInput(mouse);
  context.env.windows.OnProcess();
  UpdateBalloons();
  ExpireBalloonText();
  ExpirePictureBalloon();
  // Both flags last for one step and are cleared before anything can set them. ProcessWheel sets
  // wheelTaken; ClickFightablePick sets altPressTaken and the ground step reads it later in the
  // same step.
  in.wheelTaken = false;
  in.altPressTaken = false;
  ProcessRightButton();
  // The wheel gets the windows' raw answer, so 2 still counts as being over a window here. Only
  // afterwards does 2 become 0, which leaves clicks and hovering to the world.
  ProcessWheel(r);
  if (r == 2) r = 0;

  // 4: the once-a-second window refresh.
  if (now - in.lastWindowRefreshTime > 1000) {
    InputFacts().FlushRefreshList();
    in.lastWindowRefreshTime = now;
  }
  // 5: the wheel turns the waiting skill's level.
  if (inputMode != 0 && !in.wheelTaken && mouse.wheel != 0) SendMsg(mouse.wheel > 0 ? GameModeMsg::RaiseSkillLevel : GameModeMsg::LowerSkillLevel, 1, 0, 0, 0);
  in.wheelTaken = false;
  return r;
}

// The offset is cleared on each step before any early return, so the cursor goes back to the real
// mouse position as soon as the target is gone or a window takes the mouse.
void CGameMode::SnapCursorToPick(const PickBox* pick, int r) {
  cursorOffsetX = cursorOffsetY = 0.0f;
  if (r != 0) return;
  GameInputPorts& facts = InputFacts();
  facts.SetTargetingMode(inputMode != 0);
  if (!pick) return;
  bool snap = false;
  // While skill 231 is pending only a mercenary or homunculus attracts the cursor. The player's
  // snap options for monsters and items are ignored until it is done.
  if (pendingSkillId == 231) {
    snap = pick->kind == 4 && IsMercenaryOrHomunculusJob(pick->job);
  } else if (pick->kind != 3 && pick->kind != 4) {
    snap = (IsMonsterJobId(pick->job) && facts.Option(InputOption::kSnapToMonster)) ||
           (pick->kind == 1 && facts.Option(InputOption::kSnapToItem));
  }
  if (snap) {
    const CMouse& mouse = Context().mouse;
    // The offset leads from the mouse to the middle of the box. For a box from 100 to 140 and the
    // mouse at 110 it is 100 + 20 - 110 = 10.
    cursorOffsetX = pick->left + (pick->right - pick->left) * 0.5f - static_cast<float>(mouse.x);
    cursorOffsetY = pick->top + (pick->bottom - pick->top) * 0.5f - static_cast<float>(mouse.y);
  }
}

void CGameMode::WorldTakesClick(const PickBox* pick, int r, const CPlayer* player) {
  // An open NPC dialog stops world clicks, except while the player has a cast gauge.
  const bool dialogHolds = npcDialogOpen && !(player && player->castGauge);
  if (!requestsBlocked && !dialogHolds && !HasWindow(WindowId::Exchange) && !HasWindow(WindowId::ItemStore)) {
    // The order matters: the pick has first claim on a press and its result tells the ground step
    // whether the press is still free. TrackTarget runs after both, so a target chosen in this
    // step gets its marker at once.
    const int p = ProcessPick(pick, r);
    const int g = ProcessGroundClick(p);
    TrackTarget();
    // A result of 1 means that the press was taken, and the edit field then keeps its focus. A
    // press that merely walks returns 0 and drops the focus.
    if (g != 1 && Pressed(Context().mouse.leftState)) InputFacts().ClearEditFocus();
  } else if (pick && r == 0) {
    ShowHoverBalloon(pick->id);
  }
}

void CGameMode::SetGroundCursor() {
  if (inputMode != 0) {
    SetCursorAction(kCursorTargetCell);
  } else if (Context().mouse.rightState != CMouse::kHeld) {
    int x = 0, y = 0;
    // Without a cell under the mouse, for example when it points past the map, the cursor stays as
    // it was.
    if (PickCellUnderCursor(x, y)) SetCursorAction(IsCellBlocked(x, y) ? kCursorBlockedCell : kCursorNormal);
  }
}

// The result steers the ground step. 0 leaves the press free, 1 means an order took it, 2 means
// the left button is held on a fightable actor, and -1 that the macro reporter took it. A non-zero
// r from the windows is passed on unless the reporter or a held attack returns first.
int CGameMode::ProcessPick(const PickBox* pick, int r) {
  GameInputState& in = input;
  const CMouse& mouse = Context().mouse;
  // The macro reporter takes a character pressed on while it picks characters.
  MacroReportPicking* reporter = InputFacts().MacroReporter();
  if (reporter && pick && Pressed(mouse.leftState) && reporter->PickMode() == MacroReportPicking::Mode::kCharacter) {
    reporter->TakeActor(pick->id);
    return -1;
  }
  // In mode 1 a skill waits for a cell, so actors are passed over and the press reaches the ground
  // even with a pick under the mouse.
  if (HasWindow(WindowId::CollectionSystem) || inputMode == 1) return r;

  // field2 is the mode's attack flag (message 26 sets it).
  if (field2) {
    SetCursorAction(kCursorAttack);
    // For a single attack a held button returns 1, which keeps the ground step from walking. The
    // attack flag drops only when nothing is picked and neither a pressed nor a hovered actor is
    // remembered.
    if (!in.continuousAttack) {
      if (mouse.leftState == CMouse::kHeld) return 1;
      if (!pick && !in.pressedActorId && !in.hoverPlayerId) field2 = 0;
    } else if (Pressed(mouse.leftState)) {
      SendMsg(GameModeMsg::SetClickState, 0, 0, 0, 0);
    }
    if (!pick) return r;
  } else {
    // A right drag keeps the camera cursor it chose.
    if (mouse.rightState != CMouse::kHeld) SetCursorAction(kCursorNormal);
    if (!pick) {
      if (!in.continuousAttack && !Pressed(mouse.leftState) &&
          (mouse.x != in.lastMouseX || mouse.y != in.lastMouseY)) {
        // The remembered actors are forgotten only when the mouse has moved. A target that walks
        // out from under a resting cursor therefore stays remembered.
        in.pressedActorId = in.hoverPlayerId = 0;
      }
      return r;
    }
  }

  int result = 0;
  bool clicked = false;
  if (!in.continuousAttack) {
    if (in.pressedActorId) {
      if (pick->kind == 3) {
        // Kind 3 cannot be acted on, so it ends the step here with the press still free for the
        // ground.
        SetCursorAction(kCursorNormal);
        return 0;
      }
      if (pick->kind == 4) {
        SetCursorAction(kCursorNormal);
        ShowHoverBalloon(pick->id);
        result = ClickPick(*pick, false);
        // A result of 0 does not show that the pick was already handled. Without this mark the
        // general call at the end would run ClickPick on the same companion a second time and
        // could repeat its order.
        clicked = true;
      } else if (world_ && world_->GetActor(in.pressedActorId)) {
        // hoverOnly keeps items, special units and NPCs from reacting to the press here. If
        // nothing was taken, the result stays 0 and the full call at the end follows.
        if (pick->id == in.pressedActorId && r == 0) result = ClickPick(*pick, true);
      } else {
        in.pressedActorId = 0;
      }
    }
    if (in.hoverPlayerId) {
      const CGameActor* hovered = world_ ? world_->GetActor(in.hoverPlayerId) : nullptr;
      if (!hovered) {
        in.hoverPlayerId = 0;
      } else if (hovered->state == actor::kDead) {
        in.continuousAttack = 0;
      }
    }
  }
  if (r == 0 && result == 0 && !clicked) {
    ShowHoverBalloon(pick->id);
    result = ClickPick(*pick, false);
  }
  return r != 0 ? r : result;
}

int CGameMode::ClickPick(const PickBox& pick, bool hoverOnly) {
  CPlayer* player = world_ ? world_->player : nullptr;
  if (!player || !world_) return 0;
  const CMouse& mouse = Context().mouse;
  const bool leftPress = Pressed(mouse.leftState);
  const bool press = leftPress || Pressed(mouse.rightState);
  const bool alt = KeyHeld(InputKey::kAlt);
  const bool own = pick.id == static_cast<uint32_t>(player->gid);
  // The player's own box is ignored, so a press on it goes to the ground. Mode 4 is the exception,
  // as its skill may target the player.
  if (own && inputMode != 4) return 0;

  switch (pick.kind) {
    case 1:  // an item on the ground
      SetCursorAction(kCursorPickUp);
      if (leftPress && inputMode == 0 && !hoverOnly) {
        player->SendMsg(nullptr, ActorMsg::QueuePickUp, pick.id, 0, 0, 0);
        return 1;
      }
      return 0;
    case 3:
      SetCursorAction(kCursorNormal);
      return 0;
    case 2: return ClickSpecialPick(pick, press && !hoverOnly);
    case 4: return ClickCompanionPick(pick, press && !hoverOnly);
    default: break;
  }

  // Kind 0: portals, NPCs, monsters and other players.
  CGameActor* actor = own ? player : world_->GetActor(pick.id);
  // The pick carries a job of its own, so portals and NPCs are still recognised when their actor
  // is not in the world's list.
  const int32_t job = actor ? actor->job : pick.job;
  if (IsPortalJob(job)) {
    SetCursorAction(kCursorPortal);
    return 0;  // a press walks there like a click on the ground
  }
  // Types 1, 6 and 12 are NPCs whatever their job. Any other type except 0 is judged by job, and
  // type 0 is excluded so that a player with such a job is not treated as one.
  const bool isNpc = actor ? (actor->objectType == 1 || actor->objectType == 6 || actor->objectType == 12 ||
                              (actor->objectType != 0 && IsNpcJob(job)))
                           : IsNpcJob(job);
  if (isNpc) return ClickNpcPick(pick, actor, press && !hoverOnly);
  // An NPC can be contacted by id alone, but the attack rules read the actor's guild, owner and
  // state, so without an actor there is nothing to order.
  if (!actor) return 0;
  return ClickFightablePick(pick, *actor, leftPress && !alt);
}

int CGameMode::ClickSpecialPick(const PickBox& pick, bool pressed) {
  CPlayer* player = world_->player;
  GameInputState& in = input;
  const bool property9 = world_->mapFlags[1] != 0;
  SetCursorAction(inputMode == 5 ? kCursorTargetCell
                                 : (IsSpecialHoverJob(pick.job, property9) ? kCursorAttack : kCursorNormal));
  if (!pressed) return 0;
  // The input-mode block as the player's actor reads it.
  int32_t block[4] = {inputMode, pendingSkillId, pendingSkillRecordValue, pendingSkillLevel};
  // Pending skills 215 to 218 do not take this route. For them the press counts only through the
  // mode 5 branch below.
  if (IsSpecialPressJob(pick.job) && !(pendingSkillId >= 215 && pendingSkillId <= 218)) {
    SendMsg(GameModeMsg::SetClickState, 1, 0, 0, 0);
    in.clickRepeat = 0;
    // Ctrl or the option makes the attack go on: once is 0 and continuousAttack becomes 1.
    // Otherwise once is 1 and continuousAttack 0.
    const int once = KeyHeld(InputKey::kCtrl) || InputFacts().Option(InputOption::kContinuousAttack) == 1 ? 0 : 1;
    in.continuousAttack = 1 - once;
    // The message carries the address of a local array as an integer. The array ends with this
    // method, so the receiver has to read it during SendMsg and must not keep the pointer.
    player->SendMsg(nullptr, ActorMsg::QueueSkillOnUnit, pick.id, reinterpret_cast<intptr_t>(block), once, 0);
    return 1;
  }
  if (inputMode == 5) {
    player->SendMsg(nullptr, ActorMsg::QueueSkillOnUnit, pick.id, reinterpret_cast<intptr_t>(block), 0, 0);
    return 1;
  }
  return 0;
}

int CGameMode::ClickCompanionPick(const PickBox& pick, bool pressed) {
  GameInputPorts& facts = InputFacts();
  SetCursorAction(kCursorNormal);
  if (!pressed) return 0;
  const CGameActor* actor = world_->GetActor(pick.id);
  const bool anyFlag = world_->mapFlags[0] || world_->mapFlags[1] || facts.MapProperty16();
  if (actor && IsHomunculusJobId(actor->job)) {
    input.continuousAttack = 0;
    // The comma makes this return 1 whatever OrderAttack answers, so the press counts as taken
    // even when the order was refused, for instance because the player is overweight.
    if (pendingSkillId == 231) return OrderAttack(pick.id, 1), 1;
    // A homunculus may be fought where players may be; the player's own never.
    if (anyFlag && static_cast<uint32_t>(actor->ownerGid) != facts.PlayerAccountId()) {
      SetCursorAction(kCursorAttack);
      OrderAttack(pick.id, 1);
      return 1;
    }
    return 0;
  }
  bool allowed = KeyHeld(InputKey::kShift);
  // A player-target skill swaps the meaning of Shift, as in PlayerAttackAllowed: it works without
  // the key and is held back with it.
  if (SkillWaitsForActor() && facts.IsPlayerTargetSkill(pendingSkillId)) allowed = !allowed;
  if (pick.value != 0 || anyFlag) allowed = true;
  // Stands last because it overrides the key, the pick's value and the map flags: the player's own
  // companion is not attacked. Mode 4 is exempt, since its skills may go to the player's own side.
  if (actor && static_cast<uint32_t>(actor->ownerGid) == facts.PlayerAccountId() && inputMode != 4) allowed = false;
  if (allowed) {
    OrderAttack(pick.id, 1);
    return 1;
  }
  return 0;
}

int CGameMode::ClickNpcPick(const PickBox& pick, const CGameActor* actor, bool pressed) {
  CPlayer* player = world_->player;
  SetCursorAction(kCursorTalk);
  if (!pressed) return 0;
  // Returns 1 although nothing is sent. The press was meant for the NPC, and a 0 would let the
  // ground step walk the player to the cell behind it.
  if ((player->state != actor::kStand && player->state != actor::kSit) || IsItemWorkWndOpen()) return 1;
  // Turning needs the actor's cell, so it is skipped without an actor. The contact request needs
  // only the id and goes out either way.
  if (actor) player->SendMsg(nullptr, ActorMsg::TurnTowardCell, actor->cellX, actor->cellY, 0, 0);
  SendPacket(requests::RequestContactNpc(pick.id, 1));
  return 1;
}

int CGameMode::ClickFightablePick(const PickBox& pick, const CGameActor& actor, bool attackPress) {
  GameInputState& in = input;
  const CMouse& mouse = Context().mouse;
  const bool isPlayer = actor.objectType == 0 || IsPcJob(actor.job);
  const AttackFacts facts0 = AttackFactsFor(&actor, &pick);
  bool allowed;
  bool noAttack = false;
  if (isPlayer) {
    allowed = PlayerAttackAllowed(facts0, &noAttack);
    const bool dead = actor.state == actor::kDead;
    if (allowed && !dead) {
      SetCursorAction(facts0.skillWaits ? kCursorTargetActor : kCursorAttack);
      // Set only for a living player who may be attacked. ProcessPick uses it to keep the attack
      // flag alive and to end a single attack's tracking when that player dies or disappears.
      in.hoverPlayerId = pick.id;
    } else {
      SetCursorAction(facts0.skillWaits && !dead ? kCursorTargetCell : kCursorNormal);
    }
    // The rules do not look at whether the target lives, so a dead player is ruled out here,
    // before the press is considered.
    if (noAttack || dead) allowed = false;
  } else {
    allowed = MonsterAttackAllowed(facts0);
    // After an attack press clickRepeat is 0, so the cursor chosen then stays until the button is
    // released and is not recalculated on each step.
    if (in.clickRepeat) SetCursorAction(AttackHoverCursor(allowed, facts0.skillWaits, actor.objectType == 7));
    // With the button up and no attack running, the monster under the mouse is remembered. The
    // next step then goes through ProcessPick's branch for a remembered actor.
    if (mouse.leftState == CMouse::kUp && !field2) in.pressedActorId = pick.id;
  }

  // A waiting homunculus or mercenary skill: a left press gives it to that companion.
  if (Pressed(mouse.leftState) && SkillWaitsForActor() && CompanionSkillKind(pendingSkillId) >= 0 && world_) {
    const ActorServices* services = world_->ObjectsContext().actors;
    auto* orders = dynamic_cast<CompanionOrders*>(services ? services->companions : nullptr);
    // True only if the skill's companion exists in the world. Otherwise the press goes on to the
    // attack rules below like any other.
    if (orders && CommandCompanionSkill(*world_, *orders, pendingSkillId, pendingSkillLevel, pick.id)) return 1;
  }

  // The companions' orders: Alt + right press on the monster or player.
  if (Pressed(mouse.rightState) && KeyHeld(InputKey::kAlt) && world_) {
    const ActorServices* services = world_->ObjectsContext().actors;
    auto* orders = dynamic_cast<CompanionOrders*>(services ? services->companions : nullptr);
    if (orders && CommandCompanions(*world_, *orders, pick.id, KeyHeld(InputKey::kShift)))
      SetCursorAction(kCursorTargetActor);
    // The press is the actor's: the ground step gives no cell order for it.
    if (orders) in.altPressTaken = true;
  }

  if (attackPress && allowed) {
    SendMsg(GameModeMsg::SetClickState, 1, 0, 0, 0);
    field2 = 1;
    in.attackTargetId = pick.id;
    in.pressedActorId = pick.id;
    in.clickRepeat = 0;
    const bool property9 = world_->mapFlags[1] != 0;
    // property9 forces a single attack even with Ctrl or the option. Without it either of the two
    // makes once 0, and continuousAttack then becomes 1 - 0 = 1.
    const int once =
        property9 || (!KeyHeld(InputKey::kCtrl) && InputFacts().Option(InputOption::kContinuousAttack) != 1) ? 1 : 0;
    OrderAttack(pick.id, once);
    in.continuousAttack = 1 - once;
    return 1;
  }
  if (mouse.leftState == CMouse::kReleased && !in.continuousAttack) in.pressedActorId = 0;
  // A held button returns 2 and not 0, so the ground step does not start its repeated walking
  // while the mouse rests on an actor.
  return mouse.leftState == CMouse::kHeld ? 2 : 0;
}

// Works in two stages for each companion. The first call with a target only marks it; a further
// call with the same target sends the attack and clears the mark. With reserve set the command
// goes straight to the reserve and the marks stay untouched. The result is true when a companion
// got a new mark, which the caller shows with the target cursor.
bool CommandCompanions(CWorld& world, CompanionOrders& orders, uint32_t targetId, bool reserve) {
  constexpr int32_t kAttackOrder = 3;  // the AI scripts' command: attack the actor in the fifth word
  bool marked = false;
  for (int kind : {0, 1}) {
    const uint32_t id = orders.CompanionId(kind);
    CompanionOrder* order = orders.OrderOf(kind);
    // A companion is not told to attack itself, but when it is the target the other one can still
    // receive the order.
    CGameActor* companion = id != 0 && id != targetId ? world.GetActor(id) : nullptr;
    if (!companion || !order) continue;
    AiCommand attack;
    attack.values[0] = kAttackOrder;
    attack.values[5] = static_cast<int32_t>(targetId);
    if (reserve) {
      companion->SetAiReserveCommand(attack, kind);
    } else if (order->targetMarked && order->targetId == targetId) {
      companion->SetAiCommand(attack, kind);
      order->targetMarked = false;
    } else {
      order->targetId = targetId;
      order->targetMarked = true;
      // A companion has either a marked target or a marked cell. Dropping the other mark keeps an
      // old cell from being confirmed later by a single press.
      order->cellMarked = false;
      marked = true;
    }
  }
  return marked;
}

// The ranges include both ends. 8060 gives 0, 8241 and 8400 give 1, and 8300 lies between two
// ranges and gives -1. The result is also the index that CompanionId and OrderOf expect.
int CompanionSkillKind(int32_t skillId) {
  if (skillId >= 8000 && skillId <= 8060) return 0;
  if ((skillId >= 8200 && skillId <= 8241) || (skillId >= 8400 && skillId <= 8457)) return 1;
  return -1;
}

namespace {

// Null has three causes: the skill belongs to no companion, the player has none of that kind, or
// it is not in the world. kind is written in each case and is -1 in the first.
CGameActor* CompanionOfSkill(CWorld& world, CompanionOrders& orders, int32_t skillId, int* kind) {
  *kind = CompanionSkillKind(skillId);
  const uint32_t id = *kind >= 0 ? orders.CompanionId(*kind) : 0;
  return id != 0 ? world.GetActor(id) : nullptr;
}

}  // namespace

// Unlike the plain attack order this needs no marking and is sent at once. False means that
// nothing was sent and the caller may treat the skill as the player's own.
bool CommandCompanionSkill(CWorld& world, CompanionOrders& orders, int32_t skillId, int32_t level, uint32_t targetId) {
  constexpr int32_t kSkillOnActor = 7;
  int kind = -1;
  CGameActor* companion = CompanionOfSkill(world, orders, skillId, &kind);
  if (!companion) return false;
  AiCommand command;
  command.values[0] = kSkillOnActor;
  command.values[3] = level;
  command.values[4] = skillId;
  command.values[5] = static_cast<int32_t>(targetId);
  companion->SetAiCommand(command, kind);
  return true;
}

bool CommandCompanionGroundSkill(CWorld& world, CompanionOrders& orders, int32_t skillId, int32_t level, int32_t x,
                                 int32_t y) {
  constexpr int32_t kSkillOnCell = 8;
  int kind = -1;
  CGameActor* companion = CompanionOfSkill(world, orders, skillId, &kind);
  if (!companion) return false;
  AiCommand command;
  // The words have fixed places: 0 holds the command, 1 and 2 the cell, 3 the level and 4 the
  // skill. A skill on an actor leaves the cell words alone and puts the actor's id in 5.
  command.values[0] = kSkillOnCell;
  command.values[1] = x;
  command.values[2] = y;
  command.values[3] = level;
  command.values[4] = skillId;
  companion->SetAiCommand(command, kind);
  return true;
}

// Follows the same two stages as CommandCompanions. A call with (50, 60) marks the cell, a second
// call with (50, 60) sends the move, while (51, 60) in between would only move the mark.
bool CommandCompanionsToCell(CWorld& world, CompanionOrders& orders, int32_t x, int32_t y, bool cancel) {
  constexpr int32_t kMoveOrder = 1;  // the AI scripts' command: move to the cell in the first two words
  bool marked = false;
  for (int kind : {0, 1}) {
    const uint32_t id = orders.CompanionId(kind);
    CompanionOrder* order = orders.OrderOf(kind);
    CGameActor* companion = id != 0 ? world.GetActor(id) : nullptr;
    if (!companion || !order) continue;
    if (cancel) {
      // Cancelling sends an empty command at once and drops both marks, so the next press starts
      // again with marking. It counts as no new mark, so the result stays false.
      companion->SetAiCommand(AiCommand{}, kind);
      order->cellMarked = order->targetMarked = false;
    } else if (order->cellMarked && order->cellX == x && order->cellY == y) {
      AiCommand move;
      move.values[0] = kMoveOrder;
      move.values[1] = x;
      move.values[2] = y;
      companion->SetAiCommand(move, kind);
      order->cellMarked = false;
    } else {
      order->cellX = x, order->cellY = y;
      order->cellMarked = true;
      order->targetMarked = false;
      marked = true;
    }
  }
  return marked;
}

// once matters only in mode 0, where it goes with the attack; a skill order ignores it. 0 means
// refused. 1 means not refused, which includes the modes for which no message is sent, so it is no
// proof that an order went out.
int CGameMode::OrderAttack(uint32_t actorId, int once) {
  if (pendingSkillId == 40000) return 0;
  CPlayer* player = world_ ? world_->player : nullptr;
  if (!player) return 0;
  if (IsOverweightForAction()) return 0;
  if (inputMode == 0) {
    player->SendMsg(nullptr, ActorMsg::QueueAttack, actorId, once, 0, 0);
  } else if (SkillWaitsForActor()) {
    player->SendMsg(nullptr, ActorMsg::QueueSkillOnActor, actorId, pendingSkillId, 0, 0);
    // The level travels as a message of its own after the skill, in the same order that
    // ProcessGroundClick uses for skills on a cell.
    player->SendMsg(nullptr, ActorMsg::SetSkillLevel, pendingSkillLevel, 0, 0, 0);
  }
  return 1;
}

// Takes an actor's id from a window instead of a pick box. The actor may be missing from the
// world, so this uses its own shorter rule based on the id. An order is given only while inputMode
// is not 0.
void CGameMode::ClickActorInWindow(uint32_t actorId) {
  if (requestsBlocked) return;
  GameInputPorts& facts = InputFacts();
  const bool ownId = actorId == facts.PlayerAccountId();
  bool allowed = KeyHeld(InputKey::kShift);
  if (SkillWaitsForActor()) {
    // Here a player-target skill is allowed with or without Shift, whereas PlayerAttackAllowed
    // lets Shift turn it off.
    if (facts.IsPlayerTargetSkill(pendingSkillId) ||
        (facts.IsShiftTargetSkill(pendingSkillId) &&
         (KeyHeld(InputKey::kShift) || facts.Option(InputOption::kAttackWithoutShift) == 1))) {
      allowed = true;
    }
    if (world_ && (world_->mapFlags[0] || world_->mapFlags[3])) {
      if (!facts.IsPartyMember(actorId)) allowed = true;
    } else if (world_ && world_->mapFlags[1]) {
      // The guild can be read only from an actor in the world. For a member elsewhere this map
      // rule adds nothing and the result so far stands.
      if (const CGameActor* member = world_->GetActor(actorId)) {
        const int32_t guild = member->GetGuildId(), mine = world_->player ? world_->player->GetGuildId() : 0;
        if (!((mine != 0 && guild == mine) || (guild != 0 && facts.IsAlliedGuild(guild)))) allowed = true;
      }
    }
  }
  const bool validTarget = !ownId || inputMode == 4;
  if (!validTarget || !Pressed(Context().mouse.leftState) || !allowed || KeyHeld(InputKey::kAlt)) return;
  SendMsg(GameModeMsg::SetClickState, 1, 0, 0, 0);
  input.clickRepeat = 0;
  const bool property9 = world_ && world_->mapFlags[1];
  const int once =
      property9 || (!KeyHeld(InputKey::kCtrl) && facts.Option(InputOption::kContinuousAttack) != 1) ? 1 : 0;
  if (inputMode != 0) {
    OrderAttack(actorId, once);
    input.continuousAttack = 1 - once;
  }
}

// p is what ProcessPick made of the press. Skills on a cell accept 0 and 2, walking needs 0, and
// in most cases p is handed back unchanged, since a walk does not count as a taken press.
int CGameMode::ProcessGroundClick(int p) {
  GameInputState& in = input;
  const CMouse& mouse = Context().mouse;
  CPlayer* player = world_ ? world_->player : nullptr;
  if (const int reported = MacroReportCellStep(); reported != 0) return reported;
  if (inputMode == 2 || inputMode == 3 || inputMode == 4) return p;
  int x = 0, y = 0;
  if (!player || !PickCellUnderCursor(x, y)) return p;
  const bool leftPress = Pressed(mouse.leftState);
  // A window or an actor that already took the press gives p other than 0, and then the press does
  // not choose the shop's cell.
  if (ShopCellStep(x, y, leftPress && p == 0)) return 1;
  // The companions' orders: Alt + right press on a cell.
  if (Pressed(mouse.rightState) && KeyHeld(InputKey::kAlt) && !in.altPressTaken) {
    const ActorServices* services = world_->ObjectsContext().actors;
    auto* orders = dynamic_cast<CompanionOrders*>(services ? services->companions : nullptr);
    if (orders && CommandCompanionsToCell(*world_, *orders, x, y, KeyHeld(InputKey::kShift)))
      SetCursorAction(kCursorTargetActor);
  }
  if (inputMode == 1 && leftPress && (p == 0 || p == 2)) {
    // A companion's ground skill goes to that companion.
    const ActorServices* services = world_->ObjectsContext().actors;
    auto* orders = dynamic_cast<CompanionOrders*>(services ? services->companions : nullptr);
    // The companion is asked first. Only when the skill is not one of its own, or it is not in the
    // world, does the player's actor get the order.
    if (orders && CommandCompanionGroundSkill(*world_, *orders, pendingSkillId, pendingSkillLevel, x, y)) return 1;
    player->SendMsg(nullptr, ActorMsg::QueueSkillOnCell, pendingSkillId, x, y, 0);
    player->SendMsg(nullptr, ActorMsg::SetSkillLevel, pendingSkillLevel, 0, 0, 0);
    return 1;
  }
  // Ctrl belongs to the camera distance and to continuous attacks, so it does not walk. The other
  // tests cover a map change under way, a press already used and an object held on the mouse.
  if (KeyHeld(InputKey::kCtrl) || leavingMap || p != 0 || in.altPressTaken || heldObject.kind != 0) return p;
  if (view_ && InputFacts().Option(InputOption::kShowMouseCell)) {
    const int type = CellSpace(world_->attr).GetCellType(x, y);
    view_->cellMarkerHidden = false;
    view_->cellMarkerRange = 0;
    view_->cellMarkerX = x, view_->cellMarkerY = y;
    // Cell types 1 and 5 each have a marker colour of their own, and every other type shares the
    // third.
    view_->cellMarkerColor = type == 1 ? 0xFEFF0000u : type == 5 ? 0xFEFFFF00u : 0x6600FFAAu;
  }
  const uint32_t now = platform::GetTickMs();
  const bool walk = (leftPress && mouse.rightState != CMouse::kHeld) ||
                    (mouse.leftState == CMouse::kHeld && player->pendingAction == 0 &&
                     now - in.lastClickTime > kWalkRepeatMs && in.clickRepeat);
  if (!walk) return p;
  InputFacts().NoteWalkClick();
  in.lastClickTime = now;
  // In these cases the player only turns toward the cell. The reachability search is skipped
  // because turning needs no path.
  if (KeyHeld(InputKey::kShift) || HasWindow(WindowId::ChatRoom) || player->state == actor::kSit) {
    player->SendMsg(nullptr, ActorMsg::TurnTowardCell, x, y, 0, 0);
    return p;
  }
  // From here on x and y may name another cell than the one under the mouse, and the walk order
  // uses that one.
  if (!ReachableWalkCell(x, y)) return p;
  CloseActorMenu();
  player->SendMsg(nullptr, ActorMsg::WalkToCell, x, y, 0, 0);
  return p;
}

// The macro reporter's range: while it takes cells, the square of cells of its
// range around the mouse cell is marked and a right press reports the mouse
// cell (-1: the press is taken). When it stops, its square leaves the ground.
int CGameMode::MacroReportCellStep() {
  MacroReportPicking* reporter = InputFacts().MacroReporter();
  const bool picking = reporter && reporter->PickMode() == MacroReportPicking::Mode::kRange;
  if (!picking) {
    // Only a marker with a range above 0 is hidden here. The plain mouse-cell marker has range 0,
    // so this does not remove it on each step.
    if (view_ && view_->cellMarkerRange > 0) {
      view_->cellMarkerRange = 0;
      view_->cellMarkerHidden = true;
    }
    return 0;
  }
  int x = 0, y = 0;
  if (!world_ || !world_->player || !PickCellUnderCursor(x, y)) return 0;
  if (view_) {
    view_->cellMarkerHidden = false;
    view_->cellMarkerX = x, view_->cellMarkerY = y;
    view_->cellMarkerColor = MacroReportPicking::kRangeColour;
    view_->cellMarkerRange = std::max(reporter->Range(), 0);
  }
  if (Context().mouse.rightState != CMouse::kPressed) return 0;
  reporter->ReportCell(x, y);
  return -1;
}

// The shop's cell: while it is picked the cell under the mouse is marked in
// red and a click takes it; while the chosen cell waits for the server's
// answer it stays marked. True when the click went to the choice.
bool CGameMode::ShopCellStep(int x, int y, bool click) {
  int chosenX = 0, chosenY = 0;
  // The choice is 0 when no cell is wanted and 1 while one is being picked. For any other value
  // the marker uses the chosen cell that the port filled in.
  const int choice = InputFacts().ShopCellChoice(chosenX, chosenY);
  if (choice == 0) return false;
  if (view_) {
    view_->cellMarkerHidden = false;
    view_->cellMarkerRange = 0;
    view_->cellMarkerX = choice == 1 ? x : chosenX;
    view_->cellMarkerY = choice == 1 ? y : chosenY;
    view_->cellMarkerColor = kShopCellColour;
  }
  // While the cell is being picked the answer is true even without a click. ProcessGroundClick
  // then stops there, so the player does not walk during the choice.
  if (choice != 1 || !click) return choice == 1;
  InputFacts().ChooseShopCell(x, y);
  return true;
}

// A followed target comes first and ends the method as long as it is alive and visible. Otherwise
// the target of the running attack is used, and without an attack flag nothing is shown.
void CGameMode::TrackTarget() {
  if (!world_) return;
  if (input.followTargetId) {
    const CGameActor* target = world_->GetActor(input.followTargetId);
    if (target && target->state != actor::kDead && target->isVisible) {
      FillTargetBalloon(*target);
      return;
    }
  }
  if (!field2) return;
  const CGameActor* target = world_->GetActor(input.attackTargetId);
  if (!target) return;
  const bool shown = target->state != actor::kDead && target->isVisible;
  if (target->objectType == 0 && shown) {
    overlays.balloons.KeepTarget();
    FillTargetBalloon(*target);
  }
  // Marks the target's place on the ground, except for portals and for players who are dead or
  // hidden. For those the countdown message is sent instead. A monster keeps its marker here even
  // when it is dead.
  if (!IsPortalJob(target->job) && !(target->objectType == 0 && !shown)) {
    // The ground cursor's point goes as whole numbers (message 4 turns them back to floats).
    SendMsg(GameModeMsg::PlaceGroundCursor, static_cast<int32_t>(target->pos.x), static_cast<int32_t>(target->pos.z), 0, 0);
    return;
  }
  SendMsg(GameModeMsg::GroundCursorCountdown, 0, 0, 0, 0);
}

void CGameMode::UpdateBalloons() {
  // The hover and target balloons stay up only while they are filled again.
  if (game_.overlays) overlays.balloons.Update(game_.overlays->Balloons());
  UpdateSkillBalloons();
  // The player's floating HP/SP gauge follows the player.
  CPlayer* player = world_ ? world_->player : nullptr;
  if (!hpSpGaugeWnd || !player) return;
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  const int height = renderer ? renderer->Height() : 480;
  // The gauge's distance grows with the screen height in whole pixels before the player's scale is
  // applied: a height of 960 gives 18, and 768 gives 14, as the division drops the fraction.
  const int d = ScreenPixel(static_cast<float>(height * 9 / 480) * player->screenScale);
  const bool above = InputFacts().SpecialDisplayMode();
  hpSpGaugeWnd->Move(player->screenX - 31, above ? player->screenY - d : player->screenY + d);
}

// ---------------------------------------------------------------------------
// The camera

float CGameMode::ClampLatitude(float latitude) const {
  // Row entry 7 is the lower limit and entry 6 the upper one. Written with min and max it stays
  // defined even if a row has them crossed, which std::clamp does not allow; entry 6 then wins.
  if (hasCameraRow) return std::min(std::max(latitude, static_cast<float>(cameraRow[7])), static_cast<float>(cameraRow[6]));
  const float range = outdoorCamera ? 20.0f : 10.0f;
  const bool wide = KeyHeld(InputKey::kCtrl) && view_ && view_->targetDistance <= camera_.outdoorMaxDistance;
  return std::clamp(latitude, -45.0f - range, wide ? range - 45.0f : range - 70.0f);
}

float CGameMode::MaxDistance() const {
  // Entry 0 is the nearest distance and entry 1 the span added to it, so 200 and 150 allow
  // distances from 200 to 350.
  if (hasCameraRow) return static_cast<float>(cameraRow[0]) + static_cast<float>(cameraRow[1]);
  return outdoorCamera ? camera_.outdoorMaxDistance : camera_.indoorMaxDistance;
}

// reach stretches only the far limit. With a maximum of 400 a reach of 3 allows 1200, while the
// near limit stays the same.
float CGameMode::ClampDistance(float distance, float reach) const {
  const float low = hasCameraRow ? static_cast<float>(cameraRow[0]) : camera_.minDistance;
  return std::clamp(distance, low, MaxDistance() * reach);
}

bool CGameMode::PlayerMayZoomFar() {
  const CPlayer* player = world_ ? world_->player : nullptr;
  if (!player || player->state != actor::kSit) return false;
  const int32_t job = player->GetDisplayJob();
  if (std::find(std::begin(kFarZoomJobs), std::end(kFarZoomJobs), job) == std::end(kFarZoomJobs)) return false;
  return Play().PlayerSkillLevel(kFarZoomBlockingSkill) == 0 && !player->HasEffect(kFarZoomBlockingEffect);
}

void CGameMode::ProcessRightButton() {
  const CMouse& mouse = Context().mouse;
  if (!view_) return;
  GameInputState& in = input;
  const bool shift = KeyHeld(InputKey::kShift), ctrl = KeyHeld(InputKey::kCtrl), alt = KeyHeld(InputKey::kAlt);
  switch (mouse.rightState) {
    case CMouse::kPressed:
      CloseActorMenu();
      SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
      SendMsg(GameModeMsg::EndTargetSelection, 0, 0, 0, 0);
      in.rightPressX = mouse.x;
      in.rightPressY = mouse.y;
      UseShortcutFromMouse(InputOption::kRightClickUsesShortcut, kRightButtonShortcut);
      break;
    case CMouse::kHeld: {
      // The movement since the last step, not since the press, so each step adds only its own
      // share to the camera's targets.
      const int dy = mouse.y - in.lastMouseY;
      if (!alt && !shift) {
        SetCursorAction(kCursorCamera);
        const float delta = static_cast<float>(mouse.x - in.lastMouseX);
        if (hasCameraRow) {
          view_->targetRotation =
              std::clamp(view_->targetRotation + delta, static_cast<float>(cameraRow[3]), static_cast<float>(cameraRow[4]));
        } else if (outdoorCamera || Play().HasSpecialAccess(kFreeTurnAccess)) {
          view_->AddTargetRotation(delta);
        } else {
          // Without free turning the view stays within 20 either side of indoorRotation, however
          // far the mouse is dragged.
          view_->targetRotation =
              std::clamp(view_->targetRotation + delta, indoorRotation - 20.0f, indoorRotation + 20.0f);
        }
        // The 3D sound listener follows the camera.
        InputFacts().TurnListener(view_->targetRotation);
      } else if (!alt && shift) {
        // Halved as a whole number, so a step of 10 pixels tilts by 5 and a step of a single pixel
        // by nothing.
        view_->targetLatitude = ClampLatitude(view_->targetLatitude - static_cast<float>(dy / 2));
      }
      // Stands apart from the tests above, so Ctrl can change the distance while the same drag
      // also turns or tilts the camera. Dragging down brings the camera nearer.
      if (ctrl) {
        const float distance = view_->targetDistance - static_cast<float>(dy / 2);
        const bool unclamped = !hasCameraRow && Play().HasSpecialAccess(kFreeDistanceAccess);
        view_->targetDistance = unclamped ? distance : ClampDistance(distance);
      }
      break;
    }
    case CMouse::kDoubleClick:
      // A camera row sets its own limits, and the fixed values below could lie outside them.
      if (hasCameraRow) break;
      if (ctrl) view_->targetDistance = 300.0f;
      if (shift) view_->targetLatitude = -50.0f;
      if (outdoorCamera && !ctrl && !shift && !InputFacts().Option(InputOption::kRightClickUsesShortcut))
        view_->targetRotation = 0.0f;
      break;
    default: break;
  }
}

// True means that the option claims this input, not that a skill was used. It is also true when
// the shortcut window is missing, so the wheel does not fall back to zooming while it is set to
// use shortcuts.
bool CGameMode::UseShortcutFromMouse(InputOption option, int position) {
  GameInputPorts& facts = InputFacts();
  if (!facts.Option(option)) return false;
  if (!game_.ui || !game_.ui->HasWindow(WindowId::Shortcut)) return true;
  if (facts.ShortcutSkillAt(position) == kChargedSkill) {
    facts.SetInstantVar(4, facts.InstantVar(4) + 1);
  } else {
    facts.SendPendingRequest();
  }
  // Reached on both paths, so the slot is used for the charged skill too. That skill differs only
  // in raising the counter where others send the pending request.
  game_.ui->SendWindowMsg(WindowId::Shortcut, WindowMsg::UseSlot, position, 0);
  return true;
}

void CGameMode::ProcessWheel(int overWindow) {
  const CMouse& mouse = Context().mouse;
  GameInputState& in = input;
  const uint32_t now = platform::GetTickMs();
  // While a skill waits the wheel is left alone here, because ProcessWindowsAndWheel uses it
  // afterwards to change the skill's level.
  if (!view_ || inputMode != 0 || mouse.wheel == 0 || now - in.lastWheelTime < kWheelStepMs) return;
  in.lastWheelTime = now;
  const bool away = mouse.wheel > 0;
  if (KeyHeld(InputKey::kShift)) {
    view_->targetLatitude = ClampLatitude(view_->targetLatitude + (away ? 5.0f : -5.0f));
    return;
  }
  // Over a window the wheel belongs to that window unless Ctrl is held. The tilt with Shift stands
  // before this test and therefore works there too.
  if (overWindow != 0 && !KeyHeld(InputKey::kCtrl)) return;
  if (UseShortcutFromMouse(InputOption::kWheelUsesShortcut, away ? kWheelAwayShortcut : kWheelTowardShortcut)) {
    in.wheelTaken = true;
    return;
  }
  const bool farZoom = PlayerMayZoomFar();
  // Turning away brings the camera nearer: 300 becomes 275.7. Once the player may no longer zoom
  // far, the next wheel step uses a reach of 1 and pulls a distant camera back to the usual limit.
  view_->targetDistance =
      ClampDistance(view_->targetDistance + (away ? -kZoomStep : kZoomStep), farZoom ? kFarZoomReach : 1.0f);
  // Compared after the clamp, so it acts only when the camera really stands past the usual limit.
  // A latitude of -35 becomes -50, and one of -60 is already steeper and stays.
  if (farZoom && view_->targetDistance > MaxDistance())
    view_->targetLatitude = std::min(view_->targetLatitude, kFarZoomLatitude);
}
