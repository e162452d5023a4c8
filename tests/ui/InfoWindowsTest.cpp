// The bank, companion, monster, small input and replay windows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "script/MsgStringTable.h"
#include "script/SafeFormat.h"
#include "ui/dialogs/UINormalMB.h"
#include "ui/info/BankAmounts.h"
#include "ui/info/CompanionBands.h"
#include "ui/replay/ReplayWindowTexts.h"
#include "ui/info/UIBankWnd.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIGauges.h"
#include "ui/replay/UIReplayWnds.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"

namespace {

using uitest::UiTest;

// --- bank ---

TEST(BankAmounts, StepButtonsAndRequests) {
  // An empty field counts as 0, and the result is held within 0 to 2147483647: a step of -1 from
  // nothing stays at 0, and 2147483000 plus 10000000 stops at the largest signed 32-bit value
  // instead of wrapping.
  EXPECT_EQ(bank::AddToAmount("", 100000), 100000);
  EXPECT_EQ(bank::AddToAmount("", -1), 0);
  EXPECT_EQ(bank::AddToAmount("2147483000", 10000000), 2147483647);
  EXPECT_EQ(bank::AddToAmount("12a", 1000000), 1000000);  // a step replaces a text that is not a number
  EXPECT_EQ(bank::AddToAmount("41", 1), 42);

  // One request and its outcome. An amount of 0 is a refusal, and then chat and notice hold the
  // numbers of two different messages, one for the chat window and one for the bank window itself.
  // An accepted request has 0 for both.
  struct Case {
    const char* field;
    int64_t money, balance;
    bool deposit;
    int64_t amount;
    int chat, notice;
  } cases[] = {
      {"12a", 1000, 0, true, 0, 2488, 2782},
      {"", 1000, 0, true, 0, 2779, 2781},
      {"0", 1000, 0, true, 0, 2769, 2784},
      {"2147483648", 1000, 0, true, 0, 2768, 2783},
      {"1000", 1000, 0, true, 1000, 0, 0},  // exactly the money on hand
      {"1001", 1000, 0, true, 0, 2456, 2785},  // one more
      {"10", 1000, 2147483640, true, 0, 2787, 2783},  // the bank would overflow
      {"500", 0, 400, false, 0, 2455, 2786},
      {"400", 0, 400, false, 400, 0, 0},
      {"100", 2147483600, 400, false, 0, 2459, 2787},  // the money on hand would overflow
      {"ALL", 100, 2147483600, true, 47, 0, 0},  // what fits into the bank
      {"ALL", 2147483600, 100, false, 47, 0, 0},  // what fits into the purse
      {"ALL", 0, 10, true, 0, 2770, 2780},
      {"ALL", 10, 2147483647, true, 0, 2787, 2783},
      {"ALL", 10, 0, false, 0, 2770, 2780},
  };
  for (const Case& c : cases) {
    // The second argument is the marker text that asks for everything. A typed amount that would
    // overflow the other side is refused, but the marker is cut down to what fits: with 100 on
    // hand and 2147483600 in the bank it becomes 2147483647 - 2147483600 = 47. If no room is left
    // at all, the marker is refused too.
    const bank::Request r = bank::CheckRequest(c.field, "ALL", c.money, c.balance, c.deposit);
    EXPECT_EQ(r.amount, c.amount) << c.field << " " << c.money << " " << c.balance;
    EXPECT_EQ(r.chatMessage, c.chat) << c.field;
    EXPECT_EQ(r.notice, c.notice) << c.field;
  }
}

TEST(BankAmounts, BalanceTextHasCommas) {
  // Commas start at the fourth digit. The value is 64 bits wide, so a balance beyond the 32-bit
  // range, such as 12345678901, must come out whole.
  EXPECT_EQ(bank::FormatZeny(0), "0 z");
  EXPECT_EQ(bank::FormatZeny(999), "999 z");
  EXPECT_EQ(bank::FormatZeny(1000), "1,000 z");
  EXPECT_EQ(bank::FormatZeny(2147483647), "2,147,483,647 z");
  EXPECT_EQ(bank::FormatZeny(12345678901LL), "12,345,678,901 z");
}

// The account as the bank window sees it. The window asks it anew on each request, so a test
// changes the public fields while the window is open and the next command works with the new
// values.
class FakeBank : public ui::FakeBankAccount {
 public:
  // Four different bytes, so that a packet shows their order: this id must go out as 04 03 02 01.
  uint32_t AccountId() override { return 0x01020304; }
  int32_t Money() override { return money; }
  int64_t BankBalance() override { return balance; }
  bool ItemServiceWindowOpen() override { return serviceOpen; }
  int32_t money = 1000;
  int64_t balance = 0;
  bool serviceOpen = false;
};

class InfoWindowTest : public UiTest {
 protected:
  // The expected texts are looked up by number in the same table that the windows use, so the
  // tests depend on the message numbers and not on the wording.
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
};

// The window is driven by its command numbers: 387 and 275 step the amount, 384 writes the marker
// for everything, 457 deposits and 458 withdraws. Packets and chat lines pile up in the harness,
// so the expected counts carry on from one step to the next.
TEST_F(InfoWindowTest, BankSendsChecksAndRefuses) {
  FakeBank account;
  auto* bankWnd = Open(new UIBank_NewWnd(account), 280, 153);
  UIEditCtrl* field = bankWnd->AmountField();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(m.GetFocusEdit(), field);

  // The first step adds 100000 to an empty field. The second takes 1 off the text already standing
  // there, which gives 99999.
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 387);
  EXPECT_STREQ(field->GetText(), "100000");
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 275);
  EXPECT_STREQ(field->GetText(), "99999");

  field->SetText("12a");
  // A refused request sends no packet. It writes one chat line in the colour 0x0000FF, sets its
  // own notice and empties the field, so the bad text does not stay for a second try.
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 457);
  EXPECT_TRUE(h.Commands().packets.empty());
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0].first, h.State().MsgStrings().Text(2488));
  EXPECT_EQ(h.Chat().lines[0].second, 0x0000FFu);
  EXPECT_EQ(bankWnd->Notice(), h.State().MsgStrings().Text(2782));
  EXPECT_STREQ(field->GetText(), "");

  field->SetText("1000");
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 457);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  // Ten bytes: two that mark the deposit, the account id and the amount, each as four bytes with
  // the lowest first. 1000 is 0x3E8 and so ends the packet as E8 03 00 00.
  const std::vector<uint8_t> deposit = {0xA7, 0x09, 0x04, 0x03, 0x02, 0x01, 0xE8, 0x03, 0x00, 0x00};
  EXPECT_EQ(h.Commands().packets[0], deposit);
  // An accepted request also clears the notice that the refusal before it left behind.
  EXPECT_TRUE(bankWnd->Notice().empty());

  // The all-marker withdraws what the bank holds.
  account.balance = 300;
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 384);
  EXPECT_STREQ(field->GetText(), h.State().MsgStrings().Text(2778));
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 458);
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[1][0], 0xA9);
  // The amount starts at byte 6. The whole balance of 300 is 0x12C, so byte 6 holds 0x2C and byte
  // 7 holds 0x01.
  EXPECT_EQ(h.Commands().packets[1][6], 300 & 0xFF);
  EXPECT_EQ(h.Commands().packets[1][7], 300 >> 8);

  // An item-service window blocks both requests.
  account.serviceOpen = true;
  // The purse holds 1000, so 5 would be accepted otherwise. The open service window is the one
  // reason left for the packet count to stay at 2.
  field->SetText("5");
  bankWnd->SendMsg(nullptr, WindowMsg::Command, 457);
  EXPECT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Chat().lines.back().first, h.State().MsgStrings().Text(2489));
}

