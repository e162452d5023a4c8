// The game mode's play input: the attack rules by map kind, walking by click
// and by a held button on the fake clock, NPC talk, pick-ups, attack orders,
// the camera's wheel and right-button drags, and the blocked-cell cursor.
#include <gtest/gtest.h>

#include "GameModeInputFixture.h"
#include "PlayOverlaysFakes.h"
#include "resource/AttrRes.h"
#include "world/actors/GrannyActor.h"
#include "world/actors/Npc.h"
#include "fakes/mode/game/overlay/EmblemWindowsFakes.h"
#include "fakes/mode/game/overlay/NameBalloonsFakes.h"
#include "fakes/mode/game/overlay/PlayOverlaysGameFakes.h"
#include "fakes/mode/game/overlay/StateIconTipsFakes.h"

namespace {

using modetest::InputTest;
using Relation = AttackFacts::Relation;

// Runs a table of facts through the attack rules without a map or a mode. The row's label is
// printed when a check fails.
TEST(AttackRules, MonstersAndPlayersByMapKind) {
  struct Row {
    const char* what;
    AttackFacts f;
    bool monster;  // MonsterAttackAllowed
    bool player;   // PlayerAttackAllowed
    bool noAttack;
  };
  // Starts from default facts and lets the row change what matters to it, so a row shows just its
  // differences from the defaults. The parameter is auto because each row passes a lambda of its
  // own type.
  auto facts = [](auto change) {
    AttackFacts f;
    change(f);
    return f;
  };
  // The rows build on each other. On a plain map Shift swaps the targets: monsters without it,
  // players with it, and attackWithoutShift allows both. A waiting player skill swaps them the
  // other way round. The later rows add marks, map flags and guild or team facts one at a time.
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
         // Compared with the row above, the waiting Shift-target skill and the held key make an
         // allied player a valid target and keep noAttack down, while monsters stay refused.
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
    // Declared inside the loop so that the true of the siege row cannot carry over into the rows
    // after it.
    bool noAttack = false;
    EXPECT_EQ(MonsterAttackAllowed(row.f), row.monster) << row.what;
    EXPECT_EQ(PlayerAttackAllowed(row.f, &noAttack), row.player) << row.what;
    EXPECT_EQ(noAttack, row.noAttack) << row.what;
  }
  // The first and third calls differ only in the first argument, which decides between the actor
  // cursor and the cell cursor.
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
  // The way back from PointAtCell: the pixel of the cell's centre must pick the same cell. Without
  // this check a wrong move below could come from the projection as well as from the walking.
  ASSERT_TRUE(m.PickCellUnderCursor(x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(25, 22));

  Left(true);
  m.ProcessInput();
  ASSERT_EQ(Moves(), (std::vector<std::pair<int, int>>{{25, 22}}));
  // Held: nothing before 600 ms have passed, then the walk again.
  clock.Advance(500);
  // Only 500 ms have passed since the walk, so the held button must stay quiet. The next check
  // comes at 500 + 101 = 601 ms, just past the 600.
  m.ProcessInput();
  EXPECT_EQ(Moves().size(), 1u);
  clock.Advance(101);
  m.ProcessInput();
  EXPECT_EQ(Moves().size(), 2u);
  Left(false);
  m.ProcessInput();

  // Ctrl held: no walk.
  clock.Advance(1000);
  // A full second has gone by, so the repeat time cannot be what holds the walk back. The count
  // stays at the 2 moves from before.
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
  // A press finds the NPC through this box, whose id is the actor's gid. The test inserts it by
  // hand instead of drawing a frame.
  m.input.picks.Insert(box);
  Mouse().curX = 120, Mouse().curY = 130;
  auto talks = [&] { return link.Count(0x0090); };

  Left(true);
  m.ProcessInput();
  EXPECT_EQ(talks(), 1u);
  EXPECT_EQ(m.cursorAction, kCursorTalk);
  // The button has not been released, so this frame sees no new press and must not send a second
  // talk.
  m.ProcessInput();  // still held
  EXPECT_EQ(talks(), 1u);
  Left(false);
  m.ProcessInput();
  clock.Advance(600);  // not a double click
  // The right button talks to an NPC just as the left one does, which is the opposite of the item
  // case further down.
  Right(true);
  m.ProcessInput();
  EXPECT_EQ(talks(), 2u);
  Right(false);
  m.ProcessInput();
  EXPECT_TRUE(Moves().empty());
  // The id 0x0090 comes first, then the actor id with its low byte first: B1 AD 01 00 is
  // 0x0001ADB1, which is 110001. One last byte of 1 follows.
  const std::vector<uint8_t> talk = {0x90, 0x00, 0xB1, 0xAD, 0x01, 0x00, 0x01};
  EXPECT_EQ(link.sent.back(), talk);

  // An item on the ground: the right button picks nothing up.
  m.input.picks.Clear();
  // The box keeps its place under the mouse and changes its id and kind. No item 5005 is added to
  // the world, so the checks read the order given to the player and not a packet.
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
  // The press leaves an order on the player, action 2 with the item's id as target, while the
  // cursor shows the pick-up.
  EXPECT_EQ(player.pendingAction, 2);
  EXPECT_EQ(player.targetId, 5005u);
}

TEST_F(InputTest, ALeftPressOnAMonsterOrdersTheAttackUnlessShiftIsHeld) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  MonsterUnderMouse(m);

