// The skill-effect scripts' launchers against real Lua: a skill the script
// describes, one it does not, hostile counts and failing script functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SkillEffectFakes.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"

namespace {

using script::CLuaBridge;
using statetest::AsActor;
using statetest::FakeActor;

// Skill 10 is fully described; 11 gives hostile counts; 12 has failing count
// functions; 13 fails on its second effect and has no target effects; 14
// aims nothing; 20 is not described (its functions answer all the same); 99
// breaks the description function itself.
constexpr char kScript[] = R"(
local described = { [10] = true, [11] = true, [12] = true, [13] = true, [14] = true }
function HaveSkillEffectInfo(s)
  if s == 99 then error("broken skill table") end
  return described[s] == true
end
function GetBeginEffectID(s) return s + 1000 end
function GetEffectWaveFileName(s) if s == 13 then return "" end return "cast" .. s .. ".wav" end
function GetTargetEffectWaveFileName(s) return "hit" .. s .. ".wav" end
local caster = { [10] = {300, -1, 45, 999}, [13] = {300, 301, 302}, [14] = {45}, [20] = {300} }
local target = { [10] = {301, 46}, [13] = {}, [14] = {46}, [20] = {301} }
local ground = { [10] = {302, -1, 47}, [13] = {47}, [14] = {}, [20] = {302} }
local function count(t, s)
  if s == 11 then return 2000000000 end
  if s == 12 then error("no count") end
  return #(t[s] or {})
end
local function id(t, s, i)
  if s == 11 then return 300 end
  if s == 13 and i == 2 then error("bad effect") end
  return t[s][i]
end
function GetEffectNum(s) return count(caster, s) end
function GetEffectID(s, i) return id(caster, s, i) end
function GetTargetEffectNum(s) if s == 11 then return -5 end return count(target, s) end
function GetTargetEffectID(s, i) return id(target, s, i) end
function GetGroundEffectNum(s) return count(ground, s) end
function GetGroundEffectID(s, i) return id(ground, s, i) end
function IsOnTarget(s) return s == 10 end
)";

class ScriptedSkillEffects : public ::testing::Test {
 protected:
  ScriptedSkillEffects() {
    bridge->Open();
    EXPECT_TRUE(bridge->LoadBuffer(kScript, sizeof kScript - 1));
    port.registered = {300, 301, 302};
    port.refusedActorEffects = {999};
    caster.id = 7;
    caster.pos = C3dVector(10, 0, 20);
    target.id = 8;
    target.pos = C3dVector(30, -5, 40);
  }
  std::string Caster(int32_t skill, FakeActor* from, FakeActor* to, bool expected = true) {
    port.log.clear();
    EXPECT_EQ(state::LaunchScriptedSkillEffect(bridge.get(), port, skill, 3, from ? AsActor(*from) : nullptr,
                                               to ? AsActor(*to) : nullptr),
              expected)
        << skill;
    return port.Joined();
  }
  std::string Target(int32_t skill, bool expected = true) {
    port.log.clear();
    EXPECT_EQ(state::LaunchScriptedTargetEffect(bridge.get(), port, skill, 3, AsActor(caster), AsActor(target)),
              expected)
        << skill;
    return port.Joined();
  }
  std::string Ground(int32_t skill, bool expected = true) {
    port.log.clear();
    EXPECT_EQ(state::LaunchScriptedGroundEffect(bridge.get(), port, skill, 1.5f, 2.5f, 3.5f), expected) << skill;
    return port.Joined();
  }

  platform::RecordingMessageBoxSink boxes;
  std::unique_ptr<CLuaBridge> bridge = std::make_unique<CLuaBridge>();
  statetest::LoggingEffectPort port;
  FakeActor caster, target;
};

