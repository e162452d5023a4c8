// The game mode's skill, action, movement and camera messages: the bytes of
// every request, the gates in front of them (riding, open windows, skill
// delays, sitting, SP and cart, replays), target selection and the shout.
#include <functional>

#include "GameMsgPlayFixture.h"
#include "shell/SkillTextRequest.h"
#include "world/view/View.h"

namespace {

using modetest::FakePlay;
using modetest::PlayMsgTest;

// One table row: setup changes the fakes first, then the message goes out with a1 to a4, and
// journal must equal the whole resulting text, so an extra line fails the row just as a missing
// one does. The arguments are intptr_t because some rows pass the address of a request struct
// through Ptr.
struct Row {
  const char* what;
  std::function<void(FakePlay&, CGameMode&)> setup;
  int message;
  intptr_t a1, a2, a3, a4;
  const char* journal;
};

TEST_F(PlayMsgTest, SkillRequestsGoOutWithTheirBytes) {
  CGameMode& m = EnterPlay();
  // Level 0 here asks for the player's own level: the row that uses it sets skillLevels[12] to 3,
  // and the bytes carry 03 00, then skill 0C 00, then the cell 64 00 C8 00 for 100, 200. Rows hold
  // just the address, so both requests must live until the loop ends.
  GroundSkillRequest ground{12, 100, 200, 0, ""};
  SkillTextRequest texted{5, 10, 20, 2, "hello"};
  auto none = [](FakePlay&, CGameMode&) {};
  // Ids and levels go out low byte first. Skills 29 and 30 are sent with level 0 and get theirs
  // from infoLevels and secondLevels. A move packs two 10-bit coordinates and four zero bits into
  // three bytes: 100 and 50 are 0001100100 and 0000110010, which give 19 03 20.
  const Row rows[] = {
      {"emotion", none, 31, 5, 0, 0, 0, "send BF 00 05\n"},
      {"skill level up", none, 67, 28, 0, 0, 0, "send 12 01 1C 00\n"},
      {"skill on a target", none, 69, 28, 0x01020304, 5, 0, "send 38 04 05 00 1C 00 04 03 02 01\n"},
      {"level from the skill info", [](FakePlay& p, CGameMode&) { p.infoLevels[29] = 4; }, 69, 29, 77, 0, 0,
       "send 38 04 04 00 1D 00 4D 00 00 00\n"},
      {"level from the second list", [](FakePlay& p, CGameMode&) { p.secondLevels[30] = 2; }, 69, 30, 77, 0, 0,
       "send 38 04 02 00 1E 00 4D 00 00 00\n"},
      {"skill 93 keeps its target", none, 69, 93, 77, 1, 0,
       "send 38 04 01 00 5D 00 4D 00 00 00\nskill 93 target 77\n"},
      {"value 20000", none, 69, 20000, 77, 0, 0, "send E5 01 4D 00 00 00\n"},
      {"value 20001", none, 69, 20001, 77, 0, 0,
       "chat 1 \"[ (val1 == 20001) ]\" colour=6E96FF kind=0\nsend F9 01 4D 00 00 00\n"},
      {"skill 2036, first step", none, 69, 2036, 77, 3, 0, "send 10 0B F4 07 03 00 4D 00 00 00\nskill counter copied\n"},
      {"skill 2036, second step", [](FakePlay& p, CGameMode&) { p.vars[4] = 1; }, 69, 2036, 77, 3, 0,
       "send 10 0B F4 07 03 00 4D 00 00 00\nsend 11 0B F4 07\n"},
      {"ground skill at the player's level", [](FakePlay& p, CGameMode&) { p.skillLevels[12] = 3; }, 70,
       Ptr(&ground), 1, 0, 0, "send F4 0A 03 00 0C 00 64 00 C8 00 01\n"},
      {"skill with a text", none, 131, Ptr(&texted), 0, 0, 0,
       "send 67 03 02 00 05 00 0A 00 14 00 68 65 6C 6C 6F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
      {"action", none, 137, 7, 0x10, 0, 0, "send 37 04 10 00 00 00 07\n"},
      {"move to the far corner", none, 138, 1023, 1023, 0, 0, "send 5F 03 FF FF F0\n"},
      {"move", none, 138, 100, 50, 0, 0, "send 5F 03 19 03 20\n"},
      {"turn", none, 139, 3, 5, 0, 0, "send 61 03 05 00 03\n"},
      {"kind and value", none, 154, 2, 1000, 0, 0, "send 80 09 E8 03 00 00 02\n"},
      {"kind alone", none, 154, 6, 0, 0, 0, "send AF 01 06 00\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakePlay fresh(journal);
    // These three go back to a new fake's values, so a level or client variable 4 set by one row
    // cannot reach the next. skillLevels is not put back: the 3 given to skill 12 stays for the
    // rest of the test.
    play.infoLevels = fresh.infoLevels, play.secondLevels = fresh.secondLevels, play.vars = fresh.vars;
    m.emotionPending = 0;
    row.setup(play, m);
    Msg(row.message, row.a1, row.a2, row.a3, row.a4);
    EXPECT_EQ(TakeText(), row.journal);
  }
  EXPECT_EQ(play.vars[4], 0) << "the second step clears client variable 4";
}

TEST_F(PlayMsgTest, SkillGatesRefuseWithTheirTexts) {
  CGameMode& m = EnterPlay();
  // An entry set here is used as the format, with the skill's name in place of %s. Numbers without
  // an entry print as # and the number, so "#1886" below shows which message was chosen.
  journal.facts.messages[1460] = "%s cannot be used yet";
  // Builds a setup step. The id is captured by value because the inner function runs in the loop,
  // after open has returned; the window is added then, not while the table is built.
  auto open = [this](int id) { return [this, id](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(id); }; };
  auto riding = [](FakePlay& p, CGameMode&) { p.riding = true; };
  GroundSkillRequest ground{12, 1, 2, 1, ""};
  // In the skill rows a3 is the level, and a4 of 1 skips the riding test. Skill 154 is refused at
  // 39 SP while skill 41 goes out at 30, so that limit is not shared by the two. Refusals differ
  // in form: some print a text, others leave no trace.
  const Row rows[] = {
      {"riding", riding, 69, 28, 77, 1, 0, "chat 1 \"#1886\" colour=0000FF kind=10\n"},
      {"riding, told to skip the test", riding, 69, 28, 77, 1, 1, "send 38 04 01 00 1C 00 4D 00 00 00\n"},
      {"riding, a homunculus skill", riding, 69, 8001, 77, 1, 0, "send 38 04 01 00 41 1F 4D 00 00 00\n"},
      {"riding, ground skill", riding, 70, Ptr(&ground), 0, 0, 0, "chat 1 \"#1886\" colour=0000FF kind=0\n"},
      {"riding, attack", riding, 137, 0, 77, 0, 0, "chat 1 \"#1885\" colour=0000FF kind=0\n"},
      {"riding, sitting down", riding, 137, 2, 77, 0, 0, "send 37 04 4D 00 00 00 02\n"},
      {"collection window open", open(196), 69, 28, 77, 1, 0, ""},
      {"item work window open", open(290), 69, 28, 77, 1, 0, ""},
      {"item work window open, move", open(347), 138, 5, 5, 0, 0, ""},
      {"skill delay", [](FakePlay& p, CGameMode&) { p.delayed.insert(28); }, 69, 28, 77, 1, 0,
       "chat 1 \"skill28 cannot be used yet\" colour=0000FF kind=10\n"},
      {"skill delay skipped", [](FakePlay& p, CGameMode& g) { p.delayed.insert(28), g.ignoreSkillUseCheck = 1; }, 69,
       28, 77, 1, 0, "send 38 04 01 00 1C 00 4D 00 00 00\n"},
      {"sitting", [](FakePlay& p, CGameMode&) { p.sitting = true; }, 69, 28, 77, 1, 0, ""},
      {"sitting, a mercenary skill", [](FakePlay& p, CGameMode&) { p.sitting = true; }, 69, 8201, 77, 1, 0,
       "send 38 04 01 00 09 20 4D 00 00 00\n"},
      {"in a chat room", open(28), 69, 28, 77, 1, 0, ""},
      {"own shop open", open(45), 69, 28, 77, 1, 0, ""},
      {"own shop open, value 20000", open(45), 69, 20000, 77, 0, 0, "send E5 01 4D 00 00 00\n"},
      {"cart skill, low SP", [](FakePlay& p, CGameMode&) { p.sp = 39; }, 69, 154, 77, 1, 0,
       "chat 1 \"#202\" colour=0000FF kind=10\n"},
      {"cart skill, no cart", [](FakePlay& p, CGameMode&) { p.cart = false; }, 69, 154, 77, 1, 0,
       "chat 1 \"#660\" colour=0000FF kind=10\n"},
      {"cart skill", [](FakePlay&, CGameMode&) {}, 69, 154, 77, 1, 0,
       "window 95 made\nsend 38 04 01 00 9A 00 4D 00 00 00\n"},
      {"skill 41 with 30 SP", [](FakePlay& p, CGameMode&) { p.sp = 30; }, 69, 41, 77, 1, 0,
       "send 38 04 01 00 29 00 4D 00 00 00\n"},
      {"capture, willing target", [](FakePlay& p, CGameMode&) { p.actors[77].exists = true; }, 69, 10000, 77, 0, 0,
       ""},
      {"capture, while recording",
       [](FakePlay& p, CGameMode&) {
         // The second value is 1 here, while the row before sets just exists and gets no window.
         // With replayState at 2 the message is also recorded, and the record comes before window
         // 91 is made.
         p.actors[77] = PlayActorFacts{true, 1};
         p.replayState = 2;
       },
       69, 10000, 77, 0, 0, "record message 69 10000 77 0\nwindow 91 made\nwindow 91 message 80 0 77 0\n"},
      {"capture, the own pet", [](FakePlay& p, CGameMode&) { p.petId = 77; }, 69, 10000, 77, 0, 0, ""},
      {"value 40000", [](FakePlay&, CGameMode&) {}, 69, 40000, 77, 0, 0,
       "window 196 made\nwindow 196 message 80 0 77 0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Puts the player back into a state that passes the gates, so a refusal comes from the row's
    // own setup. ignoreSkillUseCheck has to return to 0, or the skipped-delay row would switch the
    // delay test off for the rows after it.
    play.riding = play.sitting = false, play.cart = true, play.sp = 100, play.delayed.clear(), play.actors.clear();
    play.petId = 0, play.replayState = 1, m.ignoreSkillUseCheck = 0;
    journal.facts.openWindows.clear();
    row.setup(play, m);
    Msg(row.message, row.a1, row.a2, row.a3, row.a4);
    EXPECT_EQ(TakeText(), row.journal);
  }
}

TEST_F(PlayMsgTest, SkillCancellingResetsTheSecondStepOfSkill2036Only) {
  EnterPlay();
  // Window 196 refuses both skills, but the refusal clears variable 4 for skill 2036 alone. That
  // variable selects the skill's second request, so a cancelled use starts again from the first
  // step.
  journal.facts.openWindows.insert(196);
  for (int skill : {28, 2036}) {
    play.vars[4] = 1;
    Msg(69, skill, 77, 1, 0);
    EXPECT_EQ(play.vars[4], skill == 2036 ? 0 : 1) << skill;
  }
  journal.facts.openWindows.clear();
  play.riding = true;
  play.vars[4] = 1;
  Msg(69, 2036, 77, 1, 0);
  EXPECT_EQ(play.vars[4], 0);
  // Nothing was taken earlier in this test, so the single entry covers all three refusals: the two
  // window ones are silent and the riding one prints its text.
  EXPECT_TRUE(Take().size() == 1);
}

TEST_F(PlayMsgTest, EmotionsWaitForTheAnswerAndTwoAndAHalfSeconds) {
  CGameMode& m = EnterPlay();
  Msg(31, 93);
  EXPECT_EQ(TakeText(), "") << "emotion numbers stop at 92";
  Msg(31, 2);
  Msg(31, 2);
  EXPECT_EQ(TakeText(), "send BF 00 02\n") << "one waits for its answer";
  // Message 33 ends the wait for the answer, yet the time limit still holds. The clock has stood
  // still since the send, so the next try comes at exactly 2500 ms and is refused; 2501 passes.
  Msg(33);
  clock.Advance(2500);
  Msg(31, 3);
  EXPECT_EQ(TakeText(), "") << "2500 ms have not passed";
  clock.Advance(1);
  Msg(31, 3);
  EXPECT_EQ(TakeText(), "send BF 00 03\n");
  EXPECT_EQ(m.emotionPending, 1);
}

TEST_F(PlayMsgTest, AWindowChosenSkillBecomesAClickModeOrAUseOnThePlayer) {
  CGameMode& m = EnterPlay();
  play.infoLevels[28] = 6;
  // Kind 64 has no click mode. It follows a kind that left skill 28 pending, so its zeros also
  // show that the earlier choice is dropped.
  const struct {
    int kind;
    int mode;
  } kinds[] = {{1, 2}, {2, 1}, {8, 3}, {16, 4}, {32, 5}, {64, 0}};
  for (const auto& k : kinds) {
    SkillChoiceRecord record{28, 99, k.kind, 0};
    // Level 3 is offered, but skill 28 is not in levelUse here, so message 97 answers the 6 from
    // infoLevels. Message 95 answers the current input mode.
    Msg(113, Ptr(&record), 3, 0, 0);
    EXPECT_EQ(Msg(95), k.mode) << k.kind;
    EXPECT_EQ(m.pendingSkillId, k.mode ? 28 : 0);
    EXPECT_EQ(Msg(97), k.mode ? 6 : 0) << "a skill that does not use its level takes the info level";
    EXPECT_EQ(play.playerTargetSkill, k.mode != 0);
  }
  Take();
  // Kind 4 needs no click: the request goes out at once, with the given level 2 and not the info
  // level 6.
  SkillChoiceRecord self{28, 0, 4, 0};
  Msg(113, Ptr(&self), 2, 0, 0);
  EXPECT_EQ(TakeText(), "send 38 04 02 00 1C 00 81 84 1E 00\n") << "the player's own account id 2000001";
  EXPECT_EQ(m.inputMode, 0);
  // The target bytes 59 1B 00 00 are 7001. After this call, made with a4 at -1, the flag that lets
  // a delayed skill through in the gates test is set.
  SkillChoiceRecord homun{8002, 0, 4, 0};
  Msg(113, Ptr(&homun), 1, 0, -1);
  EXPECT_EQ(TakeText(), "send 38 04 01 00 42 1F 59 1B 00 00\n") << "a homunculus skill on the homunculus";
  EXPECT_EQ(m.ignoreSkillUseCheck, 1);

  play.replayState = 6;
  SkillChoiceRecord ground{28, 0, 2, 0};
  Msg(113, Ptr(&ground), 1, 0, 0);
  EXPECT_EQ(m.inputMode, 0) << "nothing while a replay plays";
  play.replayState = 1;
  play.riding = true;
  Msg(113, Ptr(&ground), 1, 0, 0);
  EXPECT_EQ(TakeText(), "chat 1 \"#1886\" colour=0000FF kind=0\n");
  Msg(113, Ptr(&ground), 1, 1, 0);
  EXPECT_EQ(m.inputMode, 1) << "a3 skips the riding test";

  journal.facts.openWindows.insert(45);
  // Mode 3 is asked for, but the mode stays at the 1 left by the choice above.
  Msg(72, 3, Ptr(&ground), 1);
  EXPECT_EQ(m.inputMode, 1) << "no target selection while the own shop is open";
  Msg(71);
  EXPECT_EQ(m.inputMode, 0);
  EXPECT_FALSE(play.playerTargetSkill);
}

TEST_F(PlayMsgTest, PendingSkillLevelStaysBetweenOneAndThePlayersLevel) {
  CGameMode& m = EnterPlay();
  play.levelUse.insert(28);
  play.skillLevels[28] = 5;
  SkillChoiceRecord record{28, 0, 2, 0};
  Msg(72, 1, Ptr(&record), 3);
  EXPECT_EQ(m.pendingSkillLevel, 3) << "a level-use skill takes the level given";
  // The steps build on each other from level 3: 3 + 1 = 4, + 100 stops at the player's 5, - 2 = 3,
  // - 1000 stops at 1, and a step of 0 changes nothing.
  const struct {
    int message;
    intptr_t step;
    int level;
  } steps[] = {{93, 1, 4}, {93, 100, 5}, {94, 2, 3}, {94, 1000, 1}, {93, 0, 1}};
  for (const auto& s : steps) {
    Msg(s.message, s.step);
    EXPECT_EQ(m.pendingSkillLevel, s.level) << s.message << " " << s.step;
  }
  play.skillLevels.erase(28);
  Msg(93, 2);
  EXPECT_EQ(m.pendingSkillLevel, 1) << "nothing for a skill the player lacks";
}

TEST_F(PlayMsgTest, SkillShoutsFollowTheCasterAndTheSkill) {
  CGameMode& m = EnterPlay();
  m.partnerName = "Mate";
  play.actors[5] = PlayActorFacts{true};
  PlayActorFacts monster{true};
  monster.monster = true;
  play.actors[6] = monster;
  // The assignment above stored a copy, so actor 6 keeps its flag unset and only actor 7 gets it.
  monster.shoutFlag = 1;
  play.actors[7] = monster;
  // Skill 40 is silent for a player, but a monster with its flag set shouts it all the same. Skill
  // 334 takes its name from the target, 42 giving Name42, and skill 336 from partnerName.
  const struct {
    const char* what;
    int skill;
    intptr_t caster;
    int target;
    bool state3;
    const char* journal;
  } rows[] = {
      {"player, ordinary skill", 28, 5, 1, false, "shout 5 skill28 !!\n"},
      {"player, silent skill", 40, 5, 1, false, ""},
      {"player, negative target", 28, 5, -1, false, ""},
      {"monster without its flag", 40, 6, 1, false, ""},
      {"monster with its flag, silent skill", 40, 7, 1, false, "shout 7 skill40 !!\n"},
      {"monster while the player is in state 3", 28, 7, 1, true, ""},
      {"skill 334 names the target", 334, 5, 42, false, "shout 5 Name42 !!  #759\n"},
      {"skill 336 names the partner", 336, 5, 1, false, "shout 5 Mate !!  skill336 ♡\n"},
      {"skill 318 has no balloon", 318, 5, 1, false, ""},
      {"no caster", 28, 0, 1, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    play.state3 = row.state3;
    Msg(86, row.skill, row.caster, row.target);
    EXPECT_EQ(TakeText(), row.journal);
  }
}

TEST_F(PlayMsgTest, CameraShakeDurationsAndTheGroundCursor) {
  CGameMode& m = EnterPlay();
  const struct {
    intptr_t a1;
    uint32_t duration;
  } shakes[] = {{1, 200}, {300, 650}, {649, 650}, {650, 650}, {2000, 2000}};  // code 0 is the view's 650 ms
  for (const auto& s : shakes) {
    // A value no row expects, so a duration left over from the row before cannot pass for a new
    // one.
    m.View()->shakeDuration = 12345;
    Msg(122, s.a1);
    EXPECT_EQ(m.View()->shakeActive, 1);
    EXPECT_EQ(m.View()->shakeDuration, s.duration) << s.a1;
  }
  play.shakeOn = false;
  // The loop left this at 1, so it must be cleared before the refused shake can be seen.
  m.View()->shakeActive = 0;
  Msg(122, 650);
  EXPECT_EQ(m.View()->shakeActive, 0) << "the option turns shakes off";
  // Message arguments are integers, so the floats travel by address; the second one becomes
  // shakeAmpDist.
  const float at = 2.0f, dist = 3.0f, lat = 4.0f;
  Msg(135, Ptr(&at), Ptr(&dist), Ptr(&lat));
  EXPECT_EQ(m.View()->shakeAmpDist, 3.0f);

  ASSERT_NE(m.mousePointer, nullptr);
  // The two whole numbers become x and z, and a3 sets visibility.
  Msg(4, 15, -25, 1);
  EXPECT_EQ(m.mousePointer->pos.x, 15.0f);
  EXPECT_EQ(m.mousePointer->pos.z, -25.0f);
  EXPECT_EQ(m.mousePointer->isVisible, 1);
  Msg(5, 0);
  EXPECT_EQ(m.mousePointer->isVisible, 0);
}

}  // namespace