// --- companions ---

TEST(CompanionBands, PetHungerAndIntimacy) {
  // The values lie on both sides of each band's edge: 0-10, 11-25, 26-75, 76-90 and 91-100. Below
  // 0 and above 100 there is no band, and message 676 stands in.
  const std::pair<int, int> hunger[] = {{-1, 676}, {0, 667}, {10, 667}, {11, 668}, {25, 668}, {26, 669},
                                        {75, 669}, {76, 670}, {90, 670}, {91, 671}, {100, 671}, {101, 676}};
  for (auto [value, message] : hunger) EXPECT_EQ(companion::PetHungerMessage(value), message) << value;

  // The message names the band, the percentage is the place within it, counted from the top of the
  // band below and rounded down: 901 is 1 of the 100 steps from 900 to 1000 and gives 1, while 101
  // is 1 of 150 steps and gives 0. Jobs 4050 to 4052 have finer bands at the low end, so 41 is
  // already 1 of the 60 steps from 40 to 100; job 4053 has the common bands again.
  struct Case {
    int intimacy, job, message;
    uint32_t percent;
  } cases[] = {
      {0, 0, 672, 0},        {50, 0, 672, 50},      {100, 0, 672, 100},    {101, 0, 673, 0},
      {250, 0, 673, 100},    {251, 0, 669, 0},      {750, 0, 669, 100},    {751, 0, 674, 0},
      {900, 0, 674, 100},    {901, 0, 675, 1},      {1000, 0, 675, 100},   {20, 4051, 1022, 20},
      {21, 4051, 1021, 5},   {40, 4052, 1021, 100}, {41, 4050, 672, 1},    {-5, 0, 676, 0},
      {1001, 0, 676, 0},     {20, 4053, 672, 20},
  };
  for (const Case& c : cases) {
    // The percentage is worked out from the band returned here, so both calls must get the same
    // intimacy. Outside the range 0 to 1000 the band is message 676 and the percentage 0.
    const companion::IntimacyBand band = companion::PetIntimacyBand(c.intimacy, c.job);
    EXPECT_EQ(band.message, c.message) << c.intimacy << " job " << c.job;
    EXPECT_EQ(companion::IntimacyPercent(band, c.intimacy), c.percent) << c.intimacy << " job " << c.job;
  }
}

