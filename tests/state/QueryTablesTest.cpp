// Job id tables, body scale, sprite name tables and item view numbers.
#include <algorithm>
#include <cstring>
#include <set>

#include "QueryFakes.h"
#include "StateFakes.h"
#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "state/jobs/JobTables.h"
#include "state/SpriteNames.h"

namespace {

using script::CLuaBridge;

TEST(JobTablesTest, TablesAreSortedWithTheirCounts) {
  auto sortedUnique = [](std::span<const state::JobIdPair> table) {
    for (size_t i = 1; i < table.size(); ++i)
      if (table[i - 1].job >= table[i].job) return false;
    return true;
  };
  EXPECT_EQ(state::AlternateJobTable().size(), 150u);
  EXPECT_EQ(state::BaseJobTable().size(), 162u);
  EXPECT_TRUE(sortedUnique(state::AlternateJobTable()));
  EXPECT_TRUE(sortedUnique(state::BaseJobTable()));
}

TEST(JobTablesTest, AlternateAndBaseJobSpotValues) {
  struct Case {
    int32_t job, alternate, base;
  } cases[] = {
      {0, 4124, 0},       {7, 4199, 7},       {13, 13, 7},        {21, 21, 14},       {4001, 4183, 4001},
      {4048, 4123, 4048}, {4088, 4088, 4054}, {4124, 4124, 0},    {4199, 4199, 7},    {4231, 4231, 4211},
      {4238, 4234, 4238}, {4280, 4280, 4252}, {4308, 4315, 4308}, {4315, 4315, 4308}, {4316, 4309, 4316},
      {-1, -1, -1},       {4329, 4329, 4329}, {1002, 1002, 1002},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetAlternateJobId(c.job), c.alternate) << c.job;
    EXPECT_EQ(state::BaseJobOf(c.job), c.base) << c.job;
  }
  // Rows that are not each other's inverse.
  EXPECT_EQ(GetAlternateJobId(4223), 4231);
  EXPECT_EQ(state::BaseJobOf(4231), 4211);
  EXPECT_EQ(GetAlternateJobId(4238), 4234);
  EXPECT_EQ(state::BaseJobOf(4234), 4226);
  // Every alternate of an alternate-body row maps back, except the listed rows.
  std::set<int32_t> oneWay = {4048, 4060, 4061, 4062, 4063, 4064, 4065, 4073, 4074, 4075,
                              4076, 4077, 4078, 4079, 4223, 4238, 4243, 4244, 4316};
  for (const state::JobIdPair& pair : state::AlternateJobTable())
    EXPECT_EQ(state::BaseJobOf(pair.mapped) == pair.job, !oneWay.count(pair.job)) << pair.job;
}

TEST(JobTablesTest, BodyScaleSexAndDoram) {
  struct Scale {
    int32_t job;
    float scale;
  } scales[] = {{4220, 0.8f},  {4218, 1.0f},  {4191, 0.75f}, {4100, 0.82f}, {0, 1.0f},
                {4023, 0.75f}, {4029, 0.75f}, {4030, 0.82f}, {4045, 0.75f}, {4022, 1.0f},
                {4248, 0.82f}, {4249, 1.0f},  {4192, 1.0f},  {4193, 0.82f}, {-4023, 1.0f}};
  for (const Scale& s : scales) EXPECT_EQ(GetJobBodyScale(s.job), s.scale) << s.job;

  for (int32_t job : {4217, 4218, 4219, 4220, 4221, 4308, 4315}) EXPECT_TRUE(IsDoramJob(job)) << job;
  for (int32_t job : {4216, 4222, 4307, 4309, 4316}) EXPECT_FALSE(IsDoramJob(job)) << job;

  EXPECT_TRUE(IsJobOfOtherSex(20, 1));
  EXPECT_FALSE(IsJobOfOtherSex(20, 0));
  EXPECT_TRUE(IsJobOfOtherSex(19, 0));
  EXPECT_FALSE(IsJobOfOtherSex(19, 1));
  EXPECT_TRUE(IsJobOfOtherSex(4264, 1));
  EXPECT_TRUE(IsJobOfOtherSex(4263, 0));
  EXPECT_FALSE(IsJobOfOtherSex(7, 0));
  EXPECT_FALSE(IsJobOfOtherSex(7, 1));
}

