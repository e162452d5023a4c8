// Notices about one actor: guild emblems, cancelled casts, devotion links,
// talk balloons, companion gauges, speech, orb and coin counts, effects by
// id and kind, auras, recoveries shown over the player and the target mode
// of server-granted actions.
#include <algorithm>

#include "mode/router/MapDispatcher.h"
#include "network/PacketReader.h"

namespace {

// The effect that shows a count for a displayed job (orbs, coins).
int CountEffect(int job, bool coins) {
  // The order of the tests matters. Job 4228 gets 629 for orbs and coins alike, while 4215, 4229
  // and 4306 get it only for coins: job 4229 gives 629 with coins set and falls through to 228
  // without.
  if (job == 4038) return 504;
  if (job == 24 || job == 4228) return 629;
  if (coins && (job == 4215 || job == 4229 || job == 4306)) return 629;
  return 228;
}

}  // namespace

// True when either bit 0x2 or bit 0x4 of the option is set: 0x4 and 0x6 count as hidden, 0x1 does
// not.
bool MapPacketDispatcher::Hidden(uint32_t id) { return (ctx_.world.Option(id) & 0x6) != 0; }

void MapPacketDispatcher::OnActorGuildEmblem(PacketReader& in) {
  const uint32_t id = in.U32(), guild = in.U32();
  const int16_t emblem = in.I16();
  // One Ok test after the last read covers all the reads, so a packet cut short changes nothing.
  // The handlers below keep the same order.
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.SetActorGuild(id, static_cast<int32_t>(guild), emblem);
}

void MapPacketDispatcher::OnCastCancelled(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok() || !ctx_.world.FactsOf(id).exists) return;
  for (int message : {84, 87, 83}) ctx_.world.ActorValueMsg(id, message, 0);
  // The player's own cancelled cast sends the same three messages but logs nothing.
  if (id != ctx_.session.AccountId())
    LogOnce(standInLogged_, 30, "map server: the cast effect of a cancelled cast is not stopped yet");
}

void MapPacketDispatcher::OnDevotionLinks(PacketReader& in) {
  const uint32_t source = in.U32();
  uint32_t targets[5];
  // All five slots are always read; a zero marks an unused one and is passed over further down.
  for (uint32_t& t : targets) t = in.U32();
  if (!in.Ok() || !ctx_.world.FactsOf(source).exists) return;
  // Message 109 goes out once per possible link and before any attaching, so the new effects do
  // not receive it.
  for (int i = 0; i < 5; ++i) ctx_.world.ActorValueMsg(source, 109, 232);
  // The effect goes on the source, once per used slot: targets 7, 0, 9, 0, 0 attach it twice.
  for (uint32_t t : targets)
    if (t != 0) ctx_.world.AttachEffect(source, 232);
  if (std::any_of(std::begin(targets), std::end(targets), [](uint32_t t) { return t != 0; }))
    LogOnce(standInLogged_, 31, "map server: devotion links are drawn without their targets yet");
}

void MapPacketDispatcher::OnActorDelay(PacketReader& in) {
  // Both fields are read and dropped, so that Ok can tell whether the packet held them.
  in.U32();
  in.U32();
  if (in.Ok()) LogOnce(standInLogged_, 32, "map server: actor motion delays are not kept yet");
}

void MapPacketDispatcher::OnActorTalkBalloon(PacketReader& in) {
  const uint32_t id = in.U32();
  const std::string text(in.FixedText(80));
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorText(id, 141, text);
}

void MapPacketDispatcher::OnActorTalkBalloonClosed(PacketReader& in) {
  const uint32_t id = in.U32();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 142, 0);
}

