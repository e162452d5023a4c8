// NPCs and companions: sprite folders by job, the actions of their states
// (with the homunculus's random attack motion), the decorative jobs, and the
// character NPC that is dressed only by an appear or full move record.
#include "PcFixture.h"

#include <map>

#include "platform/Rand.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Npc.h"
#include "world/sprites/CharacterRender.h"
#include "fakes/world/actors/ActorPortsFakes.h"
#include "fakes/world/actors/ActorVisualPortsFakes.h"
#include "fakes/world/actors/NpcFakes.h"
#include "fakes/world/actors/PlayerFakes.h"
#include "world/actors/ActorRecords.h"
#include "world/actors/Player.h"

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

// A monster back at its stand after walking, attacking or a hit attacks
// plainly: the stand keeps its start time apart from the flag of the
// counter-attack's effect (131, with its sound).
TEST_F(Npcs, AMonsterBackAtItsStandAttacksWithoutTheCounterEffect) {
  CNpc* monster = AddNpc(10, 1002, 5);
  CNpc* target = AddNpc(11, 1002, 5);
  for (int from : {1, 2, 4}) {
    monster->ChangeState(from, 0);
    monster->ChangeState(0, 0);
    effects.made.clear();
    ACTSTRUCT attack;
    attack.actionType = 0;
    attack.targetGid = target->gid;
    attack.damage = 5;
    monster->SendMsg(nullptr, ActorMsg::Action, RecordParam(&attack), 0, 0, 0);
    EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 131), 0) << "from state " << from;
  }
}

TEST_F(Npcs, AHitsFlashColourLastsAHundredMilliseconds) {
  CNpc* monster = AddNpc(10, 1002, 5);
  CPc* character = AddActor<CPc>(11, 0);
  for (CGameActor* actor : {static_cast<CGameActor*>(monster), static_cast<CGameActor*>(character)}) {
    actor->useForcedColor = 1;
    actor->forcedColor = 0xFF042BA4u;
    actor->createTime = platform::GetTickMs();
    clock.Advance(100);
    actor->OnProcess();
    EXPECT_EQ(actor->useForcedColor, 1);
    EXPECT_EQ(actor->forcedColor, 0xFF042BA4u);
    clock.Advance(1);
    actor->OnProcess();
    EXPECT_EQ(actor->useForcedColor, 0);
    EXPECT_EQ(actor->forcedColor, 0xFFFF0000u);
  }
}

TEST_F(Npcs, MonstersAreSilentWhileThePlayerLiesDeadAndPetsAlways) {
  class NpcFrameSoundVisuals : public FakeActorVisuals {
   public:
    bool IsPlayerInState3() const override { return dead; }
    bool dead = false;
  } visuals;
  services.visuals = &visuals;
  WriteWalker(folder, "npcsound", 8, 4, 8, 16, {"step.wav"}, 2);
  struct Case {
    int kind;
    bool dead;
    bool heard;
  };
  const Case cases[] = {{5, false, true}, {5, true, false}, {7, false, false}, {1, true, true}};
  int32_t gid = 20;
  for (const Case& c : cases) {
    sounds.waves.clear();
    visuals.dead = c.dead;
    CNpc* npc = AddNpc(gid++, 1002, c.kind);
    npc->SetActRes("npcsound.act");
    npc->SetSprRes("npcsound.spr");
    npc->SetAction(0, 0, 0);
    for (int frame = 0; frame < 40; ++frame) {  // the stand loop passes its sound's motion
      clock.Advance(20);
      npc->OnProcess();
    }
    EXPECT_EQ(!sounds.waves.empty(), c.heard) << c.kind << " " << c.dead;
  }
  services.visuals = nullptr;
}

