// The dispatch of the skill effect types as data: every type's row kind
// against the effect rows' own id lists, spot rows call by call, one frame
// of every type through a recording registry, and the types without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "platform/MessageBox.h"
#include "effect/skill/TovDispatch.h"

namespace {

using effect_test::SkillTest;

// Expands inclusive ranges into single ids, so {488, 490} gives 488, 489 and 490, and {511, 511}
// gives one id. Ranges that overlap merge in the set, and a range whose end is below its start
// adds nothing.
std::set<int32_t> Ids(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  std::set<int32_t> out;
  for (auto [a, b] : ranges)
    for (int32_t t = a; t <= b; ++t) out.insert(t);
  return out;
}

// The id lists of the effect rows, transcribed on their own.
const std::set<int32_t> kNoScript = Ids(
    {{511, 511},   {591, 591},   {657, 664},   {837, 837},   {855, 855},   {933, 933},   {968, 968},
     {974, 974},   {976, 986},   {989, 1002},  {1005, 1005}, {1007, 1014}, {1022, 1025}, {1027, 1027},
     {1034, 1036}, {1039, 1039}, {1056, 1056}, {1058, 1064}, {1066, 1071}, {1073, 1080}, {1083, 1087},
     {1089, 1114}, {1116, 1119}, {1121, 1121}, {1123, 1130}, {1133, 1134}, {1136, 1144}, {1146, 1147},
     {1151, 1184}, {1186, 1194}, {1196, 1203}, {1211, 1223}, {1225, 1239}, {1241, 1285}, {1287, 1364},
     {1366, 1397}, {1400, 1408}, {1410, 1417}, {1419, 1419}, {1421, 1447}, {1450, 1524}, {1526, 1530},
     {1532, 1544}, {1546, 1555}, {1557, 1559}, {1561, 1564}, {1566, 1567}, {1570, 1574}, {1576, 1583},
     {1585, 1593}, {1595, 1599}, {1607, 1609}, {1611, 1654}, {1657, 1663}, {1665, 1676}, {1679, 1708},
     {1710, 1871}, {1873, 1875}, {1877, 1901}, {1903, 1909}, {1911, 1917}, {1919, 1922}, {1924, 1931},
     {1933, 1937}, {1939, 1958}, {1960, 1962}, {1964, 1985}, {1987, 1997}, {1999, 2239}, {2241, 2248},
     {2250, 2254}, {2256, 2287}, {2301, 2308}, {2311, 2337}, {2339, 2345}, {2348, 2355}, {2366, 2366},
     {2370, 2372}, {357, 357}});
// Types whose first routine has to be Script.Special. The lists of scripts say nothing about the
// calls that follow the first one in a row.
const std::set<int32_t> kSpecial = Ids({{501, 501},   {601, 601},   {622, 622},   {775, 775},   {805, 805},
                                        {890, 890},   {1004, 1004}, {1195, 1195}, {1286, 1286}, {1365, 1365},
                                        {1448, 1448}, {1602, 1606}, {2288, 2300}});
// All of these ids lie below 491, so they never enter the count of scripted types in the table
// test.
const std::set<int32_t> kOwnScripts =
    Ids({{145, 145}, {183, 183}, {204, 211}, {227, 227}, {234, 234}, {245, 245}, {253, 253}, {255, 258},
         {269, 275}, {375, 390}, {392, 393}, {395, 396}, {399, 403}, {408, 409}, {411, 411}, {413, 415},
         {417, 417}, {419, 427}, {432, 432}, {435, 435}, {438, 440}, {442, 442}, {444, 446}, {449, 449},
         {457, 466}, {474, 474}, {488, 488}});
const std::set<int32_t> kInline300 = {303, 343, 361, 366};
// Independent of the row kind: 837 is also in kNoScript, and 489 and 490 are rows of kind Count.
// An id may therefore stand here and in one of the lists above.
const std::set<int32_t> kAlwaysRun =
    Ids({{25, 25},   {37, 37},   {49, 49},     {51, 53},   {147, 147}, {152, 152}, {200, 203}, {228, 228},
         {254, 254}, {312, 313}, {320, 320},   {325, 325}, {328, 328}, {362, 362}, {397, 398}, {418, 418},
         {436, 438}, {441, 441}, {454, 454},   {467, 473}, {488, 490}, {503, 504}, {506, 506}, {523, 536},
         {590, 590}, {603, 603}, {629, 629},   {678, 680}, {755, 755}, {757, 757}, {788, 790}, {826, 826},
         {833, 833}, {837, 837}, {850, 850},   {861, 861}, {865, 865}, {867, 867}, {871, 871}, {873, 873},
         {875, 875}, {877, 877}, {881, 881},   {911, 911}, {920, 920}, {932, 932}, {940, 940}, {1122, 1122}});

// Turns a call into one comparable string: routine, arguments, then "x" and the repeat if it is
// not 1, then "!" if its result is Decides. A ring burst of 3 repeated three times ends in ",
// 3)x3". The call's type and its minimal flag are left out, so tests of those have to read the
// call itself.
std::string Describe(const TovCall& c) {
  std::string s = c.routine;
  s += "(";
  for (int k = 0; k < c.argCount; ++k) {
    if (k) s += ", ";
    const TovArg& a = c.args[k];
    if (a.kind == TovArgKind::Int) s += std::to_string(a.i);
    // Cuts the six decimals of to_string down to one without rounding: 50 becomes "50.0" and 1.99
    // becomes "1.9". The decimal also keeps a float 0.0 distinct from an int 0, so a changed
    // argument kind shows up in the comparison.
    if (a.kind == TovArgKind::Float) s += std::to_string(a.f).substr(0, std::to_string(a.f).find('.') + 2);
    if (a.kind == TovArgKind::Text) s += std::string("\"") + a.s + "\"";
  }
  s += ")";
  if (c.repeat != 1) s += "x" + std::to_string(c.repeat);
  if (c.result == TovResult::Decides) s += "!";
  return s;
}

std::vector<std::string> RowOf(int32_t type) {
  std::vector<std::string> out;
  for (const TovCall& c : FindTovRow(type).calls) out.push_back(Describe(c));
  return out;
}

// Walks the types through the kinds in a fixed order: Invalid, Count, None, and whatever is left
// must be Calls. A type that is in none of the lists is therefore still checked.
TEST(TovDispatchTable, EveryTypeHasTheRowKindOfItsList) {
  int withScript = 0;
  for (int32_t t = 0; t <= kTovLastRowType; ++t) {
    const TovRow row = FindTovRow(t);
    // Stands before the branches that continue, so the flag is compared for rows of every kind.
    EXPECT_EQ(row.alwaysRun, kAlwaysRun.count(t) != 0) << t;
    if (t == 19 || t == 243) {
      EXPECT_EQ(row.kind, TovRowKind::Invalid) << t;
      continue;
    }
    if (t == 105 || t == 161 || t == 198 || t == 443 || t == 489 || t == 490) {
      EXPECT_EQ(row.kind, TovRowKind::Count) << t;
      continue;
    }
    if (kNoScript.count(t)) {
      EXPECT_EQ(row.kind, TovRowKind::None) << t;
      continue;
    }
    // Has to stop the test here, because front() below needs a row that has calls.
    ASSERT_EQ(row.kind, TovRowKind::Calls) << t;
    if (t >= 491) ++withScript;
    const std::string first = row.calls.front().routine;
    // A first routine outside the "Script." group is expected to be itself and passes. One inside
    // it must be Script.Family unless a list below says otherwise, so a row that starts with
    // Script.Own but is missing from kOwnScripts fails.
    std::string family = first.rfind("Script.", 0) == 0 ? "Script.Family" : first;
    if (kSpecial.count(t)) family = "Script.Special";
    if (kOwnScripts.count(t)) family = "Script.Own";
    if (kInline300.count(t)) family = "Script.Inline";
    EXPECT_EQ(first, family) << t;
  }
  // Given the assertion on Calls above, this is the number of ids from 491 to kTovLastRowType that
  // are not in kNoScript. Adding types or editing that list moves it.
  EXPECT_EQ(withScript, 615);
  EXPECT_EQ(FindTovRow(-1).kind, TovRowKind::Invalid);
  // 2374 is not in kNoScript, so inside the loop it would have to be Calls; it lies past the last
  // row type and still answers None, unlike a negative id.
  EXPECT_EQ(FindTovRow(2374).kind, TovRowKind::None);
  // Order by type keeps the calls of one type side by side. Equal neighbours are fine, since a row
  // may hold many calls.
  EXPECT_TRUE(std::is_sorted(AllTovCalls().begin(), AllTovCalls().end(),
                             [](const TovCall& a, const TovCall& b) { return a.type < b.type; }));
}

TEST(TovDispatchTable, EveryRoutineTheTableNamesIsRegistered) {
  std::set<std::string> unknown;
  // A set reports a name used by many rows once, and a null routine is entered as an empty name
  // instead of being looked up.
  for (const TovCall& call : AllTovCalls())
    if (!call.routine || !SkillRoutines::Built().Find(call.routine)) unknown.insert(call.routine ? call.routine : "");
  // The streamed message is evaluated only on failure, so begin() is not dereferenced while the
  // set is empty.
  EXPECT_TRUE(unknown.empty()) << *unknown.begin();
}

TEST(TovDispatchTable, SpotRowsCallTheirRoutinesWithTheirArguments) {
  using V = std::vector<std::string>;
  EXPECT_EQ(RowOf(0), V{"ProcessHit1()"});
  EXPECT_EQ(RowOf(10), V{"ProcessCoin()!"});
  EXPECT_EQ(RowOf(12), V{"ProcessBeginSpellYellowRingsB()!"});
  EXPECT_EQ(RowOf(27), V{"ProcessIceSpikes(0)"});
  EXPECT_EQ(RowOf(136), V{"RunStrAnimation(0, -80, 0)"});
  EXPECT_EQ(RowOf(221), V{"LaunchGlowColumn(1.0, 50)"});
  // Lists of two or more need the parentheses, since the macro would otherwise split its arguments
  // at the commas inside the braces.
  EXPECT_EQ(RowOf(226), (V{"ShowGrandCross(0, 0)", "LaunchCrossRings(0)"}));
  EXPECT_EQ(RowOf(229), V{"ShowWeather(0)x40"});
  EXPECT_EQ(RowOf(244), (V{"RunStrUntilDone()", "PlayMagicRodSound()"}));
  EXPECT_EQ(RowOf(248), (V{"LaunchGroundRingC(\"effect\\ring_yellow.tga\", 0)", "RunStrUntilDone()!"}));
  EXPECT_EQ(RowOf(251), V{"RunStrAnimation(0, -20, 0)!"});
  EXPECT_EQ(RowOf(300), (V{"SoundAt(0, \"apocalips_attack.wav\", 0, 0.0)", "ShowShockwave(30)", "ShowShockwave(60)"}));
  EXPECT_EQ(RowOf(315), V{"ShowGlassWall(\"effect\\alpha_down.tga\")!"});
  EXPECT_EQ(RowOf(352), (V{"ShowWaterfallA(\"\", 1, 1, 0)", "LaunchWaterDrops(1, 1)x20"}));
  EXPECT_EQ(RowOf(353), (V{"ShowWaterfallA(\"\", 0, 0, 1)", "LaunchWaterDrops(0, 0)x40"}));
  EXPECT_EQ(RowOf(394).size(), 5u);
  EXPECT_EQ(RowOf(394)[4], "LaunchIvy(\"effect\\fire_ivy.bmp\", 36, 1)");
  EXPECT_EQ(RowOf(523), V{"LaunchBillboard(\"effect\\Tarot01.tga\", 1)"});
  EXPECT_EQ(RowOf(539).size(), 2u);
  // The arguments here are floats, while type 136 passes the same numbers as ints; the two rows
  // must not be written alike.
  EXPECT_EQ(RowOf(612), (V{"LaunchSpriteEffect(14)", "RunStrAnimation(0.0, -80.0, 0.0)"}));
  EXPECT_EQ(RowOf(754), (V{"ShowWhiteRingColumn()", "ShowGlassWallSet(\"effect\\alpha_down.tga\", 0)!"}));
  EXPECT_EQ(RowOf(800), V{"LaunchRingBurst(\"effect\\ring_red.tga\", 3)x3"});
  EXPECT_EQ(RowOf(813), (V{"ShowCenterFlash(0)", "RunStrAnimation(0.0, -80.0, 0.0)"}));
  // These pairs must have equal calls in equal order. The comparison can work across types because
  // the description does not contain the type.
  EXPECT_EQ(RowOf(919), RowOf(1610));
  EXPECT_EQ(RowOf(772), RowOf(924));
  EXPECT_EQ(RowOf(715), RowOf(716));
  // Here the calls are 160 separate entries, not one entry with a repeat.
  EXPECT_EQ(RowOf(1115).size(), 160u);
  EXPECT_EQ(RowOf(1115)[3], "ShowWeather(14)");
  EXPECT_EQ(RowOf(1150).size(), 17u);
  EXPECT_EQ(RowOf(1004), V{"Script.Special()!"});
  EXPECT_EQ(RowOf(493), V{"Script.Family()!"});
  // The minimal flag is not part of the description, so it is read from the calls directly.
  const TovRow minimal = FindTovRow(1568);
  ASSERT_EQ(minimal.calls.size(), 8u);
  EXPECT_TRUE(minimal.calls[0].minimal);
  EXPECT_FALSE(FindTovRow(836).calls[0].minimal);
}

// A registry that records the calls of a frame and lets every effect go on.
class RecordingRoutines : public SkillRoutines {
 public:
  // Records instead of drawing, and returns true for each call so that the rest of the row is
  // reached.
  bool Call(const TovCall& call, CTovEffect& effect, SkillNotes*) const override {
    calls.push_back({effect.Type(), Describe(call)});
    const TovArg* a = call.args;
    for (int k = 0; k < call.argCount; ++k)
      if (a[k].kind == TovArgKind::Text) texts.push_back(a[k].s);
    return true;
  }
  // Mutable because Call is const in the interface.
  mutable std::vector<std::pair<int32_t, std::string>> calls;
  // The text arguments as they arrive at Call, which can differ from the table's own when the
  // minimal option is on.
  mutable std::vector<std::string> texts;
};

class TovRoutingTest : public SkillTest {
 protected:
  // Sends the fixture's dispatch to the recorder, so a frame leaves a list of calls.
  TovRoutingTest() { env.routines = &recording; }
  RecordingRoutines recording;
};

TEST_F(TovRoutingTest, OneFrameOfEveryTypeMakesItsRowsCallsInOrder) {
  owner->isPlayerCharacter = 1;  // type 166 is made on player characters only
  for (int32_t t = 0; t <= kTovLastRowType; ++t) {
    recording.calls.clear();
    CTovEffect* e = Launch(t);
    ASSERT_NE(e, nullptr) << t;
    e->duration = 100;
    e->OnProcess();
    std::vector<std::string> expected;
    // A repeated call is expected once per repetition, and each entry keeps its suffix: type 229
    // gives forty entries that all read "ShowWeather(0)x40".
    for (const TovCall& c : FindTovRow(t).calls)
      for (int n = 0; n < c.repeat; ++n) expected.push_back(Describe(c));
    std::vector<std::string> got;
    for (const auto& [type, call] : recording.calls) {
      // Shows that the call was made for the effect under test and not for another one.
      EXPECT_EQ(type, t);
      got.push_back(call);
    }
    ASSERT_EQ(got, expected) << "type " << t;
    world->DeleteObject(e);
  }
}

TEST_F(TovRoutingTest, TheMinimalOptionMovesTheTexturesOfItsRowsIntoTheReducedFolder) {
  fx.minEffect = 1;
  Launch(1575)->OnProcess();
  ASSERT_FALSE(recording.texts.empty());
  EXPECT_EQ(recording.texts.front(), "effect\\mineffect\\new_gateofhell\\line_hell.tga");
  // Without clearing, front() would still be the path from the launch before.
  recording.texts.clear();
  fx.minEffect = 0;
  Launch(1575)->OnProcess();
  EXPECT_EQ(recording.texts.front(), "effect\\new_gateofhell\\line_hell.tga");
  recording.texts.clear();
  fx.minEffect = 1;
  Launch(836)->OnProcess();  // not a reduced row
  EXPECT_EQ(recording.texts.front(), "effect\\throw.bmp");
}

// Each effect of an id without a step shows the error box of its id (a
// plain OK box captioned "Error") and ends; the note book says it once.
TEST_F(SkillTest, IdsWithoutAStepShowTheirBoxAndEndWhileRowsWithoutAScriptRunToTheirDuration) {
  std::vector<std::string> boxes;
  // The sink holds a reference to the local vector, so it must be taken out before the test
  // returns. Until then only EXPECT is used, as a failing ASSERT would leave early with the sink
  // still set.
  platform::SetMessageBoxSink([&boxes](const platform::MessageBoxRequest& r) {
    boxes.push_back(r.caption + ": " + r.text + (r.flags == platform::kMbOk ? "" : " (not plain OK)"));
    return platform::kIdOk;
  });
  // 19 comes twice to tell the two reports apart: three effects give three boxes, but each id
  // gives one note. The duration of 50 shows that the end after one step is not the duration
  // running out.
  for (int32_t t : {19, 243, 19}) {
    CTovEffect* e = Launch(t);
    e->duration = 50;
    Step();
    EXPECT_FALSE(Alive(e)) << t;
  }
  platform::SetMessageBoxSink(nullptr);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Invalid Effect Id 19", "Error: Invalid Effect Id 243",
                                             "Error: Invalid Effect Id 19"}));
  EXPECT_EQ(CountSaid("invalid effect id 19"), 1u);
  EXPECT_EQ(CountSaid("invalid effect id 243"), 1u);
  // 357 is a listed type without a script, and the others lie past the table. With a duration of
  // 30 they live through 29 steps and end on the 30th.
  for (int32_t t : {357, 2374, 3000, 60000}) {
    CTovEffect* e = Launch(t);
    ASSERT_NE(e, nullptr) << t;
    e->duration = 30;
    Step(29);
    EXPECT_TRUE(Alive(e)) << t;
    EXPECT_EQ(e->frameCount, 29);
    Step();
    EXPECT_FALSE(Alive(e)) << t;
  }
  // 60000 is the highest id that launches; the next one gives null.
  EXPECT_EQ(Launch(60001), nullptr);
}

}  // namespace
