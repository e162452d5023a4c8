// The handlers of actors in sight: every appear, stand and walk version
// (read into one ActorSighting and shown by one procedure), the walks,
// actions, turns, places, names, body states and the other per-actor
// updates, and the removals of actors, ground items and ground units.
#include <algorithm>
#include <cstdio>

#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketReader.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/IdPredicates.h"

namespace {

using Value = MapWorld::ActorValue;

// The guild id an NPC-like actor carries in its second and third headgear
// (each sign-extended first).
int32_t HeadgearGuild(const ActorSighting& s) {
  // The shift runs on an unsigned value, so a negative headgear2 moves up without signed-shift
  // trouble. Headgear2 of 2 with headgear3 of 5 gives 2 * 65536 + 5 = 131077.
  return static_cast<int32_t>(static_cast<uint32_t>(s.headgear2) << 16) | s.headgear3;
}

// A negative object type cannot decide, so the head value does it instead. With a type of 0 or
// more the head is not looked at, even when it is 43.
bool IsPet(const ActorSighting& s) { return s.objectType >= 0 ? s.objectType == 7 : s.head == 43; }

}  // namespace

// Reads the whole record before anything is shown, so a packet that fails to read changes neither
// the world nor the session.
void MapPacketDispatcher::OnActorSighting(PacketReader& in) {
  ActorSighting s;
  if (!ReadSighting(in, s)) {
    // Shorter than its fixed part: the reader states why once.
    in.Seek(in.Size() + 1);
    return;
  }
  ShowSighting(s);
}

