// The enchant window (347) with three candidate items, the sword chosen: the
// normal pane with its two possible enchants, one material short and the
// cost; and a second window on the perfect pane with a row chosen.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/enchant/UIEnchantWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/enchant/EnchantWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Answers each lookup with the same entry, whatever group or item is asked for, and never with
// null. The scene fills the entry before it opens the window.
class SceneEnchantData : public FakeEnchantWindowData {
 public:
  const ENCHANT_INFO* FindEnchant(uint32_t, uint32_t) override { return &entry; }
  ENCHANT_INFO entry;
};

void AddEnchantArt(decltype(HarnessResources::bitmaps)& b) {
  const std::string dir = kUi + "enchantUI\\";
  // The first match wins, so the order of the tests matters: rim, title, dark list at the left,
  // bottom strip, right column, middle. What falls through is the strip in rows 17 to 39 right of
  // the list, for example (300, 30).
  b[dir + "bg_enchantUI.bmp"] = Art(690, 470, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 689 || y == 469) return 0xFF5A4A3A;
    if (y < 17) return 0xFF4A3C30;
    if (x < 220 && y < 417) return 0xFF2E2838;
    if (y >= 417) return 0xFFF0E6D8;
    if (x >= 520 && y >= 40) return 0xFFE8DCC8;
    if (y >= 40 && y < 417) return 0xFFF6F0E6;
    return 0xFFDCCFB8;
  });
  for (int k = 0; k < 4; ++k)
    b[dir + "bg_enc_menu" + std::to_string(k) + ".bmp"] = Art(260, 23, [k](int x, int y) -> uint32_t {
      // Tabs start at x = 7 with a step of 63 and a width of 56, leaving gaps of 7. For k = 1 the
      // light tab covers x 70 to 125; for k = 3 it ends at 251, inside the 260 pixels.
      const int tab = x - 7;
      if (tab >= 63 * k && tab < 63 * k + 56) return y == 0 || tab == 63 * k ? 0xFF965532 : 0xFFF6F0E6;
      return y == 22 ? 0xFF965532 : 0xFFDCCFB8;
    });
  for (const char* name : {"bg_enc_gear.bmp", "bg_enc_gear_over.bmp", "bg_enc_gear_press.bmp"}) {
    const uint32_t fill = name[11] == 'p' ? 0xFF4E4060 : name[11] == 'o' ? 0xFF403650 : 0xFF362E44;
    b[dir + name] = Block(196, 48, fill, 0xFF6A5A80);
  }
  for (const char* name : {"btn_enc_item.bmp", "btn_enc_item_over.bmp", "btn_enc_item_press.bmp"}) {
    // Character 13 is the first one after "btn_enc_item" and its separator: p for press, o for
    // over, and b of the file ending for the plain look. Renaming the pictures means moving this
    // index.
    const uint32_t fill = name[13] == 'p' ? 0xFFF0D8B0 : name[13] == 'o' ? 0xFFF4E6CC : 0xFFFAF4EA;
    b[dir + name] = Block(148, 28, fill, 0xFFC8B090);
  }
  for (const char* name : {"btn_enc.bmp", "btn_enc_over.bmp", "btn_enc_press.bmp", "btn_enc_dis.bmp"}) {
    // The same trick at character 8. The over look isn't tested for, so it has the colour of the
    // plain one.
    const uint32_t fill = name[8] == 'd' ? 0xFFB8B0A8 : name[8] == 'p' ? 0xFFB07040 : 0xFFD08850;
    b[dir + name] = Block(140, 40, fill, 0xFF704020);
  }
  b[dir + "bg_enc_on.bmp"] = Block(64, 48, 0xFFF0E0C0, 0xFFC09060);
  b[dir + "bg_enc_off.bmp"] = Block(64, 48, 0xFFE8D8D8, 0xFFB08080);
  for (int k = 0; k < 4; ++k) b[dir + "btn_socket" + std::to_string(k) + ".bmp"] = Block(106, 40, 0xFFF8EEDA, 0xFFD0B080);
  b[dir + "scroll_arrow_up.bmp"] = Block(16, 13, 0xFFD8CCB8, 0xFF806040);
  b[dir + "scroll_arrow_dowm.bmp"] = Block(16, 13, 0xFFD8CCB8, 0xFF806040);
  // Fill and rim are the same colour, so the piece can be stacked along the track without lines
  // between the copies.
  b[dir + "scroll_bg.bmp"] = Block(16, 8, 0xFFEDE3D2, 0xFFEDE3D2);
  b[dir + "scroll_btn.bmp"] = Block(16, 18, 0xFFC0A070, 0xFF806040);
}

ITEM_INSTANCE Held(int index, int32_t id, int count, std::vector<int32_t> cards = {}, int grade = 0) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.identified = 1;
  item.count = count;
  item.type = 4;
  item.refine = 7;
  item.grade = static_cast<int16_t>(grade);
  // Copies as many cards as the caller lists, without a check against the size of item.cards; the
  // lists in this scene have four. With no list the cards keep their defaults.
  for (size_t i = 0; i < cards.size(); ++i) item.cards[i] = cards[i];
  return item;
}

