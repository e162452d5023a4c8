#pragma once
// The edit control for texts of several lines: the text wraps before the
// first character that would pass the usable width, "\r\n" breaks a line
// (the line keeps the two bytes and its hard-break bit), a vertical bar
// scrolls the lines, Up and Down move the caret between lines to the nearest
// x, and Enter breaks the line or, in submit mode, sends the text. Lines are
// rebuilt at every draw; the keys use what the last draw found.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/UIEditVariants.h"

class UIItemTagButton;
class UIScrollBar;

class UIEditCtrl3 : public UIEditCtrl2 {
 public:
  UIEditCtrl3() = default;
  ~UIEditCtrl3() override;

  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetText(const std::string& text) override;
  void DrawTextAndCaret() override;
  void TrimToMaxLength() override;
  virtual void UpdateScrollBar();

  // The height of the wrapped text (charset tag included).
  int GetTextHeight();
  void WrapText(const std::string& text, std::vector<std::string>& out);
  // The lines last drawn joined (their breaks kept); the copies are emptied.
  std::string TakeSendText();
  // Item links: a text set with "<ITEML>" links shows each link that names a
  // known item as "<name>" with a button over it (one group per text set).
  void ShowItemLinks(const std::string& text);
  void RemoveItemLinkButtons();
  // The caption colour (0x00BBGGRR) of every item-link button.
  void SetItemLinkColor(uint32_t colour);
  const std::list<std::vector<UIItemTagButton*>>& ItemLinkGroups() const { return itemGroups_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  int32_t CaretLine() const { return textTop_; }
  int32_t CaretColumn() const { return caretColumn_; }
  int32_t FirstVisibleLine() const { return firstVisible_; }
  int32_t LineHeight() const { return lineHeight_; }
  int32_t LineCount() const { return lineCount_; }
  bool ScrollBarNeeded() const { return barNeeded_ != 0; }
  int32_t VisibleLines() const { return lineHeight_ > 0 ? height_ / lineHeight_ : 0; }
  UIScrollBar* Bar() const { return bar_; }

  uint8_t submitMode = 0;

 protected:
  // The vertical bar made at creation (a light one 10 pixels from the right
  // edge); an editor with a bar of its own makes it here and keeps it at
  // ScrollBarInset() from the right edge.
  virtual UIScrollBar* MakeScrollBar(int width, int height);
  virtual int ScrollBarInset() const { return 10; }

 private:
  void OnEditKey(uint32_t key);
  void MoveUp();
  void MoveDown();
  int UsableWidth() const;
  void Wrap(const std::string& display);
  // Bytes of a line walked from its start towards the caret's x (stops at a hard break).
  int32_t WalkTowardsCaret(const std::string& line) const;
  int32_t ScrollLines(int32_t change);
  void KeepLabelsTogether();
  // The label of an item name: "<" + the name cut to half the width + ">".
  std::string ItemLabel(const std::string& name);
  // Map-link buttons over the labels of line i drawn at y; entry i of the
  // copies takes the line in send form.
  void UpdateLineNaviLinks(size_t i, int x0, int y);
  // The composition's end on the caret line: moves the caret x past it and
  // places the input method's windows.
  void PlaceComposition(const std::string& caretText, size_t lineStart, size_t tagSize);

  std::vector<std::string> copies_;
  UIScrollBar* bar_ = nullptr;
  uint32_t barNeeded_ = 0;
  const int32_t lineHeight_ = 14;
  int32_t lineCount_ = 0;
  int32_t caretLineLength_ = 0;
  int32_t caretColumn_ = 0;
  int32_t bytesAfterCaret_ = 0;
  int32_t caretX_ = 0;
  int32_t rememberedMove_ = 0;
  int32_t caretAtMove_ = 0;
  int32_t firstVisible_ = 0;
  uint8_t userScrolled_ = 0;
  uint8_t lastUp_ = 0;
  uint8_t lastDown_ = 0;
  std::optional<std::string> lineAbove_;
  std::optional<std::string> lineBelow_;
  std::vector<std::string> lines_;
  std::vector<bool> breaks_;
  uint8_t endOfLineCaret_ = 0;
  std::list<std::vector<UIItemTagButton*>> itemGroups_;  // children
  bool showingLinks_ = false;
};
