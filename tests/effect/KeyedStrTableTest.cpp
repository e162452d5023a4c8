// The keyed .str table read from BSON written by the test's own little writer,
// and its rows played by the keyed effect: ids by byte order of the keys,
// ASCII case, refused tables, start delay, quake, loops and fade-out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BsonWriter.h"
#include "EffectClassFixture.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/str/KeyedStrTable.h"
#include "platform/text/CodePage.h"

namespace {

using effect_test::Bson;
using effect_test::EffectClassTest;
using effect_test::Row;
using effect_test::Table;

constexpr int kCp = 949;

// UTF-8 text as the file holds it.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

bool Load(CEZ2STREffectMgr& t, const std::vector<uint8_t>& bytes) {
  return t.LoadFromBytes(bytes.data(), bytes.size(), kCp);
}

TEST(KeyedStrTable, IdsFollowTheByteOrderOfTheKeysAndCaseFoldedDoublesAreDropped) {
  CEZ2STREffectMgr t;
  ASSERT_TRUE(Load(t, Table({{"b", Row("b.str")}, {"A", Row("big_a.str")}, {"a", Row("small_a.str")}})));
  EXPECT_EQ(t.Size(), 2u);
  EXPECT_EQ(t.GetEffectId("a"), 10000);  // "A" sorts first and takes the key
  EXPECT_EQ(t.GetEffectId("A"), 10000);
  EXPECT_EQ(t.GetEffectId("b"), 10001);
  EXPECT_EQ(t.FindById(10000)->filePath, "big_a.str");
  EXPECT_EQ(t.GetAllEffectIds(), (std::vector<int32_t>{10000, 10001}));
  EXPECT_EQ(t.GetEffectId("c"), -1);
  EXPECT_EQ(t.FindById(10002), nullptr);
  // A row without a clip takes no id.
  ASSERT_TRUE(Load(t, Table({{"a", Row("")}, {"b", Row("b.str")}, {"Mega_Sonic_Blow", Row("m.str")}})));
  EXPECT_EQ(t.GetEffectId("b"), 10001);
  EXPECT_EQ(t.GetEffectId("mega_sonic_blow"), 10000);
  EXPECT_EQ(t.GetEffectId("MEGA_sonic_BLOW"), 10000);
  // Only ASCII letters fold: other bytes of a key stay as they are.
  EXPECT_EQ(AsciiLower("AbC\xC0\xDF"), "abc\xC0\xDF");
}

TEST(KeyedStrTable, ARefusedTableStaysEmptyWithTheReason) {
  Bson noQuake;
  noQuake.Text("FilePath", "x.str").Double("PosX", 0).Double("PosY", 0).Bool("IsInfinite", false);
  noQuake.Bool("IsFloor", false).Text("SoundPath", "").Bool("IsSoundLoop", false).Int32("StartDelayTime", 0);
  Bson wrongType;
  wrongType.Text("FilePath", "x.str").Int32("PosX", 0).Double("PosY", 0).Bool("IsInfinite", false);
  wrongType.Bool("IsFloor", false).Text("SoundPath", "").Bool("IsSoundLoop", false).Int32("QuakeDelay", -1);
  wrongType.Int32("StartDelayTime", 0);
  const struct {
    std::vector<uint8_t> bytes;
    std::string error;
  } cases[] = {
      {Table({{"ok", Row("ok.str")}, {"q", noQuake}}),
       "key 에 해당하는 데이터를 찾지 못했습니다. (keyName : QuakeDelay)"},
      {Table({{"p", wrongType}}), "key 에 해당하는 데이터를 찾지 못했습니다. (keyName : PosX)"},
      // A key given twice, both rows good: the whole table is refused.
      {Table({{"a", Row("a.str")}, {"x", Row("x1.str")}, {"x", Row("x2.str")}}),
       "중복키가 입력되었습니다. (key : x)"},
      {Bson().Int32("Other", 1).Bytes(), "키에 해당하는 데이터가 없습니다. (key : EZ2STREffect)"},
      {Bson().Int32("EZ2STREffect", 1).Bytes(), "키에 해당하는 데이터가 없습니다. (key : EZ2STREffect)"},
  };
  for (const auto& c : cases) {
    CEZ2STREffectMgr t;
    EXPECT_FALSE(Load(t, c.bytes));
    EXPECT_EQ(t.Size(), 0u);
    EXPECT_EQ(t.Error(), c.error);
  }
  // Garbage, a cut document and nothing at all: refused, never thrown.
  std::vector<uint8_t> cut = Table({{"a", Row("a.str")}});
  cut.resize(cut.size() / 2);
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{0xde, 0xad, 0xbe, 0xef, 1, 2, 3}, cut, std::vector<uint8_t>{}}) {
    CEZ2STREffectMgr t;
    EXPECT_FALSE(Load(t, bytes));
    EXPECT_EQ(t.Size(), 0u);
    EXPECT_FALSE(t.Error().empty());
  }
  CEZ2STREffectMgr t;
  EXPECT_FALSE(t.LoadFromBytes(nullptr, 10, kCp));
  // A good table stays when a later load is refused.
  ASSERT_TRUE(Load(t, Table({{"a", Row("a.str")}})));
  EXPECT_FALSE(Load(t, Table({{"q", noQuake}})));
  EXPECT_EQ(t.GetEffectId("a"), 10000);
}

