/*
 * Turns requests about actors, given by id, into effects along two routes. One attaches an effect
 * to the actor object itself; the other launches it through the effect manager, which finds it
 * again by owner id and effect number. The actor and the manager are looked up anew on each call
 * and no pointer to them is kept here, so a missing actor or manager makes a request do nothing or
 * return false. Counts and lifetimes are set on an effect after its launch, and only if the launch
 * gave one.
 */
#include "client/effects/ClientMapEffects.h"

#include <algorithm>
#include <iterator>

#include "client/map/ClientMap.h"

#include "effect/classes/areas/AreaEffects.h"
#include "effect/classes/emitters/EmitterEffects.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "platform/Clock.h"
#include "shell/SoundMgr.h"
#include "resource/AttrRes.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

// An absent count and a count of 0 differ: without a count no message is sent, while 0 sends the
// vector (0, 0, 0) and 5 sends (5, 0, 0).
void ClientMapEffects::AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  AttachedEffect* made = actor->LaunchEffect(effect, 0, 0, 0, 0);
  // Message 14 carries vectors (pointers to them): the count in the first one's x.
  const C3dVector value(count ? static_cast<float>(*count) : 0.0f, 0.0f, 0.0f);
  // The message carries the address of a local vector, which is valid only until this method
  // returns.
  if (made && count) made->SendEffectMsg(actor, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&value), 0);
}

// Asks the actor, not the effect manager that StopManagedEffect and RemoveOwnedEffect search.
bool ClientMapEffects::CarriesEffect(uint32_t id, int effect) {
  CGameActor* actor = a_.Actor(id);
  return actor && actor->HasEffect(effect);
}

void ClientMapEffects::ActorAura(uint32_t id, int kind, int amount) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetAura(kind, amount);
}

void ClientMapEffects::LaunchEffectAt(uint32_t actorId, int effect, int parameter) {
  CGameActor* actor = a_.Actor(actorId);
  if (actor && a_.launchEffectAt) a_.launchEffectAt(effect, actor->pos, parameter);
}

// Looks the effect up before stopping it, so the result tells the caller whether one was running
// under this owner.
bool ClientMapEffects::StopManagedEffect(uint32_t id, int effect) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!effects || !effects->FindEffect(static_cast<int32_t>(id), effect)) return false;
  effects->StopEffect(static_cast<int32_t>(id), effect);
  return true;
}

void ClientMapEffects::LaunchActorEffect(uint32_t id, int effect) { LaunchOrAttachEffect(id, effect, effect); }

// Has no fallback to the actor's own effects, unlike LaunchOrAttachEffect: without a manager
// nothing is shown. The delay goes to the effect the launch returns.
void ClientMapEffects::LaunchDelayedActorEffect(uint32_t id, int effect, int32_t delayMs) {
  CGameActor* a = a_.Actor(id);
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!a || !effects) return;
  if (CEffect* made =
          effects->LaunchEffect(static_cast<int32_t>(id), effect, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0))
    made->SetStartDelay(delayMs);
}

// Tries the manager first and attaches to the actor only when there is no manager or the launch
// gives nothing, so at most one of the two is shown. The two numbers may differ, as the routes can
// need different effects for one look.
void ClientMapEffects::LaunchOrAttachEffect(uint32_t id, int launched, int attached) {
  CGameActor* a = a_.Actor(id);
  if (!a) return;
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (effects &&
      effects->LaunchEffect(static_cast<int32_t>(id), launched, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0))
    return;
  a->LaunchEffect(attached, 0, 0, 0, 0);
}

void ClientMapEffects::SmokeEmitter(uint32_t id) {
  CGameActor* a = a_.Actor(id);
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!a || !effects) return;
  // Launched under owner 0, with the actor giving only the starting position. The cast yields null
  // both for a failed launch and for an effect of another class.
  auto* smoke = dynamic_cast<CEmitterEffect*>(
      effects->LaunchEffect(0, effect_ids::kEmitter, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0));
  if (!smoke) return;
  // A reference into the effect, so the values below change its own parameters; they must be in
  // place before the calls that apply them.
  EmitterParams& p = smoke->params;
  p.velocityLow = C3dVector(-2.0f, 2.0f, -2.0f);
  p.velocityHigh = C3dVector(0.0f, -1.0f, 0.0f);
  p.acceleration = C3dVector(0.0f, -7.5f, 0.0f);
  p.spread = C3dVector(-1.0f, 2.0f, -1.0f);
  p.size[0] = p.size[1] = 30.0f;
  p.life[0] = 5.0f, p.life[1] = 10.0f;
  p.rate[0] = 20.0f, p.rate[1] = 100.0f;
  const int32_t colour[4] = {255, 255, 100, 100};
  std::copy(std::begin(colour), std::end(colour), std::begin(p.colour));
  p.srcBlend = 5, p.destBlend = 2;
  p.texture = "smoke2.bmp";
  p.speedFactor = 3.0f;
  smoke->EmitterSpeedChanged();
  // A new particle count makes the particles anew.
  p.particleCount = 30;
  smoke->Clear();
  smoke->Init();
  // The smoke ends after frame 1250: it has no owner to end with.
  smoke->stopFrame = 1250;
}

