// The companion AI against a real Lua state in the test's game folder: what
// GetV answers, the move limit and the bytes of the three packets, the
// 140 ms throttle, a script that fails or never ends, and the user copy that
// is never overwritten.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "ActorFixture.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "world/actors/MercenaryAI.h"
#include "world/actors/Npc.h"
#include "world/actors/Player.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/MercenaryAIFakes.h"
#include "fakes/world/actors/NpcFakes.h"

namespace actortest {
namespace {

class FakeCompanions : public FakeCompanionState, public FakeCompanionInfo {
 public:
  uint32_t HomunculusId() const override { return homunculus; }
  uint32_t MercenaryId() const override { return mercenary; }
  int32_t AttackRange(int kind) const override { return kind == 0 ? 2 : 3; }
  uint32_t AttackInterval(int) const override { return 500; }
  int32_t GaugeWord(int kind, int index) const override { return (kind + 1) * 100 + index; }
  int32_t SpecialAction(int kind) const override { return kind == 0 ? special : 0; }
  void ClearSpecialAction(int) override { special = 0; }
  bool IsMyHomunculusId(uint32_t id) const override { return id == homunculus; }
  bool IsMyMercenaryId(uint32_t id) const override { return id == mercenary; }
  bool UserScript(int) const override { return user; }
  bool CompanionSkillRange(int kind, int32_t skill, int32_t& range) const override {
    auto it = skills.find({kind, skill});
    if (it == skills.end()) return false;
    range = it->second;
    return true;
  }
  int32_t SkillRange(int32_t skill, int32_t level) const override { return skill == 0 ? 0 : level + 1; }
  bool IsReachableCell(int x, int y) const override { return !blocked.count({x, y}); }
  bool IsPlayerTargetSkill(int32_t skill) const override { return playerTarget.count(skill) != 0; }
  std::map<std::pair<int, int32_t>, int32_t> skills;
  std::set<int32_t> playerTarget;
  std::set<std::pair<int, int>> blocked;
  uint32_t homunculus = 300, mercenary = 301;
  int32_t special = 0;
  bool user = false;
};

class CompanionAi : public ActorWorld {
 protected:
  CompanionAi() {
    services.companionState = &companions;
    services.companions = &companions;
    platform::SetMessageBoxSink([this](const platform::MessageBoxRequest& r) {
      boxes.push_back(r.caption + ": " + r.text);
      return platform::kIdOk;
    });
    homunculus = AddActor(300, 6001);
    homunculus->objectType = 8;
    world->CellToWorld(10, 10, homunculus->pos.x, homunculus->pos.z);
    homunculus->cellX = homunculus->cellY = 10;
    monster = AddActor(500, 1002);
    monster->cellX = 12, monster->cellY = 14;
    ai = std::make_unique<CMercenaryAI>(0, Context());
  }
  ~CompanionAi() override { platform::SetMessageBoxSink(nullptr); }
  void Script(const std::string& name, const std::string& text) {
    platform::MakeDirectory("AI");
    ASSERT_TRUE(platform::WriteFileAtomic(name, text.data(), text.size()));
  }
  // Runs the script's AI once (the throttle passed).
  void Tick() {
    clock.Advance(141);
    ai->Tick(300);
  }
  FakeCompanions companions;
  std::vector<std::string> boxes;
  TestActor* homunculus = nullptr;
  TestActor* monster = nullptr;
  std::unique_ptr<CMercenaryAI> ai;
};

TEST_F(CompanionAi, GetVAnswersByKind) {
  Script("AI\\AI.lua", R"(
    function AI(id)
      local x, y = GetV(1, 500)
      local hx, hy = GetV(1, 999)
      TraceValue(table.concat({GetV(0, id), x, y, hx, hy, GetV(2, id, 77), GetV(3, 500), GetV(4, id),
        GetV(7, id), GetV(8, GetV(0, id)), GetV(9, id), select('#', GetV(12, id)), select('#', GetV(99, id)),
        IsMonster(500), IsMonster(300), #GetActors()}, ","))
    end)");
  ASSERT_EQ(ai->LoadScript("AI\\AI.lua"), 0);
  Tick();
  ASSERT_EQ(mode.lines.size(), 1u);
  // player id, cell of 500, a missing actor, kind 2 hands back 77, state,
  // attack range, job % 6000, the player's gauge word 1, the homunculus's
  // gauge word 3, no kind 12 for the homunculus, nothing for 99, monster
  // test, actors (two and the player).
  EXPECT_EQ(mode.lines[0].text, "2000000,12,14,-1,-1,77,0,2,1,0,102,0,0,1,0,3");
  EXPECT_EQ(mode.lines[0].colour, 0x00FFFFu);
}

// Skill ranges of the companion's skill list, widened to the radius of the
// companion's target, and target cells moved toward the companion by them.
TEST_F(CompanionAi, SkillRangesAndCellsMovedTowardTheCompanion) {
  struct Radius : FakeActorScripts {
    double NpcLocationRadius(int32_t job) override { return job == 1002 ? 6.0 : 0.0; }
  } radius;
  companions.skills = {{{0, 8001}, 3}, {{1, 8201}, 9}};
  double out[2] = {};
  struct Case {
    int kind;
    int32_t skill, level;
    bool targeted;  // the homunculus aims at the monster (radius 6)
    double want;
  };
  const Case cases[] = {
      {6, 8001, 0, false, 3},   // the skill record's range
      {14, 8001, 4, false, 5},  // the game mode's range at the level
      {6, 8201, 0, false, 1},   // a mercenary skill: not in the homunculus list
      {6, 8001, 0, true, 6},    // the target's radius when larger
      {14, 8001, 9, true, 10},  // ... not when smaller
  };
  for (const Case& c : cases) {
    services.scripts = c.targeted ? &radius : nullptr;
    homunculus->targetGid = c.targeted ? 500 : 0;
    EXPECT_EQ(ai->GetV(c.kind, 300, c.skill, c.level, out), 1);
    EXPECT_EQ(out[0], c.want) << c.kind << " " << c.skill << " " << c.level << " " << c.targeted;
  }
  services.scripts = nullptr;
  homunculus->targetGid = 0;

  // The monster at (12, 14), the homunculus at (10, 10): with a range the
  // cell comes that far along the line toward the homunculus.
  struct CellCase {
    int32_t skill, level;
    int cx, cy;  // the homunculus's cell
    std::set<std::pair<int, int>> blocked;
    double x, y;
  };
  const CellCase cells[] = {
      {0, 0, 10, 10, {}, 12, 14},           // no skill and no radius: unchanged
      {8001, 4, 10, 10, {}, 9, 9},          // range 5: 12 - 0.447*5, 14 - 0.894*5 truncated
      {8001, 1, 12, 20, {}, 12, 12},        // straight along the column: toward smaller y all the same
      {8001, 4, 15, 18, {}, 15, 10},        // at larger x and y: x + 0.6*5, y - 0.8*5
      {8001, 4, 10, 10, {{9, 9}}, 10, 10},  // blocked and nothing on the way: the companion's cell
  };
  for (const CellCase& c : cells) {
    homunculus->cellX = c.cx, homunculus->cellY = c.cy;
    companions.blocked = c.blocked;
    EXPECT_EQ(ai->GetV(13, 500, c.skill, c.level, out), 2);
    EXPECT_EQ(out[0], c.x) << c.skill << " " << c.cy;
    EXPECT_EQ(out[1], c.y) << c.skill << " " << c.cy;
  }
  // The player's and the companions' own cells are never moved.
  EXPECT_EQ(ai->GetV(13, 300, 8001, 4, out), 2);
  EXPECT_EQ(out[0], homunculus->cellX);
  EXPECT_EQ(out[1], homunculus->cellY);

  // Nor are those of the player's other own units (its pet, a summoned
  // unit): only a stranger on the same cell comes toward the homunculus.
  homunculus->cellX = homunculus->cellY = 10;
  companions.blocked = {};
  client.companions = {700, 701};
  const struct {
    uint32_t id;
    double x, y;
  } owners[] = {{700, 12, 14}, {701, 12, 14}, {702, 9, 9}};
  for (const auto& o : owners) {
    TestActor* unit = AddActor(static_cast<int32_t>(o.id), 1002);
    unit->cellX = 12, unit->cellY = 14;
    EXPECT_EQ(ai->GetV(13, o.id, 8001, 4, out), 2);
    EXPECT_EQ(out[0], o.x) << o.id;
    EXPECT_EQ(out[1], o.y) << o.id;
  }
}

// A script's skill orders go out only for a homunculus or mercenary skill that
// its list holds; the skill-on-actor order answers 1 for a skill aimed at the
// player's kind of target.
TEST_F(CompanionAi, SkillOrdersTakeOnlyCompanionSkills) {
  companions.skills = {{{0, 8001}, 3}, {{0, 8002}, 3}, {{1, 8201}, 3}, {{0, 28}, 3}};
  companions.playerTarget = {8002, 28};
  struct Case {
    int32_t skill;
    bool sent;
    const char* result;
  };
  const Case cases[] = {
      {8001, true, "nil"},   // a homunculus skill of the list
      {8002, true, "1"},     // ... aimed at the player's kind of target
      {8201, true, "nil"},   // a mercenary skill of the mercenary list
      {8003, false, "nil"},  // a homunculus skill the list does not hold
      {28, false, "nil"},    // a player's skill, whatever the list says
  };
  for (const Case& c : cases) {
    Script("AI\\AI.lua", "function AI(id) local r = SkillObject(id, 2, " + std::to_string(c.skill) +
                             ", 500) TraceValue(tostring(r)) SkillGround(id, 2, " + std::to_string(c.skill) + ", 12, 14) end");
    ai = std::make_unique<CMercenaryAI>(0, Context());
    ASSERT_EQ(ai->LoadScript("AI\\AI.lua"), 0);
    mode.modeMsgs.clear();
    mode.lines.clear();
    Tick();
    const std::vector<std::pair<int32_t, intptr_t>> sent = {{69, c.skill}, {26, 0}, {70, 0}, {26, 0}};
    ASSERT_EQ(mode.modeMsgs.size(), c.sent ? 4u : 0u) << c.skill;
    for (size_t i = 0; c.sent && i < sent.size(); ++i) {
      EXPECT_EQ(mode.modeMsgs[i].first, sent[i].first) << c.skill << " " << i;
      if (sent[i].first == 69) {
        EXPECT_EQ(mode.modeMsgs[i].second, c.skill);
      }
    }
    ASSERT_EQ(mode.lines.size(), 1u) << c.skill;
    EXPECT_EQ(mode.lines[0].text, c.result) << c.skill;
  }
}

TEST_F(CompanionAi, IsMonsterByKindAndMapRules) {
  TestActor* pet = AddActor(501, 1002);
  pet->objectType = 7;
  AddActor(600, 4001);  // a stranger
  AddActor(601, 4001);  // in the player's party
  AddActor(602, 4001)->SetGuildId(77);  // in the player's guild (its member list not come)
  TestActor* hiddenStranger = AddActor(603, 4001);
  hiddenStranger->option = 0x2;
  AddActor(604, 4001)->SetGuildId(78);  // listed as a guild member, of another guild
  AddActor(605, 4001);                  // without a guild
  world->CreatePlayer();
  world->player->gid = static_cast<int32_t>(client.accountId);
  client.party = {601};
  client.guildMembers = {604};
  struct Row {
    int flag;  // the world's map flag set (-1: none)
    uint32_t id;
    int expected;
    int32_t playerGuild = 77;
  };
  const Row rows[] = {
      {-1, 500, 1}, {-1, 501, 0}, {-1, 600, 0},                               // a plain map: monsters only
      {0, 600, 1},  {0, 601, 0},  {0, 602, 1},  {0, 603, 0}, {0, 501, 1},     // free for all: outside the party
      {3, 600, 1},  {3, 601, 0},                                              // the fourth flag as the first
      {1, 600, 1},  {1, 601, 1},  {1, 602, 0},  {1, 300, 0},                  // guild maps: outside the guild
      {1, 604, 1},                                                            // by its guild id, not the list
      {1, 605, 1, 0},                                                         // no guild is nobody's guild
  };
  for (const Row& row : rows) {
    for (int& f : world->mapFlags) f = 0;
    if (row.flag >= 0) world->mapFlags[row.flag] = 1;
    world->player->SetGuildId(row.playerGuild);
    EXPECT_EQ(ai->IsMonster(row.id), row.expected) << row.flag << " " << row.id;
  }
}

TEST_F(CompanionAi, PacketsAndTheMoveLimit) {
  Script("AI\\AI.lua", R"(
    function AI(id)
      Move(id, 20, 24)   -- 10 + 14 = 24 cells: sent
      Move(id, 21, 24)   -- 25 cells: nothing
      Move(999, 11, 11)  -- not a companion: nothing
      Attack(id, 500)
      Attack(id, 500)    -- within the attack interval: nothing
      MoveToOwner(id)
    end)");
  ASSERT_EQ(ai->LoadScript("AI\\AI.lua"), 0);
  Tick();
  ASSERT_EQ(mode.packets.size(), 3u);
  EXPECT_EQ(mode.packets[0], (std::vector<uint8_t>{0x32, 0x02, 0x2C, 0x01, 0, 0, 20 >> 2, uint8_t((20 << 6) | ((24 >> 4) & 0x3F)),
                                                    uint8_t(24 << 4)}));
  EXPECT_EQ(mode.packets[1], (std::vector<uint8_t>{0x33, 0x02, 0x2C, 0x01, 0, 0, 0xF4, 0x01, 0, 0, 0}));
  EXPECT_EQ(mode.packets[2], (std::vector<uint8_t>{0x34, 0x02, 0x2C, 0x01, 0, 0}));
}

TEST_F(CompanionAi, ScriptRunsAtMostEvery140Ms) {
  Script("AI\\AI.lua", "n = 0\nfunction AI(id) n = n + 1 TraceValue(tostring(n)) end");
  ASSERT_EQ(ai->LoadScript("AI\\AI.lua"), 0);
  clock.Advance(141);
  ai->Tick(300);
  ai->Tick(300);
  clock.Advance(139);
  ai->Tick(300);
  EXPECT_EQ(mode.lines.size(), 1u);
  clock.Advance(1);
  ai->Tick(300);
  EXPECT_EQ(mode.lines.size(), 2u);
  // The eating hold: one tick starts it without the script, 3000 ms end it.
  companions.special = 29;
  clock.Advance(200);
  ai->Tick(300);
  EXPECT_EQ(mode.lines.size(), 2u);
  EXPECT_EQ(homunculus->baseAction, 56);
  clock.Advance(3001);
  ai->Tick(300);
  EXPECT_EQ(companions.special, 0);
  EXPECT_EQ(mode.lines.size(), 3u);
}

TEST_F(CompanionAi, FailingAndEndlessScriptsCloseOnce) {
  Script("AI\\AI.lua", "function AI(id) error('broken') end");
  ASSERT_EQ(ai->LoadScript("AI\\AI.lua"), 0);
  Tick();
  EXPECT_FALSE(ai->HasState());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("AI.lua error"), std::string::npos);
  EXPECT_NE(boxes[0].find("broken"), std::string::npos);

  auto endless = std::make_unique<CMercenaryAI>(0, Context());
  endless->SetInstructionBudget(100000);
  Script("AI\\loop.lua", "function AI(id) while true do end end");
  ASSERT_EQ(endless->LoadScript("AI\\loop.lua"), 0);
  clock.Advance(141);
  EXPECT_EQ(endless->Tick(300), 1);
  EXPECT_FALSE(endless->HasState());
  EXPECT_EQ(boxes.size(), 2u);
  // The sandbox has no programs to start.
  auto sandboxed = std::make_unique<CMercenaryAI>(0, Context());
  Script("AI\\os.lua", "os.execute('true')");
  EXPECT_EQ(sandboxed->LoadScript("AI\\os.lua"), 3);
  EXPECT_EQ(boxes.size(), 3u);
}

// A script that fails while running is loaded again on the companion's next
// frame: the player's mended copy runs without a new summons.
TEST_F(CompanionAi, AFailingScriptIsLoadedAgainOnTheNextFrame) {
  Script("AI\\AI.lua", "function AI(id) error('broken') end");
  auto* npc = AddActor<CNpc>(300, 0);
  npc->SetJob(6001);
  npc->OnProcess();  // makes the AI
  npc->OnProcess();  // loads the script
  ASSERT_TRUE(npc->IsAIRunning());
  clock.Advance(141);
  npc->OnProcess();  // runs it: the error closes it
  EXPECT_FALSE(npc->IsAIRunning());
  auto AiBoxes = [this] {
    std::vector<std::string> ai;
    for (const std::string& box : boxes)
      if (box.find("AI.lua error") != std::string::npos) ai.push_back(box);
    return ai;
  };
  ASSERT_EQ(AiBoxes().size(), 1u);
  EXPECT_NE(AiBoxes()[0].find("broken"), std::string::npos);
  Script("AI\\AI.lua", "function AI(id) TraceValue('mended') end");
  npc->OnProcess();  // the next frame loads it again
  EXPECT_TRUE(npc->IsAIRunning());
  clock.Advance(141);
  npc->OnProcess();
  ASSERT_EQ(mode.lines.size(), 1u);
  EXPECT_EQ(mode.lines[0].text, "mended");
  EXPECT_EQ(AiBoxes().size(), 1u);
}

// A script that keeps failing is loaded again on every frame after a failure
// but shows one error box, whether it fails to run or to load; once it has run
// without an error, a new failure shows a box again.
TEST_F(CompanionAi, AScriptThatKeepsFailingShowsOneBoxUntilItRunsAgain) {
  auto* npc = AddActor<CNpc>(300, 0);
  npc->SetJob(6001);
  npc->OnProcess();  // makes the AI
  auto aiBoxes = [this] {
    std::vector<std::string> ai;
    for (const std::string& box : boxes)
      if (box.find("AI.lua error") != std::string::npos) ai.push_back(box);
    return ai;
  };
  const struct {
    const char* what;
    const char* script;
    size_t boxes;
    bool ran;
  } steps[] = {
      {"failing while it runs", "function AI(id) error('broken') end", 1, false},
      {"failing to load", "function AI(id", 1, false},
      {"mended: three good runs, then a failure again",
       "n = 0\nfunction AI(id) n = n + 1 TraceValue('ran') if n == 4 then error('again') end end", 2, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    Script("AI\\AI.lua", step.script);
    mode.lines.clear();
    for (int frame = 0; frame < 20; ++frame) {  // a second of frames: seven runs
      clock.Advance(50);
      npc->OnProcess();
    }
    EXPECT_EQ(aiBoxes().size(), step.boxes);
    EXPECT_EQ(!mode.lines.empty(), step.ran);
  }
  ASSERT_FALSE(aiBoxes().empty());
  EXPECT_NE(aiBoxes().back().find("again"), std::string::npos);
}

TEST_F(CompanionAi, TheCompanionLoadsItsScriptAndKeepsTheUserCopy) {
  Script("AI\\AI.lua", "function AI(id) TraceValue('default') end");
  companions.user = true;
  platform::MakeDirectory("AI\\USER_AI");
  Script("AI\\USER_AI\\AI.lua", "function AI(id) TraceValue('mine') end");
  auto* npc = AddActor<CNpc>(300, 0);
  npc->SetJob(6001);
  npc->OnProcess();  // makes the AI
  ASSERT_NE(npc->Ai(0), nullptr);
  EXPECT_FALSE(npc->IsAIRunning());
  npc->OnProcess();  // loads the user copy
  EXPECT_TRUE(npc->IsAIRunning());
  EXPECT_FALSE(npc->IsSecondAIRunning());
  EXPECT_FALSE(monster->IsAIRunning());
  clock.Advance(141);
  npc->OnProcess();
  ASSERT_EQ(mode.lines.size(), 1u);
  EXPECT_EQ(mode.lines[0].text, "mine");
  auto text = platform::ReadWholeFile("AI\\USER_AI\\AI.lua");
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->begin(), text->end()), "function AI(id) TraceValue('mine') end");
  // Without a user copy the default one is copied there.
  platform::RemoveFile("AI\\USER_AI\\AI.lua");
  EXPECT_EQ(CMercenaryAI::PrepareUserScript("AI.lua"), "AI\\USER_AI\\AI.lua");
  text = platform::ReadWholeFile("AI\\USER_AI\\AI.lua");
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->begin(), text->end()), "function AI(id) TraceValue('default') end");
}

}  // namespace
}  // namespace actortest