TEST(CompanionBands, HomunculusMercenaryAndMonsterTexts) {
  // The homunculus has edges of its own: the lowest bands end at 3 and 10, and the highest starts
  // at 911, where the pet's starts at 901.
  const std::pair<int, int> homun[] = {{-1, 676}, {0, 1022}, {3, 1022}, {4, 1021}, {10, 1021}, {11, 672},
                                       {100, 672}, {101, 673}, {250, 673}, {251, 669}, {750, 669}, {751, 674},
                                       {910, 674}, {911, 675}, {1000, 675}, {1001, 676}};
  for (auto [value, message] : homun) EXPECT_EQ(companion::HomunIntimacyMessage(value), message) << value;
  // The titles go by class in runs of ten: 6017-6026, 6027-6036 and 6037-6046, with 1367 on either
  // side. The message numbers do not follow the class order: the second run has 1183 and the third
  // 1182.
  const std::pair<int, int> merc[] = {{6016, 1367}, {6017, 1181}, {6026, 1181}, {6027, 1183}, {6036, 1183},
                                      {6037, 1182}, {6046, 1182}, {6047, 1367}, {-1, 1367}};
  for (auto [value, message] : merc) EXPECT_EQ(companion::MercTitleMessage(value), message) << value;
  // A value without an entry gives 0. The valid elements are not one unbroken run, as 23 has a
  // message and 15 has none, so a check of the largest value alone would not do; negative values
  // give 0 as well.
  EXPECT_EQ(companion::MonsterElementMessage(23), 3900);
  EXPECT_EQ(companion::MonsterElementMessage(0), 3897);
  EXPECT_EQ(companion::MonsterElementMessage(15), 0);
  EXPECT_EQ(companion::MonsterElementMessage(-3), 0);
  EXPECT_EQ(companion::MonsterSizeMessage(2), 3909);
  EXPECT_EQ(companion::MonsterSizeMessage(3), 0);
  EXPECT_EQ(companion::MonsterRaceMessage(9), 3896);
  EXPECT_EQ(companion::MonsterRaceMessage(10), 0);
  EXPECT_EQ(companion::CompanionDelayValue(1500), 50);
}

// Companion data in public fields. The getters return copies, so a window sees a changed field
// only when it asks again, for instance through UpdateIntimacy.
class FakeCompanions : public ui::FakeCompanionData {
 public:
  ui::PetView Pet() override { return pet; }
  ui::CompanionView Homunculus() override { return homun; }
  ui::CompanionView Mercenary() override { return merc; }
  // Writes into the same view that Pet() returns, so a test can read back the name that the window
  // has given.
  void SetPetName(const std::string& name) override { pet.name = name; }
  void SendHomunAutoFeeding(bool on) override { feeding.push_back(on); }
  std::string JobName(int32_t classId) override { return "job" + std::to_string(classId); }
  int32_t ReportTarget() override { return 77; }
  std::string ActorName(int32_t actorId) override { return actorId == 77 ? name : ""; }
  ui::PetView pet;
  ui::CompanionView homun, merc;
  std::vector<bool> feeding;
  // The part from # on is not meant for display: the monster window makes "Poring" of this.
  std::string name = "Poring#12";
};

// Gives the same answers for every pet class. An empty target list also returns false, so with the
// default fields a pet has nothing to evolve into.
class FakeEvolution : public ui::FakePetEvolution {
 public:
  bool Targets(int32_t, std::vector<int32_t>* out) override {
    *out = targets;
    return !targets.empty();
  }
  bool IsAutoFeedingPet(int32_t) override { return autoFeeding; }
  std::vector<int32_t> targets;
  bool autoFeeding = false;
};

TEST_F(InfoWindowTest, PetWindowBandsMenuAndLayout) {
  FakeCompanions data;
  FakeEvolution evolution;
  data.pet.classId = 1002;
  // 250 is the top of the band 101-250, so the bar is full. One point more enters the next band,
  // where the bar starts again from 0.
  data.pet.intimacy = 250;
  auto* pet = Open(new UIPetInfoWnd(data, evolution), 280, 160);
  EXPECT_EQ(data.pet.name, "job1002");  // an empty name takes the class's name
  EXPECT_EQ(pet->IntimacyText(), h.State().MsgStrings().Text(673));
  EXPECT_EQ(pet->IntimacyBar()->percent, 100);
  data.pet.intimacy = 251;
  // The changed field does not reach the window by itself; this call fetches the pet again and
  // sets both the text and the bar.
  pet->UpdateIntimacy();
  EXPECT_EQ(pet->IntimacyText(), h.State().MsgStrings().Text(669));
  EXPECT_EQ(pet->IntimacyBar()->percent, 0);
  data.pet.intimacy = 5000;  // outside every band: 0 %, no division by zero
  pet->UpdateIntimacy();
  EXPECT_EQ(pet->IntimacyBar()->percent, 0);

  // Each target becomes a row with command 466 and the target's class as its value. Four rows
  // stand before them and the row of command 467 follows, so three targets make 4 + 3 + 1 = 8.
  evolution.targets = {9001, 9002, 9003};
  evolution.autoFeeding = true;
  const std::vector<PetMenuEntry> entries = pet->MenuEntries();
  ASSERT_EQ(entries.size(), 8u);  // 16 x 8 = 128 rows high
  EXPECT_EQ(entries[4].command, 466);
  EXPECT_EQ(entries[6].value, 9003);
  EXPECT_EQ(entries[7].command, 467);

  // Commands 463-465 send their mode message; 466 needs intimacy above 900.
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 464, 0);
  data.pet.intimacy = 900;
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 466, 9001);
  // Row 464 accounts for the one mode message, 150 with the value 4. The refused evolution at
  // exactly 900 reached the mode with nothing and left only chat message 2576.
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 150);
  EXPECT_EQ(h.Mode().messages[0].a, 4);
  EXPECT_EQ(h.Chat().lines.back().first, h.State().MsgStrings().Text(2576));

  // Feeding asks first; the yes answer of the box feeds (command 1).
  h.Mode().messages.clear();
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 462, 0);
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 462, 0);  // one question at a time
  std::vector<UINormalMB*> boxes;
  for (UIWindow* window : m.Windows())
    if (auto* box = dynamic_cast<UINormalMB*>(window)) boxes.push_back(box);
  // The question is a window of the manager like the others, so it is found by its type. One box
  // after two requests shows that the second did not open another.
  ASSERT_EQ(boxes.size(), 1u);
  boxes[0]->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter: yes
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 150);
  EXPECT_EQ(h.Mode().messages[0].a, 1);
  h.Frame();

  // A layout off the screen is reset (the manager's record, as the factory
  // hands it in).
  LayoutRecord* info = m.GetLayoutRecord("PETINFOWNDINFO");
  // An x of 2000 is beyond the right edge of the screen. The window then takes its default
  // rectangle and writes it back into the record, so both the record and the window end at x 150.
  info->SetRect(WndInfo{2000, 10, 280, 160});
  pet->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(info));
  EXPECT_EQ(info->Rect().x, 150);
  EXPECT_EQ(info->Rect().height, 200);
  EXPECT_EQ(pet->GetX(), 150);
  // Closing stores the rectangle into the record (which must outlive the window).
  m.PostDeleteWindow(pet);
  h.Frame();
}

