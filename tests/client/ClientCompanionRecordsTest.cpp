// The pet's and the homunculus's records in the running client: the pet's
// status fills the player's pet unless it describes a pet shown from an egg
// (then only the item view opens); the homunculus's four status layouts
// give the same record, and its starving warning is said once per hunger;
// the homunculus window's experience bar keeps the value it opened with until
// the newest record or an experience notice sets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"

namespace {

struct Packet {
  std::vector<uint8_t> bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, int64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Packet& Text(size_t offset, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) bytes.at(offset + i) = uint8_t(text[i]);
    return *this;
  }
};

// 0x01A2: name, renamed flag, level, hunger, intimacy, accessory, kind.
std::vector<uint8_t> PetStatus(const std::string& name, int level, int hunger, int intimacy, int accessory,
                               int kind) {
  return Packet(0x01A2, 37).Text(2, name).At(26, 1, 1).At(27, level, 2).At(29, hunger, 2).At(31, intimacy, 2)
      .At(33, accessory, 2).At(35, kind, 2).bytes;
}

// One homunculus status in the layout of its id, with the same values.
std::vector<uint8_t> HomunStatus(uint16_t id, int hunger, int64_t experience = 4321) {
  const bool first = id == 0x022E, widestExp = id == 0x0BA4, wideSp = id == 0x0B76 || widestExp;
  const size_t length = first || id == 0x0B2F ? 73 : id == 0x0B76 ? 77 : 85;
  Packet p(id, length);
  p.Text(2, "Lif%d").At(26, 1, 1).At(27, 12, 2).At(29, hunger, 2).At(31, 250, 2);
  size_t at = 33;
  if (first) p.At(at, 7, 4), at += 4;
  for (int n = 0; n < 8; ++n, at += 2) p.At(at, 100 + n, 2);
  const int hpWidth = first ? 2 : 4, spWidth = wideSp ? 4 : 2, expWidth = widestExp ? 8 : 4;
  p.At(at, 900, hpWidth), at += size_t(hpWidth);
  p.At(at, 1000, hpWidth), at += size_t(hpWidth);
  p.At(at, 80, spWidth), at += size_t(spWidth);
  p.At(at, 90, spWidth), at += size_t(spWidth);
  p.At(at, experience, expWidth), at += size_t(expWidth);
  p.At(at, 9999, expWidth), at += size_t(expWidth);
  p.At(at, 3, 2), at += 2;
  p.At(at, 2, 2);
  return p.bytes;
}

class ClientCompanionRecordsTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{1018, "(your homunculus is starving)"}});
    EnterField();
  }
};

}  // namespace

TEST_F(ClientCompanionRecordsTest, ThePetsStatusFillsThePlayersPetUnlessItComesFromAnEgg) {
  UIWindowMgr& windows = client.WindowManager();
  const PetInfo& pet = client.State().Companions().pet;
  Deliver(PetStatus("Poring", 3, 60, 250, 10013, 1002));
  EXPECT_EQ(pet.name, "Poring");
  EXPECT_EQ(pet.level, 3);
  EXPECT_EQ(pet.hunger, 60);
  EXPECT_EQ(pet.intimacy, 250);
  EXPECT_EQ(pet.accessory, 10013);
  EXPECT_EQ(pet.kind, 1002);
  EXPECT_EQ(pet.nameChanged, 1);
  Deliver(PetStatus("Poring", 3, 40, 251, 0, 1002));
  EXPECT_EQ(pet.previousHunger, 60);
  EXPECT_EQ(pet.hunger, 40);

  // A pet shown from an egg (level 10005): the item view opens, the player's
  // pet keeps its values but the kind.
  ASSERT_EQ(windows.GetWindow(WindowId::ItemCollection), nullptr);
  Deliver(PetStatus("Lunatic", 10005, 90, 500, 10014, 1063));
  EXPECT_NE(windows.GetWindow(WindowId::ItemCollection), nullptr);
  EXPECT_EQ(pet.name, "Poring");
  EXPECT_EQ(pet.level, 3);
  EXPECT_EQ(pet.hunger, 40);
  EXPECT_EQ(pet.accessory, 0);
  EXPECT_EQ(pet.kind, 1063);
}