TEST_F(Npcs, DecorativeJobs) {
  CNpc* sinking = AddNpc(10, 104, 1);
  sinking->marks.ySize = 3;
  sinking->pos.y = 0.0f;
  sinking->ChangeState(0, 0);
  sinking->ChangeState(0, 0);
  EXPECT_FLOAT_EQ(sinking->pos.y, -30.0f);
  // Job 104 repeats its effect every x size seconds.
  effects.registered.clear();
  sinking->marks.xSize = 3;
  sinking->marks.headValue = 500;  // the record's effect value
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
  EXPECT_EQ(area->XSize(), 10);
  EXPECT_EQ(area->areaEffectStarted, 1);
  EXPECT_EQ(std::count(effects.made.begin(), effects.made.end(), 321), 1);
  CNpc* doubled = AddNpc(12, 111, 1);
  doubled->marks.xSize = 2;
  doubled->ChangeState(0, 0);
  EXPECT_EQ(doubled->XSize(), 4);
}

// The actors of each kind as their frame steps differ: a monster, a pet, the
// pick-box NPC (job 111), another player's character and the player.
struct FrameStepCase {
  const char* what;
  bool bodyHold;     // the frame holds the motion of a body state 1 or 2
  bool bodyCounter;  // the frame runs the option effects and their counter
};
constexpr FrameStepCase kFrameStepCases[] = {
    {"monster", true, true}, {"pet", true, true},     {"pick-box npc", false, false},
    {"other player", false, true}, {"player", true, true},
};

class NpcFrameSteps : public Npcs {
 protected:
  CGameActor* Make(const FrameStepCase& c) {
    const std::string what = c.what;
    if (what == "monster") return AddNpc(gid_++, 1002, 5);
    if (what == "pet") return AddNpc(gid_++, 1002, 7);
    if (what == "pick-box npc") return AddNpc(gid_++, 111, 1);
    if (what == "other player") return AddActor<CPc>(gid_++, 0);
    return world->player ? world->player : world->CreatePlayer();
  }
  int32_t gid_ = 100;
};

// A body state of stone (1) or ice (2) holds the motion again in every frame
// of the actors that run the check, after anything let it go; other body
// states leave it, and other players' characters and the pick-box NPC do not
// check.
TEST_F(NpcFrameSteps, TheBodyStateHoldsTheMotionAgainEachFrame) {
  for (const FrameStepCase& c : kFrameStepCases) {
    for (const int32_t body : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << c.what << ", body state " << body);
      CGameActor* actor = Make(c);
      actor->bodyState = body;
      actor->holdMotion = 0;
      actor->OnProcess();
      EXPECT_EQ(actor->holdMotion, c.bodyHold && (body == 1 || body == 2) ? 1 : 0);
    }
  }
}

// A monster of stone pushed along a path is let go by the walk's end, and its
// next frame holds it again: the stand motion does not play. Its death lets
// it go for good (the dead state's own step), so the death motion plays.
TEST_F(NpcFrameSteps, AStoneMonsterStaysStillAfterAWalkAndFallsWhenItDies) {
  WriteWalker(folder, "stone", 72, 4);
  CNpc* monster = AddNpc(10, 1002, 5);
  monster->SetActRes("stone.act");
  const WorldPoint start = CellSpace(grid.get()).CellToWorld(2, 2);
  monster->pos = {start.x, 0, start.z};
  monster->bodyState = 1;
  monster->holdMotion = 1;
  monster->pathTime = client.serverTime;
  ASSERT_TRUE(monster->SetPath(2, 2, 8, 8, 4, 2, 150));
  monster->lastServerTime = client.serverTime;
  monster->ChangeState(actor::kWalk, 0);
  EXPECT_EQ(monster->holdMotion, 1) << "the walk keeps the stone's hold";
  client.serverTime += 1000;
  clock.Advance(1000);
  monster->OnProcess();
  ASSERT_EQ(monster->state, actor::kStand);
  for (int frame = 0; frame < 10; ++frame) {
    clock.Advance(100);
    monster->OnProcess();
    ASSERT_EQ(monster->holdMotion, 1) << frame;
    ASSERT_EQ(monster->curMotion, 0) << frame;
  }
  monster->ChangeState(actor::kDead, 0);
  clock.Advance(100);
  monster->OnProcess();
  EXPECT_EQ(monster->holdMotion, 0);
  EXPECT_GT(monster->curMotion, 0) << "the death motion plays";
}

