/*
 * Turns effect packets into calls on actors, effects and the player's status: effects that start
 * and end, numbers shown at actors, and displays of counts such as orbs and coins. Handlers read
 * their fields first and act only if in.Ok() holds, usually after checking that the actor exists.
 * They keep no state of their own and ask the ports what an actor carries. Effects end in two
 * ways, by an EndEffect message to the actor or through StopManagedEffect, and some handlers need
 * both. ShowEffectNotice can also be called from outside with an EffectsContext.
 */
#include "mode/handlers/effects/EffectsHandlers.h"

#include <algorithm>
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/skills/SkillsPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "network/PacketReader.h"
#include "shell/ActorState.h"
#include "state/queries/IdPredicates.h"

namespace {

// Loops that ask a port until it says no stop here: an actor cannot carry
// more copies of one effect than this.
constexpr int kMaxEffectCopies = 256;
// A warning area wider than this many cells a side is cut to it.
constexpr int kMaxWarningSide = 64;

// A result of 0 means that no number is shown for the effect. Black still counts as a colour,
// because its alpha byte makes it 0xFF000000.
uint32_t NoticeColour(uint32_t effect) {
  switch (effect) {
    case 331: case 657: return 0xFF00FF00u;
    case 332: case 658: return 0xFF0000FFu;
    case 659: return 0xFFFF0000u;
    case 660: return 0xFFFF00FFu;
    case 661: return 0xFF000000u;
    case 662: return 0xFFFFFFFFu;
    case 663: return 0xFFFFFF00u;
    case 664: return 0xFFFF55B1u;
    default: return 0;
  }
}


// The effect that shows a count for a displayed job (orbs, coins).
int CountEffect(int job, bool coins) {
  // The coins flag matters only for the three jobs tested last: job 4215 gives 629 with it and 228
  // without it.
  if (job == 4038) return 504;
  if (job == 24 || job == 4228) return 629;
  if (coins && (job == 4215 || job == 4229 || job == 4306)) return 629;
  return 228;
}

}  // namespace

namespace {

using Ctx = EffectsContext;

void OnRemoveActorEffect(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t effect = in.I32();
  if (!in.Ok()) return;
  // Copies carried by the actor are ended by message, one each time, until none is left. The limit
  // keeps the loop from running forever if a copy does not go away.
  for (int n = 0; n < kMaxEffectCopies && c.effects.CarriesEffect(id, effect); ++n)
    c.actors.ActorValueMsg(id, ActorMsg::EndEffect, effect);
  // The call in the condition does the work and reports whether it stopped something, so the body
  // stays empty.
  for (int n = 0; n < kMaxEffectCopies && c.effects.StopManagedEffect(id, effect); ++n) {
  }
}

void OnActorEffect347(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (in.Ok() && id != 0 && c.effects.EffectDisplayOn() && c.actors.FactsOf(id).exists)
    c.effects.AttachEffect(id, 347);
}

void OnSkillWarningArea(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int skill = in.U16();
  const int level = in.I16();
  const int x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  const int32_t duration = in.I32();
  // The cell and the actor are checked before the skill's size is looked up; a failed check shows
  // no area.
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{x, y}}) || !c.actors.FactsOf(id).exists) return;
  const std::optional<std::pair<int, int>> scale = c.skills.SkillScale(skill, level);
  // A skill without a scale, or with a side of zero or less, has no cells to mark.
  if (!scale || scale->first <= 0 || scale->second <= 0) return;
  int w = scale->first, h = scale->second;
  // With both sides cut, the list holds at most 64 by 64, or 4096, cells.
  w = std::min(w, kMaxWarningSide), h = std::min(h, kMaxWarningSide);
  // The area is centred on the cell. A width of 5 at x 100 covers 98 to 102; an even width of 4
  // covers 98 to 101, one cell more on the low side.
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) cells.emplace_back(x - w / 2 + i, y - h / 2 + j);
  c.effects.WarningArea(id, cells, duration);
}

