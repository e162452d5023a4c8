// The barter windows and the roulette. The barter market with an unlimited
// good, a good in stock and a free one beside its purchase list of two goods;
// the expanded market with materials (one of a minimum refine, one good sold
// out) beside its purchase list; the roulette board on its third stage with
// a won prize, the bonus item and the highlight box on the won cell.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "state/barter/BarterMarkets.h"
#include "state/roulette/RouletteBoard.h"
#include "ui/barter/UIBarterWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/roulette/UIRoulletteWnd.h"
#include "fakes/ui/barter/UIBarterWndsFakes.h"
#include "fakes/ui/roulette/UIRoulletteWndFakes.h"

namespace uiharness {

// Each scene here puts message strings and generated pictures into the harness, fills a data
// object with goods or prizes, and then places windows that read that object before two frames are
// drawn. The data objects are function statics passed to the windows by reference, so they are
// still there once the scene function has returned. For the same reason they keep what an earlier
// run put in, and each scene empties or replaces its data before filling it. The helper functions
// build single market lines and name the items that those lines refer to.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// One object answers for both kinds of market. The accessors return pointers to its own members,
// so whatever a scene writes into barter or expanded is what the windows read.
class SceneBarterData : public FakeBarterWindowData {
 public:
  state::BarterMarketItems* Barter() override { return &barter; }
  state::ExpandedBarterMarketItems* Expanded() override { return &expanded; }
  state::BarterMarketItems barter;
  state::ExpandedBarterMarketItems expanded;
};

class SceneRouletteData : public FakeRouletteWindowData {
 public:
  state::RouletteBoard* Board() override { return &board; }
  state::RouletteBoard board;
};

// Covers the goods, the currency items 7000 and 502, and the materials 985 and 984. An id newly
// used in a scene needs its line here to get a name and a picture.
void NameItems(UiHarness& h) {
  auto& items = h.State().m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  NameItem(items, b, 501, "Red Potion", "red_potion", 0xFF3030D0);
  NameItem(items, b, 502, "Orange Potion", "orange_potion", 0xFF3090F0);
  NameItem(items, b, 503, "Yellow Potion", "yellow_potion", 0xFF30E0F0);
  NameItem(items, b, 607, "Yggdrasil Berry", "life_berry", 0xFF40A040);
  NameItem(items, b, 1201, "Knife", "knife", 0xFFB0B0B0);
  NameItem(items, b, 7000, "Barter Token", "barter_token", 0xFF20C0E0);
  NameItem(items, b, 985, "Elunium", "guard_ore", 0xFFE0A060);
  NameItem(items, b, 984, "Oridecon", "forge_ore", 0xFF6060E0);
}

void AddButtonArt(decltype(HarnessResources::bitmaps)& b) {
  // Two stems with three looks each give six pictures. The stem is wrapped in std::string for the
  // test because comparing two char pointers would compare addresses, not text.
  for (const char* stem : {"btn_buy", "btn_cancel"})
    for (const char* look : {"", "_a", "_b"})
      b[kUi + stem + look + ".bmp"] = Block(42, 20, std::string(stem) == "btn_buy" ? 0xFFD8E8D0 : 0xFFE8D8D0,
                                            0xFF505050);
  b[kUi + "btn_resize.bmp"] = Block(16, 16, 0xFFD0D0D0, 0xFF808080);
  // The item window's side edges, 8-pixel tiles down the list.
  for (const char* side : {"itemwin_left.bmp", "itemwin_right.bmp"})
    b[kUi + "basic_interface\\" + side] = Art(4, 8, [](int x, int) -> uint32_t {
      // The row is ignored, so the tiles join without a seam when stacked.
      return x == 1 || x == 2 ? 0xFF8A939A : 0xFFC8CDD2;
    });
}

// A count of -1 means unlimited: it sets the flag and also stays in count. Good(0, 501, 0, -1,
// 7000, 3) is thus an endless supply of item 501 at 3 pieces of item 7000 each.
state::BarterItem Good(int index, int itemId, int type, int count, int currency, int price) {
  state::BarterItem g;
  g.index = index;
  g.itemIdText = std::to_string(itemId);
  g.itemType = type;
  g.count = count;
  g.unlimited = count == -1;
  g.currencyItemId = currency;
  g.price = price;
  g.weight = 1;
  return g;
}

// Follows the same -1 rule as Good, but there is no currency item: the price stands alone and the
// materials come on top of it. The list is taken by value so that it can be moved into the result.
state::ExpandedBarterItem Expanded(int index, int itemId, int type, int count, int price,
                                   std::vector<state::BarterMaterial> materials) {
  state::ExpandedBarterItem g;
  g.index = index;
  g.itemIdText = std::to_string(itemId);
  g.itemType = static_cast<uint32_t>(type);
  g.count = count;
  g.unlimited = count == -1;
  g.price = price;
  g.materials = std::move(materials);
  return g;
}

}  // namespace

