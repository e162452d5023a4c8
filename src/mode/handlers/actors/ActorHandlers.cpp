// The actors group: sightings of every version, walks, actions and the
// per-actor updates and removals.
#include "mode/handlers/actors/ActorHandlers.h"

#include <algorithm>
#include <cstdio>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/actors/MapActorRecords.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/ground/GroundPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/npc/NpcPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/shops/ShopPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/IdPredicates.h"
#include "shell/ActorState.h"

namespace {

using Value = ActorsPort::ActorValue;

// The guild id an NPC-like actor carries in its second and third headgear
// (each sign-extended first).
int32_t HeadgearGuild(const ActorSighting& s) {
  return static_cast<int32_t>(static_cast<uint32_t>(s.headgear2) << 16) | s.headgear3;
}

bool IsPet(const ActorSighting& s) { return s.objectType >= 0 ? s.objectType == 7 : s.head == 43; }

void ShowSighting(ActorsContext& c, const ActorSighting& s);

}  // namespace

namespace {

using Ctx = ActorsContext;

// The pet's talk entry and reaction go to the game mode as two pet emotions.
void SendPetReaction(Ctx& c, const std::optional<std::pair<int, int>>& reaction) {
  if (!reaction) return;
  c.game.ModeMsg(GameModeMsg::PetEmotion, reaction->first);
  c.game.ModeMsg(GameModeMsg::PetEmotion, reaction->second);
}

// The colour of a line an actor says, and the attack situation of the monster talk.
constexpr uint32_t kTalkColour = 0xFAFAFA;
constexpr int kMonsterAttacks = 0;

void OnActorVanish(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint8_t type = in.U8();
  if (!in.Ok()) return;
  c.actors.ForgetActor(id);
  auto removeFromWorld = [&] {
    if (c.actors.RemoveActor(id)) c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
  };
  auto tellPartyWindow = [&] {
    if (c.windows.HasWindow(WindowId::MessengerGroup))
      c.windows.SendWindowMsg(WindowId::MessengerGroup, WindowMsg::Command, 34, id);
  };
  switch (type) {
    case 0:
      if (c.actors.HasActor(id)) {
        c.actors.MessageActor(id, ActorMsg::FadeOut);
        c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
      }
      removeFromWorld();
      tellPartyWindow();
      c.windows.UpdateMiniPartyWnd(id, 0, 0, 0, 0);
      return;
    case 1: {
      if (c.actors.HasActor(id)) {
        if (c.actors.PendingTarget() == id) c.actors.ClearPendingTarget();
        c.actors.MessageActor(id, ActorMsg::LeaveView);
        const int job = c.actors.DisplayJob(id);
        if (IsMonsterJobId(job) || c.actors.KindByte(id) == 9 || IsHomunOrMercJob(job) || job == 565)
          c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
        for (int w : {WindowId::MerchantItemPurchase, WindowId::BuyingStoreItemSell})
          if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Command, 180);
      }
      if (id != c.session.AccountId()) return;
      const uint32_t self = c.session.AccountId();
      c.actors.MessageActor(self, ActorMsg::CancelAction);
      c.actors.MessageActor(self, ActorMsg::LeaveView);
      c.game.SetInputLock(true);
      c.game.SetDead(true);
      for (int w : {WindowId::QuitMenu, WindowId::SayDialog, WindowId::Choose, WindowId::ChooseSellBuy,
                    WindowId::ItemShop, WindowId::ItemPurchase, WindowId::ItemSell, WindowId::Dialog})
        c.windows.DeleteWindow(w);
      for (int w : {WindowId::MerchantShopMake, WindowId::BuyingStoreMake})
        if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Command, 180);
      for (int w : {WindowId::MerchantItemMyShop, WindowId::BuyingStoreItemMyShop})
        if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Command, 196);
      for (int w : {WindowId::MerchantItemPurchase, WindowId::BuyingStoreItemSell})
        if (c.windows.HasWindow(w)) c.windows.SendWindowMsg(w, WindowMsg::Command, 180);
      SendPetReaction(c, c.companions.PetDeathReaction());
      if (c.session.LanguageType() == 4) {
        c.windows.MessageBox(c.texts.Msg(695));
      } else if (!c.windows.DeleteWindow(WindowId::EscOption)) {
        c.windows.MakeWindow(WindowId::EscOption);
      }
      c.party.RefreshPartyWindow();
      if (c.windows.HasWindow(WindowId::BasicInfo)) c.windows.SendWindowMsg(WindowId::BasicInfo, WindowMsg::Refresh);
      return;
    }
    case 2:
      if (c.actors.HasActor(id)) c.effects.LaunchEffectAt(id, 314, 600);
      if (c.windows.HasWindow(WindowId::MerchantItemShop) && c.shops.BrowsingShopOf(id)) {
        c.game.ModeMsg(GameModeMsg::CloseNpcWindows);
        c.shops.ClearOtherShop();
      }
      removeFromWorld();
      return;
    case 3:
      if (c.actors.HasActor(id) && !(c.actors.Option(id) & 0x40)) c.effects.LaunchEffectAt(id, 304, 300);
      removeFromWorld();
      tellPartyWindow();
      return;
    default:
      removeFromWorld();
      return;
  }
}

