/*
 * Launches effects that hang on an actor and takes them down again, by direct call or by numbered
 * message. A launch passes ownership of the effect to the world and keeps a raw pointer in the
 * owner's list, so that pointer has to leave the list and both slots before the effect is deleted.
 * Endings therefore run through Drop or EndAllEffects, which also detach the effect from its
 * owner. Effect types registered with the ActorEffects port take another path: several messages
 * hand them to that port by the sender's gid and leave the list alone.
 */
#include "world/view/EffectOwner.h"

#include <algorithm>

#include "world/view/World.h"

namespace {

// The cast yields null for a null sender as well as for an object that draws no sprite; both give
// gid 0.
uint32_t GidOf(const CGameObject* object) {
  const auto* render = dynamic_cast<const CRenderObject*>(object);
  return render ? static_cast<uint32_t>(render->gid) : 0;
}

}  // namespace

CAbleToMakeEffect::CAbleToMakeEffect(const ObjectContext& context) : CRenderObject(context) {}

// Derived parts are already destroyed here, so a message an effect sends back during this call
// reaches this class's SendMsg and not an override.
CAbleToMakeEffect::~CAbleToMakeEffect() { EndAllEffects(); }

AttachedEffect* CAbleToMakeEffect::LaunchEffect(int32_t effectId, float dx, float dy, float dz, float angleDegrees) {
  if (effectId == 127) effect127Launched = 1;
  if (effectId < 0 || effectId > kMaxEffectId) return nullptr;
  // The id is recorded before the remaining checks, so a launch that returns null further down is
  // still in the history.
  if (context_.actors && context_.actors->launchHistory) context_.actors->launchHistory->Push(effectId);
  if (effectId == 166 && !isPlayerCharacter) return nullptr;
  ActorEffects* effects = Effects();
  if (!effects || !context_.world) return nullptr;
  std::unique_ptr<AttachedEffect> effect = effects->MakeAttachedEffect(effectId, context_);
  if (!effect) return nullptr;
  // context_.actors needs no test here: Effects() returned a port, which it can do only through a
  // non-null context_.actors.
  effect->forceRender = context_.actors->scripts && context_.actors->scripts->IsForceRenderEffect(effectId) ? 1 : 0;
  // The remainder of a negative number is negative in C++, so 360 is added and the remainder taken
  // again: -90.7 truncates to -90 and becomes 270.
  const int a = ((static_cast<int>(angleDegrees) % 360) + 360) % 360;
  const float c = CosDeg(a), s = SinDeg(a);
  // Turns the offset about the vertical axis and leaves dy alone; at 90 degrees (1, 0, 0) becomes
  // (0, 0, 1).
  const C3dVector offset{dx * c - dz * s, dy, dx * s + dz * c};
  effect->Init(this, effectId, offset);
  // The plain pointer must be taken before the move below empties the unique_ptr.
  AttachedEffect* raw = effect.get();
  context_.world->AddObject(std::move(effect));
  effectList.push_back(raw);
  return raw;
}

AttachedEffect* CAbleToMakeEffect::LaunchEffectParam(int32_t effectId, int64_t value) {
  AttachedEffect* effect = LaunchEffect(effectId, 0, 0, 0, 0);
  if (effect) effect->SendEffectMsg(this, EffectMsg::Duration, value, 0);
  return effect;
}

AttachedEffect* CAbleToMakeEffect::LaunchEffectValue(int32_t effectId, int32_t value) {
  AttachedEffect* effect = LaunchEffect(effectId, 0, 0, 0, 0);
  if (effect) effect->launchValue = value;
  return effect;
}

bool CAbleToMakeEffect::HasEffect(int32_t effectId) const {
  return std::any_of(effectList.begin(), effectList.end(),
                     [effectId](const AttachedEffect* e) { return e && e->effectId == effectId; });
}

bool CAbleToMakeEffect::HasAttachedEffect(const AttachedEffect* effect) const {
  return std::find(effectList.begin(), effectList.end(), effect) != effectList.end();
}

void CAbleToMakeEffect::EndEffectCopies(int32_t effectId, CGameObject* sender) {
  // Each round ends at most one copy; the bound keeps a copy that cannot be
  // ended (one the effect manager runs) from holding the caller forever.
  for (size_t rounds = effectList.size() + 1; rounds > 0 && HasEffect(effectId); --rounds)
    SendMsg(sender, ActorMsg::EndEffect, effectId, 0, 0, 0);
}

// Erases the list node of the effect, so a caller that is looping over effectList must leave its
// loop right after this call.
void CAbleToMakeEffect::Drop(AttachedEffect* effect) {
  effectList.remove(effect);
  if (firstSlotEffect == effect) firstSlotEffect = nullptr;
  if (secondSlotEffect == effect) secondSlotEffect = nullptr;
  if (effect) effect->Detach();
}

void CAbleToMakeEffect::EndEffect(AttachedEffect* effect) {
  if (!effect) return;
  effect->SendEffectMsg(this, EffectMsg::OwnerGone, 0, 0);
  Drop(effect);
}

