// Client-state helpers under the fake clock: delays, throttle, time texts,
// the pending request, the hide-players switch and the small setters.
#include <cstdio>

#include "QueryFakes.h"
#include "StateFakes.h"
#include "platform/Clock.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "state/StateHelpers.h"

namespace {

// Exercises small client-state helpers by setting fields on cs, calling a helper and reading back
// the state or what the fakes recorded in windows, network and queries. The fixture puts a fake
// clock in place of the real one, so tests move time by hand and reach exact limits, including the
// 32-bit wrap. Steps within a test often build on the state left by the step before, so their
// order matters. The text list comparison needs none of this and runs without the fixture.
class HelperTest : public statetest::StateTest {
 protected:
  // Members are built in declaration order, so clock exists before scoped_ takes its address and
  // is destroyed after it. UseQueries runs in the body, when queries is already built.
  HelperTest() : scoped_(&clock) { UseQueries(queries); }
  platform::FakeClock clock;
  platform::ScopedClock scoped_;
  statetest::FakeQueries queries;
};

TEST_F(HelperTest, WeightPercent) {
  cs->Status().weight = 250;
  cs->Status().weightMax = 1000;
  EXPECT_EQ(cs->GetWeightPercent(), 25);
  cs->Status().weightMax = 0;
  EXPECT_EQ(cs->GetWeightPercent(), 0);
  cs->Status().weightMax = -5;
  EXPECT_EQ(cs->GetWeightPercent(), 0);
  cs->Status().weightMax = 1000;
  cs->Status().weight = 0;
  EXPECT_EQ(cs->GetWeightPercent(), 0);
  cs->Status().weight = 30000000;  // times 100 does not fit 32 bits
  cs->Status().weightMax = 40000000;
  EXPECT_EQ(cs->GetWeightPercent(), 75);
}

TEST_F(HelperTest, StatusRemainingText) {
  EXPECT_EQ(GetStatusRemainingText(queries), "00:00:00");
  uint32_t now = platform::GetTickMs();
  queries.AddIcon(1139, now + 5000);
  // 3723000 ms is 3723 s, or 1 h 2 min 3 s. The parts are not zero-padded, unlike the fixed
  // 00:00:00 given without an entry. The entry of status 1139 comes first in the list but is
  // passed over.
  queries.AddIcon(1140, now + 3723000);
  queries.AddIcon(1140, now + 1000);
  EXPECT_EQ(GetStatusRemainingText(queries), "1:2:3") << "the first entry of status 1140";
  clock.Advance(3000);
  EXPECT_EQ(GetStatusRemainingText(queries), "1:2:0");
  clock.Advance(3723000);
  EXPECT_EQ(GetStatusRemainingText(queries), "0:0:-3") << "past its end the text goes negative";
}

// A running delay of a skill that ends at a tick.
SkillDelay Delay(int32_t skillId, uint32_t endTime) {
  SkillDelay delay;
  delay.skillId = skillId;
  delay.endTime = endTime;
  return delay;
}

TEST_F(HelperTest, SkillDelaysEndAHundredMillisecondsEarly) {
  EXPECT_TRUE(cs->IsSkillDelayOver(5)) << "no delay";
  uint32_t now = platform::GetTickMs();
  cs->Skills().skillDelays.push_back(Delay(5, now + 150));
  cs->Skills().skillDelays.push_back(Delay(6, now + 90));
  EXPECT_FALSE(cs->IsSkillDelayOver(5)) << "150 ms left";
  EXPECT_TRUE(cs->IsSkillDelayOver(6)) << "90 ms left";
  EXPECT_TRUE(cs->IsSkillDelayOver(7));
  clock.Advance(50);
  EXPECT_TRUE(cs->IsSkillDelayOver(5)) << "exactly 100 ms left";
  // The shared delay of skill 577 holds every skill while it runs.
  cs->Skills().skillDelays.push_front(Delay(577, now + 1000));
  EXPECT_FALSE(cs->IsSkillDelayOver(7));
  // A delay across the wrap of the millisecond clock.
  clock.Set(0xFFFFFF00u);
  // Assigning the list also drops the 577 entry, so skill 8 is judged by its own delay alone. The
  // end is 0x200 = 512 ms ahead across the wrap; comparing the raw tick values would call it past.
  cs->Skills().skillDelays = {Delay(8, 0x00000100u)};
  EXPECT_FALSE(cs->IsSkillDelayOver(8));
  // 0x100 - 0xA0 is 96 ms, under the 100 ms margin.
  clock.Set(0x000000A0u);
  EXPECT_TRUE(cs->IsSkillDelayOver(8));
}

TEST_F(HelperTest, ThrottlePassesOncePerInterval) {
  EXPECT_TRUE(cs->TryThrottle(60000));
  clock.Advance(30000);
  EXPECT_FALSE(cs->TryThrottle(60000));
  clock.Advance(29999);
  EXPECT_FALSE(cs->TryThrottle(60000));
  // 30000 + 29999 + 1 makes 60000 since the pass. The two refused calls in between must not
  // restart the interval, or the next call would fail.
  clock.Advance(1);
  EXPECT_TRUE(cs->TryThrottle(60000));
  // Calls with different intervals share one time stamp: the pass just above, made with 60000,
  // also blocks a call with 5000.
  EXPECT_FALSE(cs->TryThrottle(5000));
  clock.Advance(5000);
  EXPECT_TRUE(cs->TryThrottle(5000));
  // Across the wrap of the clock it keeps working.
  clock.Set(0xFFFFF000u);
  EXPECT_TRUE(cs->TryThrottle(5000));
  // 0x100 - 0xFFFFF000 is 0x1100 = 4352 ms in unsigned 32-bit arithmetic, still under 5000; at
  // 0x800 it is 6144.
  clock.Set(0x00000100u);
  EXPECT_FALSE(cs->TryThrottle(5000));
  clock.Set(0x00000800u);
  EXPECT_TRUE(cs->TryThrottle(5000));
}

TEST_F(HelperTest, HidePlayersWritesAChatLineOnlyOnChange) {
  cs->MsgStrings().Load(nullptr);
  cs->SetHideOtherPlayers(0);
  EXPECT_TRUE(windows.chat.empty());
  cs->SetHideOtherPlayers(1);
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].text, "화면 내 유저 숨기기 ON");
  EXPECT_EQ(windows.chat[0].type, 1);
  EXPECT_EQ(windows.chat[0].colour, 255u);
  EXPECT_EQ(windows.chat[0].filter, 0);
  cs->SetHideOtherPlayers(1);
  EXPECT_EQ(windows.chat.size(), 1u);
  // The value 2 gives the OFF text, and it is stored as 2 rather than folded to 0.
  cs->SetHideOtherPlayers(2);
  ASSERT_EQ(windows.chat.size(), 2u);
  EXPECT_EQ(windows.chat[1].text, "화면 내 유저 숨기기 OFF");
  EXPECT_EQ(cs->Options().hideOtherPlayers, 2);
}

