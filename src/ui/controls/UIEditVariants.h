#pragma once
// The edit control's variants, each changing one behaviour: Enter moving the
// focus on (UIEditCtrl2, UIEditCtrl5), a placeholder text (UIEditCtrl4), a
// recall list of the last entries (UIEditCtrl_OldList), the whisper names
// typed before (UIWhisperEditCtrl), reports to the parent with the control's
// id (UIEditCtrlVarId), a bitmap background that sets the size
// (UIBitmapEditCtrl); and the chat line with its history (UIChatEditCtrl).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIItemTag.h"

class UIEditCtrl2 : public UIEditCtrl {
 public:
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
};

// An edit control whose wheel turns go to its parent (a list's field scrolls
// the list under it).
class UIEditCtrlWheel : public UIEditCtrl {
 public:
  void OnWheel(int delta) override {
    if (UIWindow* parent = GetParent()) parent->OnWheel(delta);
  }
};

class UIEditCtrl4 : public UIEditCtrl {
 public:
  void OnSetFocus() override;
  void DrawTextAndCaret() override;
  void SetPlaceholderText(const std::string& text);
  void SetPlaceholderColor(int32_t colour) { placeholderColour = colour; }
  void SetPlaceholderMode(int mode) { placeholderMode = uint8_t(mode); }
  int32_t placeholderColour = -1;
  std::string placeholderText;
  uint8_t placeholderMode = 0;
};

class UIEditCtrl5 : public UIEditCtrl4 {
 public:
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
};

class UIEditCtrl_OldList : public UIEditCtrl {
 public:
  UIEditCtrl_OldList() { textTop_ = 3; }
  void OnDraw() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void PushOldText();
  void Recall(int delta);
  void SetBitmap(const std::string& name) { bitmapName = name; }
  const std::vector<std::string>& Entries() const { return entries_; }
  std::string bitmapName;

 private:
  std::vector<std::string> entries_;
  int32_t recallIndex_ = -1;
};

class UIWhisperEditCtrl : public UIEditCtrl {
 public:
  void OnKillFocus() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetText(const std::string& text) override;
  void RememberName();
  const std::vector<std::string>& Names() const { return names_; }
  // The chat window's recipient list works on the same names and position.
  std::vector<std::string>& NameList() { return names_; }
  int32_t& NamePosition() { return nameIndex_; }

 private:
  void Show(const std::string& text);
  std::vector<std::string> names_;
  int32_t nameIndex_ = 0;
};

class UIEditCtrlVarId : public UIEditCtrl {
 public:
  void OnKillFocus() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetText(const std::string& text) override;
};

class UIBitmapEditCtrl : public UIEditCtrl {
 public:
  void OnDraw() override;
  // Stores the name and takes the bitmap's size.
  void SetBitmap(const std::string& name);
  std::string bitmapName;
};

// The chat line: the last 30 sent lines recalled with Up and Down.
class UIChatEditCtrl : public UIEditCtrl {
 public:
  UIChatEditCtrl() { history_.reserve(30); }
  ~UIChatEditCtrl() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // Appends a link to the item as its bracketed name (at most three links,
  // and only while the line has room); false when refused.
  bool InsertItemLink(const ITEM_INSTANCE& item);
  // The line in send form: each item link as its code ("" while the line
  // holds no links: the plain text is sent).
  std::string ItemLinkSendText() const;
  UIItemTagOnChat* ItemTags() const { return itemTags_.get(); }
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // The owning window calls it after sending the line.
  void PushHistory();
  const std::vector<std::string>& History() const { return history_; }

 private:
  std::string CurrentLine();
  std::unique_ptr<UIItemTagOnChat> itemTags_;  // made with the first link
  std::vector<std::string> history_;
  std::string unsent_;
  int32_t historyIndex_ = 0;
};
