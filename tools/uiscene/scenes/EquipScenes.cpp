// The equipment scene: the player's equipment window on each of its four
// tabs (normal equipment with arrows, a refined weapon and a graded ring; the
// costume tab; the title list, longer than its box, with a row pressed; six
// damage skins with the second one applied and the fourth picked) and another
// character's equipment (window 139).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITabControl.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/items/ItemWindowPortsFakes.h"

namespace uiharness {

// Fills one equipment data source with sample items and shows it in five equipment windows: four
// of the player's own, one per tab, and one of another character. EquipmentWindows loads the art
// first, then fills the slots, then places the windows and sends two of them mouse input before
// drawing. The windows share the same data object, so the viewed flag in the slot key keeps the
// two characters apart. That object is static and keeps its contents between runs, which is why
// the scene resets what it changes before it places anything.
void AddFrameArt(HarnessResources& r);
void AddListArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneEquipment : public ui::FakeEquipmentData {
 public:
  // The key joins whose equipment it is, normal or special tab, and slot number. find is used
  // instead of the index operator so that asking about an empty slot adds no entry; such a slot
  // gives a default ITEM_INSTANCE.
  ITEM_INSTANCE SlotItem(bool viewed, bool special, int slot) override {
    auto it = slots.find({viewed, special, slot});
    return it == slots.end() ? ITEM_INSTANCE() : it->second;
  }
  std::string ViewedName() override { return "Bob"; }
  bool EquipmentShown() override { return true; }
  int32_t WornCount() override { return 8; }
  bool HasCart() override { return true; }
  std::vector<int32_t> OwnedTitles() override { return {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}; }
  int32_t TitleId() override { return 1002; }
  // The ids here must cover those from OwnedTitles, since an id without a case gives an empty
  // title. 1002 has the same text in both languages.
  std::string TitleText(int32_t id) override {
    switch (id) {
      case 1001: return english ? "Novice Adventurer" : "초보 모험가";
      case 1002: return "Dragon Slayer";
      case 1003: return english ? "Friend of the Forest" : "숲의 친구";
      case 1004: return english ? "Deep Diver" : "심해 잠수부";
      case 1005: return english ? "Bookworm" : "책벌레";
      case 1006: return english ? "Master Chef" : "요리의 달인";
      case 1007: return english ? "Night Watch" : "밤의 파수꾼";
      case 1008: return english ? "Treasure Hunter" : "보물 사냥꾼";
      case 1009: return english ? "Last of the List" : "목록의 끝";
      default: return {};
    }
  }
  int32_t DamageSkinCount() override { return int32_t(skins.size()); }
  // Skin numbers start at 0, and an out-of-range number returns false with both strings left as
  // they were. The preview path has to match the names AddEquipArt writes: skin 2 gives
  // showdamage\preview2.
  bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) override {
    if (skin < 0 || skin >= int32_t(skins.size())) return false;
    *name = skins[size_t(skin)];
    *preview = kUi + "showdamage\\preview" + std::to_string(skin);
    return true;
  }
  // Counted from 0, so 1 is the second skin, "Gold".
  int32_t AppliedDamageSkin() override { return 1; }
  int32_t AppliedDamageDirection() override { return 2; }
  // The dressed character is not drawn yet: a grey figure marks its place.
  void DrawCharacter(UIWindow& window, bool, const ui::EquipPreviewViews&, int x, int y, uint32_t) override {
    // x is the middle of the figure and y the line under its feet. At (100, 100) the body fills 90
    // to 109 across and 40 to 99 down, and the head ends at row 39, directly on top of it.
    window.FillRect(x - 10, y - 60, 20, 60, 0xB0B0B0);
    window.FillRect(x - 7, y - 74, 14, 14, 0xB0B0B0);
  }
  std::map<std::tuple<bool, bool, int>, ITEM_INSTANCE> slots;
  // AddEquipArt draws six previews, numbered 0 to 5, to go with these six names. A seventh name
  // would also need a preview and a colour there.
  std::vector<std::string> skins = {"Basic", "Gold", "별빛", "Ice", "Fire", "Leaf"};
  // The scene draws a Latin code page: its own texts in English.
  bool english = false;
};

void AddEquipArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  // The slot backgrounds: a pale panel with a frame at every icon place.
  const auto background = [](uint32_t panel) {
    // Icon cells are 24 pixels square with a one-pixel frame outside them. Tops lie 26 apart (1,
    // 27, 53, 79, 105), so frames touch without overlapping: the first covers rows 0 to 25, the
    // next starts at 26. The last frame ends at row 129, the final row of the 130-pixel picture.
    return Art(280, 130, [=](int x, int y) -> uint32_t {
      for (int r = 0; r < 5; ++r)
        for (int left : {6, 251}) {
          const int top = 1 + 26 * r;
          if (x >= left - 1 && x <= left + 24 && y >= top - 1 && y <= top + 24)
            return x == left - 1 || y == top - 1 || x == left + 24 || y == top + 24 ? 0xFFB8B0A0 : 0xFFFFFFFF;
        }
      return panel;
    });
  };
  b[kBasic + "titlebar_fix.bmp"] = Art(280, 17, [](int x, int y) -> uint32_t {
    if (y == 16 || x == 0 || x == 279) return 0xFF203050;
    // Only the green byte changes with the row. It runs from 0x60 at the top to 0xBA at row 15, so
    // it never spills into the red byte.
    return 0xFF000000 | (0x30u << 16) | ((0x60u + uint32_t(y) * 6) << 8) | 0xC0u;
  });
  b[kBasic + "equipwin_bg2.bmp"] = background(0xFFF2EFE8);
  b[kBasic + "equipwin_bg.bmp"] = background(0xFFEAEFF2);
  b[kBasic + "equipwin_special.bmp"] = Art(280, 3, [](int, int) { return 0xFF9070C0u; });
  b[kBasic + "item_invert.bmp"] = Block(28, 12, 0xFFFFE080, 0xFFC09020);
  b[kBasic + "btn_off.bmp"] = Block(36, 16, 0xFFE8E0D0, 0xFF806040);
  b[kBasic + "btn_items_off.bmp"] = Block(28, 16, 0xFFD0E0E8, 0xFF406080);
  b[kBasic + "btn_items_on.bmp"] = Block(28, 16, 0xFFE0F0F8, 0xFF406080);
  b[kBasic + "btn_e_change_a.bmp"] = Block(40, 18, 0xFFDDE6F0, 0xFF5070A0);
  b[kBasic + "btn_e_change_b.bmp"] = Block(40, 18, 0xFFEEF3F8, 0xFF5070A0);
  b[kBasic + "btn_e_off_a.bmp"] = Block(40, 18, 0xFFF0DDDD, 0xFFA05050);
  b[kBasic + "btn_e_off_b.bmp"] = Block(40, 18, 0xFFF8EEEE, 0xFFA05050);
  b[kBasic + "btn_e_off_c.bmp"] = Block(40, 18, 0xFFD8D8D8, 0xFF909090);
  AddCrossCheckBoxArt(b);
  b[kUi + "tipbox\\checkBox_check.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 11 || y == 11) return 0xFF404040;
    // The mark is a blue square of six by six pixels, 3 to 8 both ways, inside the framed box.
    return x > 2 && x < 9 && y > 2 && y < 9 ? 0xFF2050A0 : 0xFFFFFFFF;
  });
  b[kUi + "tipbox\\checkBox.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF404040);
  for (const char* stem : {"btn_apply", "btn_close"}) {
    // The comparison goes through std::string because comparing two char pointers would compare
    // addresses, not text.
    const uint32_t fill = std::string(stem) == "btn_apply" ? 0xFFD8ECD8 : 0xFFECD8D8;
    for (const char* look : {"", "_a", "_b"}) b[kUi + stem + look + ".bmp"] = Block(52, 18, fill, 0xFF606060);
  }
  b[kUi + "ShowDamage\\bg_damage.bmp"] = Art(280, 140, [](int, int y) -> uint32_t {
    return y < 24 ? 0xFFF4F1EA : 0xFFE9E4DA;
  });
  b[kUi + "showdamage\\btn_damage.bmp"] = Block(64, 92, 0xFFFFFFFF, 0xFFA0A0A0);
  b[kUi + "showdamage\\btn_damage_press.bmp"] = Block(64, 92, 0xFFFFF4D8, 0xFFD09030);
  b[kUi + "showdamage\\btn_damage_pick.bmp"] = Block(64, 92, 0xFFE0F0FF, 0xFF3070D0);
  const uint32_t numbers[] = {0xFFE04040, 0xFFE0B020, 0xFFB060E0, 0xFF40A0E0, 0xFFE07020, 0xFF40B040};
  for (int i = 0; i < 6; ++i)
    b[kUi + "showdamage\\preview" + std::to_string(i) + ".bmp"] = Art(36, 36, [=](int x, int y) -> uint32_t {
      // Draws three hollow digits, each 8 pixels wide in a 12-pixel cell, on rows 9 to 27. Strokes
      // are two pixels thick: columns 0, 1, 6 and 7 of a cell, and rows 9, 10, 26 and 27.
      // Everything else is magenta.
      const bool digit = (x % 12 < 8) && (y > 8 && y < 28) && ((x % 12 < 2) || (x % 12 > 5) || y < 11 || y > 25);
      return digit ? numbers[i] : 0xFFFF00FF;
    });
  b[kUi + "grade_enchant\\grade_icon2.bmp"] = Block(10, 10, 0xFFFFD040, 0xFF806000);
}

