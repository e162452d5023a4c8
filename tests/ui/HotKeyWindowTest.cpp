// The hot-key settings window and the hot-key guide over faked hot-key
// scripts: keys becoming bindings of the selected row (Esc clearing, the
// chat-input row refusing lone keys), duplicates, pages, defaults, saving,
// and the guide's binding texts and highlighted caps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "3dlib/text/DC.h"
#include "MessageTexts.h"
#include "UiFixture.h"
#include "harness/BoxFont.h"
#include "script/MsgStringTable.h"
#include "ui/controls/UIButton.h"
#include "ui/hotkeys/UIHotKeyWnd.h"
#include "platform/text/CodePage.h"
#include "ui/hotkeys/UIHotkeyGuideWnd.h"
#include "ui/overlay/UIBalloons.h"
#include "fakes/ui/hotkeys/HotKeyWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using ui::HotKeyBinding;

// Scripts with groups of given sizes; slot = index; every entry has an action
// "g<group>s<slot>" and no key unless one is set.
class FakeHotKeyScripts : public ui::FakeHotKeyWindowServices {
 public:
  int GroupSize(int group) override { return sizes[group & 3]; }
  int SlotIndex(int group, int index) override { return index < sizes[group & 3] ? index : -1; }
  HotKeyBinding Binding(int group, int slot) override {
    if (slot < 0) return {};
    auto it = keys.find({group, slot});
    HotKeyBinding b = it != keys.end() ? it->second : HotKeyBinding{};
    b.action = "g" + std::to_string(group) + "s" + std::to_string(slot);
    return b;
  }
  bool KeyText(int32_t key, int32_t modifier, std::string* text) override {
    if (key == 999) return false;
    *text = (modifier ? "M" + std::to_string(modifier) + "+" : std::string()) + "K" + std::to_string(key);
    return true;
  }
  bool TableBinding(Table table, int group, int slot, HotKeyBinding* out) override {
    if (table == Table::kUser) {
      *out = Binding(group, slot);
      return true;
    }
    *out = {table == Table::kOriginal ? 100 + slot : 200 + slot, 0, "d", Binding(group, slot).action};
    return true;
  }
  void ChangeUserHotKey(int group, int slot, const std::string& action, int32_t key, int32_t modifier) override {
    changed.emplace_back(group, slot, action, key, modifier);
  }
  bool SaveUserHotKeys(const std::string& fileName) override {
    savedTo = fileName;
    return true;
  }
  void CountChange() override { ++changes; }

  int sizes[4] = {9, 40, 5, 9};
  std::map<std::pair<int, int>, HotKeyBinding> keys;
  std::vector<std::tuple<int, int, std::string, int32_t, int32_t>> changed;
  std::string savedTo;
  int changes = 0;
};

class HotKeyWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterHotKeyWindows(m.Registry(), &scripts);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIHotKeyWnd* Make() {
    wnd = Open(new UIHotKeyWnd(scripts), 460, 460);
    wnd->SetId(UIHotKeyWnd::kWindowId);
    m.SetNamedWindow(UIHotKeyWnd::kWindowId, wnd);
    m.RegisterWindowId(UIHotKeyWnd::kWindowId, wnd);
    return wnd;
  }
  // Selects row r of the shown page on tab t and presses a key.
  bool Assign(int tab, int row, uint32_t key, uint32_t modifier = 0, int keyClass = UIHotKeyWnd::kUsable) {
    if (wnd->Group() != UIHotKeyWnd::GroupOfTab(tab)) wnd->SelectTab(tab);
    wnd->SelectRow(row);
    return wnd->AssignKey(keyClass, key, modifier);
  }
  HotKeyBinding Pending(int group, int slot) {
    auto it = wnd->Pending(group).find(slot);
    return it == wnd->Pending(group).end() ? HotKeyBinding{} : it->second;
  }
  std::string PromptText() {
    UITransBalloonText* prompt = wnd->Prompt();
    return prompt && !prompt->Lines().empty() ? prompt->Lines()[0] : std::string();
  }

  FakeHotKeyScripts scripts;
  UIHotKeyWnd* wnd = nullptr;
};

