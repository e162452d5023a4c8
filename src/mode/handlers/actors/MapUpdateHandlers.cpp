// The handlers that change an actor already in sight: where it stopped, its
// looks (job, head, weapons, headgears, palettes, robe), class and manner,
// traps becoming visible, the digit display, NPC text input, speech and quest
// marks; the notifications of gauges, the pair lock, effects, guilds, warning
// areas and the partner's name; the player's state flags, skill failures and
// statistics dump; the kind-294 units and the numbered effect notices.
#include <algorithm>
#include <cstdio>

#include "mode/router/MapDispatcher.h"
#include "mode/handlers/chat/MapText.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"

namespace {

using LookOp = MapWorld::LookOp;

// The colour and line kind that OnSkillFailed passes to Line for the failure texts; the statistics
// dump uses colours of its own.
constexpr uint32_t kFailColour = 0x0000FF;
constexpr int kFailKind = 10;
// Loops that ask a port until it says no stop here: an actor cannot carry
// more copies of one effect than this.
constexpr int kMaxEffectCopies = 256;
// A warning area wider than this many cells a side is cut to it.
constexpr int kMaxWarningSide = 64;

// Picks the jobs for which ApplySpriteChange2 sends both weapon words as one 64-bit pair; other
// jobs get the first word alone. The caller asks with the actor's displayJob, not with a job from
// the packet.
bool WeaponInEachHand(int job) {
  for (int j : {12, 4013, 4035, 4059, 4065, 4101, 4254})
    if (j == job) return true;
  return false;
}

// Stores one look value of the player's own in the client state's copy.
void StoreOwnLook(MapSession::PlayerLook& look, int type, uint32_t v, uint32_t w, bool wide, int32_t viewOfW) {
  // The cast keeps the bit pattern, so 0xFFFFFFFF is stored as -1.
  const int32_t value = static_cast<int32_t>(v);
  switch (type) {
    case 0:
      // A body palette of 2 or more survives a job change. A lower one is set again: 1 when the
      // wide form brings a job from 4001 to 4007, otherwise 0. Palette 0 with job 4003 becomes 1,
      // while palette 5 stays 5.
      if (look.bodyPalette < 2) look.bodyPalette = wide && value >= 4001 && value <= 4007 ? 1 : 0;
      look.job = value;
      break;
    case 1: look.head = value; break;
    case 2:
      if (wide) {
        // The second word fills the upper half: v = 0x1201 and w = 0x0835 give 0x0000083500001201.
        // w has to be widened before the shift, because shifting a 32-bit value by 32 is
        // undefined.
        look.weapon = static_cast<int64_t>((static_cast<uint64_t>(w) << 32) | v);
        // viewOfW is what the caller's ItemViewId lookup gave for w; -1 makes w count as the
        // shield. With v == 0 the stored shield stays as it was.
        if (v != 0 && viewOfW == -1) look.shield = static_cast<int32_t>(w);
      } else {
        look.weapon = value;
      }
      break;
    case 3: look.accessory1 = value; break;
    case 4: look.accessory2 = value; break;
    case 5: look.accessory3 = value; break;
    case 6: look.headPalette = value; break;
    case 7: look.bodyPalette = value; break;
    case 8:
      // In the wide form the shield comes as the second word of type 2, so type 8 changes nothing
      // there.
      if (!wide) look.shield = value;
      break;
    case 11:
      // Clears the same four looks that ApplySpriteChange2 sets to 0 on the actor for type 11, so
      // the stored copy and the actor agree.
      if (wide) look.accessory1 = look.accessory2 = look.accessory3 = look.robe = 0;
      break;
    case 12:
      if (wide) look.robe = value;
      break;
    case 13:
      if (wide) look.bodyStyle = value;
      break;
    default: break;
  }
}

// The one-line skill failures by cause (every other cause is handled by
// its own rule, or shows nothing).
int FailureMessage(int cause) {
  // Pairs of cause and message number. Causes with a case of their own in OnSkillFailed, such as
  // 4, 10 or 71, are absent because that switch returns before this table is asked.
  static const std::pair<int, int> rows[] = {
      {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},
      {11, 1396}, {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412},
      {19, 1413}, {20, 1414}, {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {25, 1864}, {26, 1427},
      {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937}, {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948},
      {35, 1952}, {36, 1951}, {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475},
      {53, 1476}, {54, 1477}, {57, 1519}, {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825},
      {83, 1954}, {84, 2466}, {87, 2563}, {88, 2626}, {89, 2982}, {93, 3482}, {94, 3483}, {95, 3529},
      {96, 3530}, {97, 3533}, {99, 3604}, {100, 3643}, {102, 3957}, {103, 3958}, {104, 3959}, {105, 3960},
      {106, 3961}, {107, 3962}, {108, 3963}, {109, 3964}, {110, 3965}, {111, 3968},
  };
  for (const auto& [c, message] : rows)
    if (c == cause) return message;
  // 0 stands for no message: cause 38 has no row, so the caller prints nothing for it.
  return 0;
}

// Causes whose message carries the packet's value as its one number.
int ValueFailureMessage(int cause) {
  // Asked before FailureMessage. No cause stands in both tables, so the order decides nothing
  // today, but a cause added to both would take its text from here.
  switch (cause) {
    case 90: return 2997;
    case 91: return 3006;
    case 92: return 3458;
    case 98: return 3584;
    case 101: return 3773;
    default: return 0;
  }
}

// The colour of the number ShowEffectNotice displays with an effect. 0 means that no number is
// shown; it cannot be mistaken for a listed colour, since even the darkest one, 0xFF000000, is not
// 0.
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

}  // namespace

// --- actor updates

void MapPacketDispatcher::OnActorStopAt(PacketReader& in) {
  const uint32_t id = in.U32();
  // The coordinates are signed 16-bit values, so 0xFFFF arrives as -1. As in the other handlers
  // here, the fields are read first and Ok() is tested once before anything is changed.
  const int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 19, x, y, 0);
}

