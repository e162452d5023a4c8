#pragma once
// The input method's windows in the game screen: the candidate page
// (window 51, numbered 1-9, one row or, for Japanese, one column), the text
// being composed (window 52) and the phonetic key strokes typed so far for
// traditional Chinese (window 85). They draw what they are handed; the
// program's window procedure and the window manager feed them.
#include <array>
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

namespace ui {

// The input-language kind of a language type: 0 Korean, 2 Japanese,
// 3 simplified and 4 traditional Chinese; 1 stands for every other kind.
int ImeLanguageKind(int languageType);

// One page of candidates, nine at most: the selection within the page, the
// page's index, the last page's index and the count on the page.
struct CandidatePage {
  int32_t selection = 0;
  int32_t page = 0;
  int32_t lastPage = 0;
  int32_t count = 0;
};
// The page that holds the selected candidate of a list of `total`.
CandidatePage CandidatePageOf(int32_t selected, int32_t total);

// What message 65 carries: the nine texts and the page.
struct CandidateMsg {
  std::array<std::string, 9> texts;
  CandidatePage page;
};
}  // namespace ui

class UICandidateWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Candidate;
  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const ui::CandidatePage& Page() const { return page_; }
  const std::array<std::string, 9>& Texts() const { return texts_; }
  // A candidate's line: its number within the page and its text.
  static std::string Line(int i, const std::string& text);

 private:
  int Kind() const { return ui::ImeLanguageKind(LanguageType()); }
  std::array<std::string, 9> texts_;
  ui::CandidatePage page_;
};

class UICompositionWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Composition;
  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  const std::string& Text() const { return text_; }
  // The width for a text of that many pixels: +20, up to a multiple of 28, at least 34.
  static int WidthFor(int textWidth);

 private:
  std::string text_;
};

class UIKeyStrokeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::KeyStroke;
  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnDraw() override;
};

void RegisterImeWindowClasses(WindowRegistry& registry);
