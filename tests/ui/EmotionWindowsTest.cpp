// The emotion list (87) and the chat macros (86): pages of thirty emotes with
// their page buttons, cells beyond the last emote that take nothing, a click
// that fills the focused macro edit (and nothing when no edit has the focus),
// and saving: every macro into the settings store, only written texts into
// the session's macros.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/emotions/UIEmotionWnds.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/emotions/UIEmotionWndsFakes.h"

namespace uitest {
namespace {

class TestEmotionFacts : public ui::FakeEmotionFacts {
 public:
  int EmotionCount() override { return count; }
  int EmotionAction(int index) override { return index == 3 ? -1 : index; }
  std::string EmotionMsg(int index) override { return "/e" + std::to_string(index); }
  void RequestEmotion(int index) override { requested.push_back(index); }
  std::string Macro(int n) override { return macros[size_t(n)]; }
  void SetMacro(int n, const std::string& text) override { macros[size_t(n)] = text; }
  std::string MacroKeyLabel(int n) override { return n == 1 ? "Ctrl + F2" : ""; }
  int count = 31;
  std::vector<int> requested;
  std::array<std::string, 10> macros{"/!", "/?", "/hi", "", "", "", "", "", "", "/bye"};
};

class EmotionWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterEmotionWindows(m.Registry(), &facts);
    store = std::make_unique<platform::SettingsStore>(dir.Join("settings.json"));
    h.State().SetSettings(store.get());
  }
  void TearDown() override {
    // The windows go before the facts they read and the settings they save to.
    m.RemoveAllWindows();
    h.State().SetSettings(nullptr);
  }
  std::string Stored(const char* name) {
    CRegistryKey key(*store);
    char text[64] = {};
    if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\ShortCutList\\")) return "<none>";
    if (!key.QueryValue(name, REG_SZ, text, 63)) return "<missing>";
    return text;
  }
  testsupport::TempDir dir;
  std::unique_ptr<platform::SettingsStore> store, blocked;
  TestEmotionFacts facts;
};

TEST_F(EmotionWindowsTest, ThirtyOneEmotesMakeTwoPages) {
  auto* w = dynamic_cast<UIEmotionListWnd*>(m.MakeWindow(87));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(), 2);
  EXPECT_LT(w->PreviousButton()->GetX(), 0);
  EXPECT_GE(w->NextButton()->GetX(), 0);
  EXPECT_EQ(w->Emotes()[0]->GetX(), 11);
  EXPECT_EQ(w->Emotes()[5]->GetY(), 28 + 47);  // five per row in 246 pixels
  EXPECT_EQ(w->Emotes()[30]->GetX(), -100);
  EXPECT_EQ(w->Emotes()[3]->currentAction, 0);  // a negative action keeps 0
  w->SendMsg(nullptr, WindowMsg::Command, 312);
  EXPECT_EQ(w->Page(), 2);
  EXPECT_EQ(w->Emotes()[30]->GetX(), 11);
  EXPECT_EQ(w->Emotes()[0]->GetX(), -100);
  EXPECT_GE(w->PreviousButton()->GetX(), 0);
  EXPECT_LT(w->NextButton()->GetX(), 0);
  w->SendMsg(nullptr, WindowMsg::Command, 312);
  EXPECT_EQ(w->Page(), 2);
  // The second cell of page 2 holds no emote: nothing is pointed at or done.
  w->OnMouseMove(11 + 47 + 5, 30);
  EXPECT_EQ(w->Hovered(), -1);
  w->OnLBtnDblClk(11 + 47 + 5, 30);
  w->OnMouseMove(15, 30);
  EXPECT_EQ(w->Hovered(), 0);
  w->OnLBtnDblClk(15, 30);
  EXPECT_EQ(facts.requested, std::vector<int>{30});
}

TEST_F(EmotionWindowsTest, AHugeScriptCountIsCut) {
  facts.count = 1 << 30;
  auto* w = dynamic_cast<UIEmotionListWnd*>(m.MakeWindow(87));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Emotes().size(), size_t(UIEmotionListWnd::kMaxEmotes));
  EXPECT_EQ(w->PageCount(), 34);
}

TEST_F(EmotionWindowsTest, AClickFillsOnlyTheFocusedMacroEdit) {
  auto* macros = dynamic_cast<UIEmotionWnd*>(m.MakeWindow(86));
  ASSERT_NE(macros, nullptr);
  EXPECT_STREQ(macros->Edit(2)->GetText(), "/hi");
  EXPECT_EQ(macros->Label(9)->Text(), "Alt + 0");
  EXPECT_EQ(macros->Label(1)->Text(), "Ctrl + F2");  // the hot-key script's name of the key
  auto* list = dynamic_cast<UIEmotionListWnd*>(m.MakeWindow(87));
  ASSERT_NE(list, nullptr);
  m.SetFocusEdit(macros->Edit(4));
  list->OnMouseMove(15 + 47, 30);
  list->OnLBtnDown(15 + 47, 30);
  EXPECT_STREQ(macros->Edit(4)->GetText(), "/e1");
  m.SetFocusEdit(nullptr);
  list->OnMouseMove(15, 30);
  list->OnLBtnDown(15, 30);
  for (int i = 0; i < 10; ++i) EXPECT_STRNE(macros->Edit(i)->GetText(), "/e0") << i;
}

