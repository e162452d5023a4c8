#pragma once
// The small controls that are no buttons: text labels (passing the mouse on
// to their parent), pictures, check boxes, radio buttons, the vertical tab
// strip, the resize grip of resizable windows and the word display that
// follows an actor on the screen.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/UIWindow.h"

// A text label; the text cut to the label's width shows its full text as tool tip.
class UIStaticText : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  void SetText(const std::string& text, bool outline);
  void SetTextColor(int red, int green, int blue);
  void SetFont(int face, int size, bool bold, bool italic);
  void SetNumber(int number);
  void SetFitText(const std::string& text);
  void SetFitTextWide(const std::string& text);
  void SetTextCut(const std::string& text, bool outline);
  void SetTextAutoSize(const std::string& text, bool outline);
  void SetTextResize(const std::string& text, bool outline);
  void SetTextFitWidth(const std::string& text);

  const std::string& Text() const { return text_; }
  const std::string& FullText() const { return fullText_; }

  int32_t red = 0, green = 0, blue = 0;
  int32_t shadow = 0;
  int32_t outline = 0;
  const uint32_t background = 0xFFFF00FF;
  uint32_t outlineColour = 0x969696;
  int32_t fontSize = 12;
  int32_t fontFace = 0;
  uint8_t bold = 0, italic = 0;

 protected:
  uint32_t TextColour() const { return uint32_t(blue & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 | uint32_t(red & 0xFF); }
  // Text width in the default face (the sizing setters) or the label's face.
  int WidthDefaultFace(const std::string& text) const;
  int WidthOwnFace(const std::string& text) const;
  void PassToParent(void (UIWindow::*slot)(int, int), int x, int y);

  int32_t cut_ = 0;
  std::string text_;
  std::string fullText_;
};

class UIStaticText2 : public UIStaticText {
 public:
  void OnDraw() override;
  virtual void SetTextAutoSize2(const std::string& text, bool outline);
};

class UIStaticText3 : public UIStaticText {
 public:
  void OnDraw() override;
  void SetTextCentered(const std::string& text, bool outline);
  int32_t xOffset = 0;
};

// A picture; state 1 hides it.
class UIStaticBitmap : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  // Stores the name and takes the bitmap's size (the caller creates the window afterwards).
  void SetBitmap(const std::string& name);
  void SetToolTip(const char* text) {
    if (text) toolTip = text;
  }
  void SetToolTipOffset(int x, int y) { toolTipX = x, toolTipY = y; }
  std::string bitmapName;
  std::string toolTip;
  int32_t toolTipX = 0, toolTipY = -20;
  const int32_t passHover = 0;

 private:
  void PassToParent(void (UIWindow::*slot)(int, int), int x, int y);
};

// A check box: its state word is the check state; clicks toggle it and
// report message 6 (id, state) and, when grouped, message 2 (group value).
class UICheckBox : public UIWindow {
 public:
  UICheckBox() { id_ = 208; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void SetBitmaps(const std::string& checkedName, const std::string& uncheckedName);
  void SetBitmapsAndText(const std::string& checkedName, const std::string& uncheckedName, const char* label);
  void FitToText();
  void SetCheck(int state);
  void SetCheckQuiet(int state);
  void SetToolTip(const char* text) {
    if (text) toolTip = text;
  }
  void SetUncheckedToolTip(const char* text) {
    if (text) uncheckedToolTip = text;
  }
  int32_t disabled = 0;
  std::string checkedName, uncheckedName, label;
  std::string toolTip;
  const uint8_t noDraw = 0;
  const uint32_t labelColour = 0;
  const int32_t fontSize = 12;
  int32_t groupValue = -1;
  int32_t groupFlag = 0;
  std::string uncheckedToolTip;

 private:
  void Apply(int state, bool notify);
};

// A radio button: a click asks the parent (message 6 with the value), the
// parent selects with message 13.
class UIRadioBtn : public UIWindow {
 public:
  UIRadioBtn() { id_ = 210; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // The label; the button grows to the label's line height.
  void SetText(const std::string& text);
  std::string label;
  int32_t enabled = 1;
  const int32_t variant = 0;
  int32_t value = 0;
  std::string toolTip;
  std::string selectedName, unselectedName;
  const int32_t fontSize = 12;
  const uint32_t labelColour = 0;
};

// A vertical strip of equal tabs; its state word is the selected tab.
class UITab : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t tabCount = 3;
  int32_t artKind = 0;
};

// The resize grip: dragging it asks the parent for a new size (message 14).
class UIResizer : public UIWindow {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override { (void)x; (void)y; }
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void SetBitmap(const std::string& name);
  void SetColors(uint32_t line, uint32_t fill) {
    Invalidate();
    lineColour = line;
    fillColour = fill;
  }
  // 0 left, 1 right, 2 top, 3 bottom, 4 top-left, 5 top-right, 6 bottom-left, 7 bottom-right.
  void SetDirection(int value) { direction = value; }
  std::string bitmapName;
  int32_t direction = 0;
  uint32_t lineColour = 0xFFFF00FF, fillColour = 0xFFFF00FF;

 private:
  bool Holds() const;
  int32_t pressX_ = 0, pressY_ = 0, parentWidth_ = 0, parentHeight_ = 0;
};

// A small frame window over an actor (message 34: the actor id).
class UIWordDisplayWnd : public UIFrameWnd {
 public:
  void OnCreate(int width, int height) override { (void)width; (void)height; }
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::string text;
  uint32_t actorId = 0;

 private:
  int32_t lastX_ = 0, lastY_ = 0;
};
