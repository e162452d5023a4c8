#pragma once
// Chat history boxes: list boxes of chat lines, each line in its own colour,
// broken into rows that fit, optionally carrying the speaker's name, with
// item links ("<ITEML>" code "</ITEML>") and map links ("<NAVIL>" ...
// "</NAVIL>") shown as bracketed labels with a button over each. A box keeps
// at most its line limit of rows (the oldest half goes when it is reached),
// follows new lines while the reader is at the bottom and can keep the
// unbroken lines to break them again at a new width. UIChatHisBox2 is drawn
// on its own background and saves its rows to a log file or to a report
// file that ends with a key line (an MD5 digest of the rows as written).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIListBox.h"

class ITEM_INSTANCE;
class UIItemTagButton;
class UINaviLinkButton;

class UIChatHisBox : public UIListBox {
 public:
  UIChatHisBox();
  // Both bars are the chat's dark bars.
  void OnCreate(int width, int height) override;
  void Resize(int width, int height) override;
  bool IsClickThrough() override { return true; }
  void SetShow(bool show) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnLBtnUp(int, int) override {}
  void CreateList(int x, int y, int width, int height, int transparentFlag) override;
  // The rows, their colours and names (the link buttons stay).
  void ClearItems() override;

  // A line that may need breaking into rows (link lines go to AddLine).
  void AddText(const std::string& text, uint32_t colour, const char* name);
  // A line already fitted to the box (link lines are broken here).
  virtual void AddLine(const std::string& text, uint32_t colour, const char* name);
  virtual void ClearAll();
  // Keeps the unbroken line (no rows are added).
  void StoreLine(const std::string& text, uint32_t colour, const std::string& name);
  // The rows made again from the stored lines.
  void Rebuild();
  void ResizeBox(int width, int height, bool rebreak);
  void CopyLinesFrom(const UIChatHisBox& other);
  // The name of a row (null when none or empty).
  const char* GetRowName(int row) const;
  // A maker name the item labels waited for has arrived.
  void RefreshMakerNames(const std::string& name);

  // --- links in chat lines ---
  std::string MakeLinkLabel(const std::string& name);
  // A label showing the placeholder for the item's maker asks for the name.
  void AwaitMakerName(const ITEM_INSTANCE& item, const std::string& label);
  // Each item link whose code decodes becomes its label.
  std::string ShowItemLinks(const std::string& text);
  void WrapLinkText(int kind, std::vector<std::string>& lines, const std::string& text);
  void KeepLabelsWhole(std::vector<std::string>& lines, int kind);
  void AddItemLinkLine(const std::string& text, uint32_t colour, int kind);
  void AddMapLinkLine(const std::string& text, uint32_t colour, int kind);
  void PlaceItemLinkButtons(int row);
  void PlaceMapLinkButtons(int row);

  const std::vector<std::vector<UIItemTagButton*>>& ItemLinkGroups() const { return itemGroups_; }
  const std::vector<std::vector<UINaviLinkButton*>>& MapLinkGroups() const { return mapGroups_; }
  const std::vector<uint32_t>& RowColours() const { return rowColours_; }
  const std::vector<std::string>& StoredLines() const { return storedLines_; }

  const int32_t lineLimit = 240;

 protected:
  bool AtBottom() const;
  void FollowBottom(bool wasAtBottom);
  // AddLine's steps: the name goes with the row unless withName is false,
  // links are built with the kind, the view follows only when follow is set.
  void AddRow(const std::string& text, uint32_t colour, const char* name, bool withName, int kind, bool follow);
  // The x of a row's text: right-aligned rows on the right-to-left interface.
  int RowTextX(const std::string& text, int x) const;
  // Rows firstRow .. end - 1 in the slots, and the buttons placed.
  void DrawRows(bool shadow);
  int LastShownRow() const;
  void AgeItemLinkButtons(int h);
  void AgeMapLinkButtons(int h);
  void DropOldestRowsHalf();
  void DeleteLinkButtons();
  // The row as it is shown, its buttons made from the links of 'marked'
  // (which loses the links the row used).
  std::string MakeItemLinkButtons(const std::string& row, std::string& marked);
  std::string MakeMapLinkButtons(const std::string& row, std::string& marked);
  // The wrapped rows of a shown text, each with the buttons of its links
  // (the marked text keeps what is left to place); later rows take the colour.
  void AddLinkRows(const std::string& shown, const std::string& text, uint32_t colour, int kind,
                   std::string (UIChatHisBox::*makeButtons)(const std::string&, std::string&));

  std::vector<std::vector<UIItemTagButton*>> itemGroups_;
  std::vector<std::vector<UINaviLinkButton*>> mapGroups_;
  std::vector<uint32_t> rowColours_;
  std::vector<std::string> rowNames_;
  std::vector<std::string> storedLines_;
  std::vector<uint32_t> storedColours_;
  std::vector<std::string> storedNames_;
  int32_t lastWidth_ = 0;
};

class UIChatHisBox2 : public UIChatHisBox {
 public:
  bool IsClickThrough() override { return false; }
  // A plain vertical bar and the chat's dark horizontal bar.
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnRBtnUp(int x, int y) override;
  void CreateList(int x, int y, int width, int height, int transparentFlag) override;
  // Each row and a line end (CR LF); false when the file cannot be written.
  bool SaveToFile(const std::string& path) const;
  // The rows as SaveToFile writes them, then "Key value:" and the 28
  // characters of the rows' MD5 key. The key lets a reader see whether the
  // rows were changed by accident; it proves nothing about who wrote them.
  bool SaveReport(const std::string& path) const;
  // The 28 key characters of a digest: per 32-bit word (little-endian) seven
  // base-36 digits, least significant first, "0" where none is left.
  static std::string MakeReportKey(const uint8_t digest[16]);
};

// A chat history box with slim bars, an auto-scroll switch, a font size and
// a line adder without speaker names. No window makes one yet.
class UIChatHisBox3 : public UIChatHisBox2 {
 public:
  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // A line already fitted to the box, without a name.
  virtual void AddPlainLine(const std::string& text, uint32_t colour);

  int32_t autoScroll = 1;
  const int32_t fontSize = 12;
};

// The member list of the chat room: one row per member in the member's own
// colour, a selection bar, the whole name in a balloon when the row is cut,
// and a right-button release that asks the owner for its member menu.
class UIMemberListBox : public UIChatHisBox2 {
 public:
  UIMemberListBox() { b0 = b1 = b2 = 255; }
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  // The name as the row shows it.
  std::string ShownName(const std::string& name);
};