// The narrow form of the look change: type and value are one byte each, so a value runs from 0 to
// 255 and there is no second word. The player's stored look is updated even while the player has
// no actor in the world.
void MapPacketDispatcher::OnSpriteChange_00C3(PacketReader& in) {
  const uint32_t id = in.U32();
  const int t = in.U8();
  const int v = in.U8();
  if (!in.Ok()) return;
  MapWorld& world = ctx_.world;
  if (id == ctx_.session.AccountId()) {
    // The change is made on a local copy and reaches the session with SetOwnLook.
    MapSession::PlayerLook look = ctx_.session.OwnLook();
    StoreOwnLook(look, t, static_cast<uint32_t>(v), 0, false, 0);
    ctx_.session.SetOwnLook(look);
    if (!world.FactsOf(id).exists) return;
  } else if (!world.FactsOf(id).exists) {
    // GroundUnitJob returns an optional, so this tests that a ground unit has the id, not that its
    // job is nonzero. Units take type 0 and ignore the rest.
    if (t == 0 && world.GroundUnitJob(id)) world.GroundUnitMsg(id, 47, v);
    return;
  }
  switch (t) {
    case 0:
      world.ActorLookOp(id, LookOp::Job, v);
      // These refreshes carry no value of their own, so they come after the op that sets the new
      // job.
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::UpdateBodyPalette})
        world.ActorLookOp(id, op);
      break;
    case 1:
      world.ActorLookOp(id, LookOp::Head, v);
      // A new head refreshes the third accessory, where a new job refreshes the body palette.
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::RefreshAccessory3})
        world.ActorLookOp(id, op);
      break;
    case 2: world.ActorLookOp(id, LookOp::Weapon, v); break;
    case 3: world.ActorLookOp(id, LookOp::Accessory1, v); break;
    case 4: world.ActorLookOp(id, LookOp::Accessory2, v); break;
    case 5: world.ActorLookOp(id, LookOp::Accessory3, v); break;
    case 6: world.ActorLookOp(id, LookOp::HeadPalette, v); break;
    case 7: world.ActorLookOp(id, LookOp::BodyPalette, v); break;
    case 8: world.ActorLookOp(id, LookOp::Shield, v); break;
    default: break;
  }
}

