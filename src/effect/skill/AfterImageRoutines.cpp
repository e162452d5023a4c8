// Actor afterimages: the owner is tinted and coloured copies of it are left
// in the world (the afterimages of fast movement and the hallucination
// copies). The copies are actors of the world's object list and live and
// fade by their own classes. Copies of a player character's look are made
// only of player characters; other owners leave no such copies.
#include <cmath>
#include <memory>

#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/actors/Pc.h"
#include "world/view/SmallObjects.h"
#include "world/view/World.h"

using namespace tov_steps;

namespace {

// Plain ints and not bytes, because r can also carry the markers -1 and -2 that ProcessBlurTrail
// looks for.
struct Colour {
  int r, g, b;
};

// The colour the trail routines keep in the effect's position.
Colour Kept(const CTovEffect& e) {
  // Converting a NaN or an infinity to int is undefined in C++, so such a value is read as 0.
  // Others lose their fraction: 155.9 becomes 155.
  auto whole = [](float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; };
  return {whole(e.pos.x), whole(e.pos.y), whole(e.pos.z)};
}

// False for null, so a caller may use the owner without a further test once this has returned
// true.
bool Tinted(const CGameActor* actor) { return actor && actor->marks.savedColor != 0; }

// The average of the actor's tint and the kept colour, channel by channel, rounded down for
// positive sums: 255 and 100 give 177. savedColor decides whether an actor is tinted, but the
// colour itself comes from tintColor.
Colour Mixed(const CGameActor& actor, const Colour& kept) {
  const uint32_t t = actor.marks.tintColor;
  const int tr = static_cast<int>((t >> 16) & 0xFF), tg = static_cast<int>((t >> 8) & 0xFF),
            tb = static_cast<int>(t & 0xFF);
  return {(tr + kept.r) / 2, (tg + kept.g) / 2, (tb + kept.b) / 2};
}

void ColourOwner(CTovEffect& e, const Colour& c) {
  if (CRenderObject* owner = e.Carrier()) owner->SetArgb(-1, c.r, c.g, c.b);
}

enum class CopyKind { Blur, Hallu, Hallu2, HalluByJob };

// A copy of the owner (null when the owner cannot be copied so).
std::unique_ptr<CGameActor> MakeCopy(CTovEffect& e, CopyKind kind) {
  CGameActor* owner = OwnerActor(e);
  if (!owner) return nullptr;
  const ObjectContext& context = e.Context();
  // Tested before the cast below, because this copy can be made from any actor. An owner with a
  // player job goes on and needs to be a CPc like the rest.
  if (kind == CopyKind::HalluByJob && !CGameActor::IsPlayerJob(owner->GetDisplayJob(-1)))
    return std::make_unique<CHalluNPC>(context, *owner);
  const auto* pc = dynamic_cast<const CPc*>(owner);
  if (!pc) return nullptr;
  switch (kind) {
    case CopyKind::Blur: return std::make_unique<CBlurPC>(context, *pc);
    case CopyKind::Hallu2: return std::make_unique<CHalluPC2>(context, *pc);
    // Serves Hallu and also HalluByJob when the owner has a player job.
    default: return std::make_unique<CHalluPC>(context, *pc);
  }
}

void Add(CTovEffect& e, std::unique_ptr<CGameActor> copy) {
  // Ownership passes to the world. With no world the copy is still owned by the parameter and is
  // destroyed on return.
  if (CWorld* world = e.Context().world; world && copy) world->AddObject(std::move(copy));
}

void ColouredCopy(CTovEffect& e, CopyKind kind, const Colour& c) {
  if (auto copy = MakeCopy(e, kind)) {
    // The colour is applied before Add, which takes the pointer away; afterwards copy is null.
    copy->SetArgb(-1, c.r, c.g, c.b);
    Add(e, std::move(copy));
  }
}

void SignalledCopy(CTovEffect& e, CopyKind kind, const Colour& c) {
  if (auto copy = MakeCopy(e, kind)) {
    // Unlike ColouredCopy, this leaves the colour to the copy's own message handler, with the
    // effect as the sender. Used for owners without a tint.
    copy->SendMsg(&e, ActorMsg::CopyTint, c.r, c.g, c.b, 0);
    Add(e, std::move(copy));
  }
}

void KeepRunning(CTovEffect& e) {
  // Callers do this before their frame test. After the reset the count is 0, a multiple of every
  // period, so a periodic copy falls due in the same call.
  if (e.frameCount >= 9998) e.frameCount = 0;
}

bool StateLeavesNoCopy(const CGameActor* actor) {
  // A missing actor counts as state 0 and so leaves no copy.
  const int s = actor ? actor->state : 0;
  return s == 0 || s == 6 || s == 10 || s == 11 || s == 13;
}

bool ProcessBlurTrail(CTovEffect& e, const TovArgs&) {
  CGameActor* owner = OwnerActor(e);
  const Colour kept = Kept(e);
  // A tinted owner takes this path whatever its state or the effect's duration, with a copy on
  // every fifth frame.
  if (Tinted(owner)) {
    const Colour mixed = Mixed(*owner, kept);
    ColourOwner(e, mixed);
    KeepRunning(e);
    if (e.frameCount % 5 == 0) ColouredCopy(e, CopyKind::Blur, mixed);
    return true;
  }
  ColourOwner(e, kept);
  KeepRunning(e);
  // Marker -1 leaves no copies. It recolours the owner on each call, to 250, 250, 250 about once
  // in fourteen and to 250, 200, 200 otherwise.
  if (kept.r == -1) {
    const int d = R(e, 14) == 0 ? 250 : 200;
    ColourOwner(e, {250, d, d});
  } else if (kept.r == -2) {
    ColourOwner(e, {250, 250, 200});
  } else if (e.GetDuration() == 30 || (e.frameCount % 5 == 0 && !StateLeavesNoCopy(owner))) {
    // A duration of exactly 30 leaves a copy on each call, whatever the owner's state. Other
    // durations leave one on every fifth frame, and only if the state allows it.
    SignalledCopy(e, CopyKind::Blur, kept);
  }
  return true;
}

void HalluCopies(CTovEffect& e, CopyKind kind, int period, int everyFrameDuration) {
  CGameActor* owner = OwnerActor(e);
  const Colour kept = Kept(e);
  KeepRunning(e);
  const bool tinted = Tinted(owner);
  // Period 0 means frame 0 only, and testing it first keeps the remainder below from dividing by
  // 0. An untinted owner also gets a copy on each call when the duration equals
  // everyFrameDuration.
  const bool due = period == 0 ? e.frameCount == 0
                               : e.frameCount % period == 0 || (!tinted && e.GetDuration() == everyFrameDuration);
  if (tinted) {
    const Colour mixed = Mixed(*owner, kept);
    ColourOwner(e, mixed);
    if (due) ColouredCopy(e, kind, mixed);
  } else {
    ColourOwner(e, kept);
    if (due) SignalledCopy(e, kind, kept);
  }
}

bool ProcessHalluCopy(CTovEffect& e, const TovArgs&) {
  HalluCopies(e, CopyKind::Hallu, 0, -1);
  return true;
}

bool ProcessHalluJobTrail(CTovEffect& e, const TovArgs&) {
  // A copy every 20 frames, or on each call for an untinted owner when the duration is 41.
  HalluCopies(e, CopyKind::HalluByJob, 20, 41);
  return true;
}

bool ProcessHalluTrail(CTovEffect& e, const TovArgs&) {
  CGameActor* owner = OwnerActor(e);
  KeepRunning(e);
  if (Tinted(owner)) {
    const Colour mixed = Mixed(*owner, Kept(e));
    ColourOwner(e, mixed);
    if (e.frameCount % 5 == 0) ColouredCopy(e, CopyKind::Hallu2, mixed);
    return true;
  }
  // Without a tint the copy is added with no colour set on it, and the owner is not recoloured
  // either.
  if (e.GetDuration() == 30 || e.frameCount % 5 == 0) Add(e, MakeCopy(e, CopyKind::Hallu2));
  return true;
}

bool ProcessHalluMarch(CTovEffect& e, const TovArgs&) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return true;
  const C3dVector v = owner->pos - e.targetPos;
  const float length = SqrtF(v.x * v.x + v.y * v.y + v.z * v.z);
  // An owner standing exactly on the target gives length 0; the zero vector avoids the division
  // and leaves targetPos where it is.
  const C3dVector unit = length > 0.0f ? v / length : C3dVector();
  ColourOwner(e, {200, 200, 0});
  if (e.frameCount % 5 == 0) {
    if (auto copy = MakeCopy(e, CopyKind::Hallu)) {
      // The copy starts at targetPos, not at the owner, and is moved there before the world takes
      // it.
      copy->pos = e.targetPos;
      copy->SendMsg(&e, ActorMsg::CopyTint, 200, 200, 0, 0);
      Add(e, std::move(copy));
    }
    // Halves the gap after every fifth frame, whether or not a copy was made. With the owner at
    // rest a distance of 16 becomes 8, then 4, then 2, so the copies close in on it.
    e.targetPos += unit * (length / 2.0f);
  }
  return true;
}