TEST_F(HotKeyWindowTest, AKeyBindsTheSelectedRowAndEscClearsIt) {
  scripts.keys[{0, 2}] = {112, 0, "F1", ""};
  Make();
  EXPECT_FALSE(wnd->AssignKey(UIHotKeyWnd::kUsable, 'Q', 0)) << "no row selected";
  ASSERT_TRUE(Assign(0, 3, 'Q', 17));
  EXPECT_EQ(Pending(0, 3), (HotKeyBinding{'Q', 17, "M17+K81", "g0s3"}));
  EXPECT_EQ(wnd->GetRowEntry(0, 3).text, "M17+K81");
  // Esc (the router's class 0) clears the binding: the cell shows "none".
  ASSERT_TRUE(Assign(0, 2, 27, 0, 0));
  const HotKeyBinding cleared = wnd->GetRowEntry(0, 2);
  EXPECT_EQ(cleared, (HotKeyBinding{0, 0, "", "g0s2"}));
  EXPECT_EQ(wnd->KeyCellText(cleared), h.State().MsgStrings().Text(1518));
  // A key the scripts cannot name keeps no text: "unnamed".
  ASSERT_TRUE(Assign(0, 4, 999));
  EXPECT_EQ(wnd->KeyCellText(wnd->GetRowEntry(0, 4)), h.State().MsgStrings().Text(1700));
  // Classes 1 (ignore), 2 and 3 (refused) bind nothing.
  EXPECT_FALSE(Assign(0, 5, 'W', 0, UIHotKeyWnd::kIgnore));
  EXPECT_FALSE(Assign(0, 5, 16, 0, UIHotKeyWnd::kLoneKey));
  EXPECT_EQ(PromptText(), h.State().MsgStrings().Text(1487));
  EXPECT_TRUE(wnd->Pending(0).count(5) == 0);
  // Cancel drops every pending change.
  wnd->SendMsg(nullptr, WindowMsg::Command, 180);
  EXPECT_TRUE(wnd->Pending(0).empty());
  EXPECT_EQ(wnd->GetRowEntry(0, 2).key, 112);
}

TEST_F(HotKeyWindowTest, TheChatInputRowTakesNoLoneSpaceOrTypedKey) {
  Make();
  struct Case {
    uint32_t key, modifier;
    bool bound;
    int prompt;  // 0: none
  };
  const Case cases[] = {
      {32, 0, false, 1487},   // Space alone
      {144, 0, false, 1487},  // NumLock alone
      {32, 16, true, 0},      // Shift+Space
      {32, 18, false, 1488},  // Alt+Space
      {16, 0, false, 1488},   // Shift alone
      {'A', 0, false, 1488},  // a key that would be typed into the line
      {'A', 17, false, 1488}, // Ctrl with a letter
      {13, 0, true, 0},       // Enter
      {112, 0, true, 0},      // F1
  };
  for (const Case& c : cases) {
    wnd->SendMsg(nullptr, WindowMsg::Command, 180);
    EXPECT_EQ(Assign(2, UIHotKeyWnd::kChatSwitchSlot, c.key, c.modifier), c.bound) << c.key << "+" << c.modifier;
    if (c.prompt) {
      EXPECT_EQ(PromptText(), h.State().MsgStrings().Text(c.prompt)) << c.key;
      EXPECT_EQ(wnd->Prompt()->LineColours(), std::vector<uint32_t>{0x00FFFFu});
    }
  }
  // Other rows of the group take a plain letter.
  EXPECT_TRUE(Assign(2, 5, 'A'));
}

TEST_F(HotKeyWindowTest, ADuplicateAsksAndYesMovesTheKey) {
  scripts.keys[{1, 7}] = {'Z', 0, "Z", ""};
  scripts.keys[{3, 1}] = {'X', 0, "X", ""};
  Make();
  std::vector<std::string> asked;
  int answer = kAnswerNo;
  AnswerBoxes(asked, answer);
  // The two skill bars share keys without a question.
  EXPECT_TRUE(Assign(0, 0, 'X'));
  EXPECT_TRUE(asked.empty());
  // No keeps the old binding.
  EXPECT_FALSE(Assign(0, 1, 'Z'));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(wnd->GetRowEntry(1, 7).key, 'Z');
  // Yes moves it: the other entry is cleared, its action kept.
  answer = kAnswerYes;
  EXPECT_TRUE(Assign(0, 1, 'Z'));
  EXPECT_EQ(wnd->GetRowEntry(1, 7), (HotKeyBinding{0, 0, "", "g1s7"}));
  EXPECT_EQ(wnd->GetRowEntry(0, 1).key, 'Z');
}