// The wide form, with two 32-bit words after the type. The second one matters for type 2, and for
// type 0 on a ground unit, which is sent both as one 64-bit value.
void MapPacketDispatcher::OnSpriteChange(PacketReader& in) {
  const uint32_t id = in.U32();
  const int t = in.U8();
  const uint32_t v = in.U32(), w = in.U32();
  if (!in.Ok()) return;
  // The named id goes first, then the player's copies take the same words. The loop below walks a
  // duplicate of cloneIds_, so a change to that list during the updates cannot invalidate the
  // iteration.
  ApplySpriteChange2(id, t, v, w);
  // The copies of the player's look follow it.
  if (id == ctx_.session.AccountId())
    for (uint32_t clone : std::vector<uint32_t>(cloneIds_)) ApplySpriteChange2(clone, t, v, w);
}

// Stores the look if the id is the player's, then dresses the actor. For a copy of the player own
// is false, so the session's look is not written a second time.
void MapPacketDispatcher::ApplySpriteChange2(uint32_t id, int t, uint32_t v, uint32_t w) {
  MapWorld& world = ctx_.world;
  const bool own = id == ctx_.session.AccountId();
  const int32_t value = static_cast<int32_t>(v);
  const int64_t pair = static_cast<int64_t>((static_cast<uint64_t>(w) << 32) | v);
  // The item lookup is made for type 2 alone; other types get 0, which the tests for -1 below do
  // not match.
  const int32_t viewOfW = t == 2 ? ctx_.session.ItemViewId(static_cast<int32_t>(w)) : 0;
  if (own) {
    MapSession::PlayerLook look = ctx_.session.OwnLook();
    StoreOwnLook(look, t, v, w, true, viewOfW);
    ctx_.session.SetOwnLook(look);
    // The look is stored by now, so a change that arrives before the player's actor exists is not
    // lost.
    if (!world.FactsOf(id).exists) return;
  } else if (!world.FactsOf(id).exists) {
    if (t == 0 && world.GroundUnitJob(id)) world.GroundUnitMsg(id, 47, pair);
    return;
  }
  switch (t) {
    case 0:
      world.ActorLookOp(id, LookOp::Job, value);
      // StoreOwnLook has just settled this palette, so the store has to stay ahead of the switch.
      // A stored palette of 0 and job 4005 send 1 here, before UpdateBodyPalette runs.
      if (own && value >= 4001 && value <= 4007)
        world.ActorLookOp(id, LookOp::BodyPalette, ctx_.session.OwnLook().bodyPalette);
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::UpdateBodyPalette})
        world.ActorLookOp(id, op);
      break;
    case 1:
      world.ActorLookOp(id, LookOp::Head, value);
      for (LookOp op : {LookOp::UpdateImfPath, LookOp::UpdateHeadPalette, LookOp::RefreshAccessory3})
        world.ActorLookOp(id, op);
      break;
    case 2:
      // WeaponPair carries both words; for the other jobs the second word can reach the actor
      // through the shield test below.
      if (WeaponInEachHand(world.FactsOf(id).displayJob))
        world.ActorLookOp(id, LookOp::WeaponPair, pair);
      else
        world.ActorLookOp(id, LookOp::Weapon, value);
      // The second word is sent as the shield when it has no view (-1) or is 0. If w has a view,
      // no shield op is sent and the actor's shield is not touched here.
      if (viewOfW == -1 || w == 0) world.ActorLookOp(id, LookOp::Shield, static_cast<int32_t>(w));
      break;
    case 3: world.ActorLookOp(id, LookOp::Accessory1, value); break;
    case 4: world.ActorLookOp(id, LookOp::Accessory2, value); break;
    case 5: world.ActorLookOp(id, LookOp::Accessory3, value); break;
    case 6: world.ActorLookOp(id, LookOp::HeadPalette, value); break;
    case 7: world.ActorLookOp(id, LookOp::BodyPalette, value); break;
    case 9: world.ActorLookOp(id, LookOp::LookType9, value); break;
    case 11:
      for (LookOp op : {LookOp::Accessory1, LookOp::Accessory2, LookOp::Accessory3}) world.ActorLookOp(id, op, 0);
      world.ActorLookOp(id, LookOp::Robe, 0, 0);
      break;
    case 12: world.ActorLookOp(id, LookOp::Robe, value, 0); break;
    case 13: world.ActorLookOp(id, LookOp::BodyStyle, value, 1); break;
    default: break;
  }
}

