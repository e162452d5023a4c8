// The store search and item description scenes: the store search window on
// page 1 of 13 offers (a hovered row, a store name with a hidden second line,
// a graded item, prices with commas) and the item description window of a
// refined sword with two option boxes and its card strip, with the worn item
// docked at its left for comparison.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/storesearch/UISerachStoreInfoWnd.h"
#include "fakes/ui/itemdesc/ItemDescriptionPortsFakes.h"
#include "fakes/ui/storesearch/StoreSearchPortsFakes.h"

namespace uiharness {

// Fills the harness with small drawn bitmaps, item names and canned data, then opens a window over
// that data and draws it. Both scenes run in the same order: messages, frame art, the art made
// here, item names, the data object, the window and two frames. The data objects take display
// names from the client state's item tables, so the items must be named before a window asks for
// them. They are held in function statics, so they outlast the scene function, and a new run
// replaces them.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Hands each item to NameItem with the tables and the bitmaps, then adds the larger collection
// picture under the same resource name. The ids must match the ones the scenes use below: 501,
// 1101, 1201 and 4001.
void NameItems(UiHarness& h) {
  auto& table = h.State().m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  const struct {
    int32_t id;
    const char* name;
    const char* resource;
    uint32_t colour;
  } kItems[] = {
      {501, h.Say("빨간 포션", "Red Potion"), "red_potion", 0xFFD03030}, {1101, "Sword", "sword", 0xFFA0A0A8},
      {1201, "Knife", "knife", 0xFF8090B0},    {4001, h.Say("포링 카드", "Poring Card"), "jelly_card", 0xFFF0C040},
  };
  for (const auto& i : kItems) {
    NameItem(table, b, i.id, i.name, i.resource, i.colour);
    b[kUi + "collection\\" + i.resource + ".bmp"] = Art(75, 100, [c = i.colour](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 74 || y == 99) return 0xFF505050;
      // A disc of radius 30 round (37, 50): 30 * 30 is 900, so on the middle row x 66 is inside
      // and x 67 is outside.
      return (x - 37) * (x - 37) + (y - 50) * (y - 50) < 900 ? c : 0xFFF8F4EC;
    });
  }
}

class SceneSearch : public ui::FakeStoreSearchData {
 public:
  explicit SceneSearch(CClientState& state) : state_(state) {}
  // Hands out the record itself, not a copy, so the scene and the window work on the same results.
  state::StoreSearchRecord& Search() override { return record; }
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    std::string name;
    item.GetDisplayName(state_.m_itemTables, name);
    return name;
  }
  state::StoreSearchRecord record;

 private:
  CClientState& state_;
};

class SceneDescriptions : public ui::FakeItemDescriptionData {
 public:
  explicit SceneDescriptions(CClientState& state) : state_(state) {}
  std::string DisplayName(const ITEM_INSTANCE& item) override {
    std::string name;
    item.GetDisplayName(state_.m_itemTables, name);
    return name;
  }
  std::vector<std::string> DescLines(const ITEM_INSTANCE& item) override {
    if (item.GetItemId() == 1101) return {"A plain sword.", "Attack: ^0000ff25^000000", "Weight: 50"};
    return {"A sharp knife for close work.", "Attack: ^0000ff17^000000", "Weight: 40", "Required level: 1"};
  }
  std::string KindName(const ITEM_INSTANCE& item) override {
    const char* name = item.GetResourceName(state_.m_itemTables);
    return name ? name : "";
  }
  int32_t SlotCount(const ITEM_INSTANCE&) override { return 3; }
  // The texts are printf formats, where %% prints one percent sign. The knife's second option, {2,
  // 15, 0}, reads "Damage against small monsters + 15%". An index other than 1 or 2 has no name.
  std::optional<std::string> OptionName(int index) override {
    if (index == 1) return std::string("MaxHP + %d");
    if (index == 2) return std::string("Damage against small monsters + %d%%");
    return std::nullopt;
  }
  // Gives the same item whatever is asked about; while worn is unset the result is empty and there
  // is nothing to compare.
  std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE&) override { return worn; }
  bool HasMoveRestriction(int32_t itemId) override { return itemId == 1201; }
  std::optional<ITEM_INSTANCE> worn;

 private:
  CClientState& state_;
};

// Makes one identified item of type 4. A caller that needs something else changes the fields
// afterwards, as the potion offers do with type.
ITEM_INSTANCE Gear(int32_t id, int32_t refine) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = 4;
  item.identified = 1;
  item.count = 1;
  item.refine = refine;
  item.location = 2;
  return item;
}

void AddSearchArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  for (const char* look : {"", "_a", "_b"})
    b[kUi + "btn_find" + std::string(look) + ".bmp"] = Art(40, 18, [](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 39 || y == 17) return 0xFF505050;
      return (x - 20) * (x - 20) + (y - 9) * (y - 9) < 20 ? 0xFF204080 : 0xFFD0DCF0;
    });
  b[kUi + "checkbox_1.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 11 || y == 11 ? 0xFF505050 : (x == y || x == y + 1 ? 0xFF206020 : 0xFFFFFFFF);
  });
  b[kUi + "checkbox_0.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 11 || y == 11 ? 0xFF505050 : 0xFFFFFFFF;
  });
  // 0xFFFF00FF is the key colour that lets the background show through, so just the disc of radius
  // 4 is seen.
  b[kUi + "grade_enchant\\grade_icon2.bmp"] = Art(10, 10, [](int x, int y) -> uint32_t {
    return (x - 5) * (x - 5) + (y - 5) * (y - 5) <= 16 ? 0xFF30A0F0 : 0xFFFF00FF;
  });
  b[kUi + "empty_card_slot.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 23 || y == 23 ? 0xFF707070 : 0xFFF0F0F0;
  });
  b[kUi + "disable_card_slot.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 23 || y == 23 ? 0xFF707070 : 0xFFA0A0A0;
  });
  b[kBasic + "comparison_empty_card_slot.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 23 || y == 23 ? 0xFF806050 : 0xFFF8F0E8;
  });
  b[kBasic + "comparison_disable_card_slot.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 23 || y == 23 ? 0xFF806050 : 0xFFB0A090;
  });
  // The system box's middle piece (the frame art has only its rim).
  b[kUi + "sysbox_bg.bmp"] = Art(14, 14, [](int, int) -> uint32_t { return 0xFFE8E4DA; });
  for (const char* piece : {"lu", "mu", "ru", "lm", "bg", "rm", "ld", "md", "rd"}) {
    // The first letter gives the column and the second the row: "lu" gets a dark rim at the left
    // and the top, "rm" at the right only. "bg" matches none of the tests and stays plain. The
    // lambda holds its own copy of the string.
    const std::string p = piece;
    b[kBasic + "sysbox_comparison_" + p + ".bmp"] = Art(14, 14, [p](int x, int y) -> uint32_t {
      if ((p[1] == 'u' && y < 2) || (p[1] == 'd' && y > 11) || (p[0] == 'l' && x < 2) || (p[0] == 'r' && x > 11))
        return 0xFF7A5A4A;
      return 0xFFF0E6DA;
    });
  }
  b[kBasic + "collection_bg.bmp"] = Art(90, 120, [](int x, int y) -> uint32_t {
    return x < 88 && y < 118 ? 0xFFE4DED2 : 0xFFFF00FF;
  });
  b[kBasic + "collection_Comparison_bg.bmp"] = Art(90, 120, [](int x, int y) -> uint32_t {
    return x < 88 && y < 118 ? 0xFFEAD8C8 : 0xFFFF00FF;
  });
}

}  // namespace

void StoreSearchScene(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddSearchArt(h.Resources());
  NameItems(h);
  static std::unique_ptr<SceneSearch> data;
  data = std::make_unique<SceneSearch>(state);
  data->record.searchesLeft = 4;
  data->record.morePages = 0;
  const char* stores[] = {"Cheap potions!\rsecond line", "Mira's corner", "Buying knives", "Best prices here",
                          "Poring shop"};
  for (int i = 0; i < 13; ++i) {
    state::StoreSearchResult r;
    r.storeId = 100 + uint32_t(i);
    r.accountId = 2000000 + uint32_t(i);
    r.storeName = stores[i % 5];
    // Every third offer from the first is a potion. The others are knives refined by i % 7, so i =
    // 4 gives +4 and i = 7 an unrefined one.
    r.item = Gear(i % 3 == 0 ? 501 : 1201, i % 3 == 0 ? 0 : i % 7);
    if (i % 3 == 0) r.item.type = 0;
    if (i == 4) r.item.grade = 2;
    // Runs from 1500 at i = 0 to 1482984 at i = 12, so prices of four, six and seven digits
    // appear.
    r.price = uint32_t(1500 + i * 123457);
    r.count = uint16_t(i % 3 == 0 ? 30 + i : 1);
    data->record.results.push_back(r);
  }
  auto* w = Place(m, new UISerachStoreInfoWnd(*data), 10, 10, 445, 380);
  w->ItemEdit()->SetText("Knife");
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 179);
  // The y comes to 160: two rows of 25 below 100, then 10 pixels into the row.
  w->OnMouseHover(120, 100 + 2 * 25 + 10);  // the third row is hovered
  h.Frame();
  h.Frame();
}

void ItemDescriptionScene(UiHarness& h) {
  CClientState& state = h.State();
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddSearchArt(h.Resources());
  NameItems(h);
  // The comparison's own body colour (chip cell 30, 6) beside the frame art's cells.
  auto& chip = h.Resources().bitmaps[kUi + "colorchip.bmp"];
  // old copies the pointer to the frame art's picture before chip is overwritten, so the other
  // cells can still be read from it. AddFrameArt must have put that picture there first. Cells are
  // 4 by 4 pixels: (30, 6) gives 30 / 4 = 7 and 6 / 4 = 1, the one cell that changes.
  chip = Art(32, 8, [old = chip](int x, int y) -> uint32_t {
    return x / 4 == 7 && y / 4 == 1 ? 0xFFF6EADC : old->GetPixel(x, y);
  });
  static std::unique_ptr<SceneDescriptions> data;
  data = std::make_unique<SceneDescriptions>(state);
  data->worn = Gear(1101, 4);
  // The registry is given a plain pointer, which does not keep the object alive; the static
  // unique_ptr does that after this function returns.
  RegisterItemDescriptionWindows(m.Registry(), data.get());
  ITEM_INSTANCE knife = Gear(1201, 7);
  knife.cards[0] = 4001;
  knife.optionCount = 2;
  knife.options[0] = {1, 250, 0};
  knife.options[1] = {2, 15, 0};
  auto* w = Place(m, new UIItemCollectionWnd(*data, WindowId::ItemCollection), 300, 20, 280, 120);
  w->SetId(WindowId::ItemCollection);
  w->ShowItem(knife, false, false);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
