#pragma once
// List boxes: one-line rows of equal height shown a page at a time, with a
// vertical scroll bar on the right edge and a horizontal one along the
// bottom, a highlighted selected row, wheel scrolling and a double-click
// notification (message 6: window id, selected row) to the parent. Rows may
// hold colour codes. The scroll bars' messages 7 to 12 scroll the box and
// are answered with what really moved; 18, 19 and 40 move the selection.
//
// UIListBox keeps its rows in a sequence; UIListBoxID (rows with an id) and
// UIListBoxEx (rows with their own colour) keep them by index in a map and
// are no UIListBox: the three share UIListCore, which holds the settings
// and the scrolling every list has.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"

class UIScrollBar;

class UIListCore : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // --- the list slots ---
  // Stores the transparent flag, sizes the surface, moves the box to (x, y)
  // and creates its bars; the caller adds the box to its parent.
  virtual void CreateList(int x, int y, int width, int height, int transparentFlag);
  // Appends a row (the value is the row's id or colour where rows carry one).
  virtual void AddItem(const std::string& text, int32_t value = 0) = 0;
  virtual void ClearItems() = 0;
  virtual void UpdateScrollBar();

  virtual int RowCount() const = 0;
  // The text of a row ("" for an index that names no row).
  virtual const std::string& RowText(int row) const = 0;
  virtual int HitRow(int x, int y);
  int GetSelected() const { return selected; }
  int RowsPerPage() const { return height_ / rowHeight; }
  UIScrollBar* VerticalBar() const { return vBar_; }
  UIScrollBar* HorizontalBar() const { return hBar_; }

  int32_t b0 = 255, b1 = 255, b2 = 255;
  int32_t selected = 0;
  int32_t firstRow = 0;
  int32_t hOffset = 0;
  int32_t widest = 0;
  int32_t vScroll = 0;
  int32_t extraRows = 0;
  int32_t transparent = 0;
  int32_t rowHeight = 16;
  uint32_t selectionColour = 0xFBDFCA;

 protected:
  uint32_t Background() const { return uint32_t(b2 & 0xFF) << 16 | uint32_t(b1 & 0xFF) << 8 | uint32_t(b0 & 0xFF); }
  // Clears the surface for a drawing pass (the key colour when transparent).
  void ClearForDraw(bool transparentNow);
  // The vertical scroll to a new first row, clamped; the rows really moved.
  int ScrollRowsTo(int newFirst);
  int ScrollPixelsTo(int newOffset);
  // Messages 18, 19 and 40 of the list boxes.
  void MoveSelection(WindowMsg message, int row);
  void NotifyDoubleClick(int value);
  // Whether a vertical scroll also redraws the top-level window.
  virtual bool InvalidatesRootOnScroll() const { return false; }
  // Resizes the surface and lays the bars out again.
  void ResizeWithBars(int width, int height);

  UIScrollBar* vBar_ = nullptr;  // children
  UIScrollBar* hBar_ = nullptr;
};

class UIListBox : public UIListCore {
 public:
  void Resize(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override { (void)x; (void)y; }
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void AddItem(const std::string& text, int32_t value = 0) override;
  void ClearItems() override;
  int RowCount() const override { return int(rows_.size()); }
  const std::string& RowText(int row) const override;
  int HitRow(int x, int y) override;

  size_t GetAllTextLength() const;
  // Writes the rows joined without separators into the buffer: length bytes
  // (all of them for 0; never more than the rows hold), no terminator.
  bool CopyAllText(char* buffer, size_t length) const;
  const std::vector<std::string>& Rows() const { return rows_; }

  uint8_t selectable = 1;
  uint32_t textColour = 0;
  const uint8_t centred = 0;

 protected:
  // One row of a drawing pass in slot s, the colour carried in.
  void DrawRow(int row, int slot, uint32_t* colour, bool centre);
  std::vector<std::string> rows_;
};

// Rows marked in a second colour (the navigation lists); clicks notify.
class UIListBoxNavi : public UIListBox {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void AddItem(const std::string& text, int32_t value = 0) override;
  void ClearItems() override;
  // Marks row (number + mark base); numbers outside the rows do nothing.
  void SetMark(int row, int value);
  void ClearMarks();
  int GetMarkBase() const { return markBase; }
  void SetMarkBase(int value) { markBase = value; }
  void SetMarkColour(uint32_t colour) {
    markColour = colour;
    Invalidate();
  }
  const std::vector<int32_t>& Marks() const { return marks_; }
  uint32_t markColour = 0xD2D2D2;
  int32_t markBase = -1;