// Finds the actor or builds it, hands it the look or walk, then the values
// each version sets on it. The message numbers and classes follow the
// version family.
void MapPacketDispatcher::ShowSighting(const ActorSighting& s) {
  MapWorld& world = ctx_.world;
  const SightFamily family = s.family;
  const bool move = s.kind == SightKind::Move;
  // These two families take the object type at its word. The flag steers the character decision
  // below and lets the font number through for non-characters.
  const bool late = family == SightFamily::Late || family == SightFamily::Shared;

  // This name is filed under the character id, while the name card below uses the actor id, so the
  // two must not be swapped.
  if (s.family == SightFamily::Shared && s.objectType == 0 && s.characterId != 0 && !s.name.empty())
    ctx_.session.SetPlayerName(static_cast<uint32_t>(s.characterId), s.name);
  // The name is filed before the actor is looked up or built, so it stays set even when the build
  // below fails.
  if (!s.name.empty()) world.SetActorName(s.id, s.name);
  if (move) ctx_.session.SyncServerTime(s.moveStartTime);

  // Read once, before MakeActor. Every later choice between an existing and a new actor uses this
  // value, because a lookup after the build would find the new actor too.
  const bool exists = world.FactsOf(s.id).exists;
  bool character;
  if (family == SightFamily::NpcOnly) {
    character = false;
  } else if (late || (family == SightFamily::Typed && !move && s.objectType >= 0)) {
    // A Typed stand or appear comes here only with an object type of 0 or more. A Typed walk, or a
    // negative type, goes on to the job test below.
    character = s.objectType == 0;
  } else {
    // The versions without a trustworthy object type decide by the job.
    character = !(IsNpcClassJob(s.job) || IsHomunOrMercJob(s.job) || s.objectType == 9);
  }
  // A new non-player gets sex 0 (the shared late routines keep it for some
  // NPC-like types with a player job); 0x007C keeps the sex as sent for an
  // actor it updates.
  int newSex = s.Sex();
  // Characters keep the sex as sent. For the rest, the kept types differ by kind: with a player
  // job in the Shared family, type 5 keeps its sex on an appear but not on a stand or walk, and
  // type 12 the other way round.
  if (!character) {
    bool keep = false;
    if (family == SightFamily::Shared && IsPcJob(s.job)) {
      const int t = s.objectType;
      keep = s.kind == SightKind::Appear ? (t == 1 || t == 5 || t == 6) : (t == 1 || t == 6 || t == 12);
    }
    if (!keep) newSex = 0;
  }
  // The NpcOnly family hands over the raw sent value for an actor it updates, where the others go
  // through Sex(). A new actor uses newSex instead.
  const int existingSex = family == SightFamily::NpcOnly ? s.sexSent : s.Sex();

  // The message pair (existing, new) and the second argument for a new actor.
  int update = 3, create = 4, argument = 0;
  // Walks change only the message pair. Their argument stays 0 for new actors as well.
  if (move) {
    update = family == SightFamily::Oldest ? 5 : 123;
    create = family == SightFamily::Oldest ? 6 : 122;
  } else if (family == SightFamily::Oldest || family == SightFamily::NpcOnly) {
    // This family pair keeps messages 3 and 4, and the packet id alone picks the argument: 2 for
    // 0x0079, 1 for 0x007C, 0 for the others.
    argument = s.packetId == 0x0079 ? 2 : s.packetId == 0x007C ? 1 : 0;
  } else if (family == SightFamily::Middle || character) {
    // A new character in an appear packet therefore gets message 121 with argument 2, and in a
    // stand packet 121 with 0. One already in the world gets 124.
    update = 124, create = 121;
    argument = s.kind == SightKind::Appear ? 2 : 0;
  } else {
    // Non-characters of the newer families stay on messages 3 and 4, and their appear is marked
    // with 1 rather than 2.
    argument = s.kind == SightKind::Appear ? 1 : 0;
  }

  // MakeActor runs only when the id has no actor. When it fails, the look and all values below are
  // dropped, since there is nothing to set them on.
  if (!exists && !world.MakeActor(s.id, character, s.job, s.objectType)) {
    LogOnce(notBuiltLogged_, s.packetId, "map server: no actor could be made for an actor coming into sight");
    return;
  }
  // An actor made here is an existing one from now on: it is added once.
  const MapWorld::ActorFacts before = world.FactsOf(s.id);
  // An existing actor gets the update message and argument 0 whatever was worked out above. The
  // look goes out before the values, which are set on the actor it has dressed.
  world.ActorLook(s.id, exists ? update : create, ToLookRecord(s, exists ? existingSex : newSex),
                  exists ? 0 : argument);
  // Two snapshots surround the look. The earlier one supplies the old gauge flag, this one the
  // guild, displayed job and object type as they stand after the look.
  const MapWorld::ActorFacts after = world.FactsOf(s.id);

  if (s.level && (family != SightFamily::Oldest)) world.SetActorValue(s.id, Value::Level, *s.level);
  // Left out are stands and appears of non-characters in the Typed, Oldest and NpcOnly families,
  // even when a font number was read.
  if (s.fontNumber && (character || late || family == SightFamily::Middle || move))
    world.SetActorValue(s.id, Value::Font, *s.fontNumber);

  // Guilds of NPC-like actors travel in the headgear fields.
  const int32_t guild = HeadgearGuild(s);
  // A combined value of 0 means no guild was sent and leaves the stored guild alone. Characters
  // never take this path, as their headgear fields are real headgear.
  if (!character && guild != 0) {
    const bool noGuild = after.guildId == 0;
    // These two families check the displayed job and pass the shield field as the emblem version.
    // Jobs 46 and 1001 fall in the ranges, 45 and 1000 do not. An actor with a guild keeps it,
    // unless an NpcOnly packet has just created it.
    if (family == SightFamily::Oldest || family == SightFamily::NpcOnly) {
      const int job = after.displayJob;
      const bool npcJob = (job >= 46 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
      if (npcJob && (noGuild || (!exists && family == SightFamily::NpcOnly))) world.SetActorGuild(s.id, guild, s.shield);
    } else if (!move && family != SightFamily::Middle && (!exists || noGuild)) {
      world.SetActorGuild(s.id, guild, s.emblemVersion);
    }
  }

  if (s.hasGauge) {
    // True only when the flag goes from 0 to non-zero, so a repeated sighting with the same flag
    // sends 0 as the third gauge value. A flag of 0 in the packet is not written to the actor.
    const bool rebuild = s.gaugeFlag != 0 && before.gaugeFlag == 0;
    if (rebuild) world.SetActorValue(s.id, Value::GaugeFlag, s.gaugeFlag);
    const int stored = after.objectType;
    // The type the actor has stored decides, not the one in the packet. Types 13 and 14 get no hit
    // points but message 34 with an id: the character id in the Shared family, the actor's own id
    // otherwise.
    if (stored == 0 || stored == 5 || stored == 8 || stored == 9 || stored == 10)
      world.ActorValueMsg(s.id, 145, s.hp, s.maxHp, rebuild ? 1 : 0);
    else if (stored == 13 || stored == 14)
      world.ActorValueMsg(s.id, 34, family == SightFamily::Shared ? s.characterId : static_cast<int32_t>(s.id));
  }
  if (IsPet(s) || s.objectType == 8 || s.objectType == 9 || (!exists && IsHomunOrMercJob(s.job)))
    LogOnce(standInLogged_, 1, "map server: pet accessories and companions in sight are not kept yet");

  // The NpcOnly family is left out. A sighting without a level passes 0.
  if (family != SightFamily::NpcOnly) world.ApplyEffectState(s.id, s.option, s.level.value_or(0), s.effectState);
}

// --- walks

void MapPacketDispatcher::OnActorWalk(PacketReader& in) {
  const uint32_t id = in.U32();
  const std::span<const uint8_t> packed = in.Bytes(6);
  const uint32_t tick = in.U32();
  // The check must come before the packed bytes are decoded, as a short packet does not yield six
  // of them.
  if (!in.Ok()) return;
  const PackedMove m = DecodePackedMove(packed.data());
  ctx_.session.SyncServerTime(tick);
  // The clock has been synced by now, so even a walk of an unknown actor keeps the time current.
  // The player's own id is skipped here and walks through OnPlayerWalk.
  if (id == ctx_.session.AccountId() || !ctx_.world.FactsOf(id).exists) return;
  ctx_.world.ActorWalk(id, MoveRecord{static_cast<int32_t>(tick), m.srcX, m.srcY, m.fineX, m.fineY, m.dstX, m.dstY});
}

// Carries no id, and the tick comes before the packed cells, the reverse of OnActorWalk. The walk
// always goes to the session's account id.
void MapPacketDispatcher::OnPlayerWalk(PacketReader& in) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> packed = in.Bytes(6);
  if (!in.Ok()) return;
  const PackedMove m = DecodePackedMove(packed.data());
  ctx_.session.SyncServerTime(tick);
  ctx_.world.ActorWalk(ctx_.session.AccountId(),
                       MoveRecord{static_cast<int32_t>(tick), m.srcX, m.srcY, m.fineX, m.fineY, m.dstX, m.dstY});
}

