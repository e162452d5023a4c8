// The refining window twice: ready with three materials, the first chosen,
// the blessing switched on and its warning notice; and after a successful
// attempt with its Return and Again buttons. The grade-enchant window with
// two materials, the breakable one chosen and a booster step added. The
// synthesis box with six of its eight ingredients taken from its ingredient
// list (their rows greyed, the last row chosen) and a notice.
#include <cstdio>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"
#include "ui/refine/UIRezaveBoxWnd.h"
#include "fakes/ui/refine/RefineWindowPortsFakes.h"

namespace uiharness {

// Builds three pictures of live windows out of data written here: bitmaps computed pixel by pixel,
// item names, an inventory and a few messages. Each scene fills the harness first, then places its
// windows, hands them their information and drives them with the clicks and commands a player
// would cause, and ends by running two frames. Inventory indexes tie the steps together, since the
// number given to an item on the way in is the one a later call uses for it.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneRefineData : public FakeRefineWindowData {
 public:
  std::string DescName(uint32_t itemId) override { return "item " + std::to_string(itemId); }
};

void AddRefineArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string dir = kUi + "refining_renewal\\";
  // Every background: a warm ground, an anvil block in the middle and, for
  // the later frames, a brighter glow.
  auto ground = [](uint32_t glow) {
    // The inner lambda copies glow, so each picture keeps its own colour even if its pixels are
    // computed after ground has returned.
    return Art(262, 302, [=](int x, int y) -> uint32_t {
      if (y >= 38 && y < 112 && x >= 8 && x < 254) return 0xFFEDE3D2;
      if (y >= 190 && y < 260 && x >= 96 && x < 166) return glow;
      // Two posts 27 pixels wide, since the difference has to stay below 14 on either side: x 80
      // to 106 and x 160 to 186.
      if (y >= 140 && y < 180 && (std::abs(x - 93) < 14 || std::abs(x - 173) < 14)) return 0xFFD8CCB8;
      return 0xFFF6F0E6;
    });
  };
  char name[64];
  for (int f = 0; f < 20; ++f) {
    // Multiplication and addition bind before the shifts, and the shifts before the |. Frame 0
    // gives 0xFFC09060 and frame 19 gives 0xFFF9DC60; red and green stay below 0x100, so neither
    // spills into the byte above it. More frames or bigger steps have to keep to that.
    const uint32_t glow = 0xFF000000 | (0xC0 + f * 3) << 16 | (0x90 + f * 4) << 8 | 0x60;
    for (const char* form : {"bg_refining_wait_%02d.bmp", "bg_refiningA_ready_%02d.bmp", "bg_refiningB_ready_%02d.bmp",
                             "bg_refiningA_process_%02d.bmp", "bg_refiningB_process_%02d.bmp",
                             "bg_refining_process_%02d.bmp", "bg_refining_success_%02d.bmp",
                             "bg_refining_fail_%02d.bmp"}) {
      std::snprintf(name, sizeof name, form, f);
      b[dir + name] = ground(glow);
    }
  }
  for (int p = 0; p < 5; ++p) {
    std::snprintf(name, sizeof name, "slot_select_blue%d.bmp", p);
    // A rim two pixels wide on each side (columns 0, 1, 44 and 45, rows 0, 1, 50 and 51) around
    // the key colour, so that the material in the slot shows through the middle.
    b[dir + name] = Art(46, 52, [](int x, int y) -> uint32_t {
      return x < 2 || y < 2 || x > 43 || y > 49 ? 0xFF3060D0 : 0xFFFF00FF;
    });
  }
  b[dir + "slot_select_red.bmp"] = Art(46, 52, [](int x, int y) -> uint32_t {
    return x < 2 || y < 2 || x > 43 || y > 49 ? 0xFFD03030 : 0xFFFF00FF;
  });
  b[dir + "ico_notice.bmp"] = Icon(0xFFE0A020);
  b[dir + "bt_refining_normal.bmp"] = Block(96, 44, 0xFFE8C890, 0xFF805020);
  b[dir + "bt_refining_press.bmp"] = Block(96, 44, 0xFFD8B070, 0xFF604010);
  b[dir + "bt_refining_disable.bmp"] = Block(96, 44, 0xFFD8D0C8, 0xFF908880);
  for (const char* look : {"success", "fail"}) {
    const uint32_t fill = look[0] == 's' ? 0xFFB8E0A8 : 0xFFE8C0B0;
    for (const char* stem : {"bt_refining_return_", "bt_refining_again_"})
      for (const char* state : {"_normal.bmp", "_press.bmp"}) b[dir + stem + look + state] = Block(100, 50, fill, 0xFF606060);
  }
}

