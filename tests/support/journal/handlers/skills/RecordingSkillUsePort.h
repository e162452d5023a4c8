/*
 * Lets skill-use handlers run without a game world: questions about actors, jobs and settings are
 * looked up under a text key plus the arguments, and actions become readable sentences. The class
 * holds no state of its own, so an action such as ChangeState does not by itself feed a later
 * question such as ActorState. A test therefore sets up the answers through the facts and checks
 * the handler through the order and wording of the lines.
 */
#pragma once
// SkillUsePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/skills/SkillUsePort.h"

class RecordingSkillUsePort : public SkillUsePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  uint32_t AccountId() override { return Ask<uint32_t>("account id"); }
  // Passes true as the fallback, so a test has to state this fact only when it wants no player.
  // HasActor and HasGroundUnit name no fallback of their own.
  bool HasPlayer() override { return AskOr<bool>(true, "player actor"); }
  bool HasActor(uint32_t id) override { return Ask<bool>("actor", id); }
  bool HasGroundUnit(uint32_t id) override { return Ask<bool>("ground unit", id); }
  int DisplayJob(uint32_t id) override { return Ask<int>("display job", id); }
  int Job(uint32_t id) override { return Ask<int>("job", id); }
  int ActorKind(uint32_t id) override { return Ask<int>("actor kind", id); }
  // The optional keeps "no owner" apart from an owner whose id is 0.
  std::optional<uint32_t> OwnerOf(uint32_t id) override { return Ask<std::optional<uint32_t>>("owner", id); }
  bool MinimumEffects() override { return Ask<bool>("minimum effects"); }
  int ServiceType() override { return Ask<int>("service type"); }
  void Shout(int skill, uint32_t user, int64_t value) override {
    RecordLine("shout", "shout skill " + std::to_string(skill) + " by " + std::to_string(user) + " value " +
                            std::to_string(value));
  }
  // Job and skill together form the question, so one skill can have different motions for
  // different jobs. An empty optional means no motion pair, which is not the same as the pair 0,0.
  std::optional<std::pair<int, int>> MonsterSkillMotion(int job, int skill) override {
    return Ask<std::optional<std::pair<int, int>>>("monster skill motion", job, skill);
  }
  // The flag only picks the last word: id 7, action 3 and once=false give "actor 7 action 3
  // looping".
  void SetAction(uint32_t id, int action, bool once) override {
    RecordLine("set action",
               "actor " + std::to_string(id) + " action " + std::to_string(action) + (once ? " once" : " looping"));
  }
  int ActorState(uint32_t id) override { return Ask<int>("actor state", id); }
  void ChangeState(uint32_t id, int state) override {
    RecordLine("change state", "actor " + std::to_string(id) + " state " + std::to_string(state));
  }
  // The fallback is 7 for every skill the facts do not name, so an expected state line can contain
  // a 7 that no fact mentions.
  int SkillMotionState(int skill) override { return AskOr<int>(7, "skill motion state", skill); }
  // The three Face calls share the key "face". Only the word before the target (cell, unit or
  // actor) tells them apart, so keep those words distinct.
  void FaceCell(uint32_t id, int x, int y) override {
    RecordLine("face", "actor " + std::to_string(id) + " faces cell " + std::to_string(x) + "," + std::to_string(y));
  }
  void FaceUnit(uint32_t id, uint32_t unit) override {
    RecordLine("face", "actor " + std::to_string(id) + " faces unit " + std::to_string(unit));
  }
  void FaceActor(uint32_t id, uint32_t target) override {
    RecordLine("face", "actor " + std::to_string(id) + " faces actor " + std::to_string(target));
  }
  void HomunculusDismissed() override { RecordLine("homunculus dismissed", "homunculus windows closed, data cleared"); }
  // The answer is fixed at false and does not come from the facts, so callers always continue as
  // they do when no scripted effect took place. The line is still written first, which shows that
  // the question was asked and with which arguments.
  bool ScriptedSkillEffect(int skill, int32_t amount, uint32_t user, uint32_t target) override {
    RecordLine("scripted skill effect", "scripted effect of skill " + std::to_string(skill) + " amount " +
                                            std::to_string(amount) + " by " + std::to_string(user) + " on " +
                                            std::to_string(target));
    return false;
  }
  // Actors and ground units share this key, and the flag changes only the first word. The id
  // parameter is the user, while the target comes from the record: id 7 with skillId 5 and
  // targetGid 9 begins "actor 7 uses skill 5 on 9". The two delays at the end are attackMotion,
  // then damageMotion.
  void SkillUsed(uint32_t id, bool unit, const SkillUseRecord& r) override {
    RecordLine("skill used", std::string(unit ? "unit " : "actor ") + std::to_string(id) + " uses skill " +
                                 std::to_string(r.skillId) + " on " + std::to_string(r.targetGid) + ": damage " +
                                 std::to_string(r.damage) + " level " + std::to_string(r.level) + " hits " +
                                 std::to_string(r.count) + " type " + std::to_string(r.actionType) + " cell " +
                                 std::to_string(r.cellX) + "," + std::to_string(r.cellY) + " delays " +
                                 std::to_string(r.attackMotion) + "/" + std::to_string(r.damageMotion));
  }
  void SkillHitAction(int skill, uint32_t user, uint32_t target, uint32_t unit) override {
    RecordLine("hit action", "visual hit action of skill " + std::to_string(skill) + " by " + std::to_string(user) +
                                 " on " + std::to_string(target) + " unit " + std::to_string(unit));
  }
  void GroundSkillUsed(uint32_t id, const GroundSkillRecord& r) override {
    RecordLine("ground skill used", "actor " + std::to_string(id) + " uses skill " + std::to_string(r.skillId) +
                                        " on cell " + std::to_string(r.cellX) + "," + std::to_string(r.cellY) +
                                        " level " + std::to_string(r.level));
  }
  void GroundSkillAction(int skill, int x, int y, int level, uint32_t user) override {
    RecordLine("ground action", "visual ground action of skill " + std::to_string(skill) + " at " + std::to_string(x) +
                                    "," + std::to_string(y) + " level " + std::to_string(level) + " by " +
                                    std::to_string(user));
  }
  // The amount is signed, so a negative one is written with its minus sign.
  void NoDamageAction(int skill, int32_t amount, uint32_t user, uint32_t target) override {
    RecordLine("no damage action", "visual action of skill " + std::to_string(skill) + " amount " +
                                       std::to_string(amount) + " by " + std::to_string(user) + " on " +
                                       std::to_string(target));
  }
};