// The feeding question of the pet (menu row 462) and of the homunculus
// (button 285) is the plain box of message 601 under the boxes' own caption
// (message 3700).
TEST_F(InfoWindowTest, FeedingQuestionsTakeTheBoxesOwnCaption) {
  FakeCompanions data;
  FakeEvolution evolution;
  data.pet.classId = 1002;
  data.homun.classId = 6001;
  auto* pet = Open(new UIPetInfoWnd(data, evolution), 280, 160);
  auto* homun = Open(new UIHomunInfoWnd(data), 280, 208);
  const struct {
    const char* what;
    std::function<void()> ask;
  } cases[] = {
      {"pet", [&] { pet->SendMsg(nullptr, WindowMsg::ChooseListRow, 462, 0); }},
      {"homunculus", [&] { homun->SendMsg(nullptr, WindowMsg::Command, 285); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.ask();
    // The search keeps the last box it meets, so the box of the round before must be gone by now.
    // That is why each round ends with an answer and a frame.
    UINormalMB* box = nullptr;
    for (UIWindow* window : m.Windows())
      if (auto* found = dynamic_cast<UINormalMB*>(window)) box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), h.State().MsgStrings().Text(3700));
    box->SendMsg(nullptr, WindowMsg::DefaultCommand);  // answered: the box goes
    h.Frame();
  }
}

TEST_F(InfoWindowTest, HomunculusFeedingAndMonsterReport) {
  FakeCompanions data;
  data.homun.classId = 6001;
  auto* homun = Open(new UIHomunInfoWnd(data), 280, 208);
  // The last argument is the wanted state of automatic feeding. It counts as a yes or no, so 3 is
  // stored as true and 0 as false.
  homun->SendMsg(nullptr, WindowMsg::Command, 208, 3);
  homun->SendMsg(nullptr, WindowMsg::Command, 208, 0);
  EXPECT_EQ(data.feeding, (std::vector<bool>{true, false}));

  // The fields lie at fixed places with the lowest byte first: 0x03E9 at byte 2 is class 1001,
  // byte 4 is the level, 0x2710 at byte 8 is 10000 hit points and byte 18 is the element. The nine
  // rates are single bytes from 20 on, so the last one is byte 28.
  uint8_t packet[29] = {0x8C, 0x01, 0xE9, 0x03, 5, 0, 1, 0, 0x10, 0x27, 0, 0, 0, 0, 2, 0, 0, 0, 23, 0};
  for (int i = 0; i < 9; ++i) packet[20 + i] = uint8_t(10 * i);
  MonsterRecord record;
  // With 28 bytes the last rate would be missing. Read needs all 29 and reports a shorter packet
  // by returning false.
  EXPECT_FALSE(MonsterRecord::Read(packet, 28, &record));
  ASSERT_TRUE(MonsterRecord::Read(packet, sizeof packet, &record));
  EXPECT_EQ(record.classId, 1001);
  EXPECT_EQ(record.hp, 10000);
  EXPECT_EQ(record.element, 23);
  EXPECT_EQ(record.rates[8], 80);
  auto* monster = Open(new UIMonsterInfoWnd(data), 400, 200);
  // The window takes the packet's bytes as they lie in the receive buffer
  // (at an odd address here), and refuses a packet cut short.
  uint8_t received[1 + sizeof packet];
  std::memcpy(received + 1, packet, sizeof packet);
  // Another level than in the packet read above, so that the checks below can tell that the window
  // took its record from these bytes.
  received[1 + 4] = 6;
  monster->SendMsg(nullptr, WindowMsg::MonsterRecord, reinterpret_cast<intptr_t>(received + 1), 28);
  // A refused packet leaves the window's record as it was, here still with level 0.
  EXPECT_EQ(monster->Record().level, 0);
  monster->SendMsg(nullptr, WindowMsg::MonsterRecord, reinterpret_cast<intptr_t>(received + 1), sizeof packet);
  EXPECT_EQ(monster->Record().classId, 1001);
  EXPECT_EQ(monster->Record().level, 6);
  EXPECT_EQ(monster->Record().rates[8], 80);
  EXPECT_EQ(monster->MonsterName(), "Poring");
  // A short name shows no balloon on hover; a long one does.
  monster->OnMouseHover(170, 35);
  EXPECT_TRUE(h.Mode().balloons.empty());
  // No new record is sent after this change. The window asks for the actor's name again on hover,
  // cuts it at the # and finds the forty letters too wide for its field.
  data.name = std::string(40, 'W') + "#1";
  monster->OnMouseHover(170, 35);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, std::string(40, 'W'));
}