// Blur copies of a fixed colour every period frames; the colour is kept in
// the effect's position (the effect itself draws nothing there).
void BlurCopies(CTovEffect& e, const Colour& c, int period) {
  e.pos = C3dVector(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
  ColourOwner(e, c);
  KeepRunning(e);
  // The period is a divisor and must not be 0; the two callers pass 20 and 10.
  if (e.frameCount % period == 0) SignalledCopy(e, CopyKind::Blur, c);
}

bool SpawnBlurCopiesA(CTovEffect& e, const TovArgs&) {
  BlurCopies(e, {155, 155, 255}, 20);
  return true;
}

bool SpawnBlurCopiesB(CTovEffect& e, const TovArgs&) {
  BlurCopies(e, {225, 225, 255}, 10);
  return true;
}

}  // namespace

void RegisterAfterImageRoutines(SkillRoutines& r) {
  r.Register("ProcessBlurTrail", ProcessBlurTrail);
  r.Register("ProcessHalluCopy", ProcessHalluCopy);
  r.Register("ProcessHalluTrail", ProcessHalluTrail);
  r.Register("SpawnBlurCopiesA", SpawnBlurCopiesA);
  r.Register("SpawnBlurCopiesB", SpawnBlurCopiesB);
  r.Register("ProcessHalluJobTrail", ProcessHalluJobTrail);
  r.Register("ProcessHalluMarch", ProcessHalluMarch);
}
