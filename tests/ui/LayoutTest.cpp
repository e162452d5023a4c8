// Saved window layouts through the settings store, their reading rules and
// the validity rules of the records; the shortcut bar's slots per server and
// character.
#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "harness/UiHarness.h"
#include "platform/SettingsStore.h"
#include "state/ClientState.h"
#include "ui/hotkeys/ShortcutPersistence.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/state/FakeClientState.h"

namespace {

// Two groups of tests run against a settings store in a temporary directory. The first sends
// layout records and single values through the window manager's ReadLayout and WriteLayout, and
// runs the rules that accept or replace a rectangle. The second sends shortcut slots and skill use
// levels through free functions that work on a fake client state or on callbacks, with no window
// manager. ReadLayout and ReadShortCutList return an empty string on success and otherwise a text
// naming the refused value, so tests compare with "" or search that text. Expected defaults hold
// for a 1024 x 768 screen.
const std::string kProgram = "Software\\Tirnavel";
const std::string kKey = kProgram + "\\UIRectInfo";

class Layouts : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so dir must stay above store, whose path
  // comes from it, and h above m, which refers into it. Destruction runs the other way: the store
  // goes before its directory.
  Layouts() : store(dir.Join("settings.json")) {}
  testsupport::TempDir dir;
  platform::SettingsStore store;
  uiharness::UiHarness h{1024, 768};
  UIWindowMgr& m = h.Mgr();
};

// The set folds equal names together: 319 entries less 315 distinct names leaves four repeats.
TEST_F(Layouts, TheStoredOrderNamesEveryValueOnce) {
  std::set<std::string> names;
  for (const LayoutValueSpec& spec : LayoutValueOrder()) names.insert(spec.name);
  EXPECT_EQ(names.size(), 315u);
  EXPECT_EQ(LayoutValueOrder().size(), 319u);  // the detail-level values come twice
}

TEST_F(Layouts, AFirstRunTakesTheDefaults) {
  EXPECT_EQ(m.ReadLayout(store, kProgram), "");
  const WndInfo shop = m.GetLayoutRecord("ITEMSHOPWNDINFO")->Rect();
  EXPECT_EQ((std::array{shop.x, shop.y, shop.width, shop.height}), (std::array{0, 120, 280, 312}));
  // Some defaults are computed from the screen size: this one lies 119 pixels above the bottom
  // edge, at 649, and the navigation window's x is half the width less 136, which is 376.
  EXPECT_EQ(m.GetLayoutValue("SUBCHATWNDST.Y"), 768 - 119);
  EXPECT_EQ(m.GetLayoutValue("ITEMSTOREWNDINFO_5.X"), 60);
  EXPECT_EQ(m.GetLayoutValue("ITEMSTOREWNDINFO_5.Y"), 360);
  EXPECT_EQ(m.GetLayoutValue("NAVIGATIONWNDINFO.X"), 512 - 136);
  EXPECT_EQ(uint32_t(m.GetLayoutValue("M_MINIMAPARGB")), 0xAAFFFFFFu);
}