void OnEffectNotice(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), effect = in.U32();
  int64_t amount;
  // 0x0B69 carries the amount as two 32-bit halves, low half first; 0x0284 carries one signed
  // 32-bit number.
  if (in.Id() == 0x0B69) {
    const uint32_t low = in.U32(), high = in.U32();
    amount = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
  } else {
    amount = in.I32();
  }
  if (in.Ok()) ShowEffectNotice(c, id, effect, amount);
}

// Either of the two option bits, 2 or 4, is enough to count as hidden.
bool Hidden(Ctx& c, uint32_t id) { return (c.actors.Option(id) & 0x6) != 0; }

void OnCastCancelled(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok() || !c.actors.FactsOf(id).exists) return;
  for (ActorMsg message : {ActorMsg::EndFirstSlotEffect, ActorMsg::EndSecondSlotEffect, ActorMsg::RemoveCastGauge})
    c.actors.ActorValueMsg(id, message, 0);
  // The cast's effect goes with it.
  if (id != c.session.AccountId()) c.effects.StopManagedEffect(id, 1114);
  // Only an actor that is still casting goes back to standing; one that has moved on to another
  // state keeps it.
  if (c.actors.FactsOf(id).state == actor::kCasting) c.actors.ChangeState(id, actor::kStand);
}

void OnDevotionLinks(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32();
  uint32_t targets[5];
  for (uint32_t& t : targets) t = in.U32();
  if (!in.Ok() || !c.effects.EffectDisplayOn() || !c.actors.FactsOf(source).exists) return;
  // Old links are ended before new ones are attached. Five messages match the five targets that
  // one packet can link.
  for (int i = 0; i < 5; ++i) c.actors.ActorValueMsg(source, ActorMsg::EndEffect, 232);
  // A target of 0 is an empty slot.
  for (uint32_t t : targets)
    if (t != 0 && c.actors.FactsOf(source).exists) c.effects.AttachLinkEffect(source, 232, t);
}

void OnActorDelay(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), delay = in.U32();
  if (in.Ok()) c.actors.SetActorDelay(id, delay);
}

// The jobs whose count shows as coins (1135) and as shadow balls (2109).
bool CoinJob(int job) { return job == 4215 || job == 4229 || job == 4306; }
constexpr int kCoinEffect = 1135;
constexpr int kShadowBallJob = 4260;
constexpr int kShadowBallEffect = 2109;
constexpr int kShadowBallStatus = 1244;
constexpr int kServantWeaponEffect = 1694;
// The jobs whose count shows as soul orbs.
bool SoulJob(int job) { return job == 4240 || job == 4242 || job == 4303; }

void OnActorOrbCount(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int count = in.Id() == 0x01D0 ? int{in.U16()} : int{in.I16()};
  if (!in.Ok() || id == 0) return;
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(id);
  if (!facts.exists) return;
  const int job = facts.displayJob;
  // For these jobs the count is shown as weapons, which KeepServantWeapons manages, so the steps
  // that remove an old display pass them by.
  const bool servant = job == 4252 || job == 4265 || job == 4280;
  // The old display goes first.
  if (CoinJob(job)) {
    for (int n = 0; n < kMaxEffectCopies && c.effects.StopManagedEffect(id, kCoinEffect); ++n) {
    }
  } else if (job == kShadowBallJob) {
    // Only a count of 0 stops the shadow balls here. With another count the effect is left for
    // ShowCountEffect below.
    if (count == 0) {
      c.effects.StopManagedEffect(id, kShadowBallEffect);
      return;
    }
  } else if (!servant) {
    c.actors.ActorValueMsg(id, ActorMsg::EndEffect, CountEffect(job, false));
  }
  // A servant job goes on even with 0, so that KeepServantWeapons is told about the empty count.
  if (count == 0 && !servant) return;
  if (servant) {
    // A hidden summoner shows no weapons.
    if (Hidden(c, id)) c.effects.StopManagedEffect(id, kServantWeaponEffect);
    else c.effects.KeepServantWeapons(id, count);
    return;
  }
  // There is no return here: a hidden actor's effect is stopped and then shown anew by the call
  // below.
  if (job == kShadowBallJob && Hidden(c, id)) c.effects.StopManagedEffect(id, kShadowBallEffect);
  if (CoinJob(job)) {
    c.effects.ShowCountEffect(id, kCoinEffect, count, false);
  } else if (job == kShadowBallJob) {
    c.effects.ShowCountEffect(id, kShadowBallEffect, count, true);
    c.status.StatusIcons().SetFirstValue(kShadowBallStatus, count);
  } else {
    c.effects.AttachEffect(id, CountEffect(job, false), count);
  }
}

