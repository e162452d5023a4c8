// Actors: facing, attack motion, stamps and small setters, the displayed job
// and its mounted forms, the state tables and state changes, walking a path
// with the server clock, dying, the option effects and the pick box.
#include <array>
#include <climits>
#include <limits>

#include "ActorFixture.h"
#include "resource/ActRes.h"
#include "world/view/SmallObjects.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace actortest {
namespace {

// Drives one actor at a time through faked ports. Tests set fields directly, call one or two actor
// methods and read back the actor's fields or what the fakes recorded. GoogleTest builds a fresh
// fixture for each test, so nothing carries over between them. Two clocks matter: walking follows
// client.serverTime, while animation, queued hits and balloons follow the tick clock moved by
// clock.Advance, so a test must move the one its subject reads.
class Actors : public ActorWorld {
 protected:
  // An actor that starts walking from cell (2, 2) to (6, 2), 150 ms a cell,
  // on the server clock as it is now.
  TestActor* StartWalker() {
    WriteWalker(folder, "walker", 16, 8);
    TestActor* actor = AddActor(10, 1002);
    actor->SetActRes("walker.act");
    const WorldPoint start = CellSpace(grid.get()).CellToWorld(2, 2);
    actor->pos = {start.x, 0, start.z};
    // Set before SetPath, which compares the start time with the server clock: a path that starts
    // late is searched again with shorter steps, and the 150 ms a cell would be lost.
    actor->pathTime = client.serverTime;
    // EXPECT rather than ASSERT, because the fatal form can't be used in a function that returns a
    // value.
    EXPECT_TRUE(actor->SetPath(2, 2, 8, 8, 6, 2, 150));
    actor->lastServerTime = client.serverTime;
    actor->ChangeState(1, 0);
    return actor;
  }
};

TEST_F(Actors, DirectionRoundsOnlyForStandingOrWalkingCharactersAndNpcs) {
  struct Case {
    int32_t job;
    int action;
    float relative;
    int direction;
  };
  // Directions are 45 degrees wide. 23 gives 1 only when rounded, as 23 / 45 cuts to 0, and 44
  // gives 0 only when cut. The last row rounds 340 up to an eighth step, which must wrap to 0;
  // cutting would give 7.
  const Case cases[] = {
      {0, 0, 23, 1},    {0, 8, 23, 1},    {0, 80, 44, 0},   {4001, 16, 23, 1}, {100, 0, 44, 1},
      {100, 8, 44, 0},  {1002, 0, 44, 0}, {1002, 8, 44, 0}, {6018, 8, 23, 1},  {0, 0, 340, 0},
  };
  TestActor* actor = AddActor(10, 0);
  view.rotation = 0.0f;
  for (const Case& c : cases) {
    actor->job = c.job;
    actor->baseAction = c.action;
    // The table holds the turn opposite in sign to the argument: with the view at 0, a relative 23
    // is passed as 337.
    EXPECT_EQ(actor->GetDirection(360.0f - c.relative), c.direction) << c.job << " " << c.action << " " << c.relative;
  }
}

TEST_F(Actors, AttackMotionIsTheAtkEventOrNearTheEnd) {
  restest::ActSpec act;
  act.events = {"atk"};
  // Builds n motions and puts event 0, the "atk" entry of act.events, on motion atk. A negative
  // atk leaves the action without the event, and the check keeps it from being used as an index.
  auto motions = [](int n, int atk) {
    std::vector<restest::ActMotionSpec> ms(static_cast<size_t>(n));
    if (atk >= 0) ms[static_cast<size_t>(atk)].eventId = 0;
    return ms;
  };
  act.actions = {motions(5, -1), motions(1, -1), motions(4, 2)};
  act.delays = {4, 4, 4};
  folder.Write("sprite/atk.act", restest::MakeAct(act));
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("atk.act");
  // Without the event the last motion but one is taken: five motions give 5 - 2 = 3, and a single
  // motion gives 0 instead of -1. The third action carries its event on motion 2.
  const int expected[] = {3, 0, 2};
  for (int a = 0; a < 3; ++a) {
    actor->curAction = a;
    EXPECT_EQ(actor->GetAttackMotion(), expected[a]) << a;
  }
}

TEST_F(Actors, StampsCapsSexGuildAndSkillHits) {
  TestActor* actor = AddActor(10, 1002);
  EXPECT_TRUE(actor->AcceptStamp(7, 1));
  EXPECT_FALSE(actor->AcceptStamp(5, 1));  // older: refused, yet kept
  // Accepted because the comparison is with the refused 5, not with the 7 before it.
  EXPECT_TRUE(actor->AcceptStamp(6, 1));
  EXPECT_FALSE(actor->AcceptStamp(0xFFFFFFFFu, 0));
  // The refused 0xFFFFFFFF was kept as well, and 0 follows it by one when the 32-bit counter
  // wraps, so it counts as newer.
  EXPECT_TRUE(actor->AcceptStamp(0, 1));
  // 5 is later than the 0 just kept, so it is the second argument of -1 that refuses it.
  EXPECT_FALSE(actor->AcceptStamp(5, -1));

  actor->SetOverrideCap(3);
  // A lower cap doesn't replace a higher one, so 3 stays; 0 is the exception and resets the cap.
  actor->SetOverrideCap(2);
  EXPECT_EQ(actor->overrideCap, 3);
  actor->SetOverrideCap(0);
  EXPECT_EQ(actor->overrideCap, 0);
  actor->SetSex(3);
  EXPECT_EQ(actor->sex, 1);

  actor->SetGuildInfo(0, 5);
  EXPECT_EQ(actor->guildId, 0);
  actor->SetGuildInfo(12, 0);
  EXPECT_EQ(actor->guildId, 12);

  for (int32_t id : {11, 2307, 5235, 5316}) EXPECT_TRUE(CGameActor::SkipsSkillHit(id)) << id;
  // The neighbours show that the four ids are matched singly: 5236 lies between 5235 and 5316 and
  // is still refused, so they aren't the ends of a range. -11 shows that the sign counts.
  for (int32_t id : {0, -11, 2306, 2308, 5234, 5236, 5317, INT_MAX}) EXPECT_FALSE(CGameActor::SkipsSkillHit(id)) << id;

  actor->SetAttackSpeed(216);
  EXPECT_FLOAT_EQ(actor->nextDelayFactor, 0.5f);
  actor->SetAttackSpeed(900);
  EXPECT_FLOAT_EQ(actor->attackSpeedFactor, 1.0f);
}

TEST_F(Actors, DisplayedJobOfOptionWordsAndForms) {
  struct Case {
    int32_t job;
    uint32_t option;
    int special;
    int shown;
  };
  // Rows with several bits fix the priority: 0x1000 beats 0x20, which in turn beats 0x8000 and
  // 0x10000, and 0x80000 beats 0x800000. A special form of 1 shows 30 only while 0x8000 is clear.
  // With all bits set even job 1002 shows 22, while 4001 with 0x20 has no other form and stays.
  const Case cases[] = {
      {7, 0x1020, 0, 22},         {7, 0x8000 | 0x10000 | 0x20, 0, 13}, {7, 0x10000, 0, 26},
      {7, 0x40000, 0, 27},        {7, 0x8000000, 0, 28},               {7, 0x10000000, 0, 29},
      {7, 0, 1, 30},              {7, 0x8000, 1, 7},                   {4054, 0x880000, 0, 4080},
      {4054, 0x3000000, 0, 4090}, {4060, 0x4000000, 0, 4095},          {4058, 0x400000, 0, 4058},
      {4056, 0x200000, 0, 4084},  {4239, 0x8000, 0, 4243},             {4302, 0x8000, 0, 4316},
      {1002, 0xFFFFFFFF, 0, 22},  {4001, 0x20, 0, 4001},
  };
  TestActor* actor = AddActor(10, 0);
  for (const Case& c : cases) {
    actor->option = c.option;
    actor->specialForm = c.special;
    EXPECT_EQ(actor->GetDisplayJob(c.job), c.shown) << c.job << " " << std::hex << c.option;
  }
  // The static lookup goes by the option word alone, so 4058 becomes 4086 here although
  // GetDisplayJob left it at 4058 in the table above. For that job the member wants GetMountFlag,
  // as the rider test further down shows.
  EXPECT_EQ(CGameActor::GetMountedJob(4058, 0x400000), 4086);
  EXPECT_EQ(CGameActor::GetMountedJob(4054, 0x1000000), 4090);
  EXPECT_EQ(CGameActor::GetMountedJob(4060, 0x80000 | 0x800000), 4081);
  EXPECT_EQ(CGameActor::GetMountedJob(4226, 0x8000), 4238);
  // Unlike GetDisplayJob, which shows 4243 for the same job and option, this lookup has no entry
  // for 4239 and returns the job it was given.
  EXPECT_EQ(CGameActor::GetMountedJob(4239, 0x8000), 4239);
  EXPECT_EQ(CGameActor::GetMountedJob(7, 0), 7);

  // Stored as the base job, shown again through the option word.
  actor->option = 0;
  actor->specialForm = 0;
  // 4080 is a mounted form, so SetJob folds it back to 4054. Which form is shown then depends on
  // the option bit: 0x80000 brings back 4080, and 0x4000000 gives 4094.
  actor->SetJob(4080);
  EXPECT_EQ(actor->job, 4054);
  EXPECT_EQ(actor->GetDisplayJob(), 4054);
  actor->option = 0x80000;
  EXPECT_EQ(actor->GetDisplayJob(), 4080);
  actor->option = 0x4000000;
  EXPECT_EQ(actor->GetDisplayJob(), 4094);
  // Not every shown form is folded back: 4243 is stored as given, although it is also what 4239
  // shows with 0x8000.
  for (auto [given, stored] : {std::pair{4243, 4243}, {13, 7}, {4316, 4302}, {4244, 4241}, {4281, 4258}, {4095, 4060}}) {
    actor->SetJob(given);
    EXPECT_EQ(actor->job, stored) << given;
  }
}

TEST_F(Actors, StateActionTables) {
  struct Case {
    int state;
    int action;
  };
  const Case plain[] = {{0, 0},   {1, 8},   {2, 80},  {3, 64},  {4, 48},  {5, 24},  {6, 0},   {9, 88},
                        {11, 32}, {12, 40}, {16, 96}, {26, 40}, {29, 0},  {44, 80}, {49, 88}, {57, 96},
                        {58, 40}, {59, 88}, {60, 0},  {-1, 0}};
  for (const Case& c : plain) EXPECT_EQ(CGameActor::GetStateAction(c.state, 1002, false), c.action) << c.state;
  // State 13 depends on the last argument, 88 with it and 80 without. State 26 depends on the job:
  // 88 for 4303, against 40 for 1002 in the table above.
  EXPECT_EQ(CGameActor::GetStateAction(13, 0, true), 88);
  EXPECT_EQ(CGameActor::GetStateAction(13, 0, false), 80);
  EXPECT_EQ(CGameActor::GetStateAction(26, 4303, false), 88);
  // An override job has its own, shorter layout of actions: dying is 32 instead of 64, and attack
  // states 2 and 13 share 16 instead of 80.
  const Case overridden[] = {{0, 0}, {1, 8}, {3, 32}, {4, 24}, {2, 16}, {13, 16}};
  for (const Case& c : overridden) EXPECT_EQ(CGameActor::GetOverrideStateAction(c.state), c.action) << c.state;
}

TEST_F(Actors, StateChangesThatAreIgnoredOrRedirected) {
  // The file needs 104 actions because state 16 starts at action 96.
  WriteWalker(folder, "walker", 104, 8);
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("walker.act");
  actor->ChangeState(49, 0);
  EXPECT_EQ(actor->state, 7);
  actor->ChangeState(6, 0);
  actor->ChangeState(7, 0);
  EXPECT_EQ(actor->state, 6);
  actor->ChangeState(16, 0);  // a play runs
  EXPECT_EQ(actor->prevState, 6);
  actor->ChangeState(4, 0);
  EXPECT_EQ(actor->state, 16);
  // State 3 breaks into the running play where state 4 could not, and once the actor is in it even
  // a change to 0 is refused.
  actor->ChangeState(3, 0);
  actor->ChangeState(0, 0);
  EXPECT_EQ(actor->state, 3);
  // One for each of the seven ChangeState calls above, so a change that is refused or redirected
  // still clears once.
  EXPECT_EQ(client.aiClears, 7);

  // The override job's actions.
  TestActor* other = AddActor(11, 1002);
  other->SetActRes("walker.act");
  other->SetOverrideJob(1003, 1);
  other->ChangeState(2, 0);
  EXPECT_EQ(other->baseAction, 16);
  other->SetOverrideJob(-1, 1);
  // State 2 is entered again while already in state 2, and the base action is still worked out
  // anew: 80 from the plain table once the override is taken away with -1.
  other->ChangeState(2, 0);
  EXPECT_EQ(other->baseAction, 80);
}

TEST_F(Actors, WalksThePathWithTheServerClockAndStands) {
  TestActor* actor = StartWalker();
  const CellSpace cells(grid.get());
  client.serverTime += 150;
  actor->ProcessState();
  EXPECT_EQ(actor->state, 1);
  EXPECT_NEAR(actor->pos.x, cells.CellToWorld(3, 2).x, 0.01);
  // One cell is 5 units long, so after one step of 150 ms the walked distance is about 5.
  EXPECT_GT(actor->walkDistance, 4.9f);
  // The clock jumps past the arrival: the actor ends on the last cell's centre.
  client.serverTime += 5000;
  actor->ProcessState();
  const WorldPoint goal = cells.CellToWorld(6, 2);
  EXPECT_EQ(actor->state, 0);
  // Exact equality is meant: on arrival the position is set to the cell's centre, whereas a
  // position along the way is only checked to within 0.01.
  EXPECT_EQ(actor->pos.x, goal.x);
  EXPECT_EQ(actor->pos.z, goal.z);
  EXPECT_EQ(mode.followResets, 1);
}

TEST_F(Actors, AClockFarPastTheArrivalLeavesTheWalkerOnItsLastCell) {
  // More than half the clock's range past the arrival reads as before it, so
  // the walk does not end: the walker still goes no farther than its goal.
  TestActor* actor = StartWalker();
  // The walk takes 4 x 150 = 600 ms, so the clock is 2999999400 past the arrival. That is above
  // 2147483648 and reads as -1294967896 when taken as a signed difference.
  client.serverTime += 3000000000u;
  actor->ProcessState();
  const WorldPoint goal = CellSpace(grid.get()).CellToWorld(6, 2);
  EXPECT_NEAR(actor->pos.x, goal.x, 0.01);
  EXPECT_NEAR(actor->pos.z, goal.z, 0.01);
}

TEST_F(Actors, LatePathsAreSearchedAgainFromNowWithShorterSteps) {
  TestActor* actor = AddActor(10, 1002);
  // The whole walk takes 600 ms, so a start 100 seconds ago is long over. SetPath moves pathTime
  // to now and searches with steps of 150 x 10 / 13, which cuts to 115.
  actor->pathTime = client.serverTime - 100000;
  ASSERT_TRUE(actor->SetPath(2, 2, 8, 8, 6, 2, 150));
  EXPECT_EQ(actor->pathTime, client.serverTime);
  const auto& steps = actor->path.Steps();
  // Four moves, plus the starting cell as the first entry.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[2].time - steps[1].time, 115u);
  // On time: kept as found.
  actor->pathTime = client.serverTime;
  ASSERT_TRUE(actor->SetPath(2, 2, 8, 8, 6, 2, 150));
  EXPECT_EQ(actor->path.Steps()[2].time - actor->path.Steps()[1].time, 150u);
}

TEST_F(Actors, AWalkSpeedFromTheServerOfAnyLengthGivesWholeSteps) {
  // A late path is searched again with steps of ten thirteenths: the product
  // of a very long step with ten stays a number of the step's kind.
  TestActor* actor = AddActor(10, 1002);
  // Longer ago than the single step of 697932186 ms, yet below 2147483648, so the start still
  // reads as past.
  actor->pathTime = client.serverTime - 2000000000u;
  ASSERT_TRUE(actor->SetPath(2, 2, 8, 8, 3, 2, 697932186));
  ASSERT_GE(actor->path.Steps().size(), 2u);
  // 697932186 x 10 is 6979321860, which doesn't fit in 32 bits; divided by 13 it gives 536870912.
  // A product cut to 32 bits would give a much smaller step.
  EXPECT_EQ(actor->path.Steps()[1].time - actor->path.Steps()[0].time, 536870912u);
}

TEST_F(Actors, AWalkedDistanceOfAnyLengthPicksAMotionOfTheAction) {
  // Three motions: a distance past what a whole number holds still names one.
  WriteWalker(folder, "walker3", 16, 3);
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("walker3.act");
  actor->curAction = 8;
  // Converting a float to an integer that can't hold it is undefined in C++. 7.0e9 is past 32 bits
  // and 3.0e38 past 64, a negative distance can leave a negative remainder, and infinity has no
  // remainder at all.
  for (float distance : {0.0f, 12.5f, 7.0e9f, 3.0e38f, -7.0e9f, std::numeric_limits<float>::infinity()}) {
    actor->walkDistance = distance;
    actor->UpdateWalkMotion();
    EXPECT_GE(actor->curMotion, 0) << distance;
    EXPECT_LT(actor->curMotion, 3) << distance;
  }
}

TEST_F(Actors, DeadMonstersBecomeCorpsesOnlyAfterTheirQueuedHits) {
  WriteWalker(folder, "walker", 72, 2);
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("walker.act");
  actor->delayedActions.push_back({platform::GetTickMs() + 1000, static_cast<ActorMsg>(1), 0, 10, 20});
  actor->ChangeState(3, 0);
  // Enough for the two-motion dying animation to finish, but the queued hit is due only at 1000
  // ms, so the actor has to stay and leaves no corpse yet.
  clock.Advance(500);
  EXPECT_TRUE(actor->ProcessState());
  EXPECT_TRUE(actor->motionFinished);
  EXPECT_TRUE(mode.corpses.empty());
  clock.Advance(600);
  // At 1100 ms the hit is due. The queue has to be emptied before ProcessState, which then leaves
  // the corpse and returns false to say the actor is done.
  actor->ProcessDelayedActions();
  EXPECT_FALSE(actor->HasDelayedActions());
  EXPECT_FALSE(actor->ProcessState());
  ASSERT_EQ(mode.corpses.size(), 1u);
  EXPECT_EQ(mode.corpses[0].action, 64);

  // A dead player character stays.
  TestActor* pc = AddActor(11, 0);
  pc->SetActRes("walker.act");
  pc->ChangeState(3, 0);
  clock.Advance(500);
  EXPECT_TRUE(pc->ProcessState());
}

TEST_F(Actors, SightEffectStartsAtOnceAndRepeatsAfterItsDuration) {
  TestActor* actor = AddActor(10, 1002);
  actor->UpdateOptionEffects();
  // With no option set the counter is parked at a high value, so the first update after the option
  // appears finds the duration already over and starts the effect at once.
  EXPECT_EQ(actor->blinkCounter, 36000u);
  actor->option = 0x1;
  actor->UpdateOptionEffects();
  EXPECT_EQ(effects.made, (std::vector<int32_t>{22}));
  // The clock stands still here, so the duration is counted in calls: 39 more updates make nothing
  // and the 40th makes the second effect.
  for (int k = 0; k < 39; ++k) actor->UpdateOptionEffects();
  EXPECT_EQ(effects.made.size(), 1u);
  actor->UpdateOptionEffects();
  EXPECT_EQ(effects.made.size(), 2u);
}

TEST_F(Actors, PickBoxBiasByKindAndSwitches) {
  struct Case {
    int32_t job;
    int32_t objectType;
    bool shift, aiming;
    float bias;
    int kind;
  };
  // Shift turns the preference round: it raises a character from 100 to 400 and lowers monster
  // 1002 from 400 to 200. Aiming takes the bias back to 100, both for a character with shift held
  // and for job 100.
  const Case cases[] = {
      {0, 0, false, false, 100, 0},   {0, 0, true, false, 400, 0},  {0, 0, true, true, 100, 0},
      {100, 1, false, false, 200, 0}, {100, 1, false, true, 100, 0}, {1002, 5, false, false, 400, 0},
      {1002, 5, true, false, 200, 0}, {1002, 7, true, false, 50, 3}, {6001, 5, false, false, 200, 4},
      {0, 9, false, false, 50, 4},    {30000, 5, true, false, 200, 0},
  };
  TestActor* actor = AddActor(10, 0);
  for (const Case& c : cases) {
    actor->job = c.job;
    actor->objectType = c.objectType;
    mode.shift = c.shift;
    mode.aiming = c.aiming;
    mode.picks.clear();
    // The box is 10 wide around 105, so 15 is added on either side to reach 40: 85 to 125.
    actor->AddPickBox(ScreenBox(100, 100, 110, 200, 0.5f), 105, 200);
    ASSERT_EQ(mode.picks.size(), 1u);
    EXPECT_FLOAT_EQ(mode.picks[0].depth1, 0.5f + c.bias) << c.job << " " << c.objectType;
    EXPECT_EQ(mode.picks[0].kind, c.kind) << c.job << " " << c.objectType;
    // Narrow boxes are widened symmetrically to 40 x the screen scale.
    EXPECT_FLOAT_EQ(mode.picks[0].left, 85.0f);
    EXPECT_FLOAT_EQ(mode.picks[0].right, 125.0f);
  }
  EXPECT_EQ(actor->screenX, 105);
  actor->noPick = 1;
  mode.picks.clear();
  actor->AddPickBox(ScreenBox(100, 100, 110, 200, 0.5f), 105, 200);
  EXPECT_TRUE(mode.picks.empty());
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

// Feeds hits through the actor's delayed queue and reads the chat lines they leave in the
// recording mode.
class DelayedHits : public ActorWorld {
 protected:
  DelayedHits() {
    mode.texts = {{1604, "someone"},
                  {1605, "%s hit you for %d"},
                  {1606, "%s was hit by %s for %d"},
                  {1607, "you hit %s for %d"},
                  {1608, "%s hit %s for %d"}};
    // Each name takes another route: "Ari#guild" is cut at the '#', the empty name of 21 falls
    // back to its card text, and 30, which has no entry, is shown as message 1604.
    mode.names = {{20, "Ari#guild"}, {21, ""}, {22, "Bo"}};
    mode.cards = {{21, "Card"}};
    client.party = {22, 23};
    client.offline = {23};
  }
  void Hit(TestActor* actor, uint32_t target, uint32_t source, int damage) {
    DelayedMsg record;
    // Due exactly now, which already counts as due, so ProcessDelayedActions delivers it without
    // the clock moving.
    record.dueTime = platform::GetTickMs();
    record.msg = ActorMsg::Nothing;  // a message the actor takes without doing anything
    record.damage = damage;
    record.targetGid = target;
    record.sourceGid = source;
    actor->delayedActions.push_back(record);
    actor->ProcessDelayedActions();
  }
};

TEST_F(DelayedHits, ChatLinesNameThePlayerAndOnlinePartyMembers) {
  TestActor* pc = AddActor(22, 0);
  TestActor* monster = AddActor(30, 1002);
  const uint32_t me = client.accountId;
  Hit(pc, me, 20, 15);       // a character hits the player
  Hit(pc, 22, 21, 16);       // a party member is hit by an unnamed character
  Hit(pc, 23, 20, 17);       // an offline party member: no line
  Hit(monster, 30, me, 18);  // the player hits a monster
  Hit(monster, 30, 22, 19);  // a party member hits a monster
  Hit(monster, 30, 99, 20);  // a stranger: no line
  Hit(monster, 30, me, 0);   // no damage, no line
  using L = RecordingMode::Line;
  // The last number goes with the colour and isn't the damage, though the two agree in the first
  // rows: the line for 18 damage also carries 15.
  EXPECT_EQ(mode.lines, (std::vector<L>{{"Ari hit you for 15", 0xFFFF, 15},
                                        {"Bo was hit by Card for 16", 0xC8C8FF, 16},
                                        {"you hit someone for 18", 0xFFFF, 15},
                                        {"Bo hit someone for 19", 0xC8C8FF, 16}}));
  // Every record is delivered to the actor itself as its message.
  EXPECT_EQ(std::count(monster->sent.begin(), monster->sent.end(), 160), 4);
}

TEST_F(DelayedHits, MessageTextsFillOnlyMatchingConversions) {
  struct Case {
    const char* format;
    std::string expected;
  };
  const std::vector<FormatValue> values = {{true, "Ari", 0}, {false, {}, 42}};
  // A conversion that doesn't fit the next value is copied as text and doesn't use that value up.
  // In "%s %s %d" the second %s meets the number 42 and stays, and %d then takes the 42. Unknown
  // conversions and a lone % at the end are copied too.
  const Case cases[] = {
      {"%s got %d", "Ari got 42"}, {"%d first", "%d first"},     {"%s %s %d", "Ari %s 42"},
      {"100%% %s", "100% Ari"},    {"%n%x%s", "%n%xAri"},        {"tail %", "tail %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMessageText(c.format, values), c.expected) << c.format;
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

TEST_F(Actors, SittingAndBowingActorsDoNotAnimate) {
  WriteWalker(folder, "walker", 104, 8);
  TestActor* actor = AddActor(10, 1002);
  actor->SetActRes("walker.act");
  for (int state : {6, 11, 46, 60}) {
    // Set directly, so that the state of the round before can't make ChangeState refuse the next
    // one.
    actor->state = 0;
    actor->ChangeState(state, 0);
    actor->curMotion = 5;
    clock.Advance(200);
    actor->ProcessState();
    EXPECT_EQ(actor->curMotion, 5) << state;
  }
  actor->state = 0;
  actor->ChangeState(12, 0);  // a play-once state animates
  actor->curMotion = 5;
  clock.Advance(24);
  actor->ProcessState();
  // The motion is worked out from the time since the state began, not stepped on from the current
  // one, so after 24 ms the 5 gives way to 0.
  EXPECT_EQ(actor->curMotion, 0);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

// A window that records what the actor does to it. It starts at -1000, so a position set by the
// actor can't be mistaken for the initial one.
class FollowingWindow : public FakeActorWindow {
 public:
  FollowingWindow(int w, int h) : w_(w), h_(h) {}
  void Move(int nx, int ny) override { x = nx, y = ny; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Show(bool on) override { shown = on; }
  void SetProgress(uint32_t d, uint32_t t) override { done = d, total = t; }
  bool HasHp() const override { return true; }
  int32_t MaxHp() const override { return 900; }
  int32_t Hp() const override { return hp; }
  void SetHp(int32_t h, int32_t) override { hp = h; }
  int x = -1000, y = -1000;
  bool shown = false;
  uint32_t done = 0, total = 0;
  int32_t hp = 500;

 private:
  int w_, h_;
};

TEST_F(Actors, WindowsFollowTheActorAndGoWithIt) {
  // The windows live on the stack, so the fake mode may only list them as deleted, and they must
  // outlast the actor's removal.
  FollowingWindow chat(100, 20), title(140, 16), cast(62, 8), gauge(60, 6);
  TestActor* actor = AddActor(10, 0);
  actor->screenX = 20;
  actor->screenY = 300;
  actor->screenScale = 1.0f;  // the sprite's top is 81 lines above the foot
  actor->chatBalloon = &chat;
  actor->chatTime = platform::GetTickMs();
  actor->balloonWidth = 100;
  actor->titleBalloon = &title;
  actor->castGauge = &cast;
  actor->castStartTime = platform::GetTickMs() - 500;
  actor->castEndTime = platform::GetTickMs() + 1500;
  EXPECT_EQ(actor->GetGaugeHp(), -1);
  EXPECT_EQ(actor->GetGaugeMaxHp(), -1);
  actor->hpGauge = &gauge;
  EXPECT_EQ(actor->GetGaugeHp(), 500);
  EXPECT_EQ(actor->GetGaugeMaxHp(), 900);
  actor->UpdateBalloons();
  EXPECT_EQ(chat.x, -3);  // kept on screen
  // The foot at 300 less the 81 lines of the sprite.
  EXPECT_EQ(chat.y, 219);
  EXPECT_EQ(title.x, -50);
  // The title sits above the sprite's top by its own height and one line: 219 - 16 - 1 = 202. Its
  // x is 20 - 140 / 2 = -50, not held on screen as the chat balloon is.
  EXPECT_EQ(title.y, 202);
  EXPECT_EQ(cast.x, -11);
  EXPECT_EQ(cast.done, 500u);
  EXPECT_EQ(cast.total, 2000u);
  actor->UpdateHpGauge();
  EXPECT_TRUE(gauge.shown);
  EXPECT_EQ(gauge.x, -10);
  EXPECT_EQ(gauge.y, 312);
  actor->option = 0x4;  // cloaked: the gauge hides
  actor->UpdateHpGauge();
  EXPECT_FALSE(gauge.shown);
  actor->option = 0;
  actor->state = 3;
  actor->UpdateHpGauge();
  // In state 3 the gauge is forced to 0, although the window held 500 until then.
  EXPECT_EQ(gauge.hp, 0);

  // The chat balloon goes after 5 seconds; the cast gauge ends the cast.
  clock.Advance(5000);
  actor->UpdateBalloons();
  EXPECT_EQ(actor->chatBalloon, nullptr);
  // Message 83 gives the cast gauge back.
  EXPECT_EQ(std::count(actor->sent.begin(), actor->sent.end(), 83), 1);
  // The order is part of the check: the chat balloon is handled before the cast gauge, whose end
  // time passed 1500 ms into the 5000.
  EXPECT_EQ(mode.deleted, (std::vector<ActorWindow*>{&chat, &cast}));
  EXPECT_EQ(actor->castGauge, nullptr);
  // The rest go with the actor.
  world->RemoveActor(10);
  EXPECT_EQ(mode.deleted, (std::vector<ActorWindow*>{&chat, &cast, &title, &gauge}));
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

TEST_F(Actors, MountFlagAndOverridePriorities) {
  class Rider : public TestActor {
   public:
    using TestActor::TestActor;
    int32_t GetMountFlag() const override { return mounted; }
    int32_t mounted = 0;
  };
  Rider* rider = AddActor<Rider>(10, 4058);
  EXPECT_EQ(rider->GetDisplayJob(), 4058);
  // The option word isn't touched, so the mount flag alone turns 4058 into 4086.
  rider->mounted = 1;
  EXPECT_EQ(rider->GetDisplayJob(), 4086);
  EXPECT_EQ(rider->GetMountKind(), 5);

  TestActor* actor = AddActor(11, 1002);
  actor->SetOverrideJob(1100, 0);
  actor->SetOverrideJob(1200, 1);
  // The second argument is a priority slot. The highest filled slot wins, and -1 empties one slot
  // and lets the next lower show through: 1300, 1200, 1100, then -1.
  actor->SetOverrideJob(1300, 2);
  EXPECT_EQ(actor->GetSpriteOverrideJob(), 1300);
  actor->SetOverrideJob(-1, 2);
  EXPECT_EQ(actor->GetSpriteOverrideJob(), 1200);
  actor->SetOverrideJob(-1, 1);
  EXPECT_EQ(actor->GetSpriteOverrideJob(), 1100);
  actor->SetOverrideJob(-1, 0);
  EXPECT_EQ(actor->GetSpriteOverrideJob(), -1);
  actor->SetForcedOverrideJob(1400);
  // Set after the forced job and in the highest slot, yet the forced job still wins.
  actor->SetOverrideJob(1300, 2);
  EXPECT_EQ(actor->GetSpriteOverrideJob(), 1400);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

TEST_F(Actors, CharacterCopiesJoinTheObjectList) {
  TestActor* actor = AddActor(10, 1002);
  CharacterCopyLook look;
  look.job = 4001;
  look.sex = 3;
  look.head = 5;
  look.position = {12.0f, 0.0f, 34.0f};
  look.alpha = 120;
  look.bodyPalette = 2;
  look.headPalette = 3;
  look.bodyStyle = 1;
  const size_t objects = world->objects.size(), actors = world->actors.size();
  auto* copy = dynamic_cast<CHalluPC*>(actor->SpawnCharacterCopy(look));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(world->objects.size(), objects + 1);
  // The world's list holds the copy, so the test only borrows the pointer and doesn't delete it.
  EXPECT_EQ(world->objects.back(), copy);
  EXPECT_EQ(world->actors.size(), actors);  // the dressed character stayed out of the world
  EXPECT_EQ(copy->GetDisplayJob(), 4001);
  EXPECT_EQ(copy->sex, 1);
  EXPECT_EQ(copy->GetBodyPalette(), 2);
  EXPECT_EQ(copy->headPalette, 3);
  EXPECT_EQ(copy->bodyStyle, 1);
  EXPECT_EQ(copy->pos.x, 12.0f);
  EXPECT_EQ(copy->pos.z, 34.0f);
  EXPECT_EQ((std::array<int, 4>{copy->colorA, copy->colorR, copy->colorG, copy->colorB}),
            (std::array<int, 4>{120, 255, 255, 255}));
  // Alpha -1 keeps the copy's own.
  look.alpha = -1;
  copy = dynamic_cast<CHalluPC*>(actor->SpawnCharacterCopy(look));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->colorA, 255);

  // Without a world nothing is made.
  ObjectContext alone = Context();
  alone.world = nullptr;
  TestActor lonely(alone);
  EXPECT_EQ(lonely.SpawnCharacterCopy(look), nullptr);
}

TEST_F(Actors, MarkSlotsForgetAnObjectTheListKeeps) {
  TestActor* actor = AddActor(10, 1002);
  CRenderObject mark(Context()), other(Context());
  actor->marks.slots[ActorMarks::Cart] = &mark;
  // The same object sits in two slots to show that the search doesn't stop at the first match.
  actor->marks.slots[ActorMarks::Emotion4] = &mark;
  actor->marks.slots[ActorMarks::Falcon] = &other;
  actor->marks.msgObjects = {&mark, &other};
  actor->ClearMsgObjectSlot(&mark);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Cart], nullptr);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Emotion4], nullptr);
  EXPECT_EQ(actor->marks.slots[ActorMarks::Falcon], &other);
  EXPECT_EQ(actor->marks.msgObjects.size(), 2u);
  // mark and other are locals and die before the fixture's world and its actor, so they are taken
  // out by hand; otherwise the actor would be left with dangling pointers.
  actor->marks.msgObjects.clear();
  actor->marks.slots[ActorMarks::Falcon] = nullptr;
}

}  // namespace
}  // namespace actortest
