#pragma once
// The base of every movable top-level window: dragged with the left button
// (half transparent while held), snapped to the screen edges and to other
// windows as it moves, dragging its docking group when it is the group's
// anchor; the default commands (messages 0 and 1) become clicks of its two
// default controls, and a clicked item link opens the item window.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/WindowMsg.h"
#include "ui/core/UIWindow.h"

class ITEM_INSTANCE;
class UIBitmapButton;
class UICheckBox;

// The display text of an item in pieces: the text, the end of every piece
// (a piece may be empty), where the maker's piece starts and its colour.
struct ItemTextPieces {
  std::string text;
  std::vector<size_t> ends;
  size_t makerStart = std::string::npos;
  uint32_t makerColour = 0;
};

class UIFrameWnd : public UIWindow {
 public:
  explicit UIFrameWnd(bool renderPrimitives = false) : UIWindow(renderPrimitives) {}

  bool IsRaisedOnClick() override { return true; }
  void Move(int x, int y) override;
  void BeginDrag() override;
  void DragBy(int dx, int dy) override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override { (void)x; (void)y; }
  void OnLBtnUp(int x, int y) override;
  void SnapToEdges() override;
  // Every message goes to the window's own handler. The frame writes no
  // replay record of a command: a dialog whose presses are replayed calls
  // RecordReplayEvent itself, at the point and with the values it needs.
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) final;
  // The window's own messages. What it leaves to the frame: the default
  // commands (DefaultCommand, SecondDefaultCommand) press its default
  // controls, a clicked item link (LinkClicked) opens the item window, and
  // the saved layout record from the factory (Layout) is checked against
  // the screen and the window moves to its place.
  virtual intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                             intptr_t a4 = 0);
  int32_t GetWndKind() override { return kWndKindFrame; }

  // Replay event 900: a control notification of this window (values 1 to 4).
  void RecordReplayEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4);
  // Replay event of the given sub-type carrying a caller's byte block (911).
  void RecordReplayBlockEvent(uint16_t subType, const std::vector<uint8_t>& block);

  // --- frame art (drawn on the surface; a width of 0 means the window's) ---
  UIBitmapButton* MakeBaseButton();
  UIBitmapButton* MakeCloseButton(const char* toolTip, int width = 0);
  UIBitmapButton* MakeBigCloseButton(const char* toolTip, int width = 0);
  UIBitmapButton* MakeMiniButton(const char* toolTip, int width = 0);
  UIBitmapButton* MakeNumberedBitmapButton(int id, int x, int y, const char* stem, const char* toolTip, bool folder);
  UIBitmapButton* MakeStemButton(int id, int x, int y, const std::string& stem, const char* toolTip);
  UICheckBox* MakeCheckBox(int id, int width, int height, const char* label, int x, int y, bool checked,
                           const char* toolTip);
  // The title-bar height drawn (the middle piece's; 0 without it).
  // A built-in caption is one of the program's own texts (see DrawBuiltInText).
  int DrawTitleBar(bool icon, const std::string& caption, int width = 0, bool builtInCaption = false);
  int DrawButtonBar(int style, int width = 0, int rows = 1);
  void DrawBodyBack(int y, int width = 0, const std::string& skinFile = {});
  void DrawSysBox(int x, int y, int width = 0, int height = 0);
  void DrawSysBoxEx(const char* prefix, int x, int y, int width, int height, bool tile);
  void DrawLabelValueBox(int x, int y, const std::string& label, int value, uint32_t border, uint32_t fill);
  void DrawItemSlotBack(int x, int y);
  void DrawNewItemMark(int x, int y);
  void DrawItemIcon(int x, int y, const ITEM_INSTANCE& item, bool identified);
  void DrawItemIconByName(int x, int y, const std::string& itemIdText, bool identified);
  void DrawItemIconWithCount(int x, int y, const ITEM_INSTANCE& item, bool identified, bool plainCount);
  // The icon tinted by the kind (as DrawBitmapTinted), then the count unless it is 0.
  void DrawItemIconCount(int kind, int x, int y, const ITEM_INSTANCE& item, bool identified, bool plainCount);
  // The pieces of an item's display text in the language type's order.
  ItemTextPieces MakeItemDisplayText(const ITEM_INSTANCE& item, bool blankPiece, bool slotCount);
  // The colour an item's name is written in on a window: the colour of its
  // enchantment (black for none) as a COLORREF.
  uint32_t ItemNameColour(const ITEM_INSTANCE& item) const;
  // One line of the item's text cut with "..." to the window; the width drawn.
  int DrawItemText(int x, int y, const ITEM_INSTANCE& item, uint32_t flagColour, bool slotCount);
  // The item's text on one line when it fits the width, else on two (from
  // half a line higher, one line height plus 1 apart; the second cut with
  // "..." before width - 15); the x where the last line ends.
  int DrawItemTextColored(int x, int y, int width, const ITEM_INSTANCE& item, uint32_t flagColour, int lineHeight);
  // The count of an item slot (font size 11) as the icon helpers draw it.
  void DrawItemCount(int x, int y, int32_t count, bool plainCount);

  const int32_t snapLock = 0;
  int32_t firstDefaultId = kNoWindowId;
  int32_t secondDefaultId = kNoWindowId;

 protected:
  int32_t pressX_ = 0, pressY_ = 0;
  int32_t dragOriginX_ = 0, dragOriginY_ = 0;
};