void OnActorSighting(PacketReader& in, Ctx& c) {
  ActorSighting s;
  if (!ReadSighting(in, s)) {
    // Shorter than its fixed part: the reader states why once.
    in.Seek(in.Size() + 1);
    return;
  }
  const bool onMap = s.kind == SightKind::Move
                         ? CellsOnMap(c.session, c.log, s.packetId, {{s.move.srcX, s.move.srcY}, {s.move.dstX, s.move.dstY}})
                         : CellsOnMap(c.session, c.log, s.packetId, {{s.cell.x, s.cell.y}});
  if (onMap) ShowSighting(c, s);
}

// Finds the actor or builds it, hands it the look or walk, then the values
// each version sets on it. The message numbers and classes follow the
// version family.

// The pet, the player's homunculus and mercenary, the tracked members, the
// emblem windows and the appear effect of an actor coming into sight, by the
// rules of its version family.
void SightingCompanionsAndMarks(Ctx& c, const ActorSighting& s, bool exists, bool character,
                                const ActorsPort::ActorFacts& after) {
  const SightFamily family = s.family;
  const bool move = s.kind == SightKind::Move;
  const bool late = family == SightFamily::Late || family == SightFamily::Shared;
  const bool typed = family == SightFamily::Typed || late;
  const bool pet = IsPet(s);
  // The pet's accessory: the player's pet keeps its id, and an accessory
  // other than 0 replaces the actor's action file (a walking or late-form
  // pet only while it has no guild). The newest walking forms (all but
  // 0x022C) dress every new actor that is not a player character that way.
  const bool dressedOnArrival =
      move && !exists && family == SightFamily::Typed && s.packetId != 0x022C && s.objectType != 0;
  if (pet || dressedOnArrival) {
    if (s.id == c.companions.PetId()) c.companions.SetPetAccessoryId(s.headgear1);
    const bool guildFree = !(late || (move && exists && family == SightFamily::Typed)) || after.guildId == 0;
    if (s.headgear1 != 0 && guildFree) c.companions.SetAccessoryLook(s.id, s.headgear1);
  }
  // The player's homunculus and mercenary: by the object type where the
  // version gives one for every actor, else for a new actor built as a
  // non-player.
  if (typed && (!move || late)) {
    if (s.objectType == 8) c.companions.HomunculusInSight(s.id);
    if (s.objectType == 9) c.companions.MercenaryInSight(s.id);
  } else if (!exists && !character) {
    c.companions.HomunculusInSight(s.id);
    c.companions.MercenaryInSight(s.id);
  }
  // Tracked members: a new one is flagged as a group member; a walking one
  // already flagged moves its marks to where it walks.
  const bool tracks = family == SightFamily::Middle || late || (family == SightFamily::Typed && (move || character));
  if (tracks && (character || !late) && !exists && c.actors.TrackedMember(s.id))
    c.actors.SetActorValue(s.id, Value::Group, 1);
  if (tracks && move && exists && after.groupFlag != 0) c.actors.MoveTrackedMember(s.id, s.move.dstX, s.move.dstY);
  // The emblem window over a guild member on a map with property 9.
  const int job = after.displayJob;
  const bool emblemJob = IsPcJobId(job) || IsJob1285To1287(job);
  bool emblem;
  if (family == SightFamily::Typed && !move) {
    emblem = character || IsJob1285To1287(s.job);
  } else if (late) {
    emblem = s.objectType != 7 && s.objectType != 8 && s.objectType != 9 && emblemJob;
  } else {
    emblem = !pet && emblemJob;
  }
  if (emblem && c.actors.MapProperty9()) c.actors.ShowEmblemWindow(s.id, static_cast<int32_t>(s.guildId), s.emblemVersion);
  // A new actor of the older appear forms comes with effect 344 unless it
  // is an administrator's or hidden.
  const bool olderAppear = s.kind == SightKind::Appear && (family == SightFamily::Middle || s.packetId == 0x0079);
  if (olderAppear && !exists && !c.actors.IsAdminAccount(s.id) && !(s.option & 0x40))
    c.effects.AttachEffect(s.id, 344);
}

