// The cash shop with a page of goods (one tab chosen, two disabled tabs), a
// cart of seven goods with its bar and a banner strip; and the macro check with its
// picture, a wrong answer's notice and the countdown half run.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <vector>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "state/shops/ShopsRecord.h"
#include "ui/cashshop/UICashShopWnd.h"
#include "ui/cashshop/UIqCashWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/cashshop/CashShopWindowDataFakes.h"

namespace uiharness {

// Three scenes are built here: two cash shops and a macro check. Both shops draw their own art,
// let FillFirstTab put goods into the client state's shops record, and hand that record to the
// window through a small data object; messages then open the shop and the cart is filled. The
// macro check has no data object: it builds a bitmap in memory, compresses it and feeds it to the
// window in pieces. It then moves the harness clock between two rounds so that the countdown is
// caught partway.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Prefix of the newer shop's pictures; the older shop's art goes under basic_interface and kUi
// instead.
const std::string kShop = kUi + "cashshop\\";

// The record is borrowed from the client state, not owned, and the pointer is null until a scene
// sets it.
class SceneShopData : public FakeCashShopWindowData {
 public:
  state::ShopsRecord* Shops() override { return shops; }
  // The picture names must match the banner files that AddShopArt stores under kShop.
  std::vector<CashShopBanner> LoadBanners() override {
    return {{"banner_select.bmp", "https://shop.example/summer"}, {"banner_plain.bmp", "https://shop.example/box"}};
  }
  state::ShopsRecord* shops = nullptr;
};

void AddShopArt(decltype(HarnessResources::bitmaps)& b) {
  // Both backgrounds share one layout and differ only in the colour of the band behind the goods.
  const auto ground = [](uint32_t band) {
    return Art(723, 540, [band](int x, int y) -> uint32_t {
      // The tests run from the edge inwards and the first match wins. The band stops at x 535,
      // where the cart's column begins, so the two do not overlap.
      if (x == 0 || y == 0 || x == 722 || y == 539) return 0xFF5A4632;
      if (y < 17) return 0xFFB0C4E0;
      if (x >= 535 && y >= 70 && y < 425) return 0xFFEDE4D8;  // under the cart
      if (x >= 540 && y >= 484 && y < 506) return 0xFF8C5A46;   // the total's plate
      if (x >= 560 && y >= 44 && y < 68) return 0xFF8C5A46;     // the balance's plate
      if (y >= 96 && y < 486 && x < 535) return band;
      return 0xFFF6F0E6;
    });
  };
  b[kShop + "img_shop_bg.bmp"] = ground(0xFFFBF8F2);
  b[kShop + "img_shop_bg2.bmp"] = ground(0xFFF2EEF8);
  // The cells: the price on a dark plate right of the picture.
  const auto cell = [](int height) {
    // The tall and the short cell share the width and the price plate's place; only the bottom
    // edge moves, as it follows height - 1.
    return Art(172, height, [height](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 171 || y == height - 1) return 0xFFC8B4A0;
      if (x >= 84 && x < 166 && y >= 46 && y < 66) return 0xFF8C5A46;
      return 0xFFFFFFFF;
    });
  };
  b[kShop + "img_shop_itemBg.bmp"] = cell(126);
  b[kShop + "img_shop_item_bg2.bmp"] = cell(189);
  b[kShop + "img_shop_itemBg2.bmp"] = Block(172, 54, 0xFFFFFFFF, 0xFFC8B4A0);
  b[kShop + "img_shop_cart_bg.bmp"] = Block(185, 350, 0xFFF4ECE0, 0xFFA08C78);
  b[kShop + "img_shop_soldout.bmp"] = Block(60, 20, 0xFFE0E0E0, 0xFF606060);
  // Ten tabs with three looks each. The number is part of the file name, as in
  // img_shop_tap0_off.bmp.
  for (int tab = 0; tab <= 9; ++tab) {
    const std::string stem = kShop + "img_shop_tap" + std::to_string(tab) + "_";
    b[stem + "off.bmp"] = Block(56, 22, 0xFFE8DCCC, 0xFF8C7864);
    b[stem + "on.bmp"] = Block(56, 22, 0xFFFFFFFF, 0xFF5A4632);
    b[stem + "disable.bmp"] = Block(56, 22, 0xFFD0D0D0, 0xFFA0A0A0);
  }
  for (const char* arrow : {"bt_arrowL2_", "bt_arrowL_", "bt_arrowR_", "bt_arrowR2_"})
    for (const char* look : {"off.bmp", "on.bmp"}) b[kShop + arrow + look] = Block(12, 12, 0xFFE8DCCC, 0xFF5A4632);
  for (const char* look : {"normal.bmp", "press.bmp"}) {
    b[kShop + "btn_charge_" + look] = Block(60, 20, 0xFF4682B4, 0xFF24466A);
    b[kShop + "btn_refresh_" + look] = Block(70, 20, 0xFF8C7864, 0xFF5A4632);
    b[kShop + "btn_buy_" + look] = Block(154, 26, 0xFFB4462D, 0xFF6A2418);
    b[kShop + "btn_add_" + look] = Block(80, 20, 0xFFE0A050, 0xFF8C5A1E);
  }
  // Of the four buttons above, the add button alone also gets a disabled look.
  b[kShop + "btn_add_disable.bmp"] = Block(80, 20, 0xFFD0D0D0, 0xFFA0A0A0);
  for (const char* look : {"normal.bmp", "over.bmp", "press.bmp"})
    b[kShop + "btn_searchbar_" + look] = Block(50, 20, 0xFF8C7864, 0xFF5A4632);
  b[kShop + "btn_close.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t {
    // The two diagonals of the 11 by 11 square, crossing at 5, 5.
    return x == y || x == 10 - y ? 0xFF802020 : 0xFFFF00FF;
  });
  b[kShop + "btn_plus_normal.bmp"] = Art(10, 9, [](int x, int y) -> uint32_t {
    // Column 4 and row 4 make the plus; the minus below keeps only the row.
    return x == 4 || y == 4 ? 0xFF206020 : 0xFFE8F0E0;
  });
  b[kShop + "btn_minus_normal.bmp"] = Art(10, 9, [](int, int y) -> uint32_t {
    return y == 4 ? 0xFF802020 : 0xFFF0E0E0;
  });
  // The cart's bar: two arrows and a thumb of three pieces, 7 pixels wide.
  b[kShop + "shop_scroll_up.bmp"] = Art(7, 7, [](int x, int y) -> uint32_t {
    // The triangle widens downwards: x 3 alone on row 2, 2 to 4 on row 3, 1 to 5 on row 4.
    return y >= 2 && y <= 4 && x >= 3 - (y - 2) && x <= 3 + (y - 2) ? 0xFF8C6E5A : 0xFFE0D6CA;
  });
  b[kShop + "shop_scroll_down.bmp"] = Art(7, 7, [](int x, int y) -> uint32_t {
    // The same triangle upside down, with five pixels on row 2 and one on row 4.
    return y >= 2 && y <= 4 && x >= 3 - (4 - y) && x <= 3 + (4 - y) ? 0xFF8C6E5A : 0xFFE0D6CA;
  });
  for (const char* piece : {"shop_bar_up.bmp", "shop_bar_down.bmp"})
    b[kShop + piece] = Block(7, 3, 0xFFB08C70, 0xFF8C6E5A);
  b[kShop + "shop_bar_mid.bmp"] = Art(7, 2, [](int x, int) -> uint32_t {
    // The side columns use the edge colour of the end pieces, so the outline runs on along the
    // thumb.
    return x == 0 || x == 6 ? 0xFF8C6E5A : 0xFFB08C70;
  });
  b[kShop + "btn_ad_off.bmp"] = Block(8, 8, 0xFFFFFFFF, 0xFF808080);
  b[kShop + "btn_ad_on.bmp"] = Block(8, 8, 0xFFE06030, 0xFF803010);
  b[kShop + "banner_select.bmp"] = Art(531, 51, [](int x, int y) -> uint32_t {
    // Both channels stay below 256 over the whole picture, at most 191 and 222, so the shifts
    // cannot carry into a neighbouring byte.
    const uint32_t r = 0x40 + (x * 0x80 / 531), g = 0xA0 + (y * 0x40 / 51);
    return 0xFF000000 | (r << 16) | (g << 8) | 0xE0;
  });
  b[kShop + "banner_plain.bmp"] = Block(531, 51, 0xFFF0D890, 0xFF907030);
}