TEST_F(HotKeyWindowTest, FortyEntriesMakeTwoPages) {
  Make();
  wnd->SelectTab(2);
  EXPECT_EQ(wnd->Group(), 1);
  EXPECT_TRUE(wnd->Paging());
  EXPECT_EQ(wnd->PageCount(), 2);
  EXPECT_FALSE(wnd->PreviousArrow()->IsShown());
  EXPECT_TRUE(wnd->NextArrow()->IsShown());
  wnd->SendMsg(nullptr, WindowMsg::Command, 312);
  EXPECT_EQ(wnd->Page(), 2);
  EXPECT_TRUE(wnd->PreviousArrow()->IsShown());
  EXPECT_FALSE(wnd->NextArrow()->IsShown());
  // Row 0 of page 2 is entry 36.
  wnd->SelectRow(0);
  ASSERT_TRUE(wnd->AssignKey(UIHotKeyWnd::kUsable, 112, 0));
  EXPECT_EQ(Pending(1, 36).key, 112);
  // A group of nine has one page and no arrows.
  wnd->SelectTab(0);
  EXPECT_FALSE(wnd->Paging());
  EXPECT_EQ(wnd->Page(), 1);
  EXPECT_FALSE(wnd->NextArrow()->IsShown());
}

// Pressing the tab already shown keeps its page and its row: the paged group
// keeps its arrows, another group's arrows go off.
TEST_F(HotKeyWindowTest, TheTabAlreadyShownKeepsItsPageAndRow) {
  Make();
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 2);
  wnd->SendMsg(nullptr, WindowMsg::Command, 312);
  wnd->SelectRow(3);
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 2);
  EXPECT_EQ(wnd->Page(), 2);
  EXPECT_EQ(wnd->Selected(), 3);
  EXPECT_TRUE(wnd->PreviousArrow()->IsShown());
  // Another group starts at its first page with no row.
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 0);
  EXPECT_EQ(wnd->Page(), 1);
  EXPECT_EQ(wnd->Selected(), -1);
  wnd->SelectRow(1);
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 0);
  EXPECT_EQ(wnd->Selected(), 1);
  EXPECT_FALSE(wnd->PreviousArrow()->IsShown());
  EXPECT_FALSE(wnd->NextArrow()->IsShown());
}

// The page arrows turn the page and leave the row chosen on the page.
TEST_F(HotKeyWindowTest, ThePageArrowsKeepTheRowChosen) {
  Make();
  wnd->SendMsg(nullptr, WindowMsg::TabChanged, 2);
  wnd->SelectRow(3);
  wnd->SendMsg(nullptr, WindowMsg::Command, 312);
  EXPECT_EQ(wnd->Page(), 2);
  EXPECT_EQ(wnd->Selected(), 3);
  wnd->SendMsg(nullptr, WindowMsg::Command, 311);
  EXPECT_EQ(wnd->Page(), 1);
  EXPECT_EQ(wnd->Selected(), 3);
}

TEST_F(HotKeyWindowTest, AClickSelectsTheRowUnderItAndShowsThePromptARowAbove) {
  Make();
  wnd->SelectTab(2);
  const int top = wnd->RowTop(0);
  EXPECT_EQ(wnd->HitTestRow(10, top), 0);
  EXPECT_EQ(wnd->HitTestRow(10, top + 19), 0);
  EXPECT_EQ(wnd->HitTestRow(10, top + 20), 1);
  EXPECT_EQ(wnd->HitTestRow(wnd->GetWidth() / 2 + 1, top + 5 * 20), 18 + 5);
  EXPECT_EQ(wnd->HitTestRow(1, top), -1) << "left of the list";
  EXPECT_EQ(wnd->HitTestRow(10, top - 1), -1) << "above the list";
  wnd->SelectTab(3);  // 5 emotions: rows past them hit nothing
  EXPECT_EQ(wnd->HitTestRow(10, top + 5 * 20), -1);
  wnd->OnLBtnDown(10, top + 3 * 20 + 4);
  EXPECT_EQ(wnd->Selected(), 3);
  ASSERT_NE(wnd->Prompt(), nullptr);
  EXPECT_TRUE(wnd->Prompt()->IsShown());
  EXPECT_EQ(wnd->Prompt()->GetY(), wnd->GetY() + wnd->RowTop(2));
  EXPECT_EQ(PromptText(), h.State().MsgStrings().Text(1486));
  wnd->OnLBtnDown(10, top + 8 * 20 + 4);
  EXPECT_EQ(wnd->Selected(), -1);
  EXPECT_FALSE(wnd->Prompt()->IsShown());
}

