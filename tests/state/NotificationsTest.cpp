// The refresh messages the client state sends, the configuration request and
// results, the ranking display and the job change, as a recording window
// manager and game mode see them.
#include "script/MsgStringTable.h"
#include "StateFakes.h"

using namespace statetest;
using W = state::StateWindow;

namespace {

// The base class supplies the recording fakes for windows, game mode, network and schedules;
// nothing is drawn or sent for real.
class Notifications : public StateTest {};

TEST_F(Notifications, StatusRefreshesOnlyInTheGameMode) {
  // The game mode is off at first, and the same three calls are then repeated with it on, so the
  // mode is the one difference between the halves.
  cs->RefreshStatus();
  cs->RefreshHomunWindow();
  cs->RefreshMercWindow();
  EXPECT_TRUE(windows.sent.empty());
  EXPECT_TRUE(windows.invalidated.empty());
  EXPECT_EQ(game.statusRefreshes, 0);
  game.gameMode = true;
  cs->RefreshStatus();
  cs->RefreshHomunWindow();
  cs->RefreshMercWindow();
  // The status goes out as a message to a window, while the two companion windows are merely
  // marked for redrawing and get no message.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::BasicInfo, 60, 0}}));
  EXPECT_EQ(game.statusRefreshes, 1);
  EXPECT_EQ(windows.invalidated, (std::vector<W>{W::HomunInfo, W::MerInfo}));
}

// The game mode is never switched on here, so unlike the status refresh these messages do not
// depend on it.
TEST_F(Notifications, WindowRefreshesGoToTheirWindows) {
  cs->RefreshMirrorItemWindow(1);
  cs->RefreshMirrorItemWindow(2);
  // 1 and 2 have windows of their own; 7 ends up at the third.
  cs->RefreshMirrorItemWindow(7);
  // The first argument picks the window, 1 for the first and 0 for the second, and the other one
  // travels along as the message's value.
  cs->RefreshShopMakeWindow(1, 5);
  cs->RefreshShopMakeWindow(0, 6);
  cs->RefreshCartWindow();
  cs->RefreshStorageWindow();
  cs->RefreshMessengerWindow();
  cs->RefreshEquipSlots();
  // The amount is stored in the shop state and the message carries 0, so the window has to read
  // the new amount from the state.
  cs->SetMyExchangeAmount(300);
  cs->SetPartnerExchangeAmount(400);
  cs->SetEquipWndValue(9);
  // An entry is window, message and value. The whole list is compared, so the order of the calls
  // and the absence of extra messages are checked too.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::MirrorFirst, 23, 0},
                                                   {W::MirrorSecond, 23, 0},
                                                   {W::MirrorThird, 23, 0},
                                                   {W::ShopMakeFirst, 23, 5},
                                                   {W::ShopMakeSecond, 23, 6},
                                                   {W::Cart, 23, 0},
                                                   {W::Storage, 23, 0},
                                                   {W::MessengerGroup, 23, 0},
                                                   {W::Equip, 106, 570},
                                                   {W::Exchange, 23, 0},
                                                   {W::Exchange, 23, 0},
                                                   {W::Equip, 60, 0}}));
  EXPECT_EQ(cs->Shops().myExchangeMoney, 300);
  EXPECT_EQ(cs->Shops().partnerExchangeMoney, 400);
  EXPECT_EQ(cs->Items().equipWndValue, 9);
}

TEST_F(Notifications, BasicInfoValuesRefreshOnlyWhenTheyChange) {
  game.gameMode = true;
  // The value starts at 0, so setting 0 changes nothing and must stay silent.
  cs->SetBasicInfoValueA(0);
  EXPECT_TRUE(windows.sent.empty());
  cs->SetBasicInfoValueA(4);
  cs->SetBasicInfoValueB(4);
  EXPECT_EQ(windows.sent.size(), 2u);
  EXPECT_EQ(game.statusRefreshes, 2);
  game.gameMode = false;
  cs->SetBasicInfoValueB(5);  // stored, but nothing to show outside the game mode
  EXPECT_EQ(cs->Status().basicInfoValueB, 5);
  EXPECT_EQ(windows.sent.size(), 2u);
}

TEST_F(Notifications, JobChangesTellTheGameModeAboutFourthJobs) {
  struct Case {
    int32_t from, to;
    bool gameMode;
    bool message;
  };
  // A message is due when exactly one of the two jobs is a fourth job. 4299 to 4302 stays within
  // them although 4300, which lies between, is not one.
  const Case cases[] = {
      {4054, 4252, true, true},    // into a fourth job
      {4252, 4253, true, false},   // fourth to fourth
      {4329, 4060, true, true},    // out of a fourth job
      {4299, 4302, true, false},
      {4060, 4300, true, false},   // 4300 is no fourth job
      {4054, 4252, false, false},  // no game mode
  };
  for (const Case& c : cases) {
    // The old job is written straight into the character; SetJob would already send messages while
    // the case is being set up.
    cs->Character().job = c.from;
    game.gameMode = c.gameMode;
    game.modeMessages.clear();
    windows.Clear();
    cs->SetJob(c.to);
    EXPECT_EQ(cs->Character().job, c.to);
    EXPECT_EQ(!game.modeMessages.empty(), c.message) << c.from << " -> " << c.to;
    // The message is looked at just where one is expected, since reading element 0 of an empty
    // list is not allowed.
    if (c.message) {
      EXPECT_EQ(game.modeMessages[0].message, kModeMsgFourthJobChanged);
    }
    // The refresh pass and both window messages are the same in all cases, even without the game
    // mode; only the message to the mode depends on the jobs.
    EXPECT_EQ(windows.refreshPasses, 1);
    EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::NewSkillList, 60, 0}, {W::BasicInfo, 60, 0}}));
  }
}

