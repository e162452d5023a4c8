// The scenes of the skill windows: the skill tree in its tree layout with a
// planned level-up and its required skill marked, and in its list layout with
// raise buttons, use-level arrows and costs, from art made here.
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MsgStringTable.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/SkillWindowPorts.h"
#include "ui/skills/UINewSkillListWnd.h"
#include "scenes/ItemArt.h"
#include "fakes/ui/skills/SkillWindowPortsFakes.h"

namespace uiharness {

// Builds the skill windows from bitmaps painted in memory and from one data object with a fixed
// set of skills. Prepare loads the message texts, fills the bitmap table and registers the windows
// with a pointer to that object, so it has to run before a scene asks the manager for a window.
// The scenes then drive the windows by messages and by direct mouse calls in window coordinates,
// and run a few frames to draw them. The data objects are function statics: the registered pointer
// stays valid after a scene returns, and carried items and use levels stay in them too.
void AddFrameArt(HarnessResources& r);
void AddSkillTreeFigureArt(HarnessResources& r);

namespace {

using namespace item_art;


// A 24 x 24 skill icon: a rounded tile in the colour with a light mark.
std::shared_ptr<CBitmapRes> Icon(uint32_t colour, int mark) {
  // The corner test comes before the rim test, so the four 2 x 2 corners take the colour key and
  // the dark rim starts beside them: (1, 1) is keyed, (0, 5) is rim. A mark outside 0 to 3 leaves
  // a plain tile.
  return Art(24, 24, [=](int x, int y) -> uint32_t {
    const bool corner = (x < 2 || x > 21) && (y < 2 || y > 21);
    if (corner) return 0xFFFF00FF;
    if (x == 0 || y == 0 || x == 23 || y == 23) return 0xFF303030;
    const int cx = x - 12, cy = y - 12;
    bool on = false;
    if (mark == 0) on = std::abs(cx) + std::abs(cy) <= 6;          // a diamond
    if (mark == 1) on = cx * cx + cy * cy <= 30;                    // a disc
    if (mark == 2) on = std::abs(cx) <= 1 || std::abs(cy) <= 1;     // a cross
    // The half width grows by one about every two rows: 0 at cy = -6, where (1) / 2 rounds down,
    // and 6 at cy = 6, where 13 / 2 does. The tip points up.
    if (mark == 3) on = cy >= -6 && cy <= 6 && std::abs(cx) <= (cy + 7) / 2;  // a triangle
    return on ? 0xFFF8F4E8 : colour;
  });
}

void AddSkillArt(HarnessResources& r) {
  // The frame art goes in first, so a bitmap set below under the same name replaces the frame's
  // one.
  AddFrameArt(r);
  auto& b = r.bitmaps;
  // The item-list edges and slot backs the companion skill lists wear.
  b[kBasic + "itemwin_mid.bmp"] = Art(32, 32, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 31 || y == 31 ? 0xFFD8D4CC : 0xFFF8F6F2;
  });
  b[kBasic + "itemwin_left.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 0 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "itemwin_right.bmp"] = Art(20, 8, [](int x, int) -> uint32_t { return x == 19 ? 0xFF707070 : 0xFFE6E2DA; });
  b[kBasic + "no_skill.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 23 || y == 23) return 0xFFD8D8D8;
    return ((x + y) % 6 == 0) ? 0xFFE8E8E8 : 0xFFF6F6F6;
  });
  const uint32_t bar = 0xFF6F86B4, barDark = 0xFF4E6390;
  // The cut corner is a small triangle of ten pixels, those with x + y below 4. The right end
  // mirrors it by counting x from 11, and the middle piece doesn't depend on x, so it can be
  // repeated or stretched sideways without a seam.
  b[kBasic + "skill_upbar_left.bmp"] = Art(12, 20, [=](int x, int y) { return (x + y < 4) ? 0xFFFF00FF : y == 19 ? barDark : bar; });
  b[kBasic + "skill_upbar_right.bmp"] = Art(12, 20, [=](int x, int y) { return (11 - x + y < 4) ? 0xFFFF00FF : y == 19 ? barDark : bar; });
  b[kBasic + "skill_upbar_mid.bmp"] = Art(5, 20, [=](int, int y) { return y == 19 ? barDark : bar; });
  const uint32_t foot = 0xFFE4E8F0, footLine = 0xFFB8C0D0;
  // The foot mirrors the bar from top to bottom: 31 - y counts from the lowest row, so (0, 28) is
  // keyed and (0, 27) is not, and the line lies on the top row.
  b[kBasic + "skill_botbar_left.bmp"] = Art(12, 32, [=](int x, int y) { return (x + 31 - y < 4) ? 0xFFFF00FF : y == 0 ? footLine : foot; });
  b[kBasic + "skill_botbar_right.bmp"] = Art(12, 32, [=](int x, int y) { return (11 - x + 31 - y < 4) ? 0xFFFF00FF : y == 0 ? footLine : foot; });
  b[kBasic + "skill_botbar_mid.bmp"] = Art(5, 32, [=](int, int y) { return y == 0 ? footLine : foot; });
  auto arrow = [](bool left) {
    return Art(11, 11, [left](int x, int y) -> uint32_t {
      // One formula draws both arrows, since dx runs from the blunt end to the tip in either
      // direction. At dx = 2 the arrow reaches 4 pixels above and below the middle row, at dx = 10
      // it is one pixel.
      const int dx = left ? 10 - x : x;
      return std::abs(y - 5) <= (10 - dx) / 2 && dx >= 2 ? 0xFF4A5A8A : 0xFFFF00FF;
    });
  };
  b[kBasic + "arw_left.bmp"] = arrow(true);
  b[kBasic + "arw_right.bmp"] = arrow(false);
  for (const char* look : {"a", "b", "c"})
    b[kBasic + "skill_up_" + look + ".bmp"] = Art(20, 13, [look](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 19 || y == 12) return 0xFF506080;
      const bool plus = (std::abs(x - 10) <= 4 && y == 6) || (x == 10 && std::abs(y - 6) <= 4);
      // Only the "a" look has the lighter fill; "b" and "c" come out the same.
      return plus ? 0xFFFFFFFF : (*look == 'a' ? 0xFF7FA0D8 : 0xFF5F80C0);
    });
  for (const char* stem : {"btn_use", "btn_close", "btn_ok", "btn_cancel"})
    for (const char* look : {"", "_a", "_b"})
      b[kUi + stem + look + ".bmp"] = Art(42, 20, [stem, look](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 41 || y == 19) return 0xFF505050;
        const int cx = x - 21, cy = y - 10;
        // Index 4 is the first letter after "btn_". Close and cancel share the 'c' there, so the
        // tests below also read the letter at 5, 'l' or 'a'. A new stem needs a letter pair that
        // none of these tests already takes.
        const char k = stem[4];
        bool on = false;
        // Squared distances from 6 to 16 leave a ring about 4 pixels in radius with an open
        // middle.
        if (k == 'u') on = cx * cx + cy * cy <= 16 && cx * cx + cy * cy >= 6;       // use: a ring
        if (k == 'c' && stem[5] == 'l') on = std::abs(cx) <= 4 && std::abs(cy) <= 4 && (std::abs(cx) == 4 || std::abs(cy) == 4);
        if (k == 'o') on = std::abs(cx) <= 6 && std::abs(cy) <= 1;                  // ok: a bar
        if (k == 'c' && stem[5] == 'a') on = std::abs(cx) <= 5 && (cx == cy || cx == -cy);  // cancel: a cross
        return on ? 0xFF304070 : (*look == 0 ? 0xFFDCE6F0 : 0xFFC8D4E4);
      });
  for (const char* stem : {"btn_apply", "btn_reset"})
    for (const char* look : {"", "_a", "_b"})
      b[kUi + stem + look + ".bmp"] = Art(42, 20, [stem, look](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 41 || y == 19) return 0xFF505050;
        const bool apply = stem[4] == 'a';
        // Apply gets the same bar as the ok button. Reset gets a hollow diamond: the distances
        // |dx| + |dy| from 3 to 5 are drawn, the nearer ones stay open.
        const bool mark = apply ? (std::abs(x - 21) <= 6 && std::abs(y - 10) <= 1)
                                : (std::abs(x - 21) + std::abs(y - 10) <= 5 && std::abs(x - 21) + std::abs(y - 10) >= 3);
        const uint32_t fill = *look == 0 ? 0xFFDCE6F0 : 0xFFC8D4E4;
        return mark ? 0xFF304070 : fill;
      });
  b[kUi + "item\\am_berserkpitcher.bmp"] = Icon(0xFF909090, 1);
  b[kUi + "item\\SAMPLE_MEND.bmp"] = Icon(0xFF60B0E0, 2);
  // The check box, and the title bar's base and minimise buttons.
  for (const char* state : {"checkbox_1", "checkbox_0"})
    b[kUi + state + ".bmp"] = Art(11, 11, [on = state[9] == '1'](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 10 || y == 10) return 0xFF505A70;
      return on && std::abs(x - 5) <= 2 && std::abs(y - 5) <= 2 ? 0xFF304070 : 0xFFFFFFFF;
    });
  // The letter at index 4, 'm' or 'b', picks the mark. The on and off names get equal pictures, so
  // a change of state can't be seen in these two buttons.
  for (const char* name : {"sys_base_off", "sys_base_on", "sys_mini_off", "sys_mini_on"})
    b[kBasic + name + ".bmp"] = Art(11, 11, [mini = name[4] == 'm'](int x, int y) -> uint32_t {
      if (x == 0 || y == 0 || x == 10 || y == 10) return 0xFF404858;
      if (mini) return y >= 7 && y <= 8 && x >= 3 && x <= 7 ? 0xFF202020 : 0xFFE8ECF4;
      return std::abs(x - 5) + std::abs(y - 5) <= 2 ? 0xFF202020 : 0xFFE8ECF4;
    });
  // These names repeat the idName values of the skills in SceneSkillTree, and each becomes a
  // bitmap under "item\\". A skill added there needs a row here to have an icon.
  const struct {
    const char* name;
    uint32_t colour;
    int mark;
  } icons[] = {{"SAMPLE_PAW", 0xFF50B060, 1}, {"SAMPLE_HUDDLE", 0xFF50A0C0, 3}, {"hlif_brain", 0xFFA070C0, 0},
               {"hlif_change", 0xFFC09040, 2},{"SAMPLE_BASICS", 0xFF8C7A5A, 0},  {"SAMPLE_SWIFT_STEP", 0xFF5A7AB0, 2},  {"sm_twohand", 0xFF4A6AA0, 2},
               {"sm_recovery", 0xFF58A070, 1}, {"SAMPLE_STRIKE", 0xFFC05040, 3},  {"SAMPLE_WARD", 0xFFD08030, 0},
               {"SAMPLE_SPARK", 0xFFD04060, 1},  {"sm_endure", 0xFF9060B0, 2}, {"tf_double", 0xFF408080, 3}};
  for (const auto& i : icons) b[kUi + "item\\" + i.name + ".bmp"] = Icon(i.colour, i.mark);
}