// The option effects step with the frame: the sight orbs (option bit 0x1,
// effect 22 of 40 frames here) start at once and again after their duration,
// no option word sets the counter past any duration, and a drawn actor's
// special render passes end with a logic frame until asked for again.
TEST_F(NpcFrameSteps, TheOptionEffectsStepWithTheFrame) {
  for (const FrameStepCase& c : kFrameStepCases) {
    SCOPED_TRACE(c.what);
    CGameActor* actor = Make(c);
    const auto sights = [&] { return std::count(effects.made.begin(), effects.made.end(), 22); };
    const auto before = sights();
    actor->option = 0x1;
    actor->OnProcess();
    EXPECT_EQ(sights() - before, c.bodyCounter ? 1 : 0);
    for (int frame = 0; frame < 39; ++frame) actor->OnProcess();
    EXPECT_EQ(sights() - before, c.bodyCounter ? 1 : 0);
    actor->OnProcess();
    EXPECT_EQ(sights() - before, c.bodyCounter ? 2 : 0);
    actor->option = 0;
    actor->OnProcess();
    if (c.bodyCounter) {
      EXPECT_EQ(actor->blinkCounter, 36000u);
    }
    actor->renderFlags = 0x100;
    actor->drawnFlag = 1;
    actor->OnProcess();
    EXPECT_EQ(actor->renderFlags, c.bodyCounter ? 0u : 0x100u);
  }
}