  // Shift comes first, on a plain map, where the rules take monsters off the list of targets.
  // Nothing may be ordered although the box is right under the mouse.
  facts.keys.insert(InputKey::kShift);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(player.pendingAction, 0);
  Left(false);
  m.ProcessInput();
  facts.keys.clear();
  clock.Advance(600);
  // A frame with the button up: the cursor must show the attack from hovering alone, before any
  // press.
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorAttack);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(player.targetId, 300u);
  EXPECT_NE(player.pendingAction, 0);
  // The order is kept in two places, on the player and in the mode's input state, and both must
  // name the monster.
  EXPECT_EQ(m.input.attackTargetId, 300u);
  EXPECT_EQ(m.input.continuousAttack, 0);
  // Holding the button after the attack does not walk.
  clock.Advance(700);
  m.ProcessInput();
  EXPECT_TRUE(Moves().empty());
}

// Both reporter modes take over a press that would otherwise attack, or turn the camera. The test
// ends with the reporter off to show that ordinary walking returns.
TEST_F(InputTest, TheMacroReporterTakesPressedCharactersOrReportsRightClickedCells) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  modetest::FakeMacroReporter& reporter = facts.reporter;
  using Mode = MacroReportPicking::Mode;
  // Character mode: a left press on the monster's box goes to the reporter,
  // not to an attack.
  reporter.mode = Mode::kCharacter;
  MonsterUnderMouse(m);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(reporter.actors, std::vector<uint32_t>{300});
  EXPECT_EQ(player.pendingAction, 0);
  // The mode's own attack target must stay empty too, or the monster could be attacked although
  // the reporter took the press.
  EXPECT_EQ(m.input.attackTargetId, 0u);
  Left(false);
  m.ProcessInput();
  EXPECT_EQ(reporter.actors.size(), 1u);  // a press, not a held button

  // Range mode: the square around the mouse cell is marked; a right press
  // reports the cell and does not turn the camera.
  m.input.picks.Clear();
  // The monster's box is removed and the mouse moved to open ground, so this part deals with a
  // cell and not with an actor.
  reporter.mode = Mode::kRange;
  reporter.range = 2;
  PointAtCell(25, 22);
  m.ProcessInput();
  const CView& view = *m.View();
  EXPECT_FALSE(view.cellMarkerHidden);
  EXPECT_EQ(std::make_pair(view.cellMarkerX, view.cellMarkerY), std::make_pair(25, 22));
  EXPECT_EQ(view.cellMarkerRange, 2);
  EXPECT_EQ(view.cellMarkerColor, MacroReportPicking::kRangeColour);
  // Hovering marks the square but reports nothing; the report waits for the press.
  EXPECT_TRUE(reporter.cells.empty());
  Right(true);
  m.ProcessInput();
  EXPECT_EQ(reporter.cells, (std::vector<std::pair<int, int>>{{25, 22}}));
  EXPECT_TRUE(Moves().empty());
  Right(false);
  m.ProcessInput();
  // The release adds no second report.
  EXPECT_EQ(reporter.cells.size(), 1u);
  // With the reporter off its square leaves the ground and a left press
  // walks again.
  reporter.mode = Mode::kNone;
  // One frame with the mode at kNone is enough to hide the marker and set its range back to 0.
  m.ProcessInput();
  EXPECT_TRUE(view.cellMarkerHidden);
  EXPECT_EQ(view.cellMarkerRange, 0);
  Left(true);
  m.ProcessInput();
  // The single entry also shows that none of the reporter's presses above sent a walk.
  EXPECT_EQ(Moves(), (std::vector<std::pair<int, int>>{{25, 22}}));
  EXPECT_TRUE(reporter.actors.size() == 1u && reporter.cells.size() == 1u);
}