void CAbleToMakeEffect::EndAllEffects() {
  // The list is emptied before the effects are told, so an EffectEnded or EndEffect message sent
  // in answer finds nothing to drop and cannot disturb this loop.
  std::list<AttachedEffect*> all;
  all.swap(effectList);
  for (AttachedEffect* effect : all) {
    if (!effect) continue;
    effect->SendEffectMsg(this, EffectMsg::OwnerGone, 0, 0);
    effect->Detach();
  }
  firstSlotEffect = secondSlotEffect = nullptr;
}

void CAbleToMakeEffect::SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t, int64_t) {
  const auto message = static_cast<ActorMsg>(msg);
  // The high half is tested because a number above 32 bits could otherwise pass for a known
  // message after the cast; negative numbers fail the same test.
  if ((static_cast<uint64_t>(msg) >> 32) != 0 || msg < 23 || msg > 159) return;
  ActorEffects* effects = Effects();
  switch (message) {
    case ActorMsg::EffectEnded:
      for (AttachedEffect* effect : effectList) {
        if (effect && static_cast<CGameObject*>(effect) == sender) {
          Drop(effect);
          break;
        }
      }
      break;
    case ActorMsg::EndAllEffects: EndAllEffects(); break;
    case ActorMsg::EndFirstSlotEffect:
    case ActorMsg::EndSecondSlotEffect: {
      // A reference to the member itself, so the code below serves both slots. EndEffect already
      // clears it through Drop; the assignment after it covers a slot whose effect is no longer
      // listed.
      AttachedEffect*& slot = message == ActorMsg::EndFirstSlotEffect ? firstSlotEffect : secondSlotEffect;
      if (slot && HasAttachedEffect(slot)) EndEffect(slot);
      slot = nullptr;
      break;
    }
    case ActorMsg::StartFirstSlotEffect: {
      const int32_t id = static_cast<int32_t>(par1);
      if (!firstSlotEffect) {
        firstSlotEffect = LaunchEffect(id, 0, 0, 0, 0);
        if (!firstSlotEffect) return;
        // EndEffect stops the first carried copy of the id, which is the one just launched when no
        // older copy exists; Drop then clears the slot, and the next launch fills it again.
        if (par1 > 0) {
          SendMsg(this, ActorMsg::EndEffect, par1, 0, 0, 0);
          firstSlotEffect = LaunchEffect(id, 0, 0, 0, 0);
        }
      }
      // The second launch can fail too, hence the test. When the slot was already filled, nothing
      // is launched and the running effect just receives the new duration.
      if (firstSlotEffect) firstSlotEffect->SendEffectMsg(this, EffectMsg::Duration, par2, 0);
      break;
    }
    case ActorMsg::StartSecondSlotEffect:
      if (!secondSlotEffect) {
        secondSlotEffect = LaunchEffect(static_cast<int32_t>(par1), 0, 0, 0, 0);
        if (!secondSlotEffect) return;
      }
      secondSlotEffect->SendEffectMsg(this, EffectMsg::Duration, par2, 0);
      break;
    case ActorMsg::EndEffect:
      // A registered type is stopped at the port under the sender's gid. Without a sender there is
      // no gid to look up, so the carried list is searched instead.
      if (effects && sender && effects->IsEffectTypeRegistered(static_cast<int32_t>(par1))) {
        effects->StopEffect(GidOf(sender), static_cast<int32_t>(par1));
        return;
      }
      effectList.remove(nullptr);
      for (AttachedEffect* effect : effectList) {
        if (static_cast<int64_t>(effect->effectId) == par1) {
          EndEffect(effect);
          break;
        }
      }
      break;
    case ActorMsg::QueryEffect: {
      // par1 holds the address of the caller's id. The answer is written in place: -1 when the
      // effect is present, unchanged when it is not.
      auto* id = reinterpret_cast<int32_t*>(static_cast<intptr_t>(par1));
      if (!id) return;
      if (effects && sender && effects->IsEffectTypeRegistered(*id)) {
        if (effects->HasEffect(GidOf(sender), *id)) *id = -1;
        return;
      }
      effectList.remove(nullptr);
      if (HasEffect(*id)) *id = -1;
      break;
    }
    case ActorMsg::ForwardToEffects: {
      // Walks a copy because an effect that answers with EffectEnded would erase its node from
      // effectList in the middle of the loop.
      const std::list<AttachedEffect*> copy = effectList;
      for (AttachedEffect* effect : copy)
        if (effect && static_cast<int64_t>(effect->effectId) == par1)
          effect->SendEffectMsg(this, EffectMsg::PrimitiveValue, par1, par2);
      break;
    }
    case ActorMsg::EndEffectWithValue:
      // The effect id is in par2 here, and par1 is the launch value, unlike EndEffect where par1
      // is the id.
      if (effects && sender && effects->IsEffectTypeRegistered(static_cast<int32_t>(par2))) {
        effects->StopEffectWithValue(GidOf(sender), static_cast<int32_t>(par1), static_cast<int32_t>(par2));
        return;
      }
      for (AttachedEffect* effect : effectList) {
        if (effect && static_cast<int64_t>(effect->launchValue) == par1 &&
            static_cast<int64_t>(effect->effectId) == par2) {
          EndEffect(effect);
          break;
        }
      }
      break;
    default: break;
  }
}