// Builds a skill whose other values follow from its arguments. It can be raised while level is
// below maxLevel, so 9 of 9 can't and 0 of 10 can. baseLevel starts equal to level, so no raise is
// planned yet. Each pair in needs is a required skill's id and the level it must have.
state::SkillEntry Skill(int32_t id, const char* idName, int32_t position, int32_t level, int32_t maxLevel,
                        int32_t type, std::vector<std::pair<int32_t, int32_t>> needs = {}) {
  state::SkillEntry e;
  e.skillId = id, e.idName = idName, e.treePosition = position, e.level = level, e.baseLevel = level;
  e.maxLevel = maxLevel, e.learnable = true, e.upgradable = level < maxLevel, e.targetType = type;
  // A type of 0 is a passive skill and costs nothing. Others cost 8 plus the last two digits of
  // the id: skill 5 costs 13 and skill 8001 costs 9.
  e.spCost = type ? 8 + id % 100 : 0, e.needs = std::move(needs);
  return e;
}

// Answers the skill windows from fixed lists. Calls change just the use levels here, while the
// carried items are filled from outside by OpenIdentifyList.
class SceneSkillTree : public ui::FakeSkillTreeData {
 public:
  SceneSkillTree() {
    pages[0] = {Skill(1, "SAMPLE_BASICS", 0, 9, 9, 0)};
    // The third argument is the place in a grid seven columns wide, so 15 is column 1 of row 2,
    // straight below 8 and above nothing else in its column. SkillTreeScene computes its mouse
    // point from the 15 of skill 7; move the skill and that point has to move with it.
    pages[1] = {Skill(2, "SAMPLE_SWIFT_STEP", 0, 10, 10, 0),
                Skill(3, "sm_twohand", 1, 3, 10, 0, {{2, 1}}),
                Skill(4, "sm_recovery", 7, 5, 10, 0),
                Skill(5, "SAMPLE_STRIKE", 8, 7, 10, 1),
                Skill(6, "SAMPLE_WARD", 14, 0, 10, 1),
                Skill(7, "SAMPLE_SPARK", 15, 2, 10, 4, {{5, 5}}),
                Skill(8, "sm_endure", 21, 0, 10, 4, {{6, 5}})};
    extra = {Skill(50, "tf_double", 0, 1, 1, 1)};
    // The companion's skills have no place in the tree, hence the -1. The first entry is the one
    // SkillWindowsScene describes.
    homun = {Skill(8001, "SAMPLE_PAW", -1, 3, 5, 4), Skill(8002, "SAMPLE_HUDDLE", -1, 1, 5, 4),
             Skill(8003, "hlif_brain", -1, 0, 5, 0), Skill(8004, "hlif_change", -1, 2, 3, 4)};
  }
  std::vector<state::SkillEntry> CompanionSkills(state::SkillOwner owner) override {
    return owner == state::SkillOwner::Homunculus ? homun : std::vector<state::SkillEntry>{};
  }
  int32_t CompanionSkillPoints(state::SkillOwner) override { return 2; }
  // Reading through [] adds a 0 for an id not yet set, so the first question answers level 0. The
  // owner isn't part of the key: two owners with the same skill id would share one level.
  int32_t CompanionUseLevel(state::SkillOwner, int32_t id) override { return useLevels[id]; }
  void SetCompanionUseLevel(state::SkillOwner, int32_t id, int32_t level) override { useLevels[id] = level; }
  // Just the skill that SkillWindowsScene opens has a text; other ids answer with no value.
  std::optional<std::string> SkillDescription(int32_t id, bool) override {
    if (id != 8001) return std::nullopt;
    return std::string("Healing Touch\nMax Level: 5\nType: ^0000FFSupport^000000\nRestores the HP of its master.");
  }
  std::string SkillIdName(int32_t id) override {
    for (const auto& [page, skills] : pages)
      for (const state::SkillEntry& e : skills)
        if (e.skillId == id) return e.idName;
    for (const state::SkillEntry& e : homun)
      if (e.skillId == id) return e.idName;
    // Skill 28 is in neither list searched above but is offered in the spell list, so its name is
    // given here. It matches the SAMPLE_MEND bitmap.
    return id == 28 ? "SAMPLE_MEND" : "";
  }
  std::vector<state::SkillEntry> TreePage(int page) override {
    // Uses find and not [], so that asking for a tab without skills, such as 2 or 3, gives an
    // empty list and adds no page.
    auto it = pages.find(page);
    return it == pages.end() ? std::vector<state::SkillEntry>{} : it->second;
  }
  std::vector<state::SkillEntry> Extra() override { return extra; }
  ITEM_INSTANCE InventoryItem(int32_t index) override {
    auto it = carried.find(index);
    // An index that isn't carried gives a default item, not an error.
    return it == carried.end() ? ITEM_INSTANCE() : it->second;
  }
  std::map<int32_t, ITEM_INSTANCE> carried;
  // Gives 12 on each call, as nothing in this class spends points.
  int32_t SkillPoints() override { return 12; }
  // Skill 5 is learnt to level 7 and set to be used at 4, so the chosen level differs from the
  // learnt one on screen. IsLevelUseSkill names the same id, and the two should change together.
  int32_t SelectedLevel(int32_t id) override { return id == 5 ? 4 : 0; }
  bool IsLevelUseSkill(int32_t id) override { return id == 5; }
  int32_t BaseJob() override { return 1; }
  ui::SkillTreeFigure PlayerFigure() override {
    ui::SkillTreeFigure figure;
    figure.bodyAct = "skilltree\\body.act", figure.bodySpr = "skilltree\\body.spr";
    figure.headAct = "skilltree\\head.act", figure.headSpr = "skilltree\\head.spr";
    return figure;
  }
  // Key 1 is also what BaseJob returns. Both answers have four entries, one for each tab, and the
  // job's unused tabs hold empty names.
  std::vector<std::string> TabNames(int32_t key) override {
    if (key == 1) return {"Novice", "Swordman", "", ""};
    return {"Basic", "First", "Second", "Third"};
  }
  std::string SkillName(int32_t id) override {
    static const std::map<int32_t, std::string> names = {
        {1, "Basic Skill"}, {2, "Sword Mastery"}, {3, "Two-Handed Sword Mastery"}, {4, "Increase HP Recovery"},
        {5, "Bash"},        {6, "Provoke"},       {7, "Magnum Break"},             {8, "Endure"},
        {50, "Double Attack"}, {28, "Heal"}, {8001, "Healing Touch"}, {8002, "Urgent Escape"}, {8003, "Brain Surgery"},
        {8004, "Mental Change"}};
    auto it = names.find(id);
    return it == names.end() ? "Skill" : it->second;
  }
  std::map<int, std::vector<state::SkillEntry>> pages;
  std::vector<state::SkillEntry> extra, homun;
  std::map<int32_t, int32_t> useLevels;
};