void MapPacketDispatcher::OnClassChange(PacketReader& in) {
  const uint32_t id = in.U32();
  // One byte lies between the id and the job; without the skip the job would be read from the
  // wrong offset.
  in.Skip(1);
  const int32_t job = in.I32();
  // The player's own id is turned away, so this packet changes the class of other actors alone.
  if (in.Ok() && id != ctx_.session.AccountId() && ctx_.world.FactsOf(id).exists)
    ctx_.world.ActorLookOp(id, LookOp::ChangeClass, job);
}

void MapPacketDispatcher::OnActorParamChange(PacketReader& in) {
  const uint32_t id = in.U32();
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  // Kind 4 is the one that sets the manner; packets of other kinds are read and dropped.
  if (in.Ok() && kind == 4 && ctx_.world.FactsOf(id).exists) ctx_.world.ActorLookOp(id, LookOp::Manner, value);
}

void MapPacketDispatcher::OnTrapReveal(PacketReader& in) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  const std::optional<int> job = ctx_.world.GroundUnitJob(id);
  // Both ranges include their ends: a unit of job 153 is sent message 119, one of job 154 is not.
  // An id without a ground unit gives an empty optional and stops at the first test.
  if (job && ((*job >= 139 && *job <= 153) || (*job >= 20852 && *job <= 20855))) ctx_.world.GroundUnitMsg(id, 119, 0);
}

void MapPacketDispatcher::OnDigitDisplay(PacketReader& in) {
  const int mode = in.U8();
  const uint32_t n = in.U32();
  if (!in.Ok()) return;
  // The values live on the 32-bit millisecond clock: they wrap, never overflow.
  const uint32_t now = platform::GetTickMs();
  // Unsigned multiplication wraps by definition: n = 4294968 gives 4294968000 - 4294967296 = 704.
  const uint32_t ms = n * 1000u;
  // Stays empty for a mode above 3, and ShowDigits is still called, with no value.
  std::optional<std::pair<int, int32_t>> set;
  switch (mode) {
    case 0: set = {{0, static_cast<int32_t>(ms)}}; break;
    // Mode 1 gives the tick n seconds back and mode 2 the tick n seconds ahead: with now = 50000
    // and n = 10 they are 40000 and 60000.
    case 1: set = {{1, static_cast<int32_t>(now - ms)}}; break;
    case 2: set = {{2, static_cast<int32_t>(now + ms)}}; break;
    // The highest value that still divides by 30 to n: n = 2 gives 89.
    case 3: set = {{3, static_cast<int32_t>(n * 30u + 29u)}}; break;
    default: break;
  }
  ctx_.session.ShowDigits(set);
}

void MapPacketDispatcher::OnNpcInputText(PacketReader& in) {
  const uint32_t id = in.U32();
  // Id 0 passes without an actor; a nonzero id has to belong to one that exists.
  if (!in.Ok() || (id != 0 && !ctx_.world.FactsOf(id).exists)) return;
  // The window is made before message 28 hands it the id.
  ctx_.windows.MakeWindow(100);
  ctx_.windows.WindowMsg(100, 28, static_cast<intptr_t>(id));
}

void MapPacketDispatcher::OnNpcChat(PacketReader& in) {
  const uint32_t speaker = in.U32(), colour = in.U32();
  if (!in.Ok()) return;
  // The text is cut at 255 bytes.
  std::string text(in.FixedText(std::min<size_t>(in.Remaining(), 255)));
  // The chat line and the log do not depend on the speaker; Speak alone needs the actor to exist.
  Line(text, colour);
  if (ctx_.world.FactsOf(speaker).exists) ctx_.world.Speak(speaker, text);
  if (ctx_.session.ChatLogOn()) ctx_.game.AppendChatLog(text);
}

void MapPacketDispatcher::OnNpcQuestMark(PacketReader& in) {
  const uint32_t id = in.U32();
  int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  const uint16_t kind = in.U16(), colour = in.U16();
  if (!in.Ok()) return;
  // For kind 9999 the sent position is replaced by -1, -1.
  if (kind == 9999) x = y = -1;
  // The limit holds back new ids only: an NPC that already has a mark can still change it when the
  // table is full.
  if (!questMarks_.count(id) && questMarks_.size() >= kMaxQuestMarks) {
    LogOnce(overreadLogged_, 0x0446, "map server: more NPC quest marks than a map holds; the mark is dropped");
    return;
  }
  questMarks_[id] = QuestMark{x, y, kind, colour};
  // The whole set is passed on again after a change, not just the new mark. A mark of colour 0 is
  // skipped here but keeps its entry, so it still counts towards kMaxQuestMarks.
  for (const auto& [npc, mark] : questMarks_)
    if (mark.colour != 0) ctx_.game.ShowQuestMark(mark.kind, mark.colour, mark.x, mark.y);
}