// With reuse, a running effect of this owner only gets the new count, and a launch happens when
// none is found. Without reuse each call launches another, even while earlier ones still run.
void ClientMapEffects::ShowCountEffect(uint32_t id, int effect, int32_t count, bool reuse) {
  CGameActor* a = a_.Actor(id);
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!a || !effects) return;
  const auto owner = static_cast<int32_t>(id);
  CEffect* shown = reuse ? effects->FindEffect(owner, effect) : nullptr;
  // Shadow balls start at the origin (they follow their owner from the
  // first step); coins at the actor.
  const C3dVector at = reuse ? C3dVector() : a->pos;
  if (!shown) shown = effects->LaunchEffect(owner, effect, at.x, at.y, at.z, 0, -1, false, 0);
  if (!shown) return;
  shown->SetParam(count);
}

void ClientMapEffects::KeepServantWeapons(uint32_t id, int32_t count) {
  CGameActor* a = a_.Actor(id);
  if (!a) return;
  CWorld* world = a_.World();
  if (CSoundMgr* sound = a_.sound ? a_.sound() : nullptr) {
    // The wave's position is relative to the player: an actor at x 120 with the player at x 100
    // gives 20. With no world or player the actor's own position is subtracted, which gives 0. The
    // sound comes before the manager check, so it plays even when no effect can be shown.
    const C3dVector player = world && world->player ? world->player->pos : a->pos;
    sound->PlayWave("effect\\DK_SERVANTWEAPON.wav", a->pos.x - player.x, 0.0f, a->pos.z - player.z, 250, 40, 1.0f);
  }
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!effects) return;
  const auto owner = static_cast<int32_t>(id);
  CEffect* running = effects->FindEffect(owner, effect_ids::kServantWeapon);
  // A count of 0 launches nothing, but it still reaches an effect that is already running.
  if (!running && count > 0)
    running = effects->LaunchEffect(owner, effect_ids::kServantWeapon, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0);
  if (running) running->SetParam(count);  // the weapons brought to the count
}

// The actor is only checked for existence; its position is not used. A restart stops the old
// effect before the lookup. Unlike KeepServantWeapons, a count of 0 can launch the effect too.
void ClientMapEffects::KeepSoulOrbs(uint32_t id, int32_t count, bool restart) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  if (!a_.Actor(id) || !effects) return;
  const auto owner = static_cast<int32_t>(id);
  if (restart) effects->StopEffect(owner, effect_ids::kSoulCollect);
  CEffect* souls = effects->FindEffect(owner, effect_ids::kSoulCollect);
  if (!souls) souls = effects->LaunchEffect(owner, effect_ids::kSoulCollect, 0.0f, 0.0f, 0.0f, 0, -1, false, 0);
  if (souls) souls->SetParam(count);  // the souls brought to the count
}

// Launches one effect and adds each cell to it as a world position, at ground height or at 0 when
// the world has no attribute data. False means nothing was launched or the effect was of another
// class; an empty cell list still returns true.
bool ClientMapEffects::WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) {
  CGameActor* a = a_.Actor(id);
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  CWorld* world = a_.World();
  if (!a || !effects || !world) return false;
  auto* planes = dynamic_cast<CWarningPlaneEffect*>(effects->LaunchEffect(
      static_cast<int32_t>(id), effect_ids::kWarningPlane, a->pos.x, a->pos.y, a->pos.z, 0, -1, false, 0));
  if (!planes) return false;
  for (const auto& [cx, cy] : cells) {
    float x = 0.0f, z = 0.0f;
    world->CellToWorld(cx, cy, x, z);
    planes->AddWarningCell(x, world->attr ? world->attr->GetHeight(x, z) : 0.0f, z);
  }
  // The expiry is an absolute tick, not a length: 3000 ms asked for at tick 100000 ends at 103000.
  planes->SetExpireTime(platform::GetTickMs() + static_cast<uint32_t>(durationMs));
  return true;
}

// The effect display switch is the player's "/effect" option (0: effects off).
bool ClientMapEffects::EffectDisplayOn() { return a_.state.Options().game.isEffectOn != 0; }

// Does not look up the actor, so the owner id need not belong to one that exists here. The launch
// position is the origin.
bool ClientMapEffects::LaunchOwnedEffect(uint32_t owner, int effect) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  return effects && effects->LaunchEffect(static_cast<int32_t>(owner), effect, 0.0f, 0.0f, 0.0f, 0, -1, false, 0);
}

// Removes the very effect the lookup found, by pointer, where StopManagedEffect stops by owner and
// number.
bool ClientMapEffects::RemoveOwnedEffect(uint32_t owner, int effect) {
  CEffectMgr* effects = a_.effectManager ? a_.effectManager() : nullptr;
  CEffect* running = effects ? effects->FindEffect(static_cast<int32_t>(owner), effect) : nullptr;
  if (!running) return false;
  effects->RemoveEffect(running, true);
  return true;
}

// The effect is attached to the source actor; the target is passed on as an id only and is not
// looked up. Source 150 and target 200 travel as (150, 200, 0).
bool ClientMapEffects::AttachLinkEffect(uint32_t source, int effect, uint32_t target) {
  CGameActor* actor = a_.Actor(source);
  AttachedEffect* made = actor ? actor->LaunchEffect(effect, 0, 0, 0, 0) : nullptr;
  if (!made) return false;
  // Message 14 carries the pair as a vector: the source id in x, the target's in y.
  const C3dVector pair(static_cast<float>(source), static_cast<float>(target), 0.0f);
  made->SendEffectMsg(actor, EffectMsg::TargetVectors, reinterpret_cast<intptr_t>(&pair), 0);
  return true;
}

void RegisterEffects(ClientMapHandlers& map) {
  map.Add<ClientMapEffects, EffectsPort>();
}