class RezaveRecipeScene : public SceneRefineData {
 public:
  // Answers with the same recipe whatever item is asked for, and as a copy: the scene has to fill
  // the recipe field before it opens the box, because a later change does not reach a copy already
  // handed out.
  RezaveRecipe SynthesisRecipe(int32_t) override { return recipe; }
  RezaveRecipe recipe;
};

// The index is the item's identity for the scenes, not its place in the list: two entries may
// share an item id, as the gems of SynthesisBox do, but not an index.
ITEM_INSTANCE Held(int index, int32_t id, int count) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.identified = 1;
  item.count = count;
  item.type = 4;
  return item;
}

}  // namespace

void RefiningWindows(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{218, "Cancel"}, {498, "Refining succeeded."}, {2966, "Refine"}, {2967, "Blessing in use."},
                     {2971, "Success"}, {2974, "Chance"}, {2973, "Return"}, {3241, "Again"},
                     {3285, "Chance : %d%%"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddRefineArt(h.Resources().bitmaps);
  auto& items = state.m_itemTables.Items();
  auto& art = h.Resources().bitmaps;
  NameItem(items, art, 1201, "Knife", "knife", 0xFFB0B0C0);
  NameItem(items, art, 984, "Oridecon", "forge_ore", 0xFF4080E0);
  NameItem(items, art, 6223, "Carnium", "bright_ore", 0xFFE06040);
  NameItem(items, art, 6225, "Enriched Stone", "pure_ore", 0xFF60C060);
  NameItem(items, art, 6635, "Blessing", "blessing_charm", 0xFFE0D040);
  auto& inventory = state.Items().inventory;
  inventory.Clear();
  inventory.Append(Held(5, 1201, 1));
  inventory.Append(Held(20, 984, 3));
  inventory.Append(Held(21, 6635, 2));
  state.Status().money = 100000;

  // Static because the windows are still up when this function returns; a local object would be
  // gone while a window could still refer to it.
  static SceneRefineData data;
  const std::vector<state::RefineMaterial> materials = {{984, 60, 2000}, {6223, 90, 20000}, {6225, 100, 50000}};
  auto* ready = Place(m, new UIRefiningWnd(data), 10, 10, 264, 346);
  ready->SetRefineInfo(5, 1, materials);
  ready->OnLBtnUp(20, 60);
  // Slots start at x 11 and repeat every 49 pixels, so this x is 212, five pixels into the fifth
  // slot, where the blessing is switched on. The click before it, at x 20, falls into the first
  // slot and chooses the material.
  ready->OnLBtnUp(11 + 49 * 4 + 5, 60);

  auto* done = Place(m, new UIRefiningWnd(data), 290, 10, 264, 346);
  done->SetRefineInfo(5, 1, materials);
  done->OnLBtnUp(20, 60);
  done->SendMsg(nullptr, WindowMsg::Command, UIRefiningWnd::kRefineId);
  done->SetState(2, 3);
  done->SetRefineInfo(5, 1, materials);
  // OnProcess has to run after every step of the clock, as one big jump would give the window a
  // single call. Thirty calls are more than the twenty frames drawn for each background, and move
  // the clock on by 3030 in all.
  for (int i = 0; i < 30; ++i) {
    h.Clock().Advance(101);
    done->OnProcess();
  }
  h.Frame();
  h.Frame();
}

void GradeEnchantWindow(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{1299, "Close"}, {3553, "%s x%d"}, {3709, "Not enough zeny."}, {3712, "The item may break."},
                     {3713, "A failure lowers the grade."}, {3822, "The item will not break."}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& art = h.Resources().bitmaps;
  const std::string dir = kUi + "grade_enchant\\";
  art[dir + "bg_grade_enchant.bmp"] = Art(400, 330, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 399 || y == 329) return 0xFF5A4A3A;
    if (y < 38) return 0xFF4A3C30;
    if (x < 140) return 0xFF3A3040;
    return 0xFF2E2838;
  });
  for (const char* name : {"btn_material.bmp", "btn_material_over.bmp", "btn_material_pick.bmp"}) {
    // The letter after "btn_material" and its next character tells the looks apart: 'b' of ".bmp"
    // for the plain one, 'o' for over, 'p' for pick. A new name has to keep the same stem length.
    const uint32_t rim = name[13] == 'p' ? 0xFFE0C060 : name[13] == 'o' ? 0xFFA09080 : 0xFF605850;
    art[dir + name] = Block(235, 37, 0xFFEEE6DA, rim);
  }
  for (int f = 1; f <= 6; ++f)
    art[dir + "bg_gradeitem" + std::to_string(f) + ".bmp"] = Block(104, 130, 0xFF504060, 0xFF8070A0);
  for (int f = 1; f <= 3; ++f)
    art[dir + "gradewheel" + std::to_string(f) + ".bmp"] = Icon(0xFF9060C0 + uint32_t(f) * 0x100000);
  // The two conditions draw a roof: row 0 has the single pixel x 5, each row below is one pixel
  // wider on both sides, and from row 5 down all 11 columns are filled.
  art[dir + "caution.bmp"] = Art(11, 11, [](int x, int y) -> uint32_t { return x + y >= 5 && x - y <= 5 ? 0xFFE0B020 : 0xFFFF00FF; });
  art[dir + "btn_unbroken.bmp"] = Block(30, 30, 0xFF605070, 0xFFA090C0);
  for (const char* look : {"btn_start.bmp", "btn_start_over.bmp", "btn_start_press.bmp", "btn_start_disable.bmp"})
    art[dir + look] = Block(90, 30, look[10] == 'd' ? 0xFF908890 : 0xFFE0A040, 0xFF604020);
  for (const char* look : {"btn_chance_up.bmp", "btn_chance_up_over.bmp", "btn_chance_up_pick.bmp",
                           "btn_chance_down.bmp", "btn_chance_down_over.bmp", "btn_chance_down_pick.bmp"})
    art[dir + look] = Block(14, 14, 0xFFD0C8E0, 0xFF504870);
  auto& items = state.m_itemTables.Items();
  NameItem(items, art, 1201, "Knife", "knife", 0xFFB0B0C0);
  NameItem(items, art, 6000, "Etel Stone", "etel", 0xFF40A0E0);
  NameItem(items, art, 6001, "Blessed Etel", "etel2", 0xFFE060A0);
  NameItem(items, art, 6635, "Etel Dust", "dust", 0xFFE0D040);
  auto& inventory = state.Items().inventory;
  inventory.Clear();
  inventory.Append(Held(5, 1201, 1));
  inventory.Append(Held(20, 6000, 5));
  inventory.Append(Held(21, 6635, 4));
  // 5000 lies between the 3000 and the 10000 of the two material rows in the offer below.
  state.Status().money = 5000;
  state.Status().weightMax = 1000;

  static SceneRefineData data;
  auto* w = Place(m, new UIGradeEnchantWnd(data), 10, 10, 400, 330);
  state::GradeOffer offer;
  offer.index = 5;
  offer.baseChance = 60;
  offer.booster = {6635, 2, 3, 10, 0, 0};
  offer.materials = {{6000, 1, 10000, 1, 1}, {6001, 1, 3000, 0, 0}};
  w->SetGradeInfo(offer);
  w->OnLBtnUp(200, 110);
  // Sent after the click, because the step is added to the attempt with the material already
  // chosen.
  w->SendMsg(nullptr, WindowMsg::Command, UIGradeEnchantWnd::kUpId);
  h.Frame();
  h.Frame();
}

