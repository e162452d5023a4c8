#pragma once
// A list box whose rows hold map links ("<NAVI>"), item links by id
// ("<ITEM>") and item links by link code ("<ITEML>"): each link shows as its
// display text with a clickable button over it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextButton.h"

namespace tag_list {

struct TagPrototype {
  int32_t kind;
  const char* open;
  const char* close;
};
const TagPrototype& Prototype(int index);

// A tag found in a text: prototype index, byte offset and its whole text.
struct FoundTag {
  int prototype = 0;
  size_t position = 0;
  std::string text;
};

// A tag placed in the display text.
struct PlacedTag {
  int32_t kind = 0;
  size_t start = 0, end = 0;
  std::string display, data;
};

using ItemNameFn = std::function<std::string(int32_t itemId)>;

std::vector<FoundTag> FindTags(std::string_view text);
// The display text and data of a found tag (both empty when malformed).
std::pair<std::string, std::string> MakeTagText(const FoundTag& tag, const ItemNameFn& itemName);
std::string ParseTags(std::string_view text, const ItemNameFn& itemName, std::vector<PlacedTag>* tags);
// The end of the row starting at start: after a line feed or at the first
// boundary at or beyond width visible bytes (colour and charset codes not counted).
size_t FindLineEnd(std::string_view text, size_t start, int width);
// The rows of a display text, never splitting a placed tag's display text.
std::vector<std::string> LayoutRows(std::string_view display, const std::vector<PlacedTag>& tags, int width,
                                    std::vector<size_t>* rowStarts);
// The flags word of a map link's field 4 (101 gives 5, 11 gives 6).
int NaviFlags(int value);

}  // namespace tag_list

class UITagButton : public UITextButton {
 public:
  void OnLBtnUp(int x, int y) override;
  void AddField(const std::string& text) { linkFields.push_back(text); }
  std::string GetField(size_t n) const { return GetLinkField(n); }
  size_t FieldCount() const { return linkFields.size(); }
  ITEM_INSTANCE item;
};

class UITagListBox : public UIListBox {
 public:
  UITagListBox();
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int, int) override {}
  void OnLBtnDblClk(int, int) override {}
  void OnLBtnUp(int, int) override {}
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void AddItem(const std::string& text, int32_t value = 0) override { UIListBox::AddItem(text, value); }
  void ClearItems() override;

  void AddText(const std::string& text, int width, bool scrollBar, bool wrap);
  void AddTaggedText(const std::string& text, int width) { AddText(text, width, false, false); }
  void SetBackColor(uint32_t colour);
  void RepositionTagButtons();
  void OnLinkClick(int kind, UITagButton* button);
  std::string GetItemName(int32_t itemId);

  const std::vector<UITagButton*>& TagButtons() const { return buttons_; }
  uint8_t outlined = 0;

 private:
  void MakeTagButton(const tag_list::PlacedTag& tag, const std::vector<std::string>& rows,
                     const std::vector<size_t>& starts, size_t firstRow);
  void SetupTagButton(UITagButton* button, const tag_list::PlacedTag& tag);
  std::vector<UITagButton*> buttons_;
};