// A collection picture: a round icon on a light square.
void Collection(decltype(HarnessResources::bitmaps)& b, const char* resource, uint32_t colour) {
  // The disc has a radius of about 26 pixels (700 is the radius squared) around the middle pixel
  // 37, 37 of the 75 by 75 square.
  b[kUi + "collection\\" + resource + ".bmp"] = Art(75, 75, [colour](int x, int y) -> uint32_t {
    const int dx = x - 37, dy = y - 37;
    if (dx * dx + dy * dy <= 700) return colour;
    return 0xFFFF00FF;
  });
}

}  // namespace

// A good of the scenes: its item, picture colour and price.
struct SceneGood {
  int32_t id;
  const char* name;
  // Names both the item's icon and its collection picture, so two goods with the same resource
  // would overwrite each other's art.
  const char* resource;
  uint32_t colour;
  uint32_t price;
};

// The goods on the first cash-shop tab (every tab emptied first), named and
// pictured; the shops record the windows read.
state::ShopsRecord* FillFirstTab(UiHarness& h, std::initializer_list<SceneGood> goods) {
  CClientState& state = h.State();
  auto& items = state.m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  // Points into the client state, which keeps ownership; the data objects merely pass it on.
  state::ShopsRecord* shops = &state.Shops();
  // The record belongs to the client state and not to this scene, so goods may be left in it from
  // before.
  for (int tab = 0; tab < state::cashshop::kTabCount; ++tab) shops->CashShopTab(tab)->Clear();
  // One entry feeds three places: the item table, the two pictures and the tab. They share the id,
  // name and resource, which keeps them in step.
  for (const SceneGood& g : goods) {
    NameItem(items, b, g.id, g.name, g.resource, g.colour);
    Collection(b, g.resource, g.colour);
    shops->CashShopTab(0)->Append(state::cashshop::MakeGood(static_cast<uint32_t>(g.id), g.price, 0, g.name));
  }
  return shops;
}

