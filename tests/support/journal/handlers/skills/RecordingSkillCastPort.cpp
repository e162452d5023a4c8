/*
 * Runs the game's own cast routine against a stage that writes text instead of drawing. The port's
 * StartSkillCast records the cast, builds the stage with callbacks into the port, and hands both
 * to the global StartSkillCast. What the routine does then returns through Line and say_ to
 * RecordLine, and what it wants to know goes through the other callbacks to Ask. Fixed answers
 * stand in for the rest, so the lines depend on the cast, the facts and the routine.
 */
#include "journal/handlers/skills/RecordingSkillCastPort.h"

#include <functional>
#include <optional>

#include "mode/game/SkillCastRoutine.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "state/skills/SkillViews.h"
#include "world/actors/Actor.h"

namespace {

// The cast routine over the journal: every operation is a line; actors,
// names and texts come from the journal's answers; no effect class, skill
// action or monster skill table is known.
class RecordedCastStage : public SkillCastStage {
 public:
  using Say = std::function<void(std::string_view key, const std::string& line)>;

  // The player's id is fixed when the stage is built; actor facts, member names, messages and
  // skill names are asked for anew at each use.
  RecordedCastStage(Say say, std::function<ActorsPort::ActorFacts(uint32_t)> facts, uint32_t player,
                    std::function<std::optional<std::string>(uint32_t)> member, std::function<std::string(int)> msg,
                    std::function<std::string(int)> skillName)
      : say_(std::move(say)),
        facts_(std::move(facts)),
        player_(player),
        member_(std::move(member)),
        msg_(std::move(msg)),
        skillName_(std::move(skillName)) {}

  std::optional<CastActorFacts> Actor(uint32_t id) override {
    // Id 0 stands for no actor and is answered without a question to the facts.
    if (id == 0) return std::nullopt;
    const ActorsPort::ActorFacts f = facts_(id);
    // An actor the facts report as not existing is treated the same as id 0.
    if (!f.exists) return std::nullopt;
    CastActorFacts c;
    c.isPlayer = id == player_;
    // The test for the player comes first and stops the expression, so the player is never marked
    // as a party member and no member question is asked for that id.
    c.partyMember = !c.isPlayer && member_(id).has_value();
    // Whether an actor is a monster is decided by its displayed job; the object type is only
    // copied to kind, cut to eight bits.
    c.monster = IsMonsterJobId(f.displayJob);
    c.displayJob = f.displayJob;
    c.kind = static_cast<uint8_t>(f.objectType);
    return c;
  }
  // Names come from the party member lookup, so an actor for whom it has no answer gets an empty
  // name, even if the actor exists.
  std::string ActorName(uint32_t id) override { return member_(id).value_or(""); }
  std::optional<std::string> NameCard(uint32_t) override { return std::nullopt; }
  std::string Msg(int id) override { return msg_(id); }
  std::string SkillName(int32_t skill) override { return skillName_(skill); }
  void ChatLine(const std::string& text, uint32_t colour, int kind) override {
    Line("cast chat", "cast chat " + journal::Quoted(text) + " colour " + journal::HexText(colour, 8) + " kind " +
                          std::to_string(kind));
  }
  void AnnounceSkill(int32_t skill, uint32_t caster, uint32_t target) override {
    Line("cast announce",
         "cast announce " + std::to_string(skill) + " by " + std::to_string(caster) + " on " + std::to_string(target));
  }
  bool IsEffectRegistered(int32_t) override { return false; }
  // Describes one effect by where it is placed and when it runs. Effect 12 on the ground at cell
  // 5,6 with a play time of 300 and no delay gives "cast effect 12 at 5,6 for 300 ms".
  void Launch(const CastLaunch& l) override {
    std::string line = "cast effect " + std::to_string(l.effect);
    // A ground effect is written with its cell and without its owner. The others name the owner:
    // "carried by" when attached, "on" in every remaining case.
    if (l.how == CastLaunch::How::Ground)
      line += " at " + std::to_string(l.cellX) + "," + std::to_string(l.cellY);
    else
      line += std::string(l.how == CastLaunch::How::Attached ? " carried by " : " on ") + std::to_string(l.owner);
    // The play time is tested for being present, so a given 0 still writes "for 0 ms". The delay
    // is tested by value, so 0 is left out.
    if (l.playTime) line += " for " + std::to_string(*l.playTime) + " ms";
    if (l.startDelay) line += " after " + std::to_string(l.startDelay) + " ms";
    Line("cast effect", line);
  }
  // Shares the key "cast effect" with Launch; the words "from" and "toward" tell the two apart.
  void LaunchToward(int32_t effect, uint32_t from, uint32_t to) override {
    Line("cast effect",
         "cast effect " + std::to_string(effect) + " from " + std::to_string(from) + " toward " + std::to_string(to));
  }
  bool RestartEffect(uint32_t, int32_t) override { return false; }
  // The last argument is ignored and does not show in the line.
  void ConsumeOrb(uint32_t owner, int32_t effect, int32_t) override {
    Line("cast orb", "cast orb of effect " + std::to_string(effect) + " on " + std::to_string(owner) + " given up");
  }
  void PlayWave(const char* wave) override { Line("cast wave", "cast wave " + journal::Quoted(wave)); }
  bool MinimumEffects() override { return false; }
  float CameraAngle() override { return 0.0f; }
  void MessageActor(uint32_t id, ActorMsg msg, int64_t par1, int64_t par2) override {
    Line("cast actor message", "cast actor message " + std::to_string(MsgNumber(msg)) + " to " + std::to_string(id) +
                                   " (" + std::to_string(par1) + ", " + std::to_string(par2) + ")");
  }
  void ChangeState(uint32_t id, int32_t state) override {
    Line("cast state", "cast state " + std::to_string(state) + " of " + std::to_string(id));
  }
  void FaceActor(uint32_t id, uint32_t toward) override {
    Line("cast face", "cast face " + std::to_string(id) + " toward " + std::to_string(toward));
  }
  void FaceCell(uint32_t id, int32_t x, int32_t y) override {
    Line("cast face", "cast face " + std::to_string(id) + " toward " + std::to_string(x) + "," + std::to_string(y));
  }
  void FreezeMotion(uint32_t id, uint32_t ms) override {
    Line("cast freeze", "cast freeze " + std::to_string(id) + " for " + std::to_string(ms) + " ms");
  }
  // The duration is written only for a looped action; for a single run the ms value is dropped.
  void PlayAction(uint32_t id, int action, bool loop, uint32_t ms) override {
    Line("cast action", "cast action " + std::to_string(action) + " of " + std::to_string(id) +
                            (loop ? " looped for " + std::to_string(ms) + " ms" : ""));
  }
  void SetMotionSpeed(uint32_t id, uint32_t value) override {
    Line("cast speed", "cast speed " + std::to_string(value) + " of " + std::to_string(id));
  }
  // The fraction is cut off, not rounded: a delay of 2.9 is written as 2.
  void SetFrameDelay(uint32_t id, float delay) override {
    Line("cast frame delay",
         "cast frame delay " + std::to_string(static_cast<int>(delay)) + " of " + std::to_string(id));
  }
  std::optional<std::pair<int, int>> MonsterSkillAction(uint32_t, int32_t) override { return std::nullopt; }
  // Leaves no trace in the journal, unlike PlayAction.
  void StartAction(uint32_t, int, bool) override {}
  void GroundScope(uint32_t caster, int32_t x, int32_t y, uint32_t t, int32_t skill) override {
    Line("cast scope", "cast scope of " + std::to_string(skill) + " by " + std::to_string(caster) + " at " +
                           std::to_string(x) + "," + std::to_string(y) + " for " + std::to_string(t) + " ms");
  }
  // Every actor is reported at cell 0,0, so a position the routine derives from this call does not
  // reflect where the actor stands.
  std::pair<int32_t, int32_t> CellOf(uint32_t) override { return {0, 0}; }
  // Looks up the skill's start view and returns its effect and motion. It also has a side effect:
  // a view with a sound writes a "cast wave" line before the pair is returned, so each further
  // call writes that line again.
  std::pair<int32_t, int32_t> CastInfo(int32_t skill, uint32_t property, uint32_t caster) override {
    const std::optional<CastActorFacts> facts = Actor(caster);
    // A caster that is 0 or does not exist is looked up with job 0.
    const state::SkillView view =
        state::GetSkillStartView(skill, static_cast<int32_t>(property), facts ? facts->displayJob : 0, false, {});
    // PlayWave quotes the pointer without testing it, so a view without a sound must be skipped
    // here.
    if (view.wave) PlayWave(view.wave);
    return {view.effect, view.motion};
  }
  bool RunCastAction(int32_t, uint32_t, uint32_t) override { return false; }
  bool RunCastEffect(int32_t, uint32_t, uint32_t) override { return false; }
  void RunCastAtPosition(int32_t, uint32_t, uint32_t, int32_t, int32_t) override {}
  bool TargetLocksOff() override { return true; }
  bool IsPlayerTargetSkill(int32_t) override { return false; }

