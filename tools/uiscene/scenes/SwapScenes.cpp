// The equipment swap panel: the normal swap set (a hat, a shirt and a ring of
// the set, the worn sword and shoes greyed where the set leaves them, arrows
// as the set's ammunition) with its figure, and the costume set while the
// last swap request still cools down (the swap button greyed).
#include <map>
#include <string>
#include <utility>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/swapset/UISwapEquipmentWnd.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"
#include "fakes/ui/swapset/SwapPanelPortsFakes.h"

namespace uiharness {

// Opens two swap panels side by side over one shared set of items. The items sit in two maps, one
// for what is worn and one for the swap set, and the panel looks them up slot by slot. The panels
// differ in their mode and in their facts object, which is either ready or cooling down for good.
// The maps are filled before the panels are made, and maps and facts are static so that they
// outlast the function.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneSwapData : public ui::FakeEquipmentData {
 public:
  // A slot without an entry gives a default item, which stands for an empty slot. The lookup uses
  // find because operator[] would add an entry for each slot asked about.
  ITEM_INSTANCE SlotItem(bool, bool special, int slot) override {
    auto it = worn.find({special, slot});
    return it == worn.end() ? ITEM_INSTANCE() : it->second;
  }
  ITEM_INSTANCE SwapSetItem(bool special, int slot) override {
    auto it = set.find({special, slot});
    return it == set.end() ? ITEM_INSTANCE() : it->second;
  }
  // Keyed by the costume flag and the slot number, so {false, 8} and {true, 8} are different
  // places.
  std::map<std::pair<bool, int>, ITEM_INSTANCE> worn, set;
};

class SceneSwapFacts : public ui::FakeSwapPanelFacts {
 public:
  explicit SceneSwapFacts(bool cooling) : cooling_(cooling) {}
  bool SwapCoolingDown() override { return cooling_; }
  // The dressed figure: a grey body, and a coloured mark for each view worn.
  void DrawFigure(UIWindow& window, const ui::SwapFigureViews& views, int x, int y, uint32_t) override {
    window.FillRect(x - 10, y - 60, 20, 60, 0xB0B0B0);
    window.FillRect(x - 7, y - 74, 14, 14, 0xB0B0B0);
    if (views.upper) window.FillRect(x - 9, y - 80, 18, 6, 0x6080C0);
    if (views.robe) window.FillRect(x - 14, y - 58, 4, 40, 0x70A070);
  }

 private:
  bool cooling_;
};

void AddSwapArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  const std::string art = kUi + "swap_equipment\\";
  const auto background = [](uint32_t panel) {
    return Art(280, 179, [=](int x, int y) -> uint32_t {
      if (y < 20) return 0xFFDCE4EE;
      // Slot tops are 22, 48, 74, 100 and 126. A 24 by 24 white field with a one pixel rim makes a
      // box 26 high, so the boxes touch without overlapping: rows 21 to 46, then 47 to 72.
      for (int r = 0; r < 5; ++r)
        for (int left : {6, 250}) {
          const int top = 22 + 26 * r;
          if (x >= left - 1 && x <= left + 24 && y >= top - 1 && y <= top + 24)
            return x == left - 1 || y == top - 1 || x == left + 24 || y == top + 24 ? 0xFFB8B0A0 : 0xFFFFFFFF;
        }
      return panel;
    });
  };
  b[art + "equipwin_bg2_change.bmp"] = background(0xFFF2EFE8);
  b[art + "equipwin_special_change.bmp"] = background(0xFFEDE6F4);
  b[art + "btn_change2_normal.bmp"] = Block(64, 20, 0xFFDDE6F0, 0xFF5070A0);
  b[art + "btn_change2_over.bmp"] = Block(64, 20, 0xFFEEF3F8, 0xFF5070A0);
  b[art + "btn_change2_press.bmp"] = Block(64, 20, 0xFFC8D4E4, 0xFF5070A0);
  b[art + "btn_change2_disable.bmp"] = Block(64, 20, 0xFFE4E4E4, 0xFFA0A0A0);
  // The cancel button's three slices.
  for (const char* look : {"btn_out", "btn_over", "btn_press"}) {
    const std::string base = kBasic + look;
    // The flags give a side rim to the end pieces only, so the middle piece can be repeated
    // without seams.
    const auto slice = [](bool left, bool right) {
      return Art(6, 20, [=](int x, int y) -> uint32_t {
        if ((left && x == 0) || (right && x == 5) || y == 0 || y == 19) return 0xFF505050;
        return y < 10 ? 0xFFF8F8F8 : 0xFFC8C8C8;
      });
    };
    b[base + "_left.bmp"] = slice(true, false);
    b[base + "_mid.bmp"] = slice(false, false);
    b[base + "_right.bmp"] = slice(false, true);
  }
  b[kUi + "grade_enchant\\grade_icon2.bmp"] = Block(10, 10, 0xFFFFD040, 0xFF806000);
}