void ShowSighting(Ctx& c, const ActorSighting& s) {
  const SightFamily family = s.family;
  const bool move = s.kind == SightKind::Move;
  const bool late = family == SightFamily::Late || family == SightFamily::Shared;

  // A replayed walk of the newest shared forms without a name is left out.
  if (family == SightFamily::Shared && move && s.name.empty() && c.changes.status.ReplayPlaying()) return;
  if (s.family == SightFamily::Shared && s.objectType == 0 && s.characterId != 0 && !s.name.empty())
    c.names.SetPlayerName(static_cast<uint32_t>(s.characterId), s.name);
  if (!s.name.empty() || (family == SightFamily::Shared && move)) c.actors.SetActorName(s.id, s.name);
  if (move) c.session.SyncServerTime(s.moveStartTime);

  const bool exists = c.actors.FactsOf(s.id).exists;
  bool character;
  if (family == SightFamily::NpcOnly) {
    character = false;
  } else if (late || (family == SightFamily::Typed && !move && s.objectType >= 0)) {
    character = s.objectType == 0;
  } else {
    // The versions without a trustworthy object type decide by the job.
    character = !(IsNpcClassJob(s.job) || IsHomunOrMercJob(s.job) || s.objectType == 9);
  }
  // A new non-player gets sex 0 (the shared late routines keep it for some
  // NPC-like types with a player job); 0x007C keeps the sex as sent for an
  // actor it updates.
  int newSex = s.Sex();
  if (!character) {
    bool keep = false;
    if (family == SightFamily::Shared && IsPcJob(s.job)) {
      const int t = s.objectType;
      keep = s.kind == SightKind::Appear ? (t == 1 || t == 5 || t == 6) : (t == 1 || t == 6 || t == 12);
    }
    if (!keep) newSex = 0;
  }
  const int existingSex = family == SightFamily::NpcOnly ? s.sexSent : s.Sex();

  // The message pair (existing, new) and the second argument for a new actor.
  ActorMsg update = ActorMsg::StandUpdate, create = ActorMsg::Appear;
  int argument = 0;
  if (move) {
    update = family == SightFamily::Oldest ? ActorMsg::MoveUpdate : ActorMsg::MoveUpdateNewLook;
    create = family == SightFamily::Oldest ? ActorMsg::AppearMoving : ActorMsg::AppearMovingNewLook;
  } else if (family == SightFamily::Oldest || family == SightFamily::NpcOnly) {
    argument = s.packetId == 0x0079 ? 2 : s.packetId == 0x007C ? 1 : 0;
  } else if (family == SightFamily::Middle || character) {
    update = ActorMsg::StandUpdateNewLook, create = ActorMsg::AppearNewLook;
    argument = s.kind == SightKind::Appear ? 2 : 0;
  } else {
    argument = s.kind == SightKind::Appear ? 1 : 0;
  }

  if (!exists && !c.actors.MakeActor(s.id, character, s.job, s.objectType)) {
    c.log.Once("not built", s.packetId, "map server: no actor could be made for an actor coming into sight");
    return;
  }
  // An actor made here is an existing one from now on: it is added once.
  const ActorsPort::ActorFacts before = c.actors.FactsOf(s.id);
  c.actors.ActorLook(s.id, exists ? update : create, ToLookRecord(s, exists ? existingSex : newSex),
                  exists ? 0 : argument);
  const ActorsPort::ActorFacts after = c.actors.FactsOf(s.id);

  if (s.level && (family != SightFamily::Oldest)) c.actors.SetActorValue(s.id, Value::Level, *s.level);
  if (s.fontNumber && (character || late || family == SightFamily::Middle || move))
    c.actors.SetActorValue(s.id, Value::Font, *s.fontNumber);

  // Guilds of NPC-like actors travel in the headgear fields.
  const int32_t guild = HeadgearGuild(s);
  if (!character && guild != 0) {
    const bool noGuild = after.guildId == 0;
    if (family == SightFamily::Oldest || family == SightFamily::NpcOnly) {
      // Standing or appearing, a new actor takes the guild whatever its
      // record brought and one already in sight only while it has none; the
      // oldest appear form counts job 45 among the NPC-like jobs for it. A
      // walking one the other way round: one already in sight always takes
      // it, a new one only while it has none.
      const bool fresh = !exists && !move;
      const int job = after.displayJob;
      const int first = fresh && s.packetId == 0x0079 ? 45 : 46;
      const bool npcJob = (job >= first && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
      const bool takes = move ? exists || noGuild : noGuild || fresh;
      if (npcJob && takes) c.actors.SetActorGuild(s.id, guild, s.shield);
    } else if (!move && family != SightFamily::Middle && (noGuild || (!exists && family == SightFamily::Typed))) {
      // The typed forms give a new actor the guild whatever its record
      // brought; the late and shared forms only to an actor still without one.
      c.actors.SetActorGuild(s.id, guild, s.emblemVersion);
    }
  }

  if (s.hasGauge) {
    const bool rebuild = s.gaugeFlag != 0 && before.gaugeFlag == 0;
    if (rebuild) c.actors.SetActorValue(s.id, Value::GaugeFlag, s.gaugeFlag);
    const int stored = after.objectType;
    if (stored == 0 || stored == 5 || stored == 8 || stored == 9 || stored == 10)
      c.actors.ActorValueMsg(s.id, ActorMsg::MonsterHpGauge, s.hp, s.maxHp, rebuild ? 1 : 0);
    else if (stored == 13 || stored == 14)
      c.actors.ActorValueMsg(s.id, ActorMsg::HpGauge,
                             family == SightFamily::Shared ? s.characterId : static_cast<int32_t>(s.id));
  }
  if (family != SightFamily::NpcOnly) SightingCompanionsAndMarks(c, s, exists, character, after);

  if (family != SightFamily::NpcOnly) c.actors.ApplyEffectState(s.id, s.option, s.level.value_or(0), s.effectState);
  // The newest shared forms file a player in the world's position index.
  if (family == SightFamily::Shared && s.objectType == 0)
    c.actors.FileActorPosition(s.id, move ? std::nullopt : std::optional<std::pair<int, int>>({s.cell.x, s.cell.y}));
}

void OnActorWalk(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const std::span<const uint8_t> packed = in.Bytes(6);
  const uint32_t tick = in.U32();
  if (!in.Ok()) return;
  const PackedMove m = DecodePackedMove(packed.data());
  if (!CellsOnMap(c.session, c.log, in.Id(), {{m.srcX, m.srcY}, {m.dstX, m.dstY}})) return;
  c.session.SyncServerTime(tick);
  if (id == c.session.AccountId() || !c.actors.FactsOf(id).exists) return;
  c.actors.ActorWalk(id, MoveRecord{static_cast<int32_t>(tick), m.srcX, m.srcY, m.fineX, m.fineY, m.dstX, m.dstY});
}

void OnPlayerWalk(PacketReader& in, Ctx& c) {
  const uint32_t tick = in.U32();
  const std::span<const uint8_t> packed = in.Bytes(6);
  if (!in.Ok()) return;
  const PackedMove m = DecodePackedMove(packed.data());
  // A walk off the map leaves the player where it stands, its clock unsynced.
  if (!CellsOnMap(c.session, c.log, in.Id(), {{m.srcX, m.srcY}, {m.dstX, m.dstY}})) return;
  c.session.SyncServerTime(tick);
  c.actors.ActorWalk(c.session.AccountId(),
                       MoveRecord{static_cast<int32_t>(tick), m.srcX, m.srcY, m.fineX, m.fineY, m.dstX, m.dstY});
}

void OnActorStop(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  // The stop of 0x0088 with the last parameter 1.
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{x, y}})) return;
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::MoveToCell, x, y, 1);
}

