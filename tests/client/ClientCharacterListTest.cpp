// Going back to the character list in the composed client: the login mode's
// character selection empties what the last character had of shops,
// exchange, storage, friends and party, so the next character chosen starts
// without any of it.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/login/LoginMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientCharacterListTest : public roottest::FieldClientTest {};

TEST_F(ClientCharacterListTest, TheCharacterListEmptiesTheLastCharactersLists) {
  CClientState& s = client.State();
  MemberInfo member;
  member.accountId = 2000001, member.charId = 150001, member.charName = "Gina";
  s.Party().members.push_back(member);
  s.Party().flag = 1;
  s.Party().name = "Lanterns";
  member.charName = "Kira";
  s.Party().friends.push_back(member);
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.index = 3;
  potion.count = 5;
  ASSERT_TRUE(s.Items().storage.Add(potion, false));
  ASSERT_TRUE(s.Shops().npcShopItems.Add(potion, false));
  s.Shops().myExchangeOffer[0] = potion;
  s.Shops().partnerExchangeOffer[1] = potion;
  s.Shops().myExchangeMoney = 300;
  s.Shops().partnerExchangeMoney = 400;

  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, client.GetShell().modeContext);
  runner.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  login->OnInit("login.rsw");
  login->OnChangeSubMode(7);

  EXPECT_TRUE(s.Party().members.empty());
  EXPECT_EQ(s.Party().flag, 0);
  EXPECT_EQ(s.Party().name, "");
  EXPECT_TRUE(s.Party().friends.empty());
  EXPECT_EQ(s.Items().storage.Count(), 0);
  EXPECT_EQ(s.Shops().npcShopItems.Count(), 0);
  EXPECT_EQ(s.Shops().myExchangeOffer[0].count, 0);
  EXPECT_EQ(s.Shops().partnerExchangeOffer[1].count, 0);
  EXPECT_EQ(s.Shops().myExchangeMoney, 0);
  EXPECT_EQ(s.Shops().partnerExchangeMoney, 0);
  login->OnExit();
  client.WindowManager().DeleteWindow(WindowId::NewSelectCharacter);
}

}  // namespace
