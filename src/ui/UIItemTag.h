#pragma once
// Item links typed into a text input. The input shows each link as the
// item's name in angle brackets with a small text button over it (the full
// name as its tool tip); the item-tag control keeps the tags of one input,
// checks every frame which are still in the text, keeps the caret out of
// them, places their buttons and builds the send form, in which each tag is
// replaced by "<ITEML>" + link code + "</ITEML>". An input holds at most
// three links. UIItemTagOnChat binds the control to the focused one-line
// input (chat line, whisper and chat-room inputs).
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/UITextButton.h"

class UIEditCtrl;

// The button over an item link in a text: a press tells the parent with
// message 98 (id, link value, the item record, 0).
class UIItemTagButton : public UITextButton {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;

  ITEM_INSTANCE item;
  int32_t lineX = 0;  // the x offset in its row (less the horizontal offset)
  int32_t line = 0;   // the row it lies on
  int32_t textTop = 1;
};

// An underlined text button that shows an item's round-box tool tip
// (window 276) while the mouse rests on it.
class UIItemMoveInfo : public UITextButton {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnMouseLeave() override;
  int32_t toolTipKey = 0;
  ITEM_INSTANCE item;
};

struct ITEM_TAG_INFO {
  UIItemTagButton* button = nullptr;  // owned by the window it is attached to
  std::string itemIdText;             // base 62
  std::string name;                   // the full display name
  std::string linkCode;
  int32_t order = 0;
};

class UIItemTagCtrl : public UIWindow {
 public:
  static constexpr int kMaxTags = 3;
  ~UIItemTagCtrl() override;

  virtual bool CanAddItemTag(const std::string& name, int inputWidth);
  virtual void AttachTagButton(UIItemTagButton* button);
  virtual void DetachTagButton(UIItemTagButton* button);
  virtual void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride);

  void SetTagText(const std::string& text, int inputWidth);
  // Appends "<" + the cut name + ">" to the display text; the new text.
  std::string AppendItemTag(const std::string& name);
  // Records the tag of an item whose bracketed name was just appended.
  void AddItemLink(const ITEM_INSTANCE& item, uint32_t colour);
  // Run every frame: drops tags whose text is gone, keeps the caret out of
  // tags, places the buttons and rebuilds the send text.
  void BuildSendText();
  void ClearItemTags();
  // A name cut to half the input width (with "..." when cut).
  std::string CutName(const std::string& name);
  // Base 62 with at least two digits.
  static std::string ToBase62(uint32_t value);

  int32_t seenTagCount = 0;
  std::vector<ITEM_TAG_INFO> tags;
  std::string displayText;
  std::string sendText;
  int32_t tagWidth = 0;

 protected:
  // The focused edit control (null when none).
  UIEditCtrl* FocusEdit() const;
  // Whether the caret rules apply (always for one-line inputs).
  virtual bool CaretTestApplies() const { return true; }
  void SyncTagOrder();
  bool CheckTag(size_t index);
  void RemoveTag(size_t index);
  // The caret of the input buffer (-1 without one).
  int Caret() const;
};

class UIItemTagOnChat : public UIItemTagCtrl {
 public:
  bool CanAddItemTag(const std::string& name, int inputWidth) override;
  void DetachTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;
};
