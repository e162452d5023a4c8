#pragma once
// Buttons that show a text: the link button of text viewers, chat lines and
// message boxes (UITextButton: a left click reports message 98, a right
// click message 99, each with the control id and the link value), the
// map-link button that starts navigation (UINaviLinkButton), and the caption
// and bitmap buttons of a tree-view node, which report their node with
// messages 97-101 and 107-109.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIButton.h"

class UITextButton : public UIButton {
 public:
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  // Sets the caption and font and sizes the button from the byte length:
  // size x length / 2 (+ 4 when bold) + 12 wide, size + 2 high.
  void SetText(const std::string& text, uint32_t colour, int kind, int size, bool isBold, bool isUnderlined);
  // Sizes the button to the measured caption, cut with "..." to the width.
  void FitText(int maxWidth, int height);
  void FitToCaption();
  // Centres the button in a box of that size starting at its position.
  void CenterIn(int width, int height);
  // Link field n ("" when the button has fewer).
  std::string GetLinkField(size_t n) const { return n < linkFields.size() ? linkFields[n] : std::string(); }
  size_t GetLinkFieldCount() const { return linkFields.size(); }
  int TextWidth() const;

  uint32_t textColour = 0;
  uint32_t normalColour = 0;
  uint32_t overColour = 0;
  const uint32_t outlineColour = 0xFFFFFF;
  uint8_t bold = 0;
  uint8_t underline = 0;
  int32_t fontSize = 12;
  int32_t fontKind = 0;
  int32_t linkValue = 0;
  std::string shownText;
  std::vector<std::string> linkFields;

 protected:
  // A release ending a press of this button: message 98 or 99 when inside.
  void Release(WindowMsg message, int x, int y);
  int Face() const;
};

// A map-position link ("<NAVIL>" map name, two base-62 digits each for x
// and y, "</NAVIL>"); a press asks the navigation to target it.
class UINaviLinkButton : public UITextButton {
 public:
  void OnLBtnDown(int x, int y) override;
  void OpenLink();
  std::string linkText;
  int32_t lineX = 0;  // in a chat history box: the x offset in its row
  int32_t line = 0;   // and the row it lies on
};

// The caption button of a tree-view node.
class UITVTextButton : public UIButton {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;

  void SetText(const std::string& text);
  void FitToCaption();
  void FitToWidth(int width, int height);

  uint8_t background = 0;
  uint8_t highlight = 0;
  uint8_t pressedHere = 0;
  const uint8_t framed = 0;
  int32_t fill = 0;
  const uint32_t frameColour = 0;
  uint32_t fillColour = 0xFFFFFF;
  const uint32_t textColour = 0;
  const uint32_t outlineColour = 0xFFFFFF;
  uint32_t highlightColour = 0;
  const int32_t bold = 0;
  const int32_t fontSize = 12;
  const int32_t fontKind = 0;
  std::string shownText;
  intptr_t node = 0;  // the tree-view node the button shows

 private:
  void Tell(WindowMsg message, intptr_t a2 = 0, intptr_t a3 = 0);
  int Face() const;
};

// A small bitmap button of a tree-view node.
class UITVBitmapButton : public UIBitmapButton {
 public:
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t node = 0;

 private:
  void Release(WindowMsg message, int x, int y);
};