// --- actor notifications

void MapPacketDispatcher::OnMonsterHp(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t hp = in.I32(), maxHp = in.I32();
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 145, hp, maxHp);
}

// Uses the same message 145 as OnMonsterHp with 20 in place of the maximum, so a step of 5 is a
// quarter of the gauge.
void MapPacketDispatcher::OnMonsterHpStep(PacketReader& in) {
  const uint32_t id = in.U32();
  // Read as signed, so the byte 0xFF becomes the -1 that takes the gauge away.
  const int8_t step = in.I8();
  // Twentieths; -1 removes the gauge.
  if (in.Ok() && ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 145, step, 20);
}

void MapPacketDispatcher::OnSummonGauge(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t first = in.I32(), second = in.I32();
  if (!in.Ok()) return;
  // Both values are stored before message 34 goes out, because that message carries the id and not
  // the values.
  ctx_.session.SetSummonValue(id, 0, first);
  ctx_.session.SetSummonValue(id, 1, second);
  if (ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 34, id);
}

void MapPacketDispatcher::OnSummonGaugeValue(PacketReader& in) {
  const uint32_t id = in.U32();
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  // An id for which SummonValues gives -1 is ignored, so this update does not start a gauge by
  // itself; OnSummonGauge stores values without that test.
  if (!in.Ok() || ctx_.session.SummonValues(id) == -1) return;
  // Kinds 5 and 6 map to slots 0 and 1, the two that OnSummonGauge fills. Another kind stores
  // nothing, yet message 34 is still sent.
  if (kind == 5 || kind == 6) ctx_.session.SetSummonValue(id, kind - 5, value);
  if (ctx_.world.FactsOf(id).exists) ctx_.world.ActorValueMsg(id, 34, id);
}

void MapPacketDispatcher::OnCharacterHpSp(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t hp = in.I32(), maxHp = in.I32(), sp = in.I32(), maxSp = in.I32();
  // The player's companions are left out here, and so are ids without an actor; for both, the
  // member points below are not shown either.
  if (!in.Ok() || ctx_.session.IsMyCompanion(id) || !ctx_.world.FactsOf(id).exists) return;
  ctx_.world.ActorValueMsg(id, 34, hp, maxHp, sp, maxSp);
  // Packet 0x0BAB also shows the points in the windows, unless its id is 0xFFFFFFFF; other ids
  // handled here stop at the actor.
  if (in.Id() == 0x0BAB && id != 0xFFFFFFFFu) ctx_.windows.ShowMemberPoints(id, hp, maxHp, sp, maxSp);
}

void MapPacketDispatcher::OnActorPairLock(PacketReader& in) {
  const uint32_t source = in.U32(), target = in.U32(), on = in.U32();
  if (!in.Ok()) return;
  MapWorld& world = ctx_.world;
  const bool hasSource = world.FactsOf(source).exists, hasTarget = world.FactsOf(target).exists;
  if (on != 0) {
    // Locking needs both actors, so that one is not locked without its partner. The second
    // argument of LockActor is true for the source and false for the target.
    if (!hasSource || !hasTarget) return;
    world.LockActor(source, true, true);
    world.LockActor(target, false, true);
    return;
  }
  // Unlocking treats the two apart: if one has left the world, the other is still released.
  if (hasSource) world.LockActor(source, true, false);
  if (hasTarget) world.LockActor(target, false, false);
}

void MapPacketDispatcher::OnRemoveActorEffect(PacketReader& in) {
  const uint32_t id = in.U32();
  const int32_t effect = in.I32();
  if (!in.Ok()) return;
  // Message 109 is sent again for as long as the actor still carries the effect. The count ends
  // the loop after 256 rounds even if CarriesEffect keeps answering true.
  for (int n = 0; n < kMaxEffectCopies && ctx_.world.CarriesEffect(id, effect); ++n)
    ctx_.world.ActorValueMsg(id, 109, effect);
  // StopManagedEffect both does the work and tells whether to go on, which is why the body is
  // empty.
  for (int n = 0; n < kMaxEffectCopies && ctx_.world.StopManagedEffect(id, effect); ++n) {
  }
}