// The monster report draws the monster's action 2 (its report pose) fitted
// into its box, not its first action: image 0 and image 1 have colours of
// their own, actions 0 and 1 show image 0, action 2 image 1.
TEST_F(InfoWindowTest, TheMonsterReportDrawsTheMonstersActionTwo) {
  constexpr uint32_t kFirst = 0x0000FF, kSecond = 0x00FF00;
  // A sprite file built in memory: the mark, version and image count, then two images of 8 x 8
  // pixels with one palette index a pixel, and the palette at the end. Image 0 is filled with
  // index 1 and image 1 with index 2.
  uitest::ActBytes spr;
  spr.Raw("SP").U16(0x101).U16(2);
  for (int image = 0; image < 2; ++image) {
    spr.U16(8).U16(8);
    for (int i = 0; i < 64; ++i) spr.U8(uint8_t(image + 1));
  }
  // Each entry is red, green, blue and a fourth byte. The entries other than 1 and 2 are black, so
  // they cannot be mistaken for either of the colours counted below.
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = i == 1 ? kFirst : i == 2 ? kSecond : 0;
    spr.U8(uint8_t(c >> 16)).U8(uint8_t(c >> 8)).U8(uint8_t(c)).U8(255);
  }
  // The counts must agree with the data that follows, because the reader finds an action only by
  // reading past the one before it. Each of the three actions has a single motion with a single
  // layer, and they differ in the image number alone.
  uitest::ActBytes act;
  act.Raw("AC").U16(0x200).U16(3);
  for (int i = 0; i < 10; ++i) act.U8(0);
  for (int action = 0; action < 3; ++action) {
    act.I32(1);
    for (int i = 0; i < 8; ++i) act.I32(0);
    act.I32(1).I32(-4).I32(-4).I32(action == 2 ? 1 : 0).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
    act.I32(-1);
  }
  auto& r = h.Resources();
  // The stem ends in the name that the fake's JobName makes of class 1001. The files must be
  // listed as existing and also be present as loaded resources under the same names.
  const std::string stem = "몬스터\\job1001";
  r.existing.insert(stem + ".spr");
  r.existing.insert(stem + ".act");
  r.sprites[stem + ".spr"] = std::make_shared<CSprRes>();
  ASSERT_TRUE(r.sprites[stem + ".spr"]->LoadFromMemory("job1001.spr", spr.data.data(), spr.data.size()));
  r.actions[stem + ".act"] = std::make_shared<CActRes>();
  ASSERT_TRUE(r.actions[stem + ".act"]->LoadFromMemory("job1001.act", act.data.data(), act.data.size()));

  FakeCompanions data;
  auto* monster = Open(new UIMonsterInfoWnd(data), 400, 200);
  // Only the first five bytes are written out; the rest of the array is zero. It is still sent at
  // its full 29 bytes, as a shorter packet would be refused.
  uint8_t packet[29] = {0x8C, 0x01, 0xE9, 0x03, 5};
  monster->SendMsg(nullptr, WindowMsg::MonsterRecord, reinterpret_cast<intptr_t>(packet), sizeof packet);
  monster->OnDraw();
  const uint32_t* pixels = monster->GetSurface()->GetPixels();
  ASSERT_NE(pixels, nullptr);
  int first = 0, second = 0;
  for (int y = 0; y < monster->GetHeight(); ++y)
    for (int x = 0; x < monster->GetWidth(); ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(monster->GetWidth()) + size_t(x)] & 0xFFFFFFu;
      // The surface keeps 5 or 6 bits a channel: a colour is its top bits.
      first += (p & 0xF8F8F8u) == (kFirst & 0xF8F8F8u);
      second += (p & 0xF8F8F8u) == (kSecond & 0xF8F8F8u);
    }
  // Fitting the picture into the box decides how many pixels it covers, so any number of the
  // second colour will do. A single pixel of the first colour would mean that another action was
  // drawn.
  EXPECT_GT(second, 0);
  EXPECT_EQ(first, 0);
}

// --- small input windows ---

TEST_F(InfoWindowTest, SmallInputWindowsSendTheirModeMessages) {
  // Reading stops at the first character that is no digit, and a text without a number gives 0.
  // Values above the range stop at 2147483647.
  EXPECT_EQ(ReadLeadingNumber("12x"), 12);
  EXPECT_EQ(ReadLeadingNumber(""), 0);
  EXPECT_EQ(ReadLeadingNumber("99999999999"), 2147483647);
  // Below the range reads as the smallest value, as the C library's atoi.
  EXPECT_EQ(ReadLeadingNumber("-99999999999"), INT32_MIN);
  EXPECT_EQ(ReadLeadingNumber("-2147483648"), INT32_MIN);
  EXPECT_EQ(ReadLeadingNumber("2147483648"), INT32_MAX);
  // White space before the sign is skipped, line breaks and tabs included.
  EXPECT_EQ(ReadLeadingNumber("\n\t -7"), -7);

  // The second argument, 151, is the mode message that OK (command 179) sends, together with the
  // leading number of the field.
  UICntWnd* count = OpenCountWindow(m, 151, 389);
  count->Field()->SetText("12x");
  count->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 151);
  EXPECT_EQ(h.Mode().messages[0].a, 12);

  auto* talk = Open(new UITalkboxTrapInputWnd(), 280, 120);
  talk->SendMsg(nullptr, WindowMsg::Command, 180);  // cancel sends nothing
  EXPECT_EQ(h.Mode().messages.size(), 1u);

  auto* ally = Open(new UIAllyGuildAcceptWnd(), 280, 120);
  // The name comes as a pointer in the last parameter. The window puts it in brackets in front of
  // message 393 and shows the two as one line.
  ally->SendMsg(nullptr, WindowMsg::AllianceRequest, 4242, reinterpret_cast<intptr_t>("abc"));
  ASSERT_EQ(ally->Lines().size(), 1u);
  EXPECT_EQ(ally->Lines()[0], std::string("(abc)") + h.State().MsgStrings().Text(393));
}

