// The shortcut scenes: the shortcut bar at two rows over potions and skills
// (icons made here), two skills cooling down under their clock wipes, the
// second row's slot hovered; the quick slots beside it with an item and a
// skill whose wipe turns with the bar's.
#include <map>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ItemTables.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UIShortcutWnds.h"
#include "fakes/ui/skills/ShortcutWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Fixed clock for the scene. The cooldowns below are set relative to it, so the wipes stop at the
// same angle on each run.
constexpr uint32_t kNow = 9000000;

// One instance feeds both windows, so the bar and the quick slots read the same items, skill names
// and delays. Its fields are public because the scene fills them directly.
class SceneShortcuts : public ui::FakeShortcutData {
 public:
  state::SkillsRecord& Skills() override { return skills; }
  uint32_t Now() override { return kNow; }
  // An id missing from names returns the default ShortcutSkill, without valid being set here. The
  // second argument is ignored, and each known skill reports level 10 whatever level its slot
  // stores.
  ui::ShortcutSkill Skill(int32_t id, int32_t) override {
    ui::ShortcutSkill skill;
    auto it = names.find(id);
    if (it == names.end()) return skill;
    skill.valid = true;
    skill.learnedLevel = skill.ownLevel = 10;
    skill.players = true;
    skill.resourceName = it->second;
    skill.name = it->second;
    return skill;
  }
  // Returns a copy of the first item with this id, or a default-constructed instance when none
  // matches.
  ITEM_INSTANCE FindItemById(int32_t id) override {
    for (const ITEM_INSTANCE& item : items)
      if (item.GetItemId() == id) return item;
    return ITEM_INSTANCE();
  }
  state::SkillsRecord skills;
  std::map<int32_t, std::string> names;
  std::vector<ITEM_INSTANCE> items;
};

void AddShortcutArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  // One row's frame: a panel with nine slot wells and the row number's strip.
  b[kUi + "Shortcut\\shortcut_frame.bmp"] = Art(290, 33, [](int x, int y) -> uint32_t {
    if (y == 32 || x == 0 || x == 289 || y == 0) return 0xFF8C9AAA;
    // Wells are 27 pixels wide at a pitch of 29, starting at x = 15. For x = 107, c = 3 and the
    // well starts at 102, leaving sx = 5. Division truncates toward zero, so x just left of 15
    // also gives c = 0; hence the x >= 15 test.
    const int c = (x - 15) / 29;
    if (x >= 15 && c < 9 && x - 15 - 29 * c <= 26 && y >= 3 && y <= 30) {
      const int sx = x - 15 - 29 * c;
      return sx == 0 || sx == 26 || y == 3 || y == 30 ? 0xFF9AA6B4 : 0xFFE4E9EF;
    }
    return x < 14 ? 0xFFC8D2DE : 0xFFF2F4F7;
  });
  b[kUi + "shortcut_1_bts.bmp"] = Art(10, 26, [](int, int y) -> uint32_t { return y % 6 < 3 ? 0xFF6A7C90 : 0xFFC8D2DE; });
  b[kUi + "shortcut_2_bts.bmp"] = Art(10, 26, [](int, int y) -> uint32_t { return y % 6 < 3 ? 0xFFD07030 : 0xFFC8D2DE; });
  auto sign = [](bool plus, uint32_t colour) {
    return Art(12, 14, [=](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 11 || y == 13) return 0xFF6A7C90;
      if (y == 6 && x >= 3 && x <= 8) return colour;
      // The upright stroke is the sole difference between plus and minus; both share the border
      // and the crossbar at y = 6.
      if (plus && x == 6 && y >= 3 && y <= 10) return colour;
      return 0xFFEFF2F6;
    });
  };
  for (const char* look : {"normal", "over", "press"}) {
    b[kUi + "Shortcut\\btn_plus_" + look + ".bmp"] = sign(true, 0xFF303A46);
    b[kUi + "Shortcut\\btn_minus_" + look + ".bmp"] = sign(false, 0xFF303A46);
  }
  b[kUi + "Shortcut\\btn_plus_disable.bmp"] = sign(true, 0xFFB0B8C0);
  b[kBasic + "quickslot.bmp"] = Art(77, 34, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 76 || y == 33) return 0xFF8C9AAA;
    // Two wells at the bar's pitch, covering x = 4 to 30 and 33 to 59; the darker strip starts
    // right after them at 60.
    const int c = (x - 4) / 29;
    if (x >= 4 && c < 2 && x - 4 - 29 * c <= 26 && y >= 4 && y <= 30) return 0xFFE4E9EF;
    return x >= 60 ? 0xFFC8D2DE : 0xFFF2F4F7;
  });
}

}  // namespace

