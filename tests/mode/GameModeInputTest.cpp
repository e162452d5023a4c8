// The game mode's play input: the attack rules by map kind, walking by click
// and by a held button on the fake clock, NPC talk, pick-ups, attack orders,
// the camera's wheel and right-button drags, and the blocked-cell cursor.
#include <gtest/gtest.h>

#include "GameModeInputFixture.h"
#include "resource/AttrRes.h"
#include "world/Npc.h"

namespace {

using modetest::InputTest;
using Relation = AttackFacts::Relation;

TEST(AttackRules, MonstersAndPlayersByMapKind) {
  struct Row {
    const char* what;
    AttackFacts f;
    bool monster;  // MonsterAttackAllowed
    bool player;   // PlayerAttackAllowed
    bool noAttack;
  };
  auto facts = [](auto change) {
    AttackFacts f;
    change(f);
    return f;
  };
  const Row rows[] = {
      {"plain map, no keys", facts([](AttackFacts&) {}), true, false, false},
      {"plain map, Shift", facts([](AttackFacts& f) { f.shift = true; }), false, true, false},
      {"option: never Shift", facts([](AttackFacts& f) { f.shift = true, f.attackWithoutShift = true; }), true, true,
       false},
      {"player skill waits, Shift", facts([](AttackFacts& f) { f.skillWaits = f.playerTargetSkill = f.shift = true; }),
       true, false, false},
      {"player skill waits", facts([](AttackFacts& f) { f.skillWaits = f.playerTargetSkill = true; }), false, true,
       false},
      {"enemy mark", facts([](AttackFacts& f) { f.pickPriority = 1; }), true, true, false},
      {"enemy mark on a party member", facts([](AttackFacts& f) { f.pickPriority = 1, f.partyMember = true; }), true,
       false, false},
      {"first map flag (pvp)", facts([](AttackFacts& f) { f.mapFlags[0] = 1; }), true, true, false},
      {"property 16", facts([](AttackFacts& f) { f.property16 = true; }), true, true, false},
      {"property 7, not in party", facts([](AttackFacts& f) { f.property7 = true; }), true, true, false},
      {"property 8, own guild", facts([](AttackFacts& f) { f.property8 = true, f.inMyGuild = true; }), false, false,
       false},
      {"property 8, other guild", facts([](AttackFacts& f) { f.property8 = true; }), true, true, false},
      {"siege, hostile guild", facts([](AttackFacts& f) { f.mapFlags[1] = 1; }), true, true, false},
      {"siege, own or allied guild",
       facts([](AttackFacts& f) { f.mapFlags[1] = 1, f.relation = Relation::kFriendly, f.inMyGuild = true; }), false,
       false, true},
      {"siege, allied, Shift-target skill with Shift",
       facts([](AttackFacts& f) {
         f.mapFlags[1] = 1, f.relation = Relation::kFriendly, f.skillWaits = f.shiftTargetSkill = f.shift = true;
       }),
       false, true, false},
      {"siege, owner not in sight", facts([](AttackFacts& f) { f.mapFlags[1] = 1, f.relation = Relation::kUnknown; }),
       true, false, false},
      {"battleground, other team", facts([](AttackFacts& f) { f.mapFlags[2] = 1, f.theirTeam = 1; }), true, true,
       false},
      {"battleground, same team, mark", facts([](AttackFacts& f) { f.mapFlags[2] = 1, f.pickPriority = 1; }), true,
       false, false},
      {"no pick box", facts([](AttackFacts& f) { f.hasPick = false, f.mapFlags[0] = 1; }), true, false, false},
  };
  for (const Row& row : rows) {
    bool noAttack = false;
    EXPECT_EQ(MonsterAttackAllowed(row.f), row.monster) << row.what;
    EXPECT_EQ(PlayerAttackAllowed(row.f, &noAttack), row.player) << row.what;
    EXPECT_EQ(noAttack, row.noAttack) << row.what;
  }
  EXPECT_EQ(AttackHoverCursor(true, true, false), kCursorTargetActor);
  EXPECT_EQ(AttackHoverCursor(true, false, true), kCursorNormal);
  EXPECT_EQ(AttackHoverCursor(false, true, false), kCursorTargetCell);
}

TEST_F(InputTest, AClickOnTheGroundWalksThereAndAHeldButtonRepeatsEvery600Ms) {
  CGameMode& m = EnterMap();
  ASSERT_NE(m.World()->player, nullptr);
  PointAtCell(25, 22);
  int x = -1, y = -1;
  m.ProcessInput();
  ASSERT_TRUE(m.PickCellUnderCursor(x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(25, 22));

  Left(true);
  m.ProcessInput();
  ASSERT_EQ(Moves(), (std::vector<std::pair<int, int>>{{25, 22}}));
  // Held: nothing before 600 ms have passed, then the walk again.
  clock.Advance(500);
  m.ProcessInput();
  EXPECT_EQ(Moves().size(), 1u);
  clock.Advance(101);
  m.ProcessInput();
  EXPECT_EQ(Moves().size(), 2u);
  Left(false);
  m.ProcessInput();

  // Ctrl held: no walk.
  clock.Advance(1000);
  facts.keys.insert(InputKey::kCtrl);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(InputTest, APressOnAnNpcTalksOncePerPressAndAnItemIsPickedUpOnlyByTheLeftButton) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  auto npc = std::make_unique<CNpc>(m.World()->ObjectsContext());
  npc->gid = 110001;
  npc->job = 86;
  npc->objectType = 1;
  npc->cellX = 22, npc->cellY = 20;
  m.World()->AddActor(std::move(npc));
  PickBox box;
  box.left = 100, box.right = 140, box.top = 100, box.bottom = 160;
  box.depth1 = box.depth2 = 1;
  box.id = 110001;
  box.job = 86;
  m.input.picks.Insert(box);
  Mouse().curX = 120, Mouse().curY = 130;
  auto talks = [&] { return link.Count(0x0090); };

  Left(true);
  m.ProcessInput();
  EXPECT_EQ(talks(), 1u);
  EXPECT_EQ(m.cursorAction, kCursorTalk);
  m.ProcessInput();  // still held
  EXPECT_EQ(talks(), 1u);
  Left(false);
  m.ProcessInput();
  clock.Advance(600);  // not a double click
  Right(true);
  m.ProcessInput();
  EXPECT_EQ(talks(), 2u);
  Right(false);
  m.ProcessInput();
  EXPECT_TRUE(Moves().empty());
  const std::vector<uint8_t> talk = {0x90, 0x00, 0xB1, 0xAD, 0x01, 0x00, 0x01};
  EXPECT_EQ(link.sent.back(), talk);

  // An item on the ground: the right button picks nothing up.
  m.input.picks.Clear();
  box.id = 5005;
  box.kind = 1;
  m.input.picks.Insert(box);
  clock.Advance(600);
  Right(true);
  m.ProcessInput();
  EXPECT_EQ(player.pendingAction, 0);
  Right(false);
  m.ProcessInput();
  clock.Advance(600);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorPickUp);
  EXPECT_EQ(player.pendingAction, 2);
  EXPECT_EQ(player.targetId, 5005u);
}

TEST_F(InputTest, ALeftPressOnAMonsterOrdersTheAttackUnlessShiftIsHeld) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  auto monster = std::make_unique<CNpc>(m.World()->ObjectsContext());
  monster->gid = 300;
  monster->job = 1002;
  monster->objectType = 5;
  m.World()->AddActor(std::move(monster));
  PickBox box;
  box.left = 100, box.right = 140, box.top = 100, box.bottom = 160;
  box.depth1 = box.depth2 = 1;
  box.id = 300;
  box.job = 1002;
  m.input.picks.Insert(box);
  Mouse().curX = 120, Mouse().curY = 130;