TEST_F(Notifications, AutoFeedingRequestsAreTenBytePackets) {
  cs->SendPetAutoFeeding(true);
  cs->SendHomunAutoFeeding(false);
  ASSERT_EQ(network.packets.size(), 2u);
  // Two bytes of packet number, low byte first, then a 32-bit kind (2 for the pet, 3 for the
  // homunculus) and a 32-bit on or off: 2 + 4 + 4 = 10 bytes.
  EXPECT_EQ(network.packets[0], (std::vector<uint8_t>{0xD8, 0x02, 2, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(network.packets[1], (std::vector<uint8_t>{0xD8, 0x02, 3, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Notifications, AutoFeedingResultsSetTheFlagsAndWriteChatLines) {
  // The pet's flag shares its word with other bits. 0x1200 has to become 0x1201 and then return
  // unchanged, so the setter may touch bit 0 alone.
  cs->Companions().petExtra = 0x1200;
  cs->SetPetAutoFeeding(1);
  EXPECT_EQ(cs->Companions().petExtra, 0x1201);
  cs->SetPetAutoFeeding(0);
  EXPECT_EQ(cs->Companions().petExtra, 0x1200);
  cs->SetHomunAutoFeeding(1);
  EXPECT_EQ(cs->Companions().homunAutoFeeding, 1);
  cs->SetHomunAutoFeeding(0);
  EXPECT_EQ(cs->Companions().homunAutoFeeding, 0);
  ASSERT_EQ(windows.chat.size(), 4u);
  // The order follows the calls above: pet on, pet off, homunculus on, homunculus off. The texts
  // are looked up in the message table, so the test does not depend on their wording.
  const int expected[] = {2579, 2580, 3282, 3283};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(windows.chat[i].type, state::kChatLine);
    EXPECT_EQ(windows.chat[i].text, cs->MsgStrings().Text(expected[i]));
    EXPECT_EQ(windows.chat[i].colour, 0x64FFFFu);
  }
}

TEST_F(Notifications, RankingDisplayRunsOneScheduleAtATime) {
  // 88 bytes is the full record; one byte less is refused before a schedule starts. The counting
  // byte values make a shifted or shortened copy visible.
  std::vector<uint8_t> record(88);
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i);
  cs->SetRankingDisplay(true, std::span(record).first(87));  // too short: refused
  EXPECT_TRUE(schedules.starts.empty());
  cs->SetRankingDisplay(false, {});  // nothing running: nothing to stop
  EXPECT_TRUE(schedules.stopped.empty());

  cs->SetRankingDisplay(true, record);
  // A second start while one is running is ignored, hence the single entry checked below.
  cs->SetRankingDisplay(true, record);
  ASSERT_EQ(schedules.starts.size(), 1u);
  EXPECT_EQ(schedules.starts[0].time, 1000u);
  EXPECT_EQ(schedules.starts[0].record, record);
  // The id given for the started schedule is kept, because the later stop has to name it.
  EXPECT_EQ(cs->m_rankingScheduleId, 7);
  cs->SetRankingDisplay(false, {});
  EXPECT_EQ(schedules.stopped, std::vector<int>{7});
  // After a stop a new start works again, so stopping has to forget the old id as well.
  cs->SetRankingDisplay(true, record);
  EXPECT_EQ(schedules.starts.size(), 2u);
}

TEST_F(Notifications, MonsterSnapFollowsTheAttackKind) {
  // The two settings get opposite values, so a mix-up of the attack kinds would show: kind 1
  // copies the skill setting and kind 0 the other one.
  cs->Options().monsterSnapOn_Skill = 1;
  cs->Options().monsterSnapOn_NoSkill = 0;
  cs->RefreshMonsterSnap(1);
  EXPECT_EQ(cs->Options().monsterSnapActive, 1);
  cs->RefreshMonsterSnap(0);
  EXPECT_EQ(cs->Options().monsterSnapActive, 0);
}

TEST_F(Notifications, AnItemBoughtRefreshesTheItemWindows) {
  // The purchase result adds the goods to the inventory and the cart.
  cs->Items().inventory.Add(Item(30, "501", 10), true);
  // The cart announces a change with a message to its own window. The two inventory calls instead
  // ask for one information refresh each, which makes the 2 below.
  cs->Items().cart.Add(Item(2, "502", 1));
  cs->Items().inventory.Set(Item(31, "503", 1), true);
  EXPECT_EQ(windows.infoRefreshes, 2);
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{W::Cart, 23, 0}}));
}

}  // namespace
