// The input method's windows: the candidate page (a row, or a column for
// Japanese) placed in the screen's corner and sized to its lines, the
// composition window's width steps, and the page of a selection.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "ui/ime/UIImeWnds.h"
#include "ui/manager/WindowParts.h"

namespace {

using uitest::UiTest;

class ImeWindowsTest : public UiTest {
 protected:
  void SetUp() override { RegisterImeWindowClasses(m.Registry()); }
  ui::CandidateMsg Page(int32_t selected, int32_t total) {
    ui::CandidateMsg shown;
    shown.page = ui::CandidatePageOf(selected, total);
    for (int i = 0; i < shown.page.count; ++i) shown.texts[size_t(i)] = "ab";
    return shown;
  }
};

TEST(ImePages, ThePageOfTheSelection) {
  struct Row {
    int32_t selected, total;
    ui::CandidatePage page;
  };
  for (const Row& r : {Row{0, 20, {0, 0, 2, 9}}, Row{19, 20, {1, 2, 2, 2}}, Row{8, 9, {8, 0, 0, 9}},
                       Row{13, 20, {4, 1, 2, 9}}}) {
    const ui::CandidatePage p = ui::CandidatePageOf(r.selected, r.total);
    EXPECT_EQ(std::vector<int32_t>({p.selection, p.page, p.lastPage, p.count}),
              std::vector<int32_t>({r.page.selection, r.page.page, r.page.lastPage, r.page.count}))
        << r.selected << " of " << r.total;
  }
}

TEST_F(ImeWindowsTest, CandidatesFillARowOrAJapaneseColumn) {
  auto* row = dynamic_cast<UICandidateWnd*>(m.MakeWindow(WindowId::Candidate));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(std::vector<int>({row->GetX(), row->GetY(), row->GetWidth(), row->GetHeight()}),
            std::vector<int>({640 - 292, 480 - 34, 292, 34}));
  const int line = row->GetTextWidth(UICandidateWnd::Line(0, "ab"), -1, 0, 12, false, false) + 8;
  ui::CandidateMsg shown = Page(0, 20);
  row->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(&shown));
  EXPECT_EQ(row->GetWidth(), 9 * line + 22);
  EXPECT_EQ(row->GetHeight(), 34);
  h.Frame();  // the arrows and the nine lines draw
  shown = Page(0, 0);
  row->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(&shown));
  EXPECT_EQ(row->GetWidth(), 22);
  m.DeleteWindow(WindowId::Candidate);

  h.SetLanguageType(2);
  auto* column = dynamic_cast<UICandidateWnd*>(m.MakeWindow(WindowId::Candidate));
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(std::vector<int>({column->GetX(), column->GetY(), column->GetWidth(), column->GetHeight()}),
            std::vector<int>({640 - 120, 480 - 212, 120, 212}));
  shown = Page(19, 20);
  column->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(&shown));
  EXPECT_EQ(column->GetWidth(), line + 22);
  EXPECT_EQ(column->GetHeight(), 2 * 20 + 14 + 20);  // and a line for the page counter
  h.Frame();
}

// The window manager's candidate messages (8 and 9) make the candidate
// window and hand it the page block they carry.
TEST_F(ImeWindowsTest, TheManagersCandidateMessagesCarryThePage) {
  for (WindowMgrMsg type : {WindowMgrMsg::CandidateText, WindowMgrMsg::CandidateTextAgain}) {
    SCOPED_TRACE(int(type));
    ui::CandidateMsg shown = Page(13, 20);
    shown.texts[0] = "first";
    m.SendMsg(type, nullptr, reinterpret_cast<intptr_t>(&shown));
    auto* window = dynamic_cast<UICandidateWnd*>(m.GetWindow(WindowId::Candidate));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Texts()[0], "first");
    EXPECT_EQ(std::vector<int32_t>({window->Page().selection, window->Page().page, window->Page().count}),
              std::vector<int32_t>({4, 1, 9}));
    m.SendMsg(WindowMgrMsg::CloseCandidates);
    EXPECT_EQ(m.GetWindow(WindowId::Candidate), nullptr);
  }
}

TEST_F(ImeWindowsTest, CompositionWidthSteps) {
  for (const auto& [text, width] : std::initializer_list<std::pair<int, int>>{{0, 34}, {8, 34}, {9, 56}, {36, 56}, {37, 84}})
    EXPECT_EQ(UICompositionWnd::WidthFor(text), width) << text;
  auto* window = dynamic_cast<UICompositionWnd*>(m.MakeWindow(WindowId::Composition));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(std::vector<int>({window->GetX(), window->GetY(), window->GetWidth()}), std::vector<int>({0, 0, 34}));
  const std::string typed = "abcdefghij";
  window->SendMsg(nullptr, WindowMsg::CompositionText, reinterpret_cast<intptr_t>(typed.c_str()));
  EXPECT_EQ(window->Text(), typed);
  EXPECT_EQ(window->GetWidth(), UICompositionWnd::WidthFor(window->GetTextWidth(typed, -1, 0, 12, false, false)));
  window->SendMsg(nullptr, WindowMsg::CompositionText, 0);  // no text: nothing changes
  EXPECT_EQ(window->Text(), typed);
  h.Frame();
}

// The text being composed is drawn inline by the focused edit: no
// composition window of its own opens while a composition is open.
TEST_F(ImeWindowsTest, ComposingOpensNoCompositionWindow) {
  h.Keyboard().language.compositionText = "\xC7\xD1";
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::Composition), nullptr);
  h.Keyboard().language.compositionText.clear();
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::Composition), nullptr);
}

}  // namespace
