// The styling shop: the frame with the tab buttons, the buy button and the
// zeny held, on the hair tab with a tried hair style and dye (the change
// list with its prices) and on the headgear tab with its showcase; the dress
// room on its hair styles, a row chosen in a list longer than its page.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/FigureArt.h"
#include "scenes/ItemArt.h"
#include "ui/dressroom/UISecondCostumeWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/styling/UIStylingShopWnd.h"
#include "ui/styling/UIMyStyleWnd.h"
#include "ui/styling/UIStylingTabs.h"
#include "fakes/ui/dressroom/UISecondCostumeWndFakes.h"
#include "fakes/ui/styling/UIStylingShopWndFakes.h"

namespace uiharness {

// Shows the styling shop and the dress room over invented data and drawn pictures. The shop's
// facts object answers by category name: how many goods there are, which goods number sits at a
// position, and what it costs. Both data classes turn a look into the coloured blocks of a simple
// figure. The scenes drive the windows as a player would, by sending commands to them and their
// controls, and draw two frames once the commands are in. The data objects are function statics,
// so they are still there after the scene function returns.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneShopFacts : public ui::FakeStylingShopFacts {
 public:
  // Enough for the hair style or the dye alone but not for both: 9000 + 5000 is 14000, and after
  // the style 3000 is left.
  int64_t Zeny() override { return 12000; }
  bool ThirdJob() override { return true; }
  styling::Look CurrentLook() override {
    styling::Look l;
    l.headStyle = 1;
    l.headPalette = 0;
    l.bodyPalette = 0;
    return l;
  }
  int32_t SizeInTable(const std::string& c) override { return int32_t(Table(c).size()); }
  // Positions count from 1, so position 2 of TopAccessory is 5102. A position outside the table
  // gives 0, yet 0 is also a true entry in BodyPalette and BodyStyle; SizeInTable tells the two
  // cases apart.
  int32_t GoodsAt(const std::string& c, int32_t s) override {
    const auto& t = Table(c);
    return s >= 1 && s <= int32_t(t.size()) ? t[size_t(s - 1)] : 0;
  }
  // The reverse of GoodsAt: goods 5102 gives 2. Here 0 does mean not found, as positions start at
  // 1.
  int32_t SequenceOf(const std::string& c, int32_t goods) override {
    const auto& t = Table(c);
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == goods) return int32_t(i + 1);
    return 0;
  }
  // Writes just the price that applies and leaves the other outputs as they were, so the caller
  // must set them beforehand. Hair palette 0 gets no price. The coupon output receives an item id,
  // not an amount; it is the id HasItem reports as held, so top headgear is paid for with a coupon
  // and not with zeny.
  void Payment(const std::string& c, int32_t goods, int32_t* zeny, int32_t* coupon, int32_t*) override {
    if (c == "HeadStyle") *zeny = 9000;
    if (c == "HeadPalette" && goods > 0) *zeny = 5000;
    if (c == "TopAccessory") *coupon = 6001;
  }
  bool HasItem(int32_t id) override { return id == 6001; }
  std::string ItemName(int32_t id) override {
    static const std::map<int32_t, std::string> names = {{6001, "스타일 쿠폰"}, {5101, "Feather Beret"}};
    auto it = names.find(id);
    return it == names.end() ? "Hat " + std::to_string(id) : it->second;
  }
  std::string ItemIcon(int32_t id) override { return kUi + "item\\" + std::to_string(id) + ".bmp"; }
  // Links goods to the view numbers in a look: 5101 becomes 101 and 5201 becomes 201, the numbers
  // used for the kept looks in StylingFavourites.
  int32_t ItemView(int32_t id) override { return id - 5000; }
  std::string CharacterName() override { return "Scene"; }
  std::string FavouriteText() override { return favourites; }
  std::string favourites;
  // The hair style is not among the copied fields, so looks that differ only in hair style are
  // drawn alike.
  void DrawFigure(UIWindow& w, const styling::Look& l, int x, int y, int direction, uint32_t) override {
    FigureBlocks f;
    f.headPalette = l.headPalette;
    f.bodyPalette = l.bodyPalette;
    f.bodyStyle = l.bodyStyle;
    f.lower = l.bottom;
    f.upper = l.top;
    f.middle = l.middle;
    f.garment = l.robe;
    f.direction = direction;
    DrawFigureBlocks(w, f, x, y);
  }

 private:
  // Returns a reference, so the tables and the empty list are both static; a local list would be
  // gone on return. An unknown category gets the empty list, which makes SizeInTable, GoodsAt and
  // SequenceOf all give 0.
  const std::vector<int32_t>& Table(const std::string& c) {
    static const std::map<std::string, std::vector<int32_t>> tables = {
        {"HeadPalette", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"HeadStyle", {1, 2, 3, 4}},
        {"BodyPalette", {0, 1, 2}},
        {"BodyStyle", {0, 1}},
        {"TopAccessory", {5101, 5102, 5103, 5104, 5105}},
        {"MidAccessory", {5201, 5202}},
        {"BottomAccessory", {5301}}};
    static const std::vector<int32_t> none;
    auto it = tables.find(c);
    return it == tables.end() ? none : it->second;
  }
};

void AddStylingArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  const std::string art = kUi + "styleshop\\";
  // The order of the tests decides where areas overlap: (10, 5) belongs to the title bar and not
  // to the side column, and (10, 230) to the side column and not to the bottom strip.
  b[art + "bg_styling.bmp"] = Art(400, 250, [](int x, int y) -> uint32_t {
    if (y < 17) return 0xFFFF00FF;  // the title bar shows through
    if (x < 38) return 0xFFE6EAF2;
    if (y > 221) return 0xFFF0EEE8;
    return 0xFFFF00FF;  // the tab page shows through
  });
  const struct {
    const char* stem;
    uint32_t fill;
  } tabs[] = {{"tab_hair", 0xFFD8E4F4}, {"tab_accessories", 0xFFE4F0D8},
              {"tab_2ndcostume", 0xFFF4E4D8}, {"tab_favorite", 0xFFF4D8E8}};
  // The plain off look alone has the tab's own colour. The other three are white, and the darker
  // rim tells a chosen tab from one under the mouse.
  for (const auto& t : tabs) {
    b[art + t.stem + "_off.bmp"] = Block(34, 40, t.fill, 0xFF8090A0);
    b[art + t.stem + "_off_over.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF8090A0);
    b[art + t.stem + "_on.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF203060);
    b[art + t.stem + "_on_over.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF203060);
  }
  b[art + "btn_buy_out.bmp"] = Block(76, 20, 0xFFE8D8B0, 0xFF806020);
  b[art + "btn_buy_over.bmp"] = Block(76, 20, 0xFFF4E8C8, 0xFF806020);
  b[art + "btn_buy_down.bmp"] = Block(76, 20, 0xFFD0C090, 0xFF806020);
  b[art + "btn_buy_disable.bmp"] = Block(76, 20, 0xFFE0E0E0, 0xFFA0A0A0);
  // The display's buttons, the dyes, the check boxes and the showcase shadows.
  for (const char* side : {"l", "r"}) {
    b[art + "arrow_chr_" + side + "_upper_out.bmp"] = Block(12, 14, 0xFFDCE4F0, 0xFF6078A0);
    b[art + "arrow_chr_" + side + "_upper_over.bmp"] = Block(12, 14, 0xFFFFFFFF, 0xFF6078A0);
    b[art + "btn_rotatearrow_" + side + "_out.bmp"] = Block(18, 12, 0xFFDCE4F0, 0xFF6078A0);
    b[art + "btn_rotatearrow_" + side + "_over.bmp"] = Block(18, 12, 0xFFFFFFFF, 0xFF6078A0);
    b[art + "btn_rotatearrow_" + side + "_press.bmp"] = Block(18, 12, 0xFFB8C8E0, 0xFF304060);
  }
  b[art + "btn_favorite_off.bmp"] = Block(14, 14, 0xFFF8E8A0, 0xFFA08020);
  b[art + "btn_favorite_off_over.bmp"] = Block(14, 14, 0xFFFFF4C8, 0xFFA08020);
  b[art + "btn_favorite_on.bmp"] = Block(14, 14, 0xFFF0C020, 0xFFA08020);
  b[art + "btn_delete_out.bmp"] = Block(14, 14, 0xFFF0DCDC, 0xFF905050);
  b[art + "btn_delete_over.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF905050);
  b[art + "btn_delete_press.bmp"] = Block(14, 14, 0xFFD8B0B0, 0xFF603030);
  // A flat ellipse, as dy * dy counts twenty times. In the middle row x runs from 1 to 55; in the
  // top row dy is -6, which uses up 720 of the 784, so just 15 pixels are drawn.
  b[art + "shadow_chr_on.bmp"] = Art(56, 12, [](int x, int y) -> uint32_t {
    const int dx = x - 28, dy = y - 6;
    return dx * dx + dy * dy * 20 < 28 * 28 ? 0xFFF0C890 : 0xFFFF00FF;
  });
  b[art + "btn_refresh_out.bmp"] = Block(14, 14, 0xFFDCF0E0, 0xFF508060);
  b[art + "btn_refresh_over.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF508060);
  b[art + "btn_refresh_press.bmp"] = Block(14, 14, 0xFFB0D8B8, 0xFF305040);
  b[art + "shadow_chr_off.bmp"] = Art(56, 12, [](int x, int y) -> uint32_t {
    const int dx = x - 28, dy = y - 6;
    return dx * dx + dy * dy * 20 < 28 * 28 ? 0xFFD8D8D8 : 0xFFFF00FF;
  });
  static const uint32_t kDyes[] = {0xFFC8A03C, 0xFF2828A0, 0xFFB02828, 0xFF208040, 0xFF909090,
                                   0xFF603090, 0xFFE0E0E0, 0xFF804020, 0xFF101010, 0xFFD06090};
  // Ten dyes to match the ten HeadPalette goods, counted from 1. %02d pads the number, so i = 3
  // makes "color03" from kDyes[2] and i = 10 makes "color10".
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "color%02d", i);
    b[art + name + "_off.bmp"] = Block(14, 14, kDyes[i - 1], 0xFF808080);
    b[art + name + "_off_over.bmp"] = Block(14, 14, kDyes[i - 1], 0xFFFFFFFF);
    b[art + name + "_on.bmp"] = Block(14, 14, kDyes[i - 1], 0xFF000000);
  }
  b[art + "color00_off.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF808080);
  b[art + "color00_on.bmp"] = Block(14, 14, 0xFFFFFFFF, 0xFF000000);
  b[art + "bg_styling_color.bmp"] = Block(112, 66, 0xFFF4F6FA, 0xFFD0D4DC);
  b[art + "line_dotted_2px.bmp"] = Art(2, 200, [](int, int y) -> uint32_t { return y % 4 < 2 ? 0xFFB0B4BC : 0xFFFF00FF; });
  b[art + "line_dotted_1px_light.bmp"] = Art(180, 1, [](int x, int) -> uint32_t { return x % 3 ? 0xFFE0E4EC : 0xFFFF00FF; });
  b[art + "check_able.bmp"] = Block(13, 13, 0xFF5078C8, 0xFF304880);
  b[art + "Notcheck.bmp"] = Block(13, 13, 0xFFFFFFFF, 0xFF8090A0);
  b[art + "checkbox_mini_on.bmp"] = Block(11, 11, 0xFF5078C8, 0xFF304880);
  b[art + "checkbox_mini_non.bmp"] = Block(11, 11, 0xFFFFFFFF, 0xFF8090A0);
  b[art + "checkbox.bmp"] = Block(19, 17, 0xFFF0F2F6, 0xFFC0C4CC);
  b[art + "icon_reze.bmp"] = Icon(0xFFE0C040);
  b[art + "shadow_item_off.bmp"] = Block(28, 28, 0xFFF0F0F0, 0xFFE0E0E0);
  b[art + "shadow_item_on.bmp"] = Block(28, 28, 0xFFFFE8A0, 0xFFE0B040);
  static const uint32_t kHats[] = {0xFF967828, 0xFF3C78C8, 0xFFC83C3C, 0xFF50A050, 0xFF8C50B4};
  // The file names must match what ItemIcon builds, and 5101 to 5105 are the TopAccessory goods. A
  // new id in the tables needs its picture added here as well.
  for (int i = 0; i < 5; ++i) b[kUi + "item\\" + std::to_string(5101 + i) + ".bmp"] = Icon(kHats[i]);
  b[kUi + "item\\5201.bmp"] = Icon(0xFF202020);
  b[kUi + "item\\5202.bmp"] = Icon(0xFF606060);
  b[kUi + "item\\5301.bmp"] = Icon(0xFFC03070);
  b[kUi + "item\\6001.bmp"] = Icon(0xFFF0A0C0);
}

}  // namespace

void StylingWindows(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddStylingArt(h);
  static SceneShopFacts facts;
  UIWindowMgr& m = h.Mgr();
  // The hair tab: the next hair style and a dye tried (the dye is over the zeny left).
  auto* hair = new UIStylingShopWnd(facts);
  m.Adopt(hair);
  hair->Create(UIStylingShopWnd::kWidth, UIStylingShopWnd::kHeight);
  hair->Move(10, 10);
  m.AddWindow(hair);
  UIDisplayCharacter* d = hair->Display(UIStylingShopWnd::kHairTab);
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairNext);
  // The dye buttons belong to the tab page, which is reached as the display's parent. The cast
  // gives null for another kind of page, and the size test covers index 2; if either fails, no dye
  // is tried.
  if (auto* tab = dynamic_cast<UIBasicStylingWnd*>(d->GetParent()); tab && tab->Dyes().size() > 2)
    tab->SendMsg(tab->Dyes()[2], WindowMsg::Command, UIBasicStylingWnd::kDye);
  // The headgear tab: a hat tried on from the showcase, turned once.
  auto* hats = new UIStylingShopWnd(facts);
  m.Adopt(hats);
  hats->Create(UIStylingShopWnd::kWidth, UIStylingShopWnd::kHeight);
  hats->Move(430, 10);
  m.AddWindow(hats);
  hats->ShowTab(UIStylingShopWnd::kHeadgearTab);
  UIDisplayCharacter* hd = hats->Display(UIStylingShopWnd::kHeadgearTab);
  if (auto* tab = dynamic_cast<UIAccessoryCusWnd*>(hd->GetParent()); tab && !tab->Showcase().empty())
    tab->SendMsg(tab->Showcase()[0].button, WindowMsg::Command, UIAccessoryCusWnd::kGoods);
  hd->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kTurnLeft);
  h.Frame();
  h.Frame();
}