void ShortcutBar(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddShortcutArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  auto& table = h.State().m_itemTables.Items();
  static SceneShortcuts data;
  // The static object outlives this call, so it is reset here; otherwise a second run would append
  // duplicate items and delays.
  data = SceneShortcuts();
  const struct {
    int32_t id, count;
    const char *name, *resource;
    uint32_t colour;
  } kItems[] = {{501, 25, "빨간포션", "red_potion", 0xFFD03030}, {502, 7, "주황포션", "orange_potion", 0xFFE08020}};
  int32_t index = 2;
  for (const auto& c : kItems) {
    NameItem(table, b, c.id, c.name, c.resource, c.colour);
    ITEM_INSTANCE item;
    item.index = index++;
    item.SetItemId(c.id);
    item.type = 0;
    item.count = c.count;
    item.identified = 1;
    data.items.push_back(item);
  }
  const struct {
    int32_t id;
    const char* name;
    uint32_t colour;
  } kSkills[] = {{28, "SAMPLE_MEND", 0xFF40B060}, {5, "SAMPLE_STRIKE", 0xFFB04040}, {46, "AC_DOUBLE", 0xFF4070D0},
                 {29, "AL_INCAGI", 0xFF30A0C0}};
  for (const auto& s : kSkills) {
    data.names[s.id] = s.name;
    // The file name must equal the resourceName that Skill() returns for this id.
    b[kUi + "item\\" + s.name + ".bmp"] = Icon(s.colour);
  }
  auto& bar = data.skills.shortcutBar;
  bar[0] = {0, 501, 0};
  bar[1] = {0, 502, 0};
  bar[3] = {1, 28, 10};
  bar[4] = {1, 29, 3};
  // With nine slots to a row, index 9 is the second row's first slot and index 12 its fourth.
  bar[9] = {1, 5, 10};
  bar[12] = {1, 46, 7};
  data.skills.quickSlots[0] = {0, 502, 0};
  // The same skill id as bar slot 3, so both draw on the single delay entry for 28.
  data.skills.quickSlots[1] = {1, 28, 5};
  // Heal a quarter through its delay, Bash two thirds through its own.
  data.skills.skillDelays.push_back({28, kNow + 3000, 4000, kNow - 1000, {}, {}});
  // 2000 of 3000 have elapsed, with 1000 left.
  data.skills.skillDelays.push_back({5, kNow + 1000, 3000, kNow - 2000, {}, {}});

  auto* shortcut = new ui::UIShortCutWnd(data);
  m.Adopt(shortcut);
  shortcut->Create(ui::UIShortCutWnd::kWidth, 33);
  shortcut->Move(10, 10);
  m.AddWindow(shortcut);
  shortcut->SendMsg(nullptr, WindowMsg::Command, 211);  // a second row
  auto* quick = new ui::UIQuikSlotWnd(data);
  m.Adopt(quick);
  quick->Create(77, 34);
  quick->Move(10, 90);
  m.AddWindow(quick);
  quick->SendMsg(nullptr, WindowMsg::Rebuild);
  // Window-relative point (107, 45): column 3, and 12 pixels into the second row, which is slot 9
  // + 3 = 12. The row must have been added first.
  shortcut->OnMouseHover(16 + 29 * 3 + 4, 4 + 33 + 8);  // over the second row's Double Strafe
  h.Frame();
  h.Frame();
}

}  // namespace uiharness