// Registers the name and icon under the id before building the item, so the caller needs no
// separate table entry. The wear value goes into both location and wearState, and the two must
// agree for a worn item. Count starts at 1; a stack such as the arrows raises it afterwards.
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
  return item;
}

// The window keeps using data after this returns, so data must outlive it. The mode is set before
// Create so that it is already in place when the window is built. The returned pointer lets the
// scene send input to the placed window.
UIEquipWnd* Place(UiHarness& h, SceneEquipment& data, bool viewed, int tab, int x, int y) {
  UIWindowMgr& m = h.Mgr();
  auto* w = new UIEquipWnd(data);
  m.Adopt(w);
  w->SetModeField(viewed ? 1 : 0);
  w->Create(280, 167);
  w->Move(x, y);
  m.AddWindow(w);
  // Tabs are touched only after the window has been created and added. Tab 0 is left as the new
  // window shows it.
  if (tab != 0) w->Tabs()->SelectTab(tab);
  return w;
}

}  // namespace

void EquipmentWindows(UiHarness& h) {
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddListArt(h.Resources());
  AddEquipArt(h);
  // Static because the placed windows go on reading it after this function returns. The lines
  // below therefore clear the slots and set the language and the translated skin name again on
  // every run.
  static SceneEquipment data;
  data.slots.clear();
  data.english = h.LatinTexts();
  data.skins[2] = h.Say("별빛", "Starlight");
  // Stores by index, so wearing a second item under the same key replaces the first.
  const auto wear = [&](bool viewed, bool special, int slot, const ITEM_INSTANCE& item) {
    data.slots[{viewed, special, slot}] = item;
  };
  ITEM_INSTANCE sword = Make(h, 3, 1101, 5, 0x02, "Sword", "sword", 0xFFA0A0A8);
  sword.refine = 7;
  ITEM_INSTANCE ring = Make(h, 9, 2601, 4, 0x08, h.Say("반지", "Ring"), "ring", 0xFFE0C040);
  // Goes with grade_icon2.bmp, the one grade icon that AddEquipArt makes.
  ring.grade = 2;
  ITEM_INSTANCE arrows = Make(h, 12, 1750, 10, 0x8000, "Arrow", "arrow", 0xFF806040);
  arrows.count = 300;
  wear(false, false, 8, Make(h, 2, 2220, 4, 0x100, "Hat", "hat", 0xFF6080C0));
  wear(false, false, 1, sword);
  wear(false, false, 2, Make(h, 4, 2501, 4, 0x04, h.Say("후드", "Hood"), "hood", 0xFF70A070));
  wear(false, false, 3, ring);
  wear(false, false, 4, Make(h, 5, 2301, 4, 0x10, h.Say("솜 셔츠", "Cotton Shirt"), "cotton_shirt", 0xFFE0D0A0));
  wear(false, false, 5, Make(h, 6, 2101, 4, 0x20, "Guard", "guard", 0xFF8C6A4A));
  wear(false, false, 6, Make(h, 7, 2401, 4, 0x40, "Sandals of the very long road", "sandals", 0xFFB08050));
  wear(false, false, 15, arrows);
  // Slots 8 and 2 are already taken by the hat and the hood. The special flag in the key lets the
  // costume items sit beside them without replacing them.
  wear(false, true, 8,
       Make(h, 13, 19500, 4, 0x400, h.Say("고양이 귀 머리띠", "Cat Ear Hairband"), "star_hairband", 0xFFE080B0));
  wear(false, true, 2, Make(h, 14, 20500, 4, 0x2000, "Costume Cape", "cape", 0xFF4060A0));
  wear(true, false, 8, Make(h, 20, 2221, 4, 0x100, "Cap", "cap", 0xFFC06040));
  wear(true, false, 1, Make(h, 21, 1201, 5, 0x02, "Knife", "knife", 0xFFC0C0C8));
  wear(true, false, 4, Make(h, 22, 2302, 4, 0x10, "Cotton Shirt", "padded_shirt", 0xFFD0C090));

  Place(h, data, false, 0, 10, 10);
  Place(h, data, false, 1, 300, 10);
  UIEquipWnd* titles = Place(h, data, false, 2, 590, 10);
  // y is 35, which falls in the third row when rows are 15 pixels high (30 to 44). No button
  // release follows, so the row stays pressed in the picture.
  titles->TitleList()->OnLBtnDown(20, 15 * 2 + 5);  // the third row pressed
  UIEquipWnd* damage = Place(h, data, false, 3, 10, 207);
  // Skin cells start at x 6 and lie 68 apart, so x 230 is 20 pixels into the fourth cell, which
  // starts at 210. The applied skin remains number 1, so the applied and the picked look appear
  // together.
  damage->OnLBtnUp(6 + 68 * 3 + 20, 100);  // picks the fourth skin
  Place(h, data, true, 0, 300, 207);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