void CashShopScene(UiHarness& h) {
  h.SceneMessages({{3288, "Sale list"}, {3289, "Cart"}, {3299, "Charge"}, {3300, "Buy"}, {3302, "Item search"},
                   {3303, "Free cash"}, {3304, "Use free cash"}, {3305, "Cash held"}, {3306, "Refresh"},
                   {1779, "Buy"}, {3436, "New"}, {3437, "Account buffs"}, {3438, "Subscriptions"}});
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  AddShopArt(b);
  // Seven goods, because the buy loop below presses the button of cells 0 to 6.
  state::ShopsRecord* shops = FillFirstTab(h, {{12208, "Battle Manual", "study_book", 0xFF3060C0, 300},
                                               {12210, "Bubble Gum", "lucky_gum", 0xFFE070A0, 150},
                                               {12412, "HE Bubble Gum", "great_study_book", 0xFFC03070, 450},
                                               {14533, "Field Manual 100%", "field_guide", 0xFF30A050, 250},
                                               {12622, "Boarding Halter", "riding_rein", 0xFF906030, 2500},
                                               {616, "Old Card Album", "card_album", 0xFFD0B030, 1200},
                                               {12214, "Convex Mirror", "lantern_mirror", 0xFF80C0E0, 200}});
  static SceneShopData data;
  // Set on every run, since the static object would otherwise keep the pointer of an earlier one.
  data.shops = shops;
  UIWindowMgr& m = h.Mgr();
  auto* shop = Place(m, new UICashShopWnd(data), 0, 0, UICashShopWnd::kWidth, UICashShopWnd::kHeight);
  shop->SendMsg(nullptr, WindowMsg::SetupRecord);
  shop->SendMsg(nullptr, WindowMsg::ShopOpened, 5400, 300);
  // Each cell gets the command its buy button would send, so the cart fills through the window's
  // own handling and not by writing to it.
  for (size_t i = 0; i < 7; ++i) shop->Cells()[i]->SendMsg(nullptr, WindowMsg::Command, UICashShopItemCell::kBuyId);
  // The third good is bought once more: eight buys over seven different goods.
  shop->Cells()[2]->SendMsg(nullptr, WindowMsg::Command, UICashShopItemCell::kBuyId);
  h.Frames(2);
}