TEST_F(ScriptedSkillEffects, CasterSideLaunchesWhatTheScriptGives) {
  struct Case {
    const char* name;
    FakeActor* from;
    FakeActor* to;
    const char* log;
  };
  const Case cases[] = {
      {"caster and target", &caster, &target,
       "wave cast10.wav\n"
       "manager owner 7 type 300 at (10.00, 0.00, 20.00) target 8 extra -1\n"
       "actor 7 effect 45\n"
       "  msg 14 (30.00, -5.00, 40.00)\n"
       "actor 7 effect 999\n"},
      // The manager effect of a caster on itself has no target.
      {"on itself", &caster, &caster,
       "wave cast10.wav\n"
       "manager owner 7 type 300 at (10.00, 0.00, 20.00) target 0 extra -1\n"
       "actor 7 effect 45\n"
       "  msg 14 (10.00, 0.00, 20.00)\n"
       "actor 7 effect 999\n"},
      // Actor effects need a caster; the manager's does not.
      {"no caster", nullptr, &target,
       "wave cast10.wav\n"
       "manager owner 0 type 300 at (0.00, 0.00, 0.00) target 8 extra -1\n"},
      // The actor effect is not aimed without a target.
      {"no target", &caster, nullptr,
       "wave cast10.wav\n"
       "manager owner 7 type 300 at (10.00, 0.00, 20.00) target 0 extra -1\n"
       "actor 7 effect 45\n"
       "actor 7 effect 999\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Caster(10, c.from, c.to), c.log) << c.name;
  // IsOnTarget false: launched but not aimed.
  EXPECT_EQ(Caster(14, &caster, &target), "wave cast14.wav\nactor 7 effect 45\n");
}

TEST_F(ScriptedSkillEffects, TargetAndGroundSidesLaunchWhatTheScriptGives) {
  EXPECT_EQ(Target(10),
            "wave hit10.wav\n"
            "manager owner 8 type 301 at (30.00, -5.00, 40.00) target 0 extra -1\n"
            "actor 8 effect 46\n");
  // A count of 0 plays the wave and still answers for the skill.
  EXPECT_EQ(Target(13), "wave hit13.wav\n");
  EXPECT_EQ(Ground(10),
            "wave cast10.wav\n"
            "manager owner 0 type 302 at (1.50, 2.50, 3.50) target 0 extra -1\n"
            "point 47 at (1.50, 2.50, 3.50) param 60\n");
  EXPECT_EQ(state::GetSkillBeginEffectId(bridge.get(), 10), 1010);
}

TEST_F(ScriptedSkillEffects, SkillsTheScriptDoesNotDescribeLaunchNothing) {
  for (int32_t skill : {20, 99}) {
    EXPECT_EQ(Caster(skill, &caster, &target, false), "");
    EXPECT_EQ(Target(skill, false), "");
    EXPECT_EQ(Ground(skill, false), "");
    // GetBeginEffectID would answer, but the skill is not described.
    EXPECT_EQ(state::GetSkillBeginEffectId(bridge.get(), skill), -1) << skill;
  }
  // Without scripts, or with scripts that lack the functions: nothing, and
  // no error is reported for the missing function.
  boxes.Clear();
  EXPECT_FALSE(state::LaunchScriptedGroundEffect(nullptr, port, 10, 0, 0, 0));
  EXPECT_EQ(state::GetSkillBeginEffectId(nullptr, 10), -1);
  CLuaBridge empty;
  empty.Open();
  EXPECT_FALSE(state::LaunchScriptedTargetEffect(&empty, port, 10, 1, AsActor(caster), AsActor(target)));
  EXPECT_EQ(state::GetSkillBeginEffectId(&empty, 10), -1);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ScriptedSkillEffects, HostileCountsAreCut) {
  // Two billion effects: at most 64 are asked for and launched.
  for (const std::string& log : {Caster(11, &caster, &target), Ground(11)}) {
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1 + state::kMaxScriptedEffects) << log.substr(0, 80);
    EXPECT_NE(log.find("type 300"), std::string::npos);
  }
  // A negative count launches nothing.
  EXPECT_EQ(Target(11), "wave hit11.wav\n");
}

TEST_F(ScriptedSkillEffects, FailingScriptCalls) {
  boxes.Clear();
  // A failing count: false on the caster side, true on the target and ground
  // sides, the waves played before it.
  EXPECT_EQ(Caster(12, &caster, &target, false), "wave cast12.wav\n");
  EXPECT_EQ(Target(12), "wave hit12.wav\n");
  EXPECT_EQ(Ground(12), "wave cast12.wav\n");
  // A failing effect id skips that one effect only.
  EXPECT_EQ(Caster(13, &caster, &target),
            "manager owner 7 type 300 at (10.00, 0.00, 20.00) target 8 extra -1\n"
            "manager owner 7 type 302 at (10.00, 0.00, 20.00) target 8 extra -1\n");
  // The script errors are reported, the broken description function too.
  EXPECT_EQ(Target(99, false), "");
  EXPECT_EQ(boxes.Count(), 5u);
}

}  // namespace