void MapPacketDispatcher::OnActorStop(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  // The stop of 0x0088 with the last parameter 1.
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 19, x, y, 1);
}

// --- actions

void MapPacketDispatcher::ActorAction(uint32_t source, uint32_t target, uint32_t tick, int32_t sourceDelay,
                                      int32_t targetDelay, int32_t damage, int16_t count, uint8_t type,
                                      int32_t damage2, uint8_t flag) {
  // The common end of the three longer action packets. BuildAction fills the record or refuses it,
  // and a refused one has no effect at all.
  ACTSTRUCT action;
  // A damage of -30000 marks a packet to be ignored.
  if (!BuildAction(action, damage, damage2, type, static_cast<int32_t>(target), static_cast<int32_t>(tick), count,
                   sourceDelay, targetDelay, flag))
    return;
  const MapWorld::ActorFacts facts = ctx_.world.FactsOf(source);
  if (facts.exists && facts.state == 0 && facts.target != static_cast<int32_t>(target) && type != 1 && type != 2 &&
      type != 3)
    LogOnce(standInLogged_, 2, "map server: monster talk lines and pet reactions to actions are not built yet");
  // Not tied to facts.exists: the action is handed on even when no actor has the source id.
  ctx_.world.ActorAction(source, action);
}

void MapPacketDispatcher::OnActorAction(PacketReader& in) {
  // Declarators in one declaration are evaluated left to right, so the fields are read in packet
  // order. Reading them as call arguments would not guarantee that order.
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32();
  // Both damages are 16 bits here and widen with their sign, so a mark of -30000 arrives
  // unchanged. The packet has no flag byte, hence the 0 at the end.
  const int16_t damage = in.I16();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int16_t damage2 = in.I16();
  if (in.Ok()) ActorAction(source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, 0);
}