// The older shop's art: its background (the grid's cells and the cart's
// column drawn in), the tab buttons and the page, buy, empty and close buttons.
void AddOldShopArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string basic = kUi + "basic_interface\\";
  b[basic + "QB_BackGround3.bmp"] = Art(640, 540, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 639 || y == 539) return 0xFF46505A;
    if (y < 17) return 0xFFB0C4E0;
    if (y >= 50 && y < 478) {
      // Rows repeat every 106 pixels, 100 of cell and 6 of gap, so cells start at 56, 162, 268 and
      // 374.
      const int row = (y - 56) % 106;
      // Three columns of 180 pixels. The third, from x 450, is the cart's and gets its own colour.
      const bool cellColumn = (x >= 68 && x < 248) || (x >= 254 && x < 434) || (x >= 450 && x < 630);
      // The y >= 56 test is needed because the remainder is negative for rows 50 to 55 and would
      // pass row < 100.
      if (cellColumn && y >= 56 && row < 100) return (x >= 450) ? 0xFFF4ECE0 : 0xFFFFFFFF;
      return 0xFFE6E0D6;
    }
    if (y >= 492) return 0xFF6E5A46;
    return 0xFFF6F0E6;
  });
  const char* const tabs[10] = {"신규", "인기", "한정", "임대장비", "영구장비", "버프", "회복", "기타", "특가", "검색"};
  // Each name is stored twice, with the ending b for the darker look and a for the lighter one.
  for (const char* tab : tabs) {
    b[basic + tab + "b.bmp"] = Block(56, 40, 0xFFE8DCCC, 0xFF8C7864);
    b[basic + tab + "a.bmp"] = Block(56, 40, 0xFFFFFFFF, 0xFF5A4632);
  }
  for (const char* page : {"QB_FirstPage", "QB_PrevPage", "QB_NextPage", "QB_LastPage"})
    b[basic + page + ".bmp"] = Block(12, 12, 0xFFE8DCCC, 0xFF5A4632);
  // The buy button lies under basic_interface, the cancel, close and find buttons directly under
  // kUi.
  for (const char* look : {"btn_buy", "btn_buy_a", "btn_buy_b"}) b[basic + look + ".bmp"] = Block(46, 20, 0xFFB4462D, 0xFF6A2418);
  for (const char* look : {"btn_cancel", "btn_cancel_a", "btn_cancel_b", "btn_close", "btn_close_a", "btn_close_b",
                           "btn_find", "btn_find_a", "btn_find_b"})
    b[kUi + look + ".bmp"] = Block(46, 20, 0xFF8C7864, 0xFF5A4632);
}

void OldCashShopScene(UiHarness& h) {
  h.SceneMessages({{2071, "Item name to search :"}, {1857, "Free cash : %s C"}, {1858, "Cash held : %s C"},
                   {1306, "Free cash used : "}, {1854, "Price"}, {1855, "Count"}, {1856, "pcs"}});
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  AddOldShopArt(b);
  state::ShopsRecord* shops = FillFirstTab(h, {{12208, "Battle Manual", "study_book", 0xFF3060C0, 300},
                                               {12210, "Bubble Gum", "lucky_gum", 0xFFE070A0, 150},
                                               {12412, "HE Bubble Gum", "great_study_book", 0xFFC03070, 450},
                                               {14533, "Field Manual", "field_guide", 0xFF30A050, 250},
                                               {12622, "Boarding Halter", "riding_rein", 0xFF906030, 2500},
                                               {616, "Old Card Album", "card_album", 0xFFD0B030, 1200}});
  static SceneShopData data;
  data.shops = shops;
  UIWindowMgr& m = h.Mgr();
  auto* shop = Place(m, new UIqCashWnd(data), 0, 0, UIqCashWnd::kWidth, UIqCashWnd::kHeight);
  // Sent before Shown is read, so the list is taken from the opened shop.
  shop->SendMsg(nullptr, WindowMsg::ShopOpened, 5400, 300);
  // Two goods in the cart, two of the first (as the count window hands them over).
  const std::vector<ITEM_INSTANCE> shown = shop->Shown();
  // Two of the first good shown. The next line takes index 5, which needs all six goods filled in
  // above to be on the page.
  shop->AddToCart(shown[0], 2, 0);
  shop->AddToCart(shown[5], 1, 0);
  h.Frames(2);
}

