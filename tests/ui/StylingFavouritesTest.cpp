// The styling shop's favourites tab over a favourites text held by the test:
// the character's columns read back (goods found again from the views), a
// look kept from the hair tab into the first free column, a full tab, the
// columns' buttons, selection, trying a kept look, buying the selected one,
// and the text written when the shop closes (other characters kept).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/styling/FavouriteLooks.h"
#include "ui/core/ControlArt.h"
#include "ui/styling/UIMyStyleWnd.h"
#include "ui/styling/UIStylingShopWnd.h"
#include "ui/styling/UIStylingTabs.h"
#include "fakes/ui/styling/UIStylingShopWndFakes.h"

namespace {

using uitest::UiTest;

class FavouriteFacts : public ui::FakeStylingShopFacts {
 public:
  int32_t SizeInTable(const std::string& c) override { return int32_t(tables[c].size()); }
  int32_t GoodsAt(const std::string& c, int32_t s) override {
    const auto& t = tables[c];
    return s >= 1 && s <= int32_t(t.size()) ? t[size_t(s - 1)] : 0;
  }
  int32_t SequenceOf(const std::string& c, int32_t goods) override {
    const auto& t = tables[c];
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == goods) return int32_t(i + 1);
    return 0;
  }
  int64_t Zeny() override { return zeny; }
  styling::Look CurrentLook() override { return current; }
  int32_t ItemView(int32_t id) override { return id - 5000; }
  std::string CharacterName() override { return "Ann"; }
  std::string FavouriteText() override { return text; }
  void StoreFavouriteText(const std::string& t) override {
    text = t;
    ++stores;
  }

  std::map<std::string, std::vector<int32_t>> tables;
  styling::Look current;
  int64_t zeny = 0;
  std::string text;
  int stores = 0;
};

// A record as the file holds it.
std::string Record(const char* name, int slot, int headStyle, int top) {
  return std::string("characterName:") + name + "\r\nslotNum:" + std::to_string(slot) +
         "\r\nheadPaletteNum:2\r\nheadStyle:" + std::to_string(headStyle) +
         "\r\nbodyStyle:0\r\nbodyPaletteNum:0\r\ntopAccNum:" + std::to_string(top) +
         "\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
}

class StylingFavouritesTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    uiharness::RegisterHarnessWindows(m);
    RegisterStylingWindows(m.Registry(), &facts);
    facts.tables["HeadStyle"] = {1, 2, 3};
    facts.tables["HeadPalette"] = {1, 2, 3};
    facts.tables["BodyPalette"] = {0, 1};
    facts.tables["TopAccessory"] = {5101, 5102};
    facts.current.headStyle = 1;
    facts.current.headPalette = 2;
  }
  UIStylingShopWnd* Open() { return dynamic_cast<UIStylingShopWnd*>(m.MakeWindow(WindowId::StylingShop)); }
  void Answer(int answer) {
    h.Script([answer](uitest::UiHarness& harness) {
      auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox());
      if (!box) return;
      int x = 0, y = 0;
      box->ButtonCentre(answer, &x, &y);
      harness.MoveTo(x, y);
      harness.PressLeft();
    });
    h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  }
  // The windows go before the facts they read.
  void TearDown() override { m.RemoveAllWindows(); }
  FavouriteFacts facts;
};

}  // namespace

TEST_F(StylingFavouritesTest, ColumnsComeFromTheFileAndGoBackWithOtherCharactersKept) {
  facts.text = Record("Ann", 2, 3, 102) + Record("Bo", 1, 2, 0) + Record("Ann", 0, 2, 0) + Record("Ann", 7, 1, 0);
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIMyStyleWnd* tab = shop->Favourites();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->Column(0), nullptr);
  EXPECT_EQ(tab->Column(1), nullptr) << "Bo's column 1 is not Ann's";
  ASSERT_NE(tab->Column(2), nullptr);
  EXPECT_EQ(tab->Column(2)->Display()->Look().headStyle, 3);
  EXPECT_EQ(tab->Column(2)->Display()->Look().topGoods, 5102) << "the goods found again from the view";
  // A changed look kept from the hair tab fills column 1; then the tab is full.
  UIDisplayCharacter* hair = shop->Display(UIStylingShopWnd::kHairTab);
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kPaletteNext);
  Answer(kAnswerOk);
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kFavourite);
  ASSERT_NE(tab->Column(1), nullptr);
  EXPECT_TRUE(tab->Column(1)->Display()->Look().SameLook(hair->Look()));
  EXPECT_EQ(hair->FavouriteButton()->value, 1) << "the kept look shows the favourite mark";
  EXPECT_TRUE(shop->AreFavouritesFull());
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kPaletteNext);
  h.Frame();
  EXPECT_EQ(hair->FavouriteButton()->value, 0) << "another look is not a favourite";
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kFavourite);
  EXPECT_EQ(hair->FavouriteButton()->value, 0) << "no free column";
  // Closing writes Bo's record again and Ann's three columns.
  m.DeleteWindow(WindowId::StylingShop);
  h.Frame();
  EXPECT_EQ(facts.stores, 1);
  EXPECT_NE(facts.text.find(Record("Bo", 1, 2, 0)), std::string::npos);
  const state::FavouriteColumns ann = state::ReadFavourites(facts.text, "Ann");
  ASSERT_TRUE(ann[0] && ann[1] && ann[2]);
  EXPECT_EQ(ann[2]->top, 102);
  EXPECT_EQ(ann[1]->bodyPalette, 1);
  EXPECT_EQ(facts.text.find("slotNum:7"), std::string::npos) << "a column outside 0-2 is dropped";
}

