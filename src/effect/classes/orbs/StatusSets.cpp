/*
 * Keeps sets of clips and effects on an owner and changes them while they run: looping element
 * balls in slots, guardian marks that pass through start, loop and end clips, and other effects
 * started and stopped under a key. Balls and marks come from the kit's pools, which may refuse, so
 * a ball slot may be null while a mark that could not be taken is dropped from its list. Any ball
 * added or removed makes the set's phases be spread anew. The keyed effects are not held here,
 * only the record of which key started which effect.
 */
#include "effect/classes/orbs/StatusSets.h"

#include <algorithm>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// Element balls

namespace {

// The clip of an element; null for other types.
const char* BallClip(int32_t type) {
  switch (type) {
    case effect_ids::kFireBall: return "tetravortex\\tetra_ball_01_fire\\tetra_01_fire.str";
    case effect_ids::kWaterBall: return "tetravortex\\tetra_ball_04_water\\tetra_04_water.str";
    case effect_ids::kWindBall: return "tetravortex\\tetra_ball_02_wind\\tetra_02_wind.str";
    case effect_ids::kEarthBall: return "tetravortex\\tetra_ball_03_earth\\tetra_03_earth.str";
    default: return nullptr;
  }
}

bool ValidSlot(int slot) { return slot >= 0 && slot < CTetraBallEffect::kSlots; }

}  // namespace

// A type without a ball clip leaves all slots as they are.
void CTetraBallEffect::Init() {
  keepSingle = true;
  AddBall(typeId, 0);
}

void CTetraBallEffect::AddBall(int32_t type, int slot) {
  const char* clip = BallClip(type);
  // Checked before anything is given back, so a bad type or slot leaves the present ball alone.
  if (!clip || !ValidSlot(slot)) return;
  GiveBack(ballSlots[slot]);
  CEZ2STRParticle* ball = TakeStr(position, 5);
  if (ball) {
    ball->loop = true;
    // Always the full clip: the low-detail option does not apply to the balls.
    ball->Load(clip);
  }
  // May be null when the pool is dry: the old ball is gone by then and the slot stays empty.
  ballSlots[slot] = ball;
  SpreadPhases();
}

void CTetraBallEffect::RemoveBall(int slot) {
  if (!ValidSlot(slot) || !ballSlots[slot]) return;
  GiveBack(ballSlots[slot]);
  SpreadPhases();
}

int CTetraBallEffect::GetBallCount() const {
  return static_cast<int>(std::count_if(std::begin(ballSlots), std::end(ballSlots), [](auto* b) { return b; }));
}

void CTetraBallEffect::MoveFirstBall(int slot) {
  // Moving slot 0 onto itself would give its ball back and lose it.
  if (slot == 0 || !ValidSlot(slot)) return;
  GiveBack(ballSlots[slot]);
  // The ball keeps the phase it had in slot 0, since the phases are not spread here. If slot 0 was
  // empty, the target slot ends up empty too.
  ballSlots[slot] = ballSlots[0];
  ballSlots[0] = nullptr;
}

void CTetraBallEffect::SpreadPhases() {
  const int n = GetBallCount();
  // A lone ball needs no spacing and plays on without a restart.
  if (n < 2) return;
  // By slot index, not by rank among the balls: slots 3 and 4 of two balls
  // run 3/2 and 2 clip lengths ahead.
  for (int i = 0; i < kSlots; ++i) {
    if (!ballSlots[i]) continue;
    // Restarted first, so that the new lead counts from the clip's beginning and not on top of an
    // earlier one. Four balls in slots 0 to 3 lead by 0, 1/4, 1/2 and 3/4.
    ballSlots[i]->Restart();
    ballSlots[i]->AdvanceClip(static_cast<float>(i) / static_cast<float>(n));
  }
}

void CTetraBallEffect::Update() {
  for (CEZ2STRParticle* ball : ballSlots) {
    if (!ball) continue;
    // All balls share one position; only their clips and phases set them apart.
    ball->position = position;
    ball->Update(0.0f, 0.0f, 0.0f);
    ball->age += 1;
  }
}

void CTetraBallEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* ball : ballSlots)
    if (ball) ball->Render(*view);
}

void CTetraBallEffect::Clear() {
  for (CEZ2STRParticle*& ball : ballSlots) GiveBack(ball);
}

// ---------------------------------------------------------------------------
// Guardian marks

namespace {

constexpr const char* kGuardians[CTalismanMarkEffect::kMaxMarks] = {"blue_dragon", "white_tiger", "red_phoenix",
                                                                     "black_tortoise"};
constexpr const char* kStateSuffix[3] = {"_start.str", "_loop.str", "_end.str"};

// Neither number is checked here. Index 1 with state 1 gives the white_tiger_loop.str file.
std::string MarkClip(int index, int state) {
  return std::string("SOUL_ASCETIC\\EFST_T_XXXX_GOD\\") + kGuardians[index] + kStateSuffix[state];
}

}  // namespace

