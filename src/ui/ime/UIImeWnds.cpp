/*
 * Lays out and draws the input method's windows from text handed to them or read from the language
 * object. The candidate and composition windows copy what a message brings, resize themselves to
 * fit and ask for a redraw; their OnDraw then works from the copy alone. The key-stroke window
 * keeps no text and reads it at each draw. The language kind decides the candidate layout, so
 * sizing and drawing must agree on it.
 */
#include "ui/ime/UIImeWnds.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/WindowParts.h"

namespace ui {

int ImeLanguageKind(int languageType) {
  return languageType == 0 || languageType == 2 || languageType == 3 || languageType == 4 ? languageType : 1;
}

// For selected 20 of 23 the page starts at 18: selection 2, page 2, last page 2 and count 5. An
// empty list returns all zeros, and that early return also keeps the clamp's upper bound from
// falling below its lower one.
CandidatePage CandidatePageOf(int32_t selected, int32_t total) {
  CandidatePage page;
  if (total <= 0) return page;
  selected = std::clamp(selected, 0, total - 1);
  const int32_t first = selected / 9 * 9;
  page.selection = selected - first;
  page.page = selected / 9;
  page.lastPage = (total - 1) / 9;
  page.count = std::min(total, first + 9) - first;
  return page;
}

}  // namespace ui

namespace {

constexpr int kFace = 0, kSize = 12;
constexpr int kCounterLine = 20;
constexpr uint32_t kBlack = 0x000000, kSelected = 0x0000FF, kArrowOn = 0xFF9F70, kArrowOff = 0xD2D2D2;

// Uses the same font, size and style arguments as Draw; if the two differed, the measured widths
// would no longer fit the drawn text.
int Width(UIWindow& w, const std::string& text) { return w.GetTextWidth(text, -1, kFace, kSize, false, false); }

void Draw(UIWindow& w, int x, int y, const std::string& text, uint32_t colour) {
  w.DrawText(x, y, text, -1, kFace, kSize, colour, false, false);
}

}  // namespace

std::string UICandidateWnd::Line(int i, const std::string& text) { return std::to_string(i + 1) + " " + text; }

intptr_t UICandidateWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message != WindowMsg::CandidateText) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // The argument is a pointer carried as an integer. Texts and page are copied, so the sender's
  // message is not needed after the call; null leaves the shown page unchanged.
  const auto* shown = reinterpret_cast<const ui::CandidateMsg*>(a1);
  if (!shown) return 0;
  texts_ = shown->texts;
  page_ = shown->page;
  // The count comes from the sender and indexes an array of nine texts, so it is limited here and
  // again in OnDraw.
  const int count = std::clamp(page_.count, 0, 9);
  const bool column = Kind() == 2;
  int width = 22, widest = 0;
  for (int i = 0; i < count; ++i) {
    const int w = Width(*this, Line(i, texts_[size_t(i)])) + 8;
    width += w;
    widest = std::max(widest, w);
  }
  // Each line counts 8 of spacing. Lines of 30 and 40 make a row of 38 + 48 + 22 = 108, but a
  // column of 48 + 22 = 70, as only the widest matters there.
  if (column) width = widest + 22;
  // The column's page counter takes a line of its own under the candidates.
  Resize(width, column ? count * 20 + 14 + kCounterLine : height_);
  Invalidate();
  return 0;
}

void UICandidateWnd::OnDraw() {
  DrawSysBox(0, 0);
  const int kind = Kind();
  const int count = std::clamp(page_.count, 0, 9);
  if (kind == 0 || kind == 3 || kind == 4) {
    int x = 14;
    for (int i = 0; i < count; ++i) {
      const std::string line = Line(i, texts_[size_t(i)]);
      // Korean candidates are drawn without a selection mark; the two Chinese kinds show it by
      // text colour and the Japanese column by a bar behind the text.
      const bool marked = kind != 0 && i == page_.selection;
      Draw(*this, x, 12, line, marked ? kSelected : kBlack);
      x += Width(*this, line) + 8;
    }
    // An arrow has its active colour only when there is a page in that direction. The row's width
    // leaves room for both: the last text ends 16 before the right edge and the arrow begins at
    // 14.
    FillTriangle(8, 18, 14, 10, 14, 26, page_.page > 0 ? kArrowOn : kArrowOff);
    FillTriangle(width_ - 8, 18, width_ - 14, 10, width_ - 14, 26,
                 page_.page < page_.lastPage ? kArrowOn : kArrowOff);
  } else if (kind == 2) {
    int y = 12;
    for (int i = 0; i < count; ++i) {
      const std::string line = Line(i, texts_[size_t(i)]);
      if (i == page_.selection) FillRect(8, y - 2, Width(*this, line) + 4, 16, ui_art::ColorChip(*this, 6, 2));
      Draw(*this, 10, y, line, kBlack);
      y += 20;
    }
    char counter[32];
    // Page indexes count from 0 and are shown from 1. After the loop y is already one line below
    // the last candidate, the line HandleMsg reserved.
    std::snprintf(counter, sizeof counter, "%d / %d", page_.page + 1, page_.lastPage + 1);
    Draw(*this, 110 - Width(*this, counter), y, counter, kBlack);
  }
}

// A text 30 wide needs 50 and gets 56. The minimum matters only for the first step: up to 8 pixels
// of text round to 28, which is raised to 34.
int UICompositionWnd::WidthFor(int textWidth) {
  int w = textWidth + 20;
  w = (w + 27) / 28 * 28;
  return std::max(w, 34);
}

intptr_t UICompositionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message != WindowMsg::CompositionText) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const char* text = reinterpret_cast<const char*>(a1);
  // Null keeps the old text, while an empty string clears it and shrinks the window to its minimum
  // width.
  if (!text) return 0;
  text_ = text;
  const int w = WidthFor(Width(*this, text_));
  if (w != width_) Resize(w, 34);
  Invalidate();
  return 0;
}

void UICompositionWnd::OnDraw() {
  DrawSysBox(0, 0);
  Draw(*this, 10, 12, text_, kBlack);
}

void UIKeyStrokeWnd::OnDraw() {
  if (ui::ImeLanguageKind(LanguageType()) != 4) return;
  FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 2, 2));
  const uint32_t border = ui_art::ColorChip(*this, 22, 2);
  FillRect(0, 0, width_, 1, border);
  FillRect(0, 0, 1, height_, border);
  FillRect(0, height_ - 1, width_, 1, border);
  FillRect(width_ - 1, 0, 1, height_, border);
  const ui::WindowContext* context = Context();
  CLanguage* language = context ? context->keyboard.TextInput() : nullptr;
  if (!language) return;
  language->GetReadingText();
  // Four two-byte cells by phonetic position (initial, medial, final, tone).
  const std::string& cells = language->readingText;
  // Both bytes of a cell must be present. A cell whose first byte is zero is skipped but keeps its
  // place, so the tone stays at x 44 even when earlier cells are empty.
  for (size_t k = 0; k < 4 && 2 * k + 1 < cells.size(); ++k) {
    if (cells[2 * k] == 0) continue;
    Draw(*this, 2 + 14 * int(k), 2, cells.substr(2 * k, 2), kBlack);
  }
}

void RegisterImeWindowClasses(WindowRegistry& registry) {
  registry.RegisterClass("UICandidateWnd", [](int) -> UIWindow* { return new UICandidateWnd(); });
  registry.RegisterClass("UICompositionWnd", [](int) -> UIWindow* { return new UICompositionWnd(); });
  registry.RegisterClass("UIKeyStrokeWnd", [](int) -> UIWindow* { return new UIKeyStrokeWnd(); });
}
