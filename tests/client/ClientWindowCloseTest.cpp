// Closing a window by id in the composed client also ends what the client
// keeps for it: the memorial dungeon's record, the store search, the
// attachments of an unsent letter, the roulette's round, the navigation
// window the world map hid, and the own advertisement's return on the next map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "client/roulette/ClientRoulette.h"
#include "navigation/UINavigationV4Wnd.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// Runs a table of cases against one composed client: each case puts state in place, deletes one
// window by its id through the window manager, then checks that the state kept for that window is
// gone or handed back. The cases share the client and run in table order, so whatever one leaves
// behind is still there for the next.
class ClientWindowCloseTest : public roottest::FieldClientTest {};

TEST_F(ClientWindowCloseTest, ClosingAWindowByIdEndsWhatTheClientKeepsForIt) {
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  ITEM_INSTANCE held;
  held.index = 5;
  held.count = 1;
  held.SetItemId(501);
  struct Case {
    const char* name;
    int id;
    // Both steps return void because the ASSERT macros inside them leave by a plain return. Such a
    // return ends only the lambda, so the loop still goes on to the deletion and the check.
    std::function<void()> arrange, check;
  };
  const Case cases[] = {
      {"memorial dungeon", WindowId::MemorialDungeon,
       [&] {
         state.Memorial().name = "dungeon";
         state.Memorial().state = 2;
         state.Memorial().destroyTime = 99;
         ASSERT_NE(windows.MakeWindow(WindowId::MemorialDungeon), nullptr);
         ASSERT_EQ(windows.memorialDungeonOpen, 1);
       },
       [&] {
         EXPECT_EQ(state.Memorial().name, "");
         EXPECT_EQ(state.Memorial().state, 0);
         EXPECT_EQ(state.Memorial().destroyTime, 0u);
         EXPECT_EQ(windows.memorialDungeonOpen, 0);
       }},
      {"own party advertisement", WindowId::SeekParty,
       [&] {
         ASSERT_NE(windows.MakeWindow(WindowId::SeekParty), nullptr);
         // Making the window raises this flag by itself; the test does not set it by hand.
         ASSERT_EQ(state.Booking().ownWindowOpen, 1);
       },
       [&] { EXPECT_EQ(state.Booking().ownWindowOpen, 0); }},
      {"store search", WindowId::SearchStoreInfo,
       [&] {
         // No window is made here, so the reset has to follow from the id passed to DeleteWindow.
         state.Shops().storeSearch.results.resize(2);
         state.Shops().storeSearch.searchesLeft = 3;
         state.Shops().storeSearch.chosenAccount = 77;
         state.Shops().searchedShop[0] = 5, state.Shops().searchedShop[1] = 6;
       },
       [&] {
         EXPECT_TRUE(state.Shops().storeSearch.results.empty());
         EXPECT_EQ(state.Shops().storeSearch.searchesLeft, 0);
         // The account and both searched shop entries go back to -1 rather than 0, unlike the
         // count of searches left.
         EXPECT_EQ(state.Shops().storeSearch.chosenAccount, -1);
         EXPECT_EQ(state.Shops().searchedShop[0], -1);
         EXPECT_EQ(state.Shops().searchedShop[1], -1);
       }},
      {"letter being written", WindowId::QydexCompose,
       [&] {
         state.Items().inventory.Add(held, false);
         // A copy, so that raising its count leaves the held stack at 1.
         ITEM_INSTANCE attached = held;
         attached.count = 2;
         state.Mail().attachments[0] = attached;
       },
       [&] {
         // The attached items return to the stack at index 5: 1 held plus 2 attached gives 3.
         EXPECT_EQ(state.Items().inventory.Amount(5), 3);
         EXPECT_EQ(state.Mail().attachments[0].count, 0);
       }},
      {"roulette", WindowId::Roulette,
       [&] {
         ClientRoulette* roulette = Handlers().Adapter<ClientRoulette>();
         ASSERT_NE(roulette, nullptr);
         roulette->Board().StartSpin(0, 0, 0, 0, false, 0);
         ASSERT_TRUE(roulette->Board().Spinning());
       },
       [&] { EXPECT_FALSE(Handlers().Adapter<ClientRoulette>()->Board().Spinning()); }},
      {"world map", WindowId::WorldMap,
       [&] {
         UIWindow* navigation = windows.MakeWindow(WindowId::Navigation);
         ASSERT_NE(navigation, nullptr);
         // The flag and the window's own visibility are set apart, and the check wants both
         // undone.
         Handlers().Adapter<ClientNavigation>()->Manager().windowHidden = true;
         navigation->SetShow(false);
       },
       [&] {
         EXPECT_FALSE(Handlers().Adapter<ClientNavigation>()->Manager().windowHidden);
         UIWindow* navigation = windows.GetWindow(WindowId::Navigation);
         ASSERT_NE(navigation, nullptr);
         EXPECT_TRUE(navigation->IsShown());
       }},
  };
  for (const Case& c : cases) {
    // Names the case in failure messages, since all cases fail from the same few lines.
    SCOPED_TRACE(c.name);
    c.arrange();
    windows.DeleteWindow(c.id);
    c.check();
  }
}

}  // namespace