ITEM_INSTANCE Make(UiHarness& h, int32_t index, int32_t id, int32_t type, int32_t wear, const char* name,
                   const char* resource, uint32_t colour) {
  NameItem(h.State().m_itemTables.Items(), h.Resources().bitmaps, id, name, resource, colour);
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.type = type;
  item.count = 1;
  item.identified = 1;
  item.location = wear;
  item.wearState = wear;
  item.lookId = index;
  return item;
}

void Place(UiHarness& h, SceneSwapData& data, SceneSwapFacts& facts, int mode, int x, int y) {
  UIWindowMgr& m = h.Mgr();
  auto* w = new UISwapEquipmentWnd(data, &facts);
  m.Adopt(w);
  // The mode goes in before Create, so the window already knows its set when it is built.
  w->SetMode(mode);
  w->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
  w->Move(x, y);
  m.AddWindow(w);
}

}  // namespace

void SwapWindows(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddSwapArt(h);
  static SceneSwapData data;
  static SceneSwapFacts ready(false), cooling(true);
  // The statics keep their contents between runs, so entries from an earlier run are dropped
  // first.
  data.worn.clear();
  data.set.clear();
  ITEM_INSTANCE ring = Make(h, 9, 2601, 4, 0x08, "반지", "ring", 0xFFE0C040);
  ring.grade = 2;
  // In the normal set the slot is the bit number of the wear flag: 0x100 is 1 << 8, so slot 8, and
  // 0x10 is slot 4. The costume items below do not follow this: 0x2000 goes in slot 2 and 0x400 in
  // slot 8.
  data.set[{false, 8}] = Make(h, 2, 2220, 4, 0x100, "Hat", "hat", 0xFF6080C0);
  data.set[{false, 4}] = Make(h, 5, 2301, 4, 0x10, "솜 셔츠", "cotton_shirt", 0xFFE0D0A0);
  data.set[{false, 3}] = ring;
  ITEM_INSTANCE arrows = Make(h, 12, 1750, 10, 0x8000, "Arrow", "arrow", 0xFF806040);
  arrows.count = 300;
  data.set[{false, 15}] = arrows;
  data.worn[{false, 1}] = Make(h, 3, 1101, 5, 0x02, "Sword", "sword", 0xFFA0A0A8);
  data.worn[{false, 6}] = Make(h, 7, 2401, 4, 0x40, "Sandals of the very long road", "sandals", 0xFFB08050);
  // Worn where the set's hat goes: not shown.
  data.worn[{false, 8}] = Make(h, 20, 2221, 4, 0x100, "Cap", "cap", 0xFFC06040);
  data.set[{true, 2}] = Make(h, 14, 20500, 4, 0x2000, "Costume Cape", "cape", 0xFF4060A0);
  data.worn[{true, 8}] = Make(h, 13, 19500, 4, 0x400, "고양이 귀 머리띠", "star_hairband", 0xFFE080B0);
  Place(h, data, ready, UISwapEquipmentWnd::kNormalSet, 10, 10);
  Place(h, data, cooling, UISwapEquipmentWnd::kCostumeSet, 300, 10);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
