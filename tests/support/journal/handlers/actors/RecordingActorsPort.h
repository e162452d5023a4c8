/*
 * Writes what handlers do to actors as readable sentences and answers what they ask about actors
 * and the player. Most commands build a full sentence for RecordLine under a short label, and
 * questions go through Ask with the actor id where there is one. Some commands also report an
 * Effect carrying the values that matter beyond the text. RemoveActor and ActorAction first ask
 * whether they succeed and write nothing on a no. The labels and wording are the output that
 * journals are compared by, so changing either changes the journal.
 */
#pragma once
// ActorsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/actors/ActorsPort.h"

// Holds no actors and no fields of its own: MakeActor stores nothing here, and HasActor looks
// nothing up here. Both only go through the RecordedPort base, whose constructors it takes over.
class RecordingActorsPort : public ActorsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool HasActor(uint32_t id) override { return Ask<bool>("actor", id); }
  ActorFacts FactsOf(uint32_t id) override { return Ask<ActorFacts>("actor facts", id); }
  // The colour is written in hex and only when it is not 0, so a line without a colour means that
  // 0 was passed.
  void Speak(uint32_t id, std::string_view text, uint32_t colour) override {
    RecordLine("speak", "actor " + std::to_string(id) + " says " + journal::Quoted(text) +
                            (colour ? " colour=" + journal::HexText(colour, 6) : std::string()));
  }
  void MessageActor(uint32_t id, ActorMsg message) override {
    RecordLine("actor message", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)));
  }
  // The first three values are always written, even as 0, but d only when it is not 0. Values 5,
  // 0, 0, 0 end the line in "5 0 0", and 5, 0, 0, 2 in "5 0 0 2".
  void ActorValueMsg(uint32_t id, ActorMsg message, int64_t a, int64_t b, int64_t c, int64_t d) override {
    RecordLine("actor value message", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) +
                                          " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
                                          (d ? " " + std::to_string(d) : std::string()));
  }
  bool RemoveActor(uint32_t id) override {
    // A no from the journal returns before the line is written, so a "removed" line stands only
    // for a removal that the caller was also told had succeeded.
    if (!Ask<bool>("remove actor", id)) return false;
    RecordLine("remove actor", "actor " + std::to_string(id) + " removed");
    return true;
  }
  uint32_t PendingTarget() override { return Ask<uint32_t>("pending target"); }
  void ClearPendingTarget() override {
    // The effect has its own label, apart from the "pending target" question that PendingTarget
    // asks; the two strings are not interchangeable.
    Effect("clear pending target");
    RecordLine("clear pending target", "pending target cleared");
  }
  int DisplayJob(uint32_t id) override { return Ask<int>("display job", id); }
  int KindByte(uint32_t id) override { return Ask<int>("kind byte", id); }
  uint32_t Option(uint32_t id) override { return Ask<uint32_t>("option", id); }
  bool PlayerInState3() override { return Ask<bool>("player in state 3"); }
  // Answers true without asking, so a caller never sees the making of an actor refused here. The
  // character flag appears only in the line, not in the effect.
  bool MakeActor(uint32_t id, bool character, int job, int objectType) override {
    Effect("make actor", id, job, objectType);
    RecordLine("make actor", "actor " + std::to_string(id) + " made: " + (character ? "character" : "non-player") +
                                 " of job " + std::to_string(job) + " type " + std::to_string(objectType));
    return true;
  }
  // Builds one line in three parts: message, job and sex first, then either a walk or a standing
  // place, then the look that both kinds share.
  void ActorLook(uint32_t id, ActorMsg message, const PcLookRecord& r, int argument) override {
    std::string line = "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) + " " +
                       std::to_string(argument) + ": job " + std::to_string(r.job) + " sex " + std::to_string(r.sex);
    // These four messages are written with the path, fine offsets and start time, all others with
    // cell, direction and stand state. A further walking message has to join this list, or its
    // line shows x and y in place of the path from one cell to the other.
    if (message == ActorMsg::MoveUpdate || message == ActorMsg::AppearMoving ||
        message == ActorMsg::AppearMovingNewLook || message == ActorMsg::MoveUpdateNewLook)
      line += " walks (" + std::to_string(r.fromX) + "," + std::to_string(r.fromY) + ")->(" + std::to_string(r.toX) +
              "," + std::to_string(r.toY) + ") fine " + std::to_string(r.fineX) + "," + std::to_string(r.fineY) +
              " from " + std::to_string(r.moveStartTime);
    else
      line += " at (" + std::to_string(r.x) + "," + std::to_string(r.y) + ") dir " + std::to_string(r.dir) + " state " +
              std::to_string(r.standState);
    // Added after either branch, so a walking and a standing actor show their equipment, option
    // and guild in the same order. The weapon is written as two numbers, such as 1201/0, and not
    // combined.
    line += " head " + std::to_string(r.head) + " weapon " + std::to_string(r.weapon) + "/" +
            std::to_string(r.weaponHigh) + " headgears " + std::to_string(r.accessory1) + "," +
            std::to_string(r.accessory2) + "," + std::to_string(r.accessory3) + " option " + std::to_string(r.option) +
            " guild " + std::to_string(r.guildId);
    RecordLine("actor look", line);
    // The effect carries just the id and the job; the rest of the look can be checked only through
    // the line.
    Effect("actor look", id, r.job);
  }
  void SetActorName(uint32_t id, std::string_view name) override {
    RecordLine("actor name", "name card of " + std::to_string(id) + " " + journal::Quoted(name));
  }
  void ForgetActor(uint32_t id) override {
    RecordLine("forget actor", "name card of " + std::to_string(id) + " dropped");
  }
  void SetActorValue(uint32_t id, ActorValue which, int32_t value) override {
    // Indexed by the number of the ActorValue, so the order must follow the enum: value 0 reads
    // "level" and value 2 "gauge flag". The table has nine names and the lookup below has no range
    // check, so a new enumerator needs its name at the same position.
    static const char* const names[] = {"level", "font", "gauge flag", "angle", "group", "figure flag", "group value", "counter", "guild"};
    Effect("actor value", id, which, value);
    RecordLine("actor value",
               "actor " + std::to_string(id) + " " + names[static_cast<int>(which)] + " " + std::to_string(value));
  }
  // The emblem version goes into the line only; the effect knows the id and the guild.
  void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) override {
    Effect("actor guild", id, guildId);
    RecordLine("actor guild", "actor " + std::to_string(id) + " guild " + std::to_string(guildId) + " emblem " +
                                  std::to_string(emblemVersion));
  }
  // Source cell, target cell and the fine offsets of the source come from the record as they are.
  // The cast writes the start time as an unsigned 32-bit number, so a time past 2147483647 does
  // not come out negative.
  void ActorWalk(uint32_t id, const MoveRecord& w) override {
    RecordLine("actor walk", "actor " + std::to_string(id) + " walks (" + std::to_string(w.srcX) + "," +
                                 std::to_string(w.srcY) + ")->(" + std::to_string(w.dstX) + "," +
                                 std::to_string(w.dstY) + ") fine " + std::to_string(w.srcSubX) + "," +
                                 std::to_string(w.srcSubY) + " from " +
                                 std::to_string(static_cast<uint32_t>(w.startTime)));
  }
  // Asks first whether the actor takes the action; on a no the caller gets false and the journal
  // no line. The two damages stay apart, so 120 and 30 read "120+30" and not 150. The word "blue"
  // is added only when blueNumbers is set.
  bool ActorAction(uint32_t id, const ACTSTRUCT& a) override {
    if (!Ask<bool>("action taker", id)) return false;
    RecordLine("actor action", "actor " + std::to_string(id) + " action " + std::to_string(a.actionType) + " on " +
                                   std::to_string(static_cast<uint32_t>(a.targetGid)) + " damage " +
                                   std::to_string(a.damage) + "+" + std::to_string(a.damage2) + " count " +
                                   std::to_string(a.count) + " delays " + std::to_string(a.attackMotion) + "/" +
                                   std::to_string(a.damageMotion) + " timings " + std::to_string(a.cellX) + "/" +
                                   std::to_string(a.cellY) + (a.blueNumbers ? " blue" : ""));
    return true;
  }
  // The parameter is a reference to an array of exactly four values, so the compiler turns away a
  // shorter array or a bare pointer and the four reads below stay in range.
  void ActorBodyState(uint32_t id, const int32_t (&v)[4]) override {
    RecordLine("actor body state", "actor " + std::to_string(id) + " body state " + std::to_string(v[0]) + " effect " +
                                       std::to_string(v[1]) + " health " + std::to_string(v[2]) + " fourth " +
                                       std::to_string(v[3]));
  }
  void ActorText(uint32_t id, ActorMsg message, std::string_view text) override {
    RecordLine("actor text", "actor " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) + " " +
                                 journal::Quoted(text));
  }
  void PlaceActor(uint32_t id, int x, int y) override {
    RecordLine("place actor",
               "actor " + std::to_string(id) + " placed at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) override {
    // With both bits and option 0 nothing is written, whatever the level: a call with level 3 and
    // two zeros leaves no trace. One of them being set is enough for a line, which then shows the
    // other as 0.
    if (!bits && !option) return;
    RecordLine("effect state", "actor " + std::to_string(id) + " effect state " + std::to_string(bits) + " option " +
                                   std::to_string(option) + " level " + std::to_string(level));
  }
  void LockActor(uint32_t id, bool source, bool on) override {
    RecordLine("lock actor",
               "actor " + std::to_string(id) + (on ? " locked as " : " unlocked as ") + (source ? "source" : "target"));
  }
  void SetAttackRange(int32_t cells) override { RecordLine("attack range", "attack range " + std::to_string(cells)); }
  int PlayerGroupValue() override { return Ask<int>("player group value"); }
  // The label of the effect starts with "set", which keeps it apart from the "player group value"
  // question above; the line, however, uses the same label as that question.
  void SetPlayerGroupValue(int value) override {
    Effect("set player group value", value);
    RecordLine("player group value", "player group value " + std::to_string(value));
  }
  void ShowWordWindow(uint32_t id, bool shown) override {
    RecordLine("word window", "word window of " + std::to_string(id) + (shown ? " shown" : " removed"));
  }
  void MarkActorName(uint32_t id, bool on) override {
    RecordLine("mark actor name", "name of " + std::to_string(id) + (on ? " marked" : " unmarked"));
  }
  void SetProgressBarFlag() override { RecordLine("progress bar flag", "progress bar flag set"); }
  void ClearPlayerStateRefresh() override { RecordLine("clear player state refresh", "player state refresh cleared"); }
  int32_t LastBodyState() override { return Ask<int32_t>("last body state"); }
  // Only the body state is passed on as an effect, under a label that pairs with the question in
  // LastBodyState. Health and effect are found in the line alone.
  void SetPlayerStates(int32_t body, int32_t health, uint32_t effect) override {
    Effect("set last body state", body);
    RecordLine("set player states", "player body state " + std::to_string(body) + " health " + std::to_string(health) +
                                        " effect " + std::to_string(effect));
  }
  bool TrackedMember(uint32_t id) override { return Ask<bool>("tracked member", id); }
  // Writes the line without asking TrackedMember, so whether the id is tracked is for the caller
  // to check beforehand.
  void MoveTrackedMember(uint32_t id, int x, int y) override {
    RecordLine("move tracked member",
               "tracked member " + std::to_string(id) + " at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  bool MapProperty9() override { return Ask<bool>("map property 9"); }
  void ShowEmblemWindow(uint32_t id, int32_t guildId, int32_t emblemVersion) override {
    RecordLine("emblem window", "emblem window of " + std::to_string(id) + " guild " + std::to_string(guildId) +
                                    " version " + std::to_string(emblemVersion));
  }
  bool IsAdminAccount(uint32_t id) override { return Ask<bool>("admin account", id); }
  // An empty cell is written as "where it stands", which keeps it distinct from a given cell of
  // (0,0).
  void FileActorPosition(uint32_t id, std::optional<std::pair<int, int>> cell) override {
    RecordLine("file actor position",
               "actor " + std::to_string(id) + " filed " +
                   (cell ? "at (" + std::to_string(cell->first) + "," + std::to_string(cell->second) + ")"
                         : std::string("where it stands")));
  }
  void SetActorDelay(uint32_t id, uint32_t delayMs) override {
    RecordLine("actor delay", "actor " + std::to_string(id) + " delay " + std::to_string(delayMs) + " ms");
  }
  void SetClanEmblem(uint32_t id, int flag, int32_t emblem) override {
    RecordLine("clan emblem", "actor " + std::to_string(id) + " clan emblem " + std::to_string(emblem) + " flag " +
                                  std::to_string(flag));
  }
  // Uses the label "actor action play", so these lines are not mixed up with the "actor action"
  // lines of ActorAction, which describe a whole action record with target and damage.
  void SetActorAction(uint32_t id, int action, int speed, int mode) override {
    RecordLine("actor action play", "actor " + std::to_string(id) + " plays action " + std::to_string(action) +
                                        " speed " + std::to_string(speed) + " mode " + std::to_string(mode));
  }
  void FreezeMotion(uint32_t id, bool on) override {
    RecordLine("freeze motion", "actor " + std::to_string(id) + (on ? " motion frozen" : " motion free"));
  }
  void SetRidingForm(uint32_t id, int32_t form) override {
    RecordLine("riding form", "actor " + std::to_string(id) + " riding form " + std::to_string(form));
  }
  int PlayerStateRefresh() override { return Ask<int>("player state refresh"); }
  void RaiseActorLevel(uint32_t id) override {
    RecordLine("raise actor level", "actor " + std::to_string(id) + " level up");
  }
  void ChangeState(uint32_t id, int state) override {
    RecordLine("actor change state", "actor " + std::to_string(id) + " state " + std::to_string(state) + " forced");
  }
};