class JobStateTest : public statetest::StateTest {
 protected:
  void OpenBridge(std::string_view code) {
    cs->m_luaBridge = std::make_unique<CLuaBridge>();
    cs->m_luaBridge->Open();
    ASSERT_TRUE(cs->m_luaBridge->LoadBuffer(code.data(), code.size()));
  }
};

TEST_F(JobStateTest, SpriteOverrideJobTakesTheHighestSetPriority) {
  cs->ResetIdSlots(true, true, true);
  EXPECT_EQ(cs->GetSpriteOverrideJob(), -1);
  cs->Character().idSlots[1] = 1002;
  EXPECT_EQ(cs->GetSpriteOverrideJob(), 1002);
  cs->Character().idSlots[0] = 1003;
  EXPECT_EQ(cs->GetSpriteOverrideJob(), 1002);
  cs->Character().idSlots[2] = 1004;
  EXPECT_EQ(cs->GetSpriteOverrideJob(), 1004);
  cs->ResetIdSlots(true, false, false);
  EXPECT_EQ(cs->GetSpriteOverrideJob(), 1002);
  cs->ResetIdSlots(false, true, false);
  EXPECT_EQ(cs->GetSpriteOverrideJob(), 1003);
}

TEST_F(JobStateTest, InheritedJobGoesThroughBothTables) {
  OpenBridge(R"(JobInheritTable = { [1] = 0, [2] = 4001, [3] = 4008 }
               JOB_INHERIT_LIST2 = { [4008] = 4060 })");
  EXPECT_EQ(cs->GetInheritedJob(3), 4060);
  EXPECT_EQ(cs->GetInheritedJob(2), 4001);
  EXPECT_EQ(cs->GetInheritedJob(1), 0);
  EXPECT_EQ(cs->GetInheritedJob(9), -1);
  EXPECT_EQ(cs->GetBaseJob(13), 7);
}

// ---- sprite name tables ----

TEST_F(JobStateTest, JobFolderTableHoldsItsRowsOverTheDefault) {
  cs->InitJobWeaponFolders();
  ASSERT_EQ(cs->m_jobWeaponFolders.size(), 28053u);
  size_t listed = std::count_if(cs->m_jobWeaponFolders.begin(), cs->m_jobWeaponFolders.end(),
                                [](const std::string& s) { return s != "초보자\\초보자"; });
  EXPECT_EQ(listed, 306u);
  EXPECT_EQ(state::kJobFolderRowCount, 95u);

  EXPECT_EQ(cs->GetJobWeaponFolder(4252), "DRAGON_KNIGHT\\DRAGON_KNIGHT");
  EXPECT_EQ(cs->GetJobWeaponFolder(4046), "태권소년\\태권소년");
  EXPECT_EQ(cs->GetJobWeaponFolder(23), "초보자\\초보자");
  EXPECT_EQ(cs->GetJobWeaponFolder(0), "초보자\\초보자");
  EXPECT_EQ(cs->GetJobWeaponFolder(1), "검사\\검사");
  EXPECT_EQ(cs->GetJobWeaponFolder(4315), "SPIRIT_HANDLER\\SPIRIT_HANDLER_RIDING");
  EXPECT_EQ(cs->GetJobWeaponFolder(4219), "summoner\\cart_summoner");
  EXPECT_EQ(cs->m_jobWeaponFolders[145], "페코페코_룬나이트\\페코페코_룬나이트");
  EXPECT_EQ(cs->m_jobWeaponFolders[366], "SKY_EMPEROR\\SKY_EMPEROR");
  EXPECT_EQ(cs->m_jobWeaponFolders[367], "초보자\\초보자");
  EXPECT_EQ(cs->GetJobWeaponFolder(-5), "초보자\\초보자");
  EXPECT_EQ(cs->GetJobWeaponFolder(40000), "초보자\\초보자");
}