  facts.keys.insert(InputKey::kShift);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(player.pendingAction, 0);
  Left(false);
  m.ProcessInput();
  facts.keys.clear();
  clock.Advance(600);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorAttack);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(player.targetId, 300u);
  EXPECT_NE(player.pendingAction, 0);
  EXPECT_EQ(m.input.attackTargetId, 300u);
  EXPECT_EQ(m.input.continuousAttack, 0);
  // Holding the button after the attack does not walk.
  clock.Advance(700);
  m.ProcessInput();
  EXPECT_TRUE(Moves().empty());
}

TEST_F(InputTest, AMemberClickedInAWindowTakesTheWaitingSkillOnlyWithShift) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  m.inputMode = 2;
  m.pendingSkillId = 28;
  m.pendingSkillLevel = 5;
  Left(true);
  Mouse().Update();
  m.ClickActorInWindow(500);
  EXPECT_EQ(player.pendingAction, 0);
  facts.keys.insert(InputKey::kShift);
  m.requestsBlocked = 1;  // dead: nothing
  m.ClickActorInWindow(500);
  EXPECT_EQ(player.pendingAction, 0);
  m.requestsBlocked = 0;
  m.ClickActorInWindow(500);
  EXPECT_EQ(player.pendingAction, 3);
  EXPECT_EQ(player.targetId, 500u);
  EXPECT_EQ(player.skillId, 28);
  EXPECT_EQ(player.skillLevel, 5);
}

