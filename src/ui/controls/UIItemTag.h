#pragma once
// Item links typed into a text input. The input shows each link as the
// item's name in angle brackets with a small text button over it (the full
// name as its tool tip); the item-tag control keeps the tags of one input,
// checks every frame which are still in the text, keeps the caret out of
// them, places their buttons and builds the send form, in which each tag is
// replaced by "<ITEML>" + link code + "</ITEML>". An input holds at most
// three links. UIItemTagOnChat binds the control to the focused one-line
// input (chat line, whisper and chat-room inputs), UIItemTagOnMail to the
// text of the mail being composed and UIItemTagOnMegaPhone to the NPC's
// text-input dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/controls/UITextButton.h"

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
  const int32_t textTop = 1;
};

// An underlined text button that shows an item's round-box tool tip
// (window 276) while the mouse rests on it.
class UIItemMoveInfo : public UITextButton {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnMouseLeave() override;
  int32_t toolTipKey = 0;  // the item id the round-box tool tip lists
};

// What the item-link controls read of the text editor of a window that
// carries links (the mail compose window, the NPC text-input dialog).
struct ItemTagEditorView {
  int32_t id = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t lineHeight = 0;        // multi-line editors
  int32_t firstVisibleLine = 0;  // multi-line editors
  std::string text;
  size_t maxLength = 0;
  bool focused = false;  // the editor has the keyboard focus
};

// A window whose editor carries item links; the window manager keeps the
// current mail compose window and the current NPC text dialog as these.
class ItemTagHost {
 public:
  virtual ~ItemTagHost() = default;
  // The window the tag buttons are attached to (and text is measured on).
  virtual UIWindow& HostWindow() = 0;
  virtual ItemTagEditorView TagEditor() = 0;
};

struct ITEM_TAG_INFO {
  UIItemTagButton* button = nullptr;  // owned by the window it is attached to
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
  // Whether the caret rules apply: not while a mail is being composed
  // whose editor does not have the focus.
  bool CaretTestApplies() const;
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

// The links in the text of the mail being composed (the window manager's
// current mail compose window; nothing happens while there is none).
class UIItemTagOnMail : public UIItemTagCtrl {
 public:
  bool CanAddItemTag(const std::string& name, int inputWidth) override;
  // Buttons go to the mail window; detaching (the base's) removes a button
  // from whichever window holds it.
  void AttachTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;
  // The editor's wrapped lines, copied in by the mail window before each draw.
  std::vector<std::string> lines;
};

// The links in the NPC's text-input dialog (the window manager's current
// one; nothing happens while there is none).
class UIItemTagOnMegaPhone : public UIItemTagCtrl {
 public:
  static constexpr int32_t kEditorId = 487;
  bool CanAddItemTag(const std::string& name, int inputWidth) override;
  void AttachTagButton(UIItemTagButton* button) override;
  void PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) override;
  int32_t tagPixelWidth = 0;  // the last tag text measured by CanAddItemTag
};
