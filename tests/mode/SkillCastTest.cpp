// Skill casts: the three packet versions reach one call, and the cast routine
// over a stage that writes each operation as a line (chat lines, steps run at
// cast time 0, the frozen skills, the quadrant effect, the minimum effects,
// the target marks).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "JournalFixture.h"
#include "mode/game/SkillCastRoutine.h"

namespace {

using journaltest::Writer;
using Lines = std::vector<std::string>;

// These tests cover decoding only: a packet's bytes go through Run and the resulting call comes
// back as a text line. The routine tests further down skip the packets and call StartSkillCast on
// a Stage instead.
class SkillCastPacketsTest : public journaltest::JournalTest {};

TEST_F(SkillCastPacketsTest, TheThreeVersionsDecodeToOneCall) {
  // Builds the part the three versions share, 22 bytes of fields after the id. It returns the
  // writer by value, so each case appends its own tail: nothing for 0x013E, one byte for 0x07FB,
  // and a byte plus four more for 0x0B1A.
  auto common = [](uint16_t id) {
    Writer w(id);
    w.Int(2000001, 4).Int(110000123, 4).Int(51, 2).Int(62, 2).Int(19, 2).Int(3, 4).Int(1500, 4);
    return w;
  };
  const std::string plain = "cast 19 by 2000001 on 110000123 at 51,62 element 3 for 1500 ms";
  EXPECT_TRUE(Has(Run(common(0x013E).bytes), plain));
  EXPECT_TRUE(Has(Run(common(0x07FB).Int(0, 1).bytes), plain));
  // A zero silent byte and a zero extra must leave no trace in the line, so the longest version
  // compares equal to the shortest.
  EXPECT_TRUE(Has(Run(common(0x0B1A).Int(0, 1).Int(0, 4).bytes), plain));
  EXPECT_TRUE(Has(Run(common(0x07FB).Int(1, 1).bytes), plain + " silent"));
  EXPECT_TRUE(Has(Run(common(0x0B1A).Int(1, 1).Int(250, 4).bytes), plain + " silent extra 250"));
}

TEST_F(SkillCastPacketsTest, ShortAndMalformedCastsStartNothing) {
  EXPECT_EQ(FeedMalformed("skill casts", 0, "cast ", "cast "), 3);
}

// --- the routine

constexpr uint32_t kPlayer = 100, kMember = 200, kMonster = 300, kStranger = 400;

// Stands in for the game during a cast. Operations append a line to `lines` in call order, while
// plain queries answer from the public fields that a test sets first. RunCastAction and
// RunCastEffect do both. Lines pile up across casts, so a test that counts them must clear `lines`
// or take a new Stage.
class Stage : public SkillCastStage {
 public:
  Stage() {
    actors[kPlayer] = {.isPlayer = true};
    actors[kMember] = {.partyMember = true};
    actors[kMonster] = {.monster = true, .displayJob = 1002};
    actors[kStranger] = {};
    // The part from "#" on is not shown in chat: "Friend#party" appears as "Friend", and "#hidden"
    // leaves an empty name, which forces the fallback to the name card.
    names = {{kPlayer, "Hero"}, {kMember, "Friend#party"}, {kMonster, "Poring"}, {kStranger, "#hidden"}};
  }
  // An id without an entry here counts as an actor that does not exist; 999 is used for that.
  std::map<uint32_t, CastActorFacts> actors;
  std::map<uint32_t, std::string> names;
  std::map<uint32_t, std::string> cards;
  // `registered` answers for every effect id, and `action` is the result of both RunCastAction and
  // RunCastEffect, so neither can be set for a single skill.
  bool low = false, registered = false, action = false, locksOff = true;
  float camera = 0.0f;
  // The first number is the cast effect: it comes back as "launch 16" when registered and as the
  // first value of message 85 when not.
  std::pair<int32_t, int32_t> castInfo{16, 8};
  Lines lines;