TEST_F(Layouts, ValuesSurviveARestart) {
  m.ReadLayout(store, kProgram);
  m.GetLayoutRecord("REPLAYRECCONTROLWNDINFO")->SetRect({300, 40, 194, 34});
  m.SetLayoutValue("M_MINIMAPARGB", -1);
  // 0x1200 has a low byte of 0x00, so this nonzero value must read back as 0 below.
  m.SetLayoutValue("BASICINFOWNDINFO.ISFULL", 0x1200);  // only the low byte is kept
  m.SetLayoutValue("M_CHATWNDHEIGHT", 140);
  m.SetLayoutValue("ITEMSTOREWNDINFO_7.X", -5);
  ASSERT_TRUE(m.WriteLayout(store, kProgram));

  uiharness::UiHarness next(1024, 768);
  // A second store opened on the same file stands for the restart. The first is still alive and is
  // never told to save, so the values have to be in the file once WriteLayout returns.
  platform::SettingsStore reloaded(store.FilePath());
  EXPECT_EQ(next.Mgr().ReadLayout(reloaded, kProgram), "");
  const WndInfo rec = next.Mgr().GetLayoutRecord("REPLAYRECCONTROLWNDINFO")->Rect();
  EXPECT_EQ((std::array{rec.x, rec.y, rec.width, rec.height}), (std::array{300, 40, 194, 34}));
  EXPECT_EQ(next.Mgr().GetLayoutValue("M_MINIMAPARGB"), -1);
  EXPECT_EQ(next.Mgr().GetLayoutValue("BASICINFOWNDINFO.ISFULL"), 0);
  EXPECT_EQ(next.Mgr().chatHeight, 140);
  EXPECT_EQ(next.Mgr().GetLayoutValue("ITEMSTOREWNDINFO_7.X"), -5);
  // The graphics settings window's record is the one stored.
  EXPECT_EQ(next.Mgr().GetLayoutValue("DETAILLEVELWNDINFO.W"), 400);
  // The suffix ":1" addresses the second record of a name that occurs twice. One stored value
  // serves both, so both must show the same width.
  EXPECT_EQ(next.Mgr().GetLayoutValue("DETAILLEVELWNDINFO:1.W"), 400);
}

// The stored minimap zoom is the bits of a float, as hostile as any stored
// value: what is no number reads as 1, the rest is held within 1 to 4.
TEST_F(Layouts, TheStoredMinimapZoomIsHeldToItsRange) {
  // Infinity gives 1 and not 4, so the test for a usable number has to come before the limiting to
  // the range. A missing value is all zero bits, that is 0.0, and is raised to the lower limit.
  const struct {
    uint32_t bits;
    float zoom;
  } cases[] = {
      {0x40000000u, 2.0f},  // 2.0
      {0x3F000000u, 1.0f},  // 0.5
      {0x41100000u, 4.0f},  // 9.0
      {0x7FC00000u, 1.0f},  // a NaN
      {0x7F800000u, 1.0f},  // infinity
      {0xFF800000u, 1.0f},  // minus infinity
      {0x00000000u, 1.0f},  // a missing value
  };
  for (const auto& c : cases) {
    // The cast keeps the bit pattern; converting the float's value instead would turn 2.0 into the
    // integer 2, whose bits are a tiny float.
    m.SetLayoutValue("m_minimapZoomWnd", int32_t(c.bits));
    EXPECT_FLOAT_EQ(m.MinimapZoom(), c.zoom) << std::hex << c.bits;
  }
}