void MapPacketDispatcher::OnActorAction_02E1(PacketReader& in) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32(), damage = in.I32();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int32_t damage2 = in.I32();
  if (in.Ok()) ActorAction(source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, 0);
}

void MapPacketDispatcher::OnActorAction_08C8(PacketReader& in) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32(), damage = in.I32();
  // The flag byte sits between damage and count. Reading it later would shift every field after
  // it.
  const uint8_t flag = in.U8();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int32_t damage2 = in.I32();
  if (in.Ok()) ActorAction(source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, flag);
}

void MapPacketDispatcher::OnActorAction_008B(PacketReader& in) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  // Delays are 16 bits in this version and there is no second damage, so it uses BuildShortAction
  // and calls the world directly instead of the shared ActorAction.
  const int16_t sourceDelay = in.I16(), targetDelay = in.I16(), damage = in.I16(), count = in.I16();
  const uint8_t type = in.U8();
  if (!in.Ok()) return;
  ACTSTRUCT action;
  if (!BuildShortAction(action, damage, type, static_cast<int32_t>(target), static_cast<int32_t>(tick), count,
                        sourceDelay, targetDelay))
    return;
  ctx_.world.ActorAction(source, action);
}

// --- looks and marks

void MapPacketDispatcher::OnActorTurn(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t direction = in.I16();
  const uint8_t step = in.U8();
  if (!in.Ok() || !ctx_.world.FactsOf(id).exists) return;
  // Steps are eighths of a turn, offset by half a turn: 0 gives 180, 2 gives 270 and 7 gives 495.
  // The result is not brought back below 360 here.
  ctx_.world.SetActorValue(id, Value::Angle, (step + 4) * 45);
  ctx_.world.ActorValueMsg(id, 100, direction);
}

void MapPacketDispatcher::OnActorPlace(PacketReader& in) {
  const uint32_t id = in.U32();
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.PlaceActor(id, x, y);
}

void MapPacketDispatcher::OnEmotion(PacketReader& in) {
  const uint32_t id = in.U32();
  const uint8_t emotion = in.U8();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 21, emotion);
}

void MapPacketDispatcher::OnActorName(PacketReader& in) {
  const uint32_t id = in.U32();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  // Set without asking whether the actor exists, so a name may arrive before its actor.
  ctx_.world.SetActorName(id, name);
}

void MapPacketDispatcher::OnActorBodyState(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t body = in.I16(), health = in.I16();
  // The effect field is four bytes in 0x0229 and two in the other version. The width also decides
  // where the fourth value is read.
  const int32_t effect = in.Id() == 0x0229 ? in.I32() : in.I16();
  const int32_t fourth = in.U8();
  if (!in.Ok()) return;
  if (id == ctx_.session.AccountId() && in.Id() == 0x0229) {
    // The player's own states become status changes.
    ApplyStateFlags(body, health);
    // Stored after ApplyStateFlags has run, so during that call the session still holds the
    // previous body state.
    ctx_.session.SetLastBodyState(body);
  } else if (id == ctx_.session.AccountId()) {
    LogOnce(standInLogged_, 3, "map server: the player's own body and health states are not kept by the client state yet");
  } else if (!ctx_.world.FactsOf(id).exists) {
    return;
  }
  // The array order differs from the packet order: effect comes before health. The player's own id
  // reaches this point without an existence check.
  const int32_t values[4] = {body, effect, health, fourth};
  ctx_.world.ActorBodyState(id, values);
}