// Two separate objects keep the layouts apart: the list layout is set on rows alone, so the tree
// scene isn't changed by a list scene run before it. What a caller stores in one isn't seen
// through the other.
SceneSkillTree& Data(bool list) {
  static SceneSkillTree tree, rows;
  rows.SetListLayout(true);
  return list ? rows : tree;
}

// The choice of list decides which data object the windows read. Code that later stores something
// for them has to use the same Data(list).
void Prepare(UiHarness& h, bool list) {
  h.SceneMessages({{283, "스킬목록"}, {284, "스킬포인트 : %d"}, {286, "패시브"},
                   {322, "스킬정보보기"}, {521, "아이템 감정"}, {697, "스펠 리스트"}, {937, "호문클루스 스킬목록"},
                   {1093, "기타"}, {1376, "스킬 설명 보기"}, {2343, "스킬포인트 : "}});
  AddSkillArt(h.Resources());
  AddSkillTreeFigureArt(h.Resources());
  RegisterSkillWindows(h.Mgr().Registry(), &Data(list));
}

}  // namespace

// The tree layout on the first job's tab: Magnum Break hovered (its required
// Bash marked with the level it needs), one click planned (Bash to 5 is
// already met, so Magnum Break goes up by one), the points counting down.
void SkillTreeScene(UiHarness& h) {
  Prepare(h, false);
  UIWindowMgr& m = h.Mgr();
  auto* tree = static_cast<UINewSkillListWnd*>(m.MakeWindow(WindowId::NewSkillList));
  if (!tree) return;
  tree->Move(40, 40);
  tree->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  // Centre of the icon at place 15, in the window's own coordinates, so the move to (40, 40)
  // doesn't count. Column 15 % 7 = 1 gives 68 + 76 + 12 = 156 and row 15 / 7 = 2 gives 112 + 44 +
  // 12 = 168; the 12 is half of a 24-pixel icon.
  const int x = 68 * (15 % 7) + 76 + 12, y = 56 * (15 / 7) + 44 + 12;
  tree->OnMouseHover(x, y);
  tree->OnLBtnUp(x, y);
  tree->OnLBtnUp(x, y);
  h.Frames(3);
}