// Saving writes every edit into the settings store; only a written text
// becomes the macro its key sends this session (an emptied edit keeps the
// session's macro until the next log-in), and nothing at all changes when the
// store's key cannot be made.
TEST_F(EmotionWindowsTest, SavingStoresEveryEditButOnlyWrittenTextsBecomeMacros) {
  const struct {
    int row;
    const char* edit;
    const char* stored;
    const char* macro;
  } cases[] = {{2, "", "", "/hi"}, {3, "/new", "/new", "/new"}, {9, "/bye", "/bye", "/bye"}, {0, "", "", "/!"}};
  auto* macros = dynamic_cast<UIEmotionWnd*>(m.MakeWindow(86));
  ASSERT_NE(macros, nullptr);
  for (const auto& c : cases) macros->Edit(c.row)->SetText(c.edit);
  m.DeleteWindow(86);  // storing the layout saves the macros
  h.Frame();
  ASSERT_EQ(m.GetWindow(86), nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(Stored(std::to_string(c.row).c_str()), c.stored) << c.row;
    EXPECT_EQ(facts.macros[size_t(c.row)], c.macro) << c.row;
  }

  // A store that cannot be written (its folder is a file): no macro changes.
  dir.WriteFile("blocked", "");
  blocked = std::make_unique<platform::SettingsStore>(dir.Join("blocked/settings.json"));
  h.State().SetSettings(blocked.get());
  macros = dynamic_cast<UIEmotionWnd*>(m.MakeWindow(86));
  ASSERT_NE(macros, nullptr);
  macros->Edit(4)->SetText("/later");
  m.DeleteWindow(86);
  h.Frame();
  EXPECT_EQ(facts.macros[4], "");
  h.State().SetSettings(store.get());
}

// Both windows open at their layout record's place and leave their place in
// it when they close, so they open there again.
TEST_F(EmotionWindowsTest, BothWindowsRememberTheirPlaceInTheirLayoutRecord) {
  const struct {
    int window;
    const char* record;
  } cases[] = {{86, "EMOTIONWNDINFO"}, {87, "EMOTIONLISTWNDINFO"}};
  for (const auto& c : cases) {
    LayoutRecord& record = *m.GetLayoutRecord(c.record);
    record.SetRect(120, 90, 246, 260);  // a usable record, as the first run's defaults leave one
    UIWindow* w = m.MakeWindow(c.window);
    ASSERT_NE(w, nullptr) << c.window;
    EXPECT_EQ(w->GetX(), 120) << c.window;
    EXPECT_EQ(w->GetY(), 90) << c.window;
    w->Move(33, 44);
    m.DeleteWindow(c.window);
    h.Frame();
    EXPECT_EQ(record.Get("X"), 33) << c.window;
    EXPECT_EQ(record.Get("Y"), 44) << c.window;
    w = m.MakeWindow(c.window);
    ASSERT_NE(w, nullptr) << c.window;
    EXPECT_EQ(w->GetX(), 33) << c.window;
    EXPECT_EQ(w->GetY(), 44) << c.window;
    m.DeleteWindow(c.window);
    h.Frame();
  }
}

// A record left partly off the screen is set back to the window's default
// place and size when the window is made again.
TEST_F(EmotionWindowsTest, ARecordOffTheScreenIsSetBackToItsDefault) {
  const struct {
    int window;
    const char* record;
    WndInfo expected;
  } cases[] = {{86, "EMOTIONWNDINFO", {200, 150, 375, 280}}, {87, "EMOTIONLISTWNDINFO", {200, 200, 246, 330}}};
  for (const auto& c : cases) {
    LayoutRecord& record = *m.GetLayoutRecord(c.record);
    record.SetRect(m.Context().screen.Width() - 100, 90, c.expected.width, c.expected.height);
    UIWindow* w = m.MakeWindow(c.window);
    ASSERT_NE(w, nullptr) << c.window;
    EXPECT_EQ(w->GetX(), c.expected.x) << c.window;
    EXPECT_EQ(w->GetY(), c.expected.y) << c.window;
    const WndInfo kept = record.Rect();
    EXPECT_EQ(kept.x, c.expected.x) << c.window;
    EXPECT_EQ(kept.width, c.expected.width) << c.window;
    EXPECT_EQ(kept.height, c.expected.height) << c.window;
    m.DeleteWindow(c.window);
    h.Frame();
  }
}

}  // namespace
}  // namespace uitest
