/*
 * Carries out requests that name an actor by its id: the id is resolved to an object in the
 * current world, then fields are set on it or a message is sent to it. When the game mode, the
 * world or the actor is missing, such requests do nothing and queries answer false, 0 or default
 * facts. Some values live outside the actor, in the client state or the game mode, and need their
 * own clean-up when the actor goes. Lookups through the world's GetActor leave out the player,
 * while GetActorOrPlayer with the account id includes it.
 */
#include "client/actors/ClientActors.h"

#include "client/map/ClientMap.h"

#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "resource/AttrRes.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorEffectState.h"
#include "world/actors/ActorFactory.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/Npc.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

bool ClientActors::HasActor(uint32_t id) {
  CGameMode* game = a_.Game();
  return game && game->World() && game->World()->GetActor(id);
}

void ClientActors::Speak(uint32_t id, std::string_view text, uint32_t colour) {
  CGameMode* game = a_.Game();
  if (!game || !game->World()) return;
  CGameActor* actor = game->World()->GetActorOrPlayer(id, a_.state.Character().accountId);
  if (!actor) return;
  // A string view need not end in a null, and the message carries only a bare character pointer,
  // so a terminated copy is made. The copy is gone when this method returns; a receiver that keeps
  // the text must copy it during the call.
  const std::string copy(text);
  actor->SendMsg(nullptr, ActorMsg::ChatBalloon, reinterpret_cast<intptr_t>(copy.c_str()), colour, 0, 0);
}

void ClientActors::MessageActor(uint32_t id, ActorMsg message) {
  CGameMode* game = a_.Game();
  if (!game || !game->World()) return;
  if (CGameActor* actor = game->World()->GetActorOrPlayer(id, a_.state.Character().accountId))
    actor->SendMsg(nullptr, message, 0, 0, 0, 0);
}

bool ClientActors::RemoveActor(uint32_t id) {
  // The group value is dropped before the world is looked at, so it goes even when there is no
  // such actor and the result is false.
  a_.state.Actors().groupValues.erase(id);
  CGameMode* game = a_.Game();
  return game && game->World() && game->World()->RemoveActor(id);
}

bool ClientActors::PlayerInState3() { return IsPlayerInState3(a_.state.Services().Queries()); }

uint32_t ClientActors::PendingTarget() {
  CWorld* world = a_.World();
  return world && world->player ? world->player->targetId : 0;
}

void ClientActors::ClearPendingTarget() {
  CWorld* world = a_.World();
  if (world && world->player) world->player->targetId = 0;
}

int ClientActors::DisplayJob(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->GetDisplayJob(-1) : 0;
}

int ClientActors::KindByte(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->objectType : 0;
}

uint32_t ClientActors::Option(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  return actor ? actor->option : 0;
}

// For an unknown id the untouched default record comes back, so exists is what tells a missing
// actor from one whose values happen to be zero.
ActorsPort::ActorFacts ClientActors::FactsOf(uint32_t id) {
  ActorFacts f;
  CGameActor* actor = a_.Actor(id);
  if (!actor) return f;
  f.exists = true;
  f.state = actor->state;
  f.target = actor->targetGid;
  f.guildId = actor->GetGuildId();
  f.gaugeFlag = actor->gaugeFlag;
  f.objectType = actor->objectType;
  f.displayJob = actor->GetDisplayJob(-1);
  f.groupFlag = actor->groupFlag;
  f.counter = actor->counter;
  return f;
}

// With character set, a CPc is built and the job is ignored. Otherwise the job decides what the
// factory builds, and the makers supply the two NPC classes it may need. False means there is no
// world, no actor came of the job, or the world did not add it.
bool ClientActors::MakeActor(uint32_t id, bool character, int job, int objectType) {
  CWorld* world = a_.World();
  if (!world) return false;
  std::unique_ptr<CGameActor> actor;
  if (character) {
    actor = std::make_unique<CPc>(world->ObjectsContext());
  } else {
    NpcActorMakers makers;
    makers.characterNpc = [](const ObjectContext& c) { return std::make_unique<CCharacterNpc>(c); };
    makers.npc = [](const ObjectContext& c) { return std::make_unique<CNpc>(c); };
    actor = CreateNpcActorForJob(job, world->ObjectsContext(), makers);
  }
  if (!actor) return false;
  // The id and type are set before AddActor because it takes the actor over and the pointer must
  // not be used afterwards. A negative objectType keeps the type the actor was made with, while 0
  // is written like any other value.
  actor->gid = static_cast<int32_t>(id);
  if (objectType >= 0) actor->objectType = objectType;
  return world->AddActor(std::move(actor)) != nullptr;
}

