/*
 * Drives CreateManagers and DestroyManagers against a fake service object that logs its steps as
 * text, such as "Create:CTagMgr", "Load:6" or "Destroy:CTagMgr". The tests read order, failures
 * and waits back from that log, while a fake clock measures how long a teardown waits. Names put
 * into `failing` make those steps fail. A creation has to be undone by DestroyManagers before the
 * next one can succeed, so the fixture destroys after each test and the failure loop after each
 * case.
 */
#include <gtest/gtest.h>

#include "ShellFakes.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/FrameTimer.h"
#include "shell/Managers.h"
#include "shell/TimeScheduler.h"

namespace {

using shelltest::ScopedFakes;

// Keeps the log's order and strips the prefix, so "Create:CTagMgr" filtered by "Create:" gives
// "CTagMgr". rfind with position 0 matches at the start of an entry only, so a prefix further
// inside does not count.
std::vector<std::string> Filter(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

class ManagersTest : public ::testing::Test {
 protected:
  // Runs after tests that have already destroyed their managers too, so it relies on a repeated
  // DestroyManagers being harmless. The same fake fills both parameters.
  void TearDown() override { DestroyManagers(fakes.services, fakes.services); }
  ScopedFakes fakes;
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
};

TEST_F(ManagersTest, CreationOrderAndResult) {
  ManagerCreationResult result = CreateManagers(fakes.services);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.text, "good");
  const std::vector<std::string> expected = {
      "CConfigMgr", "CReassemblyPacketMgr", "CEZ2STREffectMgr", "CEffectMgr", "CEffectMemoryMgr",
      "CEntryQueueMgr", "CTimeScheduler", "CUIResourceMgr", "CTownInfoMgr", "CCooltimerMgr", "CRenewQuestMgr",
      "CClanInfoMgr", "CChampionMonsterMgr", "CSpriteDataInfoMgr", "CMapPropertyMgr", "CQydexSystemMgr",
      "CRoulletteMgr", "CCURLMgr", "CAccountLinkedUserDataMgr", "CCharacterLinkedUserDataMgr",
      "CTwitterDataMgr", "NMessageMgr", "CAsyncWorkMgr", "CWhisperBlockMgr", "CPlayerNameDictionary",
      "CGuildMgr", "CEmblemDataMgr", "CTagMgr", "CConnectSnsMgr", "CSignBoardMgr", "CAdventurerAgencyMgr",
      "UIRequestJoinPartyMgr", "CReputeMgr", "CItemDBToIDMgr", "CItemReformMgr", "CEnchantMgr", "CSaveLogMgr",
      "CMapSkyMgr", "CSelectPackageItemMgr"};
  EXPECT_EQ(Filter(fakes.log.Entries(), "Create:"), expected);
  // Loads by their order; the async-work start comes right after its manager.
  std::vector<std::string> loads = Filter(fakes.log.Entries(), "Load:");
  EXPECT_EQ(loads, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                             "13", "14"}));
  EXPECT_EQ(fakes.log.IndexOf("Load:6"), fakes.log.IndexOf("Create:CAsyncWorkMgr") + 1);
  EXPECT_NE(fakes.services.ShellOwned().Config(), nullptr);
  EXPECT_NE(fakes.services.ShellOwned().Scheduler(), nullptr);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ManagersTest, SecondCreationFailsAtTheFrameClock) {
  ASSERT_TRUE(CreateManagers(fakes.services).ok);
  // With no destroy in between, the second call stops at CConfigMgr, the first manager in the
  // creation order, and the result text names that step.
  ManagerCreationResult again = CreateManagers(fakes.services);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "CConfigMgr::CreateInstance()");
}

TEST_F(ManagersTest, FailingStepsStopTheCreation) {
  struct Case {
    std::string failing;
    std::string text;
  };
  const Case cases[] = {
      {"Create:CEffectMgr", "CEffectMgr::CreateInstance()"},
      {"Create:UIRequestJoinPartyMgr", "UIRequestJoinPartyMgr::CreateInstance()"},
      {"Load:6", "InstanceCAsyncWorkMgr()->Start()"},
      {"Create:CTimeScheduler", "CTimeScheduler::CreateInstance()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Without the clear, entries of the earlier cases would stay in the log next to this one's.
    fakes.log.Clear();
    fakes.services.failing = {c.failing};
    ManagerCreationResult result = CreateManagers(fakes.services);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.text);
    // A failing step is logged before it fails, so finding it last proves that nothing after it
    // was tried.
    EXPECT_EQ(fakes.log.Entries().back(), c.failing);
    // Takes down the managers made before the failure. Otherwise the next case would fail at
    // CConfigMgr, as a second creation does, and not at its own step.
    DestroyManagers(fakes.services, fakes.services);
  }
}