// 0x0B73: an actor's souls (u32 id, i16 count) keep its soul orbs.
void OnSoulOrbCount(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t count = in.I16();
  if (!in.Ok() || id == 0) return;
  // One lookup gives both the existence and the job, so the two tests below speak of the same
  // moment.
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(id);
  if (!facts.exists || !SoulJob(facts.displayJob)) return;
  // A hidden actor's orbs start anew.
  c.effects.KeepSoulOrbs(id, count, Hidden(c, id));
}

void OnActorCoinCount(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t count = in.I16();
  if (!in.Ok() || !c.effects.EffectDisplayOn()) return;
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(id);
  if (!facts.exists) return;
  // The coins flag is set here, so the three coin jobs get effect 629 rather than 228.
  const int effect = CountEffect(facts.displayJob, true);
  // A hidden actor loses the display and gets no new one.
  if (Hidden(c, id)) {
    c.actors.ActorValueMsg(id, ActorMsg::EndEffect, effect);
    return;
  }
  if (!c.effects.CarriesEffect(id, effect)) c.effects.AttachEffect(id, effect, count);
}

void OnActorShieldCount(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t count = in.I16(), state = in.I16();
  if (!in.Ok() || !c.effects.EffectDisplayOn() || !c.actors.FactsOf(id).exists) return;
  if (Hidden(c, id)) c.actors.ActorValueMsg(id, ActorMsg::EndEffect, 228);
  // State 0 restarts the display with the new count. State 1 only adds it when the actor does not
  // carry it yet, and other states attach nothing.
  if (state == 0) {
    c.actors.ActorValueMsg(id, ActorMsg::EndEffect, 228);
    c.effects.AttachEffect(id, 228, count);
  } else if (state == 1 && !c.effects.CarriesEffect(id, 228)) {
    c.effects.AttachEffect(id, 228, count);
  }
}

// The lighter effects of the minimum-effect mode.
int32_t LighterEffect(int32_t effect) {
  switch (effect) {
    case 90: return 1162;
    case 92: return 1163;
    case 95: return 1161;
    default: return effect;
  }
}

void OnActorEffect(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t effect = in.I32();
  if (!in.Ok()) return;
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(id);
  if (!facts.exists) return;
  // The smoke emitter comes in addition; effect 1021 still goes through the launch below.
  if (effect == 1021) c.effects.SmokeEmitter(id);
  // Owned by the actor at its position; carried by it (as the packet gives
  // it) when no class makes the id.
  const int32_t shown = c.status.MinimumEffects() ? LighterEffect(effect) : effect;
  // Both ids are passed on. In minimum-effect mode a packet with 90 launches 1162, while 90
  // remains the effect to carry if no class makes the other.
  c.effects.LaunchOrAttachEffect(id, shown, effect);
  // A homunculus's level-up.
  if (effect == 568 && IsHomunculusJob(facts.displayJob)) c.actors.RaiseActorLevel(id);
}

void OnActorEffectByKind(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t kind = in.I32();
  // The player's own actor is left out, so this packet shows effects only on others.
  if (!in.Ok() || id == c.session.AccountId() || !c.actors.FactsOf(id).exists) return;
  // The kind is the index: 0 gives effect 371 and 9 gives 582. Kind 4 holds -1 and shows nothing,
  // and kinds outside 0 to 9 are stopped by the range test before the table is read.
  static constexpr int kEffects[] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582};
  if (kind >= 0 && kind < 10 && kEffects[kind] >= 0) c.effects.AttachEffect(id, kEffects[kind]);
}