 private:
  // The single way out for the stage's lines; a change here affects all of them.
  void Line(std::string_view key, const std::string& line) { say_(key, line); }
  Say say_;
  std::function<ActorsPort::ActorFacts(uint32_t)> facts_;
  uint32_t player_;
  std::function<std::optional<std::string>(uint32_t)> member_;
  std::function<std::string(int)> msg_, skillName_;
};

}  // namespace

// The cast's own line is written first, so it stands ahead of everything the routine adds.
// "silent" and "extra" appear only when set, and an extra of 0 is left out. The leading :: on the
// last call is needed, as the plain name would find this method instead of the global routine.
void RecordingSkillCastPort::StartSkillCast(const SkillCast& c) {
  RecordLine("skill cast", "cast " + std::to_string(c.skillId) + " by " + std::to_string(c.sourceId) + " on " +
                               std::to_string(c.targetId) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                               " element " + std::to_string(c.property) + " for " + std::to_string(c.castTime) + " ms" +
                               (c.silent ? " silent" : "") + (c.extra ? " extra " + std::to_string(c.extra) : ""));
  // The callbacks hold a pointer to this port. That is sound because the stage is a local that
  // ends with this method. The account id is asked for once, right here, and the other questions
  // wait until the routine needs them.
  RecordedCastStage stage([this](std::string_view key, const std::string& line) { RecordLine(key, line); },
                          [this](uint32_t id) { return Ask<ActorsPort::ActorFacts>("actor facts", id); },
                          Ask<uint32_t>("account id"),
                          [this](uint32_t id) { return Ask<std::optional<std::string>>("online party member", id); },
                          [this](int id) { return Ask<std::string>("message", id); },
                          [this](int skill) { return Ask<std::string>("skill name", skill); });
  ::StartSkillCast(stage, c);
}