TEST_F(ManagersTest, FailedDataLoadsShowABoxAndGoOn) {
  // Five loads fail, yet creation succeeds and only three boxes appear: two of these failures pass
  // without a message. Load:6 is different, since its failure stops the creation.
  fakes.services.failing = {"Load:1", "Load:3", "Load:4", "Load:0", "Load:8"};
  ManagerCreationResult result = CreateManagers(fakes.services);
  EXPECT_TRUE(result.ok);
  std::vector<std::string> texts;
  for (const auto& b : boxes.Boxes()) {
    texts.push_back(b.text);
    EXPECT_EQ(b.caption, "Error");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"TownInfo file Init", "ChampionMonster file Init",
                                             "CSpriteDataInfoMgr file Init"}));
}

TEST_F(ManagersTest, TeardownOrder) {
  ASSERT_TRUE(CreateManagers(fakes.services).ok);
  fakes.log.Clear();
  DestroyManagers(fakes.services, fakes.services);
  std::vector<std::string> destroyed = Filter(fakes.log.Entries(), "Destroy:");
  // Not a plain reversal of the creation order: CConfigMgr is created first but goes third from
  // last, and CSkillActionMgr is destroyed although the creation list does not have it.
  const std::vector<std::string> expected = {
      "CSkillActionMgr", "CEZ2STREffectMgr", "CMapSkyMgr", "CEnchantMgr", "CItemReformMgr", "CItemDBToIDMgr",
      "CReputeMgr", "CSignBoardMgr", "CConnectSnsMgr", "CTagMgr", "CEmblemDataMgr", "CGuildMgr",
      "CPlayerNameDictionary", "CWhisperBlockMgr", "CAsyncWorkMgr", "NMessageMgr", "CAccountLinkedUserDataMgr",
      "CCharacterLinkedUserDataMgr", "CTwitterDataMgr", "CSaveLogMgr", "CCURLMgr", "CRoulletteMgr",
      "CQydexSystemMgr", "CMapPropertyMgr", "CSpriteDataInfoMgr", "CChampionMonsterMgr", "CClanInfoMgr",
      "CRenewQuestMgr", "CCooltimerMgr", "CTownInfoMgr", "CUIResourceMgr", "CTimeScheduler", "CEntryQueueMgr",
      "CEffectMemoryMgr", "CEffectMgr", "CReassemblyPacketMgr", "CSelectPackageItemMgr", "CConfigMgr",
      "CAdventurerAgencyMgr", "UIRequestJoinPartyMgr"};
  EXPECT_EQ(destroyed, expected);
  // The web-request wait and the stop of the worker threads sit between the
  // social managers and the web-service managers.
  int wait = fakes.log.IndexOf("PendingWebRequests");
  int stop = fakes.log.IndexOf("StopAsyncWork");
  // CPlayerNameDictionary and CWhisperBlockMgr are neighbours in the list above, so these three
  // checks pin the wait and then the stop into the gap between them.
  EXPECT_GT(wait, fakes.log.IndexOf("Destroy:CPlayerNameDictionary"));
  EXPECT_LT(stop, fakes.log.IndexOf("Destroy:CWhisperBlockMgr"));
  EXPECT_LT(wait, stop);
  EXPECT_EQ(fakes.services.ShellOwned().Config(), nullptr);
  EXPECT_EQ(fakes.services.ShellOwned().Scheduler(), nullptr);
}

TEST_F(ManagersTest, TeardownDoesNotWaitWithoutPendingRequests) {
  ASSERT_TRUE(CreateManagers(fakes.services).ok);
  uint32_t before = clock.TickMs();
  DestroyManagers(fakes.services, fakes.services);
  EXPECT_EQ(clock.TickMs(), before);
  EXPECT_EQ(fakes.log.Count("ProcessAsyncResponses:1000"), 0);
}

TEST_F(ManagersTest, TeardownWaitsForRequestsThatFinish) {
  ASSERT_TRUE(CreateManagers(fakes.services).ok);
  fakes.services.pendingRequests = 3;
  uint32_t before = clock.TickMs();
  DestroyManagers(fakes.services, fakes.services);
  // Three pending requests take three rounds of 100 ms each on the fake clock.
  EXPECT_EQ(clock.TickMs() - before, 300u);
  EXPECT_EQ(fakes.log.Count("ProcessAsyncResponses:1000"), 3);
}

TEST_F(ManagersTest, TeardownGivesUpAfterThirtyRounds) {
  ASSERT_TRUE(CreateManagers(fakes.services).ok);
  fakes.services.pendingRequests = 1;
  // The pending count never falls, so only the limit on rounds can end the wait: 30 rounds of 100
  // ms make 3000 ms.
  fakes.services.drainRequests = false;
  uint32_t before = clock.TickMs();
  DestroyManagers(fakes.services, fakes.services);
  EXPECT_EQ(clock.TickMs() - before, 3000u);
  EXPECT_EQ(fakes.log.Count("ProcessAsyncResponses:1000"), 30);
  // This is the last manager in the teardown order, so giving up on the wait still lets the rest
  // of the teardown run to its end.
  EXPECT_TRUE(fakes.log.Has("Destroy:UIRequestJoinPartyMgr"));
}

TEST_F(ManagersTest, DestroyWithoutCreateIsSafe) {
  DestroyManagers(fakes.services, fakes.services);
  DestroyManagers(fakes.services, fakes.services);
  EXPECT_TRUE(CreateManagers(fakes.services).ok);
}

}  // namespace
