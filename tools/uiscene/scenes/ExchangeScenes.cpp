// The trade scene: the trade window with both offers (the player's side
// locked and shaded, a refined and graded sword, a stack, the money on each
// side) and the request box of another player below it.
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
#include "ui/exchange/UIExchangeWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/exchange/ExchangeWindowPortsFakes.h"

namespace uiharness {

// Shows a trade window holding offers from both sides and, below it, the request box of the same
// partner. ExchangeWindows draws the art and names the items first, because SceneExchange looks up
// display names in the client state's item tables. It then fills the two offers, opens the windows
// on that shared data and steers the trade window by messages: one to rebuild, one to lock the
// player's side.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The mark is a bar in the middle, 13 pixels wide and 3 high. For width 42 it covers columns 15 to
// 27 and rows 9 to 11.
std::shared_ptr<CBitmapRes> Button(int width, uint32_t fill, uint32_t mark) {
  return Art(width, 20, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == 19) return 0xFF505050;
    return std::abs(x - width / 2) <= 6 && std::abs(y - 10) <= 1 ? mark : fill;
  });
}

class SceneExchange : public ui::FakeExchangeData {
 public:
  // Keeps a reference to the client state, so the state must outlive this object.
  explicit SceneExchange(CClientState& state) : state_(state) {}
  std::vector<ITEM_INSTANCE> MyOffer() override { return mine; }
  std::vector<ITEM_INSTANCE> PartnerOffer() override { return theirs; }
  int32_t MyMoney() override { return 1500; }
  int32_t PartnerMoney() override { return 250000; }
  int32_t Purse() override { return 12345; }
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    std::string name;
    item.GetDisplayName(state_.m_itemTables, name);
    return name;
  }
  std::vector<ITEM_INSTANCE> mine, theirs;

 private:
  CClientState& state_;
};

// The scene passes -1 as index for the partner's items and a real index for the player's own.
// Refine and grade stay 0 unless given.
ITEM_INSTANCE Offered(int32_t index, int32_t id, int32_t type, int32_t count, int32_t refine = 0, int16_t grade = 0) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = count;
  item.identified = 1;
  item.refine = refine;
  item.grade = grade;
  return item;
}

}  // namespace

void ExchangeWindows(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "titlebar_fix2.bmp"] = Art(560, 17, [](int x, int y) -> uint32_t {
    if (y == 16 || x == 0 || x == 559) return 0xFF203050;
    return 0xFF000000 | (0x30u << 16) | ((0x60u + uint32_t(y) * 6) << 8) | 0xC0u;
  });
  // The order of the tests matters: the divider is checked before the money row, so it runs on
  // through that row down to the bottom edge. The top has no border of its own.
  b[kBasic + "exchange_bg2.bmp"] = Art(560, 360, [](int x, int y) -> uint32_t {
    if (x == 0 || x == 559 || y == 359) return 0xFF707070;
    if (x >= 276 && x <= 282) return 0xFFC8C4BC;  // the divider between the offers
    if (y >= 310) return 0xFFE6E2DA;             // the money row
    return 0xFFF4EFE6;
  });
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  AddMessageBoxArt(b);
  const struct {
    const char* stem;
    uint32_t fill, mark;
  } buttons[] = {{"btn_ok", 0xFFD8E8D0, 0xFF206020},
                 {"btn_cancel", 0xFFE8D8D0, 0xFF802020},
                 {"btn_exchange", 0xFFD0DCF0, 0xFF203880}};
  for (const auto& s : buttons) {
    for (const char* look : {"", "_a", "_b"}) b[kUi + s.stem + look + ".bmp"] = Button(42, s.fill, s.mark);
    // The disabled look is the same grey for all three buttons, whereas the other looks keep the
    // button's own colours.
    b[kUi + s.stem + "_dis.bmp"] = Button(42, 0xFFD0D0D0, 0xFF909090);
  }
  AddStrokeCheckBoxArt(b);
  // A diamond around (5, 5): a pixel belongs to it when its horizontal and vertical distances add
  // up to at most 4, which makes it 9 pixels wide at the middle row.
  b[kUi + "grade_enchant\\grade_icon2.bmp"] = Art(10, 10, [](int x, int y) -> uint32_t {
    return std::abs(x - 5) + std::abs(y - 5) <= 4 ? 0xFF30A0F0 : 0xFFFF00FF;
  });

  auto& table = state.m_itemTables.Items();
  const struct {
    int32_t id;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kItems[] = {
      {501, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030},
      {1101, "Sword", "sword", 0xFFA0A0A8},
      {909, h.Say("젤로피", "Jellopy"), "jelly_drop", 0xFF40C0E0},
      {2302, h.Say("솜 셔츠", "Cotton Shirt"), "cotton_shirt", 0xFFE0D0A0},
      {9001, h.Say("포링 알", "Poring Egg"), "egg", 0xFFF0A0C0},
  };
  for (const auto& i : kItems) {
    NameItem(table, b, i.id, i.name, i.resource, i.colour);
  }

  static std::unique_ptr<SceneExchange> data;
  // Made anew on each run because it holds a reference to this run's state. The assignment
  // destroys the previous object, so no window of an earlier run may still be reading it.
  data = std::make_unique<SceneExchange>(state);
  ITEM_INSTANCE egg = Offered(-1, 9001, 7, 1);
  egg.damaged = 1;  // a damaged egg takes no row
  data->mine = {Offered(2, 501, 0, 12), Offered(6, 1101, 5, 1, 7, 2)};
  // The egg stands first, so the picture also shows how the rows after a skipped item are placed.
  data->theirs = {egg, Offered(-1, 909, 3, 40), Offered(-1, 2302, 4, 1)};

  auto* trade = Place(m, new UIExchangeWnd(*data), 20, 10, 560, 377);
  trade->SetPartner("Mira", 150002, 50);
  // Sent after the offers and the partner are set, and before the lock, so the lock applies to a
  // window already built from the full data.
  trade->SendMsg(nullptr, WindowMsg::Rebuild);
  trade->SendMsg(nullptr, WindowMsg::OwnSideLocked);  // the player's side is locked

  // The trade window ends at y 387, so the box at 400 clears it. Both are centred on x 300.
  auto* box = Place(m, new UIExchangeAcceptWnd(*data), 160, 400, 280, 120);
  box->SetRequest("Mira", 150002, 50);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