// An actor about to act: the player's pet may react to the player's action,
// another actor may say its attack line.
void ActorTalks(Ctx& c, uint32_t source, int displayJob) {
  if (source == c.session.AccountId()) {
    return SendPetReaction(c, c.companions.PetActionReaction());
  }
  const std::string line = c.companions.MonsterTalk(displayJob, kMonsterAttacks, 0, source);
  if (line.empty()) return;
  c.actors.Speak(source, line, 0);
  if (!c.windows.ChatSuppressed()) ChatLine(c.windows, line, kTalkColour);
}

void ActorAction(Ctx& c, uint32_t source, uint32_t target, uint32_t tick, int32_t sourceDelay, int32_t targetDelay,
                 int32_t damage, int16_t count, uint8_t type, int32_t damage2, uint8_t flag) {
  ACTSTRUCT action;
  // A damage of -30000 marks a packet to be ignored.
  if (!BuildAction(action, damage, damage2, type, static_cast<int32_t>(target), static_cast<int32_t>(tick), count,
                   sourceDelay, targetDelay, flag))
    return;
  const ActorsPort::ActorFacts facts = c.actors.FactsOf(source);
  if (facts.exists && facts.state == actor::kStand && facts.target != static_cast<int32_t>(target) && type != 1 &&
      type != 2 && type != 3)
    ActorTalks(c, source, facts.displayJob);
  c.actors.ActorAction(source, action);
}