class FakeMarks : public FakeNpcMarks {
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

// The mark over the actor the homunculus or the mercenary was ordered at
// follows their targets each frame.
TEST_F(Npcs, CompanionTargetMarkFollowsTheTargets) {
  struct Visuals : FakeActorVisuals {
    explicit Visuals(CWorld& w) : world(w) {}
    CRenderObject* MakeMsgEffect(int kind, C3dVector*, uint32_t owner, uint8_t) override {
      kinds.push_back(kind);
      auto effect = std::make_unique<CMsgEffect>(world.ObjectsContext());
      CMsgEffect* raw = effect.get();
      raw->SendMsg(nullptr, 22, owner, 8, 0, 0);
      world.AddObject(std::move(effect));
      return raw;
    }
    CWorld& world;
    std::vector<int> kinds;
  } visuals(*world);
  struct Targets : FakeCompanionInfo {
    bool CompanionTarget(int kind, uint32_t& target) const override {
      target = targets[kind];
      return target != 0;
    }
    uint32_t targets[2] = {};
  } companions;
  services.visuals = &visuals;
  services.companions = &companions;
  CNpc* a = AddNpc(10, 1002, 5);
  CNpc* b = AddNpc(11, 1002, 5);
  auto marked = [](CNpc* npc) { return npc->marks.slots[ActorMarks::Cursor] != nullptr; };
  struct Step {
    uint32_t homunculus, mercenary;
    bool a, b;
  };
  const Step steps[] = {{0, 0, false, false}, {10, 0, true, false}, {10, 11, true, true},
                        {0, 11, false, true}, {11, 0, false, true}, {0, 0, false, false}};
  for (const Step& s : steps) {
    companions.targets[0] = s.homunculus, companions.targets[1] = s.mercenary;
    a->OnProcess();
    b->OnProcess();
    EXPECT_EQ(marked(a), s.a) << s.homunculus << "," << s.mercenary;
    EXPECT_EQ(marked(b), s.b) << s.homunculus << "," << s.mercenary;
  }
  EXPECT_EQ(visuals.kinds, (std::vector<int>{31, 31}));  // one mark per showing, kept while targeted
}

// Gauges of message 34: the player's companions get a companion gauge set
// up by their kind, other actors (but kinds 13 and 14) an HP gauge; both
// follow the actor and are given back with it.
class NpcGaugeVisuals : public FakeActorVisuals {
 public:
  class Gauge : public FakeActorWindow {
   public:
    Gauge(NpcGaugeVisuals& owner, ActorWindowKind kind) : owner_(owner), kind(kind) {}
    void Move(int x, int y) override { at = {x, y}; }
    int Width() const override { return 62; }
    int Height() const override { return 5; }
    void SetHp(int32_t current, int32_t maximum) override { hp = {current, maximum}; }
    void SetCompanion(int actorKind, uint32_t id) override { companion = {actorKind, static_cast<int>(id)}; }
    NpcGaugeVisuals& owner_;
    ActorWindowKind kind;
    std::pair<int, int> at{-1, -1}, hp{-1, -1}, companion{-1, -1};
  };
  ActorWindow* MakeActorWindow(ActorWindowKind kind) override {
    made.push_back(std::make_unique<Gauge>(*this, kind));
    return made.back().get();
  }
  std::vector<std::unique_ptr<Gauge>> made;
};

class NpcGaugeCompanions : public FakeCompanionInfo {
 public:
  bool IsMyHomunculusId(uint32_t id) const override { return id == 20; }
};

class NpcGaugeMode : public RecordingMode {
 public:
  void PostDeleteWindow(ActorWindow* window) override { deleted.push_back(window); }
  std::vector<ActorWindow*> deleted;
};

TEST_F(Npcs, GaugesOfMessage34) {
  NpcGaugeVisuals visuals;
  NpcGaugeCompanions companions;
  NpcGaugeMode gaugeMode;
  services.visuals = &visuals;
  services.companions = &companions;
  services.mode = &gaugeMode;
  client.petId = 30;
  // The player's own units: the homunculus and the pet.
  client.companions = {20, 30};
  CNpc* monster = AddNpc(10, 1002, 5);
  monster->screenX = 100;
  monster->screenY = 200;
  monster->SendMsg(nullptr, 34, 40, 80, 0, 0);
  ASSERT_EQ(visuals.made.size(), 1u);
  NpcGaugeVisuals::Gauge* hp = visuals.made[0].get();
  EXPECT_EQ(hp->kind, ActorWindowKind::HpGauge);
  EXPECT_EQ(hp->hp, std::make_pair(40, 80));
  EXPECT_EQ(hp->at, std::make_pair(69, 212));
  monster->SendMsg(nullptr, 34, 20, 80, 0, 0);  // the same gauge, new values
  EXPECT_EQ(visuals.made.size(), 1u);
  EXPECT_EQ(hp->hp, std::make_pair(20, 80));
  // Summoned kinds 13 and 14 that are not the player's get none.
  AddNpc(11, 1002, 13)->SendMsg(nullptr, 34, 1, 1, 0, 0);
  EXPECT_EQ(visuals.made.size(), 1u);
  // The homunculus gets its companion gauge once; the pet asks for one each frame.
  CNpc* homunculus = AddNpc(20, 6001, 8);
  homunculus->SendMsg(nullptr, 34, 0, 0, 0, 0);
  homunculus->SendMsg(nullptr, 34, 0, 0, 0, 0);
  ASSERT_EQ(visuals.made.size(), 2u);
  EXPECT_EQ(visuals.made[1]->kind, ActorWindowKind::CompanionGauge);
  EXPECT_EQ(visuals.made[1]->companion, std::make_pair(8, 20));
  CNpc* pet = AddNpc(30, 1002, 7);
  pet->OnProcess();
  ASSERT_EQ(visuals.made.size(), 3u);
  EXPECT_EQ(visuals.made[2]->companion, std::make_pair(7, 30));
  // Each frame the gauge follows the actor.
  monster->screenX = 300;
  monster->OnProcess();
  EXPECT_EQ(hp->at.first, 269);
  // The actor gives its gauges back when it goes.
  world->RemoveActor(10);
  EXPECT_EQ(gaugeMode.deleted, std::vector<ActorWindow*>{hp});
  // The other actors go before this test's mode and visuals do.
  for (int id : {11, 20, 30}) world->RemoveActor(id);
}

// The job's sprites set the class the drawing goes by (the render job id:
// the job for NPCs and monsters, 0 for homunculi and mercenaries) and the
// job's shadow factor.
TEST_F(Npcs, JobSpritesSetTheRenderClassAndTheShadowFactor) {
  looks.shadowFactors = {{1002, 1.5f}, {6017, 0.75f}};
  const struct {
    int32_t job;
    int32_t classId;
    float shadow;
  } kJobs[] = {{1002, 1002, 1.5f}, {86, 86, 1.0f}, {6017, 0, 0.75f}, {6001, 0, 1.0f}};
  int32_t gid = 40;
  for (const auto& c : kJobs) {
    CNpc* npc = AddNpc(gid++, c.job, 1);
    EXPECT_EQ(npc->classId, c.classId) << c.job;
    EXPECT_FLOAT_EQ(npc->shadowZoom, c.shadow) << c.job;
  }
}

// Death lays the body down and sleep stands it up again; a frozen body (body
// state 2) loses its ice mark and breaks out of it in both.
TEST_F(Npcs, DeathAndSleepLayTheBodyAndBreakTheIce) {
  class MarkVisuals : public FakeActorVisuals {
   public:
    CRenderObject* MakeMsgEffect(int kind, C3dVector*, uint32_t, uint8_t) override {
      kinds.push_back(kind);
      return nullptr;
    }
    std::vector<int> kinds;
  } visuals;
  services.visuals = &visuals;
  const struct {
    int state;
    int32_t bodyState;
    uint8_t flat;
    bool broken;
  } kCases[] = {{3, 0, 1, false}, {3, 2, 1, true}, {10, 0, 0, false}, {10, 2, 0, true}};
  int32_t gid = 50;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.bodyState);
    visuals.kinds.clear();
    CNpc* monster = AddNpc(gid++, 1002, 5);
    monster->isFlat = c.flat ? 0 : 1;
    monster->bodyState = c.bodyState;
    monster->ChangeState(c.state, 0);
    EXPECT_EQ(monster->isFlat, c.flat);
    EXPECT_EQ(std::count(visuals.kinds.begin(), visuals.kinds.end(), 4), c.broken ? 1 : 0);
  }
  services.visuals = nullptr;
}