 private:
  std::vector<int32_t> marks_;
};

// Rows in a font of the owner's choice.
class UIListBox2 : public UIListBox {
 public:
  void OnDraw() override;
  void SetFont(int face, int size, bool isBold, bool isItalic);
  int32_t fontFace = 0;
  int32_t fontSize = 12;
  uint8_t bold = 0, italic = 0;
};

// A balloon with the row's tool tip follows the pointer over the rows.
class UIServerListBox : public UIListBox {
 public:
  void OnMouseHover(int x, int y) override;
  std::vector<std::string> toolTips;
  // The balloon now shown (null when none or when the manager deleted it).
  UIWindow* Balloon() const;

 private:
  void DropBalloon();
  uint32_t balloonSerial_ = 0;
};

// A single click notifies.
class UIPackageBoxNameList : public UIListBox {
 public:
  void OnLBtnDown(int x, int y) override;
};

// The lists whose rows are kept by index in a map.
class UIMapListBox : public UIListCore {
 public:
  void Resize(int width, int height) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void ClearItems() override;
  int HitRow(int x, int y) override;

 protected:
  bool InvalidatesRootOnScroll() const override { return true; }
  // The value a double click reports for the selected row; false when it names no row.
  virtual bool DoubleClickValue(int row, int* value) const = 0;
  virtual void EraseRows() = 0;
};

class UIListBoxID : public UIMapListBox {
 public:
  struct Row {
    int32_t id = 0;
    std::string text;
  };
  void OnDraw() override;
  void AddItem(const std::string& text, int32_t id = 0) override;
  int RowCount() const override { return int(rows_.size()); }
  const std::string& RowText(int row) const override;
  // The id of a row (0 when none).
  int32_t RowId(int row) const;
  const std::map<int32_t, Row>& Rows() const { return rows_; }

 protected:
  bool DoubleClickValue(int row, int* value) const override;
  void EraseRows() override { rows_.clear(); }
  // One drawing pass (transparentNow: cleared to the key colour).
  void DrawPass(bool transparentNow);
  // Paints a row's background before its text (the selection by default).
  virtual void FillRow(int row, int slot);
  std::map<int32_t, Row> rows_;
};

// Rows of marked ids get a second highlight unless selected.
class UIListBoxTitle : public UIListBoxID {
 public:
  UIListBoxTitle() { rowHeight = 15; }
  void OnDraw() override;
  const uint32_t secondHighlight = 0x92C0FA;
  // The marked ids, asked for at each drawing (unset: none).
  std::function<std::vector<int32_t>()> markedIds;

 protected:
  void FillRow(int row, int slot) override;

 private:
  std::vector<int32_t> marked_;
};

class UIListBoxEx : public UIMapListBox {
 public:
  struct Row {
    std::string text;
    uint32_t colour = 0;
  };
  void OnDraw() override;
  void AddItem(const std::string& text, int32_t colour = 0) override;
  int RowCount() const override { return int(rows_.size()); }
  const std::string& RowText(int row) const override;
  uint32_t RowColour(int row) const;
  // The first row whose text equals the text (-1 when none).
  int FindRow(const std::string& text) const;

 protected:
  bool DoubleClickValue(int row, int* value) const override;
  void EraseRows() override { rows_.clear(); }
  std::map<int32_t, Row> rows_;
};