TEST_F(StylingFavouritesTest, SelectingTryingDeletingAndBuyingAColumn) {
  facts.text = Record("Ann", 0, 2, 0) + Record("Ann", 1, 3, 101);
  facts.zeny = 0;  // the goods cost nothing here
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIMyStyleWnd* tab = shop->Favourites();
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kFavouritesTab);
  // A click in the second third selects column 1 and gives it the lit shadow.
  tab->SendMsg(nullptr, WindowMsg::Command, UIMyStyleWnd::kSelectLayer, tab->GetWidth() / 3 + 5, 20);
  EXPECT_EQ(tab->Selected(), 1);
  EXPECT_TRUE(tab->Column(1)->Display()->ShadowSelected());
  EXPECT_FALSE(tab->Column(0)->Display()->ShadowSelected());
  // A double click tries it on the hair tab.
  tab->SendMsg(nullptr, WindowMsg::RowActivated);
  EXPECT_EQ(shop->ShownTab(), UIStylingShopWnd::kHairTab);
  EXPECT_EQ(shop->Display(UIStylingShopWnd::kHairTab)->Look().headStyle, 3);
  EXPECT_EQ(shop->Display(UIStylingShopWnd::kHairTab)->Look().topGoods, 5101);
  // Buying the selected column sends its changes and empties it.
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kFavouritesTab);
  h.Frame();
  ASSERT_TRUE(shop->BuyEnabled());
  Answer(kAnswerYes);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kBuy);
  ASSERT_FALSE(h.Commands().packets.empty());
  // struct.pack('<Hhhhhhhh', 0x0AFC, 0, 3, 0, 1, 0, 0, 0)
  EXPECT_EQ(h.Commands().packets.back(),
            (std::vector<uint8_t>{0xFC, 0x0A, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tab->Column(1), nullptr);
  h.Frame();
  EXPECT_FALSE(shop->BuyEnabled()) << "the selected column is empty now";
  // Deleting column 0: a refused question keeps it.
  UIWindow* deleteButton = nullptr;
  for (UIWindow* child : tab->GetChildren())
    if (child->GetId() == UIMyStyleWnd::kDelete && child->GetX() < tab->GetWidth() / 3) deleteButton = child;
  ASSERT_NE(deleteButton, nullptr);
  Answer(kAnswerNo);
  tab->SendMsg(deleteButton, WindowMsg::Command, UIMyStyleWnd::kDelete);
  EXPECT_NE(tab->Column(0), nullptr);
  Answer(kAnswerYes);
  tab->SendMsg(deleteButton, WindowMsg::Command, UIMyStyleWnd::kDelete);
  EXPECT_EQ(tab->Column(0), nullptr);
  EXPECT_FALSE(tab->IsFull());
}

// The "slots full" tip stays while the tab is full and goes with the first
// drawing of the display after a column is freed.
TEST_F(StylingFavouritesTest, TheSlotsFullTipGoesOnceAColumnIsFree) {
  facts.text = Record("Ann", 0, 2, 0) + Record("Ann", 1, 3, 101) + Record("Ann", 2, 3, 102);
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIMyStyleWnd* tab = shop->Favourites();
  ASSERT_TRUE(shop->AreFavouritesFull());
  UIDisplayCharacter* hair = shop->Display(UIStylingShopWnd::kHairTab);
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kPaletteNext);
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kFavourite);
  EXPECT_EQ(hair->FavouriteButton()->toolTip, hair->MsgText(2817));
  h.Frame();
  EXPECT_EQ(hair->FavouriteButton()->toolTip, hair->MsgText(2817)) << "the tab is still full";
  UIWindow* deleteButton = nullptr;
  for (UIWindow* child : tab->GetChildren())
    if (child->GetId() == UIMyStyleWnd::kDelete && child->GetX() < tab->GetWidth() / 3) deleteButton = child;
  ASSERT_NE(deleteButton, nullptr);
  Answer(kAnswerYes);
  tab->SendMsg(deleteButton, WindowMsg::Command, UIMyStyleWnd::kDelete);
  ASSERT_FALSE(shop->AreFavouritesFull());
  h.Frame();
  EXPECT_EQ(hair->FavouriteButton()->toolTip, "");
}

// A favourites column lays its floor shadow at x 30, the tabs' displays at
// x 32 (both at y 76 of the display).
TEST_F(StylingFavouritesTest, AFavouritesColumnDrawsItsShadowTwoPixelsLeftOfTheTabs) {
  constexpr uint32_t kShadow = 0xFF1020F0u;
  h.Resources().bitmaps[std::string(ui_art::kUiFolder) + "styleshop\\shadow_chr_off.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(8, 4, [](int, int) { return kShadow; });
  facts.text = Record("Ann", 0, 2, 0);
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  const struct {
    const char* what;
    int tab;
    int x;
  } cases[] = {
      {"the hair tab", UIStylingShopWnd::kHairTab, 32},
      {"a favourites column", UIStylingShopWnd::kFavouritesTab, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shop->SendMsg(nullptr, WindowMsg::Command, c.tab);
    UIDisplayCharacter* display = c.tab == UIStylingShopWnd::kHairTab
                                      ? shop->Display(UIStylingShopWnd::kHairTab)
                                      : shop->Favourites()->Column(0)->Display();
    ASSERT_NE(display, nullptr);
    h.Frame();
    int ax = 0, ay = 0;
    display->GetAbsolutePos(&ax, &ay);
    const auto& picture = h.Screen().Picture();
    EXPECT_EQ(picture.At(ax + c.x, ay + 77) & 0xFFFFFFu, kShadow & 0xFFFFFFu);
    EXPECT_NE(picture.At(ax + c.x - 1, ay + 77) & 0xFFFFFFu, kShadow & 0xFFFFFFu);
  }
}
