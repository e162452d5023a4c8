// The shop scenes: a vending set-up with two priced goods (one above the
// commission threshold) and its load button beside its cart source; the own
// shop on a chosen cell (its withdraw button) with its countdown in its last
// minute and the log of two sales; another player's
// shop beside the picks and the purchase confirmation; another player's
// buying store with the goods it wants, the picks to sell it and what the
// player carries of its goods.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/vending/UIVendingWnds.h"
#include "fakes/ui/vending/VendingWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneVending : public ui::FakeVendingData {
 public:
  explicit SceneVending(CClientState& state) : state_(state) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return {}; }
  void BeginDrag(int, const ITEM_INSTANCE&, int32_t) override {}
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    std::string name;
    item.GetDisplayName(state_.m_itemTables, name);
    return name;
  }
  std::optional<std::string> PlayerName(int32_t charId) override {
    if (charId == 150002) return std::string("Mira");
    return std::nullopt;
  }
  std::string ActorName(uint32_t actorId) override { return actorId == 150003 ? "Bram" : ""; }
  uint32_t Now() override { return 1000000; }

 private:
  CClientState& state_;
};

ITEM_INSTANCE Goods(int32_t index, int32_t id, int32_t type, int32_t count, int32_t price) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = count;
  item.identified = 1;
  item.price = item.secondPrice = price;
  return item;
}

std::shared_ptr<CBitmapRes> Button(int width, uint32_t fill, uint32_t mark) {
  return Art(width, 20, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == 19) return 0xFF505050;
    return std::abs(x - width / 2) <= 6 && std::abs(y - 10) <= 1 ? mark : fill;
  });
}

void ShopArt(UiHarness& h) {
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  const struct {
    const char* stem;
    uint32_t fill, mark;
  } buttons[] = {{"btn_ok", 0xFFD8E8D0, 0xFF206020},     {"btn_cancel", 0xFFE8D8D0, 0xFF802020},
                 {"btn_close", 0xFFE0E0E0, 0xFF404040},  {"btn_buy", 0xFFD0DCF0, 0xFF203880},
                 {"btn_sell", 0xFFF0E0C0, 0xFF806020}};
  for (const auto& s : buttons)
    for (const char* look : {"", "_a", "_b"}) b[kUi + s.stem + look + ".bmp"] = Button(42, s.fill, s.mark);
  AddStrokeCheckBoxArt(b);
  auto& table = h.State().m_itemTables.Items();
  const struct {
    int32_t id;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kItems[] = {
      {501, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030},
      {1101, "Sword", "sword", 0xFFA0A0A8},
      {909, h.Say("젤로피", "Jellopy"), "jelly_drop", 0xFF40C0E0},
  };
  for (const auto& i : kItems) {
    NameItem(table, b, i.id, i.name, i.resource, i.colour);
  }
}

}  // namespace

