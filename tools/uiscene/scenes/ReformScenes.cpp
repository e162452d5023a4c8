// The item-reform window (348) for a reform box with three candidates, the
// first chosen: its result preview at refine 5, two materials (one short)
// and the notice of the reform's information.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/reform/UIItemReformWnd.h"
#include "fakes/ui/reform/UIItemReformWndFakes.h"

namespace uiharness {

// Shows one reform window working on real recipe data: a small Lua text is loaded by the reform
// manager, and the inventory is chosen to fit it. The scene fills messages, art, item names and
// inventory, places the window, sends it the box's item id to build its candidate list and then
// clicks a row. The recipe text, the name lookup and the inventory have to agree, as ids and
// counts appear in all three.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneReformData : public FakeReformWindowData {
 public:
  // The lookup turns the names used in the Lua text into item ids and gives 0 for a name it does
  // not know. It is handed over before LoadText, so it is there when the names are read; a new
  // name in the text needs a line here too.
  SceneReformData()
      : mgr(nullptr, [](const std::string& name) {
          if (name == "Box") return 12000;
          if (name == "Knife") return 1201;
          if (name == "Cutter") return 1202;
          if (name == "Sword") return 1101;
          if (name == "Gem") return 985;
          if (name == "Ore") return 984;
          return 0;
        }) {
    // Both recipes come from r and differ only in their base item. The knife held at refine 7 with
    // ChangeRefineValue -2 gives the preview's refine 5. Two gems are held and two needed, but one
    // ore of three, so the ore is the short material.
    mgr.LoadText(
        "local function r(base) return { BaseItem = base, ResultItem = 'Sword', Material = { Gem = 2, Ore = 3 },\n"
        "  NeedRefineMin = 0, NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false,\n"
        "  ChangeRefineValue = -2, RandomOptionCode = 'G0', PreserveSocketItem = true, PreserveGrade = false,\n"
        "  InformationString = { 'The blade keeps its cards.', 'Random options are lost.' } } end\n"
        "ReformInfo = { [1] = r('Knife'), [2] = r('Cutter') }\n"
        "ReformItemList = { Box = { 1, 2 } }\n");
  }
  const CItemReformMgr* Reforms() override { return &mgr; }
  CItemReformMgr mgr;
};

ITEM_INSTANCE Held(int index, int32_t id, int count, int refine) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.identified = 1;
  item.count = count;
  item.type = 4;
  item.refine = refine;
  return item;
}

}  // namespace

void ItemReformScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{218, "Cancel"}, {3847, "Make"}, {3848, "Not enough materials."},
                                         {3854, "See the details"}, {3855, "Please read the details."}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& art = h.Resources().bitmaps;
  const std::string dir = kUi + "ItemReform\\";
  art[dir + "bg_reform.bmp"] = Art(440, 260, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 439 || y == 259) return 0xFF6E6A60;
    if (x >= 215 && x < 437 && y >= 21 && y < 213) return 0xFFFFFFFF;
    if (y >= 40 && y < 84 && ((x >= 44 && x < 88) || (x >= 134 && x < 178))) return 0xFFE6DCCB;
    if (y >= 130 && y < 230 && x >= 20 && x < 210) return 0xFFEDE3D2;
    return 0xFFF6F0E6;
  });
  for (const char* look : {"btn_reform_item.bmp", "btn_reform_item_over.bmp", "btn_reform_item_press.bmp"}) {
    // Place 16 follows "btn_reform_item" and one more character: 'b' for the plain look, 'o' for
    // over, 'p' for press.
    const uint32_t fill = look[16] == 'p' ? 0xFFF0D8B0 : look[16] == 'o' ? 0xFFF4E6CC : 0xFFFAF4EA;
    art[dir + look] = Block(209, 32, fill, 0xFFD8C8B0);
  }
  auto& items = state.m_itemTables.Items();
  NameItem(items, art, 12000, "Reform Box", "box", 0xFFE0A0C0);
  NameItem(items, art, 1201, "Knife", "knife", 0xFFB0B0C0);
  NameItem(items, art, 1202, "Cutter", "long_knife", 0xFF909098);
  NameItem(items, art, 1101, "Sword", "sword", 0xFFC0C8D8);
  NameItem(items, art, 985, "Elunium", "guard_ore", 0xFF4080E0);
  NameItem(items, art, 984, "Oridecon", "forge_ore", 0xFFE0D040);
  auto& inventory = state.Items().inventory;
  inventory.Clear();
  inventory.Append(Held(5, 1201, 1, 7));
  inventory.Append(Held(6, 1201, 1, 4));
  inventory.Append(Held(7, 1202, 1, 0));
  inventory.Append(Held(20, 985, 2, 0));
  inventory.Append(Held(21, 984, 1, 0));

  static SceneReformData data;
  auto* w = Place(m, new UIItemReformWnd(data), 10, 10, 440, 260);
  // The candidates are built from the inventory and the box's recipes, so this comes after both
  // are filled and before the click, which needs a row to land on. The click's y of 5 is counted
  // from the top of the list, not of the window.
  w->SendMsg(nullptr, WindowMsg::Rebuild, 12000);
  w->List()->OnLBtnUp(20, 5);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