TEST_F(JobStateTest, NameTableReaders) {
  cs->m_accessoryNames = {"", "_goggles", "_ribbon"};
  EXPECT_EQ(cs->GetAccessoryName(2), "_ribbon");
  EXPECT_EQ(cs->GetAccessoryName(-1), "_병아리모자");
  EXPECT_EQ(cs->GetAccessoryName(3), "_병아리모자");
  cs->m_sexNames = {"여", "남"};
  EXPECT_EQ(cs->GetSexName(1), "남");
  EXPECT_EQ(cs->GetSexName(2), "");
  cs->m_jobBodyNames = {"초보자", "검사"};
  EXPECT_EQ(cs->GetJobBodyName(1), "검사");
  EXPECT_EQ(cs->GetJobBodyName(-1), "");
  cs->m_shieldNames = {"", "_가드"};
  EXPECT_EQ(cs->GetShieldName(1), "_가드");

  cs->m_weaponNames[3] = "_three";
  cs->m_weaponNames[5] = "_five";
  EXPECT_EQ(cs->GetWeaponName(3), "_three") << "no script: the view id itself";
  OpenBridge("function GetRealWeaponId(v) if v == 3 then return 5 end return v end");
  EXPECT_EQ(cs->GetWeaponName(3), "_five");
  EXPECT_EQ(cs->GetWeaponName(200), "");
}

TEST(SpriteNamesTest, ItemViewIdsLeaveOutTheViewlessRanges) {
  ItemTables tables;
  ItemTable& table = tables.Items();
  for (int32_t id : {2100, 2101, 2150, 2199, 2200, 28900, 28901, 28998, 28999, 460000, 469999, 470000})
    table[id].viewId = 7;
  struct Case {
    int32_t id, view;
  } cases[] = {{2100, 7},  {2101, -1},  {2150, -1},     {2199, -1},     {2200, 7},     {28900, 7},
               {28901, -1}, {28998, -1}, {28999, 7},     {460000, -1},   {469999, -1},  {470000, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetItemViewId(tables, c.id), c.view) << c.id;
    EXPECT_EQ(GetItemViewNumber(tables, c.id), 7) << c.id;
  }
}

// An action file of version 0x202 whose action 0 has the given number of
// motions, each marked by its event id, and the given delay.
std::vector<uint8_t> ActFile(int motions, float delay) {
  std::vector<uint8_t> b = {'A', 'C', 0x02, 0x02, 1, 0};
  b.resize(b.size() + 10, 0);
  auto i32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
  };
  i32(motions);
  for (int m = 0; m < motions; ++m) {
    for (int r = 0; r < 8; ++r) i32(0);
    i32(0);  // no clips
    i32(m);  // event id
  }
  i32(0);  // no event names
  uint32_t bits;
  std::memcpy(&bits, &delay, 4);
  i32(static_cast<int32_t>(bits));
  return b;
}

TEST(SpriteNamesTest, SyncedMotionPlaysTheLayerInStepWithTheBody) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  CActRes body, four, eight, six;
  std::vector<uint8_t> b4 = ActFile(4, 4.0f), b8 = ActFile(8, 2.0f), b6 = ActFile(6, 2.0f);
  ASSERT_TRUE(body.LoadFromMemory("body.act", b4.data(), b4.size()));
  ASSERT_TRUE(eight.LoadFromMemory("layer.act", b8.data(), b8.size()));
  ASSERT_TRUE(six.LoadFromMemory("six.act", b6.data(), b6.size()));
  ASSERT_TRUE(four.LoadFromMemory("four.act", b4.data(), b4.size()));

  uint32_t start = platform::GetTickMs();
  int32_t n = -1;
  // r = 2; the layer's delay is 2 ticks of 24 ms: it turns every 48 ms.
  struct Step {
    uint32_t elapsed;
    int32_t m, expected;
  } steps[] = {{0, 0, 0}, {47, 0, 0}, {48, 0, 1}, {95, 0, 1}, {96, 0, 0}, {48, 3, 7}, {0, 3, 6}};
  for (const Step& s : steps) {
    clock.Set(start + s.elapsed);
    const ActMotion* motion = GetSyncedMotion(&body, &eight, 0, s.m, start, &n);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(n, s.expected) << s.elapsed << " ms, body motion " << s.m;
    EXPECT_EQ(motion->eventId, s.expected);
  }
  EXPECT_EQ(GetSyncedMotion(&body, &six, 0, 0, start, &n), nullptr) << "6 is no multiple of 4";
  EXPECT_EQ(GetSyncedMotion(&body, &four, 0, 0, start, &n), nullptr) << "no more motions than the body";
  EXPECT_EQ(GetSyncedMotion(&eight, &body, 0, 0, start, &n), nullptr);
  EXPECT_EQ(GetSyncedMotion(nullptr, &eight, 0, 0, start, &n), nullptr);
  EXPECT_EQ(GetSyncedMotion(&body, nullptr, 0, 0, start, &n), nullptr);
}

}  // namespace
