#pragma once
// The actors of the world and the player's own actor as the map-server
// handlers reach them. The calls that take an id address the player's actor
// for the player's own account id unless they say otherwise.
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"
#include "shell/ActorMsg.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/Pc.h"

class ActorsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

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
  };
  // Group is the group flag (a party or guild member in sight); GroupValue
  // the group value of 0x02DD.
  enum class ActorValue { Level, Font, GaugeFlag, Angle, Group, Figure, GroupValue };

  // Whether an actor of the id (not the player) is in the world.
  virtual bool HasActor(uint32_t id) { return Ask<bool>("actor", id); }
  virtual ActorFacts FactsOf(uint32_t id) { return Ask<ActorFacts>("actor facts", id); }
  // Actor message 7: a speech balloon; the player's own id speaks through the
  // player's actor.
  virtual void Speak(uint32_t id, std::string_view text) {
    RecordLine("speak", "actor " + std::to_string(id) + " says " + journal::Quoted(text));
  }
  // An actor message without values (CancelAction, LeaveView, FadeOut, ...).
  virtual void MessageActor(uint32_t id, ActorMsg message) {
    RecordLine("actor message", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)));
  }
  // An actor message with number values.
  virtual void ActorValueMsg(uint32_t id, ActorMsg message, int64_t a, int64_t b = 0, int64_t c = 0, int64_t d = 0) {
    RecordLine("actor value message", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) +
                                          " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
                                          (d ? " " + std::to_string(d) : std::string()));
  }
  virtual bool RemoveActor(uint32_t id) {
    if (!Ask<bool>("remove actor", id)) return false;
    RecordLine("remove actor", "actor " + std::to_string(id) + " removed");
    return true;
  }
  virtual uint32_t PendingTarget() { return Ask<uint32_t>("pending target"); }
  virtual void ClearPendingTarget() {
    Effect("clear pending target");
    RecordLine("clear pending target", "pending target cleared");
  }
  virtual int DisplayJob(uint32_t id) { return Ask<int>("display job", id); }
  virtual int KindByte(uint32_t id) { return Ask<int>("kind byte", id); }
  virtual uint32_t Option(uint32_t id) { return Ask<uint32_t>("option", id); }
  // The player actor is in state 3.
  virtual bool PlayerInState3() { return Ask<bool>("player in state 3"); }

  // Builds an actor (a character, or the non-player class the job shows),
  // stores its object type and adds it to the world (object list, then actor
  // list); false when none could be made.
  virtual bool MakeActor(uint32_t id, bool character, int job, int objectType) {
    Effect("make actor", id, job, objectType);
    RecordLine("make actor", "actor " + std::to_string(id) + " made: " + (character ? "character" : "non-player") +
                                 " of job " + std::to_string(job) + " type " + std::to_string(objectType));
    return true;
  }
  // A look or walk message (StandUpdate, Appear, MoveUpdate, AppearMoving and
  // their newer-look forms) with the look record.
  virtual void ActorLook(uint32_t id, ActorMsg message, const PcLookRecord& r, int argument) {
    std::string line = "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) + " " +
                       std::to_string(argument) + ": job " + std::to_string(r.job) + " sex " + std::to_string(r.sex);
    if (message == ActorMsg::MoveUpdate || message == ActorMsg::AppearMoving ||
        message == ActorMsg::AppearMovingNewLook || message == ActorMsg::MoveUpdateNewLook)
      line += " walks (" + std::to_string(r.fromX) + "," + std::to_string(r.fromY) + ")->(" + std::to_string(r.toX) +
              "," + std::to_string(r.toY) + ") fine " + std::to_string(r.fineX) + "," + std::to_string(r.fineY) +
              " from " + std::to_string(r.moveStartTime);
    else
      line += " at (" + std::to_string(r.x) + "," + std::to_string(r.y) + ") dir " + std::to_string(r.dir) +
              " state " + std::to_string(r.standState);
    line += " head " + std::to_string(r.head) + " weapon " + std::to_string(r.weapon) + "/" +
            std::to_string(r.weaponHigh) + " headgears " + std::to_string(r.accessory1) + "," +
            std::to_string(r.accessory2) + "," + std::to_string(r.accessory3) + " option " +
            std::to_string(r.option) + " guild " + std::to_string(r.guildId);
    RecordLine("actor look", line);
    Effect("actor look", id, r.job);
  }
  // The name card of an actor.
  virtual void SetActorName(uint32_t id, std::string_view name) {
    RecordLine("actor name", "name card of " + std::to_string(id) + " " + journal::Quoted(name));
  }
  // Drops the actor's name card and forgets the id.
  virtual void ForgetActor(uint32_t id) {
    RecordLine("forget actor", "name card of " + std::to_string(id) + " dropped");
  }
  virtual void SetActorValue(uint32_t id, ActorValue which, int32_t value) {
    static const char* const names[] = {"level", "font", "gauge flag", "angle", "group", "figure flag", "group value"};
    Effect("actor value", id, which, value);
    RecordLine("actor value", "actor " + std::to_string(id) + " " + names[static_cast<int>(which)] + " " +
                                  std::to_string(value));
  }
  virtual void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) {
    Effect("actor guild", id, guildId);
    RecordLine("actor guild", "actor " + std::to_string(id) + " guild " + std::to_string(guildId) + " emblem " +
                                  std::to_string(emblemVersion));
  }
  // Message 0: a walk.
  virtual void ActorWalk(uint32_t id, const MoveRecord& w) {
    RecordLine("actor walk", "actor " + std::to_string(id) + " walks (" + std::to_string(w.srcX) + "," +
                                 std::to_string(w.srcY) + ")->(" + std::to_string(w.dstX) + "," +
                                 std::to_string(w.dstY) + ") fine " + std::to_string(w.srcSubX) + "," +
                                 std::to_string(w.srcSubY) + " from " +
                                 std::to_string(static_cast<uint32_t>(w.startTime)));
  }
  // Message 11: an action, also handed to a ground unit of the id when no
  // actor has it; false when nothing took it.
  virtual bool ActorAction(uint32_t id, const ACTSTRUCT& a) {
    if (!Ask<bool>("action taker", id)) return false;
    RecordLine("actor action",
               "actor " + std::to_string(id) + " action " + std::to_string(a.actionType) + " on " +
                   std::to_string(static_cast<uint32_t>(a.targetGid)) + " damage " + std::to_string(a.damage) + "+" +
                   std::to_string(a.damage2) + " count " + std::to_string(a.count) + " delays " +
                   std::to_string(a.attackMotion) + "/" + std::to_string(a.damageMotion) + " timings " +
                   std::to_string(a.cellX) + "/" + std::to_string(a.cellY) + (a.blueNumbers ? " blue" : ""));
    return true;
  }
  // Message 43: body state, effect, health, fourth.
  virtual void ActorBodyState(uint32_t id, const int32_t (&v)[4]) {
    RecordLine("actor body state", "actor " + std::to_string(id) + " body state " + std::to_string(v[0]) +
                                       " effect " + std::to_string(v[1]) + " health " + std::to_string(v[2]) +
                                       " fourth " + std::to_string(v[3]));
  }
  // A message carrying a text (ShopTitle, BuyingShopTitle).
  virtual void ActorText(uint32_t id, ActorMsg message, std::string_view text) {
    RecordLine("actor text", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) + " " +
                                 journal::Quoted(text));
  }
  // Stands the actor on the cell at once (position and stored target).
  virtual void PlaceActor(uint32_t id, int x, int y) {
    RecordLine("place actor",
               "actor " + std::to_string(id) + " placed at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  // The effect-state bit word of an actor other than the player, with its
  // level and option word (nothing to do without bits or option).
  virtual void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) {
    if (!bits && !option) return;
    RecordLine("effect state", "actor " + std::to_string(id) + " effect state " + std::to_string(bits) +
                                   " option " + std::to_string(option) + " level " + std::to_string(level));
  }
  // One side of the lock between two actors: the source plays its held
  // pose, both are greyed and hold their colour (instant variable 3), the
  // target also stops its motion; off undoes it.
  virtual void LockActor(uint32_t id, bool source, bool on) {
    RecordLine("lock actor", "actor " + std::to_string(id) + (on ? " locked as " : " unlocked as ") +
                                 (source ? "source" : "target"));
  }
  // The player's attack range in cells, which the player's own attacks close
  // in to.
  virtual void SetAttackRange(int32_t cells) { RecordLine("attack range", "attack range " + std::to_string(cells)); }
  // The player's group value; another actor whose group value differs from
  // it carries a word-display window.
  virtual int PlayerGroupValue() { return Ask<int>("player group value"); }
  virtual void SetPlayerGroupValue(int value) {
    Effect("set player group value", value);
    RecordLine("player group value", "player group value " + std::to_string(value));
  }
  // Opens the actor's word-display window (unless it has one or its options
  // forbid it), or deletes the one it has.
  virtual void ShowWordWindow(uint32_t id, bool shown) {
    RecordLine("word window", "word window of " + std::to_string(id) + (shown ? " shown" : " removed"));
  }
  // The game mode draws the names of marked actors in a colour of their own;
  // an id is marked once, and unmarking an unmarked id changes nothing.
  virtual void MarkActorName(uint32_t id, bool on) {
    RecordLine("mark actor name", "name of " + std::to_string(id) + (on ? " marked" : " unmarked"));
  }
  // The player's progress bar runs: its end is told to the server.
  virtual void SetProgressBarFlag() { RecordLine("progress bar flag", "progress bar flag set"); }
  // Clears the player actor's state-refresh byte.
  virtual void ClearPlayerStateRefresh() { RecordLine("clear player state refresh", "player state refresh cleared"); }
  // The player's last body state.
  virtual int32_t LastBodyState() { return Ask<int32_t>("last body state"); }
  // The player's own body, health and effect states as the server gave them
  // (the body state becomes the last body state).
  virtual void SetPlayerStates(int32_t body, int32_t health, uint32_t effect) {
    Effect("set last body state", body);
    RecordLine("set player states", "player body state " + std::to_string(body) + " health " +
                                        std::to_string(health) + " effect " + std::to_string(effect));
  }
  // The game mode's two tables of tracked members (the party's and the
  // guild's minimap marks): whether either holds the id, and their entries
  // of the id moved to a cell.
  virtual bool TrackedMember(uint32_t id) { return Ask<bool>("tracked member", id); }
  virtual void MoveTrackedMember(uint32_t id, int x, int y) {
    RecordLine("move tracked member", "tracked member " + std::to_string(id) + " at (" + std::to_string(x) + "," +
                                          std::to_string(y) + ")");
  }
  // Whether the current map has property 9 (guild emblems over actors).
  virtual bool MapProperty9() { return Ask<bool>("map property 9"); }
  // The emblem window over the actor (none when it shows one already, the
  // guild is 0 or the actor is hidden).
  virtual void ShowEmblemWindow(uint32_t id, int32_t guildId, int32_t emblemVersion) {
    RecordLine("emblem window", "emblem window of " + std::to_string(id) + " guild " + std::to_string(guildId) +
                                    " version " + std::to_string(emblemVersion));
  }
  virtual bool IsAdminAccount(uint32_t id) { return Ask<bool>("admin account", id); }
  // Files the actor in the world's position index: at its world position,
  // or at the centre of the cell when one is given.
  virtual void FileActorPosition(uint32_t id, std::optional<std::pair<int, int>> cell) {
    RecordLine("file actor position", "actor " + std::to_string(id) + " filed " +
                                          (cell ? "at (" + std::to_string(cell->first) + "," +
                                                      std::to_string(cell->second) + ")"
                                                : std::string("where it stands")));
  }
  // The actor's motion delay: kept by id (its hold time) and its delay end
  // set to now plus the delay.
  virtual void SetActorDelay(uint32_t id, uint32_t delayMs) {
    RecordLine("actor delay", "actor " + std::to_string(id) + " delay " + std::to_string(delayMs) + " ms");
  }
  // The actor's clan mark (CGameActor::SetClanEmblem).
  virtual void SetClanEmblem(uint32_t id, int flag, int32_t emblem) {
    RecordLine("clan emblem", "actor " + std::to_string(id) + " clan emblem " + std::to_string(emblem) + " flag " +
                                  std::to_string(flag));
  }
  // CGameActor::SetAction (action, speed, play mode).
  virtual void SetActorAction(uint32_t id, int action, int speed, int mode) {
    RecordLine("actor action play", "actor " + std::to_string(id) + " plays action " + std::to_string(action) +
                                        " speed " + std::to_string(speed) + " mode " + std::to_string(mode));
  }
  // The actor's motion-freeze flag.
  virtual void FreezeMotion(uint32_t id, bool on) {
    RecordLine("freeze motion", "actor " + std::to_string(id) + (on ? " motion frozen" : " motion free"));
  }
  // The actor's riding form (CGameActor::SetRidingForm).
  virtual void SetRidingForm(uint32_t id, int32_t form) {
    RecordLine("riding form", "actor " + std::to_string(id) + " riding form " + std::to_string(form));
  }
  // The player actor's state-refresh byte (set by its state changes).
  virtual int PlayerStateRefresh() { return Ask<int>("player state refresh"); }
  // The actor's level one higher, its job effects made anew.
  virtual void RaiseActorLevel(uint32_t id) { RecordLine("raise actor level", "actor " + std::to_string(id) + " level up"); }
  // CGameActor::ChangeState with the forced flag.
  virtual void ChangeState(uint32_t id, int state) {
    RecordLine("actor change state", "actor " + std::to_string(id) + " state " + std::to_string(state) + " forced");
  }
};