void MapPacketDispatcher::OnEffectState(PacketReader& in) {
  const uint32_t id = in.U32(), option = in.U32(), level = in.U32(), bits = in.U32();
  // Only the low 16 bits of the level count: 0x00010063 becomes 99. The player's own id is ignored
  // here.
  if (in.Ok() && id != ctx_.session.AccountId())
    ctx_.world.ApplyEffectState(id, option, static_cast<int32_t>(level & 0xFFFF), bits);
}

void MapPacketDispatcher::OnMvpMark(PacketReader& in) {
  const uint32_t id = in.U32();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 36, 0);
}

void MapPacketDispatcher::OnVendingSign(PacketReader& in) {
  const uint32_t id = in.U32();
  const std::string title(in.FixedText(80));
  if (!in.Ok() || id == ctx_.session.AccountId() || !ctx_.world.FactsOf(id).exists) return;
  ctx_.world.ActorText(id, 55, title);
}

void MapPacketDispatcher::OnVendingSignClose(PacketReader& in) {
  const uint32_t id = in.U32();
  if (in.Ok() && id != ctx_.session.AccountId() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 54, 0);
}

void MapPacketDispatcher::OnActorFont(PacketReader& in) {
  const uint32_t id = in.U32();
  const uint16_t font = in.U16();
  if (!in.Ok()) return;
  if (id == ctx_.session.AccountId()) {
    // The player's font goes to the session and keeps only its low byte, so 0x0103 becomes 3.
    // Other actors get the full 16 bits.
    ctx_.session.SetBalloonFont(font & 0xFF);
    return;
  }
  if (ctx_.world.FactsOf(id).exists) ctx_.world.SetActorValue(id, Value::Font, font);
}

void MapPacketDispatcher::OnProgressBar(PacketReader& in) {
  in.Skip(4);
  const uint32_t seconds = in.U32();
  if (!in.Ok()) return;
  // Seconds past what a 32-bit millisecond count holds are held at its top.
  const int64_t ms = std::min<int64_t>(int64_t{seconds} * 1000, INT32_MAX);
  // Without a player actor neither the message nor the flag is set, so the flag is raised only for
  // a bar that was sent to an actor.
  if (!ctx_.world.FactsOf(ctx_.session.AccountId()).exists) return;
  ctx_.world.ActorValueMsg(ctx_.session.AccountId(), 82, ms);
  ctx_.session.SetProgressBarFlag();
}

void MapPacketDispatcher::OnActorProgressBar(PacketReader& in) {
  const uint32_t id = in.U32();
  in.Skip(4);
  const uint32_t seconds = in.U32();
  if (!in.Ok() || id == ctx_.session.AccountId() || !ctx_.world.FactsOf(id).exists) return;
  // The same cap as in OnProgressBar: 2147483 seconds pass as 2147483000 ms, while 2147484 would
  // exceed the 32-bit top and are held at 2147483647.
  ctx_.world.ActorValueMsg(id, 82, std::min<int64_t>(int64_t{seconds} * 1000, INT32_MAX));
}

void MapPacketDispatcher::OnProgressBarEnd(PacketReader&) {
  ctx_.world.ActorValueMsg(ctx_.session.AccountId(), 83, 0);
}

void MapPacketDispatcher::OnResurrection(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // Another actor only gets message 98. For the player the dead flag is cleared as well, and the
  // game mode is sent message 307 with the current map name.
  if (id != ctx_.session.AccountId()) {
    if (ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 98, 0);
    return;
  }
  ctx_.world.ActorValueMsg(id, 98, 0);
  ctx_.game.SetDead(false);
  ctx_.game.ModeMsg(307, 0, ctx_.session.MapName());
}

