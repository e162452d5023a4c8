// The styling shop window: made at its size with the hair tab shown, the tab
// buttons switching pages, and the close packet sent exactly once however the
// window goes (its close button, or the manager deleting it).
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "ui/styling/UIStylingShopWnd.h"
#include "fakes/ui/styling/UIStylingShopWndFakes.h"

namespace {

using uitest::UiTest;

class FakeShopFacts : public ui::FakeStylingShopFacts {
 public:
  int64_t Zeny() override { return 1234567; }
};

class StylingShopTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterStylingWindows(m.Registry(), &facts);
  }
  UIStylingShopWnd* Open() { return dynamic_cast<UIStylingShopWnd*>(m.MakeWindow(WindowId::StylingShop)); }
  int ClosePackets() {
    int n = 0;
    for (const auto& p : h.Commands().packets) n += p == std::vector<uint8_t>{0x48, 0x0A} ? 1 : 0;
    return n;
  }
  // The windows go before the facts they read.
  void TearDown() override { m.RemoveAllWindows(); }
  FakeShopFacts facts;
};

}  // namespace

TEST_F(StylingShopTest, TheShopOpensOnTheHairTabAndTheTabButtonsSwitchPages) {
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetWidth(), UIStylingShopWnd::kWidth);
  EXPECT_EQ(shop->GetHeight(), UIStylingShopWnd::kHeight);
  EXPECT_EQ(shop->ShownTab(), UIStylingShopWnd::kHairTab);
  for (int tab : {UIStylingShopWnd::kHeadgearTab, UIStylingShopWnd::kFavouritesTab, UIStylingShopWnd::kHairTab}) {
    shop->SendMsg(nullptr, WindowMsg::Command, tab);
    EXPECT_EQ(shop->ShownTab(), tab);
  }
  h.Frame();
  EXPECT_EQ(ClosePackets(), 0);
}

TEST_F(StylingShopTest, EveryWayOfClosingSendsTheClosePacketOnce) {
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kClose);
  h.Frame();
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::StylingShop), nullptr);
  EXPECT_EQ(ClosePackets(), 1);
  // Opened again and deleted by the manager.
  ASSERT_NE(Open(), nullptr);
  m.DeleteWindow(WindowId::StylingShop);
  h.Frame();
  h.Frame();
  EXPECT_EQ(ClosePackets(), 2);
}
