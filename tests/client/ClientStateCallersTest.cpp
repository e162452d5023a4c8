// Values of the client state that windows of the composed client read: the
// inventory's limit grows with the expansion the server grants (0x0B18); the
// styling shop counts the bank balance the server sent; a monster's skill use
// and cast take its motion from the monster skill table, and an entry lacking
// a value is told to an account of special access 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/items/ClientItemWindows.h"
#include "client/notices/BankBalance.h"
#include "client/styling/ClientStylingWindows.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "platform/SettingsStore.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "state/queries/NameQueries.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

class ClientStateCallersTest : public roottest::FieldClientTest {};

TEST_F(ClientStateCallersTest, TheInventoryLimitGrowsWithTheExpansion) {
  ClientInventoryData inventory(client.State(), [] { return static_cast<CGameMode*>(nullptr); });
  EXPECT_EQ(inventory.CarryLimit(), 100);
  Deliver({0x18, 0x0B, 20, 0});
  EXPECT_EQ(inventory.CarryLimit(), 120);
}

TEST_F(ClientStateCallersTest, TheStylingShopCountsTheBankBalance) {
  ClientStylingWindows styling(client.State(), {}, {}, {});
  EXPECT_EQ(styling.BankZeny(), 0);
  KeepBankBalance(client.State(), 5000000000LL);
  EXPECT_EQ(styling.BankZeny(), 5000000000LL);
}

// Little-endian packet bytes: an id, then 32- and 16-bit fields and bytes.
struct Bytes {
  std::vector<uint8_t> v;
  explicit Bytes(uint16_t id) { U16(id); }
  Bytes& U8(uint8_t x) {
    v.push_back(x);
    return *this;
  }
  Bytes& U16(uint16_t x) { return U8(uint8_t(x)).U8(uint8_t(x >> 8)); }
  Bytes& U32(uint32_t x) { return U16(uint16_t(x)).U16(uint16_t(x >> 16)); }
};

class ClientMonsterSkillMotionTest : public roottest::OnFieldMapTest {
 protected:
  // The message boxes up now, in the order they came.
  std::vector<const UIMessageBox*> TakeBoxes() {
    std::vector<const UIMessageBox*> boxes;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w)) boxes.push_back(box);
    return boxes;
  }
  void CloseBoxes() {
    for (const UIMessageBox* box : TakeBoxes()) client.WindowManager().RemoveWindow(const_cast<UIMessageBox*>(box));
  }
};

TEST_F(ClientMonsterSkillMotionTest, AnEntryLackingAValueIsToldToAnAccountOfSpecialAccessOne) {
  EnterField();
  CClientState& state = client.State();
  constexpr uint32_t kMonster = 150010;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kMonster, false, 1002, 5));
  CGameActor* monster = game_->World()->GetActor(kMonster);
  ASSERT_NE(monster, nullptr);
  monster->job = 1002;
  state.BuildJobNames();
  // The table names the monster by its job's name in lower case: skill 5 is
  // whole, 6 lacks its loop type, 7 its action; 8 has no entry.
  std::string name = state.GetJobName(monster->GetDisplayJob(), -1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  ASSERT_FALSE(name.empty());
  dir_.WriteFile("data/MonsterSkillInfo.xml",
                 "<Monster_Action_Table><" + name + "><_5><action>3</action><loopType>1</loopType></_5>" +
                     "<_6><action>2</action></_6><_7><loopType>0</loopType></_7></" + name + "></Monster_Action_Table>");
  state.ReloadTextTables();
  // Account 42 has special access 1, in a settings file of the test's own.
  platform::SettingsStore settings(dir_.Join("settings.json"));
  struct Restore {
    CClientState& state;
    platform::SettingsStore* settings;
    uint32_t account;
    ~Restore() {
      state.SetSettings(settings);
      state.Character().accountId = account;
    }
  } restore{state, state.Settings(), state.Character().accountId};
  state.SetSettings(&settings);
  const std::string key = ProgramRegistryKey() + "\\" + state::kSpecialAccessKey;
  settings.CreateKey(key);
  settings.SetValue(key, state::kSpecialAccessValue, platform::SettingValue::FromString("42:1"));
  const uint32_t player = state.Character().accountId;
  struct Case {
    bool cast;           // 0x07FB, else 0x011A
    uint16_t skill;
    bool specialAccess;
    bool told;           // the two boxes come
    int action;          // the monster's action afterwards, or -1 unchecked
  };
  const Case cases[] = {
      {false, 5, true, false, 16}, {false, 6, true, true, -1}, {false, 6, false, false, -1},
      {true, 7, true, true, -1},   {true, 7, false, false, -1}, {true, 5, true, false, 16},
      {false, 8, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cast << " " << c.skill << " " << c.specialAccess);
    state.Character().accountId = c.specialAccess ? 42 : 2000001;
    monster->SetAction(0, 0, 0);
    if (c.cast)
      Deliver(Bytes(0x07FB).U32(kMonster).U32(player).U16(0).U16(0).U16(c.skill).U32(0).U32(1000).U8(0).v);
    else
      Deliver(Bytes(0x011A).U16(c.skill).U16(0).U32(player).U32(kMonster).U8(1).v);
    const std::vector<const UIMessageBox*> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), c.told ? 2u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes[0]->DisplayText(),
                "에러발생. 클라이언트 담당자 에게 에러 사실을 통보 하세요. 위치 - CPlayer :: GetMonsterSkillInfo");
      EXPECT_EQ(boxes[1]->DisplayText(), "action 또는 loopType 이 존재하지 않음.");
      for (const UIMessageBox* box : boxes) {
        EXPECT_EQ(box->GetWidth(), 280);
        EXPECT_EQ(box->GetHeight(), 120);
      }
    }
    if (c.action >= 0) {
      EXPECT_EQ(monster->curAction, c.action);
    }
    CloseBoxes();
  }
}

}  // namespace