// A monster drawn by a model this platform cannot read still registers its
// pick box when drawn, so a press on it orders the attack.
TEST_F(InputTest, APressOnAModelActorOrdersTheAttack) {
  // EnterMap fills in only the mode of the actor services. The renderer is added here for the
  // Render call below.
  actorServices.renderer = &renderer;
  CGameMode& m = EnterMap();
  auto model = std::make_unique<C3dGrannyGameActor>(m.World()->ObjectsContext(), "m.gr2");
  model->gid = 301;
  model->InitJob(1002, 0, 0);
  model->objectType = 5;
  float x = 0, z = 0;
  m.World()->CellToWorld(25, 22, x, z);
  // The model stands at the centre of the cell that PointAtCell aims at, so the mouse points at
  // the actor and at the ground beneath it. The press must choose the actor.
  model->pos = {x, 0.0f, z};
  CGameActor* actor = m.World()->AddActor(std::move(model));
  // This is the step that registers the pick box; unlike the other tests, none is inserted by
  // hand. It has to come before ProcessInput, or the press would find only ground.
  actor->Render(m.View()->view);
  PointAtCell(25, 22);
  Left(true);
  m.ProcessInput();
  EXPECT_EQ(m.World()->player->targetId, 301u);
  EXPECT_EQ(m.input.attackTargetId, 301u);
  EXPECT_TRUE(Moves().empty());
}

TEST_F(InputTest, AMemberClickedInAWindowTakesTheWaitingSkillOnlyWithShift) {
  CGameMode& m = EnterMap();
  CPlayer& player = *m.World()->player;
  // Mode 2 with a skill id and level is a skill waiting for its target, the state in which a click
  // on a member may use it.
  m.inputMode = 2;
  m.pendingSkillId = 28;
  m.pendingSkillLevel = 5;
  Left(true);
  // ProcessInput is not called in this test, so the mouse is updated by hand to make the new
  // button state current before the window click.
  Mouse().Update();
  // Id 500 has neither an actor nor a pick box here; the click works with the id alone. Without
  // Shift it must give no order.
  m.ClickActorInWindow(500);
  EXPECT_EQ(player.pendingAction, 0);
  facts.keys.insert(InputKey::kShift);
  // Shift is already held, so the block is the one thing left that can stop the order.
  m.requestsBlocked = 1;  // dead: nothing
  m.ClickActorInWindow(500);
  EXPECT_EQ(player.pendingAction, 0);
  m.requestsBlocked = 0;
  m.ClickActorInWindow(500);
  // Action 3 carries the target with the waiting skill's id and level, copied from the mode to the
  // player.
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
  // No actor 900 is added to the world, so the press has only the box's id, job and kind to go by.
  box.kind = 2;
  m.input.picks.Insert(box);
  // inputMode is left as the map entry set it; these two values must reach the player with the
  // order all the same.
  m.pendingSkillId = 77;
  m.pendingSkillLevel = 3;
  Mouse().curX = 120, Mouse().curY = 130;
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorAttack);
  Left(true);
  m.ProcessInput();
  // Action 6 instead of an ordinary attack order, with the mode's pending skill id and level
  // copied along.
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
    // Cleared for each row, or the message from the 900 row would still be found when the next
    // row, which expects none, is checked.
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
  // One step is 24.3. The expected value is capped at 400 because the entry may leave the camera
  // less than a step away from that limit.
  EXPECT_FLOAT_EQ(view.targetDistance, std::min(start + 24.3f, 400.0f));
  const float once = view.targetDistance;
  clock.Advance(10);
  // The wheel now turns the other way, so a step taken too early would show as a shorter distance.
  Mouse().pendingWheel = 120;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetDistance, once);  // 10 ms later: no step
  // 20 steps of 24.3 make 486, more than the whole way from 400 down to 230. The lower limit is
  // reached from any start, and each step gets its own 16 ms.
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
  // The same step again: the latitude staying at -65 shows that this is the end of its range and
  // not just the size of one step.
  Mouse().pendingWheel = -120;
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetLatitude, -65.0f);
}

