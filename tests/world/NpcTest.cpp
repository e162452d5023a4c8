// NPCs and companions: sprite folders by job, the actions of their states
// (with the homunculus's random attack motion), the decorative jobs, and the
// character NPC that is dressed only by an appear or full move record.
#include "PcFixture.h"
#include "platform/Rand.h"
#include "world/MsgEffect.h"
#include "world/Npc.h"

namespace actortest {
namespace {

class Npcs : public PcWorld {
 protected:
  CNpc* AddNpc(int32_t gid, int32_t job, int32_t kind) {
    CNpc* npc = AddActor<CNpc>(gid, 0);
    npc->objectType = kind;
    npc->SetJob(job);
    return npc;
  }
};

TEST(NpcSprites, FolderAndRenderJobByJob) {
  struct Case {
    int32_t job;
    const char* spr;
    int32_t renderJob;
  };
  const Case cases[] = {
      {45, "NPC\\x.spr", 45},          {10001, "NPC\\x.spr", 10001},      {6017, "인간족\\몸통\\x.spr", 0},
      {6046, "인간족\\몸통\\x.spr", 0}, {6016, "homun\\x.spr", 0},        {6047, "homun\\x.spr", 0},
      {6053, "몬스터\\x.spr", 6053},    {1002, "몬스터\\x.spr", 1002},     {20000, "몬스터\\x.spr", 20000},
  };
  for (const Case& c : cases) {
    const NpcSpriteFiles files = NpcSpriteFilesForJob(c.job, "x");
    EXPECT_EQ(files.spr, c.spr) << c.job;
    EXPECT_EQ(files.act.substr(0, files.act.size() - 4), files.spr.substr(0, files.spr.size() - 4)) << c.job;
    EXPECT_EQ(files.renderJob, c.renderJob) << c.job;
  }
}

TEST_F(Npcs, HomunculusAttacksAlternateAtRandom) {
  CNpc* homunculus = AddNpc(10, 6001, 8);
  int seen48 = 0, seen16 = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    platform::SRand(seed);
    const bool even = platform::Rand() % 2 == 0;
    platform::SRand(seed);
    homunculus->ChangeState(2, 0);
    EXPECT_EQ(homunculus->baseAction, even ? 48 : 16) << seed;
    (even ? seen48 : seen16)++;
  }
  EXPECT_GT(seen48, 0);
  EXPECT_GT(seen16, 0);
  CNpc* last = AddNpc(11, 6052, 8);
  for (int i = 0; i < 5; ++i) {
    last->ChangeState(2, 0);
    EXPECT_EQ(last->baseAction, 16);
  }
  CNpc* mercenary = AddNpc(12, 6020, 9);
  mercenary->ChangeState(2, 0);
  EXPECT_EQ(mercenary->baseAction, 80);
  mercenary->ChangeState(3, 0);
  EXPECT_EQ(mercenary->baseAction, 64);
  EXPECT_EQ(mercenary->isPickable, 0);
}

TEST_F(Npcs, HitKeepsTheStateDuringLongActions) {
  CNpc* monster = AddNpc(10, 1002, 5);
  monster->ChangeState(0, 0);
  monster->ChangeState(4, 0);
  EXPECT_EQ(monster->state, 4);
  EXPECT_EQ(monster->baseAction, 24);
  monster->ChangeState(7, 0);
  monster->SetAction(48, 0, 0);
  monster->ChangeState(4, 0);
  EXPECT_EQ(monster->state, 7);  // at action 40 or above: only the motion advances
  monster->pendingMotion[1] = 1;
  monster->SetAction(8, 0, 0);
  monster->ChangeState(4, 0);
  EXPECT_EQ(monster->state, 7);  // a pending motion holds the hit back
}

TEST_F(Npcs, DecorativeJobs) {
  CNpc* sinking = AddNpc(10, 104, 1);
  sinking->ySize = 3;
  sinking->pos.y = 0.0f;
  sinking->ChangeState(0, 0);
  sinking->ChangeState(0, 0);
  EXPECT_FLOAT_EQ(sinking->pos.y, -30.0f);
  // Job 104 repeats its effect every x size seconds.
  effects.registered.clear();
  sinking->xSize = 3;
  sinking->effectValue = 500;
  sinking->lastEffectTime = clock.TickMs();
  clock.Advance(3000);
  sinking->OnProcess();
  EXPECT_TRUE(effects.made.empty());
  clock.Advance(1);
  sinking->OnProcess();
  EXPECT_EQ(effects.made, std::vector<int32_t>{500});

  CNpc* area = AddNpc(11, 45, 1);
  area->ChangeState(0, 0);
  area->ChangeState(0, 0);
  EXPECT_EQ(area->xSize, 10);
  EXPECT_EQ(area->areaEffectStarted, 1);
  EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 321), 1);
  CNpc* doubled = AddNpc(12, 111, 1);
  doubled->xSize = 2;
  doubled->ChangeState(0, 0);
  EXPECT_EQ(doubled->xSize, 4);
}