void MapPacketDispatcher::OnActorEffect347(PacketReader& in) {
  const uint32_t id = in.U32();
  // Nothing is attached while the session has the effect display turned off.
  if (in.Ok() && id != 0 && ctx_.session.EffectDisplayOn() && ctx_.world.FactsOf(id).exists)
    ctx_.world.AttachEffect(id, 347);
}

void MapPacketDispatcher::OnActorGuildEmblemVersion(PacketReader& in) {
  const int32_t guild = in.I32(), version = in.I32();
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  // The actor's guild needs an actor, but the emblem version belongs to the guild and is recorded
  // even when the actor is not there. Guild 0 has no version to record.
  if (ctx_.world.FactsOf(id).exists) ctx_.world.SetActorGuild(id, guild, version);
  if (guild != 0) ctx_.game.SetEmblemVersion(guild, version);
}

void MapPacketDispatcher::OnSkillWarningArea(PacketReader& in) {
  const uint32_t id = in.U32();
  const int skill = in.U16();
  const int level = in.I16();
  const int x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  const int32_t duration = in.I32();
  if (!in.Ok() || !ctx_.world.FactsOf(id).exists) return;
  int w = 0, h = 0;
  // Without a scale for this skill and level, or with a side of 0 or less, no area is shown.
  if (!ctx_.game.SkillScale(skill, level, w, h) || w <= 0 || h <= 0) return;
  // The cut comes before the cells are built, so the list holds at most 64 x 64 = 4096 cells. The
  // centring below uses the cut sides too.
  w = std::min(w, kMaxWarningSide), h = std::min(h, kMaxWarningSide);
  std::vector<std::pair<int, int>> cells;
  // The area is centred on x, y, and an even side reaches one cell further to the low end: at x =
  // 100 a width of 5 covers 98 to 102, a width of 4 covers 98 to 101.
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) cells.emplace_back(x - w / 2 + i, y - h / 2 + j);
  ctx_.world.WarningArea(id, cells, duration);
}

void MapPacketDispatcher::OnPartnerName(PacketReader& in) {
  // Read into a local first, so a packet that is too short leaves the known partner name as it
  // was.
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  partnerName_ = name;
  ctx_.game.SetPartnerName(name);
}

// --- the player's state flags, skill failures and statistics

void MapPacketDispatcher::ApplyStateFlags(int32_t bodyState, int32_t healthBits) {
  // Bits 0x0010, 0x0020 and 0x0040 (statuses 887 to 889) are left alone.
  static constexpr std::pair<int32_t, int32_t> kHealth[] = {{0x0001, 883}, {0x0002, 884}, {0x0004, 885},
                                                            {0x0008, 886}, {0x0080, 890}, {0x0100, 891}};
  // Indexed by body state, 0 to 8; states 0 and 5 have no status number and hold 0. The range
  // tests below keep the index inside the table.
  static constexpr int32_t kBody[] = {0, 875, 876, 877, 878, 0, 880, 881, 882};
  const uint32_t self = ctx_.session.AccountId();
  // The flags come without a duration, so both times are set to kStatusNoEnd.
  auto change = [&](bool on, int32_t status) {
    StatusChange c;
    c.id = self, c.on = on, c.status = status, c.remaining = kStatusNoEnd, c.total = kStatusNoEnd;
    ApplyStatusChange(c);
  };
  // Each listed status is sent at every call, on or off, so a bit that has gone out ends its
  // status: 0x0005 turns 883 and 885 on and 884, 886, 890 and 891 off.
  for (const auto& [mask, status] : kHealth) change((healthBits & mask) != 0, status);
  // LastBodyState must still give the previous state when this runs, or the old status would not
  // be ended. Ending comes before starting: if the state is unchanged, the other order would leave
  // its status off.
  const int32_t last = ctx_.session.LastBodyState();
  if (last >= 0 && last <= 8) change(false, kBody[last]);
  if (bodyState > 0 && bodyState <= 8) change(true, kBody[bodyState]);
}

