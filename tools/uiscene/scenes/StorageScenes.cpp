// The storage scene: the storage window (loaded, consumables tab, capacity),
// its consumables category window, the search window for "포션", and the
// cart with its count and weight (the weight at its limit, drawn red). The
// windows come from the window factory as the running client makes them.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/storage/UIItemStoreWnd.h"
#include "ui/items/storage/UIMerchantItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowFactory.h"
#include "fakes/ui/items/storage/StorageWindowPortsFakes.h"
#include "fakes/ui/manager/WindowFactoryFakes.h"

namespace uiharness {

// Declared in uiharness itself and not in the unnamed namespace below. In there the line would
// declare a different function, local to this source, and the calls would not link.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;


// The frame is tested first, then a line across the middle row that stops short of both sides. For
// 42 x 18 the mark is row 9, columns 4 to 37.
std::shared_ptr<CBitmapRes> Button(int width, int height, uint32_t fill, uint32_t mark) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 0xFF606060;
    if (y == height / 2 && x > 3 && x < width - 4) return mark;
    return fill;
  });
}

// Serves the two item lists the scene fills in. Both getters return copies, so a window can't
// change the scene's lists through them.
class SceneStorage : public ui::FakeStorageData {
 public:
  // Keeps a reference to the tables, so they must outlive this object.
  explicit SceneStorage(const ItemTables& tables) : tables_(tables) {}
  std::vector<ITEM_INSTANCE> Storage() override { return stored; }
  std::vector<ITEM_INSTANCE> Cart() override { return carted; }
  // The first number has to match the size of carted, which the scene fills with two items; it is
  // not counted here. The two equal weights put the cart exactly at its limit.
  ui::CartLoad CartCounters() override { return {2, 100, 8000, 8000}; }
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    std::string name;
    // The returned string is built before the local buffer is destroyed, so it does not matter
    // whether the call answers with a pointer into that buffer.
    return item.GetDisplayName(tables_, name);
  }
  std::vector<ITEM_INSTANCE> stored, carted;

 private:
  const ItemTables& tables_;
};

void AddStorageArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  // Only the end pieces draw a side line, so the middle piece can repeat without seams.
  auto bar = [](int width, bool left, bool right) {
    return Art(width, 58, [=](int x, int y) -> uint32_t {
      if (y == 0 || (left && x == 0) || (right && x == width - 1)) return 0xFF707070;
      return y < 30 ? 0xFFDCD8D0 : 0xFFC8C4BC;
    });
  };
  b[kBasic + "btnbar_left3.bmp"] = bar(12, true, false);
  b[kBasic + "btnbar_mid3.bmp"] = bar(10, false, false);
  b[kBasic + "btnbar_right3.bmp"] = bar(12, false, true);
  // The cart's button bar, in the second style: a bar of 21 in a warmer grey.
  auto bar2 = [](int width, bool left, bool right) {
    return Art(width, 21, [=](int x, int y) -> uint32_t {
      if (y == 0 || (left && x == 0) || (right && x == width - 1)) return 0xFF707070;
      return y < 10 ? 0xFFE0D8CC : 0xFFCCC2B4;
    });
  };
  b[kBasic + "btnbar_left2.bmp"] = bar2(12, true, false);
  b[kBasic + "btnbar_mid2.bmp"] = bar2(10, false, false);
  b[kBasic + "btnbar_right2.bmp"] = bar2(12, false, true);
  b[kUi + "bg_search.bmp"] = Art(118, 18, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 117 || y == 17 ? 0xFF808080 : 0xFFFFFFFF;
  });
  for (const char* look : {"btn_close", "btn_close_a", "btn_close_b"})
    b[kUi + look + ".bmp"] = Button(42, 18, 0xFFE8D8D0, 0xFF905050);
  for (const char* look : {"bt_search_normal", "bt_search_over", "bt_search_press"})
    b[kUi + look + ".bmp"] = Button(30, 18, 0xFFD0DCE8, 0xFF405080);
  const uint32_t kBoxColours[] = {0xFFE06060, 0xFFE0B040, 0xFF60A0E0, 0xFFA0A0A8,
                                  0xFFC070C0, 0xFF60C080, 0xFFB08040, 0xFF909090};
  // Runs in the same order as kBoxColours. The tab strip below uses that order too, so a category
  // moved in one array must move in the other.
  const char* kStems[] = {"소비", "캐시", "방어구", "무기", "의상", "투사체", "카드", "기타"};
  for (int n = 0; n < 8; ++n) {
    const uint32_t colour = kBoxColours[n];
    b[kBasic + kStems[n] + "-1.bmp"] = Art(23, 23, [=](int x, int y) -> uint32_t {
      return x < 2 || y < 2 || x > 20 || y > 20 ? 0xFF303030 : colour;
    });
    b[kBasic + kStems[n] + "-2.bmp"] = Art(23, 23, [=](int x, int y) -> uint32_t {
      // Masking off the alpha leaves room for the added 0xFF, and halving plus 0x40 pales each
      // channel: 0xFFE06060 becomes 0xFFB07070. The halving runs over the whole number, so an odd
      // channel would leak a bit into the one below; the colours used here have even channels.
      return x == 0 || y == 0 || x == 22 || y == 22 ? 0xFF808080 : (colour & 0xFFFFFF) / 2 + 0xFF404040;
    });
  }
  // The category strip as it looks with tab n picked: eight tabs of 29
  // pixels in the categories' box colours, the picked one light.
  for (int n = 0; n < 8; ++n) {
    // Room enough: a name such as tab_item_01.bmp has 15 characters and a terminator. The numbers
    // in the names start at 1 while n starts at 0.
    char name[32];
    std::snprintf(name, sizeof name, "tab_item_%02d.bmp", n + 1);
    b[kBasic + name] = Art(20, 235, [=](int x, int y) -> uint32_t {
      // Eight tabs of 29 rows take 232 of the 235, so rows 232 to 234 come out as tab 8 and get
      // the key colour. That test must stand before kBoxColours is indexed by tab.
      const int tab = y / 29, along = y % 29;
      if (tab > 7) return 0xFFFF00FF;
      // The picked tab has no line on its right side, so it looks joined to the window beside it.
      if (x == 0 || along == 0 || along == 28 || (tab != n && x == 19)) return 0xFF707070;
      if (tab == n) return 0xFFF8F6F2;
      return x > 6 && x < 13 && along > 8 && along < 20 ? kBoxColours[tab] : 0xFFD8D4CC;
    });
  }
  b[kUi + "inventory\\icon_num.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return x > 1 && x < 10 && y > 1 && y < 10 ? 0xFF6080C0 : 0xFFFF00FF;
  });
  b[kUi + "inventory\\icon_weight.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return y > 4 && x > 1 && x < 10 ? 0xFF806040 : 0xFFFF00FF;
  });
  b[kUi + "btn_resize.bmp"] = Art(16, 16, [](int x, int y) -> uint32_t {
    // Leaves three diagonal strokes in the lower right corner, where x + y is 20, 24 or 28.
    return x + y > 18 && (x + y) % 4 == 0 ? 0xFF707070 : 0xFFFF00FF;
  });
}

// The captions of the category and search windows, from the message table.
class SceneFacts : public FakeWindowFactoryFacts {
 public:
  explicit SceneFacts(UiHarness& h) : h_(h) {}
  // Looks the text up at each call, so the message table has to be loaded before a window asks for
  // its caption.
  std::string MsgString(int number) override { return h_.State().MsgStrings().Text(number); }

 private:
  UiHarness& h_;
};

}  // namespace