class FakeMarks : public NpcMarks {
 public:
  explicit FakeMarks(CWorld& world) : world_(world) {}
  bool FindQuestMark(uint32_t id, int16_t& kind, uint16_t& icon) const override {
    auto it = records.find(id);
    if (it == records.end()) return false;
    kind = it->second.first;
    icon = it->second.second;
    return true;
  }
  CMsgEffect* MakeMsgEffect(int kind, const C3dVector&, uint32_t owner, bool) override {
    made.push_back(kind);
    auto effect = std::make_unique<CMsgEffect>(world_.ObjectsContext());
    CMsgEffect* raw = effect.get();
    raw->SendMsg(nullptr, 22, owner, 8, 0, 0);
    world_.AddObject(std::move(effect));
    return raw;
  }
  std::map<uint32_t, std::pair<int16_t, uint16_t>> records;
  std::vector<int> made;

 private:
  CWorld& world_;
};

TEST_F(Npcs, QuestMarkFollowsTheRecord) {
  FakeMarks marks(*world);
  services.marks = &marks;
  CNpc* npc = AddNpc(10, 100, 1);
  npc->OnProcess();
  EXPECT_EQ(npc->QuestMark(), nullptr);
  marks.records[10] = {3, 1};
  npc->OnProcess();
  ASSERT_NE(npc->QuestMark(), nullptr);
  CMsgEffect* first = npc->QuestMark();
  EXPECT_EQ(first->owner, npc);
  npc->OnProcess();
  EXPECT_EQ(marks.made, std::vector<int>{39});  // same kind and icon: kept
  marks.records[10] = {6, 1};
  npc->OnProcess();
  EXPECT_EQ(marks.made, (std::vector<int>{39, 60}));
  EXPECT_EQ(first->removeRequested, 1);
  EXPECT_NE(npc->QuestMark(), first);
  marks.records[10] = {9999, 0};
  CMsgEffect* second = npc->QuestMark();
  npc->OnProcess();
  EXPECT_EQ(npc->QuestMark(), nullptr);
  EXPECT_EQ(second->removeRequested, 1);
  world->Process();  // the removed marks go
  EXPECT_EQ(npc->questMarkKind, 9999);
  // A mark whose NPC goes is told so and ends.
  marks.records[10] = {2, 0};
  npc->OnProcess();
  CMsgEffect* third = npc->QuestMark();
  ASSERT_NE(third, nullptr);
  world->RemoveActor(10);
  EXPECT_EQ(third->owner, nullptr);
  EXPECT_FALSE(third->OnProcess());
}

TEST_F(Npcs, CharacterNpcIsDressedOnlyByAppearOrFullMove) {
  WriteWalker(folder, "body_4001_1_0_0", 8, 1);
  WriteWalker(folder, "head_1_3", 8, 1);
  auto* npc = AddActor<CCharacterNpc>(20, 4001);
  npc->SetJob(4001);
  EXPECT_EQ(npc->GetActRes(), nullptr);  // no job sprites of its own
  PcLookRecord r;
  r.accountId = 20;
  r.job = 4001;
  r.sex = 1;
  r.head = 3;
  npc->SendMsg(nullptr, 3, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(npc->Character(), nullptr);
  npc->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(npc->Character(), nullptr);
  npc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  ASSERT_NE(npc->Character(), nullptr);
  EXPECT_EQ(npc->Character()->LayerActName(kLayerBody), "sprite\\body_4001_1_0_0.act");
  EXPECT_EQ(npc->Character()->LayerActName(kLayerHead), "sprite\\head_1_3.act");
}

}  // namespace
}  // namespace actortest