void MapPacketDispatcher::OnSkillFailed(PacketReader& in) {
  const int skill = in.U16();
  const uint32_t value = in.U32(), item = in.U32();
  const uint8_t success = in.U8(), cause = in.U8();
  if (!in.Ok()) return;
  // Done for success as well as failure, so it has to stay ahead of the return below.
  ctx_.world.ClearPlayerStateRefresh();
  if (success) return;
  // This setting silences the general line of cause 0 and the texts of causes 4 and 10; the other
  // messages appear regardless.
  const bool notices = ctx_.session.SkillFailureNotices();
  // The value is taken as signed and then widened, so 0xFFFFFFFF becomes -1. Cause 85 relies on
  // the sign to choose its text.
  const int64_t number = static_cast<int32_t>(value);
  auto say = [&](const std::string& text) { Line(text, kFailColour, kFailKind); };
  auto sayMsg = [&](int message) { say(Msg(message)); };
  switch (cause) {
    case 0: {
      ctx_.windows.Chat(3);
      if (skill == 1) {
        // Indexed by value: 0 gives 159 and 6 gives 165. value is unsigned, so the test for less
        // than 7 is enough to keep the index in range; above 8 nothing is shown.
        static constexpr int kBasic[] = {159, 160, 161, 162, 163, 164, 165};
        if (value == 1) ctx_.game.ClearEmotionPending();
        if (value < 7) {
          sayMsg(kBasic[value]);
        } else if (value == 7) {
          sayMsg(383);
          sayMsg(1304);
        } else if (value == 8) {
          sayMsg(1304);
        }
      } else if (skill == 27) {
        sayMsg(214);
      } else if (skill == 50) {
        sayMsg(205);
      } else if (skill == 52) {
        sayMsg(207);
      } else if (notices) {
        sayMsg(204);
      }
      return;
    }
    case 4:
      if (notices) say(FormatMessage(Msg(1460), {ctx_.texts.SkillName(skill)}));
      return;
    case 10:
      // For skills 2217 to 2221 the player's own actor is sent message 143 four times, whether or
      // not notices are on.
      if (skill >= 2217 && skill <= 2221)
        for (int v : {735, 736, 737, 738}) ctx_.world.ActorValueMsg(ctx_.session.AccountId(), 143, v);
      if (notices) sayMsg(285);
      return;
    case 71: say(FormatMessage(Msg(1536), {ctx_.texts.ItemName(item, false), number})); return;
    case 72: say(FormatMessage(Msg(1538), {ctx_.texts.ItemName(item, true)})); return;
    // For cause 73 the value is a skill number, for cause 74 a plain number; in both, 0 selects a
    // text without an argument.
    case 73:
      if (value == 0) sayMsg(1560);
      else say(FormatMessage(Msg(1559), {ctx_.texts.SkillName(static_cast<int>(value))}));
      return;
    case 74:
      if (value == 0) sayMsg(1562);
      else say(FormatMessage(Msg(1561), {number}));
      return;
    case 78: {
      static constexpr std::pair<uint32_t, int> kRows[] = {{4, 1863}, {11, 1691}, {13, 1692}, {14, 1692},
                                                           {17, 2557}, {18, 2556}, {19, 2554}, {20, 2555},
                                                           {21, 2561}, {22, 1994}};
      // No value is listed twice, so at most one line appears although the loop runs to the end. A
      // value without a row shows nothing.
      for (const auto& [v, message] : kRows)
        if (v == value) sayMsg(message);
      return;
    }
    case 85:
      if (number > 0) say(FormatMessage(Msg(2553), {number}));
      else sayMsg(2552);
      return;
    // Here the packet's value is itself the number of the message.
    case 86: sayMsg(static_cast<int>(number)); return;
    default: break;
  }
  // Reached by causes without a case above. A cause in neither table ends silently.
  if (const int message = ValueFailureMessage(cause)) {
    say(FormatMessage(Msg(message), {number}));
  } else if (const int message = FailureMessage(cause)) {
    sayMsg(message);
  }
}