// The list layout at 330 x 336: rows with icons, levels, costs, a chosen use
// level with its arrows, and raise buttons while points remain.
void SkillListScene(UiHarness& h) {
  Prepare(h, true);
  UIWindowMgr& m = h.Mgr();
  auto* list = static_cast<UINewSkillListWnd*>(m.MakeWindow(WindowId::NewSkillList));
  if (!list) return;
  list->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  list->SendMsg(nullptr, WindowMsg::Resize, 3, 330, 336);
  list->Move(20, 20);
  // Sends the raise button's command id itself, so the scene doesn't depend on where the button
  // lies after the resize.
  list->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kRaise + 2);
  h.Frames(3);
}

namespace {

// The identify list: three carried items to choose from, the second one
// chosen, at (x, y).
void OpenIdentifyList(UiHarness& h, int x, int y) {
  // Needs Prepare(h, false) first, because the items go into Data(false), and the windows must be
  // registered with that same object to find them.
  UIWindowMgr& m = h.Mgr();
  auto& kinds = h.State().m_itemTables.Items();
  const struct {
    int32_t index, id;
    const char *name, *resource;
    uint32_t colour;
  } kCarried[] = {{2, 1201, "Knife", "knife", 0xFF9098A8},
                  {3, 2301, "Cotton Shirt", "cotton_shirt", 0xFFE0D0B0},
                  {4, 5055, "Egg Shell Hat", "hat", 0xFFF0E8C8}};
  for (const auto& c : kCarried) {
    // The identified and unidentified names are the same, as are the resources below, so a row
    // looks alike whichever of the two the window reads.
    kinds[c.id].identifiedName = kinds[c.id].unidentifiedName = c.name;
    kinds[c.id].identifiedResource = kinds[c.id].unidentifiedResource = c.resource;
    const uint32_t colour = c.colour;
    // The resource name set above is also the bitmap's file name here. The lambda's x and y are
    // pixels of the icon and hide the window position of the same names.
    h.Resources().bitmaps[kUi + "item\\" + c.resource + ".bmp"] = Art(24, 24, [colour](int x, int y) {
      const int dx = x - 12, dy = y - 12;
      return dx * dx + dy * dy < 90 ? colour : 0xFFFF00FF;
    });
    ITEM_INSTANCE item;
    item.index = c.index, item.count = 1, item.identified = 1;
    item.SetItemId(c.id);
    Data(false).carried[c.index] = item;
  }
  if (UIWindow* identify = m.MakeWindow(WindowId::ItemIdentify)) {
    // Clearing comes first so that rows don't add up if the window already holds some; the refresh
    // follows once the three rows are in.
    identify->SendMsg(nullptr, WindowMsg::Clear);
    for (int32_t index : {2, 3, 4}) identify->SendMsg(nullptr, WindowMsg::AddRow, 0, index);
    identify->SendMsg(nullptr, WindowMsg::Refresh);
    identify->Move(x, y);
    // y = 70 is 4 pixels into the second row: 34 pixels down to the first row, then one row of 32.
    identify->OnLBtnDown(20, 34 + 32 + 4);
  }
}

}  // namespace