void ClientActors::ActorLook(uint32_t id, ActorMsg message, const PcLookRecord& look, int argument) {
  if (CGameActor* actor = a_.Actor(id))
    actor->SendMsg(nullptr, message, RecordParam(&look), argument, 0, 0);
}

// The name is filed by id in the game mode's name cards, so it can be set while no actor with that
// id exists.
void ClientActors::SetActorName(uint32_t id, std::string_view name) {
  if (CGameMode* game = a_.Game()) game->nameCards.SetName(id, name);
}

// Clears what is kept by id outside the actor: its group value, name card and summoned unit
// entries. The actor itself stays in the world; taking it out is left to RemoveActor.
void ClientActors::ForgetActor(uint32_t id) {
  a_.state.Actors().groupValues.erase(id);
  if (CGameMode* game = a_.Game()) game->nameCards.Remove(id);
  a_.state.Companions().summonedUnits.erase(static_cast<int32_t>(id));
  a_.state.Companions().summonedUnitValues.erase(static_cast<int32_t>(id));
}

// Values arrive with 32 bits and are narrowed to the width of their field: a Level of 70000 is
// stored as 4464, and a GaugeFlag of 256 as 0.
void ClientActors::SetActorValue(uint32_t id, ActorValue which, int32_t value) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  switch (which) {
    case ActorValue::Level: actor->level = static_cast<int16_t>(value); break;
    case ActorValue::Font: actor->fontNumber = static_cast<uint16_t>(value); break;
    case ActorValue::GaugeFlag: actor->gaugeFlag = static_cast<uint8_t>(value); break;
    case ActorValue::Angle: actor->angle = static_cast<float>(value); break;
    case ActorValue::Group: actor->groupFlag = value; break;
    case ActorValue::Figure: actor->figureFlag = static_cast<uint8_t>(value); break;
    // This one goes to the client state's map and not to the actor, yet the check above still
    // requires the actor to exist.
    case ActorValue::GroupValue: a_.state.Actors().groupValues[id] = static_cast<uint8_t>(value); break;
    case ActorValue::Counter: actor->counter = value; break;
    case ActorValue::GuildId: actor->SetGuildId(value); break;
  }
}

void ClientActors::SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetGuildInfo(guildId, emblemVersion);
}

void ClientActors::ActorValueMsg(uint32_t id, ActorMsg message, int64_t a, int64_t b, int64_t c, int64_t d) {
  if (CGameActor* actor = a_.Actor(id)) actor->SendMsg(nullptr, message, a, b, c, d);
}

void ClientActors::ActorWalk(uint32_t id, const MoveRecord& walk) {
  if (CGameActor* actor = a_.Actor(id)) actor->SendMsg(nullptr, ActorMsg::Move, RecordParam(&walk), 0, 0, 0);
}

void ClientActors::SetCompanionCommand(uint32_t id, int kind, int slot) {
  if (CGameActor* actor = a_.Actor(id)) {
    AiCommand command;
    command.values[0] = kind;
    actor->SetAiCommand(command, slot);
  }
}

// The id may belong to a skill unit instead of an actor. Actors are tried first, so a unit gets
// the action only when no actor answers to the id; false means that neither was found.
bool ClientActors::ActorAction(uint32_t id, const ACTSTRUCT& action) {
  if (CGameActor* actor = a_.Actor(id)) {
    actor->SendMsg(nullptr, ActorMsg::Action, RecordParam(&action), 0, 0, 0);
    return true;
  }
  CWorld* world = a_.World();
  CSkill* unit = world ? world->GetSkill(id) : nullptr;
  if (!unit) return false;
  unit->SendMsg(nullptr, ActorMsg::Action, RecordParam(&action), 0, 0, 0);
  return true;
}

void ClientActors::ActorBodyState(uint32_t id, const int32_t (&values)[4]) {
  int32_t copy[4] = {values[0], values[1], values[2], values[3]};
  if (CGameActor* actor = a_.Actor(id)) actor->SendMsg(nullptr, ActorMsg::OptionsChanged, RecordParam(copy), 0, 0, 0);
}