void OnActorAction(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32();
  const int16_t damage = in.I16();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int16_t damage2 = in.I16();
  if (in.Ok()) ActorAction(c, source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, 0);
}

void OnActorAction_02E1(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32(), damage = in.I32();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int32_t damage2 = in.I32();
  if (in.Ok()) ActorAction(c, source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, 0);
}

void OnActorAction_08C8(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  const int32_t sourceDelay = in.I32(), targetDelay = in.I32(), damage = in.I32();
  const uint8_t flag = in.U8();
  const int16_t count = static_cast<int16_t>(in.U16());
  const uint8_t type = in.U8();
  const int32_t damage2 = in.I32();
  if (in.Ok()) ActorAction(c, source, target, tick, sourceDelay, targetDelay, damage, count, type, damage2, flag);
}

void OnActorAction_008B(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32(), target = in.U32(), tick = in.U32();
  in.I16();  // the source's delay and the target's: the short form plays
  in.I16();  // the normal motion timings
  const int16_t damage = in.I16(), count = in.I16();
  const uint8_t type = in.U8();
  if (!in.Ok()) return;
  ACTSTRUCT action;
  if (!BuildShortAction(action, damage, type, static_cast<int32_t>(target), static_cast<int32_t>(tick), count)) return;
  // The short form acts for actors only (the player among them), never for a
  // ground unit of the id.
  if (c.actors.FactsOf(source).exists) c.actors.ActorAction(source, action);
}

void OnActorTurn(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t direction = in.I16();
  const uint8_t step = in.U8();
  if (!in.Ok() || !c.actors.FactsOf(id).exists) return;
  c.actors.SetActorValue(id, Value::Angle, (step + 4) * 45);
  c.actors.ActorValueMsg(id, ActorMsg::HeadDirection, direction);
}

void OnActorPlace(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t x = in.I16(), y = in.I16();
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{x, y}})) return;
  if (c.actors.FactsOf(id).exists) c.actors.PlaceActor(id, x, y);
}

void OnEmotion(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint8_t emotion = in.U8();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::Emotion, emotion);
}

void OnActorName(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const std::string name(in.FixedText(24));
  if (!in.Ok()) return;
  c.actors.SetActorName(id, name);
  // The player's pet takes the name, and its window shows it.
  if (id == c.companions.PetId()) {
    PetInfo pet = c.companions.Pet();
    pet.name = name;
    c.companions.StorePet(pet);
    c.companions.RefreshPetWindow();
  }
}