// The homunculus's skill list with raise buttons and a chosen use level, the
// description of its first skill, and the spell choice with a selected row.
void SkillWindowsScene(UiHarness& h) {
  Prepare(h, false);
  UIWindowMgr& m = h.Mgr();
  UIWindow* homun = m.MakeWindow(WindowId::HomunculusSkillList);
  if (!homun) return;
  homun->SendMsg(nullptr, WindowMsg::Resize, 3, 280, 184);
  homun->Move(10, 10);
  homun->OnLBtnDown(50, 17 + 5);
  UIWindow* describe = m.MakeWindow(WindowId::SkillDescribe);
  if (describe) {
    // 8001 is the first companion skill and the one id for which SkillDescription has a text.
    describe->SendMsg(nullptr, WindowMsg::DescribeSkill, 8001, 0, 0, 0);
    describe->Move(10, 220);
  }
  OpenIdentifyList(h, 320, 220);
  UIWindow* spells = m.MakeWindow(WindowId::SpellList);
  if (spells) {
    // Skills 5 and 7 come from the tree's pages; 28 has its names from the special cases in
    // SceneSkillTree.
    for (int id : {5, 7, 28}) spells->SendMsg(nullptr, WindowMsg::AddRow, id);
    spells->Move(320, 10);
    spells->OnLBtnDown(20, 34 + 32 + 4);
  }
  h.Frames(3);
}

// The identify list alone, as "!identify" opens it.
void IdentifyList(UiHarness& h) {
  Prepare(h, false);
  OpenIdentifyList(h, 10, 10);
  h.Frames(3);
}

}  // namespace uiharness