void ClientActors::ActorText(uint32_t id, ActorMsg message, std::string_view text) {
  const std::string copy(text);
  if (CGameActor* actor = a_.Actor(id))
    actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(copy.c_str()), 0, 0, 0);
}

void ClientActors::PlaceActor(uint32_t id, int x, int y) {
  CWorld* world = a_.World();
  CGameActor* actor = a_.Actor(id);
  if (!world || !actor) return;
  float wx = 0, wz = 0;
  world->CellToWorld(x, y, wx, wz);
  // The slide target moves together with the position; left behind, it would still point at the
  // old spot. Cell y maps to world z, and the height comes from the map's attributes, so without
  // them the actor keeps its former height.
  actor->slideTo[0] = actor->pos.x = wx;
  actor->slideTo[1] = actor->pos.z = wz;
  if (world->attr) actor->pos.y = world->attr->GetHeight(wx, wz);
  actor->cellX = x;
  actor->cellY = y;
}

void ClientActors::ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) {
  // The player is never found this way.
  CWorld* world = a_.World();
  if (CGameActor* actor = world ? world->GetActor(id) : nullptr) ApplyActorEffectState(*actor, option, level, bits);
}

void ClientActors::LockActor(uint32_t id, bool source, bool on) {
  CGameActor* a = a_.Actor(id);
  if (!a) return;
  // The source plays an action and its holdMotion is left alone, while the other side has
  // holdMotion set instead. Both get the colour change and entry 3 of instantVar.
  if (source) a->SetActionPlay(96, 4, 4, 96, 4, true, on ? 99999999u : 1u, false);
  // The grey lands before the lock holds it; the lock is let go before the
  // colour comes back.
  if (on) {
    a->colorLocked = 0;
    a->SetArgb(-1, 64, 64, 64);
    a->colorLocked = 1;
  } else {
    a->colorLocked = 0;
    a->SetArgb(-1, 255, 255, 255);
  }
  if (!source) a->holdMotion = on ? 1 : 0;
  a->instantVar.Set(3, on ? 1 : 0);
}

// Looking up with find keeps a query from adding an entry. An id without an entry reads as 0, the
// same as one whose stored value is 0.
int ClientActors::GroupValueOf(uint32_t id) const {
  const std::map<uint32_t, uint8_t>& groups = a_.state.Actors().groupValues;
  const auto it = groups.find(id);
  return it == groups.end() ? 0 : it->second;
}

void ClientActors::ShowWordWindow(uint32_t id, bool shown) {
  // Other actors only: the player carries no word window.
  CGameMode* game = a_.Game();
  CGameActor* actor = game && game->World() ? game->World()->GetActor(id) : nullptr;
  if (!actor) return;
  if (shown) {
    // A found actor proves that the game mode and its world exist, so both are used without
    // another test from here on.
    game->ShowWordDisplayWnd(actor);
    return;
  }
  if (!actor->extraWnd) return;
  const ActorServices* services = game->World()->ObjectsContext().actors;
  if (services && services->mode) services->mode->PostDeleteWindow(actor->extraWnd);
  // The window is about to be deleted, so the actor must let go of the pointer now. The word
  // window maker in the actors' setup also refuses an actor whose extraWnd is still set.
  actor->extraWnd = nullptr;
}

void ClientActors::MarkActorName(uint32_t id, bool on) {
  if (CGameMode* game = a_.Game()) game->overlays.balloons.SetRedName(id, on);
}

void ClientActors::SetProgressBarFlag() { a_.state.m_playStart.progressBarFlag = 1; }

void ClientActors::ClearPlayerStateRefresh() {
  CWorld* world = a_.World();
  if (world && world->player) world->player->stateRefresh = 0;
}

void RegisterActors(ClientMapHandlers& map) {
  map.Add<ClientActors, ActorsPort>();
}