void BarterWindows(UiHarness& h) {
  h.SceneMessages({{186, "Goods on sale"}, {3689, "Goods to exchange"}});
  AddFrameArt(h.Resources());
  AddButtonArt(h.Resources().bitmaps);
  NameItems(h);
  static SceneBarterData data;
  data.barter.ClearAll();
  data.barter.AddMarketItem(Good(0, 501, 0, -1, 7000, 3));
  data.barter.AddMarketItem(Good(1, 1201, 5, 4, 7000, 25));
  // A price of 0 makes this the free good, though its stock of 120 is still limited.
  data.barter.AddMarketItem(Good(2, 503, 0, 120, 7000, 0));
  // This one is paid for with item 502, unlike the other three, so the list shows two currencies.
  data.barter.AddMarketItem(Good(3, 607, 0, 7, 502, 2));
  // A purchase line repeats the index, item, currency and price of its market line and has its own
  // count: 12 of the unlimited good, and below it 1 of the 4 knives.
  data.barter.MoveToPurchase(Good(0, 501, 0, 12, 7000, 3));
  data.barter.MoveToPurchase(Good(1, 1201, 5, 1, 7000, 25));
  UIWindowMgr& m = h.Mgr();
  Place(m, new UIBartermarketWnd(data), 10, 10, 280, 216);
  Place(m, new UIBarterItemPurchaseWnd(data), 300, 10, 280, 152);
  h.Frame();
  h.Frame();
}

void ExpandedBarterWindows(UiHarness& h) {
  h.SceneMessages({{186, "Goods on sale"}, {3689, "Goods to exchange"}});
  AddFrameArt(h.Resources());
  AddButtonArt(h.Resources().bitmaps);
  NameItems(h);
  static SceneBarterData data;
  data.expanded.ClearAll();
  // The 7 in the second material is its minimum refine; the first material has 0 there.
  data.expanded.AddMarketItem(Expanded(0, 1201, 5, -1, 5000, {{985, 0, 2, 3}, {984, 7, 1, 3}}));
  // A count of 0 is the sold-out case. It differs from -1, so the unlimited flag stays false.
  data.expanded.AddMarketItem(Expanded(1, 607, 0, 0, 1'500'000, {{501, 0, 10, 0}}));
  data.expanded.AddMarketItem(Expanded(2, 503, 0, 30, 80, {}));
  data.expanded.MoveToPurchase(Expanded(0, 1201, 5, 1, 5000, {{985, 0, 2, 3}, {984, 7, 1, 3}}));
  data.expanded.MoveToPurchase(Expanded(2, 503, 0, 12, 80, {}));
  UIWindowMgr& m = h.Mgr();
  Place(m, new UIExpandedBartermarketWnd(data), 10, 10, 366, 320);
  Place(m, new UIExpandedBarterItemPurchaseWnd(data), 386, 10, 366, 320);
  h.Frame();
  h.Frame();
}

void RouletteWindow(UiHarness& h) {
  h.SceneMessages({{2641, "Lucky Roulette"}});
  AddFrameArt(h.Resources());
  NameItems(h);
  auto& b = h.Resources().bitmaps;
  const std::string art = kBasic + "roullette\\";
  b[art + "roulletteBG.bmp"] = Art(640, 480, [](int x, int y) -> uint32_t {
    // The first match wins, so the edge is tested before the two panels and the plain ground comes
    // last.
    if (x == 0 || y == 479 || x == 639) return 0xFF6E6A60;
    if (x >= 150 && x < 460 && y >= 90 && y < 380) return 0xFFE8F0F8;  // the board
    if (x >= 560 && x < 610 && y >= 120 && y < 330) return 0xFFFFF0D0;  // the balances
    return 0xFFF4EFE6;
  });
  b[art + "stageArrow.bmp"] = Art(20, 20, [](int x, int y) -> uint32_t {
    // The half height is 10 - x / 2: the full column at x 0, and only rows 9 to 11 at x 19, so the
    // arrow points right.
    return std::abs(y - 10) <= 10 - x / 2 && x < 20 ? 0xFF2040C0 : 0xFFFF00FF;
  });
  for (const char* name : {"StartRoullette_a.bmp", "StartRoullette_b.bmp"}) b[art + name] = Block(90, 40, 0xFFD8E8D0, 0xFF206020);
  for (const char* name : {"GetWinPrize_a.bmp", "GetWinPrize_b.bmp"}) b[art + name] = Block(90, 40, 0xFFE8D8D0, 0xFF802020);
  static SceneRouletteData data;
  // Assigning a fresh board drops the prizes and result of an earlier run, and the reference then
  // names the board the window reads.
  state::RouletteBoard& board = data.board = state::RouletteBoard();
  const int ids[] = {501, 502, 503, 607, 985, 984};
  // Stage 0 has nine columns and each later stage one fewer, down to three on stage 6, which makes
  // 42 prizes. Amounts run 1, 6, 11 and repeat.
  for (int stage = 0; stage < 7; ++stage)
    for (int column = 0; column <= 8 - stage; ++column)
      board.AddPrize(stage, column, static_cast<uint32_t>(ids[(stage + column) % 6]), 1 + (column % 3) * 5);
  board.points = {30, 12, 0};
  // Stages count from 0, so 2 is the third.
  board.SetStage(2);
  board.SetBonusItem(607);
  // Column 3 of stage 2 wins: ids[(2 + 3) % 6] is 984, in an amount of 1.
  board.SetResult(3, true, false);
  UIWindowMgr& m = h.Mgr();
  // The pointer is kept because the box needs the window's position. Stage 2 and column 3 give x
  // (2 + 3) * 36 + 173 = 353 and y 341 - 80 = 261, and must agree with SetStage and SetResult
  // above.
  auto* window = Place(m, new UIRoulletteWnd(data), 0, 0, 640, 497);
  // The box on the won cell, in the window's screen place.
  board.PlaceBox((2 + 3) * 36 + 173, 341 - 40 * 2, window->GetX(), window->GetY(), false);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