// The appear record hides the invisible jobs' bodies and gives the area NPC
// (10284) its size of at least 10 and its area effect, told the record's
// three headgears (message 127).
TEST_F(Npcs, TheAppearRecordOfTheInvisibleAndAreaJobs) {
  const struct {
    int32_t job;
    uint8_t visible;
  } kJobs[] = {{45, 0}, {104, 0}, {111, 0}, {139, 1}, {10284, 1}, {86, 1}};
  int32_t gid = 60;
  for (const auto& c : kJobs) {
    CNpc* npc = AddNpc(gid, c.job, 6);
    ActorAppearInfo look;
    look.fields[stand::gid] = gid++;
    look.fields[stand::job] = c.job;
    look.fields[stand::xSize] = 4;
    look.fields[stand::ySize] = 12;
    look.fields[stand::headgear1] = 7, look.fields[stand::headgear2] = 8, look.fields[stand::headgear3] = 9;
    npc->SendMsg(nullptr, ActorMsg::Appear, RecordParam(&look), 0, 0, 0);
    EXPECT_EQ(npc->isVisible, c.visible) << c.job;
    if (c.job != 10284) continue;
    EXPECT_EQ(npc->XSize(), 10);
    EXPECT_EQ(npc->YSize(), 12);
    EXPECT_EQ(npc->areaEffectStarted, 1);
    ASSERT_FALSE(effects.carried.empty());
    RecordingEffect* area = effects.carried.back();
    EXPECT_EQ(area->effectId, 1185);
    ASSERT_FALSE(area->params.empty());
    EXPECT_EQ(area->messages.back().first, 127);
    EXPECT_EQ(area->params.back(), (std::array<int64_t, 3>{7, 8, 9}));
  }
}

