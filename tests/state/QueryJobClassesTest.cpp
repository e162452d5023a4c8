// Queries by job class: level caps, the skill-tree view, player and NPC job
// lookups, the current map's display name and the low-level party target.
#include <string>

#include "QueryFakes.h"
#include "StateFakes.h"
#include "script/LuaBridge.h"
#include "state/queries/IdPredicates.h"
#include "state/StartupServices.h"
#include "fakes/state/StartupServicesFakes.h"

namespace {

class JobClassTest : public statetest::StateTest {
 protected:
  JobClassTest() { UseQueries(queries); }
  // Replaces any earlier bridge and runs the code at once, so its globals exist when this returns.
  // A failed ASSERT ends only this helper; the test that called it goes on.
  void OpenBridge(std::string_view code) {
    cs->m_luaBridge = std::make_unique<script::CLuaBridge>();
    cs->m_luaBridge->Open();
    ASSERT_TRUE(cs->m_luaBridge->LoadBuffer(code.data(), code.size())) << code;
  }
  std::string Global(const char* name) { return cs->m_luaBridge->GetGlobalString(name); }

  statetest::FakeQueries queries;
};

TEST_F(JobClassTest, LevelCapsFollowTheFirstClassThatHolds) {
  JobEffectSettings& caps = cs->m_jobEffects;
  // Each cap is 100 plus its index, so an expected number tells which entry was read: 106 is
  // levelLimits[6]. The Doram and fourth-job caps are fields of their own and get values far from
  // these.
  for (int i = 0; i < 13; ++i) caps.levelLimits[i] = 100 + i;  // BaseLevel ... JobLevelUpperJob
  caps.baseLevelDoram = 200;
  caps.jobLevelDoram = 201;
  caps.baseLevel4th = 300;
  caps.jobLevel4th = 301;
  struct Case {
    int32_t job, base, jobLevel;
  } cases[] = {
      {0, 100, 106},     // novice: the default base cap, the novice job cap
      {7, 100, 108},     // a second job: the defaults
      {23, 100, 107},    // super novice
      {24, 100, 109},    // the shared cap of the transcendent second jobs and these
      {4001, 101, 106},  // upper novice
      {4008, 101, 109},
      {4023, 100, 106},
      {4045, 100, 107},
      {4054, 102, 110},  // third job
      {4190, 103, 112},  // 4190-4193: base Extend2, job cap G
      {4211, 104, 112},  // 4211 group: base UpperJob, job cap G
      {4218, 200, 201},  // Doram
      {4222, 100, 109},  // the shared job cap
      {4228, 100, 109},
      {4229, 104, 112},
      {4252, 300, 301},  // fourth job
      {4308, 300, 301},  // fourth before Doram
      {4302, 300, 301},
  };
  // Some jobs belong to more than one class, so the order of the checks decides. 4308 is also a
  // Doram job and 4302 is also in the 4211 group, yet both must give 300 and 301.
  for (const Case& c : cases) {
    EXPECT_EQ(cs->GetMaxBaseLevel(c.job), c.base) << c.job;
    EXPECT_EQ(cs->GetMaxJobLevel(c.job), c.jobLevel) << c.job;
  }
}

TEST_F(JobClassTest, SkillTreeViewWalksTheInheritanceFromTheTop) {
  // The script records instead of drawing: GetInheritJob keeps the job it was asked for and
  // returns the number of steps, and InitSkillTreeView appends "job,kind" to calls, so both the
  // order and the kinds can be compared.
  OpenBridge(R"(calls = {}
               steps = 3
               JobInheritTable = { [1] = 1, [2] = 0, [3] = 4054 }
               function GetInheritJob(job) inherited = job return steps end
               function InitSkillTreeView(job, kind) table.insert(calls, job .. "," .. kind) end)");
  cs->Character().job = 4054;
  cs->InitSkillTreeView();
  // The second argument is the exact length of the text and is counted by hand; it must change
  // together with the text.
  cs->m_luaBridge->LoadBuffer("joined = table.concat(calls, ';')", 33);
  // Step 3 (next step absent, a third job) 2; step 2 (job 0) 0; step 1 (its
  // next step has job 0) 0.
  EXPECT_EQ(Global("joined"), "4054,2;0,0;1,0");
  EXPECT_EQ(Global("inherited"), "4054");
  // The view is cleared once for the whole walk, not once for each of the three steps.
  EXPECT_EQ(queries.treeClears, 1);

  struct Case {
    int32_t job;
    int kind;
  } cases[] = {{7, 1},    {4008, 1}, {4252, 3}, {4239, 2}, {4242, 2}, {4243, 1}, {4218, 0}, {4220, 0},
               {4302, 3}, {4303, 3}, {4304, 2}, {4307, 2}, {4308, 1}, {4060, 2}};
  for (const Case& c : cases) {
    // A single step with job 7 as the next one: the next step is neither absent nor job 0, so the
    // kind depends on the listed job alone.
    std::string code = "calls = {} steps = 1 JobInheritTable = { [1] = " + std::to_string(c.job) + ", [2] = 7 }";
    cs->m_luaBridge->LoadBuffer(code.data(), code.size());
    cs->InitSkillTreeView();
    cs->m_luaBridge->LoadBuffer("joined = table.concat(calls, ';')", 33);
    EXPECT_EQ(Global("joined"), std::to_string(c.job) + "," + std::to_string(c.kind)) << c.job;
  }

  // No steps: nothing is cleared and nothing set up.
  int clears = queries.treeClears;
  cs->m_luaBridge->LoadBuffer("calls = {} steps = -1", 21);
  // A step count of -1 has to end the call before the clear, or the window would lose its old view
  // and get no new one.
  cs->InitSkillTreeView();
  EXPECT_EQ(queries.treeClears, clears);
  cs->RebuildSkillTree();
  EXPECT_EQ(queries.treeClears, clears);
  cs->m_luaBridge->LoadBuffer("steps = 1", 9);
  cs->RebuildSkillTree();
  EXPECT_EQ(queries.treeClears, clears + 1) << "the skill-tree refresh sets up the view";
}

TEST_F(JobClassTest, PlayerAndNpcJobLookups) {
  // Player jobs are 0 to 30 and 4001 to 5999, with both ends of each range included.
  for (auto [job, pc] : std::vector<std::pair<int32_t, bool>>{
           {-1, false}, {0, true}, {30, true}, {31, false}, {4000, false}, {4001, true}, {5999, true}, {6000, false}})
    EXPECT_EQ(IsPcJobId(job), pc) << job;

  // Actor 5 counts as an NPC by its kind, though job 0 alone would not do. Actor 6 has kind 0, so
  // its job is looked at: 45 is enough and 44 is not.
  queries.AddActor(5).kind = 6;
  queries.AddActor(6).kind = 0;
  EXPECT_TRUE(IsNpcActor(queries, 5, 0)) << "the world's kind decides first";
  EXPECT_TRUE(IsNpcActor(queries, 6, 45));
  EXPECT_FALSE(IsNpcActor(queries, 6, 44));
  EXPECT_TRUE(IsNpcActor(queries, 7, 10001)) << "not in the world: the job decides";
  EXPECT_FALSE(IsNpcActor(queries, 7, 1002));
  queries.gameMode = false;
  // Outside the game mode the actor and its kind are not seen, which leaves job 0, and that is not
  // an NPC.
  EXPECT_FALSE(IsNpcActor(queries, 5, 0));
}

class MapNames : public state::FakeStartupServices {
 public:
  // Puts the file name it was asked for in brackets, so the test can see the exact argument.
  std::string GetMapDisplayName(std::string_view mapFile) override { return "[" + std::string(mapFile) + "]"; }
};

TEST_F(JobClassTest, CurrentMapDisplayNameAsksWithTheRswName) {
  MapNames names;
  state::StateServices services = Fakes();
  // Only the startup service is swapped; the others stay the fixture's fakes. The state has to get
  // the set before it is asked for the name.
  services.startup = &names;
  cs->SetServices(services);
  ASSERT_TRUE(cs->SetMapName("prontera"));
  EXPECT_EQ(cs->GetCurrentMapDisplayName(), "[prontera.rsw]");
}

// The test starts from a case where everything holds and then breaks one condition at a time,
// restoring it before the next. A false answer therefore has one cause only.
TEST_F(JobClassTest, LowLevelPartyTargetNeedsEveryCondition) {
  constexpr int32_t kActor = 150000;
  cs->Status().baseLevel = 70;
  cs->Character().job = 7;
  cs->Party().lowLevelTargetEnabled = 1;
  statetest::FakeQueryActor& actor = queries.AddActor(kActor);
  actor.level = 50;
  // The actor's name in the world and the party entry's charName must match; this is what links
  // the actor to the party.
  queries.names[kActor] = "Friend";
  MemberInfo member;
  member.charName = "Friend";
  cs->Party().members = {member};
  EXPECT_TRUE(cs->CanTargetLowLevelPartyMember(kActor));

  cs->Status().baseLevel = 69;
  // 70 is the lowest own level that passes and 50, checked further down with 51, the highest for
  // the target.
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor));
  // A level of 99 rules out the level check as the reason for the next refusal.
  cs->Status().baseLevel = 99;
  cs->Character().job = 4030;  // a small-bodied job
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor));
  cs->Character().job = 7;
  cs->Party().lowLevelTargetEnabled = 0;
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor));
  cs->Party().lowLevelTargetEnabled = 1;
  actor.level = 51;
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor));
  actor.level = 10;
  queries.names[kActor] = "Stranger";
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor));
  queries.names[kActor] = "Friend";
  EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(kActor + 1)) << "not in the world";
  // True again after all the changes, which shows that every condition was put back and that the
  // refusal above came from the id alone.
  EXPECT_TRUE(cs->CanTargetLowLevelPartyMember(kActor));

  // The last two tests look at the id itself.
  for (int32_t id : {4001, 4021, 4030}) {
    statetest::FakeQueryActor& other = queries.AddActor(static_cast<uint32_t>(id));
    // Level, name and party entry are all in order for these actors, so only the id can turn them
    // away.
    other.level = 10;
    queries.names[static_cast<uint32_t>(id)] = "Friend";
    EXPECT_FALSE(cs->CanTargetLowLevelPartyMember(id)) << id;
  }
  // 4022 lies right next to the refused 4021 and must pass, which pins the edge of the refused
  // ids.
  statetest::FakeQueryActor& edge = queries.AddActor(4022);
  edge.level = 10;
  queries.names[4022] = "Friend";
  EXPECT_TRUE(cs->CanTargetLowLevelPartyMember(4022));
}

}  // namespace