void SynthesisBox(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{2896, "Ingredients needed"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& art = h.Resources().bitmaps;
  const std::string dir = kUi + "rezave\\";
  art[dir + "bg_rezave.bmp"] = Art(400, 250, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 399 || y == 249) return 0xFF6E6A60;
    if (y >= 40 && y < 90 && x >= 30 && x < 196) return 0xFFE6EEF8;
    if (y >= 140 && y < 215 && x >= 18 && x < 220) return 0xFFEDE3D2;
    return 0xFFF6F0E6;
  });
  art[dir + "shadow_item_off.bmp"] = Block(32, 14, 0xFFD8CCB8, 0xFFC0B4A0);
  art[dir + "list_selected_item.bmp"] = Block(104, 30, 0xFFF0D8C0, 0xFFE0C0A0);
  art[dir + "icon_notify.bmp"] = Icon(0xFFE0A020);
  // Only "btn_moveitem" has 'm' and then 'o' at places 4 and 5, so it becomes 24 pixels wide;
  // "btn_make" and "btn_cancel" get 56. The 'd' of "_dis.bmp" selects the grey fill.
  for (const char* stem : {"btn_cancel", "btn_make", "btn_moveitem"})
    for (const char* look : {"_out.bmp", "_over.bmp", "_press.bmp", "_dis.bmp"})
      art[dir + stem + look] = Block(stem[4] == 'm' && stem[5] == 'o' ? 24 : 56, 20,
                                     look[1] == 'd' ? 0xFFD8D0C8 : 0xFFE8C890, 0xFF805020);
  auto& items = state.m_itemTables.Items();
  NameItem(items, art, 12345, "Lapine Box", "box", 0xFFE0A0C0);
  NameItem(items, art, 7010, "Shadow Gem", "gem", 0xFF6050C0);
  auto& inventory = state.Items().inventory;
  inventory.Clear();
  // Seven stacks of the same item, with indexes 2 to 8, give the list seven rows; the loop further
  // down takes indexes 2 to 7 and leaves the one with index 8.
  for (int index = 2; index <= 8; ++index) inventory.Append(Held(index, 7010, 5));

  static RezaveRecipeScene data;
  data.recipe.needed = 8;
  data.recipe.source = "Shadow gear of any kind";
  data.recipe.resources = {{7010, 1}};
  data.recipe.maxRefine = 20;
  auto* box = Place(m, new UIRezaveBoxWnd(data), 10, 10, 400, 250);
  box->Open(12345);
  // Six taken from the list (their rows greyed until put back), the last row chosen.
  for (int index = 2; index <= 7; ++index) box->SendMsg(box->List(), WindowMsg::Command, index, 1);
  // Row 6, counted from 0, is the seventh and holds index 8, the one stack not taken. The extra 5
  // puts the click inside the row and not on its upper edge; the coordinates are the list's own.
  box->List()->OnLBtnUp(40, UIRezaveBox_IngredientListWnd::kTop + 6 * UIRezaveBox_IngredientListWnd::kRowHeight + 5);
  // The message carries only the address of the characters, so the string is static: they stay
  // valid after the scene has returned, whenever the window reads them.
  static const std::string notice = "Not enough ingredients.";
  box->SendMsg(nullptr, WindowMsg::ResultNotice, reinterpret_cast<intptr_t>(notice.c_str()));
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