TEST(KeyedStrTable, PathsComeFromUtf8IntoTheClientsCodePage) {
  CEZ2STREffectMgr t;
  ASSERT_TRUE(Load(t, Table({{U8(u8"키"), Row(U8(u8"이팩트\\a.str"), 0, -1, false, false, U8(u8"효과.wav"))}})));
  EXPECT_EQ(t.FindById(10000)->filePath, "이팩트\\a.str");  // narrow literals are CP949
  EXPECT_EQ(t.FindById(10000)->soundPath, "효과.wav");
  EXPECT_EQ(t.GetEffectId("키"), 10000);
}

// ---------------------------------------------------------------------------
// The keyed effect

class KeyedEffectTest : public EffectClassTest {
 protected:
  void Use(const std::vector<std::pair<std::string, Bson>>& rows) {
    ASSERT_TRUE(Load(table, Table(rows)));
    world.context.keyedStr = &table;
    mgr->ClearAll();
    mgr = CEffectMgr::Create(world.context, table.GetAllEffectIds());
  }
  CEZ2STREffectMgr table;
};

TEST_F(KeyedEffectTest, StartDelayHoldsTheClipForSevenUpdatesAndMovesTheSound) {
  world.clips["k\\k.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(30)});
  Use({{"k", Row("k\\k.str", 100, 0, false, false, "k.wav")}});
  auto* e = Launch<CEZ2STREffectEx>(table.GetEffectId("K"), 0);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->strParticle, nullptr);
  EXPECT_EQ(e->soundFrame, 6);
  ASSERT_EQ(e->soundCues.size(), 2u);
  EXPECT_EQ(e->soundCues[0].frame, 7);
  EXPECT_EQ(e->soundCues[1].kind, 1);  // the quake, not shifted by the delay
  EXPECT_EQ(e->soundCues[1].frame, 0);
  Step(7);
  EXPECT_EQ(e->strParticle->clipFrame, 0);
  EXPECT_EQ(world.shakes, 1);
  Step();
  EXPECT_EQ(e->strParticle->clipFrame, 1);
  ASSERT_EQ(world.waves.size(), 1u);
  EXPECT_EQ(world.waves[0].name, "k.wav");
  // The offset keeps its place on the screen: 5 up in view space.
  const C3dVector v = world.view.TransformPoint(e->strParticle->position);
  EXPECT_NEAR(v.y, -5.0f, 1e-4f);
  // A moved start delay moves the sound cue with it.
  e->SetStartDelay(-20);
  EXPECT_EQ(e->soundFrame, -1);
  EXPECT_EQ(e->soundCues[0].frame, 0);
}

TEST_F(KeyedEffectTest, AnInfiniteRowIsOnePerOwnerUntilFadedOut) {
  world.clips["loop.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  world.clips["once.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  world.owners[7].position = C3dVector();
  Use({{"loop", Row("loop.str", 0, -1, true)},
       {"once", Row("once.str")},
       {"gone", Row("missing.str", 0, -1, false, false, "gone.wav")}});
  CEffect* first = Launch(table.GetEffectId("loop"), 7);
  EXPECT_EQ(Launch(table.GetEffectId("loop"), 7), first);
  CEffect* once = Launch(table.GetEffectId("once"), 7);
  CEffect* gone = Launch(table.GetEffectId("gone"), 7);
  ASSERT_NE(once, first);
  ASSERT_NE(gone, nullptr);
  Step(30);
  // The clip played once; the one whose file is missing never ends by itself,
  // and its wave still played.
  EXPECT_EQ(mgr->RunningCount(), 2u);
  EXPECT_EQ(mgr->FindEffect(7, table.GetEffectId("gone")), gone);
  ASSERT_EQ(world.waves.size(), 1u);
  EXPECT_EQ(world.waves[0].name, "gone.wav");
  first->FadeOut();
  Step(20);
  EXPECT_EQ(mgr->RunningCount(), 2u);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 1u);
  EXPECT_EQ(mgr->FindEffect(7, table.GetEffectId("loop")), nullptr);
  mgr->ClearAll();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(KeyedEffectTest, ALoopingSoundReplaysAtEveryRestart) {
  world.clips["l.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  world.owners[7].position = C3dVector();
  Use({{"l", Row("l.str", 0, -1, true, true, "l.wav")}, {"m", Row("l.str", 0, -1, true, false, "m.wav")}});
  Launch(table.GetEffectId("l"), 7);
  Launch(table.GetEffectId("m"), 7);
  Step(40);
  size_t l = 0, m = 0;
  for (const effect_test::Wave& w : world.waves) (w.name == "l.wav" ? l : m) += 1;
  EXPECT_EQ(m, 1u);
  EXPECT_GT(l, 5u);
}

}  // namespace