// The invisible NPCs are pointed at by boxes of their own: the hidden NPC
// (111) over its sizes, the portal and the area NPC (45, 10284) a square
// while they are in view, with a wide shadow when the effects are off.
// Monsters are drawn neither while the player lies dead, and hidden monsters
// show black under status 184.
TEST_F(Npcs, InvisibleJobsArePickedAndMonstersFollowThePlayersState) {
  class DrawVisuals : public FakeActorVisuals {
   public:
    bool IsPlayerInState3() const override { return dead; }
    bool IsPlayerStatusActive(int32_t status) const override { return status == 184 && silhouettes; }
    bool dead = false, silhouettes = false;
  } visuals;
  class Rules : public FakePlayerRules {
   public:
    bool EffectsShown() const override { return shown; }
    bool shown = true;
  } rules;
  services.visuals = &visuals;
  services.playerRules = &rules;
  world->attr = nullptr;
  view.ResetCamera();
  view.Process();
  CNpc* hidden = AddNpc(70, 111, 6);
  hidden->marks.xSize = 20, hidden->marks.ySize = 10;
  CNpc* portal = AddNpc(71, 45, 6);
  for (CNpc* npc : {hidden, portal}) {
    mode.picks.clear();
    npc->Render(view.view);
    ASSERT_EQ(mode.picks.size(), 1u) << npc->gid;
    const PickBox& box = mode.picks[0];
    EXPECT_EQ(box.id, static_cast<uint32_t>(npc->gid));
    EXPECT_LT(box.left, npc->screenX);
    EXPECT_GT(box.right, npc->screenX);
    EXPECT_LT(box.top, npc->screenY);
    // The hidden NPC's box ends at its feet (the screen point is whole pixels).
    if (npc == hidden) {
      EXPECT_NEAR(box.bottom, npc->screenY, 1.0f);
    }
    else EXPECT_GT(box.bottom, npc->screenY);
  }
  portal->isShown = 0;
  mode.picks.clear();
  portal->Render(view.view);
  EXPECT_TRUE(mode.picks.empty()) << "out of view";

  WriteWalker(folder, "mob", 8, 1);
  CNpc* monster = AddNpc(72, 1002, 5);
  monster->SetActRes("mob.act");
  monster->SetSprRes("mob.spr");
  monster->isPickable = 1;
  const struct {
    bool dead, silhouettes;
    uint8_t shown;
    bool drawn;
    uint8_t red;
  } kFrames[] = {
      {false, false, 1, true, 255}, {true, false, 1, false, 255}, {false, true, 1, true, 255},
      {false, false, 0, false, 255}, {false, true, 0, true, 0},
  };
  for (const auto& f : kFrames) {
    SCOPED_TRACE(testing::Message() << f.dead << f.silhouettes << int(f.shown));
    visuals.dead = f.dead, visuals.silhouettes = f.silhouettes;
    monster->isShown = f.shown;
    monster->colorR = monster->colorG = monster->colorB = 255;
    renderer.ClearLists();
    monster->Render(view.view);
    size_t queued = 0;
    for (int l = 1; l <= CRenderer::kListCount; ++l) queued += renderer.List(static_cast<RenderList>(l)).Size();
    EXPECT_EQ(queued > 0, f.drawn);
    EXPECT_EQ(monster->colorR, f.red);
  }
  services.visuals = nullptr;
  services.playerRules = nullptr;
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
  EXPECT_EQ(npc->Character()->job, 4001);
  EXPECT_EQ(npc->Character()->sex, 1);
  EXPECT_EQ(npc->Character()->head, 3);
}