void MapPacketDispatcher::OnStatDump(PacketReader& in) {
  int v[6], s[6];
  // The twelve bytes alternate, v[0], s[0], v[1], s[1] and so on. The comma operator fixes the
  // order of the two reads; swapping them would exchange the first and second lines of the dump.
  for (int i = 0; i < 6; ++i) v[i] = in.U8(), s[i] = in.U8();
  // Declarators in one declaration are evaluated from left to right, so the names must stay in the
  // packet's field order.
  const int att = in.I16(), refine = in.I16(), maxMatk = in.I16(), minMatk = in.I16();
  const int itemDef = in.I16(), plusDef = in.I16(), mdef = in.I16(), plusMdef = in.I16();
  const int hit = in.I16(), flee = in.I16(), plusFlee = in.I16();
  // Two bytes between plusFlee and aspd are not shown, but they must be passed over for the last
  // two fields to line up.
  in.Skip(2);
  const int aspd = in.I16(), plusAspd = in.I16();
  if (!in.Ok()) return;
  char line[256];
  std::snprintf(line, sizeof line,
                "             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%d", v[0], v[1],
                v[2], v[3], v[4], v[5]);
  Line(line, 0x00FFFF);
  std::snprintf(line, sizeof line,
                "standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      LUK=%2d", s[0], s[1], s[2],
                s[3], s[4], s[5]);
  Line(line, 0x00FF37);
  std::snprintf(line, sizeof line,
                "    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d       ASPD=%3d", att, refine,
                maxMatk, minMatk, aspd);
  Line(line, 0x00FFFF);
  std::snprintf(line, sizeof line,
                "itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    plusASPD=%3d", itemDef,
                plusDef, mdef, plusMdef, plusAspd);
  Line(line, 0x00FF37);
  std::snprintf(line, sizeof line, "hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d", hit, flee,
                plusFlee);
  Line(line, 0x00FFFF);
}

// --- kind-294 units and effect notices

void MapPacketDispatcher::PlaceUnit294(uint32_t unitId, uint32_t creator, int16_t x, int16_t y) {
  // The creator decides the result: the player's own id gives a copy of the player, another id
  // gives a ground unit of kind 294.
  MapWorld& world = ctx_.world;
  if (creator == ctx_.session.AccountId()) {
    // A copy that is already there is just moved, so a repeated packet adds no second entry to
    // cloneIds_. This test precedes the limit, so existing copies can still move once it is
    // reached.
    if (unitId != creator && world.FactsOf(unitId).exists) {
      world.PlaceActor(unitId, x, y);
      return;
    }
    if (unitId == creator || cloneIds_.size() >= kMaxClones) {
      LogOnce(overreadLogged_, 0x0294, "map server: a copy of the player was refused (its id, or too many copies)");
      return;
    }
    // The id is kept only if the copy was made; OnSpriteChange goes through this list to pass on
    // the player's new looks.
    if (world.MakePlayerClone(unitId, x, y)) cloneIds_.push_back(unitId);
    return;
  }
  // Whatever skill unit holds this id is removed before the new one is shown under it.
  world.RemoveSkill(unitId);
  MapWorld::GroundUnitInfo u;
  u.unitId = static_cast<int32_t>(unitId), u.owner = static_cast<int32_t>(creator), u.kind = 294;
  u.x = x, u.y = y, u.visible = 1;
  world.ShowGroundUnit(u, true, true);
}

void MapPacketDispatcher::ShowEffectNotice(uint32_t id, uint32_t effect, int64_t amount) {
  MapWorld& world = ctx_.world;
  if (!world.FactsOf(id).exists) return;
  // For the player, effects 331 and 332 also raise the stored points; the flag is true for 332.
  if ((effect == 331 || effect == 332) && id == ctx_.session.AccountId()) {
    // The low 32 bits, read as signed: an amount of -3 stays -3, and 0 raises nothing.
    const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(amount));
    if (low != 0) ctx_.session.RaisePlayerPoints(effect == 332, low);
  }
  // The full 64-bit amount goes to the display. An effect without a colour skips this line and is
  // still launched below.
  if (const uint32_t colour = NoticeColour(effect)) world.ActorValueMsg(id, 88, amount, colour, 114);
  world.LaunchActorEffect(id, static_cast<int>(effect));
}

void MapPacketDispatcher::OnEffectNotice(PacketReader& in) {
  const uint32_t id = in.U32(), effect = in.U32();
  int64_t amount;
  // 0x0B69 sends the amount as two words, low one first: low = 5 and high = 1 make 4294967301.
  // Other ids send a signed 32-bit amount, which keeps its sign when widened.
  if (in.Id() == 0x0B69) {
    const uint32_t low = in.U32(), high = in.U32();
    amount = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
  } else {
    amount = in.I32();
  }
  if (in.Ok()) ShowEffectNotice(id, effect, amount);
}