CEZ2STRParticle* CTalismanMarkEffect::TakeMark(int index, int state, int angle) {
  CEZ2STRParticle* mark = TakeStr(position, 13);
  if (!mark) return nullptr;
  Tag(*mark, 1, index, 0);
  CParticle::SetUnitQuad(mark->corners);
  mark->ownerId = static_cast<uint32_t>(ownerId);
  mark->LoadWithLowDetail(MarkClip(index, state));
  // Angle and state travel on the particle itself, so a mark can be renewed in its next state
  // without a table beside the list.
  mark->userData[0] = static_cast<uint32_t>(angle);
  mark->userData[1] = static_cast<uint32_t>(state);
  mark->loop = state == kLoop;
  return mark;
}

void CTalismanMarkEffect::Init() {
  keepSingle = true;
  // A negative value turns into a huge unsigned one and is cut to kMaxMarks, so -1 shows the full
  // set.
  const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(extraValue), kMaxMarks);
  for (int i = 0; i < static_cast<int>(count); ++i)
    if (CEZ2STRParticle* mark = TakeMark(i, kStart, StartAngle(i))) marks.push_back(mark);
}

void CTalismanMarkEffect::SwitchMark(size_t i, int state) {
  // Read before the mark is given back, as the new one must take over its index and angle. The new
  // entry may be null, and callers must drop it before the list is used again.
  const int index = MarkIndex(*marks[i]), angle = OrbitAngle(*marks[i]);
  GiveBack(marks[i]);
  marks[i] = TakeMark(index, state, angle);
}

void CTalismanMarkEffect::PlayEnd() {
  for (size_t i = 0; i < marks.size(); ++i) SwitchMark(i, kEnd);
  // A mark the pools could not renew is gone.
  marks.erase(std::remove(marks.begin(), marks.end(), nullptr), marks.end());
}

void CTalismanMarkEffect::Update() {
  for (size_t i = 0; i < marks.size();) {
    // Keeps the state from before the switch below, so a mark that has just gone over to its loop
    // is not taken for an ended one and is placed in this same frame.
    const int state = StateOf(*marks[i]);
    // A clip that ended or never loaded moves on: start to loop, end to gone.
    if (state == kStart && ClipEnded(*marks[i])) SwitchMark(i, kLoop);
    if (!marks[i] || (state == kEnd && ClipEnded(*marks[i]))) {
      GiveBack(marks[i]);
      marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(i));
      // The next mark has moved into place i, so i must not advance.
      continue;
    }
    UpdateMark(*marks[i]);
    ++i;
  }
}

void CTalismanMarkEffect::UpdateMark(CEZ2STRParticle& mark) {
  int angle = OrbitAngle(mark);
  if (StateOf(mark) == kLoop) {
    // One degree a frame, 359 going back to 0. Start and end clips stand still at their angle.
    angle = (angle + 1) % 360;
    mark.userData[0] = static_cast<uint32_t>(angle);
  }
  const float a = Radians(static_cast<float>(angle));
  const C3dMatrix* view = View();
  // A circle of radius 8.5 around a point 20 above the owner in view: angle 0 gives the offset
  // (8.5, -20), angle 90 gives (0, -11.5).
  mark.position = view ? ShiftInView(position, CosF(a) * 8.5f, SinF(a) * 8.5f - 20.0f, *view) : position;
  mark.Update(0.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------------------
// Effects shown under a key

void CShowEffect::AddShow(int32_t key, int32_t effectId) {
  CEffectMgr* manager = context_ ? context_->manager : nullptr;
  // A key already in use keeps its effect, and an effect the owner already shows is not started
  // twice.
  if (shows.count(key) || !manager || manager->FindEffect(ownerId, effectId)) return;
  bool started = manager->LaunchEffect(ownerId, effectId, 0.0f, 0.0f, 0.0f, 0, -1, false, key) != nullptr;
  // The owners are asked only when the manager launched nothing. The key is recorded only after
  // one of the two succeeded, so a failed start can be tried again.
  if (!started && context_->owners) started = context_->owners->CarryKeyedEffect(ownerId, effectId, key);
  if (started) shows[key] = effectId;
}

void CShowEffect::RemoveShow(int32_t key) {
  auto found = shows.find(key);
  if (found == shows.end() || !context_ || !context_->owners) return;
  // The record stays when the stop is refused, so the key remains taken and the removal can be
  // repeated.
  if (!context_->owners->StopKeyedEffect(ownerId, key, found->second)) return;
  shows.erase(found);
}

void CShowEffect::Clear() {
  CEffectMgr* manager = context_ ? context_->manager : nullptr;
  EffectOwners* owners = context_ ? context_->owners : nullptr;
  // The manager steps in only where the owners did not stop the effect. All records are dropped
  // afterwards, whether or not a stop succeeded.
  for (const auto& [key, effectId] : shows) {
    if (owners && owners->StopKeyedEffect(ownerId, key, effectId)) continue;
    if (manager && manager->IsEffectTypeRegistered(effectId)) manager->StopEffectByKey(ownerId, key, effectId);
  }
  shows.clear();
}