TEST_F(InputTest, APressOnASpecialJobActorHandsThePlayerTheInputModeBlock) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  PickBox box;
  box.left = 100, box.right = 140, box.top = 100, box.bottom = 160;
  box.depth1 = box.depth2 = 1;
  box.id = 900;
  box.job = 141;
  box.kind = 2;
  m.input.picks.Insert(box);
  m.pendingSkillId = 77;
  m.pendingSkillLevel = 3;
  Mouse().curX = 120, Mouse().curY = 130;
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorAttack);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(player.pendingAction, 6);
  EXPECT_EQ(player.targetId, 900u);
  EXPECT_EQ(player.skillId, 77);
  EXPECT_EQ(player.skillLevel, 3);
  EXPECT_EQ(player.attackMode, 1);  // once: neither Ctrl nor the option
}

TEST_F(InputTest, TheAttackGivesUpAtNinetyPercentWeight) {
  CGameMode& m = EnterMap();
  struct Row {
    int32_t weight, max;
    bool refused;
  } rows[] = {{899, 1000, false}, {900, 1000, true}, {0, 0, false}, {1, 0, true}};
  for (const Row& row : rows) {
    facts.weight = row.weight, facts.maxWeight = row.max;
    journal.lines.clear();
    EXPECT_EQ(m.IsOverweightForAction(), row.refused) << row.weight << "/" << row.max;
    EXPECT_EQ(journal.Text().find("#307") != std::string::npos, row.refused);
  }
}

TEST_F(InputTest, TheWheelZoomsOncePerSixteenMillisecondsWithinTheLimits) {
  CGameMode& m = EnterMap();
  CView& view = *m.View();
  const float start = view.targetDistance;
  Mouse().pendingWheel = -120;  // toward the user: out
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetDistance, std::min(start + 24.3f, 400.0f));
  const float once = view.targetDistance;
  clock.Advance(10);
  Mouse().pendingWheel = 120;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetDistance, once);  // 10 ms later: no step
  for (int i = 0; i < 20; ++i) {
    clock.Advance(16);
    Mouse().pendingWheel = 120;
    m.ProcessInput();
  }
  EXPECT_FLOAT_EQ(view.targetDistance, 230.0f);
  // Shift turns the latitude instead, within its range.
  facts.keys.insert(InputKey::kShift);
  view.targetLatitude = -60.0f;
  clock.Advance(16);
  Mouse().pendingWheel = -120;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetLatitude, -65.0f);
  clock.Advance(16);
  Mouse().pendingWheel = -120;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetLatitude, -65.0f);
}

TEST_F(InputTest, RightDragsTurnTheCameraAndWithShiftTiltItByHalfTheMove) {
  CGameMode& m = EnterMap();
  CView& view = *m.View();
  Mouse().curX = 300, Mouse().curY = 200;
  Right(true);
  m.ProcessInput();
  EXPECT_EQ(m.input.rightPressX, 300);
  const float rotation = view.targetRotation;
  Mouse().curX = 330;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetRotation, rotation + 30.0f);
  EXPECT_EQ(m.cursorAction, kCursorCamera);

  facts.keys.insert(InputKey::kShift);
  view.targetLatitude = -60.0f;
  Mouse().curY = 193;  // 7 pixels up
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetLatitude, -57.0f);
  EXPECT_FLOAT_EQ(view.targetRotation, rotation + 30.0f);
}

TEST_F(InputTest, TheMouseOverABlockedCellShowsCursor13) {
  CGameMode& m = EnterMap();
  ASSERT_TRUE(m.World()->attr->SetCellType(25, 22, 5));
  PointAtCell(25, 22);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorBlockedCell);
  PointAtCell(24, 22);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorNormal);
}

}  // namespace