TEST_F(HelperTest, PendingRequestIsSentOncePerArming) {
  cs->SendPendingRequest();
  EXPECT_TRUE(network.packets.empty()) << "not armed";
  // The charged skill's first step arms client variable 2.
  cs->SetInstantVar(2, 1);
  cs->m_pendingMark = 1;
  cs->SendPendingRequest();
  ASSERT_EQ(network.packets.size(), 1u);
  EXPECT_EQ(network.packets[0], (std::vector<uint8_t>{0x11, 0x0B, 0xF4, 0x07}));
  EXPECT_EQ(cs->m_pendingMark, 0);
  EXPECT_EQ(cs->GetInstantVar(2), 0);
  cs->SendPendingRequest();
  EXPECT_EQ(network.packets.size(), 1u);
  // Sending cleared both the mark and the variable. Setting the variable alone arms the request
  // again, and a value of 3 does it as well as 1.
  cs->SetInstantVar(2, 3);
  cs->SendPendingRequest();
  EXPECT_EQ(network.packets.size(), 2u);
}

TEST_F(HelperTest, TopLayerAsksTheScript) {
  EXPECT_FALSE(cs->IsTopLayer(5)) << "no bridge";
  cs->m_luaBridge = std::make_unique<script::CLuaBridge>();
  cs->m_luaBridge->Open();
  const char code[] = "function IsTopLayer(v) return v == 7 end";
  // sizeof counts the terminating zero of the array, so one is taken off to pass the script text
  // alone.
  ASSERT_TRUE(cs->m_luaBridge->LoadBuffer(code, sizeof code - 1));
  EXPECT_TRUE(cs->IsTopLayer(7));
  EXPECT_FALSE(cs->IsTopLayer(8));
  cs->Character().topLayerView = 7;
  EXPECT_TRUE(cs->IsTopLayer(-1)) << "-1 asks for the current view";
}

