/*
 * Spins the owning actor and uses two of its variables to put its facing back after overlapping
 * spins. LaunchRollingCutter starts an effect and then counts it; OnProcess turns the owner on
 * each call and takes one off the count when its own duration is reached.
 */
#include "effect/classes/actors/RollingCutter.h"

#include <cmath>

#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

void CRollingCutterTovEffect::Init(CRenderObject* owner, int32_t id, const C3dVector& offset) {
  CTovEffect::Init(owner, id, offset);
  if (owner) angle = owner->angle;
}

bool CRollingCutterTovEffect::OnProcess() {
  CRenderObject* owner = Owner();
  if (!owner) return false;
  // The reset of the owner's per-frame draw flags that an actor's own process
  // makes, while the owner spins in its place.
  ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  if ((!mode || mode->LogicFramesThisFrame() > 0) && owner->drawnFlag == 1) {
    owner->renderFlags = 0;
    owner->drawnFlag = 0;
  }
  pos = owner->pos;
  if (spinCount == 0) {
    ActorSounds* sounds = context_.actors ? context_.actors->sounds : nullptr;
    const CWorld* world = context_.world;
    if (sounds && world && world->player) {
      const C3dVector player = world->player->pos;
      sounds->PlayWave("effect\\EF_BeginSpell.wav", C3dVector(pos.x - player.x, -100.0f, pos.z - player.z), 250.0f,
                       40.0f, 1.0f);
    }
  }
  // Over the default 60 steps this adds 720 degrees, two full turns; overlapping cutters add their
  // steps together.
  owner->angle += 12.0f;
  if (owner->angle >= 360.0f) owner->angle -= 360.0f;
  spinCount += 1;
  if (spinCount < GetDuration()) return true;
  auto* actor = dynamic_cast<CGameActor*>(owner);
  if (!actor) return false;
  actor->SetVar(1, static_cast<int64_t>(actor->GetVar(1)) - 1);
  if (actor->GetVar(1) <= 0) actor->angle = static_cast<float>(actor->GetVar(0)) / 1000.0f;
  return false;
}

bool LaunchRollingCutter(CGameActor& actor) {
  if (!actor.LaunchEffect(effect_ids::kRollingCutter, 0, 0, 0, 0)) return false;
  CountRollingCutter(actor);
  return true;
}

void CountRollingCutter(CGameActor& actor) {
  // The facing is saved only while no cutter is counted, since a later launch would store an angle
  // from mid-spin. It is cut to thousandths: 45.0625 is kept as 45062 and comes back as 45.062.
  if (actor.GetVar(1) <= 0) {
    actor.SetVar(1, 0);
    actor.SetVar(0, static_cast<int64_t>(std::trunc(actor.angle * 1000.0f)));
  }
  actor.SetVar(1, static_cast<int64_t>(actor.GetVar(1)) + 1);
}