void OnActorCounterEffect(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  // This field is not used, but reading it moves on to the value behind it.
  in.U32();
  const int16_t value = static_cast<int16_t>(in.U16());
  if (!in.Ok() || id == 0 || !c.effects.EffectDisplayOn()) return;
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(id);
  if (!facts.exists) return;
  // The facts were taken before this call, so facts.counter still holds the old value. A change
  // from 3 to 5 shows the effect; 5 to 3, or 5 again, does not.
  c.actors.SetActorValue(id, ActorsPort::ActorValue::Counter, value);
  if (value > facts.counter) c.effects.AttachEffect(id, 677);
}

void OnActorAuraEffect(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t kind = in.I16(), amount = in.I16();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.effects.ActorAura(id, kind, amount);
}

void OnRecovery(PacketReader& in, Ctx& c) {
  const int16_t kind = in.I16();
  // 0x0A27 carries a 32-bit amount and 0x013D a 16-bit one.
  const int32_t amount = in.Id() == 0x0A27 ? in.I32() : in.I16();
  if (!in.Ok() || (kind != 5 && kind != 7)) return;
  const uint32_t self = c.session.AccountId();
  // The flag picks which of the player's points rise: true for kind 7, just as effect 332 does in
  // ShowEffectNotice.
  c.status.RaisePlayerPoints(kind == 7, amount);
  // The packet names no actor, so the number goes to the player. The colours are the ones
  // NoticeColour gives for effects 331 and 332.
  c.actors.ActorValueMsg(self, ActorMsg::ShowNumber, amount, kind == 5 ? 0xFF00FF00 : 0xFF0000FF, 114);
  c.effects.AttachEffect(self, kind == 5 ? 331 : 332);
}

}  // namespace

void ShowEffectNotice(EffectsContext& c, uint32_t id, uint32_t effect, int64_t amount) {
  if (!c.actors.FactsOf(id).exists) return;
  // Only these two effects on the player's own actor change the player's points; on other actors
  // they are display only.
  if ((effect == 331 || effect == 332) && id == c.session.AccountId()) {
    const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(amount));
    if (low != 0) c.status.RaisePlayerPoints(effect == 332, low);
  }
  // Effects without a colour show no number, but the effect itself is still launched below.
  if (const uint32_t colour = NoticeColour(effect))
    c.actors.ActorValueMsg(id, ActorMsg::ShowNumber, amount, colour, 114);
  c.effects.LaunchActorEffect(id, static_cast<int>(effect));
}

// Two handlers here take two ids each and tell the forms apart by in.Id(), so giving one of them
// another id also needs a look at its branches.
void RegisterEffects(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(EffectsContext{kit.log, p.Get<SessionPort>(), p.Get<ActorsPort>(), p.Get<EffectsPort>(), p.Get<StatusPort>(), p.Get<SkillsPort>()});
  kit.router.Group("effects", c)
      .On<&OnActorEffect>(0x01F3)
      .On<&OnActorEffectByKind>(0x019B)
      .On<&OnActorCounterEffect>(0x0B68)
      .On<&OnActorAuraEffect>(0x08CF)
      .On<&OnRecovery>(0x013D, 0x0A27)
      .On<&OnActorEffect347>(0x01EA)
      .On<&OnRemoveActorEffect>(0x0B0D)
      .On<&OnEffectNotice>(0x0B69, 0x0284)
      .On<&OnActorOrbCount>(0x01D0)
      .On<&OnSoulOrbCount>(0x0B73)
      .On<&OnActorCoinCount>(0x01E1)
      .On<&OnActorShieldCount>(0x0440)
      .On<&OnSkillWarningArea>(0x0A41)
      .On<&OnCastCancelled>(0x01B9)
      .On<&OnDevotionLinks>(0x01CF)
      .On<&OnActorDelay>(0x01D2);
}