// With the "/quickspell" options the right press uses the shortcut window's
// slot 8 and the wheel slot 7 (away) or 6 (toward) in place of the zoom; a slot
// holding the charged skill counts its second step, any other sends the
// waiting second step first. Without the window only the wheel is taken.
TEST_F(InputTest, TheQuickSpellOptionsUseTheShortcutWindowsSlotsFromTheMouse) {
  // Three mouse actions, each tied to one shortcut slot. A case combines the action with the
  // option, the window and the slot's skill, and lists all the effects to check.
  enum class Act { kRightPress, kWheelAway, kWheelToward };
  struct Case {
    Act act;
    bool option, window;
    int32_t skillInSlot;
    const char* used;  // the window message line, "" for none
    int counted, pending;
    bool zoomed;
  };
  // An empty slot and a slot with skill 2036 are used by the same window message but differ
  // afterwards: the first sends the pending request, the second raises the counter. With the
  // option on and no window, the wheel does nothing, not even zoom; with the option off it zooms
  // as usual.
  const Case cases[] = {
      {Act::kRightPress, true, true, 0, "window 36 message 41 8 0 0", 0, 1, false},
      {Act::kRightPress, true, true, 2036, "window 36 message 41 8 0 0", 1, 0, false},
      {Act::kRightPress, true, false, 0, "", 0, 0, false},
      {Act::kRightPress, false, true, 2036, "", 0, 0, false},
      {Act::kWheelAway, true, true, 0, "window 36 message 41 7 0 0", 0, 1, false},
      {Act::kWheelToward, true, true, 2036, "window 36 message 41 6 0 0", 1, 0, false},
      {Act::kWheelAway, true, false, 0, "", 0, 0, false},
      {Act::kWheelToward, false, true, 0, "", 0, 0, true},
  };
  CGameMode& m = EnterMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "act " << int(c.act) << ", option " << c.option << ", window " << c.window
                                    << ", skill " << c.skillInSlot);
    // One map serves all the cases, so options, variables and counters are put back by hand at the
    // start of each.
    facts.options.clear();
    facts.vars.clear();
    facts.pendingRequestsSent = 0;
    const InputOption option =
        c.act == Act::kRightPress ? InputOption::kRightClickUsesShortcut : InputOption::kWheelUsesShortcut;
    if (c.option) facts.options[option] = 1;
    const int slot = c.act == Act::kRightPress ? 8 : c.act == Act::kWheelAway ? 7 : 6;
    facts.shortcutSkills = {{slot, c.skillInSlot}};
    // Answers the mode's question whether a window exists: yes for the shortcut window when the
    // case has one, no for any other id.
    journal.Answer("window", [&](int id) { return id == WindowId::Shortcut && c.window; });
    journal.lines.clear();
    // 300 lies between the limits of 230 and 400, so a zoom step in either direction would change
    // it and be noticed.
    const float distance = m.View()->targetDistance = 300.0f;
    clock.Advance(1000);  // no double click
    if (c.act == Act::kRightPress) {
      Right(true);
    } else {
      Mouse().pendingWheel = c.act == Act::kWheelAway ? 120 : -120;
    }
    m.ProcessInput();
    const std::string text = journal.Text();
    if (*c.used) {
      EXPECT_NE(text.find(c.used), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("message 41"), std::string::npos) << text;
    }
    // Variable 4 holds the counted second steps. It was cleared above, and reading it through the
    // index operator gives 0 when nothing was counted.
    EXPECT_EQ(facts.vars[4], c.counted);
    EXPECT_EQ(facts.pendingRequestsSent, c.pending);
    EXPECT_EQ(m.View()->targetDistance != distance, c.zoomed);
    // The release lets the next case's right button count as a new press.
    Right(false);
    m.ProcessInput();
  }
}

TEST_F(InputTest, RightDragsTurnTheCameraAndWithShiftTiltItByHalfTheMove) {
  CGameMode& m = EnterMap();
  CView& view = *m.View();
  Mouse().curX = 300, Mouse().curY = 200;
  Right(true);
  // The first frame of the press only notes where it began; the turn starts with the next
  // movement.
  m.ProcessInput();
  EXPECT_EQ(m.input.rightPressX, 300);
  const float rotation = view.targetRotation;
  Mouse().curX = 330;
  m.ProcessInput();
  // One degree per pixel: from x 300 to 330 adds 30.
  EXPECT_FLOAT_EQ(view.targetRotation, rotation + 30.0f);
  EXPECT_EQ(m.cursorAction, kCursorCamera);
  ASSERT_FALSE(facts.listenerTurns.empty());
  EXPECT_FLOAT_EQ(facts.listenerTurns.back(), rotation + 30.0f) << "the sound listener follows the camera";

  facts.keys.insert(InputKey::kShift);
  view.targetLatitude = -60.0f;
  // Half of 7 pixels is taken as a whole number, 3, so -60 becomes -57 and not -56.5. The mouse
  // has not moved sideways since the last frame, so the rotation must keep its value.
  Mouse().curY = 193;  // 7 pixels up
  m.ProcessInput();
  EXPECT_FLOAT_EQ(view.targetLatitude, -57.0f);
  EXPECT_FLOAT_EQ(view.targetRotation, rotation + 30.0f);
}