TEST_F(ClientCompanionRecordsTest, TheHomunculusLayoutsGiveOneRecordAndWarnOncePerHunger) {
  UIWindowMgr& windows = client.WindowManager();
  const HomunInfo& homun = client.State().Companions().homun;
  struct Case {
    uint16_t id;
    int hunger;
    bool warned;
  };
  const Case cases[] = {
      {0x022E, 50, false}, {0x0B2F, 5, true}, {0x0B76, 5, false}, {0x0BA4, 10, true}, {0x0BA4, 11, false},
      {0x022E, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " hunger " << c.hunger);
    windows.ChatLine("(before)");
    Deliver(HomunStatus(c.id, c.hunger));
    EXPECT_EQ(homun.name, "Lif%d");
    EXPECT_EQ(homun.level, 12);
    EXPECT_EQ(homun.hunger, c.hunger);
    EXPECT_EQ(homun.intimacy, 250);
    EXPECT_EQ(homun.combat[0], 100);
    EXPECT_EQ(homun.combat[7], 107);
    EXPECT_EQ(homun.hp, 900);
    EXPECT_EQ(homun.maxHp, 1000);
    EXPECT_EQ(homun.sp, 80);
    EXPECT_EQ(homun.maxSp, 90);
    EXPECT_EQ(homun.experience, 4321);
    EXPECT_EQ(homun.experienceNeeded, 9999);
    EXPECT_EQ(homun.range, 2);
    EXPECT_EQ(client.State().Companions().skillPoints[0], 3);
    const UIWindowMgr::RecentChatLine& last = windows.RecentChatLines().back();
    EXPECT_EQ(last.text, c.warned ? "(your homunculus is starving)" : "(before)");
    if (c.warned) { EXPECT_EQ(last.colour, 0x0000FFu); }
  }
}

// The experience bar shows its share in its hover balloon.
TEST_F(ClientCompanionRecordsTest, TheExperienceBarIsSetOnOpeningAndByTheExperiencePackets) {
  UIWindowMgr& windows = client.WindowManager();
  client.State().Companions().homunId = 150300;
  Deliver(HomunStatus(0x022E, 50, 1000));
  UIWindow* window = windows.MakeWindow(WindowId::HomunculusInfo);
  ASSERT_NE(window, nullptr);
  UIINT64BarGraph* bar = nullptr;
  for (UIWindow* child : window->GetChildren())
    if (auto* found = dynamic_cast<UIINT64BarGraph*>(child)) bar = found;
  ASSERT_NE(bar, nullptr);
  auto shown = [&] {
    bar->OnMouseHover(1, 1);
    for (UIWindow* top : windows.Windows())
      if (auto* balloon = dynamic_cast<UITransBalloonText*>(top); balloon && !balloon->Lines().empty())
        return balloon->Lines()[0];
    return std::string("(no balloon)");
  };
  // 0x0BA5 kind 1: a 64-bit experience, low word first.
  auto notice = [](int kind, int64_t value) {
    return Packet(0x0BA5, 12).At(2, kind, 2).At(4, value, 4).At(8, value >> 32, 4).bytes;
  };
  EXPECT_EQ(shown(), GaugeHoverText(1000, 9999)) << "opened";
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    int64_t experience;
  } cases[] = {
      {"an older record leaves the bar", HomunStatus(0x022E, 50, 5000), 1000},
      {"another older record leaves it too", HomunStatus(0x0B2F, 50, 6000), 1000},
      {"the newest record sets it", HomunStatus(0x0BA4, 50, 7000), 7000},
      {"an experience notice sets it", notice(1, 8000), 8000},
      {"a notice of another kind leaves it", notice(5, 2), 8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    window->OnProcess();
    EXPECT_EQ(shown(), GaugeHoverText(double(c.experience), 9999));
  }
}