void MapPacketDispatcher::OnCompanionInfo(PacketReader& in) {
  const uint32_t id = in.U32();
  int32_t values[4];
  // The packet's second and third values swap places in the array: 10, 20, 30, 40 is kept as 10,
  // 30, 20, 40. The comma operator fixes the order of the reads.
  values[0] = in.I32(), values[2] = in.I32(), values[1] = in.I32(), values[3] = in.I32();
  if (!in.Ok()) return;
  // The id and gauge are kept even when the actor is not in the world; only the message needs it.
  // OnCompanionValue relies on this id.
  companionId_ = id;
  std::copy(values, values + 4, companionGauge_);
  if (ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 34, 0);
}

void MapPacketDispatcher::OnCompanionValue(PacketReader& in) {
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  // Until OnCompanionInfo has stored an id there is no companion to update, and the value is
  // dropped.
  if (!in.Ok() || !companionId_) return;
  // Kinds 5 to 8 map to slots 0 to 3, so kind 7 writes slot 2. Other kinds leave the gauge alone,
  // yet message 34 still goes out.
  if (kind >= 5 && kind <= 8) companionGauge_[kind - 5] = value;
  if (ctx_.world.FactsOf(*companionId_).exists) ctx_.world.ActorValueMsg(*companionId_, 34, 0);
}

void MapPacketDispatcher::OnActorSpeech(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok() || in.Remaining() == 0) return;
  // The text has no length field: it runs to the end of the packet and is capped at 255 bytes, so
  // of 300 bytes the first 255 are read.
  std::string text(in.FixedText(std::min<size_t>(in.Remaining(), 255)));
  if (ctx_.world.FactsOf(id).exists) ctx_.world.Speak(id, text);
}

void MapPacketDispatcher::OnActorOrbCount(PacketReader& in) {
  const uint32_t id = in.U32();
  // Packet 0x01D0 carries an unsigned count and the others a signed one: the bytes FF FF read as
  // 65535 or as -1.
  const int count = in.Id() == 0x01D0 ? int{in.U16()} : int{in.I16()};
  if (!in.Ok() || id == 0) return;
  const MapWorld::ActorFacts facts = ctx_.world.FactsOf(id);
  if (!facts.exists) return;
  const int job = facts.displayJob;
  const bool servant = job == 4252 || job == 4265 || job == 4280;
  // These jobs leave before message 109, so effects they already carry stay untouched.
  if (servant || job == 4260 || job == 4215 || job == 4229 || job == 4306) {
    LogOnce(standInLogged_, 33, "map server: servant weapons, shadow balls and the coin effect are not built yet");
    return;
  }
  const int effect = CountEffect(job, false);
  // Sent before the count is looked at, so a count of zero still gets message 109 and then
  // attaches nothing.
  ctx_.world.ActorValueMsg(id, 109, effect);
  if (count == 0) return;
  ctx_.world.AttachEffect(id, effect, count);
}

void MapPacketDispatcher::OnActorCoinCount(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t count = in.I16();
  const MapWorld::ActorFacts facts = ctx_.world.FactsOf(id);
  if (!in.Ok() || !facts.exists) return;
  const int effect = CountEffect(facts.displayJob, true);
  // A hidden actor gets message 109 and no new effect, whatever the count.
  if (Hidden(id)) {
    ctx_.world.ActorValueMsg(id, 109, effect);
    return;
  }
  if (!ctx_.world.CarriesEffect(id, effect)) ctx_.world.AttachEffect(id, effect, count);
}

void MapPacketDispatcher::OnActorShieldCount(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t count = in.I16(), state = in.I16();
  if (!in.Ok() || !ctx_.world.FactsOf(id).exists) return;
  if (Hidden(id)) ctx_.world.ActorValueMsg(id, 109, 228);
  // State 0 sends message 109 and attaches afresh with the new count. State 1 attaches only when
  // the effect is missing, and other states attach nothing.
  if (state == 0) {
    ctx_.world.ActorValueMsg(id, 109, 228);
    ctx_.world.AttachEffect(id, 228, count);
  } else if (state == 1 && !ctx_.world.CarriesEffect(id, 228)) {
    ctx_.world.AttachEffect(id, 228, count);
  }
}