  std::optional<CastActorFacts> Actor(uint32_t id) override {
    auto it = actors.find(id);
    return it == actors.end() ? std::nullopt : std::optional(it->second);
  }
  // operator[] adds an empty name for an unknown id, so asking about an absent actor gives "" and
  // does not throw.
  std::string ActorName(uint32_t id) override { return names[id]; }
  std::optional<std::string> NameCard(uint32_t id) override {
    auto it = cards.find(id);
    return it == cards.end() ? std::nullopt : std::optional(it->second);
  }
  // Only the three chat templates have real text. Any other id comes back as "?" and its number,
  // so a fallback message shows up in the expected line, as in "?1604".
  std::string Msg(int id) override {
    switch (id) {
      case 1612: return "[%s] ";
      case 1624: return "on %s: ";
      case 1625: return "casts %s";
      default: return "?" + std::to_string(id);
    }
  }
  std::string SkillName(int32_t skill) override { return "Skill" + std::to_string(skill); }
  void ChatLine(const std::string& text, uint32_t colour, int kind) override {
    Say("chat " + text + " colour " + std::to_string(colour) + " kind " + std::to_string(kind));
  }
  void AnnounceSkill(int32_t skill, uint32_t caster, uint32_t target) override {
    Say("announce " + std::to_string(skill) + " by " + std::to_string(caster) + " on " + std::to_string(target));
  }
  bool IsEffectRegistered(int32_t) override { return registered; }
  // A ground launch prints its cell and the other kinds print their owner. A play time is printed
  // whenever it is set, even at 0, but a start delay only when it is not 0. Since Has compares
  // whole lines, an expected line without "play" also checks that no play time was given.
  void Launch(const CastLaunch& l) override {
    std::string line = "launch " + std::to_string(l.effect);
    if (l.how == CastLaunch::How::Attached) line += " attached";
    if (l.how == CastLaunch::How::Ground) line += " at " + std::to_string(l.cellX) + "," + std::to_string(l.cellY);
    else line += " on " + std::to_string(l.owner);
    if (l.playTime) line += " play " + std::to_string(*l.playTime);
    if (l.startDelay) line += " delay " + std::to_string(l.startDelay);
    Say(line);
  }
  void LaunchToward(int32_t effect, uint32_t from, uint32_t to) override {
    Say("toward " + std::to_string(effect) + " " + std::to_string(from) + ">" + std::to_string(to));
  }
  bool RestartEffect(uint32_t, int32_t) override { return false; }
  void ConsumeOrb(uint32_t owner, int32_t effect, int32_t) override {
    Say("orb " + std::to_string(effect) + " of " + std::to_string(owner));
  }
  void PlayWave(const char* wave) override { Say(std::string("wave ") + wave); }
  bool MinimumEffects() override { return low; }
  float CameraAngle() override { return camera; }
  void MessageActor(uint32_t id, ActorMsg msg, int64_t p1, int64_t p2) override {
    Say("msg " + std::to_string(MsgNumber(msg)) + " to " + std::to_string(id) + " " + std::to_string(p1) + "," +
        std::to_string(p2));
  }
  void ChangeState(uint32_t id, int32_t state) override {
    Say("state " + std::to_string(state) + " of " + std::to_string(id));
  }
  void FaceActor(uint32_t id, uint32_t toward) override {
    Say("face " + std::to_string(id) + ">" + std::to_string(toward));
  }
  void FaceCell(uint32_t id, int32_t x, int32_t y) override {
    Say("face " + std::to_string(id) + ">" + std::to_string(x) + "," + std::to_string(y));
  }
  void FreezeMotion(uint32_t id, uint32_t ms) override {
    Say("freeze " + std::to_string(id) + " " + std::to_string(ms));
  }
  void PlayAction(uint32_t id, int a, bool loop, uint32_t ms) override {
    Say("play " + std::to_string(a) + (loop ? " loop " + std::to_string(ms) : "") + " on " + std::to_string(id));
  }
  void SetMotionSpeed(uint32_t id, uint32_t v) override {
    Say("speed " + std::to_string(v) + " of " + std::to_string(id));
  }
  // The fraction is cut off, so the line shows whole numbers only.
  void SetFrameDelay(uint32_t, float d) override { Say("frame delay " + std::to_string(int(d))); }
  std::optional<std::pair<int, int>> MonsterSkillAction(uint32_t, int32_t) override { return std::pair{3, 0}; }
  void StartAction(uint32_t id, int a, bool loop) override {
    Say("action " + std::to_string(a) + (loop ? " loop" : "") + " on " + std::to_string(id));
  }
  void GroundScope(uint32_t caster, int32_t x, int32_t y, uint32_t t, int32_t skill) override {
    Say("scope " + std::to_string(skill) + " by " + std::to_string(caster) + " at " + std::to_string(x) + "," +
        std::to_string(y) + " for " + std::to_string(t));
  }
  // Differs from the 51,62 that Cast fills in, so a printed cell tells whether it came from the
  // packet or from an actor's position.
  std::pair<int32_t, int32_t> CellOf(uint32_t) override { return {7, 8}; }
  std::pair<int32_t, int32_t> CastInfo(int32_t, uint32_t, uint32_t) override { return castInfo; }
  // Writes its line before returning, so the attempt is visible even when `action` is false and no
  // action is registered.
  bool RunCastAction(int32_t skill, uint32_t, uint32_t) override {
    Say("cast action " + std::to_string(skill));
    return action;
  }
  bool RunCastEffect(int32_t skill, uint32_t, uint32_t) override {
    Say("cast effect " + std::to_string(skill));
    return action;
  }
  void RunCastAtPosition(int32_t skill, uint32_t, uint32_t, int32_t, int32_t) override {
    Say("cast at " + std::to_string(skill));
  }
  bool TargetLocksOff() override { return locksOff; }
  bool IsPlayerTargetSkill(int32_t skill) override { return skill == 28; }