// The NPC wearing a player look goes through the character renderer's world
// rendering: the shadow first, body, head (clip 1 of its motion) and the
// garment in front of the body, every quad on the game renderer's lists with
// its draw-list flags and depth.
TEST_F(Npcs, CharacterNpcDrawsDepthSortedWithShadowAndGarment) {
  world->attr = nullptr;  // the ground height of the feet is 0
  view.ResetCamera();
  view.Process();
  WriteWalker(folder, "body_4001_1_0_0", 8, 1);
  WriteWalker(folder, "robe_1_5", 8, 1, 12, 10);
  WriteWalker(folder, "shadow", 1, 1, 10, 4);
  {
    // The head's sprite is clip 1 of its motions.
    restest::SprIndexed image;
    image.w = 6, image.h = 6;
    image.pixels.assign(36, 1);
    std::vector<uint8_t> palette(1024, 0);
    palette[4] = 255;
    folder.Write("sprite/head_1_3.spr", restest::MakeSpr(0x201, {image}, {}, palette));
    restest::ActSpec act;
    for (int a = 0; a < 8; ++a) {
      restest::ActMotionSpec spec;
      restest::ActClipSpec clip;
      clip.y = -20, clip.w = 6, clip.h = 6;
      restest::ActClipSpec none = clip;
      none.index = -1;
      spec.clips = {none, clip};
      act.actions.push_back({spec});
      act.delays.push_back(2.0f);
    }
    folder.Write("sprite/head_1_3.act", restest::MakeAct(act));
  }
  auto* npc = AddActor<CCharacterNpc>(20, 4001);
  npc->SetJob(4001);
  npc->isPickable = 1;
  PcLookRecord r;
  r.accountId = 20;
  r.job = 4001;
  r.sex = 1;
  r.head = 3;
  r.robe = 5;
  npc->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  npc->pos = {0, 0, 0};
  npc->curAction = 0;
  npc->curMotion = 0;
  struct Seen {
    int list;
    const RenderPrim* prim;
  };
  auto queued = [&] {
    std::vector<Seen> out;
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const auto& list = renderer.List(static_cast<RenderList>(l));
      for (const RenderPrim* p : list.prims) out.push_back({l, p});
      for (const auto& [key, p] : list.keyed) out.push_back({l, p});
    }
    return out;
  };
  // The quads told apart by their sizes (shadow 10 x 4, body 8 x 16, head 6 x 6, garment 12 x 10).
  auto kind = [](const RenderPrim* p) {
    const float w = p->vertices[1].x - p->vertices[0].x, h = p->vertices[2].y - p->vertices[0].y;
    if (w > 10.5f) return 'g';
    if (h > 12.0f) return 'b';
    return w > 8.5f ? 's' : 'h';
  };
  for (int frame = 0; frame < 2; ++frame) {
    renderer.ClearLists();
    npc->Render(view.view);
    std::map<char, Seen> seen;
    for (const Seen& q : queued()) seen[kind(q.prim)] = q;
    ASSERT_EQ(seen.size(), 4u) << frame;
    // Shadow, body and head go with the flags 257, the garment with 1 (the sprite list).
    EXPECT_EQ(seen['g'].list, int(RenderList::Sprites));
    EXPECT_NE(seen['b'].list, int(RenderList::Sprites));
    EXPECT_EQ(seen['b'].list, seen['h'].list);
    // Depth (1/w): the garment in front of the body, the shadow behind it.
    const float body = seen['b'].prim->vertices[2].rhw;
    EXPECT_GT(seen['g'].prim->vertices[2].rhw, body);
    EXPECT_LT(seen['s'].prim->vertices[0].rhw, body);
  }
  // The NPC's screen point and pick box come from the renderer.
  EXPECT_NEAR(npc->screenX, npc->Character()->screenX, 1.0f);
  EXPECT_NEAR(npc->screenY, npc->Character()->screenY, 1.0f);
  EXPECT_LT(npc->Character()->pickBox[0], npc->Character()->pickBox[2]);
  // Away from the camera's view nothing is drawn.
  renderer.ClearLists();
  npc->pos = {100000, 0, 0};
  npc->Render(view.view);
  EXPECT_TRUE(queued().empty());
}

}  // namespace
}  // namespace actortest
