#pragma once
// The actors of the world and the player's own actor as the map-server
// handlers reach them. The calls that take an id address the player's actor
// for the player's own account id unless they say otherwise.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "shell/ActorMsg.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/Pc.h"

class ActorsPort {
 public:
  virtual ~ActorsPort() = default;

  // What the handlers read of an actor (exists false: not in the world).
  struct ActorFacts {
    bool exists = false;
    int state = 0;
    int32_t target = 0;
    int32_t guildId = 0;
    uint8_t gaugeFlag = 0;
    int objectType = 4;
    int displayJob = 0;
    int32_t groupFlag = 0;
    int64_t counter = 0;  // the counter-effect value the actor keeps
  };
  // Group is the group flag (a party or guild member in sight); GroupValue
  // the group value of 0x02DD.
  enum class ActorValue { Level, Font, GaugeFlag, Angle, Group, Figure, GroupValue, Counter, GuildId };

  // Whether an actor of the id (not the player) is in the world.
  virtual bool HasActor(uint32_t id) = 0;
  virtual ActorFacts FactsOf(uint32_t id) = 0;
  // Actor message 7: a speech balloon, in the chat colour given (0: the
  // balloon's own); the player's own id speaks through the player's actor.
  virtual void Speak(uint32_t id, std::string_view text, uint32_t colour) = 0;
  // An actor message without values (CancelAction, LeaveView, FadeOut, ...).
  virtual void MessageActor(uint32_t id, ActorMsg message) = 0;
  // An actor message with number values.
  virtual void ActorValueMsg(uint32_t id, ActorMsg message, int64_t a, int64_t b = 0, int64_t c = 0, int64_t d = 0) = 0;
  virtual bool RemoveActor(uint32_t id) = 0;
  virtual uint32_t PendingTarget() = 0;
  virtual void ClearPendingTarget() = 0;
  virtual int DisplayJob(uint32_t id) = 0;
  virtual int KindByte(uint32_t id) = 0;
  virtual uint32_t Option(uint32_t id) = 0;
  // The player actor is in state 3.
  virtual bool PlayerInState3() = 0;

  // Builds an actor (a character, or the non-player class the job shows),
  // stores its object type and adds it to the world (object list, then actor
  // list); false when none could be made.
  virtual bool MakeActor(uint32_t id, bool character, int job, int objectType) = 0;
  // A look or walk message (StandUpdate, Appear, MoveUpdate, AppearMoving and
  // their newer-look forms) with the look record.
  virtual void ActorLook(uint32_t id, ActorMsg message, const PcLookRecord& r, int argument) = 0;
  // The name card of an actor.
  virtual void SetActorName(uint32_t id, std::string_view name) = 0;
  // Drops the actor's name card and forgets the id.
  virtual void ForgetActor(uint32_t id) = 0;
  virtual void SetActorValue(uint32_t id, ActorValue which, int32_t value) = 0;
  virtual void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) = 0;
  // Message 0: a walk.
  virtual void ActorWalk(uint32_t id, const MoveRecord& w) = 0;
  // Message 11: an action, also handed to a ground unit of the id when no
  // actor has it; false when nothing took it.
  virtual bool ActorAction(uint32_t id, const ACTSTRUCT& a) = 0;
  // Message 43: body state, effect, health, fourth.
  virtual void ActorBodyState(uint32_t id, const int32_t (&v)[4]) = 0;
  // A message carrying a text (ShopTitle, BuyingShopTitle).
  virtual void ActorText(uint32_t id, ActorMsg message, std::string_view text) = 0;
  // Stands the actor on the cell at once (position and stored target).
  virtual void PlaceActor(uint32_t id, int x, int y) = 0;
  // The effect-state bit word of an actor other than the player, with its
  // level and option word (nothing to do without bits or option).
  virtual void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) = 0;
  // One side of the lock between two actors: the source plays its held
  // pose, both are greyed and hold their colour (instant variable 3), the
  // target also stops its motion; off undoes it.
  virtual void LockActor(uint32_t id, bool source, bool on) = 0;
  // The player's attack range in cells, which the player's own attacks close
  // in to.
  virtual void SetAttackRange(int32_t cells) = 0;
  // The player's group value; another actor whose group value differs from
  // it carries a word-display window.
  virtual int PlayerGroupValue() = 0;
  virtual void SetPlayerGroupValue(int value) = 0;
  // Opens the actor's word-display window (unless it has one or its options
  // forbid it), or deletes the one it has.
  virtual void ShowWordWindow(uint32_t id, bool shown) = 0;
  // The game mode draws the names of marked actors in a colour of their own;
  // an id is marked once, and unmarking an unmarked id changes nothing.
  virtual void MarkActorName(uint32_t id, bool on) = 0;
  // The player's progress bar runs: its end is told to the server.
  virtual void SetProgressBarFlag() = 0;
  // Clears the player actor's state-refresh byte.
  virtual void ClearPlayerStateRefresh() = 0;
  // The player's last body state.
  virtual int32_t LastBodyState() = 0;
  // The player's own body, health and effect states as the server gave them
  // (the body state becomes the last body state).
  virtual void SetPlayerStates(int32_t body, int32_t health, uint32_t effect) = 0;
  // The game mode's two tables of tracked members (the party's and the
  // guild's minimap marks): whether either holds the id, and their entries
  // of the id moved to a cell.
  virtual bool TrackedMember(uint32_t id) = 0;
  virtual void MoveTrackedMember(uint32_t id, int x, int y) = 0;
  // Whether the current map has property 9 (guild emblems over actors).
  virtual bool MapProperty9() = 0;
  // The emblem window over the actor (none when it shows one already, the
  // guild is 0 or the actor is hidden).
  virtual void ShowEmblemWindow(uint32_t id, int32_t guildId, int32_t emblemVersion) = 0;
  virtual bool IsAdminAccount(uint32_t id) = 0;
  // Files the actor in the world's position index: at its world position,
  // or at the centre of the cell when one is given.
  virtual void FileActorPosition(uint32_t id, std::optional<std::pair<int, int>> cell) = 0;
  // The actor's motion delay: kept by id (its hold time) and its delay end
  // set to now plus the delay.
  virtual void SetActorDelay(uint32_t id, uint32_t delayMs) = 0;
  // The actor's clan mark (CGameActor::SetClanEmblem).
  virtual void SetClanEmblem(uint32_t id, int flag, int32_t emblem) = 0;
  // CGameActor::SetAction (action, speed, play mode).
  virtual void SetActorAction(uint32_t id, int action, int speed, int mode) = 0;
  // The actor's motion-freeze flag.
  virtual void FreezeMotion(uint32_t id, bool on) = 0;
  // The actor's riding form (CGameActor::SetRidingForm).
  virtual void SetRidingForm(uint32_t id, int32_t form) = 0;
  // The player actor's state-refresh byte (set by its state changes).
  virtual int PlayerStateRefresh() = 0;
  // The actor's level one higher, its job effects made anew.
  virtual void RaiseActorLevel(uint32_t id) = 0;
  // CGameActor::ChangeState with the forced flag.
  virtual void ChangeState(uint32_t id, int state) = 0;
};