  void Say(std::string line) { lines.push_back(std::move(line)); }
  bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Counts the lines that begin with the prefix, not those that contain it: "action" does not
  // count "cast action 19". A number at the end of a prefix also matches longer numbers, which is
  // why some prefixes end in a space.
  int Starting(std::string_view prefix) const {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

// The cell is filled in even when there is a target. Target 0 means a cast on the ground, and
// `silent` keeps its default unless the test sets it.
SkillCast Cast(uint32_t caster, uint32_t target, int skill, uint32_t time) {
  SkillCast c;
  c.sourceId = caster;
  c.targetId = target;
  c.x = 51, c.y = 62;
  c.skillId = static_cast<uint16_t>(skill);
  c.castTime = time;
  return c;
}

TEST(SkillCastRoutineTest, ChatLinesOfThePlayerAndPartyMembers) {
  Stage s;
  StartSkillCast(s, Cast(kPlayer, kStranger, 19, 1000));
  // The stranger's name is empty before "#": its name card, else message 1604.
  EXPECT_TRUE(s.Has("chat on ?1604: casts Skill19 colour 65535 kind 15"));
  s.lines.clear();
  s.cards[kStranger] = "Card";
  // A party member's line gains the "[Friend] " prefix and kind 16, where the player's own has no
  // prefix and kind 15.
  StartSkillCast(s, Cast(kMember, kStranger, 19, 1000));
  EXPECT_TRUE(s.Has("chat [Friend] on Card: casts Skill19 colour 65535 kind 16"));
  s.lines.clear();
  StartSkillCast(s, Cast(kPlayer, 0, 19, 1000));  // on the ground: two parts
  EXPECT_TRUE(s.Has("chat casts Skill19 colour 65535 kind 15"));
  s.lines.clear();
  // The lines are not cleared between these two casts and the silent one, so the counts below
  // cover all three together.
  for (const SkillCast& quiet : {Cast(kStranger, kPlayer, 19, 1000), Cast(kMonster, kPlayer, 19, 1000)}) {
    StartSkillCast(s, quiet);
  }
  SkillCast silent = Cast(kPlayer, kMember, 19, 1000);
  silent.silent = 1;
  StartSkillCast(s, silent);
  EXPECT_EQ(s.Starting("chat"), 0);
  EXPECT_EQ(s.Starting("announce"), 1);  // the stranger's; not the monster's nor the silent one
  // An unknown caster shows nothing at all.
  s.lines.clear();
  StartSkillCast(s, Cast(999, kPlayer, 19, 1000));
  EXPECT_TRUE(s.lines.empty());
}

TEST(SkillCastRoutineTest, CastTimeZeroStopsAfterTheSkillActionExceptTwoSkills) {
  struct Case {
    int skill;
    bool continues;
    int announced;  // 73 announces itself once more
  } const cases[] = {{19, false, 1}, {73, false, 2}, {5241, false, 1}, {271, true, 1}, {5203, true, 1}};
  // Each skill gets a new Stage because the checks count lines.
  for (const Case& c : cases) {
    Stage s;
    StartSkillCast(s, Cast(kPlayer, kMonster, c.skill, 0));
    // A state change comes after the point where a cast without cast time stops, so its line shows
    // whether the routine went on.
    EXPECT_EQ(s.Starting("state "), c.continues ? 1 : 0) << c.skill;
    EXPECT_EQ(s.Starting("msg 82"), 0) << c.skill;  // no cast bar without a cast time
    EXPECT_EQ(s.Starting("announce " + std::to_string(c.skill)), c.announced) << c.skill;
    EXPECT_TRUE(s.Has("cast action " + std::to_string(c.skill)) || c.skill == 271 || c.skill == 5203) << c.skill;
  }
  Stage s;
  StartSkillCast(s, Cast(kPlayer, kMonster, 5203, 0));
  // The orb is taken from the caster, 100, while both effects are launched on the target, 300,
  // after a delay.
  EXPECT_TRUE(s.Has("orb 1694 of 100"));
  EXPECT_TRUE(s.Has("launch 1711 on 300 delay 600"));
  EXPECT_TRUE(s.Has("launch 1712 on 300 delay 600"));
}

TEST(SkillCastRoutineTest, FrozenSkillsOnlyFreezeTheCaster) {
  for (int skill : {57, 62}) {
    for (uint32_t caster : {kPlayer, kMonster}) {
      Stage s;
      // With this on, a cast effect would appear as a launch line; unregistered, it would be
      // message 85. The list below rules out both forms.
      s.registered = true;
      StartSkillCast(s, Cast(caster, kMember, skill, 3000));
      EXPECT_TRUE(s.Has("freeze " + std::to_string(caster) + " 3000")) << skill;
      for (const char* never : {"announce", "msg 82", "msg 85", "launch", "action"})
        EXPECT_EQ(s.Starting(never), 0) << skill << " " << never;
    }
  }
  // Another monster skill gets the cast bar and the monster's action.
  Stage s;
  StartSkillCast(s, Cast(kMonster, kPlayer, 193, 3000));
  EXPECT_TRUE(s.Has("msg 82 to 300 3000,0"));
  EXPECT_TRUE(s.Has("action 16 loop on 300"));
  EXPECT_TRUE(s.Has("frame delay 10"));
}

TEST(SkillCastRoutineTest, CastEffectsByTheSwitchTheTablesAndTheAction) {
  Stage s;
  StartSkillCast(s, Cast(kPlayer, 0, 2217, 2000));
  EXPECT_TRUE(s.Has("msg 85 to 100 16,125"));  // the unregistered cast effect for 2000 / 16 frames
  EXPECT_TRUE(s.Has("launch 1277 on 100 play 2000"));
  EXPECT_TRUE(s.Has("launch 1261 on 100 play 2000"));
  EXPECT_EQ(s.Starting("msg 143 to 100"), 4);
  s.lines.clear();
  // Stays on for the 5262 casts below as well, until it is reset before the ground skill.
  s.low = true;
  StartSkillCast(s, Cast(kPlayer, 0, 2217, 2000));
  EXPECT_TRUE(s.Has("launch 1440 on 100 play 2000"));
  EXPECT_TRUE(s.Has("launch 1431 on 100 play 2000"));
  EXPECT_EQ(s.Starting("launch 1277"), 0);
  // Tables A and B when no action is registered; the action's own effects
  // instead when it is.
  s.lines.clear();
  StartSkillCast(s, Cast(kPlayer, 0, 5262, 900));
  EXPECT_TRUE(s.Has("launch 2180 on 100 play 900"));
  EXPECT_EQ(s.Starting("launch"), 1);
  s.lines.clear();
  s.action = true;
  StartSkillCast(s, Cast(kPlayer, 0, 5262, 900));
  EXPECT_EQ(s.Starting("launch"), 0);
  // Ground skills put their effect on the target cell; a registered cast
  // effect is launched on the caster.
  s.lines.clear();
  // `action` is still true from the step before, so this also shows that a registered action does
  // not hold back the effect on the ground cell.
  s.low = false, s.registered = true;
  StartSkillCast(s, Cast(kPlayer, 0, 2449, 900));
  EXPECT_TRUE(s.Has("launch 16 on 100"));
  EXPECT_TRUE(s.Has("launch 1290 at 51,62 play 900"));
}

TEST(SkillCastRoutineTest, QuadrantEffectOfTheCastersAngleOnScreen) {
  // The caster's angle and the camera's are added and wrapped at 360: 300 + 90 = 390 becomes 30
  // and gives 1349, like 45. A sum of 90 already belongs to the next quadrant (1347), while 0 and
  // 360 share 1351 with 270.
  struct Case {
    float angle, camera;
    bool low;
    int effect;
  } const cases[] = {{60, 30, false, 1347},  {45, 0, false, 1349},   {0, 0, false, 1351},  {200, 0, false, 1353},
                     {300, 90, false, 1349}, {300, 60, false, 1351}, {60, 30, true, 1486}, {270, 0, false, 1351}};
  for (const Case& c : cases) {
    Stage s;
    s.actors[kPlayer].angle = c.angle;
    s.camera = c.camera;
    s.low = c.low;
    StartSkillCast(s, Cast(kPlayer, 0, 2261, 500));
    EXPECT_TRUE(s.Has("launch " + std::to_string(c.effect) + " on 100")) << c.angle << "+" << c.camera;
    // Minimum effects change the quadrant effect, 1347 to 1486 for a sum of 90, and also launch
    // one effect fewer.
    EXPECT_EQ(s.Starting("launch"), c.low ? 3 : 4);
  }
}

TEST(SkillCastRoutineTest, TargetsAreMarkedOnTheGroundOrOnTheActor) {
  Stage s;
  StartSkillCast(s, Cast(kPlayer, 0, 19, 1600));
  EXPECT_TRUE(s.Has("face 100>51,62"));
  EXPECT_TRUE(s.Has("scope 19 by 100 at 51,62 for 1600"));
  s.lines.clear();
  // Kind 9 makes the monster a marked target and stays set for the later casts in this test.
  // Without it, the skill 28 case would find no lock for the wrong reason.
  s.actors[kMonster].kind = 9;
  StartSkillCast(s, Cast(kPlayer, kMonster, 2204, 1600));
  EXPECT_TRUE(s.Has("msg 81 to 100 300,0"));
  EXPECT_TRUE(s.Has("face 100>300"));
  // The mark goes to the target, while the lock, message 81, goes to the caster and names the
  // target. The 100 matches 1600 / 16, the same ratio as 2000 to 125 for the cast effect.
  EXPECT_TRUE(s.Has("msg 86 to 300 60,100"));
  EXPECT_TRUE(s.Has("msg 86 to 300 1448,100"));
  EXPECT_EQ(s.Starting("scope"), 0);
  // A player-target skill with both locks off is not locked on.
  s.lines.clear();
  StartSkillCast(s, Cast(kPlayer, kMonster, 28, 1600));
  EXPECT_EQ(s.Starting("msg 81"), 0);
  // The caster itself and a target that is gone get no mark.
  s.lines.clear();
  StartSkillCast(s, Cast(kPlayer, kPlayer, 19, 1600));
  // A missing target does not stop the cast as a missing caster does; it only goes unmarked, and
  // it is not treated as a cast on the ground either.
  StartSkillCast(s, Cast(kPlayer, 999, 19, 1600));
  EXPECT_EQ(s.Starting("msg 86"), 0);
  EXPECT_EQ(s.Starting("scope"), 0);
}

// A marked target (kind 9, or a displayed job 6018-6052) is locked on for the
// caster; a player-target skill only while a lock flag is on.
TEST(SkillCastRoutineTest, APlayerTargetSkillLocksOnlyWhileALockIsOn) {
  struct Case {
    uint8_t kind;
    int32_t job;
    bool locksOff;
    int skill;
    bool locked;
  };
  // Jobs 6017 and 6053 lie just outside the range and stay unlocked even with a lock flag on,
  // while 6018 and 6052 are its ends. Job 1002 is outside it, so those rows are marked by kind 9
  // alone.
  const Case cases[] = {
      {9, 1002, true, 28, false}, {9, 1002, false, 28, true}, {9, 1002, true, 19, true},
      {9, 1002, false, 19, true}, {0, 6018, true, 28, false}, {0, 6052, false, 28, true},
      {0, 6052, true, 19, true},  {0, 6053, false, 19, false}, {0, 6017, false, 28, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.job << " " << c.locksOff << " " << c.skill);
    Stage s;
    s.actors[kMonster].kind = c.kind;
    s.actors[kMonster].displayJob = c.job;
    s.locksOff = c.locksOff;
    StartSkillCast(s, Cast(kPlayer, kMonster, c.skill, 1600));
    // Comparing with `locked` checks both directions: the line must be there when a lock is
    // expected and absent when it is not.
    EXPECT_EQ(s.Has("msg 81 to 100 300,0"), c.locked);
  }
}

}  // namespace