// A right drag turns the camera freely outdoors, within 20 degrees of the
// map's own turn indoors unless the account may turn freely (special access
// 6), and always within a view-point row's range; with Ctrl it changes the
// distance within the map's limits unless the account may pass them (special
// access 5), a row's limits holding even then.
TEST_F(InputTest, RightDragsHonourTheAccountsFreeCameraAccesses) {
  // The third, sixth and ninth entries are the starting distance, rotation and latitude: 300, 0
  // and -60. The -30 and 30 before the rotation bound the turn, so a drag of 60 stops at 30.
  const std::vector<std::string> row = {"200", "100", "300", "-30", "30", "0", "-20", "-70", "-60"};
  // Turns add one degree per pixel: indoors 45 + 60 = 105 when free, but 45 + 20 = 65 when held to
  // 20 degrees. Ctrl drags add half a unit per pixel upward: 400 pixels make 200, so 300 becomes
  // 500 when free, 400 at the outdoor limit, and stays 300 indoors.
  const struct Case {
    const char* what;
    bool indoor, viewRow;
    std::set<int> accesses;
    bool ctrl;
    int dx, dy;
    float rotation, distance;  // afterwards; the distance starts at 300
  } cases[] = {
      {"outdoor turn", false, false, {}, false, 60, 0, 60.0f, 300.0f},
      {"indoor turn", true, false, {}, false, 60, 0, 65.0f, 300.0f},
      {"indoor turn, free turning", true, false, {6}, false, 60, 0, 105.0f, 300.0f},
      {"row turn, free turning", false, true, {6}, false, 60, 0, 30.0f, 300.0f},
      {"outdoor Ctrl drag", false, false, {}, true, 0, -400, 0.0f, 400.0f},
      {"outdoor Ctrl drag, free distance", false, false, {5}, true, 0, -400, 0.0f, 500.0f},
      {"indoor Ctrl drag", true, false, {}, true, 0, -400, 45.0f, 300.0f},
      {"indoor Ctrl drag, free distance", true, false, {5}, true, 0, -400, 45.0f, 500.0f},
      {"indoor Ctrl drag in, free distance", true, false, {5}, true, 0, 400, 45.0f, 100.0f},
      {"row Ctrl drag, free distance", false, true, {5}, true, 0, -400, 0.0f, 300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The indoor map and the view-point row are set before EnterMap, because the map entry reads
    // them. That is why every case enters the map anew.
    session.indoorMap = c.indoor ? "field.rsw" : "";
    session.cameraRowMap = c.viewRow ? "field.rsw" : "";
    session.cameraRow = c.viewRow ? row : std::vector<std::string>{};
    play.accesses = c.accesses;
    facts.keys.clear();
    if (c.ctrl) facts.keys.insert(InputKey::kCtrl);
    CGameMode& m = EnterMap();
    CView& view = *m.View();
    // Fixes a common starting distance, whatever the entry chose for this kind of map.
    view.targetDistance = 300.0f;
    clock.Advance(1000);  // no double click
    Mouse().curX = 300, Mouse().curY = 240;
    Right(true);
    m.ProcessInput();
    // The second frame sees the whole drag at once. With -400 the y becomes -160, above the
    // screen's edge; the drag needs only the difference from the press.
    Mouse().curX = 300 + c.dx, Mouse().curY = 240 + c.dy;
    m.ProcessInput();
    EXPECT_FLOAT_EQ(view.targetRotation, c.rotation);
    EXPECT_FLOAT_EQ(view.targetDistance, c.distance);
    Right(false);
    m.ProcessInput();
    // The mode is exited and destroyed so that the next case's facts meet a fresh entry.
    m.OnExit();
    mode.reset();
  }
}

// Seated in one of four jobs, without skill 441 and not blinded (effect 334),
// the player zooms out with the wheel to three times the map's limit, the
// camera looking down at -50 degrees or more steeply once past the usual limit.
TEST_F(InputTest, SeatedPlayersOfFourJobsZoomOutToThreeTimesTheLimit) {
  // The least an attached effect needs: an owner and an id. It does no work of its own, because
  // the test wants only its id found in the player's effect list.
  class Blindness : public AttachedEffect {
   public:
    using AttachedEffect::AttachedEffect;
    void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) override { Attach(owner, id, offset); }
    void SendEffectMsg(CGameObject*, EffectMsg, int64_t, int64_t, int64_t) override {}
    bool OnProcess() override { return true; }
    int32_t GetEndFrame() const override { return 0; }
    void SetEndFrame(int32_t) override {}
    void SetColourOverride(int, int, int) override {}
  };
  // 40 steps of 24.3 add 972, and 300 + 972 = 1272 passes three times the outdoor limit, so the
  // distance stops at 1200; indoors it stops at 3 * 300 = 900. Three steps give 372.9, still under
  // 400, so the latitude keeps its -30. The remaining rows each break one condition and stop at
  // 400.
  const struct Case {
    const char* what;
    int32_t job;
    int state;
    int skill441;
    bool blind, indoor;
    int steps;  // wheel steps toward the user
    float distance, latitude;  // afterwards; the latitude starts at -30
  } cases[] = {
      {"4047 seated", 4047, actor::kSit, 0, false, false, 40, 1200.0f, -50.0f},
      {"4226 seated", 4226, actor::kSit, 0, false, false, 40, 1200.0f, -50.0f},
      {"4239 seated indoors", 4239, actor::kSit, 0, false, true, 40, 900.0f, -50.0f},
      {"4241 seated, within the usual limit", 4241, actor::kSit, 0, false, false, 3, 300.0f + 3 * 24.3f, -30.0f},
      {"4047 standing", 4047, actor::kStand, 0, false, false, 40, 400.0f, -30.0f},
      {"4047 seated with skill 441", 4047, actor::kSit, 1, false, false, 40, 400.0f, -30.0f},
      {"4047 seated and blinded", 4047, actor::kSit, 0, true, false, 40, 400.0f, -30.0f},
      {"4302 seated", 4302, actor::kSit, 0, false, false, 40, 400.0f, -30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.indoorMap = c.indoor ? "field.rsw" : "";
    play.skillLevels = {{441, c.skill441}};
    CGameMode& m = EnterMap();
    CPlayer& player = *m.World()->player;
    // Job and state are written straight onto the actor, after the entry has created it.
    player.job = c.job;
    player.state = c.state;
    Blindness blindness(m.World()->ObjectsContext());
    if (c.blind) {
      blindness.Init(&player, 334, {});
      player.effectList.push_back(&blindness);
    }
    CView& view = *m.View();
    view.targetDistance = 300.0f;
    // Flatter than -50, so a camera that is made to look down more steeply shows a change.
    view.targetLatitude = -30.0f;
    for (int i = 0; i < c.steps; ++i) {
      // The wheel takes one step per 16 ms, so without this advance the loop would count as a
      // single step.
      clock.Advance(16);
      Mouse().pendingWheel = -120;
      m.ProcessInput();
    }
    EXPECT_FLOAT_EQ(view.targetDistance, c.distance);
    EXPECT_FLOAT_EQ(view.targetLatitude, c.latitude);
    // The effect is a local object that the player's list only points to. It has to leave the list
    // and its owner before OnExit and the end of this pass, or the player would be left with a
    // pointer to a destroyed object. Removing it is harmless in the cases that never added it.
    player.effectList.remove(&blindness);
    blindness.Detach();
    m.OnExit();
    mode.reset();
  }
}

TEST_F(InputTest, TheMouseOverABlockedCellShowsCursor13) {
  CGameMode& m = EnterMap();
  // Changes one cell of the loaded map to type 5. Its neighbour at (24, 22) stays as it was and
  // serves as the comparison.
  ASSERT_TRUE(m.World()->attr->SetCellType(25, 22, 5));
  PointAtCell(25, 22);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorBlockedCell);
  PointAtCell(24, 22);
  m.ProcessInput();
  EXPECT_EQ(m.cursorAction, kCursorNormal);
}

}  // namespace

