#pragma once
// The read-only text area of dialogs, notices and message boxes: a list of
// rows made from whole texts (message 29), drawn with their colour codes.
// Link tags of the mark-up (<URL>, <ITEM>, <NAVI>, <TIPBOX>, <QUEST>, each
// with an <INFO> part holding the link's fields) show only their label, with
// an underlined text button over it that opens the link (message 98). The
// buttons follow the rows as the viewer scrolls and hide with their row.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

class UITextButton;

class UITextViewer : public UIListBox {
 public:
  UITextViewer();
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int, int) override {}
  void OnLBtnDblClk(int, int) override {}
  void OnLBtnUp(int, int) override {}
  // 7-12 scroll and place the buttons; 18/19 scroll a row; 29 adds a text
  // (a1 the text, a2 bytes a row or 138, a3 flag, a4 wrap by pixels); 98 opens
  // the sender's link.
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void ClearItems() override;

  // Adds a text as message 29 does.
  void AddText(const std::string& text, int rowBytes, bool flag, bool pixelWrap);
  // The row (counted from the first of the last k rows) and x of a position
  // in the text of those rows without colour codes; (0, 0) beyond them.
  void LocateTextPosition(int position, int k, int* row, int* x) const;
  // Each backslash "n" becomes a line feed and backslash "r" a carriage return.
  static std::string UnescapeLineBreaks(const std::string& text);
  const std::vector<UITextButton*>& LinkButtons() const { return buttons_; }

  uint32_t background = 0xFFFFFFFF;
  const uint8_t tipBoxMode = 0;
  const uint8_t outline = 0;
  const uint8_t bold = 0;
  uint8_t outlinedBlack = 0;

 private:
  struct LinkKind;
  void MakeLinks(const std::string& text, int k, const LinkKind& kind);
  UITextButton* MakeButton(const std::string& label, const LinkKind& kind, const std::string& info);
  void PlaceButtons(int oldOffset);

  std::vector<UITextButton*> buttons_;  // children
};
