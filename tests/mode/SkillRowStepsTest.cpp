// The per-skill row text: what parses, what a parse error names, and what
// each kind of step does with present and absent objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/PortCalls.h"
#include "journal/skillrows/RecordingSkillRowOps.h"
#include "mode/skillrows/SkillRowSteps.h"

using namespace skillrows;

namespace {

// Keeps every call's line.
class RowRecorder : public PortCalls {
 public:
  // The view is copied into an owned string, so a recorded line stays valid after the call
  // returns.
  void Called(std::string_view, std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Records the same "camera shake" line as the built-in shake step, so a row with both must give
// that line twice.
void CustomStep(SkillRowContext& c) { c.ops->Shake(); }
const SkillRowCall kCalls[] = {{"s1_custom", &CustomStep}};

// Members are built in declaration order: calls must stay above ops, which takes it by reference.
// The context then points at ops and an answer captures this, so a copied RowRun would still refer
// to the first one.
struct RowRun {
  RowRecorder calls;
  RecordingSkillRowOps ops{calls};
  SkillRowContext context;
  // Read each time a row asks "carries", whatever the actor or effect, so a test can change it
  // between runs.
  int carried = 0;

  RowRun() {
    context.ops = &ops;
    context.amount = 7;
    context.level = 7;
    context.sourceId = 100;
    context.targetId = 200;
    // Equal to sourceId, so the guard "S is P" holds until a test changes one of the ids.
    context.playerId = 100;
    context[Obj::S] = {Obj::S, true, 100};
    context[Obj::T] = {Obj::T, true, 200};
    context[Obj::P] = {Obj::P, true, 100};
    calls.Answer("carries", [this](uint32_t, int) { return carried > 0; });
    // The x value is the id, which makes points traceable: S.pos is (100,1,2), T.pos is (200,1,2).
    calls.Answer("position", [](uint32_t id) { return C3dVector(static_cast<float>(id), 1.0f, 2.0f); });
  }
  // Returns only the lines of this row, because the recorder is emptied before the row runs. A row
  // that fails to parse fails the test and returns no lines.
  std::vector<std::string> Run(const std::string& text) {
    RowParse parsed = ParseSkillRow(text, kCalls, 1, 1);
    EXPECT_TRUE(parsed.row) << parsed.error;
    calls.lines.clear();
    if (parsed.row) RunSkillRow(*parsed.row, context);
    return calls.lines;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(SkillRowSteps, ParseErrorsNameTheRowAndTheStep) {
  struct Case {
    const char* row;
    const char* error;  // a part of the message
  } cases[] = {
      {"6 | T", "a row needs ids | stops | steps"},
      {"x | T | attach 1 to T", "(ids x): not a skill id"},
      {"6 | Q | attach 1 to T", "not an object: 'Q'"},
      {"6 | T | attach 1 to T; attach 2 to X", "step 2 'attach 2 to X': not an object: 'X'"},
      {"6 | T | attach 1 to T;", "step 2 '': an empty step"},
      {"6 | T | fly 1 to T", "step 1 'fly 1 to T': unknown action 'fly'"},
      {"6 | T | sound \"a.wav", "an unclosed quote"},
      {"6 | T | attach 1 to T aimed (1,2)", "a point needs three values"},
      {"6 | T | play 1,2,3 on T", "play needs eight values"},
      {"6 | T | call nobody", "no custom step named 'nobody'"},
      {"6 | T | sometimes: attach 1 to T", "not a guard: 'sometimes'"},
      {"6 | T | start 5 on T d=soon", "not a delay: 'soon'"},
      {"6 | T | msg 1 2 3 4 5 on T", "msg takes at most three values"},
      {"6 | T | attach 1 to T extra", "unexpected 'extra'"},
      {"9-3 | T | attach 1 to T", "bad id range '9-3'"},
  };
  for (const Case& c : cases) {
    const RowParse parsed = ParseSkillRow(c.row, kCalls, 1, 42);
    EXPECT_FALSE(parsed.row) << c.row;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.row << " -> " << parsed.error;
    // The last two arguments of ParseSkillRow come back as the location in the message, here 1 and
    // 42.
    EXPECT_NE(parsed.error.find("slice 1 line 42"), std::string::npos) << parsed.error;
  }
}

TEST(SkillRowSteps, IdsAndStops) {
  const RowParse parsed = ParseSkillRow("445, 447-458,460 | S,T | attach 1 to T", kCalls);
  ASSERT_TRUE(parsed.row) << parsed.error;
  // A single id is kept as a range with equal ends, so 445 becomes {445, 445}.
  EXPECT_EQ(parsed.row->ids, (std::vector<std::pair<int, int>>{{445, 445}, {447, 458}, {460, 460}}));
  EXPECT_EQ(parsed.row->stops, ObjBit(Obj::S) | ObjBit(Obj::T));

  RowRun run;
  run.context[Obj::S].present = false;
  EXPECT_TRUE(run.Run("1 | S,T | attach 1 to T").empty());  // a stop object is absent
  // S is absent but is not a stop here, so only its own step is skipped and the next one still
  // runs.
  EXPECT_EQ(run.Run("1 | T | attach 1 to S; attach 2 to T"), (Lines{"attach 2 to T(200)"}));
  // With no stops the row runs without S: the sound needs no object and falls back to (0,0,0),
  // while toward and rolling record nothing.
  EXPECT_EQ(run.Run("1 | - | sound \"x.wav\"; toward 299; rolling"), (Lines{"sound \"x.wav\" at (0,0,0)"}));
}

TEST(SkillRowSteps, StepsRunInOrderWithTheirValues) {
  RowRun run;
  // restart is a stop followed by an attach: message 109 with the effect id, then the effect
  // again.
  EXPECT_EQ(run.Run("1 | S | restart 130 on S; stop 5 on T; state 13 on S; interval 30 on S"),
            (Lines{"msg 109 130 0 0 on S(100)", "attach 130 to S(100)", "msg 109 5 0 0 on T(200)", "state 13 on S(100)",
                   "interval 30 on S(100)"}));
  EXPECT_EQ(run.Run("1 | S | play 96, 0, 0, 96, 0, 1, 20, 0 on S; shake; call s1_custom"),
            (Lines{"play 96,0,0,96,0,1,20,0 on S(100)", "camera shake", "camera shake"}));
  // id(T) puts the id in the y value, giving (0,200,0). The offset is added per axis: (200,1,2) +
  // (0,-50,0.5) = (200,-49,2.5).
  EXPECT_EQ(run.Run("1 | S | attach 185 to P aimed S.pos; attach 384 to S aimed id(T); attach 1 to T aimed "
                    "T.pos+(0,-50,0.5); attach 2 to T aimed (2,0,0)"),
            (Lines{"attach 185 to P(100) aimed (100,1,2)", "attach 384 to S(100) aimed (0,200,0)",
                   "attach 1 to T(200) aimed (200,-49,2.5)", "attach 2 to T(200) aimed (2,0,0)"}));
  // number is sent as message 88 with the amount, the colour in decimal (0xFF00FF00 is 4278255360)
  // and 114. Values left out of a msg are sent as 0.
  EXPECT_EQ(run.Run("1 | T | number amount colour 0xFF00FF00 on T; msg 82 level srcid tgtid on S; msg 83 on S"),
            (Lines{"msg 88 7 4278255360 114 on T(200)", "msg 82 7 100 200 on S(100)", "msg 83 0 0 0 on S(100)"}));
  // toward takes the context's level 7 unless level= replaces it. T-S subtracts the positions:
  // (200,1,2) - (100,1,2) = (100,0,0).
  EXPECT_EQ(run.Run("1 | - | toward 299; toward 541 level=4; sound \"a b.wav\" at T-S; sound \"c.wav\" at (0,-150,0)"),
            (Lines{"toward 299 from S(100) to T(200) level 7", "toward 541 from S(100) to T(200) level 4",
                   "sound \"a b.wav\" at (100,0,0)", "sound \"c.wav\" at (0,-150,0)"}));
}

TEST(SkillRowSteps, StartTakesItsOwnerPositionAndFollowUps) {
  RowRun run;
  run.context[Obj::T].present = false;
  // With T absent, "on T" starts nothing, but bytarget still starts with owner 200 because it uses
  // the context's targetId. Unowned gives owner 0, and an omitted extra is recorded as -1.
  EXPECT_EQ(run.Run("1 | - | start 9 on S at S.pos toward S extra=level d=300 scale=1.5 cue=\"x.wav\"@4; "
                    "start 10 bytarget; start 11 unowned at (1,2,3); start 12 on T"),
            (Lines{"start 9 owner 100 at (100,1,2) target 100 extra 7 delay 300 scale 1.5 cue \"x.wav\"@4",
                   "start 10 owner 200 at (0,0,0) target 0 extra -1", "start 11 owner 0 at (1,2,3) target 0 extra -1"}));
}

TEST(SkillRowSteps, GuardsAndMinimumEffects) {
  RowRun run;
  const std::string row =
      "1 | - | normal: attach 1/2 to S; minimum: attach 3 to S; S is P: attach 4 to S; S is not P: attach 5 to S; "
      "service 0: attach 6 to S; not S carries 7: attach 7 to S; S carries 8/9: attach 8/9 to S";
  // The context's defaults are normal mode and service 0, and nothing is carried. Of the pair 1/2,
  // normal mode attaches the first.
  EXPECT_EQ(run.Run(row), (Lines{"attach 1 to S(100)", "attach 4 to S(100)", "attach 6 to S(100)", "attach 7 to S(100)"}));
  run.context.minimum = true;
  run.context.serviceType = 1;
  // Only the id in the context changes; the object S keeps id 100. The guard therefore compares
  // sourceId with playerId, while the lines still say S(100).
  run.context.sourceId = 300;
  run.carried = 1;
  // Each guard now gives the opposite answer, and minimum mode attaches the second of the pair
  // 8/9.
  EXPECT_EQ(run.Run(row), (Lines{"attach 3 to S(100)", "attach 5 to S(100)", "attach 9 to S(100)"}));
}

TEST(SkillRowSteps, ClearRemovesAsOftenAsCarriedAndStopsAtABound) {
  RowRun run;
  int taken = 0;
  // Says yes three times and no on the fourth question, so clear has to ask again before every
  // removal.
  run.calls.Answer("carries", [&](uint32_t, int) { return taken++ < 3; });
  EXPECT_EQ(run.Run("1 | S | clear 461 from S").size(), 3u);
  // An actor that keeps saying it carries the effect does not hold the row.
  run.calls.Answer("carries", [](uint32_t, int) { return true; });
  // Each round records one line, so the size is the number of rounds; without the bound this
  // answer would keep the loop running forever.
  EXPECT_EQ(run.Run("1 | S | clear 461 from S").size(), static_cast<size_t>(kClearRounds));
}