void VendingWindows(UiHarness& h) {
  CClientState& state = h.State();
  // The texts the shop windows show, as the game's message file carries them.
  h.SceneMessages({{168, "팔고자하는 품목"}, {224, "노점 개설"}, {226, "노점"}, {228, "상인에게 사고자하는 품목"},
                   {232, "카트 아이템"}, {282, "상점명"}, {369, "판매가 :"}, {581, "무명"}, {588, "개"},
                   {1720, "구매노점 개설"}, {1721, "구매가 :"}, {1722, "소지액 : "}, {1723, "구매 한도액"},
                   {1733, "구매 가능한 아이템 목록"}, {1734, "나의 구매노점"}, {1735, "제한금액 : %s Reze"},
                   {1738, "판매 가능한 아이템 목록"}, {2326, "구매 확인서"}, {2327, "구입하려는 아이템들의 총가격은"},
                   {2328, "Reze 입니다."}, {2329, "구입하시겠습니까?"}, {2479, "천만Reze이상 안전확인"},
                   {2559, "아이템 판매 내역"}, {2560, "아이템 구매 내역"}, {2642, "아이템 판매 시 소리로 알림"},
                   {2698, "아이템 구매 시 소리로 알림"}, {2927, "%02d일 %02d시간 %02d분 %02d초"},
                   {2925, "철회"}, {3222, "실거래가 : "}, {3637, "가져오기"}, {3223, "※ 아이템 판매시, 실거래가만큼 제니를 획득합니다."},
                   {3224, "※ 아이템 구매시, 실거래가만큼 제니가 차감됩니다."}, {3237, "나의 판매노점"}});
  UIWindowMgr& m = h.Mgr();
  ShopArt(h);
  state.Status().money = 1234567;
  static std::unique_ptr<SceneVending> data;
  data = std::make_unique<SceneVending>(state);

  // The set-up: two goods priced, one above ten million (the seller gets 95%).
  state.Vending().vendingSlots = 4;
  state::ShopsRecord& shops = state.Shops();
  shops.shopSetupItems.Clear();
  shops.shopSetupItems.Append(Goods(7, 909, 3, 25, 0));
  auto* setup = Place(m, new UIMerchantShopMakeWnd(*data, 0), 10, 10, 400, 260);
  shops.buyingStoreItems.Append(Goods(2, 501, 0, 20, 0));
  shops.buyingStoreItems.Append(Goods(6, 1101, 5, 1, 0));
  setup->SendMsg(nullptr, WindowMsg::Rebuild);
  setup->AddLoadButton();
  setup->TitleEdit()->SetText("Bram's goods");
  setup->PriceEdit(0)->SetText("1,500");
  setup->PriceEdit(1)->SetText("12,000,000");
  auto* source = Place(m, new UIMerchantMirrorItemWnd(*data, 0), 10, 290, 280, 120);
  source->SendMsg(nullptr, WindowMsg::Rebuild);

  // The own shop in its last minute, and the log of its sales.
  shops.myShopItems.Clear();
  shops.myShopItems.Append(Goods(2, 501, 0, 18, 1500));
  shops.myShopItems.Append(Goods(6, 1101, 5, 1, 12000000));
  auto* mine = Place(m, new UIMerchantItemMyShopWnd(*data, 0), 430, 10, 280, 120);  // 152 with the cell form
  mine->StartCountdown(45000);
  mine->AddWithdrawButton();
  auto* log = Place(m, new UIMerchantItemLogWnd(*data, 0), 430, 175, 450, 152);
  log->AddLine(Goods(2, 501, 0, 2, 1500), 3000, 150002, 1700000000);
  log->AddLine(Goods(2, 501, 0, 1, 1500), 1500, 0, 1700000600);
  log->SetShow(true);

  // Another player's shop, the picks and the confirmation.
  shops.ClearOtherShop();
  shops.otherShopItems.Append(Goods(3, 909, 3, 40, 30));
  shops.otherShopItems.Append(Goods(4, 1101, 5, 1, 50000));
  auto* goods = Place(m, new UIMerchantItemShopWnd(*data, 0), 430, 340, 280, 120);
  auto* picks = Place(m, new UIMerchantItemPurchaseWnd(*data, 0), 10, 430, 280, 120);
  goods->SendMsg(nullptr, WindowMsg::Rebuild);
  shops.shopPurchaseItems.Append(Goods(3, 909, 3, 12, 30));
  picks->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* confirm = Place(m, new UIMerchantItemPurchaseMSGWnd(*data), 590, 480, 300, 150);
  confirm->SetPurchase(150003, 7001);
  h.Frame();
  h.Frame();
}

void BuyingStoreWindows(UiHarness& h) {
  CClientState& state = h.State();
  // The texts the buying-store windows show, as the game's message file carries them.
  h.SceneMessages({{168, "팔고자하는 품목"}, {182, " %d 개"}, {1735, "제한금액 : %s Reze"}, {1737, "구매 노점"},
                   {1738, "판매 가능한 아이템 목록"}});
  UIWindowMgr& m = h.Mgr();
  ShopArt(h);
  // The goods under the names the sample's item table gives them.
  NameItem(state.m_itemTables.Items(), h.Resources().bitmaps, 501, "Red Potion", "red_potion", 0xFFD03030);
  NameItem(state.m_itemTables.Items(), h.Resources().bitmaps, 909, "Jellopy", "jelly_drop", 0xFF40C0E0);
  static std::unique_ptr<SceneVending> data;
  data = std::make_unique<SceneVending>(state);
  state::ShopsRecord& shops = state.Shops();
  // Bram's store wants potions and Jellopy; the player carries both.
  shops.ClearOtherShop();
  shops.otherShopItems.Append(Goods(1, 501, 0, 5, 30));
  shops.otherShopItems.Append(Goods(2, 909, 3, 20, 8));
  state.Items().inventory.Clear();
  state.Items().inventory.Append(Goods(2, 501, 0, 12, 0));
  state.Items().inventory.Append(Goods(4, 909, 3, 40, 0));
  auto* store = Place(m, new UIMerchantItemShopWnd(*data, 1), 10, 10, 350, 120);
  store->SendMsg(nullptr, WindowMsg::SetOwnerId, 150003, 0);
  store->SendMsg(nullptr, WindowMsg::ShopLimit, 5000);
  store->SendMsg(nullptr, WindowMsg::Rebuild);
  auto* picks = Place(m, new UIMerchantItemPurchaseWnd(*data, 1), 370, 10, 280, 120);
  shops.shopPurchaseItems.Append(Goods(4, 909, 3, 6, 8));
  picks->SendMsg(nullptr, WindowMsg::Rebuild);
  Place(m, new UIMerchantMirrorItemWnd(*data, 2), 370, 190, 280, 120);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