TEST_F(HelperTest, SettersAndKeyedEntries) {
  cs->Companions().summonList = {{1, 10}, {2, 20}, {1, 11}};
  // Only the first pair with key 1 is changed, so {1, 11} stays; key 3 has no pair and is added at
  // the end.
  cs->SetPairValue(1, 99);
  cs->SetPairValue(3, 30);
  EXPECT_EQ(cs->Companions().summonList,
            (std::vector<std::pair<int32_t, int32_t>>{{1, 99}, {2, 20}, {1, 11}, {3, 30}}));

  cs->SetValueByKind(7, 0);
  cs->SetValueByKind(8, 2);
  cs->SetValueByKind(9, 3);
  cs->SetValueByKind(9, -1);
  EXPECT_EQ(cs->m_kindValues[0], 7);
  EXPECT_EQ(cs->m_kindValues[1], 0);
  EXPECT_EQ(cs->m_kindValues[2], 8);

  cs->m_characterValues[1] = 5;
  EXPECT_TRUE(cs->ResetCharacterFlags());
  for (int32_t flag : cs->m_characterFlags) EXPECT_EQ(flag, 1);
  EXPECT_EQ(cs->m_characterSelection, -1);
  EXPECT_EQ(cs->m_characterValues[1], 0);

  ACHIEVEMENT_PROGRESS* entry = cs->GetOrAddKeyedEntry(1001);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->present, 1);
  EXPECT_EQ(entry->completed, 0);
  EXPECT_EQ(entry->values[9], 0);
  // The mark is written through the returned pointer. Reading it back below shows that a second
  // call returns the stored entry without resetting it.
  entry->completed = 1;
  EXPECT_EQ(cs->GetOrAddKeyedEntry(1001), entry) << "found, not inserted again";
  EXPECT_EQ(cs->GetOrAddKeyedEntry(1001)->completed, 1);
  EXPECT_EQ(cs->Quests().achievements.size(), 1u);
  ACHIEVEMENT_PROGRESS* listed = cs->GetOrAddMapEntry(1001);
  EXPECT_NE(listed, entry) << "the list control's map is a map of its own";
  EXPECT_EQ(listed->present, 1);
  EXPECT_EQ(listed->completed, 0);
  EXPECT_EQ(cs->GetOrAddMapEntry(1001), listed);
}

TEST_F(HelperTest, MailAttachmentGoesBackToTheInventory) {
  statetest::FakeQueries& q = queries;
  q.open.insert(state::QueryWindow::QydexCompose);
  cs->Mail().attachments[1] = statetest::Item(7, "501", 0);   // a count of 0: not this one
  cs->Mail().attachments[3] = statetest::Item(7, "501", 10);
  cs->ReturnMailAttachment(7, 4);
  ASSERT_EQ(cs->Items().inventory.Entries().size(), 1u);
  EXPECT_EQ(cs->Items().inventory.Entries().front().index, 7);
  EXPECT_EQ(cs->Items().inventory.Entries().front().count, 4);
  EXPECT_EQ(cs->Mail().attachments[3].count, 6);
  EXPECT_EQ(windows.infoRefreshes, 1);
  ASSERT_EQ(q.sent.size(), 1u);
  EXPECT_EQ(q.sent[0], std::make_pair(state::QueryWindow::QydexCompose, 23));
  cs->ReturnMailAttachment(8, 1);  // nothing attached with that index
  EXPECT_EQ(cs->Items().inventory.Entries().size(), 1u);
  EXPECT_EQ(q.sent.size(), 2u) << "the compose window is told anyway";
}

TEST_F(HelperTest, RefreshHelpersTellTheOpenWindows) {
  // The sent list grows over all three calls, so it also checks their order; windows that are not
  // in the open set get no message.
  queries.open = {state::QueryWindow::ShortCut, state::QueryWindow::MerInfo};
  RefreshSkillWindows(queries);
  RefreshSkillListAndShortcuts(queries);
  RefreshMercenaryAndShortcuts(queries);
  using W = state::QueryWindow;
  EXPECT_EQ(queries.sent, (std::vector<std::pair<W, int>>{{W::ShortCut, 23}, {W::ShortCut, 23},
                                                          {W::MerInfo, 23}, {W::ShortCut, 23}}));
}

TEST(StateHelpersTest, TextListChange) {
  std::vector<std::string> saved = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  std::vector<std::string> same = saved;
  EXPECT_FALSE(HasTextListChanged(saved, same));
  same[10] = "changed after the tenth";
  EXPECT_FALSE(HasTextListChanged(saved, same));
  same[9] = "x";
  EXPECT_TRUE(HasTextListChanged(saved, same));
  EXPECT_TRUE(HasTextListChanged(saved, {}));
  // Two empty lists count as changed, while a list of five compared with itself does not.
  EXPECT_TRUE(HasTextListChanged({}, {}));
  std::vector<std::string> shorter(saved.begin(), saved.begin() + 5);
  EXPECT_TRUE(HasTextListChanged(saved, shorter));
  EXPECT_FALSE(HasTextListChanged(shorter, shorter));
}

}  // namespace