void MapPacketDispatcher::OnActorEffect(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t effect = in.I32();
  if (!in.Ok() || !ctx_.world.FactsOf(id).exists) return;
  ctx_.game.LaunchEffectAt(id, effect, 0);
}

void MapPacketDispatcher::OnActorEffectByKind(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t kind = in.I32();
  if (!in.Ok() || id == ctx_.session.AccountId() || !ctx_.world.FactsOf(id).exists) return;
  static constexpr int kEffects[] = {371, 158, 155, 154, -1, 305, 306, 338, 337, 582};
  // The range test must come before the lookup. Kind 7 attaches 338; kind 4 holds -1 and attaches
  // nothing, and neither does kind 10.
  if (kind >= 0 && kind < 10 && kEffects[kind] >= 0) ctx_.world.AttachEffect(id, kEffects[kind]);
}

void MapPacketDispatcher::OnActorCounterEffect(PacketReader& in) {
  const uint32_t id = in.U32();
  in.U32();
  const int16_t value = static_cast<int16_t>(in.U16());
  if (!in.Ok() || id == 0 || !ctx_.world.FactsOf(id).exists) return;
  // An id not seen before starts at 0, and the old value is copied before it is overwritten. Only
  // a rise shows the effect: counts 3, 2, 3 show it on the first and the last.
  const int32_t before = counters_[id];
  counters_[id] = value;
  // Keeps the map at 4096 entries at most; an id dropped here counts from 0 again.
  if (counters_.size() > 4096) counters_.erase(counters_.begin());
  if (value > before) ctx_.world.AttachEffect(id, 677);
}

void MapPacketDispatcher::OnActorAuraEffect(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t kind = in.I16(), amount = in.I16();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorAura(id, kind, amount);
}

void MapPacketDispatcher::OnActorMessage144(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t a = in.I16(), b = in.I16();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 144, a, b);
}

void MapPacketDispatcher::OnRecovery(PacketReader& in) {
  const int16_t kind = in.I16();
  // Only 0x0A27 carries a 32-bit amount; reading the wrong width would spoil the value.
  const int32_t amount = in.Id() == 0x0A27 ? in.I32() : in.I16();
  if (!in.Ok() || (kind != 5 && kind != 7)) return;
  const uint32_t self = ctx_.session.AccountId();
  LogOnce(standInLogged_, 34, "map server: recovered hit and spell points are not added to the client state yet");
  // The packet names no actor, so both calls go to the player's own id. Kind 5 picks the first
  // colour and effect 331, kind 7 the second and 332.
  ctx_.world.ActorValueMsg(self, 88, amount, kind == 5 ? 0xFF00FF00 : 0xFF0000FF, 114);
  ctx_.world.AttachEffect(self, kind == 5 ? 331 : 332);
}

void MapPacketDispatcher::OnPlayerMessage149(PacketReader&) {
  ctx_.world.ActorValueMsg(ctx_.session.AccountId(), 149, 0);
}

void MapPacketDispatcher::OnWindowResult(PacketReader& in) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  const int window = in.Id() == 0x01A0 ? 91 : 196;
  // A window that is not open gets no message. Result 0 sends 3, any other value 7.
  if (ctx_.windows.HasWindow(window)) ctx_.windows.WindowMsg(window, 80, 1, result ? 7 : 3);
}

void MapPacketDispatcher::OnChooseTarget(PacketReader& in) {
  // The packet id alone picks the mode; nothing is read from the packet.
  switch (in.Id()) {
    case 0x01F8: targetMode_ = {20001, 5}; break;
    case 0x019E: targetMode_ = {10000, 5}; break;
    case 0x08B4: targetMode_ = {40000, 1}; break;
    default: targetMode_ = {20000, 5}; break;
  }
  LogOnce(standInLogged_, 35, "map server: the target mode of server-granted actions waits for the game mode's clicks");
}