// --- replay ---

TEST(ReplayTexts, TimesSpeedsAndServerTypes) {
  // 1 h 2 min 3 s played of 2 h 30 min 15 s.
  const uint32_t total = 2u | 30u << 16 | 15u << 24;
  // The two times come in different forms. The played time is in milliseconds, 3600000 + 120000 +
  // 3000 = 3723000, while the total is packed, with the hours from bit 0, the minutes from bit 16
  // and the seconds from bit 24.
  EXPECT_EQ(replay_texts::PlayTimeText("%02d:%02d:%02d / %02d:%02d:%02d", 3723000, total), "01:02:03 / 02:30:15");
  // A hostile message text cannot read more than the six numbers.
  EXPECT_EQ(replay_texts::PlayTimeText("%s %d", 0, 0), "%s 0");
  // The hours take three digits, and the 999 ms left over are dropped, not rounded up to the next
  // second.
  EXPECT_EQ(replay_texts::RecordingTimeText((2 * 3600 + 3 * 60 + 4) * 1000 + 999), "002:03:04");
  EXPECT_EQ(replay_texts::RecordingTimeText(0), "000:00:00");
  // The message is 1955 plus the speed step, which is also how the playback bar's label is found
  // below: step 3 gives 1958 and step 5 gives 1960.
  EXPECT_EQ(replay_texts::SpeedMessage(1), 1956);
  EXPECT_EQ(replay_texts::SpeedMessage(7), 1962);
  EXPECT_EQ(replay_texts::SpeedMessage(8), 1963);
  // The mark moves on every 250 ms. 1999 ms lies in the eighth such step, yet the mark there is 4,
  // so it does not simply go on counting.
  EXPECT_EQ(replay_texts::RecordingMark(0), 1);
  EXPECT_EQ(replay_texts::RecordingMark(249), 1);
  EXPECT_EQ(replay_texts::RecordingMark(250), 2);
  EXPECT_EQ(replay_texts::RecordingMark(1999), 4);
  EXPECT_TRUE(replay_texts::MatchesServerType(2, 10001));   // local client plays a test-server replay
  EXPECT_FALSE(replay_texts::MatchesServerType(0, 10001));  // a primary client does not
  EXPECT_TRUE(replay_texts::MatchesServerType(0, 10000));
  EXPECT_FALSE(replay_texts::MatchesServerType(2, 10003));
  EXPECT_STREQ(replay_texts::ServerName(1), "Vykmor");
  // A type without a name gives a null pointer, not an empty text, so a caller has to test the
  // result before using it.
  EXPECT_EQ(replay_texts::ServerName(6), nullptr);
}

TEST(ReplayTexts, TypedFileNamesAreChecked) {
  std::string name;
  // The result is 0 for a usable name and otherwise the number of the message to show: 1972 if no
  // name is left, 2812 if the text holds an opening or closing item tag.
  EXPECT_EQ(replay_texts::CheckFileName("", &name), 1972);
  EXPECT_EQ(replay_texts::CheckFileName("x<ITEML>y", &name), 2812);
  EXPECT_EQ(replay_texts::CheckFileName("x</ITEML>", &name), 2812);
  EXPECT_EQ(replay_texts::CheckFileName(" . . ", &name), 1972);  // nothing left of it
  // A path is rewritten, not refused: the separators and double dots disappear from the name. The
  // recording bar's test shows the outcome for "../siege", which becomes "__siege".
  EXPECT_EQ(replay_texts::CheckFileName("../../boss/run", &name), 0);
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find(".."), std::string::npos);
  EXPECT_EQ(replay_texts::CheckFileName("guild war", &name), 0);
  EXPECT_EQ(name, "guild war");
}

TEST(ReplayTexts, OptionBoxRules) {
  // One byte for each box; box 0 is Basicinfo, 5 is Party and 9 is ALL. Each call applies one
  // click to the whole array, so every step here builds on the state that the one before it left.
  uint8_t b[10] = {};
  replay_texts::ApplyOption(b, 9, 1);  // ALL ticks every box, Guild and Status too
  for (uint8_t v : b) EXPECT_EQ(v, 1);
  replay_texts::ApplyOption(b, 9, 0);  // unticking ALL leaves the others
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b[i], 1);
  EXPECT_EQ(b[9], 0);
  replay_texts::ApplyOption(b, 0, 0);  // unticking Basicinfo clears everything
  for (uint8_t v : b) EXPECT_EQ(v, 0);
  replay_texts::ApplyOption(b, 5, 1);  // Party needs Basicinfo
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[5], 1);
  // Sets all ten again, so that the next step can show that unticking Party clears only itself and
  // ALL. Box 3 stands for the boxes that must stay ticked.
  replay_texts::ApplyOption(b, 9, 1);
  replay_texts::ApplyOption(b, 5, 0);  // unticking Party unticks ALL, keeps the others
  EXPECT_EQ(b[9], 0);
  EXPECT_EQ(b[5], 0);
  EXPECT_EQ(b[3], 1);
}