TEST_F(HotKeyWindowTest, DefaultsArePendingUntilOkSavesThem) {
  Make();
  wnd->SendMsg(nullptr, WindowMsg::Command, 358);
  EXPECT_EQ(Pending(2, 4).key, 104);
  EXPECT_TRUE(scripts.changed.empty()) << "nothing is applied before OK";
  wnd->SendMsg(nullptr, WindowMsg::Command, 563);
  EXPECT_EQ(Pending(2, 4).key, 204);
  wnd->SendMsg(nullptr, WindowMsg::Command, 180);
  wnd->SelectTab(0);
  ASSERT_TRUE(Assign(0, 1, 'Q'));
  wnd->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(scripts.changes, 1);
  ASSERT_EQ(scripts.changed.size(), 1u);
  EXPECT_EQ(scripts.changed[0], std::make_tuple(0, 1, std::string("g0s1"), int32_t('Q'), int32_t(0)));
  EXPECT_EQ(scripts.savedTo, "SaveData\\UserKeys_s.lua");
}

// The arrow, backspace and menu caps carry Korean symbols in the Korean code
// page; in another code page, which cannot write them, they carry names.
TEST_F(HotKeyWindowTest, TheGuidesSymbolCapsReadInTheClientsCodePage) {
  const int before = platform::GetActiveCodePage();
  const std::pair<int32_t, const char*> caps[] = {{8, "\xA1\xE7"}, {38, "\xA1\xE8"}, {37, "\xA1\xE7"},
                                                  {40, "\xA1\xE9"}, {39, "\xA1\xE6"}, {93, "\xA2\xC7"}};
  const char* names[] = {"Back", "Up", "Left", "Down", "Right", "Menu"};
  for (int codePage : {949, 1252}) {
    SCOPED_TRACE(codePage);
    platform::SetActiveCodePage(codePage);
    auto* guide = Open(new UIHotkeyGuideWnd(scripts), UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight);
    for (size_t i = 0; i < std::size(caps); ++i)
      EXPECT_EQ(guide->KeyCaps().at(caps[i].first).label, codePage == 949 ? caps[i].second : names[i]) << caps[i].first;
    EXPECT_EQ(guide->KeyCaps().at(9).label, "Tab");
  }
  platform::SetActiveCodePage(before);
}

TEST_F(HotKeyWindowTest, TheGuideShowsBindingsAndHighlightsTheHeldActionsCaps) {
  scripts.keys[{1, 47}] = {'Q', 18, "", ""};  // status: Alt + Q
  scripts.keys[{1, 1}] = {13, 0, "", ""};     // equipment: Enter
  scripts.keys[{1, 2}] = {0, 18, "", ""};     // skills: a modifier without a key
  scripts.sizes[1] = 60;
  auto* guide = Open(new UIHotkeyGuideWnd(scripts), UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight);
  EXPECT_EQ(guide->KeyCaps().size(), 99u);
  ASSERT_EQ(guide->Actions().size(), 18u);
  EXPECT_EQ(guide->BindingText(guide->Actions()[0]), "Alt + Q");
  EXPECT_EQ(guide->BindingText(guide->Actions()[2]), "Non");
  EXPECT_EQ(guide->BindingText(guide->Actions()[9]), "Esc") << "the option window is always Esc";

  // Holding the Enter action highlights both Enter caps.
  UIBasicButton* equipment = guide->ActionButtons()[1];
  equipment->SetState(2);
  guide->OnProcess();
  EXPECT_EQ(guide->Highlights(), (std::vector<int32_t>{13}));
  EXPECT_EQ(guide->PressedAction(), 104);
  const auto& enter = guide->KeyCaps().at(13);
  // 75 wide: left, 10 middles, one more to close the 3-pixel rest, right.
  const auto pieces = UIHotkeyGuideWnd::HighlightPieces(enter.a);
  ASSERT_EQ(pieces.size(), 13u);
  EXPECT_EQ(pieces[11].x, 528 + 75 - 12);
  EXPECT_EQ(pieces[12].x, 528 + 75 - 6);
  EXPECT_NE(UIHotkeyGuideWnd::HighlightPieces(enter.b)[0].name.find("bt_enter2"), std::string::npos);
  equipment->SetState(0);
  guide->OnProcess();
  EXPECT_TRUE(guide->Highlights().empty());
  EXPECT_EQ(guide->PressedAction(), UIHotkeyGuideWnd::kNoAction);
  // The unbound action highlights nothing even with a modifier.
  guide->ActionButtons()[2]->SetState(2);
  guide->OnProcess();
  EXPECT_TRUE(guide->Highlights().empty());

  // Labels: centred caps in single precision, right-aligned ones by their offset.
  int x = 0, y = 0;
  UIHotkeyGuideWnd::LabelPlace(guide->KeyCaps().at(65).a, 7, &x, &y);
  EXPECT_EQ(x, 99 + 14);
  EXPECT_EQ(y, 171 + 12);
  UIHotkeyGuideWnd::LabelPlace(enter.a, 30, &x, &y);
  EXPECT_EQ(x, 528 + 75 - 20 - 30);
  UIHotkeyGuideWnd::LabelPlace(guide->KeyCaps().at(107).a, 8, &x, &y);
  EXPECT_EQ(y, 132 + 31);
}