namespace {

// A name balloon that keeps where it was put.
class InputNameBalloon : public NameBalloon {
 public:
  // Card text and item text go into the same field, so name holds whichever was set last.
  void SetNameCard(const CActorNameCard& card, bool, int) override { name = card.texts[0]; }
  void SetEmblem(const std::string&, bool) override {}
  void SetItemText(const std::string& text) override { name = text; }
  void SetColours(uint32_t, uint32_t) override {}
  // A fixed width makes the centring predictable: an actor at x 120 puts the balloon at 120 - 40 /
  // 2 = 100.
  int Width() const override { return 40; }
  int Height() const override { return 12; }
  void Move(int nx, int ny) override { x = nx, y = ny; }
  std::string name;
  int x = 0, y = 0;
};

// A translucent balloon that keeps its text and place.
class InputTipBalloon : public TipBalloon {
 public:
  void SetBlank() override { text.clear(); }
  void Clear() override { text.clear(); }
  // Added lines are ignored by this class, so text holds just what was last set here and Line
  // returns it for any index.
  void SetColorText(const std::string& t, uint32_t c) override { text = t, colour = c; }
  void AddColorLine(const std::string&, uint32_t) override {}
  void AddLine(const std::string&) override {}
  void SetLine(const std::string&, int) override {}
  std::string Line(int) const override { return text; }
  void Show(bool) override {}
  void Move(int nx, int ny) override { x = nx, y = ny; }
  // With 60 on a screen 640 wide, a centred balloon stands at (640 - 60) / 2 = 290.
  int Width() const override { return 60; }
  void SetColours(uint32_t, uint32_t) override {}
  std::string text;
  uint32_t colour = 0;
  int x = 0, y = 0;
};

// The overlays' ports with the balloons kept here and the state tips counted.
class InputBalloonPorts : public FakeGameOverlayPorts,
                          public FakeNameBalloonSources,
                          public FakeStateIconSources,
                          public FakeEmblemWindowSources {
 public:
  OverlayCanvas& Canvas() override { return canvas; }
  OverlayWindows& Windows() override { return windows; }
  OverlayFacts& Facts() override { return facts; }
  // This object is itself the source for name balloons, state icons and emblems, so what the mode
  // does through these three ports ends up in one place for the test to read.
  NameBalloonSources& Balloons() override { return *this; }
  StateIconSources& StateIcons() override { return *this; }
  EmblemWindowSources& Emblems() override { return *this; }
  OverlayTimer& Timer() override { return timer; }
  const StatusIconList& ActiveStates() override { return icons; }
  // With make the balloon comes up; without it the caller gets one only if it is already up, and
  // null otherwise.
  TipBalloon* SkillBalloon(int which, bool make) override {
    if (make) skillUp[which] = true;
    return skillUp[which] ? &skill[which] : nullptr;
  }
  // Only the flags fall. The texts stay in the array, so a test has to look at skillUp to know
  // whether a balloon still stands.
  void RemoveSkillBalloons() override { skillUp[0] = skillUp[1] = false; }

  uint32_t PlayerId() override { return 1; }
  int16_t PlayerLevel() override { return 1; }
  int ScreenWidth() override { return 640; }
  int ScreenHeight() override { return 480; }
  bool IsNpcActor(uint32_t, int32_t) override { return false; }
  bool IsMonsterJob(int32_t job) override { return job >= 1000; }
  bool IsNpcJob(int32_t) override { return false; }
  bool IsPcJob(int32_t job) override { return job < 100; }
  bool NameCard(uint32_t, CActorNameCard& card) override {
    card.texts[0] = "card";
    return true;
  }
  std::string ActorName(uint32_t id) override { return "actor" + std::to_string(id); }
  std::string GuildEmblemFile(int32_t) override { return {}; }
  // Asking for a balloon marks it as shown, while ShownBalloon only looks. The pointers lead into
  // this object's array and stay valid as long as it lives.
  NameBalloon* Balloon(int which, int) override {
    shown[which] = true;
    return &balloons[which];
  }
  NameBalloon* ShownBalloon(int which) override { return shown[which] ? &balloons[which] : nullptr; }
  void RemoveBalloon(int which) override { shown[which] = false; }
  std::optional<BalloonActor> Actor(uint32_t id) override {
    // Only the monster of MonsterUnderMouse is known here. Its screen point (120, 150) is fixed,
    // so the balloon's place does not depend on the camera.
    if (id != 300) return std::nullopt;
    BalloonActor a;
    a.id = id, a.displayJob = 1002, a.isMonster = true;
    a.screenX = 120, a.screenY = 150;
    return a;
  }
  bool GroundItem(uint32_t, std::string&, BalloonActor&) override { return false; }

  bool TimeLimitInfo(int, bool&, int&) override { return false; }
  bool Descript(int, int, std::string&, int&, int&, int&) override { return false; }
  int IconOrder(int) override { return -1; }
  bool RowLayout() override { return false; }
  std::string Msg(int) override { return {}; }
  bool Ammunition(std::string&, int&) override { return false; }
  // Counts the request and returns no balloon, so a test sees how often the state tips were
  // updated without any being placed.
  TipBalloon* StateBalloon(bool) override {
    ++stateTipUpdates;
    return nullptr;
  }
  TipBalloon* QuestBalloon(bool) override { return nullptr; }

  bool IsAdmin(uint32_t) override { return false; }
  bool MakeEmblemWnd(uint32_t, int32_t) override { return false; }
  bool MakeWordWnd(uint32_t) override { return false; }

  overlaytest::RecordingCanvas canvas;
  overlaytest::RecordingWindows windows;
  overlaytest::FakeFacts facts;
  OverlayTimer timer;
  StatusIconList icons;
  InputNameBalloon balloons[2];
  bool shown[2] = {false, false};
  int stateTipUpdates = 0;
  InputTipBalloon skill[2];
  bool skillUp[2] = {false, false};
};

// The mouse resting on a monster shows its name balloon under it; the
// balloon goes one frame after the mouse leaves. The state-icon tips follow
// the mouse only while their switch is on.
TEST_F(InputTest, TheMouseOverAnActorShowsItsNameBalloonWhileItStays) {
  InputBalloonPorts ports;
  // Has to be set before EnterMap, which copies the pointer into the mode's context.
  overlays = &ports;
  CGameMode& m = EnterMap();
  MonsterUnderMouse(m);

  m.ProcessInput();
  ASSERT_TRUE(ports.shown[0]);
  EXPECT_EQ(ports.balloons[0].name, "actor300");
  m.ProcessInput();  // placed under the monster: 20 pixels down, centred
  EXPECT_TRUE(ports.shown[0]);
  // 120 minus half of the width 40 is 100; 150 plus 20 pixels is 170.
  EXPECT_EQ(ports.balloons[0].x, 100);
  EXPECT_EQ(ports.balloons[0].y, 170);
  EXPECT_EQ(ports.stateTipUpdates, 0);

  facts.options[InputOption::kStateIconTooltips] = 1;
  Mouse().curX = 400, Mouse().curY = 400;  // off the monster
  m.ProcessInput();
  // The first frame with the mouse elsewhere still shows the balloon; the second takes it away.
  // Each of the two frames also updates the state tips, now that their option is on, hence the 2
  // below.
  EXPECT_TRUE(ports.shown[0]);
  m.ProcessInput();
  EXPECT_FALSE(ports.shown[0]);
  EXPECT_EQ(ports.stateTipUpdates, 2);
}

// While a skill waits for its target, its name and the prompt stand over
// the map, centred at rows 46 and 400 of 480; they go when it is used.
TEST_F(InputTest, AWaitingSkillShowsItsNameAndThePromptUntilItIsUsed) {
  InputBalloonPorts ports;
  overlays = &ports;
  journal.facts.messages[234] = "choose a target";
  CGameMode& m = EnterMap();
  // The same waiting state that a skill leaves behind, set by hand: mode 2 and the skill's id.
  m.inputMode = 2;
  m.pendingSkillId = 20000;
  m.ProcessInput();
  ASSERT_TRUE(ports.skillUp[0] && ports.skillUp[1]);
  EXPECT_EQ(ports.skill[0].text, "Please Marry Me");
  EXPECT_EQ(ports.skill[1].text, "choose a target");
  EXPECT_EQ(ports.skill[0].colour, 0x32FF32u);
  // The x follows from the balloon's width of 60, the y is the fixed row.
  EXPECT_EQ(ports.skill[0].x, 290);
  EXPECT_EQ(ports.skill[0].y, 46);
  EXPECT_EQ(ports.skill[1].y, 400);
  // Leaving mode 2 ends the wait, and the next frame must take both balloons down, although the
  // pending skill id is still set.
  m.inputMode = 0;
  m.ProcessInput();
  EXPECT_FALSE(ports.skillUp[0] || ports.skillUp[1]);
}

}  // namespace