// A list of two replays: row 0 opens, row 1 can be selected but its header cannot be read, and
// other rows are refused. The setters only record or store what they get.
class FakeReplay : public ui::FakeReplayControl {
 public:
  bool Select(int row) override {
    selected = row;
    return row >= 0 && row < 2;
  }
  // Returns 1 with the header filled in, or 0 with the header left untouched.
  int OpenSelected(ui::ReplayHeader* header) override {
    if (selected != 0) return 0;
    header->serverType = 10001;
    header->character = "Hero";
    header->map = "prontera";
    return 1;
  }
  int ClientServerType() override { return clientType; }
  uint32_t PlayTimeMs() override { return 61000; }
  // The same two minutes as TotalTimeMs, but packed, with the minutes from bit 16.
  uint32_t TotalTime() override { return 0u | 2u << 16 | 0u << 24; }
  uint32_t TotalTimeMs() override { return 120000; }
  int SpeedIndex() override { return speed; }
  // Keeps the requested value but does not change the speed step, so a test sets the field speed
  // by hand when the bar is to show another one.
  void SetSpeed(float value) override { speeds.push_back(value); }
  int State() override { return state; }
  uint32_t RecordStartMs() override { return start; }
  // The parameter is a plain pointer in spite of the 10 in its type, so the caller must hand over
  // at least ten bytes.
  void SetOptionBytes(const uint8_t bytes[10]) override { std::memcpy(options, bytes, 10); }
  bool UserNameFlag() override { return userName; }
  void SetUserNameFlag(bool on) override { userName = on; }
  void SetFileName(const std::string& name) override { names.push_back(name); }
  int selected = -1, clientType = 0, speed = 3, state = 1;
  uint32_t start = 0;
  uint8_t options[10] = {};
  bool userName = false;
  std::vector<float> speeds;
  std::vector<std::string> names;
};