void OnActorBodyState(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t body = in.I16(), health = in.I16();
  const int32_t effect = in.Id() == 0x0229 ? in.I32() : in.I16();
  const int32_t fourth = in.U8();
  if (!in.Ok()) return;
  if (id == c.session.AccountId()) {
    // The newer form turns the player's states into status changes against
    // the stored ones first.
    if (in.Id() == 0x0229) ApplyStateFlags(c.changes, body, health);
    c.actors.SetPlayerStates(body, health, static_cast<uint32_t>(effect));
    c.windows.SendWindowMsg(WindowId::Equipment, WindowMsg::Refresh);
    if (c.items.EquipmentShownValue() <= 0) {
      c.items.ClearCart();
      c.windows.DeleteWindow(WindowId::MerchantItem);
    }
  } else if (!c.actors.FactsOf(id).exists) {
    return;
  }
  const int32_t values[4] = {body, effect, health, fourth};
  c.actors.ActorBodyState(id, values);
}

void OnEffectState(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), option = in.U32(), level = in.U32(), bits = in.U32();
  if (in.Ok() && id != c.session.AccountId())
    c.actors.ApplyEffectState(id, option, static_cast<int32_t>(level & 0xFFFF), bits);
}

void OnMvpMark(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::MvpEffect, 0);
}

void OnVendingSign(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const std::string title(in.FixedText(80));
  if (!in.Ok() || id == c.session.AccountId() || !c.actors.FactsOf(id).exists) return;
  c.actors.ActorText(id, ActorMsg::ShopTitle, title);
}

void OnVendingSignClose(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (in.Ok() && id != c.session.AccountId() && c.actors.FactsOf(id).exists)
    c.actors.ActorValueMsg(id, ActorMsg::RemoveShopTitle, 0);
}

void OnActorFont(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint16_t font = in.U16();
  if (!in.Ok()) return;
  if (id == c.session.AccountId()) {
    c.session.SetBalloonFont(font & 0xFF);
    return;
  }
  if (c.actors.FactsOf(id).exists) c.actors.SetActorValue(id, Value::Font, font);
}

// The player attacks a target: the range is stored, the target and the
// player stand at the cells the server gives, and the player takes the target.
// Either cell off the map refuses the whole packet: neither stands anywhere new.
void OnAttackTarget(PacketReader& in, Ctx& c) {
  const uint32_t target = in.U32();
  const int16_t targetX = in.I16(), targetY = in.I16(), playerX = in.I16(), playerY = in.I16();
  const int16_t range = in.I16();
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{targetX, targetY}, {playerX, playerY}})) return;
  c.actors.SetAttackRange(range);
  if (c.actors.HasActor(target)) c.actors.ActorValueMsg(target, ActorMsg::PlaceOnCell, targetX, targetY);
  const uint32_t self = c.session.AccountId();
  c.actors.ActorValueMsg(self, ActorMsg::PlaceOnCell, playerX, playerY);
  c.actors.ActorValueMsg(self, ActorMsg::QueueChaseAttack, target);
}

void OnAttackRange(PacketReader& in, Ctx& c) {
  const int16_t range = in.I16();
  if (in.Ok()) c.actors.SetAttackRange(range);
}

// Another actor's health bar; the player's own units keep theirs.
void OnActorHealthBar(PacketReader& in, Ctx& c) {
  const bool wide = in.Id() == 0x0A0E;
  const uint32_t id = in.U32();
  if (!wide) in.Skip(24);
  const int32_t hp = wide ? in.I32() : in.I16(), maxHp = wide ? in.I32() : in.I16();
  if (!in.Ok() || c.companions.IsMyCompanion(id)) return;
  if (c.actors.HasActor(id)) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, hp, maxHp);
}

// An actor of another group than the player's carries a word-display window.
void OnActorGroup(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  in.Skip(24);
  const uint8_t value = in.U8();
  in.Skip(1);
  if (!in.Ok()) return;
  if (id == c.session.AccountId()) {
    c.actors.SetPlayerGroupValue(value);
    return;
  }
  if (!c.actors.HasActor(id)) return;
  c.actors.SetActorValue(id, Value::GroupValue, value);
  c.actors.ShowWordWindow(id, value != c.actors.PlayerGroupValue());
}