// --- removals

void MapPacketDispatcher::OnGroundUnitRemove(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // An id can belong to an actor or a ground unit. The actor is tried first, and the game mode
  // hears of the removal only when one was really removed.
  if (ctx_.world.RemoveActor(id)) {
    ctx_.game.ModeMsg(13, id);
    return;
  }
  ctx_.world.RemoveSkill(id);
}

void MapPacketDispatcher::OnGroundItemRemove(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  ctx_.world.RemoveItem(id);
  // The pickup request is dropped whether or not the item was found, so none stays behind for an
  // id the server has taken away.
  ctx_.game.RemovePickupRequest(id);
}

void MapPacketDispatcher::OnActorRemove(PacketReader& in) {
  const uint32_t id = in.U32();
  if (in.Ok() && ctx_.world.RemoveActor(id)) ctx_.game.ModeMsg(13, id);
}

void MapPacketDispatcher::OnObjectsRemove(PacketReader& in) {
  // Whole ids only; the packet's own length bounds the walk.
  const size_t count = in.Remaining() / 4;
  // Ten remaining bytes give two ids, and the last two bytes are left unread.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t id = in.U32();
    if (!in.Ok()) return;
    // Actor, ground item, then ground unit: the first that owns the id ends the search, and only
    // an actor's removal is told to the game mode.
    if (ctx_.world.RemoveActor(id))
      ctx_.game.ModeMsg(13, id);
    else if (!ctx_.world.RemoveItem(id))
      ctx_.world.RemoveSkill(id);
  }
}

// --- player figures

void MapPacketDispatcher::OnPlayerFigure(PacketReader& in) {
  // Fills a sighting by hand as a standing character of object type 0 and shows it itself, without
  // going through ShowSighting.
  ActorSighting s;
  s.packetId = in.Id();
  s.kind = SightKind::Stand;
  s.family = SightFamily::Typed;
  s.objectType = 0;
  s.id = in.U32();
  s.job = static_cast<int32_t>(in.U32());
  s.cell.x = in.U16();
  s.cell.y = in.U16();
  s.cell.dir = 4;
  s.sexSent = in.U8();
  s.head = in.U16();
  s.weapon = in.I32();
  s.weapon2 = in.I32();
  s.headgear1 = in.U16();
  s.headgear2 = in.U16();
  s.headgear3 = in.U16();
  s.headPalette = in.U16();
  s.bodyPalette = in.U16();
  s.lookExtra = in.U16();
  s.name = std::string(in.CText(24));
  if (in.Id() == 0x0B05) {
    // Goes to a fixed place, however far reading the name moved the reader: 2 bytes of packet id,
    // 35 of fields and 24 of name make 61.
    in.Seek(61);
    s.extraValue = in.U16();
  }
  if (!in.Ok()) return;
  MapWorld& world = ctx_.world;
  if (!s.name.empty()) world.SetActorName(s.id, s.name);
  const bool exists = world.FactsOf(s.id).exists;
  if (!exists && !world.MakeActor(s.id, true, s.job, 0)) return;
  // The same pair characters get in ShowSighting: 124 for an actor already there, 121 for a new
  // one. The figure mark follows, once the actor surely exists.
  world.ActorLook(s.id, exists ? 124 : 121, ToLookRecord(s, s.Sex()), 0);
  world.SetActorValue(s.id, Value::Figure, 1);
}

// --- ground items

