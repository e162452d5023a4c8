#pragma once
// Scroll bars. A bar shows a position inside 0..range as a thumb between two
// arrows and turns presses and thumb drags into messages to its parent: 7
// (vertical) and 8 (horizontal) ask to move by a number of steps and are
// answered with the steps really moved; 9/10 (vertical) and 11/12
// (horizontal) ask for a page back or forward. The bar never moves itself:
// the parent writes the new position back. A bar with range 0 is inactive
// and hands the mouse to its parent. The subclasses only draw differently.
#include <cstdint>
#include <string>

#include "ui/core/UIWindow.h"

class CBitmapRes;

class UIScrollBar : public UIWindow {
 public:
  // Parts of the bar under a point.
  enum Part : int { kNone = -1, kFirstArrow = 0, kTrackBefore = 1, kThumb = 2, kTrackAfter = 3, kSecondArrow = 4 };

  void Resize(int width, int height) override;
  bool IsClickThrough() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  virtual int GetThumbLength();

  using UIWindow::Create;
  // Sizes the bar for the orientation (0 horizontal, 1 vertical) and length,
  // creates it and moves it to (x, y); the parent adds it as a child.
  void Create(int x, int y, int orientation, int length);
  // The same with the arrow size and thickness given; an orientation other
  // than 0 or 1 makes a 0 x 0 bar.
  void CreateEx(int x, int y, int length, int orientation, int arrow, int thick);
  // Stores range, page and total and lowers the position to the range.
  void SetRange(int newRange, int newPage, int newTotal);
  void SetPos(int newPos) { pos = newPos; }
  int GetPos() const { return pos; }
  // The thumb's offset from the inner end of the first arrow (0 with range 0).
  int GetThumbPos();
  int GetFreeTrackLength();
  int HitPart(int x, int y);
  // Along the axis: the width of a horizontal bar, the height otherwise.
  int Length() const { return orientation == 0 ? width_ : height_; }

  uint8_t namedArt = 0;
  std::string firstArrowArt, secondArrowArt, thumbArt, backgroundArt;
  int32_t look = 0;  // 0 normal, 1 over the first arrow, 2 over the second, 3 over the thumb, 6 dragging
  int32_t range = 0;
  int32_t pos = 0;
  int32_t orientation = 1;
  int32_t pressX = 0, pressY = 0;
  int32_t dragDone = 0;
  int32_t total = 0;
  int32_t page = 0;
  int32_t arrowSize = 13;
  int32_t thickness = 13;
  int32_t minimumThumb = 1;
  int32_t horizontalStep = 1, verticalStep = 1;

 protected:
  // Key-colour clear; false when the range is 0 (nothing more to draw).
  bool ClearForDraw(uint32_t colour);
  // The thumb's start along the axis (arrow size + offset).
  int ThumbStart() { return arrowSize + GetThumbPos(); }
  const CBitmapRes* Art(const std::string& name, bool uiPath = true) const;
  // Inactive bars hand the mouse to their parent at the parent's point.
  bool PassInactive(void (UIWindow::*slot)(int, int), int x, int y);
  intptr_t Notify(WindowMsg message, int argument);
  // Draws a thumb from top, middle (every 4 pixels) and bottom pieces.
  void DrawVerticalThumb(const CBitmapRes* top, const CBitmapRes* mid, const CBitmapRes* bottom);
};

// Chat history boxes: arrow 10, a dark track and a grey thumb rectangle.
class UIScrollBar2 : public UIScrollBar {
 public:
  UIScrollBar2() { arrowSize = 10; }
  void OnDraw() override;
};

// Light track, light thumb; loses the 8-pixel minimum after its first draw.
class UIScrollBar3 : public UIScrollBar {
 public:
  UIScrollBar3() { arrowSize = 9; }
  void OnDraw() override;
};

// A thin horizontal bar with a 12-pixel thumb.
class UIScrollBar4 : public UIScrollBar {
 public:
  UIScrollBar4() {
    thickness = 6;
    arrowSize = 0;
  }
  void OnDraw() override;
  int GetThumbLength() override { return 12; }
};

// A vertical bar of eight owner-given bitmaps (names used as given).
class UIScrollBar_Custom : public UIScrollBar {
 public:
  void OnDraw() override;
  void SetArrowArt(const std::string& first, const std::string& second);
  void SetTrackArt(const std::string& top, const std::string& mid, const std::string& bottom);
  void SetThumbArt(const std::string& top, const std::string& mid, const std::string& bottom);

 private:
  std::string trackTop_, trackMid_, trackBottom_, arrowFirst_, arrowSecond_, thumbTop_, thumbMid_, thumbBottom_;
};

// The navigation windows' bar: arrow and thickness 7.
class UIScrollBar_Navi : public UIScrollBar {
 public:
  UIScrollBar_Navi() {
    arrowSize = 7;
    thickness = 7;
  }
  void OnDraw() override;
};

// The quest windows' bar: a one-pixel frame, also while inactive.
class UIDakkQuestScrollBar : public UIScrollBar {
 public:
  UIDakkQuestScrollBar() {
    arrowSize = 12;
    thickness = 9;
  }
  void OnDraw() override;
};