void StorageAndCart(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddStorageArt(h.Resources());
  auto& table = h.State().m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  const struct {
    int32_t index, id, type, count;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kStored[] = {
      {1, 501, 0, 30, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030},     {2, 502, 0, 12, h.Say("주황 포션", "Orange Potion"), "orange_potion", 0xFFE08020},
      {3, 607, 0, 2, "Yggdrasil Berry", "life_berry", 0xFF9040C0},   {4, 512, 0, 40, h.Say("사과", "Apple"), "사과", 0xFF60B030},
      {5, 2301, 4, 1, h.Say("솜 셔츠", "Cotton Shirt"), "cotton_shirt", 0xFFE0D0A0},          {6, 909, 3, 120, h.Say("젤로피", "Jellopy"), "jelly_drop", 0xFF40C0E0},
      {7, 4001, 6, 1, "Poring Card", "jelly_card", 0xFFF0A0C0},        {8, 504, 0, 5, h.Say("하얀 포션", "White Potion"), "하얀포션", 0xFFF0F0F0},
      {9, 1750, 10, 500, "Arrow", "arrow", 0xFF806040},
  };
  // Made anew on each run because it refers to this harness's item tables, and static so that it
  // outlives the function while the windows remain.
  static std::unique_ptr<SceneStorage> data;
  data = std::make_unique<SceneStorage>(h.State().m_itemTables);
  for (const auto& c : kStored) {
    // Gives the id its name and picture before any window shows the item.
    NameItem(table, b, c.id, c.name, c.resource, c.colour);
    ITEM_INSTANCE item;
    item.index = c.index;
    item.SetItemId(c.id);
    item.type = c.type;
    item.count = c.count;
    item.identified = 1;
    // Only the shirt is refined, so one entry shows how a refined name is written.
    if (c.index == 5) item.refine = 4;
    data->stored.push_back(item);
  }
  // The apple and the arrows, by position in the vector and not by item index. They are copies, so
  // renumbering them to 1 and 2 for the cart leaves the storage entries as 4 and 9.
  data->carted = {data->stored[3], data->stored[8]};
  data->carted[0].index = 1, data->carted[1].index = 2;
  // The classes and the facts must both be in place before the first MakeWindow below, since the
  // factory makes the windows from them.
  RegisterStorageWindowClasses(m.Registry(), data.get());
  static std::unique_ptr<SceneFacts> facts;
  facts = std::make_unique<SceneFacts>(h);
  m.SetFactoryFacts(facts.get());

  auto* store = dynamic_cast<UIItemStoreWnd*>(m.MakeWindow(WindowId::ItemStore));
  if (!store) return;
  store->Move(10, 10);
  // The 9 stands for the nine rows of kStored and has to be kept in step with them by hand.
  store->SendMsg(nullptr, WindowMsg::UpdateCounts, 9, 600);
  store->SetLoaded();  // as the end of the storage list does
  store->CheckBox(0)->SetCheck(1);
  // Looked up and not made here, so it can only be found once the box above is ticked. The null
  // test lets the scene go on without it.
  if (UIWindow* potions = m.GetWindow(WindowId::ItemStoreSub0)) {
    potions->SendMsg(nullptr, WindowMsg::Resize, 7, 236, 256);  // a drag to 256 snaps to 241
    potions->Move(300, 10);
  }
  // The text goes in before the command, so the search starts with it; the search window is then
  // looked up in the same way as the category window.
  store->SearchEdit()->SetText(h.Say("포션", "Potion"));
  store->SendMsg(nullptr, WindowMsg::Command, 360);
  if (UIWindow* find = m.GetWindow(WindowId::ItemStoreFind)) find->Move(550, 10);
  if (UIWindow* cart = m.MakeWindow(WindowId::MerchantItem)) cart->Move(300, 300);
  h.Frame();
  h.Frame();
}

// The storage while its list is still coming: the capacity has come, the
// list's end not yet, so the window shows the loading notice alone.
void StorageLoading(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddStorageArt(h.Resources());
  static std::unique_ptr<SceneStorage> data;
  // Left without items, while the count sent below already says 9 of 600. SetLoaded is not called,
  // and that call is what separates this scene from the loaded one.
  data = std::make_unique<SceneStorage>(h.State().m_itemTables);
  RegisterStorageWindowClasses(m.Registry(), data.get());
  auto* store = dynamic_cast<UIItemStoreWnd*>(m.MakeWindow(WindowId::ItemStore));
  if (!store) return;
  store->Move(10, 10);
  store->SendMsg(nullptr, WindowMsg::UpdateCounts, 9, 600);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
