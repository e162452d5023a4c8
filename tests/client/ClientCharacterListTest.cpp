// Going back to the character list in the composed client: the login mode's
// character selection empties what the last character had of shops,
// exchange, storage, friends and party, so the next character chosen starts
// without any of it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/login/LoginMode.h"
#include "state/ClientState.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientCharacterListTest : public roottest::FieldClientTest {
 protected:
  // A login mode of the client's own factory, entered at the character list.
  std::unique_ptr<CMode> ShowCharacterList() {
    CModeRunner& runner = client.GetShell().modes;
    ModeFactory factory = runner.SetModeFactory(nullptr);
    std::unique_ptr<CMode> mode = factory(0, client.GetShell().modeContext);
    runner.SetModeFactory(std::move(factory));
    if (auto* login = dynamic_cast<CLoginMode*>(mode.get())) {
      login->OnInit("login.rsw");
      login->OnChangeSubMode(7);
    }
    return mode;
  }
};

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

  std::unique_ptr<CMode> mode = ShowCharacterList();
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);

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

// The personal tab's sorted order is the client's, not the window's: it
// stays while the inventory closes and opens again, and the next character
// selection starts the tab in inventory order.
TEST_F(ClientCharacterListTest, ThePersonalTabsSortedOrderLastsUntilTheNextCharacterSelection) {
  CClientState& s = client.State();
  const struct {
    int32_t index, itemId, type;
  } carried[] = {{2, 4001, 6}, {3, 501, 0}};  // a card, then a potion
  auto carry = [&] {
    s.Items().inventory.Clear();
    for (const auto& c : carried) {
      ITEM_INSTANCE item;
      item.SetItemId(c.itemId);
      item.index = c.index, item.type = c.type, item.count = 1, item.tabFlag = 1;
      EXPECT_TRUE(s.Items().inventory.Add(item, false));
    }
  };
  carry();
  UIWindowMgr& windows = client.WindowManager();
  auto personalTab = [&] {
    auto* wnd = dynamic_cast<UIItemWnd*>(windows.MakeWindow(WindowId::Item));
    std::vector<int32_t> shown;
    if (!wnd) return shown;
    wnd->Tabs()->SelectTab(3);
    for (const ITEM_INSTANCE& item : wnd->Entries()) shown.push_back(item.index);
    return shown;
  };
  EXPECT_EQ(personalTab(), (std::vector<int32_t>{2, 3}));
  windows.GetWindow(WindowId::Item)->SendMsg(nullptr, WindowMsg::Command, 359);  // the sort button
  EXPECT_EQ(personalTab(), (std::vector<int32_t>{3, 2}));
  windows.DeleteWindow(WindowId::Item);
  EXPECT_EQ(personalTab(), (std::vector<int32_t>{3, 2})) << "opened again";
  windows.DeleteWindow(WindowId::Item);

  std::unique_ptr<CMode> mode = ShowCharacterList();
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(s.Items().personalTabSorted);
  login->OnExit();
  windows.DeleteWindow(WindowId::NewSelectCharacter);
  carry();
  EXPECT_EQ(personalTab(), (std::vector<int32_t>{2, 3})) << "the next character";
  windows.DeleteWindow(WindowId::Item);
}

// A page opened with "/web" goes with the windows: going back to the
// character list deletes the in-game browsers, and so does a map change
// that finds no chat window.
class ClientCharacterListBrowserTest : public roottest::OnFieldMapTest {
 protected:
  // "/web" in the game: the single browser opens on the address.
  void OpenWebPage() {
    int32_t code = 0;
    std::string args[3];
    client.State().ParseChatCommand("/web https://example.org/guide", &code, args);
    ASSERT_EQ(code, 206);
    testing::internal::CaptureStderr();  // no page can be hosted: the desktop's browser is logged
    game_->RunSlashCommand(code, args);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(client.GetShell().env.windows.AnyWebBrowserShown());
  }
};

TEST_F(ClientCharacterListBrowserTest, GoingBackToTheCharacterListClosesTheWebPages) {
  EnterField();
  OpenWebPage();
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game_->OnExit();
  game_ = nullptr;

  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  ASSERT_NE(login, nullptr);
  login->OnInit("login.rsw");
  login->OnChangeSubMode(7);
  EXPECT_FALSE(shell.env.windows.AnyWebBrowserShown());
  EXPECT_FALSE(shell.env.windows.IsWebBrowserWindow(0x10000)) << "the browser was kept";
  login->OnExit();
  client.WindowManager().DeleteWindow(WindowId::NewSelectCharacter);
}

TEST_F(ClientCharacterListBrowserTest, AMapChangeWithoutAChatWindowClosesTheWebPages) {
  EnterField();
  UIWindowMgr& windows = client.WindowManager();
  windows.DeleteWindow(WindowId::Chat);
  windows.ProcessInput(client.GetShell().modeContext.mouse);
  ASSERT_EQ(windows.GetWindow(WindowId::Chat), nullptr);
  OpenWebPage();
  windows.RemoveWindowsOnMapChange();
  EXPECT_FALSE(client.GetShell().env.windows.AnyWebBrowserShown());
  EXPECT_FALSE(client.GetShell().env.windows.IsWebBrowserWindow(0x10000)) << "the browser was kept";
}

}  // namespace