TEST_F(Layouts, ReadingRules) {
  store.CreateKey(kKey);
  auto put = [&](const char* name, uint32_t value) {
    store.SetValue(kKey, name, platform::SettingValue::FromDword(value));
  };
  // This colour is replaced by the default 0xAAFFFFFF, whereas -1 (0xFFFFFFFF) survives in the
  // restart test, so a set top bit alone is no ground for refusal.
  put("M_MINIMAPARGB", 0x80FFFFFF);
  // With a stored count of 7, neither the count nor the two item store positions after it are
  // taken: they read 8, 210 and 360.
  put("ITEMSTOREWNDNUM", 7);
  put("ITEMSTOREWNDINFO_0.X", 999);
  put("ITEMSTOREWNDINFO.X", 5);
  put("SHORTCUTWNDINFO.X", 44);  // without .SHOW the whole record takes its default
  put("MINIMAPWNDINFO.X", 17);   // the others keep the minimap defaults
  ASSERT_EQ(m.ReadLayout(store, kProgram), "");
  EXPECT_EQ(uint32_t(m.GetLayoutValue("M_MINIMAPARGB")), 0xAAFFFFFFu);
  // The key exists but holds none of these three values. Each falls back to its own default, so
  // absence must not simply read as 0.
  EXPECT_EQ(m.GetLayoutValue("M_ISDRAGALL"), 1);
  EXPECT_EQ(m.GetLayoutValue("M_ISDRAWCOMPASS"), 0);
  EXPECT_EQ(m.GetLayoutValue("MESSENGERGROUPWNDINFO.RADIO"), 1);
  EXPECT_EQ(m.GetLayoutValue("ITEMSTOREWNDINFO_0.X"), 210);
  EXPECT_EQ(m.GetLayoutValue("ITEMSTOREWNDINFO.X"), 360);
  EXPECT_EQ(m.GetLayoutValue("ITEMSTOREWNDNUM"), 8);
  EXPECT_EQ(m.GetLayoutValue("SHORTCUTWNDINFO.X"), 0);
  EXPECT_EQ(m.GetLayoutValue("SHORTCUTWNDINFO.SHOW"), 1);
  EXPECT_EQ(m.GetLayoutValue("MINIMAPWNDINFO.X"), 17);
  EXPECT_EQ(m.GetLayoutValue("MINIMAPWNDINFO.Y"), 190);
  m.WriteLayout(store, kProgram);
  // Writing stores the corrected count, so the 7 put in above is gone from the store afterwards.
  EXPECT_EQ(store.GetValue(kKey, "ITEMSTOREWNDNUM")->AsDword(), 8u);
}

TEST_F(Layouts, AValueOfTheWrongSizeRefusesTheWholeSet) {
  store.CreateKey(kKey);
  // This well-formed value is there to show that reading and applying are separate steps: it must
  // not reach the manager when another value of the set is refused.
  store.SetValue(kKey, "CHOOSEWNDINFO.X", platform::SettingValue::FromDword(3));
  for (const platform::SettingValue& bad :
       {platform::SettingValue::FromString("12345678901234567890123456789012"),
        platform::SettingValue::FromBinary("\x01\x02", 2)}) {
    store.SetValue(kKey, "SAYDIALOGWNDINFO.W", bad);
    // A new manager for each bad value keeps the first round from influencing the second; the
    // store is shared and its bad value is overwritten.
    uiharness::UiHarness fresh(1024, 768);
    const std::string error = fresh.Mgr().ReadLayout(store, kProgram);
    EXPECT_NE(error.find("SAYDIALOGWNDINFO.W"), std::string::npos) << error;
    EXPECT_EQ(fresh.Mgr().GetLayoutValue("CHOOSEWNDINFO.X"), 200);  // nothing read was applied
    EXPECT_EQ(fresh.Mgr().GetLayoutValue("SAYDIALOGWNDINFO.W"), 280);
  }
}

TEST_F(Layouts, RulesRejectUnusableRecords) {
  m.ReadLayout(store, kProgram);
  struct Case {
    const char* record;
    WndInfo rect;
    bool accepted;
  };
  // The right edge is x plus width and may equal the screen width: 744 + 280 = 1024 passes, 745 +
  // 280 = 1025 does not.
  const Case cases[] = {
      {"ITEMSHOPWNDINFO", {0, 120, 100, 100}, false},        // below 280 x 120
      {"ITEMSHOPWNDINFO", {1024 - 280, 0, 280, 120}, true},  // touches the right edge
      {"ITEMSHOPWNDINFO", {1024 - 279, 0, 280, 120}, false}, // one pixel past it
      {"ITEMSHOPWNDINFO", {0, -1, 280, 120}, false},
      {"CHOOSEWNDINFO", {0, 0, 281, 120}, false},            // exactly 280 x 120
      {"BOOKINGWNDINFO", {0, 0, 152, 199}, true},
      {"BOOKINGWNDINFO", {0, 0, 151, 199}, false},
      {"SHORTCUTWNDINFO", {0, 0, 290, 137}, false},
      {"GUILDHELPERWNDINFO", {0, 0, 0, 10}, false},
  };
  for (const Case& c : cases) {
    LayoutRecord* record = m.GetLayoutRecord(c.record);
    // The whole rectangle is set before each check because a refused one is replaced inside the
    // record, which the manager keeps between cases.
    record->SetRect(c.rect);
    EXPECT_EQ(record->Validate(), c.accepted) << c.record << " " << c.rect.x << "," << c.rect.width;
  }
  LayoutRecord* shop = m.GetLayoutRecord("ITEMSHOPWNDINFO");
  shop->SetRect({0, 120, 100, 100});
  // Validate also repairs: a refused record returns to its default size of 280 x 312, not to the
  // smallest allowed size of 280 x 120.
  shop->Validate();
  EXPECT_EQ(shop->Rect().width, 280);
  EXPECT_EQ(shop->Rect().height, 312);
  WndInfo nav{2000, -5, 10, 10};
  ClampNavigationLayout(nav, false, 1024, 768);
  // The size is corrected before the position: x is limited with the new width, 1024 - 228 = 796.
  // The old width of 10 would have given 1014.
  EXPECT_EQ((std::array{nav.x, nav.y, nav.width, nav.height}), (std::array{1024 - 228, 0, 228, 338}));
}