void MapPacketDispatcher::OnGroundItem(PacketReader& in) {
  ItemAppearInfo item;
  const uint16_t id = in.Id();
  item.objectId = in.U32();
  const uint32_t itemId = in.U32();
  // Only these two versions carry the type field. Skipping it for the others keeps the following
  // reads in place.
  if (id == 0x084B || id == 0x0ADD) item.itemType = in.U16();
  item.identified = in.U8();
  item.cellX = in.I16();
  item.cellY = in.I16();
  // The oldest version has the count before the two sub-cell bytes, the others after them. Only
  // the others mark the item as falling.
  if (id == 0x009D) {
    item.count = in.I16();
    item.subX = in.U8();
    item.subY = in.U8();
  } else {
    item.subX = in.U8();
    item.subY = in.U8();
    item.count = in.I16();
    item.falling = 1;
  }
  if (id == 0x0ADD) {
    item.dropEffect = in.U8();
    item.dropKind = in.U16();
  }
  if (!in.Ok()) return;
  std::snprintf(item.itemIdText, sizeof item.itemIdText, "%u", itemId);
  ctx_.world.ShowGroundItem(item);
}

// --- ground units

void MapPacketDispatcher::OnGroundUnit(PacketReader& in) {
  const uint16_t id = in.Id();
  const bool old = id == 0x011F || id == 0x01C9;
  MapWorld::GroundUnitInfo u;
  u.unitId = in.I32();
  u.owner = in.I32();
  u.x = in.I16();
  u.y = in.I16();
  // The kind is four bytes in 0x099F and 0x09CA and one byte in the rest.
  u.kind = id == 0x099F || id == 0x09CA ? in.I32() : in.U8();
  u.visible = 1;
  if (old) {
    in.Skip(1);
    // The flag byte is read only for 0x01C9, thanks to the short-circuit. A flag of 1 makes it
    // graffiti with 80 bytes of text, and any other value goes on as a normal unit.
    if (id == 0x01C9 && in.U8() == 1) {
      const std::string text(in.FixedText(80));
      if (in.Ok()) ctx_.world.ShowGraffiti(static_cast<uint32_t>(u.unitId), text, u.x, u.y);
      return;
    }
  } else {
    // The range byte is unsigned in 0x09CA and signed before it: 0xFF reads as 255 in the one and
    // -1 in the other.
    u.range = id == 0x09CA ? in.U8() : in.I8();
    u.visible = in.U8();
    if (id == 0x09CA) u.level = in.U8();
  }
  if (!in.Ok()) return;
  const size_t textAt = in.Position();
  if (!old && u.kind == 176) {
    // Graffiti: only with a text past the fixed part.
    if (in.Size() <= textAt) return;
    // The size test above keeps this unsigned subtraction from wrapping when no text follows.
    const std::string text(in.FixedText(in.Size() - textAt));
    ctx_.world.ShowGraffiti(static_cast<uint32_t>(u.unitId), text, u.x, u.y);
    return;
  }
  // This kind is handed over whole and returns early, so it enters neither the visible list nor
  // ShowGroundUnit.
  if (id == 0x09CA && u.kind == 294) {
    PlaceUnit294(static_cast<uint32_t>(u.unitId), static_cast<uint32_t>(u.owner), static_cast<int16_t>(u.x),
                 static_cast<int16_t>(u.y));
    return;
  }
  const uint32_t unitId = static_cast<uint32_t>(u.unitId);
  // The two old versions carry no visible byte and keep the preset 1, so they always join the
  // list. An invisible unit leaves it only when another player owns it; the player's own entry
  // stays.
  if (u.visible) {
    visibleUnits_.push_back(unitId);
  } else if (static_cast<uint32_t>(u.owner) != ctx_.session.AccountId()) {
    auto it = std::find(visibleUnits_.begin(), visibleUnits_.end(), unitId);
    if (it != visibleUnits_.end()) visibleUnits_.erase(it);
  }
  // The list is the game mode's view of units in sight; it cannot outgrow
  // what a map holds.
  if (visibleUnits_.size() > kMaxVisibleUnits) visibleUnits_.erase(visibleUnits_.begin());
  const int k = u.kind;
  // The newer packets judge the kind by the job classes, the older ones by a plain limit: 44 is
  // not shown, 45 is.
  const bool shown = id == 0x099F || id == 0x09CA ? IsNpcClassJob(k) : k >= 45;
  ctx_.world.ShowGroundUnit(u, shown, id != 0x01C9);
}