// Sets up everything the two scenes share and returns the window with its first target chosen, not
// yet drawn.
UIEnchantWnd* MakeEnchantScene(UiHarness& h) {
  CClientState& state = h.State();
  h.SceneMessages({{3833, "Normal"}, {3834, "Perfect"}, {3835, "Upgrade"}, {3836, "Reset"},
                                         {3838, "Enchant"}, {3839, "Enchant"}, {3840, "Upgrade"}, {3841, "Reset"}});
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& art = h.Resources().bitmaps;
  AddEnchantArt(art);
  auto& items = state.m_itemTables.Items();
  NameItem(items, art, 1101, "Sword", "sword", 0xFFB0B0C0);
  NameItem(items, art, 2301, "Cotton Shirt", "cotton_shirt", 0xFF80A0E0);
  NameItem(items, art, 4700, "Strength 1", "strength_stone", 0xFFE06040);
  NameItem(items, art, 4701, "Strength 2", "great_strength_stone", 0xFFE08040);
  NameItem(items, art, 4710, "Agility 1", "agility_stone", 0xFF60C060);
  NameItem(items, art, 985, "Elunium", "guard_ore", 0xFF4080E0);
  NameItem(items, art, 984, "Oridecon", "forge_ore", 0xFFE0D040);
  // A sword about x = 37: the blade is 9 pixels wide in rows 11 to 69, the guard 35 wide in rows
  // 70 to 75 and the grip 5 wide down to row 94. Magenta surrounds it.
  art[kUi + "collection\\sword.bmp"] = Art(75, 100, [](int x, int y) -> uint32_t {
    const int d = x - 37;
    if (y > 10 && y < 70 && d > -5 && d < 5) return 0xFFC0C8D8;
    if (y >= 70 && y < 76 && d > -18 && d < 18) return 0xFF806040;
    if (y >= 76 && y < 95 && d > -3 && d < 3) return 0xFF604020;
    return 0xFFFF00FF;
  });
  auto& inventory = state.Items().inventory;
  // Clears what an earlier scene left, so that the stock below is exact. The two swords and the
  // shirt match targetItems; the two ores are there as materials.
  inventory.Clear();
  inventory.Append(Held(5, 1101, 1, {4701, 0, 0, 0}, 1));
  inventory.Append(Held(6, 2301, 1, {0, 0, 4700, 0}));
  inventory.Append(Held(7, 1101, 1, {0, 0, 0, 4710}, 2));
  inventory.Append(Held(20, 985, 3));
  inventory.Append(Held(21, 984, 1));
  // Enough for the normal enchant at 100000 and for the first perfect one at 20000, but not for
  // the second at 900000.
  state.Status().money = 120000;
  state.Status().weightMax = 1000;

  // Static because the window takes it by reference and stays in use after this function returns.
  // The second scene writes the same values over the same entry.
  static SceneEnchantData data;
  ENCHANT_INFO& e = data.entry;
  e.targetItems = {1101, 2301};
  // Slot 3 comes before slot 2. The first sword has a card in slot 0 alone, so slot 3, the one
  // described below, is free on it.
  e.slotOrder = {3, 2};
  e.caution = "Enchants go into the slots from the right. A reset removes every enchant it names.";
  e.reset = {true, 0, 50000, {{984, 1}}};
  ENCHANT_SLOT_INFO& s = e.slots[3];
  s.requireCost = 100000;
  // Three pieces of 985 are held and two are needed, but just one of 984 against two: this is the
  // material that comes up short.
  s.requireMaterials = {{985, 2}, {984, 2}};
  // Listed under grade 1, the grade of the first sword. The second sword has grade 2 and the shirt
  // grade 0, and neither has a list here.
  s.enchantsByGrade[1] = {{4700, 1}, {4710, 1}};
  s.perfectEnchants[4700] = {20000, {{985, 3}}};
  s.perfectEnchants[4710] = {900000, {{985, 9}}};

  auto* w = Place(m, new UIEnchantWnd(data), 5, 5, 690, 470);
  // The entry must be complete by now, as the window looks it up through FindEnchant; the target
  // row can be chosen only after that.
  w->OpenEnchant(1, 0);
  w->Targets()->SelectRow(0);
  return w;
}

}  // namespace

void EnchantWindowScene(UiHarness& h) {
  MakeEnchantScene(h);
  h.Frame();
  h.Frame();
}

void EnchantPerfectScene(UiHarness& h) {
  UIEnchantWnd* w = MakeEnchantScene(h);
  // The tab is switched before the row is chosen, so the selection is made in the pane on show.
  // The first perfect enchant can be paid for with the money and ore set up above.
  w->Group()->SelectTab(1);
  w->Pane(1)->List()->SelectRow(0);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