// --- the shortcut bar ---

class Shortcuts : public ::testing::Test {
 protected:
  // "nothing" is the text of an empty slot. Filling the state with it lets a test tell an
  // untouched slot from one that was read.
  Shortcuts() : store(dir.Join("settings.json")) {
    for (auto& name : state.Skills().shortcutSlotNames) name = "nothing";
  }
  // Stores a slot as the text and level pair. Calls follow one another on the same key, so
  // creating an existing key must keep the values already in it.
  void Put(int slot, const platform::SettingValue& text, int32_t level = 0) {
    const std::string key = ShortcutKeyPath(kProgram, owner.serverName);
    store.CreateKey(key);
    store.SetValue(key, ShortcutTextName(slot, owner), text);
    store.SetValue(key, ShortcutLevelName(slot, owner), platform::SettingValue::FromDword(uint32_t(level)));
  }
  testsupport::TempDir dir;
  platform::SettingsStore store;
  FakeClientState state;
  ShortcutOwner owner{"Odin", 2, 1};
};

TEST_F(Shortcuts, ValueAndKeyNames) {
  // The slot and the owner's two numbers are joined without a separator: 11, 2, 1 and 1, 12, 1
  // both give "1121". Saved settings are found by these names, so changing the scheme would lose
  // them.
  EXPECT_EQ(ShortcutTextName(11, {"", 2, 1}), "SITEM1121");
  EXPECT_EQ(ShortcutTextName(1, {"", 12, 1}), "SITEM1121");
  EXPECT_EQ(ShortcutLevelName(3, {"", 0, 2}), "S_SKILL_USE_LEVEL302");
  EXPECT_EQ(ShortcutKeyPath(kProgram, "비크모르 1"), ShortcutKeyPath(kProgram, "새 비크모르"));
  EXPECT_EQ(ShortcutKeyPath(kProgram, "Odin"), kProgram + "\\ShortcutItem\\Odin");
}

