// The inventory scene: the inventory window over a few carried items (icons
// made here, names in Korean and Latin), one stack with a count, a new mark,
// the personal tab's items left out of the consumables tab; a second
// inventory resized by its grip to 312 wide and a row taller on the equipment tab;
// both again in the renewal layout.
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);
void InventoryWindows(UiHarness& h, bool renewal);

namespace {

using namespace item_art;


class SceneInventory : public ui::FakeInventoryData {
 public:
  std::vector<ITEM_INSTANCE> Inventory() override { return items; }
  int32_t CarriedCount() override { return int32_t(items.size()) + 3; }
  std::vector<ITEM_INSTANCE> items;
};

}  // namespace

void Inventory(UiHarness& h) {
  InventoryWindows(h, false);
}

// The same bag in the renewal layout: the Reze and weight panel under the
// grid (the bag past its overweight mark), a sword of a swap set marked.
void InventoryRenewal(UiHarness& h) {
  InventoryWindows(h, true);
}

void InventoryWindows(UiHarness& h, bool renewal) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "new_item.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x + y < 8 ? 0xFFE04040 : 0xFFFF00FF;
  });
  auto& table = h.State().m_itemTables.Items();
  const struct {
    int32_t index, id, type, count;
    const char* name;
    const char* resource;
    uint32_t colour;
    uint8_t favourite, isNew;
  } kCarried[] = {
      {2, 501, 0, 25, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030, 0, 0},
      {3, 502, 0, 7, h.Say("주황 포션", "Orange Potion"), "orange_potion", 0xFFE08020, 0, 1},
      {4, 512, 0, 1, h.Say("사과", "Apple"), "사과", 0xFF60B030, 0, 0},
      {5, 601, 2, 3, "Fly Wing", "wing", 0xFF80A0E0, 0, 0},
      {6, 1101, 5, 1, "Sword", "sword", 0xFFA0A0A8, 0, 0},
      {7, 2301, 4, 1, h.Say("솜 셔츠", "Cotton Shirt"), "cotton_shirt", 0xFFE0D0A0, 0, 0},
      {8, 607, 0, 2, "Yggdrasil Berry", "life_berry", 0xFF9040C0, 1, 0},
      {9, 909, 3, 120, h.Say("젤로피", "Jellopy"), "jelly_drop", 0xFF40C0E0, 0, 0},
  };
  if (renewal) {
    h.State().Options().saved.newUiDakk = 1;
    b[kUi + "UIRenewal\\itemui\\bg_reze.bmp"] = Art(200, 38, [](int x, int y) -> uint32_t {
      return x == 0 || y == 0 || x == 199 || y == 37 ? 0xFFB8B0A0 : y < 19 ? 0xFFF4F0E6 : 0xFFECE6DA;
    });
    b[kUi + "inventory\\icon_weight.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
      return y >= 4 && x >= 1 + (11 - y) / 3 && x <= 10 - (11 - y) / 3 ? 0xFF606060 : 0xFFFF00FF;
    });
    b[kUi + "swap_equipment\\bg_change.bmp"] = Art(24, 24, [](int, int) -> uint32_t { return 0xFFFFFFFF; });
    b[kUi + "swap_equipment\\ico_change.bmp"] = Art(10, 10, [](int x, int y) -> uint32_t {
      return x + y >= 9 && x + y <= 11 ? 0xFF2060D0 : 0xFFFF00FF;
    });
    h.State().Status().money = 1234567;
    h.State().Status().weight = 1620;
    h.State().Status().weightMax = 1800;
    h.State().Status().overweightThreshold = 90;
    h.State().Items().swapSet[2].index = 6;
  }
  static SceneInventory data;
  data.items.clear();
  for (const auto& c : kCarried) {
    NameItem(table, b, c.id, c.name, c.resource, c.colour);
    ITEM_INSTANCE item;
    item.index = c.index;
    item.SetItemId(c.id);
    item.type = c.type;
    item.count = c.count;
    item.identified = 1;
    item.tabFlag = c.favourite;
    item.newFlag = c.isNew;
    data.items.push_back(item);
  }

  auto* consumables = new UIItemWnd(data);
  m.Adopt(consumables);
  consumables->Create(280, 120);
  consumables->Move(10, 10);
  m.AddWindow(consumables);
  consumables->SendMsg(nullptr, WindowMsg::Resize, 7, 280, 120);  // as the saved layout does: room for the tabs

  auto* equipment = new UIItemWnd(data);
  m.Adopt(equipment);
  equipment->Create(280, 120);
  equipment->Move(300, 10);
  m.AddWindow(equipment);
  equipment->SendMsg(nullptr, WindowMsg::Resize, 7, 330, 250);
  equipment->Tabs()->SelectTab(1);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