void StylingFavourites(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddStylingArt(h);
  // Separate from the facts in StylingWindows, so the kept looks do not show up there. In the text
  // below, each look is a run of name:value lines closed by a line with *, and topAccNum 101 is
  // the view of goods 5101.
  static SceneShopFacts facts;
  // Two kept looks (columns 0 and 2); the third is kept from the hair tab.
  facts.favourites =
      "characterName:Scene\r\nslotNum:0\r\nheadPaletteNum:3\r\nheadStyle:2\r\nbodyStyle:0\r\nbodyPaletteNum:1\r\n"
      "topAccNum:101\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n"
      "characterName:Scene\r\nslotNum:2\r\nheadPaletteNum:5\r\nheadStyle:4\r\nbodyStyle:1\r\nbodyPaletteNum:2\r\n"
      "topAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
  UIWindowMgr& m = h.Mgr();
  auto* shop = new UIStylingShopWnd(facts);
  m.Adopt(shop);
  shop->Create(UIStylingShopWnd::kWidth, UIStylingShopWnd::kHeight);
  shop->Move(10, 10);
  m.AddWindow(shop);
  shop->ShowTab(UIStylingShopWnd::kFavouritesTab);
  if (UIMyStyleWnd* tab = shop->Favourites()) {
    // Starting from the current look means that only the hair style and the middle headgear
    // differ. The 201 is the view ItemView gives for goods 5201.
    styling::Look kept = facts.CurrentLook();
    kept.headStyle = 3;
    kept.middle = 201;
    tab->AddSlot(kept);
    // The x is 10 pixels into the second third of the tab: a width of 300 would give 110. That is
    // column 1, which the two texts leave free with slotNum 0 and 2.
    tab->SendMsg(nullptr, WindowMsg::Command, UIMyStyleWnd::kSelectLayer, tab->GetWidth() / 3 + 10, 40);
  }
  h.Frame();
  h.Frame();
}