TEST_F(Shortcuts, SlotsSurviveAndANameIsKeptOncePerPage) {
  state.Skills().shortcutSlotNames[0] = "Red Potion";
  state.Skills().shortcutSlotNames[9] = "#skill";
  state.Skills().shortcutSlotKeys[9] = 5;
  state.Skills().shortcutSlotNames[20] = std::string(40, 'a');  // cut to 31 bytes
  ASSERT_TRUE(WriteShortCutList(store, kProgram, owner, state));
  // This state is not prefilled, so "nothing" in its slot 1 below comes from the read.
  FakeClientState next;
  EXPECT_EQ(ReadShortCutList(store, kProgram, owner, next), "");
  EXPECT_EQ(next.Skills().shortcutSlotNames[0], "Red Potion");
  EXPECT_EQ(next.Skills().shortcutSlotNames[1], "nothing");
  EXPECT_EQ(next.Skills().shortcutSlotNames[9], "#skill");
  EXPECT_EQ(next.Skills().shortcutSlotKeys[9], 5);
  EXPECT_EQ(next.Skills().shortcutSlotNames[20], std::string(31, 'a'));

  // Of equal names on one page the last slot wins: 5 keeps "Apple" and 2 is emptied.
  Put(2, platform::SettingValue::FromString("Apple"));
  Put(5, platform::SettingValue::FromString("Apple"));
  Put(11, platform::SettingValue::FromString("Apple"));  // another page keeps its own
  ASSERT_EQ(ReadShortCutList(store, kProgram, owner, next), "");
  EXPECT_EQ(next.Skills().shortcutSlotNames[2], "nothing");
  EXPECT_EQ(next.Skills().shortcutSlotNames[5], "Apple");
  EXPECT_EQ(next.Skills().shortcutSlotNames[11], "Apple");
  EXPECT_EQ(next.Skills().shortcutPage, 0);
}

TEST_F(Shortcuts, AMissingKeyOrALyingValueLeavesTheSlots) {
  state.Skills().shortcutSlotNames[4] = "Kept";
  EXPECT_EQ(ReadShortCutList(store, kProgram, owner, state), "");
  EXPECT_EQ(state.Skills().shortcutSlotNames[4], "Kept");
  const platform::SettingValue bad[] = {
      platform::SettingValue::FromBinary(std::string(32, 'x').data(), 32),  // no end within 32 bytes
      platform::SettingValue::FromString(std::string(40, 'y')),             // longer than 32 bytes
  };
  for (const platform::SettingValue& value : bad) {
    // Slot 0 is valid, yet must still be "nothing" after the refusal: one bad slot stops all of
    // them from being applied. The error names slot 7 with the owner's 2 and 1, "SITEM721".
    Put(0, platform::SettingValue::FromString("Fine"));
    Put(7, value);
    const std::string error = ReadShortCutList(store, kProgram, owner, state);
    EXPECT_NE(error.find("SITEM721"), std::string::npos) << error;
    EXPECT_EQ(state.Skills().shortcutSlotNames[4], "Kept");
    EXPECT_EQ(state.Skills().shortcutSlotNames[0], "nothing");
  }
}

TEST_F(Shortcuts, SkillUseLevelsOnlyForLevelSelectableSkills) {
  const std::string key = kProgram + "\\SkillUseLevelInfo";
  store.CreateKey(key);
  store.SetValue(key, "SK_A3", platform::SettingValue::FromDword(4));
  store.SetValue(key, "SK_B3", platform::SettingValue::FromDword(6));
  store.SetValue(key, "HM_C3", platform::SettingValue::FromDword(2));
  std::map<int, int32_t> levels;
  // The sink's callbacks give a skill's name, say whether its level can be selected, and receive
  // the level. The value name is the skill's name followed by the number passed to the read, so
  // "SK_A" with 3 is "SK_A3".
  SkillUseLevelSink sink{[](int id) -> std::string {
                           return id == 1 ? "SK_A" : id == 2 ? "SK_B" : id == 8001 ? "HM_C" : "";
                         },
                         [](int id) { return id != 2; }, [&](int id, int32_t level) { levels[id] = level; }};
  ReadSkillUseLevels(store, kProgram, 3, sink);
  // The size is checked first because looking up a missing id in a std::map adds it. The 6819
  // entries also show that ids without a stored value are reported.
  EXPECT_EQ(levels.size(), 6500u + 61u + 258u);
  EXPECT_EQ(levels[1], 4);
  // A 6 is stored for this skill, but the second callback answers no for id 2, so it must not come
  // through.
  EXPECT_EQ(levels[2], 0);
  EXPECT_EQ(levels[8001], 2);
}

}  // namespace