TEST_F(HotKeyWindowTest, TheGuidesSettingsButtonOpensTheSettingsOnItsSecondTab) {
  m.Registry().Register(UIHotKeyWnd::kWindowId, WindowRow{[this](UIWindowMgr&, int) -> UIWindow* { return Make(); }});
  auto* guide = Open(new UIHotkeyGuideWnd(scripts), UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight);
  guide->SetId(UIHotkeyGuideWnd::kWindowId);
  m.RegisterWindowId(UIHotkeyGuideWnd::kWindowId, guide);
  guide->SendMsg(nullptr, WindowMsg::Command, UIHotkeyGuideWnd::kSettingsId);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->Group(), 3) << "tab 1 holds the second skill bar";
}

}  // namespace

namespace {

// The guide's group captions are centred over their keys as drawn text is
// centred anywhere: a caption wider than its place starts left of it, even
// past the window's edge.
TEST_F(HotKeyWindowTest, TheGuidesCaptionsAreCentredOverTheirPlaces) {
  const char* const longCaption = "A much longer group caption";
  const char* const rightCaption = "An overlong caption at the right";
  testsupport::LoadMessageTexts(h.State().MsgStrings(), {{3129, longCaption}, {3045, "B"}, {3130, "Skills"},
                                                         {3131, "Keys"}, {3132, "C"}, {3133, "D"},
                                                         {3139, rightCaption}, {3140, "E"}, {3148, "Key settings"}});
  for (const char* look : {"normal", "over", "press"})
    h.Resources().bitmaps[std::string("유저인터페이스\\hotkey_guide\\bt_keysettings_") + look + ".bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(150, 24, [](int, int) { return 0xFF808080u; });
  auto* guide = Open(new UIHotkeyGuideWnd(scripts), UIHotkeyGuideWnd::kWidth, UIHotkeyGuideWnd::kHeight);
  h.KeepTexts();
  h.Frames(1);
  // The key-settings button's caption is drawn as any text button's: a
  // light copy (0xD7D7D7) one pixel down and right under the text itself.
  const UIWindow* settings = nullptr;
  for (const UIWindow* child : guide->GetChildren())
    if (child->GetId() == UIHotkeyGuideWnd::kSettingsId) settings = child;
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(settings->GetSurface(), nullptr);
  const CDCBitmap& face = *settings->GetSurface();
  const uint32_t* pixels = face.GetPixels();
  const size_t count = size_t(settings->GetWidth()) * size_t(settings->GetHeight());
  EXPECT_TRUE(std::any_of(pixels, pixels + count, [](uint32_t p) { return (p & 0xFFFFFF) == 0xD7D7D7u; }));
  const struct {
    int x, y, width, size;
    std::string text;
  } captions[] = {
      {4, 32, 75, 12, std::string(longCaption) + " / B"}, {207, 34, 159, 11, "Skills"}, {604, 32, 75, 12, "Keys"},
      {791, 313, 102, 12, "C / D"}, {770, 346, 55, 12, rightCaption}, {859, 346, 55, 12, "E"},
  };
  for (const auto& c : captions) {
    SCOPED_TRACE(c.text);
    const int expected = int(float(c.x) + float(c.width - uiharness::BoxTextWidth(c.text, c.size)) * 0.5f);
    int found = 0;
    for (const auto& t : h.ShownTexts())
      if (t.drawn.text == c.text && t.drawn.y == c.y) {
        ++found;
        EXPECT_EQ(t.drawn.x, expected);
      }
    EXPECT_EQ(found, 1);
  }
  EXPECT_LT(int(float(4) + float(75 - uiharness::BoxTextWidth(captions[0].text, 12)) * 0.5f), 0)
      << "the first caption is wider than its place";
}

}  // namespace