void OnMarkedActor(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32(), on = in.U32();
  if (in.Ok()) c.actors.MarkActorName(id, on != 0);
}

void OnProgressBar(PacketReader& in, Ctx& c) {
  in.Skip(4);
  const uint32_t seconds = in.U32();
  if (!in.Ok()) return;
  // Seconds past what a 32-bit millisecond count holds are held at its top.
  const int64_t ms = std::min<int64_t>(int64_t{seconds} * 1000, INT32_MAX);
  if (!c.actors.FactsOf(c.session.AccountId()).exists) return;
  c.actors.ActorValueMsg(c.session.AccountId(), ActorMsg::CastGauge, ms);
  c.actors.SetProgressBarFlag();
}

void OnActorProgressBar(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  in.Skip(4);
  const uint32_t seconds = in.U32();
  if (!in.Ok() || id == c.session.AccountId() || !c.actors.FactsOf(id).exists) return;
  c.actors.ActorValueMsg(id, ActorMsg::CastGauge, std::min<int64_t>(int64_t{seconds} * 1000, INT32_MAX));
}

void OnProgressBarEnd(PacketReader&, Ctx& c) {
  const uint32_t self = c.session.AccountId();
  if (!c.actors.FactsOf(self).exists) return;
  c.actors.ActorValueMsg(self, ActorMsg::RemoveCastGauge, 0);
  if (c.actors.FactsOf(self).state == actor::kCasting) c.actors.ChangeState(self, actor::kStand);
}

void OnResurrection(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok()) return;
  const uint32_t self = c.session.AccountId();
  if (id != self && c.actors.HasActor(id)) c.actors.ActorValueMsg(id, ActorMsg::Revive, 0);
  if (id == self) {
    c.actors.ActorValueMsg(id, ActorMsg::Revive, 0);
    c.npc.SetTalking(false);
    c.game.SetDead(false);
    c.game.ModeMsg(GameModeMsg::PlayMapMusic, 0, c.session.MapName());
  }
  if (c.party.MemberName(id)) {
    c.party.SetMemberValue(id, 0);
    c.party.RefreshPartyWindow();
  }
}

void OnActorRemove(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (in.Ok() && c.actors.RemoveActor(id)) c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
}

void OnObjectsRemove(PacketReader& in, Ctx& c) {
  // Whole ids only; the packet's own length bounds the walk.
  const size_t count = in.Remaining() / 4;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t id = in.U32();
    if (!in.Ok()) return;
    if (c.actors.RemoveActor(id))
      c.game.ModeMsg(GameModeMsg::ForgetActorCell, id);
    else if (c.ground.RemoveItem(id))
      c.ground.RemovePickupRequest(id);  // a later item of this id may be picked up again
    else
      c.ground.RemoveSkill(id);
  }
}

void OnPlayerFigure(PacketReader& in, Ctx& c) {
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
  s.name = std::string(in.FixedText(24));
  if (in.Id() == 0x0B05) {
    in.Seek(61);
    s.extraValue = in.U16();
  }
  if (!in.Ok() || !CellsOnMap(c.session, c.log, s.packetId, {{s.cell.x, s.cell.y}})) return;
  if (!s.name.empty()) c.actors.SetActorName(s.id, s.name);
  const bool exists = c.actors.FactsOf(s.id).exists;
  if (!exists && !c.actors.MakeActor(s.id, true, s.job, 0)) return;
  c.actors.ActorLook(s.id, exists ? ActorMsg::StandUpdateNewLook : ActorMsg::AppearNewLook, ToLookRecord(s, s.Sex()),
                     0);
  c.actors.SetActorValue(s.id, Value::Figure, 1);
}

void OnActorStopAt(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{x, y}})) return;
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::MoveToCell, x, y, 0);
}

void OnMonsterHp(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t hp = in.I32(), maxHp = in.I32();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::MonsterHpGauge, hp, maxHp);
}

void OnMonsterHpStep(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int8_t step = in.I8();
  // Twentieths; -1 removes the gauge.
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::MonsterHpGauge, step, 20);
}

