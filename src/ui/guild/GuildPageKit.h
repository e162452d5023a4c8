#pragma once
// What the guild window's list pages share: the scrolled row window (first
// row, rows shown, the scroll bar and its messages 7, 9 and 10), the OK
// button that sends the page's pending edits (shown only to the master with
// edits pending, paused 400 ms after a press) and the drop-down list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/WindowMsg.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;
class UIGuildWnd;
class UIWindow;

namespace ui::guild {

class GuildRowScroll {
 public:
  // Makes the vertical bar at (x, y) of the length, showing `rows` rows.
  void Make(UIGuildWnd& frame, int x, int y, int length, int rows);
  // The bar's range and position for a list of `count` rows.
  void Update(int count);
  // Messages 7 (by a1 rows), 9 (page up), 10 (page down): moves the first
  // row and answers the rows moved; nullopt for other messages.
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, WindowMsg message, intptr_t a1, int count);
  // The wheel: at most three rows (fewer than a page), down for a negative delta.
  void OnWheel(UIGuildWnd& frame, int delta);

  int firstRow = 0;
  int visibleRows = 0;
  bool scrollable = false;
  UIScrollBar* bar = nullptr;
};

class GuildOkButton {
 public:
  static constexpr int kId = 179;
  static constexpr uint32_t kPauseMs = 400;
  void Make(UIGuildWnd& frame);
  // At (width - 61, height - 23) when shown, else off the window.
  void Place(UIGuildWnd& frame, bool show);
  // A press disables the button until the pause has passed.
  void Pressed(uint32_t now);
  void Process(uint32_t now);
  bool Paused() const { return pressTime_ != 0; }
  UIBitmapButton* Button() const { return button_; }

 private:
  UIBitmapButton* button_ = nullptr;
  uint32_t pressTime_ = 0;
};

// A row label of the list pages, made off the window; and shown at a place
// with a text (set, cut to its width, only when it changed).
UIStaticText* AddRowLabel(UIGuildWnd& frame, int width);
void ShowRowLabel(UIStaticText* label, const std::string& text, int x, int y);

// Opens the drop-down list window with the texts, `height` at most per the
// caller, its answers (message 39 with the index) going to the frame, at the
// screen point of a frame point + 1.
UIWindow* OpenDropDown(UIGuildWnd& frame, const std::vector<std::string>& texts, int width, int height, int x, int y);

}  // namespace ui::guild