TEST_F(InfoWindowTest, ReplaySelectionAndPlaybackBar) {
  FakeReplay replay;
  auto* select = Open(new UISelectReplayDataWnd(replay), 280, 311);
  EXPECT_EQ(select->List()->RowCount(), 0);  // the rows are the ones the login mode sends
  for (const char* name : {"a.rrf", "b.rrf"}) select->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name));
  ASSERT_EQ(select->List()->RowCount(), 2);
  // The grey box holds all five info labels: 268 x 77 from (6, 32).
  select->OnDraw();
  // The surface is stored row by row, and the mask leaves out the top byte, so that only the
  // colour is compared.
  auto pixel = [select](int x, int y) {
    return select->GetSurface()->GetPixels()[size_t(y) * size_t(select->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  // The corners follow from the size: 6 + 268 - 1 = 273 and 32 + 77 - 1 = 108. The two points
  // after them lie one pixel beyond the right and the lower edge and must have another colour.
  for (auto [x, y] : {std::pair{6, 32}, {273, 32}, {6, 108}, {273, 108}}) EXPECT_EQ(pixel(x, y), 0xE7E7E7u) << x << "," << y;
  for (auto [x, y] : {std::pair{274, 50}, {100, 109}}) EXPECT_NE(pixel(x, y), 0xE7E7E7u) << x << "," << y;
  select->SendMsg(nullptr, WindowMsg::SelectRow, 0);
  // The header's server type 10001 appears as server name 1.
  EXPECT_EQ(select->InfoLabel(0)->FullText(), FormatDataText(h.State().MsgStrings().Text(1964), "s", "Vykmor"));
  EXPECT_EQ(select->InfoLabel(1)->FullText(), FormatDataText(h.State().MsgStrings().Text(1965), "s", "Hero"));
  // The texts of row 0 must not stay beside a row that cannot be read: label 1 takes message 1969
  // and label 0 is emptied.
  select->SendMsg(nullptr, WindowMsg::SelectRow, 1);  // an unreadable header
  EXPECT_EQ(select->InfoLabel(1)->FullText(), h.State().MsgStrings().Text(1969));
  EXPECT_TRUE(select->InfoLabel(0)->FullText().empty());
  // A click below the rows selects nothing; OK then does nothing.
  select->List()->OnLBtnDown(5, select->List()->GetHeight() - 1);
  EXPECT_EQ(select->List()->GetSelected(), -1);
  EXPECT_TRUE(select->InfoLabel(1)->FullText().empty());
  select->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_TRUE(h.Mode().messages.empty());
  // A test-server replay plays on a local client.
  replay.clientType = 2;
  // The click below the rows has cleared the selection, so the row has to be chosen again before
  // OK can act on it.
  select->SendMsg(nullptr, WindowMsg::SelectRow, 0);
  select->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 10027);

  auto* bar = Open(new UIReplayControlWnd(replay), 197, 138);
  // The progress bar is the plain value bar of the played and the total time.
  ASSERT_NE(bar->Progress(), nullptr);
  EXPECT_EQ(bar->Progress()->noWarning, 1);
  EXPECT_EQ((std::pair{bar->PlayedMs(), bar->TotalMs()}), (std::pair{61000, 120000}));
  EXPECT_EQ(bar->SpeedText()->FullText(), h.State().MsgStrings().Text(1958));
  replay.speed = 5;
  // The bar does not notice the changed step by itself; handling the command makes it read the
  // step again.
  bar->SendMsg(nullptr, WindowMsg::Command, 400);
  EXPECT_EQ(bar->SpeedText()->FullText(), h.State().MsgStrings().Text(1960));
  bar->SendMsg(nullptr, WindowMsg::Command, 398);
  // Commands 400 and 398 together have made a single SetSpeed call, the one with 1.0.
  EXPECT_EQ(replay.speeds, std::vector<float>{1.0f});
  // Play and pause swap places.
  EXPECT_EQ(bar->PlayButton()->GetX(), 5);
  bar->SendMsg(nullptr, WindowMsg::ReplayPlayPause);
  EXPECT_EQ(bar->PauseButton()->GetX(), 5);
  EXPECT_EQ(bar->PlayButton()->GetX(), -100);
  bar->SendMsg(nullptr, WindowMsg::ReplayPlayPause);
  EXPECT_EQ(bar->PlayButton()->GetX(), 5);
}

// The bar works in modes: 0 is folded at height 34, 2 shows the option boxes at height 200
// (command 418 opens them, 419 closes them), 3 asks for the file name (415) and 1 records. Command
// 417 leaves mode 3 only with a usable name, and 416 stops the recording and returns to mode 0.
TEST_F(InfoWindowTest, RecordingBarModesTimeAndFileName) {
  FakeReplay replay;
  auto* rec = Open(new UIReplayRECControlWnd(replay, 0), 194, 34);
  EXPECT_EQ(rec->GetHeight(), 34);
  rec->SendMsg(nullptr, WindowMsg::Command, 418);
  EXPECT_EQ(rec->Mode(), 2);
  EXPECT_EQ(rec->GetHeight(), 200);
  // Ticking Party ticks Basicinfo and hands the bytes over.
  rec->OptionBox(5)->SetCheck(1);
  EXPECT_EQ(rec->OptionBox(0)->GetState(), 1);
  EXPECT_EQ(replay.options[0], 1);
  EXPECT_EQ(replay.options[5], 1);
  rec->NameBox()->SetCheck(1);
  EXPECT_TRUE(replay.userName);
  rec->SendMsg(nullptr, WindowMsg::Command, 419);
  EXPECT_EQ(rec->Mode(), 0);
  EXPECT_EQ(rec->GetHeight(), 34);

  // The name entry comes first; a name that leaves nothing is refused.
  rec->SendMsg(nullptr, WindowMsg::Command, 415);
  EXPECT_EQ(rec->Mode(), 3);
  EXPECT_EQ(m.GetFocusEdit(), rec->NameEdit());
  rec->NameEdit()->SetText(". .");
  rec->SendMsg(nullptr, WindowMsg::Command, 417);
  EXPECT_EQ(rec->Mode(), 3);
  EXPECT_TRUE(replay.names.empty());
  rec->NameEdit()->SetText("../siege");
  // The fake does not change its state when it gets a file name, so the test sets it by hand
  // before the command that starts the recording.
  replay.state = 2;
  rec->SendMsg(nullptr, WindowMsg::Command, 417);
  ASSERT_EQ(replay.names.size(), 1u);
  EXPECT_EQ(replay.names[0], "__siege");
  EXPECT_EQ(rec->Mode(), 1);
  EXPECT_EQ(h.Mode().messages.back().message, 274);

  // The time text: at most every 200 ms; the mark every 250 ms.
  replay.start = h.Clock().TickMs();
  h.Clock().Advance((2 * 3600 + 3 * 60 + 4) * 1000);
  rec->SendMsg(nullptr, WindowMsg::ReplayTick);
  EXPECT_EQ(rec->TimeText()->FullText(), "002:03:04");
  h.Clock().Advance(1000);
  // The mark follows the clock's own tick and not the time since the recording began, so the
  // expected value is worked out from the same tick.
  const uint32_t now = h.Clock().TickMs();
  rec->SendMsg(nullptr, WindowMsg::ReplayTick);
  EXPECT_EQ(rec->ShownMark(), replay_texts::RecordingMark(now));
  EXPECT_EQ(rec->TimeText()->FullText(), "002:03:05");
  h.Clock().Advance(150);
  rec->SendMsg(nullptr, WindowMsg::ReplayTick);
  EXPECT_EQ(rec->TimeText()->FullText(), "002:03:05");

  rec->SendMsg(nullptr, WindowMsg::Command, 416);
  EXPECT_EQ(rec->Mode(), 0);
  EXPECT_EQ(h.Mode().messages.back().message, 275);

  LayoutRecord* layout = m.GetLayoutRecord("REPLAYRECCONTROLWNDINFO");
  // An x of -5 is off the screen, so the bar falls back to its default place at 259, 230 and
  // writes that into the record.
  layout->SetRect(WndInfo{-5, 0, 194, 34});
  rec->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(layout));
  EXPECT_EQ(layout->Rect().x, 259);
  EXPECT_EQ(rec->GetY(), 230);
  rec->Move(300, 200);
  m.PostDeleteWindow(rec);
  h.Frame();
  // The new place reaches the record when the window is deleted, and a posted deletion is carried
  // out in the next frame. Hence the frame before these checks, and hence the record must outlive
  // the window.
  EXPECT_EQ(layout->Rect().x, 300);
  EXPECT_EQ(layout->Rect().y, 200);
}

}  // namespace