void OnActorPairLock(PacketReader& in, Ctx& c) {
  const uint32_t source = in.U32(), target = in.U32(), on = in.U32();
  if (!in.Ok()) return;
  const bool hasSource = c.actors.FactsOf(source).exists, hasTarget = c.actors.FactsOf(target).exists;
  if (on != 0) {
    if (!hasSource || !hasTarget) return;
    c.actors.LockActor(source, true, true);
    c.actors.LockActor(target, false, true);
    return;
  }
  if (hasSource) c.actors.LockActor(source, true, false);
  if (hasTarget) c.actors.LockActor(target, false, false);
}

void OnActorTalkBalloon(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const std::string text(in.FixedText(80));
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorText(id, ActorMsg::BuyingShopTitle, text);
}

void OnActorTalkBalloonClosed(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (in.Ok() && c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::RemoveBuyingShopTitle, 0);
}

void OnActorSpeech(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok() || in.Remaining() == 0) return;
  std::string text(in.FixedText(std::min<size_t>(in.Remaining(), 255)));
  if (c.actors.FactsOf(id).exists) c.actors.Speak(id, text, 0);
}

void OnActorDash(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int16_t x = in.I16(), y = in.I16();
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{x, y}})) return;
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::DashToCell, x, y);
}

void OnPlayerPathReset(PacketReader&, Ctx& c) { c.actors.ActorValueMsg(c.session.AccountId(), ActorMsg::ResetPath, 0); }

}  // namespace

void RegisterActors(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ActorsContext{
      kit.log, p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<GamePort>(),
      p.Get<ActorsPort>(), p.Get<GroundPort>(), p.Get<EffectsPort>(), p.Get<NamesPort>(), p.Get<PartyPort>(),
      p.Get<ShopPort>(), p.Get<CompanionsPort>(), p.Get<ItemsPort>(), p.Get<NpcPort>(),
      StatusChangePorts{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<ActorsPort>(),
                        p.Get<StatusPort>(), p.Get<PartyPort>(), p.Get<EffectsPort>()}});
  auto group = kit.router.Group("actors", c);
  for (uint16_t id : SightingPacketIds()) group.On<&OnActorSighting>(id);
  group.On<&OnActorVanish>(0x0080)
      .On<&OnActorWalk>(0x0086)
      .On<&OnPlayerWalk>(0x0087)
      .On<&OnActorStop>(0x08CD)
      .On<&OnActorAction>(0x008A)
      .On<&OnActorAction_02E1>(0x02E1)
      .On<&OnActorAction_08C8>(0x08C8)
      .On<&OnActorAction_008B>(0x008B)
      .On<&OnActorTurn>(0x009C)
      .On<&OnActorPlace>(0x01FF)
      .On<&OnEmotion>(0x00C0)
      .On<&OnActorName>(0x0095)
      .On<&OnActorBodyState>(0x0119, 0x0229)
      .On<&OnEffectState>(0x028A)
      .On<&OnMvpMark>(0x010C)
      .On<&OnVendingSign>(0x0131)
      .On<&OnVendingSignClose>(0x0132)
      .On<&OnActorFont>(0x02EF)
      .On<&OnAttackTarget>(0x0139)
      .On<&OnAttackRange>(0x013A)
      .On<&OnActorHealthBar>(0x02E0, 0x0A0E)
      .On<&OnActorGroup>(0x02DD)
      .On<&OnMarkedActor>(0x0220)
      .On<&OnProgressBar>(0x02F0)
      .On<&OnActorProgressBar>(0x09D1)
      .On<&OnProgressBarEnd>(0x02F2)
      .On<&OnResurrection>(0x0148)
      .On<&OnActorRemove>(0x0A8A)
      .On<&OnObjectsRemove>(0x0B30)
      .On<&OnPlayerFigure>(0x0A89, 0x0B05)
      .On<&OnActorStopAt>(0x0088)
      .On<&OnActorTalkBalloon>(0x0814)
      .On<&OnActorTalkBalloonClosed>(0x0816)
      .On<&OnActorSpeech>(0x08B3)
      .On<&OnActorDash>(0x08D2)
      .On<&OnPlayerPathReset>(0x0AB8)
      .On<&OnActorPairLock>(0x01D1)
      .On<&OnMonsterHp>(0x0977)
      .On<&OnMonsterHpStep>(0x0A36);
}