void ClientActors::SetAttackRange(int32_t cells) { a_.state.Actors().attackRange = cells; }
int32_t ClientActors::AttackRange() const { return a_.state.Actors().attackRange; }
int ClientActors::PlayerGroupValue() { return a_.state.Actors().playerGroupValue; }
// The value is kept in one byte, so 255 reads back unchanged but 256 reads back as 0.
void ClientActors::SetPlayerGroupValue(int value) { a_.state.Actors().playerGroupValue = static_cast<uint8_t>(value); }
int32_t ClientActors::LastBodyState() { return a_.state.Actors().lastBodyState; }
// Only the client state's records change here; no message goes to the player's actor.
void ClientActors::SetPlayerStates(int32_t body, int32_t health, uint32_t effect) {
  a_.state.Actors().lastBodyState = body;
  a_.state.Actors().healthState = health;
  a_.state.Character().effectState = effect;
}

void ClientActors::ChangeState(uint32_t id, int state) {
  if (CGameActor* actor = a_.Actor(id)) actor->ChangeState(state, 1);
}

bool ClientActors::TrackedMember(uint32_t id) {
  CGameMode* game = a_.Game();
  return game && (game->ops.partyMarks.count(id) != 0 || game->ops.guildMarks.count(id) != 0);
}

void ClientActors::MoveTrackedMember(uint32_t id, int x, int y) {
  CGameMode* game = a_.Game();
  if (!game) return;
  // One id can be marked in both the party and the guild map, so both are searched and each mark
  // found is moved. An id in neither is not added.
  for (auto* marks : {&game->ops.partyMarks, &game->ops.guildMarks}) {
    const auto found = marks->find(id);
    if (found != marks->end()) found->second.x = x, found->second.y = y;
  }
}

bool ClientActors::MapProperty9() { return a_.state.MapHasProperty9() != 0; }

void ClientActors::ShowEmblemWindow(uint32_t id, int32_t guildId, int32_t emblemVersion) {
  CGameMode* game = a_.Game();
  CGameActor* actor = game && game->World() ? game->World()->GetActor(id) : nullptr;
  if (actor) game->ShowEmblemWnd(actor, guildId, emblemVersion);
}

bool ClientActors::IsAdminAccount(uint32_t id) { return IsAdminAID(a_.state.ClientInfo(), static_cast<int32_t>(id)); }

void ClientActors::FileActorPosition(uint32_t id, std::optional<std::pair<int, int>> cell) {
  CWorld* world = a_.World();
  CGameActor* actor = world ? world->GetActor(id) : nullptr;
  if (!actor) return;
  // A given cell is filed as it stands, even if the actor's own position differs; without one, the
  // actor's present world position is used.
  if (cell)
    world->TrackActorAtCell(id, cell->first, cell->second);
  else
    world->TrackActorAt(id, actor->pos.x, actor->pos.z);
}

void ClientActors::SetActorDelay(uint32_t id, uint32_t delayMs) {
  // The delay is recorded by id even when no actor is found. For an actor that exists, the end is
  // counted from now: at tick 5000 a delay of 300 ends at 5300.
  a_.state.Actors().delays[id] = delayMs;
  if (CGameActor* actor = a_.Actor(id)) actor->delayEndTime = platform::GetTickMs() + delayMs;
}

void ClientActors::SetClanEmblem(uint32_t id, int flag, int32_t emblem) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetClan(static_cast<uint8_t>(flag), emblem);
}

void ClientActors::SetActorAction(uint32_t id, int action, int speed, int mode) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetAction(action, speed, mode);
}

void ClientActors::FreezeMotion(uint32_t id, bool on) {
  // LockActor writes the same field for an actor that is not the source, so whichever call comes
  // last decides whether the motion is held.
  if (CGameActor* actor = a_.Actor(id)) actor->holdMotion = on ? 1 : 0;
}

void ClientActors::SetRidingForm(uint32_t id, int32_t form) {
  if (CGameActor* actor = a_.Actor(id)) actor->SetMountFlag(form);
}

int ClientActors::PlayerStateRefresh() {
  CWorld* world = a_.World();
  return world && world->player ? world->player->stateRefresh : 0;
}

void ClientActors::RaiseActorLevel(uint32_t id) {
  CGameActor* actor = a_.Actor(id);
  if (!actor) return;
  // The level is raised first so that the refresh runs with the new one in place, and the old job
  // effects are cleared before it so that they do not remain beside the new.
  actor->level = static_cast<int16_t>(actor->level + 1);
  actor->ClearJobEffects();
  actor->RefreshJobEffect();
}