void MacroCheckScene(UiHarness& h) {
  h.SceneMessages({{2883, "Hello. Unauthorized programs are being checked."},
                   {2884, "Type the characters below in the time given."},
                   {2885, "Three wrong answers block the account."},
                   {2875, "Wrong answer. (%d chances left)"},
                   {2886, "Chances left : %d"}});
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  for (const char* look : {"btn_get.bmp", "btn_get_a.bmp", "btn_get_b.bmp"})
    b[kUi + look] = Block(42, 20, 0xFFD8E8D0, 0xFF206020);
  auto* w = Place(h.Mgr(), new UIMacroDetectorWnd(), 10, 10, 340, 312);
  // The picture: a 220 x 90 bitmap of stripes and letters' strokes, sent in
  // pieces of 1024 bytes.
  std::vector<uint8_t> file;
  // Writes the low byte first, whatever the machine's own byte order. u32 builds on it, low half
  // first, so 1078 (0x0436) becomes 36 04 00 00.
  auto u16 = [&file](uint32_t v) { file.push_back(uint8_t(v)), file.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  // The pixels start after 54 bytes of headers and 256 palette entries of 4 bytes, at 1078. A
  // width of 220 is a multiple of 4, so the rows need no padding and the image is exactly 19800
  // bytes.
  const uint32_t image = 220 * 90, offset = 54 + 1024;
  file.push_back('B'), file.push_back('M');
  // The order of these fields is fixed by the bitmap format: the rest of the 14-byte file header,
  // then a 40-byte info header. Adding or dropping one would shift the palette and the pixels away
  // from the stated offset.
  u32(offset + image), u32(0), u32(offset), u32(40), u32(220), u32(90), u16(1), u16(8), u32(0), u32(image), u32(0),
      u32(0), u32(256), u32(0);
  // Palette entries are stored blue, green, red and a zero byte, so entry 20 is blue 20, green
  // 235, red 10.
  for (int i = 0; i < 256; ++i) file.push_back(uint8_t(i)), file.push_back(uint8_t(255 - i)), file.push_back(uint8_t(i / 2)), file.push_back(0);
  // A positive height means the rows are stored bottom up, so y 0 is the lowest row of the
  // picture.
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 220; ++x) {
      // Slanted stripes, plus a saw-toothed line three pixels thick between x 31 and 189. At x 75
      // its shift is 35 / 4 = 8, which puts it on rows 52 to 54.
      const bool stroke = (x / 3 + y / 4) % 11 == 0 || (x > 30 && x < 190 && std::abs(y - 45 - (x % 40) / 4) < 2);
      // These are palette indexes: 20 for strokes and 200 to 239 for the ground, all within a
      // byte.
      file.push_back(stroke ? 20 : uint8_t(200 + (x + y) % 40));
    }
  // Compression can fail and give no value. The window then gets no picture, but the rounds below
  // still run.
  const std::optional<std::vector<uint8_t>> compressed = state::macro::CompressPicture(file);
  if (compressed) {
    const state::macro::CaptchaKey key = {'S', 'C', 'N', '1'};
    // Announces the key and the total size before the first piece. The size has to fit in 16 bits;
    // the uncompressed file is 20878 bytes.
    w->BeginPicture(key, static_cast<uint16_t>(compressed->size()));
    // The last piece takes what is left: 2500 bytes would go out as 1024, 1024 and 452.
    for (size_t at = 0; at < compressed->size(); at += 1024)
      w->AddPiece(key, std::span(*compressed).subspan(at, std::min<size_t>(1024, compressed->size() - at)));
  }
  w->SetShow(true);
  // The first round of 90 s; 44 s later a wrong answer gives a new limit.
  w->StartRound(3, 90000);
  // Has to come between the two rounds: it uses up 44 of the 90 seconds, and 46000 is just what
  // remains.
  h.Clock().Advance(44000);
  // The count drops from 3 to 2, the case of a wrong answer.
  w->StartRound(2, 46000);
  w->AnswerField()->SetText("xk7q");
  h.Frames(1);
}

}  // namespace uiharness