namespace {

class SceneDressRoom : public FakeDressRoomData {
 public:
  // The category indexes kinds, so it must be 0 to 3. Hair styles get 14 rows and the other
  // categories 4. Labels count from 1 and values from 0, so "Hair style 4" has the value 3.
  std::vector<DressEntry> Entries(int category) override {
    std::vector<DressEntry> list;
    const char* kinds[4] = {"Hair colour", "Hair style", "Clothes colour", "Clothes style"};
    for (int i = 0; i < (category == 1 ? 14 : 4); ++i) list.push_back({std::string(kinds[category]) + " " + std::to_string(i + 1), i});
    return list;
  }
  // A value, not a label: 3 stands for "Hair style 4", and 1 for the second row of the other
  // lists.
  int32_t CurrentValue(int category) override { return category == 1 ? 3 : 1; }
  void DrawFigure(UIWindow& window, int x, int y, const DressLook& look) override {
    FigureBlocks figure;
    figure.headPalette = look.hairColour;
    figure.bodyPalette = look.clothesColour;
    figure.bodyStyle = look.clothesStyle;
    figure.direction = look.direction;
    DrawFigureBlocks(window, figure, x, y);
  }
};

}  // namespace

void DressRoomScene(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kUi + "scroll1left.bmp"] = Block(13, 13, 0xFFD8D0C0, 0xFF505050);
  b[kUi + "scroll1right.bmp"] = Block(13, 13, 0xFFD8D0C0, 0xFF505050);
  for (const char* part : {"scroll0up.bmp", "scroll0down.bmp"}) b[kUi + part] = Block(13, 13, 0xFFC8C0B0, 0xFF505050);
  b[kUi + "scroll0mid.bmp"] = Block(13, 13, 0xFFE8E4DC, 0xFFB0A890);
  // A checkerboard of 20 pixel squares: the square at (0, 0) is the darker colour, and the one at
  // (20, 0) the lighter, as 1 + 0 is odd.
  b[kBasic + "dressroomback.bmp"] = Art(200, 180, [](int x, int y) -> uint32_t {
    return (x / 20 + y / 20) % 2 ? 0xFFE8E4DA : 0xFFDCD6C8;
  });
  static SceneDressRoom data;
  UIWindowMgr& m = h.Mgr();
  auto* room = new UISecondCostumeWnd(data);
  m.Adopt(room);
  room->Create(395, 205);
  room->Move(10, 10);
  m.AddWindow(room);
  // Both messages go in before the frames, so the drawn window has the row chosen and the figure
  // turned.
  room->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  room->SendMsg(nullptr, WindowMsg::Command, UISecondCostumeWnd::kTurnLeft);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
